// The project check agrees with the programs: wherever a load refuses the project, repairs a value
// or a program stops or shows nothing, the check reports at that place; and it reports nothing
// new for a value the lists hold.
// Steps: the corpus is made here from the generated sample, one variant a time, from tables of
// field descriptions: each reference field of the records, of a stage, of its event actions and of
// the world map pushed past its list and to -1 (breaking), to its last valid index and to 0 where
// 0 means none (sound); every media file a record names removed and damaged; every required
// picture removed. Each variant changes one file of one sample copy, which is put back afterwards.
// For each: the Editor's start-up load in this process, the changed file read with the records'
// own load twice (repairs held, then repairing, as both programs read it) and compared, then the
// check. The first variant of each kind also starts the real Editor offscreen to its first paint
// and runs the check's command line. A variant the table marks as failing in play (the Game's error box or nothing shown,
// with no repair on load) counts as failing too.
// Expected: no breaking variant that a program refuses, repairs or fails on without a new finding
// at its place, no Editor program that refuses a variant the check's command line passes, and no
// new finding on a sound variant.

#include "editor/check/editor_check.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/text/cp932.h"
#include "shared/check/CheckFinding.h"
#include "shared/files/cSerial.h"
#include "shared/files/cSerial_templates.h"
#include "shared/project/project_paths.h"
#include "shared/project/required_pictures.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/record_checks.h"
#include "shared/records/stage_flags.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where a variant's finding is expected.
struct Where {
  FindingPlaceKind kind = FindingPlaceKind::Project;
  RecordList list = RecordList::Class;
  int record = -1;
  int group = -1;
  std::string stage;  // program path, for a stage and its events
};

struct Variant {
  std::string name;
  std::vector<std::string> files;  // program paths changed (put back afterwards)
  Where where;
  bool sound = false;  // a value the lists hold: no new finding
  bool fails = false;  // a program stops or shows nothing in play, with nothing repaired on load
  std::function<void()> apply;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return c == '/' ? '\\' : static_cast<char>(std::tolower(c));
  });
  return text;
}

std::string Host(const std::string& programPath) {
  std::string path = programPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool At(const FindingPlace& place, const Where& where) {
  switch (where.kind) {
    case FindingPlaceKind::Record:
      return place.kind == FindingPlaceKind::Record && place.list == where.list && place.record == where.record &&
             (where.group < 0 || place.group == where.group);
    case FindingPlaceKind::Stage:
    case FindingPlaceKind::Event:
      return (place.kind == FindingPlaceKind::Stage || place.kind == FindingPlaceKind::Event) &&
             Lower(place.stagePath) == Lower(where.stage);
    case FindingPlaceKind::WorldMap:
      return place.kind == FindingPlaceKind::WorldMap;
    case FindingPlaceKind::Project:
      return place.kind == FindingPlaceKind::Project;
  }
  return false;
}

Where RecordAt(RecordList list, int record, int group = -1) {
  Where where;
  where.kind = FindingPlaceKind::Record;
  where.list = list;
  where.record = record;
  where.group = group;
  return where;
}

Where StageAt(const std::string& path) {
  Where where;
  where.kind = FindingPlaceKind::Stage;
  where.stage = path;
  return where;
}

Where WorldAt() {
  Where where;
  where.kind = FindingPlaceKind::WorldMap;
  return where;
}

// The bytes a file's records give, read with repairs held or not; empty when it does not read.
template <class T>
std::string ListBytes(const std::string& path, bool hold) {
  std::unique_ptr<HoldRepairs> held(hold ? new HoldRepairs : nullptr);
  VECTOR_CLASS<T> list;
  if (!LoadVectorFile(list, path)) return std::string();
  return VectorFileBytes(list);
}

template <class T>
std::string RecordBytes(const std::string& path, bool hold) {
  std::unique_ptr<HoldRepairs> held(hold ? new HoldRepairs : nullptr);
  T record;
  if (!record.LoadFile(path)) return std::string();
  return record.FileBytes();
}

// Whether the records' own load changes a value of the file (both programs read it so).
bool LoadRepairs(const std::string& path) {
  const std::string name = Lower(path);
  auto differs = [&](auto read) { return read(path, true) != read(path, false); };
  if (name == Lower(ProjectPaths[kPathClass])) return differs(ListBytes<cClass>);
  if (name == Lower(ProjectPaths[kPathFriend])) return differs(ListBytes<cFriend>);
  if (name == Lower(ProjectPaths[kPathEnemy])) return differs(ListBytes<cEnemy>);
  if (name == Lower(ProjectPaths[kPathSkill])) return differs(ListBytes<cSkillList>);
  if (name == Lower(ProjectPaths[kPathLand])) return differs(ListBytes<cLand>);
  if (name == Lower(ProjectPaths[kPathSystem])) return differs(RecordBytes<cSystem>);
  if (name == Lower(ProjectPaths[kPathWorldMap])) return differs(RecordBytes<cWorldMap>);
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".stg2") == 0) return differs(RecordBytes<cStage>);
  return false;
}

