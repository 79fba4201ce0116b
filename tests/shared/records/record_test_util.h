#pragma once
// Helpers of the unit and skill record tests: golden streams written field by field, reading a
// stream at a given file version, and a project whose lists the reference checks see.

#include "shared/files/cSerial.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"

#include <cstdint>
#include <cstring>
#include <string>

// Little-endian record bytes, built by hand from the field tables.
class Bytes {
 public:
  Bytes& I32(int v) { return Raw(&v, 4); }
  Bytes& I32s(int v, int count) {
    for (int i = 0; i < count; ++i) I32(v);
    return *this;
  }
  Bytes& I16(short v) { return Raw(&v, 2); }
  Bytes& U8(int v) {
    m_bytes += static_cast<char>(v);
    return *this;
  }
  Bytes& F64(double v) { return Raw(&v, 8); }
  // The string form: length with the NUL, then the text and its NUL (the empty text: length 1).
  Bytes& Str(const std::string& text) {
    I32(static_cast<int>(text.size() + 1));
    if (!text.empty()) m_bytes.append(text.c_str(), text.size() + 1);
    return *this;
  }
  Bytes& Append(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
  }
  const std::string& str() const { return m_bytes; }
  operator const std::string&() const { return m_bytes; }

 private:
  Bytes& Raw(const void* p, std::size_t n) {
    m_bytes.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string m_bytes;
};

// A new skill as written, field by field from the table.
inline std::string DefaultSkillBytes() {
  Bytes b;
  b.I32(0).I32(0).I32(0);          // reserved, index, unused
  b.I32(0).I32(99);                // price, max stock
  b.I32(0).I32(0).I32(50).I32(0);  // resource type, SP cost, use limit, unlimited
  b.I32(1);                        // vanish from stock
  b.I32(0).I32(1).I32(0).I32(0);   // category, need sense, learn class, no forget
  b.I32(0);                        // kind
  b.I32(0).I32(0).I32(1).I32(0).I32(0);  // map skill, map stock, battle skill, quick, stock
  b.I32(0);                        // target
  b.I32(0).I32(0);                 // compatibility type, follow weapon
  b.I32(0).I32(0).I32(0);          // attribute, attribute value, follow weapon
  b.I32(100).I32(0);               // hit rate, follow weapon
  b.I32(0).I32(100);               // effect value, damage rate
  b.I32(0).I32(0).I32(0);          // critical, add weapon critical, ignore ability
  b.I32s(0, 9).I32(0);             // sub-effect A, percent
  b.I32s(0, 9).I32(0);             // sub-effect B, percent
  b.I32(0).I32(0);                 // special effect, value
  b.I32(0).F64(0.0);               // sort number flag, sort number
  b.I32(0).I32(1);                 // follow weapon effect, effect
  b.I32(1).I32(1).I32(200);        // chara anim, effect anim, scale
  b.U8(255);                       // alpha
  b.I16(0).I16(0).I16(0);          // hue, saturation, brightness
  b.I32(0).I32(0).F64(0.0);        // learn rate, old per-sense rate, per-sense rate
  b.I32(0).I32(0).I32(0).F64(0.0); // learn level min, max, reserved 2, level per sense
  b.I32(0).I32(0).I32(0);          // rank min, max, rarity
  b.Str("").Str("");               // name, help
  b.I32(1);                        // sound
  b.Str("");                       // reserved text
  return b;
}

inline Bytes DefaultSlotBytes() {
  return Bytes().I32(1).I32(1).I32(0).I32(0);  // any category, all symbols, symbol, no conds
}

// The record's stream as its Save writes it.
inline std::string SaveToBytes(cSerial& record) {
  HANDLE file = MemoryCreateWrite();
  record.Save(file);
  std::string bytes = MemoryBytes(file);
  FileClose(file);
  return bytes;
}

// Loads the record from `bytes` as a file of `version`; answers whether the whole stream was
// consumed without a failure.
inline bool LoadFromBytes(cSerial& record, const std::string& bytes, int version) {
  int previous = nFileVersion;
  nFileVersion = version;
  HANDLE file = MemoryOpenRead(bytes);
  record.Load(file);
  bool whole = !FileFailed(file) && FileRemaining(file) == 0;
  FileClose(file);
  nFileVersion = previous;
  return whole;
}

// A project context for one test: empty until the test fills the lists and calls Attach; the
// previous context comes back at the end.
class ProjectFixture {
 public:
  ProjectFixture() : m_saved(CurrentProject()) {
    CurrentProject() = ProjectContext();
    InitDataVersionState(0);
  }
  ~ProjectFixture() { CurrentProject() = m_saved; }
  ProjectFixture(const ProjectFixture&) = delete;
  ProjectFixture& operator=(const ProjectFixture&) = delete;

  void Attach() {
    ProjectContext& project = CurrentProject();
    project.skillLists = &skillLists;
    project.classes = &classes;
    project.enemies = &enemies;
    project.friends = &friends;
  }

  // Skill lists with the given numbers of categories and skills.
  void AddSkillList(int categories, int skills) {
    cSkillList list;
    list.m_Categories.resize(static_cast<std::size_t>(categories));
    list.m_Skills.resize(static_cast<std::size_t>(skills));
    skillLists.push_back(list);
  }

  // Skill list `list` gets `count` slot definitions of its own (slot type 0) and no reserve,
  // so that the check's slot rebuild keeps sets of exactly that size.
  void UseDefinedSlots(int list, int count) {
    cSkillList& skillList = skillLists[static_cast<std::size_t>(list)];
    skillList.m_nSlotType = 0;
    skillList.m_Slots.assign(static_cast<std::size_t>(count), cSlot());
    skillList.m_bReserve = 0;
  }

  // `count` classes, the given level cap in each.
  void AddClasses(int count, int maxLevel) {
    for (int i = 0; i < count; ++i) {
      cClass c;
      c.m_nMaxLevel = maxLevel;
      classes.push_back(c);
    }
  }

  VECTOR_CLASS<cSkillList> skillLists;
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cEnemy> enemies;
  VECTOR_CLASS<cFriend> friends;

 private:
  ProjectContext m_saved;
};
