// Skill lists: a new list's defaults and stream, the older layouts with their upgrades, and the
// category check that runs on load and save.

#include "shared/records/cSkillList.h"
#include "tests/shared/records/record_test_util.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds skill-list streams by hand, one for a new list and one for older versions, and compares
// them with what cSkillList loads and saves. Commands encodes the command runs inside both
// builders: a count, then a text and the int 1 for each entry. The version tests load these
// streams and look for fields kept at their defaults or changed by an upgrade. The last tests
// cover the category repair and a list file on disk. Each test creates its ProjectFixture before
// any list.
Bytes Commands(std::initializer_list<const char*> texts) {
  Bytes b;
  b.I32(static_cast<int>(texts.size()));
  for (const char* text : texts) b.Str(text).I32(1);
  return b;
}

// States the default stream field by field, so changing a default or the field order in cSkillList
// means changing it here as well. Slots and skills come from the shared default helpers and follow
// those. The same bytes serve as the expected save and as input for a load.
std::string NewSkillListBytes() {
  Bytes b;
  b.I32(0).Str("");                       // index, name
  b.I32(1).I32(200).I32(1).I32(200);      // slot type, fixed slots, reserve, reserve slots
  b.I32(1).I32(0).I32(0).Str("スキル");   // header SP, symbol numbers, status sense, caption
  b.I32(0).I32(1).I32(1).I32(1);          // reserved, duplicate, refill, stock needs learn
  b.I32(1).I32(0).I32(0);                 // trade variable, forget on death, on release
  b.I32(0).I32(0);                        // test learn all, test get all
  b.I32(0).I32(1).I32(1);                 // forget to stock, confirm learn, confirm forget
  b.I32(1).Append(DefaultSlotBytes());    // slots
  b.I32(1).I32(0).Str("").F64(1.0);       // categories
  // The count 11, then eleven entries of 1.
  b.I32(11).I32s(1, 11);                  // use table
  b.Append(Commands({"覚える", "リザーブ", "装備", "復元", "売る", "忘れる", "戻る"}));
  b.Append(Commands({"習得する", "やっぱりやめる"}));
  b.Append(Commands({"売る", "やっぱりやめる"}));
  b.Append(Commands({"忘れる", "やっぱりやめる"}));
  b.I32(2).Append(DefaultSkillBytes()).Append(DefaultSkillBytes());
  return b;
}

// A skill list of file version v with values unlike the defaults, following the field table's
// presence column.
std::string OldSkillListBytes(int v, const std::vector<int>& useTable, int menuCommands) {
  Bytes b;
  // Slot type and reserve are 0 and the slot counts 7 and 9, where a new list has 1 and 200.
  b.I32(5).Str("群").I32(0).I32(7).I32(0).I32(9).I32(0).I32(1).I32(1).Str("技");
  // The three switches below are stored as 0 while a new list has 1. A loaded 1 therefore means
  // that the version lacks the field, and a 0 that it was read.
  if (v >= 70) b.I32(33);
  if (v >= 7) b.I32(0);     // duplicate
  if (v >= 6) b.I32(0);     // refill after stage
  if (v >= 82) b.I32(0);    // stock needs learn
  b.I32(4);                 // trade variable
  if (v >= 19) b.I32(1).I32(1);
  if (v >= 41) b.I32(0).I32(0);
  b.I32(1).I32(0).I32(0);
  // A new list starts with one slot and two skills, so the zero counts here and at the end also
  // test that loading replaces what the list held.
  b.I32(0);                                      // no slots
  b.I32(1).I32(2).Str("a");                      // one category
  if (v >= 70) b.F64(3.0);
  b.I32(static_cast<int>(useTable.size()));
  for (int use : useTable) b.I32(use);
  b.I32(menuCommands);
  // The letters name the original positions, so a test can tell which command was dropped.
  for (int i = 0; i < menuCommands; ++i) b.Str(std::string(1, static_cast<char>('A' + i))).I32(1);
  b.Append(Commands({"L1", "L2"}));
  if (v >= 56) b.Append(Commands({"S1", "S2"}));
  b.Append(Commands({"F1", "F2"}));
  b.I32(0);                                      // no skills
  return b;
}