template <class T>
void ChangeList(int pathIndex, const std::function<void(VECTOR_CLASS<T>&)>& change) {
  RewriteListFile<T>(ProjectPaths[pathIndex], change);
}

template <class T>
void ChangeRecord(const std::string& path, const std::function<void(T&)>& change) {
  HoldRepairs hold;
  T record;
  ASSERT_TRUE(record.LoadFile(path)) << path;
  change(record);
  ASSERT_TRUE(record.SaveFile(path)) << path;
}

// The sample's lists as its files hold them, for the counts the fields are pushed past.
struct Sample {
  cDatabase db;
  cSystem system;
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cFriend> friends;
  VECTOR_CLASS<cEnemy> enemies;
  VECTOR_CLASS<cSkillList> skills;
  VECTOR_CLASS<cLand> lands;
  cWorldMap world;
  std::vector<std::string> stages;  // program paths
};

Sample ReadSample() {
  HoldRepairs hold;
  Sample s;
  s.db.LoadFiles();
  s.system.LoadFile(ProjectPaths[kPathSystem]);
  LoadVectorFile(s.classes, ProjectPaths[kPathClass]);
  LoadVectorFile(s.friends, ProjectPaths[kPathFriend]);
  LoadVectorFile(s.enemies, ProjectPaths[kPathEnemy]);
  LoadVectorFile(s.skills, ProjectPaths[kPathSkill]);
  LoadVectorFile(s.lands, ProjectPaths[kPathLand]);
  s.world.LoadFile(ProjectPaths[kPathWorldMap]);
  for (const fs::directory_entry& entry : fs::directory_iterator("data/stg"))
    if (entry.path().extension() == ".stg2") s.stages.push_back("data\\stg\\" + entry.path().filename().string());
  std::sort(s.stages.begin(), s.stages.end());
  return s;
}

// One integer field of a record, the list it indexes and whether 0 there means none.
template <class T>
struct FieldOf {
  const char* name;
  std::function<int&(T&)> field;
  int count;
  bool zeroNone;
  bool coordinate = false;  // a cell, not an index: its last value is no more sound than another
};

// Breaking values (past the list, -1) and sound ones (last valid, 0 for none) of a field.
template <class T>
void AddField(std::vector<Variant>& out, const std::string& prefix, const FieldOf<T>& f, const Where& where,
              const std::vector<std::string>& files, const std::function<void(const std::function<void(T&)>&)>& change) {
  struct Value {
    int value;
    bool sound;
    const char* label;
  };
  std::vector<Value> values = {{f.count, false, "past"}, {-1, false, "-1"}};
  if (f.count > 0 && !f.coordinate) values.push_back({f.count - 1, true, "last"});
  if (f.zeroNone) values.push_back({0, true, "none"});
  for (const Value& v : values) {
    Variant variant;
    variant.name = prefix + " " + f.name + " " + v.label + " (" + std::to_string(v.value) + ")";
    variant.files = files;
    variant.where = where;
    variant.sound = v.sound;
    auto field = f.field;
    const int value = v.value;
    variant.apply = [change, field, value] { change([&](T& record) { field(record) = value; }); };
    out.push_back(variant);
  }
}

