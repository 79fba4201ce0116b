// The database pages' plain rules: the name taken from a file path, the row texts of the class
// page's sense and own-slot tables and of the compatibility entries, and the background fields
// each display type enables.

#include "editor/database/database_rules.h"
#include "shared/records/cCompatiType.h"
#include "shared/records/cOrgSlotList.h"
#include "shared/records/cSkillList.h"
#include "tests/editor/database/infl_entry.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  const char* path;
  bool taken;
  const char* name;
};

cSkillList Group(const char* name, std::initializer_list<const char*> categories) {
  cSkillList group;
  group.m_strName = name;
  group.m_Categories.clear();
  for (const char* category : categories) {
    cCateg entry;
    entry.m_strName = category;
    group.m_Categories.push_back(entry);
  }
  return group;
}

}  // namespace

TEST(DatabaseRules, NameFromFilePathTakesTheFileNameWithoutItsLastExtension) {
  const NameCase cases[] = {
      {"image\\picture\\Title.png", true, "Title"},
      {"Title.png", true, "Title"},
      {".\\image\\picture\\sky.night.bmp", true, "sky.night"},
      {"..\\other\\Z.PNG", true, "Z"},
      // 表 ends in the byte of a backslash: it is not a separator.
      {"image\\表.png", true, "表"},
      {"image\\picture.d\\noext", false, "kept"},
      {"", false, "kept"},
  };
  for (const NameCase& c : cases) {
    std::string name = "kept";
    EXPECT_EQ(NameFromFilePath(c.path, name), c.taken) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(DatabaseRules, SenseRowShowsEachCategoryWithItsValue) {
  cSkillList group = Group("剣技", {"斬", "突"});
  VECTOR_CLASS<int> row;
  row.push_back(3);
  row.push_back(12);
  EXPECT_EQ(SenseRowText(group, row), "剣技 - 斬3 突12 ");
  row.push_back(7);  // a row longer than the group's categories (not yet fitted)
  EXPECT_EQ(SenseRowText(group, row), "剣技 - 斬3 突12 ?7 ");
}

TEST(DatabaseRules, OwnSlotRowNamesEachSlotsCategoriesAndResetsLostOnes) {
  cSkillList group = Group("魔法", {"火", "水", "風"});
  cOrgSlotList slots;
  slots.m_Slots.clear();
  cSlot any;
  any.m_bAnyCategory = 1;
  cSlot some;
  some.m_bAnyCategory = 0;
  for (int category : {2, 1, 9}) {
    cAcqCond cond;
    cond.m_nCategory = category;
    some.m_Conds.push_back(cond);
  }
  slots.m_Slots.push_back(any);
  slots.m_Slots.push_back(some);
  EXPECT_EQ(OrgSlotRowText(group, slots), "魔法 - 無制限 風水火 ");
  EXPECT_EQ(slots.m_Slots[1].m_Conds[2].m_nCategory, 0);  // category 9 is gone: stored as 0
  EXPECT_EQ(slots.m_Slots[1].m_Conds[0].m_nCategory, 2);

  cSkillList empty = Group("空", {});
  EXPECT_EQ(OrgSlotRowText(empty, slots), "空 - 無制限  ");
}

TEST(DatabaseRules, CompatibilityEntryTextNamesTheTargetFromTheProjectList) {
  VECTOR_CLASS<cCompatiType> types(3);
  types[1].m_strName = "火";
  types[2].m_strName = "水";
  struct Case {
    cInfl entry;
    const char* text;
  } cases[] = {
      {InflEntry(2, 2, 3, 2), "水 に対して ダメージ × 2"},
      {InflEntry(1, 0, 6, -50), "火 に対して 命中率 X ％ -50"},
      {InflEntry(1, 1, 5, 999999), "火 に対して 必殺率 ÷ X の余り 999999"},
      // A type removed since the entry was made, and values outside the choice tables.
      {InflEntry(3, 2, 0, 1), "? に対して ダメージ ＝ 1"},
      {InflEntry(-1, 3, 7, 0), "? に対して ? ? 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(InflEntryText(c.entry, types), c.text);
}

TEST(DatabaseRules, EachBackgroundDisplayTypeEnablesItsOwnFields) {
  struct Case {
    int type;
    bool known;
    bool tileSize, path, colour;
  } cases[] = {
      {0, true, true, false, false},
      {1, true, false, true, false},
      {2, true, false, false, true},
      {-1, false, true, true, true},  // no choice: the enables stay
      {3, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    BackEnables on{true, true, true};
    EXPECT_EQ(BackEnablesFor(c.type, on), c.known);
    EXPECT_EQ(on.tileSize, c.tileSize);
    EXPECT_EQ(on.path, c.path);
    EXPECT_EQ(on.colour, c.colour);
  }
}
