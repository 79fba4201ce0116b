// The small records around skills: categories, commands, slot definitions, held skills, the
// learning plan and the old shop entry.

#include "shared/records/cAcqCond.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cCateg.h"
#include "shared/records/cCmd.h"
#include "shared/records/cLearnSkill.h"
#include "shared/records/cOrgSlotList.h"
#include "shared/records/cShopSkill.h"
#include "shared/records/cSlot.h"
#include "tests/shared/records/record_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the small skill records by comparing their saved bytes with hand-built streams, then
// loads older versions and runs resets and reference checks. Larger records embed a slot, so the
// expected streams reuse DefaultSlotBytes wherever the slot is unchanged. Each test sets up a
// ProjectFixture before it creates records, and the shop-entry tests that need skills add lists
// and call Attach first, since an entry is judged against those lists.
TEST(SkillPartsTest, NewRecordsAreWrittenAsTheFieldTablesSay) {
  struct Case {
    const char* name;
    std::function<std::string()> write;
    std::string bytes;
  } cases[] = {
      {"cCateg", [] { cCateg r; return SaveToBytes(r); }, Bytes().I32(0).Str("").F64(1.0)},
      {"cCmd", [] { cCmd r; return SaveToBytes(r); }, Bytes().Str("").I32(1)},
      {"cAcqCond", [] { cAcqCond r; return SaveToBytes(r); }, Bytes().I32(0)},
      {"cSlot", [] { cSlot r; return SaveToBytes(r); }, DefaultSlotBytes()},
      {"cOrgSlotList", [] { cOrgSlotList r; return SaveToBytes(r); },
       Bytes().I32(0).I32(1).Append(DefaultSlotBytes())},
      {"cAcqSkill", [] { cAcqSkill r; return SaveToBytes(r); },
       Bytes().I32(0).I32(0).I32(0).I32(0).Append(DefaultSlotBytes())},
      {"cLearnSkill", [] { cLearnSkill r; return SaveToBytes(r); }, Bytes().I32(0).I32(1).I32(0)},
  };
  // Created after the table but before the loop. The table holds only functions, so the records
  // are constructed when the loop calls them, with the project already in place.
  ProjectFixture project;
  for (const Case& c : cases) EXPECT_EQ(c.write(), c.bytes) << c.name;
}

TEST(SkillPartsTest, SlotListsWithConditionsRoundTrip) {
  ProjectFixture project;
  cOrgSlotList list;
  list.m_bUseOwn = 1;
  list.m_Slots[0].m_bAnyCategory = 0;
  list.m_Slots[0].m_nEmptySymbol = 12;
  list.m_Slots[0].m_Conds.resize(2);
  list.m_Slots[0].m_Conds[1].m_nCategory = 4;
  list.m_Slots.push_back(cSlot());
  std::string expected = Bytes()
                             .I32(1).I32(2)                               // use own, 2 slots
                             .I32(0).I32(1).I32(12).I32(2).I32(0).I32(4)  // slot 0, two conds
                             .Append(DefaultSlotBytes());                 // slot 1
  // Stops the test on a mismatch, because the same bytes are the input of the load below.
  ASSERT_EQ(SaveToBytes(list), expected);

  cOrgSlotList read;
  ASSERT_TRUE(LoadFromBytes(read, expected, 240));
  ASSERT_EQ(read.m_Slots.count(), 2);
  EXPECT_EQ(read.m_bUseOwn, 1);
  EXPECT_EQ(read.m_Slots[0].m_bAnyCategory, 0);
  EXPECT_EQ(read.m_Slots[0].m_nEmptySymbol, 12);
  ASSERT_EQ(read.m_Slots[0].m_Conds.count(), 2);
  EXPECT_EQ(read.m_Slots[0].m_Conds[1].m_nCategory, 4);
}

TEST(SkillPartsTest, HeldSkillCarriesItsSlotWhenCopiedAndRead) {
  ProjectFixture project;
  cAcqSkill held;
  held.m_nList = 2;
  held.m_nSkill = 5;
  held.m_nUses = 7;
  held.m_bMarked = 1;
  held.m_Slot.m_bAnyCategory = 0;
  held.m_Slot.m_Conds.resize(1);
  held.m_Slot.m_Conds[0].m_nCategory = 3;

  // The copy has to bring the slot with its condition list, not just the four plain fields.
  cAcqSkill copy(held);
  EXPECT_EQ(copy.m_Slot.m_Conds.count(), 1);
  EXPECT_EQ(copy.m_Slot.m_bAnyCategory, 0);

  std::string written = SaveToBytes(held);
  // Nine ints: list 2, skill 5, uses 7 and the mark 1, then the slot with any-category 0, its
  // unchanged second field 1, empty symbol 0, one condition, and that condition's category 3.
  EXPECT_EQ(written, Bytes().I32(2).I32(5).I32(7).I32(1).I32(0).I32(1).I32(0).I32(1).I32(3).str());
  cAcqSkill read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nSkill, 5);
  EXPECT_EQ(read.m_nUses, 7);
  ASSERT_EQ(read.m_Slot.m_Conds.count(), 1);
  EXPECT_EQ(read.m_Slot.m_Conds[0].m_nCategory, 3);
}