// Fields of entry `record` of a list file; for a skill, `group` is the entry (the skill list)
// and the fields reach into its skill `record`.
template <class T>
void AddListFields(std::vector<Variant>& out, const char* kind, int pathIndex, RecordList list, int record,
                   const std::vector<FieldOf<T>>& fields, int group = -1) {
  const int entry = group >= 0 ? group : record;
  for (const FieldOf<T>& f : fields)
    AddField<T>(out, std::string(kind) + " " + std::to_string(entry), f, RecordAt(list, record, group),
                {ProjectPaths[pathIndex]}, [pathIndex, entry](const std::function<void(T&)>& set) {
                  ChangeList<T>(pathIndex, [&](VECTOR_CLASS<T>& l) { set(l[static_cast<std::size_t>(entry)]); });
                });
}

// A variant that fails in play with nothing repaired on load.
Variant Failing(const std::string& name, std::vector<std::string> files, const Where& where, std::function<void()> apply) {
  Variant v;
  v.name = name;
  v.files = std::move(files);
  v.where = where;
  v.fails = true;
  v.apply = std::move(apply);
  return v;
}

void AddDatabaseVariants(const Sample& s, std::vector<Variant>& out) {
  const int lists = s.skills.count();
  const int skillsIn0 = s.skills.empty() ? 0 : s.skills[0].m_Skills.count();
  const cClass& unitClass = s.classes[1];
  AddListFields<cClass>(out, "class", kPathClass, RecordList::Class, 1,
                        {{"attack list", [](cClass& c) -> int& { return c.m_nAttackList; }, lists, false}});
  const int attackSkills = IndexOutOfRange(unitClass.m_nAttackList, lists)
                               ? 0
                               : s.skills[static_cast<std::size_t>(unitClass.m_nAttackList)].m_Skills.count();
  for (const Variant& v : std::vector<Variant>{
           Failing("class 1 graphic past the sheets (160)", {ProjectPaths[kPathClass]}, RecordAt(RecordList::Class, 1),
                   [] { ChangeList<cClass>(kPathClass, [](VECTOR_CLASS<cClass>& l) { l[1].m_nGraphic = 160; }); }),
           Failing("class 1 graphic -1", {ProjectPaths[kPathClass]}, RecordAt(RecordList::Class, 1),
                   [] { ChangeList<cClass>(kPathClass, [](VECTOR_CLASS<cClass>& l) { l[1].m_nGraphic = -1; }); }),
           Failing("class 1 attack skill past its list", {ProjectPaths[kPathClass]}, RecordAt(RecordList::Class, 1),
                   [attackSkills] {
                     ChangeList<cClass>(kPathClass, [&](VECTOR_CLASS<cClass>& l) { l[1].m_nAttackSkill = attackSkills; });
                   }),
           Failing("class 1 attack skill 0", {ProjectPaths[kPathClass]}, RecordAt(RecordList::Class, 1),
                   [] { ChangeList<cClass>(kPathClass, [](VECTOR_CLASS<cClass>& l) { l[1].m_nAttackSkill = 0; }); }),
       })
    out.push_back(v);
  // A class without a normal attack never uses its attack skill.
  for (auto it = out.end() - 2; it != out.end(); ++it) it->fails = !unitClass.m_bNoAttack;
  AddListFields<cClass>(out, "class", kPathClass, RecordList::Class, 1,
                        {{"max level", [](cClass& c) -> int& { return c.m_nMaxLevel; }, kMaxLevelCap + 1, false}});
  for (const char* kind : {"friend", "enemy"}) {
    const bool enemy = kind[0] == 'e';
    auto fields = [&](auto* unit) {
      using T = std::remove_pointer_t<decltype(unit)>;
      std::vector<FieldOf<T>> list = {
          {"class", [](T& u) -> int& { return u.m_nClass; }, s.classes.count(), false},
          {"reward variable", [](T& u) -> int& { return u.m_nRewardVariable; }, s.db.m_PartyVals.count(), false},
          {"compatibility type", [](T& u) -> int& { return u.m_nCompatiType; }, s.db.m_CompatiTypes.count(), false},
      };
      AddListFields<T>(out, kind, enemy ? kPathEnemy : kPathFriend, enemy ? RecordList::Enemy : RecordList::Friend, 1,
                       list);
    };
    if (enemy) fields(static_cast<cEnemy*>(nullptr));
    else fields(static_cast<cFriend*>(nullptr));
  }
  // The first enemy with a battle AI entry: its skill pushed past the list.
  for (int e = 1; e < s.enemies.count(); ++e) {
    if (s.enemies[static_cast<std::size_t>(e)].m_BattleAI.empty()) continue;
    auto set = [e](int list, int skill) {
      return [e, list, skill] {
        ChangeList<cEnemy>(kPathEnemy, [&](VECTOR_CLASS<cEnemy>& l) {
          cBattleAI& ai = l[static_cast<std::size_t>(e)].m_BattleAI[0];
          ai.m_nAction = 1;
          ai.m_nList = list;
          ai.m_nSkill = skill;
        });
      };
    };
    out.push_back(Failing("enemy battle AI skill past its list", {ProjectPaths[kPathEnemy]}, RecordAt(RecordList::Enemy, e),
                          set(0, skillsIn0)));
    out.push_back(Failing("enemy battle AI list past", {ProjectPaths[kPathEnemy]}, RecordAt(RecordList::Enemy, e),
                          set(lists, 1)));
    break;
  }
  // Skill 1 of list 0.
  const int categories = s.skills.empty() ? 0 : s.skills[0].m_Categories.count();
  auto skillField = [](int cSkill::*member) {
    return [member](cSkillList& l) -> int& { return l.m_Skills[1].*member; };
  };
  AddListFields<cSkillList>(out, "skill list", kPathSkill, RecordList::Skill, 1,
                            {{"skill 1 compatibility type", skillField(&cSkill::m_nCompatiType), s.db.m_CompatiTypes.count(), false},
                             {"skill 1 attribute", skillField(&cSkill::m_nAttribute), s.system.m_Elem.count(), false},
                             {"skill 1 learning class", skillField(&cSkill::m_nLearnClass), s.classes.count(), false},
                             {"skill 1 category", skillField(&cSkill::m_nCategory), categories, false}},
                            0);
  for (auto [name, member, count] : std::vector<std::tuple<const char*, int cSkill::*, int>>{
           {"character animation", &cSkill::m_nCharaAnim, s.db.m_CharaAnims.count()},
           {"effect animation", &cSkill::m_nEffectAnim, s.db.m_EffectAnims.count()},
           {"sound", &cSkill::m_nSound, s.db.m_Sounds.count()}}) {
    for (int value : {count, -1}) {
      const auto m = member;
      out.push_back(Failing(std::string("skill 0-1 ") + name + " " + std::to_string(value), {ProjectPaths[kPathSkill]},
                            RecordAt(RecordList::Skill, 1, 0), [m, value] {
                              ChangeList<cSkillList>(kPathSkill, [&](VECTOR_CLASS<cSkillList>& l) { l[0].m_Skills[1].*m = value; });
                            }));
    }
    Variant sound;
    sound.name = std::string("skill 0-1 ") + name + " last";
    sound.files = {ProjectPaths[kPathSkill]};
    sound.where = RecordAt(RecordList::Skill, 1, 0);
    sound.sound = true;
    const auto m = member;
    const int last = count - 1;
    sound.apply = [m, last] {
      ChangeList<cSkillList>(kPathSkill, [&](VECTOR_CLASS<cSkillList>& l) { l[0].m_Skills[1].*m = last; });
    };
    out.push_back(sound);
  }
  AddListFields<cLand>(out, "terrain", kPathLand, RecordList::Land, 1,
                       {{"battle background", [](cLand& l) -> int& { return l.m_nBattleBack; }, s.db.m_Backs.count(), false}});
  for (int cost : {0, -1}) {
    Variant v;
    v.name = "terrain 1 move cost " + std::to_string(cost);
    v.files = {ProjectPaths[kPathLand]};
    v.where = RecordAt(RecordList::Land, 1);
    v.apply = [cost] { ChangeList<cLand>(kPathLand, [&](VECTOR_CLASS<cLand>& l) { l[1].m_nMoveCost = cost; }); };
    out.push_back(v);
  }
  AddField<cSystem>(out, "system", {"formation background", [](cSystem& r) -> int& { return r.m_nReadyBack; }, s.db.m_Backs.count(), false},
                    RecordAt(RecordList::System, -1), {ProjectPaths[kPathSystem]},
                    [](const std::function<void(cSystem&)>& set) { ChangeRecord<cSystem>(ProjectPaths[kPathSystem], set); });
  if (!s.system.m_Bgm.empty())
    AddField<cSystem>(out, "system", {"scene music 1", [](cSystem& r) -> int& { return r.m_Bgm[0]; }, s.db.m_Bgms.count(), true},
                      RecordAt(RecordList::System, -1), {ProjectPaths[kPathSystem]},
                      [](const std::function<void(cSystem&)>& set) { ChangeRecord<cSystem>(ProjectPaths[kPathSystem], set); });
}