TEST(SkillListTest, NewListHasItsDefaultsAndStream) {
  ProjectFixture project;
  cSkillList list;
  EXPECT_EQ(SaveToBytes(list), NewSkillListBytes());

  cSkillList read;
  // Emptied first so that the counts of 2 and 11 below must come from the stream and not from the
  // constructor.
  read.m_Skills.clear();
  read.m_UseTable.clear();
  ASSERT_TRUE(LoadFromBytes(read, NewSkillListBytes(), 240));
  EXPECT_EQ(read.m_Categories.count(), 1);
  EXPECT_EQ(read.m_Slots.count(), 1);
  EXPECT_EQ(read.m_Skills.count(), 2);
  EXPECT_EQ(read.m_UseTable, VECTOR_CLASS<int>(11, 1));
  ASSERT_EQ(read.m_MenuCmds.count(), 7);
  EXPECT_EQ(read.m_MenuCmds[3].m_strText, "復元");
  EXPECT_EQ(read.m_SellCmds[0].m_strText, "売る");
  EXPECT_EQ(read.m_strStatusCaption, "スキル");
  EXPECT_EQ(read.m_nFixedSlots, 200);
}

TEST(SkillListTest, OlderLayoutsReadTheirFieldsAndKeepDefaultsForTheRest) {
  ProjectFixture project;
  std::vector<int> uses(11, 0);
  // In the three switch columns 1 is the default and 0 the stored value. Version 6 holds the
  // refill switch but not the duplicate switch, although duplicate comes first in the stream from
  // version 7, so the order of fields is not the order in which they were introduced.
  struct Case { int v; int duplicate, refill, stockNeedsLearn, forgetOnDeath, reserved; } cases[] = {
      {5, 1, 1, 1, 0, 0},     // neither switch: both keep 1
      {6, 1, 0, 1, 0, 0},     // refill only
      {7, 0, 0, 1, 0, 0},     // both
      {19, 0, 0, 1, 1, 0},
      {70, 0, 0, 1, 1, 33},
      {82, 0, 0, 0, 1, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    cSkillList list;
    ASSERT_TRUE(LoadFromBytes(list, OldSkillListBytes(c.v, uses, 7), c.v));
    EXPECT_EQ(list.m_nIndex, 5);
    EXPECT_EQ(list.m_strName, "群");
    EXPECT_EQ(list.m_strStatusCaption, "技");
    EXPECT_EQ(list.m_bDuplicate, c.duplicate);
    EXPECT_EQ(list.m_bRefillAfterStage, c.refill);
    EXPECT_EQ(list.m_bStockNeedsLearn, c.stockNeedsLearn);
    EXPECT_EQ(list.m_bForgetOnDeath, c.forgetOnDeath);
    EXPECT_EQ(list.m_nReserved, c.reserved);
    EXPECT_EQ(list.m_nTradeVariable, 4);
    EXPECT_EQ(list.m_bForgetToStock, 1);
    EXPECT_EQ(list.m_Categories[0].m_nSymbol, 2);
    EXPECT_EQ(list.m_ForgetCmds[1].m_strText, "F2");
    EXPECT_EQ(list.m_Skills.count(), 0);
  }
}

TEST(SkillListTest, TestPlaySwitchesAreOnInFilesOlderThan41) {
  ProjectFixture project;
  std::vector<int> uses(11, 0);
  for (int v : {40, 41}) {
    cSkillList list;
    ASSERT_TRUE(LoadFromBytes(list, OldSkillListBytes(v, uses, 7), v));
    // A file of version 40 has no such switches and gets 1, although a new list has 0, so this is
    // an upgrade and not a kept default. Version 41 stores 0 and that value holds.
    EXPECT_EQ(list.m_bTestLearnAll, v < 41 ? 1 : 0) << v;
    EXPECT_EQ(list.m_bTestGetAll, v < 41 ? 1 : 0) << v;
  }
}

TEST(SkillListTest, FilesOlderThan56LoseMenuCommand4AndKeepTheDefaultSellAnswers) {
  ProjectFixture project;
  std::vector<int> uses(11, 0);
  cSkillList old;
  ASSERT_TRUE(LoadFromBytes(old, OldSkillListBytes(55, uses, 8), 55));
  std::vector<std::string> texts;
  for (const cCmd& cmd : old.m_MenuCmds) texts.push_back(cmd.m_strText);
  // Of the eight commands A to H the one at index 4, E, is gone and the rest move up, leaving
  // seven.
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "C", "D", "F", "G", "H"}));
  ASSERT_EQ(old.m_SellCmds.count(), 2);
  EXPECT_EQ(old.m_SellCmds[0].m_strText, "売る");
  EXPECT_EQ(old.m_SellCmds[1].m_strText, "やっぱりやめる");

  // A list with fewer commands is left alone; version 56 keeps all and reads its answers.
  cSkillList shortList;
  // Four commands end at index 3, so there is nothing at index 4 to remove.
  ASSERT_TRUE(LoadFromBytes(shortList, OldSkillListBytes(55, uses, 4), 55));
  EXPECT_EQ(shortList.m_MenuCmds.count(), 4);
  cSkillList current;
  ASSERT_TRUE(LoadFromBytes(current, OldSkillListBytes(56, uses, 8), 56));
  EXPECT_EQ(current.m_MenuCmds.count(), 8);
  EXPECT_EQ(current.m_SellCmds[0].m_strText, "S1");
}