TEST(SkillPartsTest, CategoryRateIsOneInFilesOlderThan122) {
  ProjectFixture project;
  struct Case { int version; std::string bytes; double rate; } cases[] = {
      {69, Bytes().I32(3).Str("火"), 1.0},              // no rate in the file
      {70, Bytes().I32(3).Str("火").F64(2.5), 1.0},     // read, then reset by the upgrade
      {121, Bytes().I32(3).Str("火").F64(2.5), 1.0},
      {122, Bytes().I32(3).Str("火").F64(2.5), 2.5},
  };
  for (const Case& c : cases) {
    cCateg categ;
    // 7.0 is neither the default nor a value in the streams, so a load that left the rate alone
    // would be noticed. Version 69 has no rate to read and must still end at 1.0.
    categ.m_dRate = 7.0;
    ASSERT_TRUE(LoadFromBytes(categ, c.bytes, c.version)) << c.version;
    EXPECT_EQ(categ.m_nSymbol, 3);
    EXPECT_EQ(categ.m_strName, "火");
    EXPECT_EQ(categ.m_dRate, c.rate) << c.version;
  }
}

TEST(SkillPartsTest, ShopEntryOlderThan55HoldsOnlyItsSkill) {
  ProjectFixture project;
  project.AddSkillList(1, 10);
  project.Attach();
  cShopSkill old;
  // The single int is the skill and the list comes out as 0. Skill 6 lies within the ten skills
  // added above, so the reference check has no cause to replace it.
  ASSERT_TRUE(LoadFromBytes(old, Bytes().I32(6), 54));
  EXPECT_EQ(old.m_nList, 0);
  EXPECT_EQ(old.m_nSkill, 6);
  EXPECT_EQ(old.m_nValue1, 0);

  cShopSkill current;
  current.m_nList = 0;
  current.m_nSkill = 4;
  current.m_nValue1 = 8;
  current.m_nValue2 = -9;
  std::string written = SaveToBytes(current);
  EXPECT_EQ(written, Bytes().I32(0).I32(4).I32(8).I32(-9).str());
  cShopSkill read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nValue2, -9);
}

TEST(SkillPartsTest, ShopEntryFallsBackToTheFirstRealSkill) {
  ProjectFixture project;
  project.AddSkillList(1, 3);
  project.AddSkillList(1, 5);
  project.Attach();
  // The lists hold three and five skills, so skill 4 is the last one of list 1. A bad skill keeps
  // its list and becomes 1, as 1, 5 gives 1, 1. A bad list resets both numbers, even when the
  // skill would exist in list 0, as 2, 2 gives 0, 1.
  struct Case { int list, skill, wantList, wantSkill; } cases[] = {
      {1, 4, 1, 4},    // both in range
      {1, 5, 1, 1},    // skill beyond list 1
      {2, 2, 0, 1},    // list beyond the database: list 0, skill 1
      {-1, 2, 0, 1},
      {0, -1, 0, 1},
  };
  for (const Case& c : cases) {
    cShopSkill entry;
    entry.m_nList = c.list;
    entry.m_nSkill = c.skill;
    entry.CheckReferences();
    EXPECT_EQ(entry.m_nList, c.wantList) << c.list << "," << c.skill;
    EXPECT_EQ(entry.m_nSkill, c.wantSkill) << c.list << "," << c.skill;
  }
  // Without any skill list the new entry still names skill 1 of list 0.
  ProjectFixture empty;
  cShopSkill fresh;
  EXPECT_EQ(fresh.m_nList, 0);
  EXPECT_EQ(fresh.m_nSkill, 1);
}

TEST(SkillPartsTest, LearnSkillResetRestoresSkillOne) {
  cLearnSkill entry;
  entry.m_nList = 3;
  entry.m_nSkill = 9;
  entry.m_nLevel = 20;
  // The reset must agree with the constructor: the stream is the one expected of a new entry in
  // the first test, with skill 1 and not 0.
  entry.ResetToDefault();
  EXPECT_EQ(SaveToBytes(entry), Bytes().I32(0).I32(1).I32(0).str());
}

}  // namespace