void AddStageVariants(const Sample& s, const std::string& path, std::vector<Variant>& out) {
  HoldRepairs hold;
  cStage stage;
  ASSERT_TRUE(stage.LoadFile(path));
  const Where where = StageAt(path);
  auto change = [path](const std::function<void(cStage&)>& set) { ChangeRecord<cStage>(path, set); };
  const int groups = stage.m_GroupPos.count();
  std::vector<FieldOf<cStage>> fields = {
      {"start group", [](cStage& st) -> int& { return st.m_nStartGroup; }, groups, false},
      {"reward variable", [](cStage& st) -> int& { return st.m_nRewardType; }, s.db.m_PartyVals.count(), false},
      {"background", [](cStage& st) -> int& { return st.m_nBack; }, s.db.m_Backs.count(), false},
      {"music", [](cStage& st) -> int& { return st.m_nBgm; }, s.db.m_Bgms.count(), true},
      {"chip (0, 0)", [](cStage& st) -> int& { return st.m_Chips[0]; }, s.lands.count(), false},
  };
  if (!stage.m_PutEnemy.empty()) {
    fields.push_back({"enemy 1's record", [](cStage& st) -> int& { return st.m_PutEnemy[0].m_nEnemy; }, s.enemies.count(), false});
    fields.push_back({"enemy 1's column", [](cStage& st) -> int& { return st.m_PutEnemy[0].m_nX; }, stage.m_nWidth, false, true});
    if (!stage.m_PutEnemy[0].m_MoveAI.empty()) {
      fields.push_back({"enemy 1's move AI group", [](cStage& st) -> int& { return st.m_PutEnemy[0].m_MoveAI[0].m_nDestGroup; }, groups, false});
      fields.push_back({"enemy 1's move AI list", [](cStage& st) -> int& { return st.m_PutEnemy[0].m_MoveAI[0].m_nList; }, s.skills.count(), false});
    }
  }
  if (!stage.m_WinTexts.empty())
    fields.push_back({"win condition group", [](cStage& st) -> int& { return st.m_WinTexts[0].m_nGroupPosNum; }, groups, false});
  for (int g = 0; g < groups; ++g)
    if (!stage.m_GroupPos[static_cast<std::size_t>(g)].m_Cells.empty()) {
      fields.push_back({"group cell column", [g](cStage& st) -> int& { return st.m_GroupPos[static_cast<std::size_t>(g)].m_Cells[0].x; },
                        stage.m_nWidth, false, true});
      break;
    }
  if (!stage.m_Events.empty() && !stage.m_Events[0].m_Pages.empty()) {
    fields.push_back({"event 1 page group", [](cStage& st) -> int& { return st.m_Events[0].m_Pages[0].m_nGroupPos; }, groups, false});
    fields.push_back({"event 1 page friend", [](cStage& st) -> int& { return st.m_Events[0].m_Pages[0].m_nFriend; }, s.friends.count(), false});
    fields.push_back({"event 1 page variable", [](cStage& st) -> int& { return st.m_Events[0].m_Pages[0].m_nGVal; }, kGValInfoCount, true});
  }
  const std::string name = path.substr(path.rfind('\\') + 1);
  for (const FieldOf<cStage>& f : fields) AddField<cStage>(out, name, f, where, {path}, change);
  if (stage.m_PutEnemy.count() >= 2)
    out.push_back(Failing(name + " two enemies on one cell", {path}, where, [change] {
      change([](cStage& st) {
        st.m_PutEnemy[1].m_nX = st.m_PutEnemy[0].m_nX;
        st.m_PutEnemy[1].m_nY = st.m_PutEnemy[0].m_nY;
      });
    }));
  out.push_back(Failing(name + " map chips short", {path}, where, [change] {
    change([](cStage& st) { st.m_Chips.resize(100); });
  }));
  // Each parameter of the first action of each kind, pushed far both ways: what the action's
  // limits move on load.
  std::set<int> kinds;
  for (int e = 0; e < stage.m_Events.count(); ++e)
    for (int p = 0; p < stage.m_Events[static_cast<std::size_t>(e)].m_Pages.count(); ++p) {
      const cEventPage& page = stage.m_Events[static_cast<std::size_t>(e)].m_Pages[static_cast<std::size_t>(p)];
      for (int a = 0; a < page.m_Acts.count(); ++a) {
        const cEventAct& act = page.m_Acts[static_cast<std::size_t>(a)];
        if (!kinds.insert(act.m_nKind).second) continue;
        for (int k = 0; k < act.m_Params.count(); ++k)
          for (int value : {1 << 20, -(1 << 20)}) {
            Variant v;
            v.name = name + " action " + std::to_string(act.m_nKind) + " parameter " + std::to_string(k + 1) + " " +
                     std::to_string(value);
            v.files = {path};
            v.where = where;
            v.apply = [change, e, p, a, k, value] {
              change([&](cStage& st) {
                st.m_Events[static_cast<std::size_t>(e)].m_Pages[static_cast<std::size_t>(p)].m_Acts[static_cast<std::size_t>(a)]
                    .m_Params[static_cast<std::size_t>(k)] = value;
              });
            };
            out.push_back(v);
          }
      }
    }
}