TEST(SkillListTest, FilesOlderThan77OpenSceneUse2) {
  ProjectFixture project;
  // Before 77 a 1 is inserted at index 2 and the table is then brought to 11 entries. Ten entries
  // grow to eleven; with eleven the last one, 20, drops off. A single entry is padded with 0 at
  // index 1 so that the 1 still lands at index 2, and zeros fill the rest. From 77 the table is
  // kept as stored, even with three entries.
  struct Case { int v; std::vector<int> stored, want; } cases[] = {
      {76, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {10, 11, 1, 12, 13, 14, 15, 16, 17, 18, 19}},
      {76, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {10, 11, 1, 12, 13, 14, 15, 16, 17, 18, 19}},
      {76, {10}, {10, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {77, {10, 11, 12}, {10, 11, 12}},
  };
  for (const Case& c : cases) {
    cSkillList list;
    ASSERT_TRUE(LoadFromBytes(list, OldSkillListBytes(c.v, c.stored, 7), c.v));
    // The cast compares the table as a plain std::vector, the type of the wanted value.
    EXPECT_EQ(static_cast<const std::vector<int>&>(list.m_UseTable), c.want)
        << c.v << " " << c.stored.size();
  }
}

TEST(SkillListTest, CategoryReferencesBeyondTheCategoriesAreRepaired) {
  ProjectFixture project;
  cSkillList list;
  list.m_Categories.resize(2);
  list.m_Skills.resize(5);
  // With two categories only 0 and 1 are valid, so the entries 2 and -1 must become 0.
  int categories[] = {0, 1, 2, -1, 1};
  for (int i = 0; i < 5; ++i) list.m_Skills[static_cast<std::size_t>(i)].m_nCategory = categories[i];
  list.m_Slots[0].m_bAnyCategory = 0;
  // Slot conditions are treated differently from skills: a bad one is removed, not set to 0. Of 0,
  // 2, 1 and 5 only 0 and 1 remain, in that order.
  for (int c : {0, 2, 1, 5}) {
    cAcqCond cond;
    cond.m_nCategory = c;
    list.m_Slots[0].m_Conds.push_back(cond);
  }

  // Written repaired; the same repair happens to a file that holds the bad references.
  cSkillList unrepaired = list;
  // Saving repairs the list in place, which is why the copy has to be taken before this call.
  std::string written = SaveToBytes(list);
  int want[] = {0, 1, 0, 0, 1};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(list.m_Skills[static_cast<std::size_t>(i)].m_nCategory, want[i]) << i;
  ASSERT_EQ(list.m_Slots[0].m_Conds.count(), 2);
  EXPECT_EQ(list.m_Slots[0].m_Conds[0].m_nCategory, 0);
  EXPECT_EQ(list.m_Slots[0].m_Conds[1].m_nCategory, 1);
  cSkillList read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_Skills[2].m_nCategory, 0);
  EXPECT_EQ(read.m_Slots[0].m_Conds.count(), 2);

  // The explicit repair has to give the same bytes as the save made from the original list.
  unrepaired.FixCategoryRefs();
  EXPECT_EQ(SaveToBytes(unrepaired), written);
}

TEST(SkillListTest, ListFileOfSkillListsRoundTrips) {
  ProjectFixture project;
  TempFolder folder;
  VECTOR_CLASS<cSkillList> lists(2);
  lists[1].m_strName = "魔法";
  // Four skills instead of the default two, with the last one edited, so a wrong skill count or a
  // misread entry before it would show in the values read back.
  lists[1].m_Skills.resize(4);
  lists[1].m_Skills[3].m_strName = "ヒール";
  lists[1].m_Skills[3].m_nKind = 2;
  // The file name is relative, so the temporary folder has to exist before this call and last
  // until the load.
  ASSERT_TRUE(SaveVectorFile(lists, "Skill.dat"));

  VECTOR_CLASS<cSkillList> read;
  ASSERT_TRUE(LoadVectorFile(read, "Skill.dat"));
  ASSERT_EQ(read.count(), 2);
  EXPECT_EQ(read[1].m_strName, "魔法");
  ASSERT_EQ(read[1].m_Skills.count(), 4);
  EXPECT_EQ(read[1].m_Skills[3].m_strName, "ヒール");
  EXPECT_EQ(read[1].m_Skills[3].m_nKind, 2);
}

}  // namespace