void AddWorldVariants(const Sample& s, std::vector<Variant>& out) {
  const std::string path = ProjectPaths[kPathWorldMap];
  auto change = [path](const std::function<void(cWorldMap&)>& set) { ChangeRecord<cWorldMap>(path, set); };
  std::vector<FieldOf<cWorldMap>> fields = {
      {"background", [](cWorldMap& w) -> int& { return w.m_nBack; }, s.db.m_Backs.count(), false},
      {"start column", [](cWorldMap& w) -> int& { return w.m_nStartX; }, s.world.m_nWidth, false, true},
      {"cell (0, 0)", [](cWorldMap& w) -> int& { return w.m_Cells[0]; }, s.world.m_WorldChips.count(), false},
  };
  // The first stage page: its stage number and condition (the Game refuses a page outside the
  // cleared flags) and its common variable.
  for (int e = 0; e < s.world.m_Events.count(); ++e) {
    const cWorldEvent& event = s.world.m_Events[static_cast<std::size_t>(e)];
    if (event.m_Pages.empty() || event.m_Pages[0].m_nType != 0) continue;
    auto page = [e](cWorldMap& w) -> cWorldEventPage& { return w.m_Events[static_cast<std::size_t>(e)].m_Pages[0]; };
    fields.push_back({"stage page's variable", [page](cWorldMap& w) -> int& { return page(w).m_nGVal; }, kGValInfoCount, true});
    for (const int number : {kStageFlagCount, -1})
      out.push_back(Failing("world stage number " + std::to_string(number), {path}, WorldAt(), [change, page, number] {
        change([&](cWorldMap& w) { page(w).m_nStageNum = number; });
      }));
    out.push_back(Failing("world cleared-stage condition 1000", {path}, WorldAt(), [change, page] {
      change([&](cWorldMap& w) { page(w).m_nNeedStage = kStageFlagCount; });
    }));
    out.push_back(Failing("world stage file missing", {path}, WorldAt(), [change, page] {
      change([&](cWorldMap& w) { page(w).m_strStageFile = "data\\stg\\Stage40.stg2"; });
    }));
    out.push_back(Failing("world stage file empty", {path}, WorldAt(), [change, page] {
      change([&](cWorldMap& w) { page(w).m_strStageFile.clear(); });
    }));
    break;
  }
  for (const FieldOf<cWorldMap>& f : fields) AddField<cWorldMap>(out, "world map", f, WorldAt(), {path}, change);
}

// Every file a media record names, removed and damaged; every required picture removed.
void AddFileVariants(const Sample& s, std::vector<Variant>& out) {
  auto media = [&](const auto& list, RecordList kind, const char* label) {
    for (int i = 1; i < list.count(); ++i) {
      const std::string file = list[static_cast<std::size_t>(i)].m_strPath;
      if (file.empty()) continue;
      const std::string name = std::string(label) + " " + std::to_string(i) + " " + file;
      out.push_back(Failing(name + " removed", {file}, RecordAt(kind, i), [file] { fs::remove(Host(file)); }));
      out.push_back(Failing(name + " damaged", {file}, RecordAt(kind, i), [file] {
        const auto size = fs::file_size(Host(file));
        fs::resize_file(Host(file), size / 2);
        std::fstream(Host(file), std::ios::in | std::ios::out | std::ios::binary).write("\xff\xff\xff\xff", 4);
      }));
    }
  };
  media(s.db.m_Pictures, RecordList::Picture, "picture");
  media(s.db.m_Backs, RecordList::Back, "background");
  media(s.db.m_Sounds, RecordList::Sound, "sound");
  media(s.db.m_Bgms, RecordList::Bgm, "music");
  // A picture only the Game requires stops it at its error box; the Editor's load refuses the others.
  for (const RequiredPicture& picture : RequiredPictures()) {
    const std::string file = PictureFileOf(picture.file);
    if (!fs::exists(Host(file))) continue;
    Variant v = Failing("required picture " + file + " removed", {file}, Where(), [file] { fs::remove(Host(file)); });
    v.fails = !picture.editor;
    out.push_back(v);
  }
}

// Copies the sample's own file back over a variant's change (or removes one it did not have).
void PutBack(const std::string& file) {
  std::error_code error;
  const fs::path original = fs::path(DRAVENFOLD_SAMPLE_FOLDER) / Host(file);
  if (fs::exists(original, error)) fs::copy_file(original, Host(file), fs::copy_options::overwrite_existing, error);
  else fs::remove(Host(file), error);
}

std::set<std::string> Lines(const std::vector<CheckFinding>& findings) {
  std::set<std::string> lines;
  for (const CheckFinding& f : findings) lines.insert(FindingLine(f));
  return lines;
}

class CheckAgreementTest : public EditorProjectTest {
 protected:
  CheckAgreementTest() { loadAtSetUp = false; }
};

TEST_F(CheckAgreementTest, CheckReportsWhatTheLoadsRefuseRepairOrFailOn) {
  const Sample sample = ReadSample();
  std::vector<Variant> corpus;
  AddDatabaseVariants(sample, corpus);
  for (const std::string& stage : sample.stages) AddStageVariants(sample, stage, corpus);
  AddWorldVariants(sample, corpus);
  AddFileVariants(sample, corpus);
  ASSERT_FALSE(HasFatalFailure());

  ASSERT_TRUE(LoadEditorProject());
  const std::set<std::string> baseline = Lines(CheckCurrentProject());
  int disagreed = 0, breaking = 0, started = 0;
  std::set<std::string> startedKinds;
  std::string report;
  for (const Variant& v : corpus) {
    v.apply();
    if (HasFatalFailure()) return;
    boxes->texts.clear();
    const bool refused = !LoadEditorProject();
    bool repaired = false;
    for (const std::string& file : v.files) repaired = repaired || LoadRepairs(file);
    std::vector<CheckFinding> fresh;
    for (const CheckFinding& f : CheckCurrentProject())
      if (!baseline.count(FindingLine(f))) fresh.push_back(f);
    const bool found = std::any_of(fresh.begin(), fresh.end(), [&](const CheckFinding& f) { return At(f.place, v.where); });
    const bool objected = refused || repaired || v.fails;
    breaking += !v.sound;
    if (v.sound ? !fresh.empty() : objected && !found) {
      ++disagreed;
      report += v.name + (v.sound ? ": a sound value, yet " + std::to_string(fresh.size()) + " new finding(s)"
                                  : std::string(": ") + (refused ? "the Editor refuses" : repaired ? "the load repairs" : "fails in play") +
                                        ", no finding there");
      for (const CheckFinding& f : fresh) report += "\n    " + Cp932ToUtf8(FindingLine(f));
      report += "\n";
    }
    // The first variant of each kind also through the real programs: the Editor started offscreen
    // to its first paint, and the check's command line.
    const std::string kind = v.name.substr(0, v.name.find(' '));
    if (!v.sound && startedKinds.insert(kind).second) {
      const ProgramRun editor = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {folder->path()},
                                           {"QT_QPA_PLATFORM=offscreen", "DRAVENFOLD_FIRST_PAINT_EXIT=1"}, "", 60000);
      const ProgramRun check = RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--check", folder->path()},
                                          {"QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"}, "", 60000);
      ++started;
      if (editor.exitCode != 0 && check.exitCode != 1) {
        ++disagreed;
        report += v.name + ": the Editor program refuses (exit " + std::to_string(editor.exitCode) +
                  "), the check command exits " + std::to_string(check.exitCode) + "\n" + check.out;
      }
    }
    for (const std::string& file : v.files) PutBack(file);
  }
  std::printf("check agreement: %zu variants (%d breaking, %d through the programs), %d disagreed\n", corpus.size(),
              breaking, started, disagreed);
  EXPECT_EQ(disagreed, 0) << report;
}

// The pictures the check requires for the Editor are those its image table refuses the project
// without (the world background, entry 19, comes from the world map's own path).
TEST(RequiredPictures, AreTheEditorTablesRequiredEntries) {
  std::set<std::string> table, required;
  for (int i = 0; i < kEditorPictureCount; ++i) {
    const PIC_LOAD_INFO& entry = EditorImageTable[i];
    if (!entry.bOptional && entry.strFile != "E" && i != IMG_WORLD_BACK) table.insert(entry.strFile);
  }
  for (const RequiredPicture& picture : RequiredPictures())
    if (picture.editor) required.insert(picture.file);
  EXPECT_EQ(required, table);
}

}  // namespace
