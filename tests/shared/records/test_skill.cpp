// Skill records: the default stream, every older layout of the field list, the upgrades of
// older files and the reference checks run on load and save.

#include "shared/records/cSkill.h"
#include "tests/shared/records/record_test_util.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// A skill stream of file version v with a marker in every field: ints 1000 + field number,
// doubles field number + 0.5, shorts and the byte the field number, texts "s" + number. The
// presence column of the field table decides which fields the version holds.
std::string MarkedSkillBytes(int v) {
  Bytes b;
  // Writes the marker only if version v holds the field, so a missing field moves everything after
  // it forward. For example i(14, 30) writes 1014 at version 30 and nothing at 29.
  auto i = [&](int n, int since = 0) { if (v >= since) b.I32(1000 + n); };
  for (int n = 1; n <= 2; ++n) i(n);
  i(3, 109);
  for (int n = 4; n <= 13; ++n) i(n);
  i(14, 30);
  for (int n = 15; n <= 21; ++n) i(n);
  i(22, 99); i(23, 99);
  i(24);
  i(25, 18); i(26, 18);
  i(27);
  i(28, 17);
  i(29);
  i(30, 79);
  i(31); i(32); i(33);
  // An array field takes one marker for all nine elements, so the arrays show up as 1034 and 1036
  // at whichever index is checked.
  b.I32s(1034, 9); i(35);
  if (v >= 80) { b.I32s(1036, 9); i(37); }
  i(38); i(39);
  if (v >= 102) { i(40); b.F64(41.5); }
  i(42, 17);
  i(43);
  i(44, 14); i(45, 14);
  i(46, 36);
  b.U8(47);
  if (v >= 38) b.I16(48).I16(49).I16(50);
  // -7 matches no marker. A reader that failed to skip these two ints would put -7 into
  // m_nLearnRate, where 1052 is expected.
  if (v < 39) b.I32(-7).I32(-7);   // the two obsolete ints
  i(52); i(53);
  if (v >= 122) b.F64(54.5);
  i(55); i(56); i(57);
  b.F64(58.5);
  if (v >= 103) { i(59); i(60); i(61); }
  b.Str("s62").Str("s63");
  // Before version 5 a text stands in place of the sound number. It has to be read past, or the
  // last text, s66, would be read from the wrong position.
  if (v < 5) b.Str("old sound"); else i(65);
  b.Str("s66");
  return b;
}

// Raises both reference limits so that the markers 1022 and 1024 count as valid indexes; with
// small limits a load turns them into 0. The project member is constructed before SetUp runs, so
// these limits are applied on top of the fixture's own setup. Tests that need tighter limits set
// them themselves.
class SkillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentProject().compatiTypeCount = 5000;
    CurrentProject().attributeCount = 5000;
  }
  ProjectFixture project;
};

TEST_F(SkillTest, NewSkillIsWrittenAsTheFieldTableSays) {
  cSkill skill;
  EXPECT_EQ(SaveToBytes(skill), DefaultSkillBytes());
}

TEST_F(SkillTest, EveryOlderLayoutReadsIntoTheRightFields) {
  // Versions are mostly paired around a layout change, such as 4 and 5 or 121 and 122, so each
  // side of the change is read. Versions 17 and 29 bracket the change at 18. A new field needs its
  // own pair here and a matching line in MarkedSkillBytes.
  for (int v : {4, 5, 13, 14, 16, 17, 29, 30, 35, 36, 37, 38, 39, 78, 79, 80, 98, 99, 101, 102,
                103, 108, 109, 121, 122, 240}) {
    SCOPED_TRACE(v);
    cSkill skill;
    ASSERT_TRUE(LoadFromBytes(skill, MarkedSkillBytes(v), v));
    EXPECT_EQ(skill.m_nIndex, 1002);
    EXPECT_EQ(skill.m_bUnused, v >= 109 ? 1003 : 0);
    EXPECT_EQ(skill.m_nLearnClass, 1013);
    EXPECT_EQ(skill.m_bNoForget, v >= 30 ? 1014 : 0);
    EXPECT_EQ(skill.m_nCompatiType, v >= 99 ? 1022 : 0);
    EXPECT_EQ(skill.m_nAttribute, 1024);
    EXPECT_EQ(skill.m_nAttributeValue, v >= 18 ? 1025 : 0);
    EXPECT_EQ(skill.m_bFollowWeaponHit, v >= 17 ? 1028 : 0);
    EXPECT_EQ(skill.m_nDamageRate, v >= 79 ? 1030 : 100);  // older files: 100
    // The last element of the first array and the first of the second are checked, the places
    // where a wrong element count would show.
    EXPECT_EQ(skill.m_nSubEffectA[8], 1034);
    EXPECT_EQ(skill.m_nSubEffectB[0], v >= 80 ? 1036 : 0);
    EXPECT_EQ(skill.m_dSortNumber, v >= 102 ? 41.5 : 0.0);
    EXPECT_EQ(skill.m_nEffect, 1043);
    EXPECT_EQ(skill.m_nCharaAnim, v >= 14 ? 1044 : 1);
    EXPECT_EQ(skill.m_nScale, v >= 36 ? 1046 : 200);       // older files: 200
    EXPECT_EQ(skill.m_nAlpha, 47);
    EXPECT_EQ(skill.m_nBrightness, v >= 38 ? 50 : 0);
    EXPECT_EQ(skill.m_nLearnRate, 1052);
    EXPECT_EQ(skill.m_nLearnRateSenseOld, 1053);
    // Before 122 the per-sense chance comes from the old integer field.
    EXPECT_EQ(skill.m_dLearnRateSense, v >= 122 ? 54.5 : 1053.0);
    EXPECT_EQ(skill.m_dLearnLvSense, 58.5);
    EXPECT_EQ(skill.m_nRarity, v >= 103 ? 1061 : 0);
    EXPECT_EQ(skill.m_strName, "s62");
    EXPECT_EQ(skill.m_strHelp, "s63");
    EXPECT_EQ(skill.m_nSound, v >= 5 ? 1065 : 1);
    EXPECT_EQ(skill.m_strReserved, "s66");
  }
}

TEST_F(SkillTest, WritingNeverUsesAnOlderLayout) {
  cSkill skill;
  // Version 38 still has the two obsolete ints and lacks later fields such as the sort number. If
  // the save copied that layout, reading the result as version 240 would go wrong.
  ASSERT_TRUE(LoadFromBytes(skill, MarkedSkillBytes(38), 38));
  std::string written = SaveToBytes(skill);
  cSkill again;
  ASSERT_TRUE(LoadFromBytes(again, written, 240));
  EXPECT_EQ(SaveToBytes(again), written);
  EXPECT_EQ(written.size(), DefaultSkillBytes().size() + 3 * 4);  // three texts of 3 letters + NUL
}

TEST_F(SkillTest, NonDefaultValuesRoundTrip) {
  cSkill skill;
  // The values cover signs and widths: 128 in the one-byte alpha would turn negative if read as
  // signed, and hue 359 does not fit in a byte. 0.1 has no exact binary form, yet it can be
  // compared exactly because the stream stores the whole double.
  skill.m_nReserved = -5;
  skill.m_nIndex = 3;
  skill.m_nPrice = 999999;
  skill.m_nKind = 8;
  skill.m_nSubEffectA[2] = -999999;
  skill.m_nSubEffectB[8] = 12;
  skill.m_dSortNumber = 123.45;
  skill.m_nAlpha = 128;
  skill.m_nHue = 359;
  skill.m_nSaturation = -255;
  skill.m_dLearnRateSense = 2.5;
  skill.m_dLearnLvSense = 0.1;
  skill.m_nRankMax = 999;
  skill.m_strName = "ファイア";
  skill.m_strHelp = "炎で攻撃";
  skill.m_nSound = 17;
  skill.m_strReserved = "x";
  std::string written = SaveToBytes(skill);

  cSkill read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_nReserved, -5);
  EXPECT_EQ(read.m_nIndex, 3);
  EXPECT_EQ(read.m_nPrice, 999999);
  EXPECT_EQ(read.m_nKind, 8);
  EXPECT_EQ(read.m_nSubEffectA[2], -999999);
  EXPECT_EQ(read.m_nSubEffectB[8], 12);
  EXPECT_EQ(read.m_dSortNumber, 123.45);
  EXPECT_EQ(read.m_nAlpha, 128);
  EXPECT_EQ(read.m_nHue, 359);
  EXPECT_EQ(read.m_nSaturation, -255);
  EXPECT_EQ(read.m_dLearnRateSense, 2.5);
  EXPECT_EQ(read.m_dLearnLvSense, 0.1);
  EXPECT_EQ(read.m_nRankMax, 999);
  EXPECT_EQ(read.m_strName, "ファイア");
  EXPECT_EQ(read.m_strHelp, "炎で攻撃");
  EXPECT_EQ(read.m_nSound, 17);
  EXPECT_EQ(read.m_strReserved, "x");
  // Comparing a second save covers the fields that have no expectation of their own above.
  EXPECT_EQ(SaveToBytes(read), written);
}

TEST_F(SkillTest, ReferencesBeyondTheirListsAreRepairedOnSaveAndLoad) {
  CurrentProject().compatiTypeCount = 3;
  CurrentProject().attributeCount = 2;
  // With three types and two attributes the valid indexes are 0 to 2 and 0 to 1. So 2 and 1 stay,
  // 3 and 2 are each one too far and become 0, and negative numbers become 0 too.
  struct Case { int compati, attribute, wantCompati, wantAttribute; } cases[] = {
      {2, 1, 2, 1}, {3, 2, 0, 0}, {-1, -1, 0, 0}, {100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compati);
    cSkill skill;
    skill.m_nCompatiType = c.compati;
    skill.m_nAttribute = c.attribute;
    std::string written = SaveToBytes(skill);
    // The save has changed the skill in memory, so the caller sees the repaired values without
    // loading again.
    EXPECT_EQ(skill.m_nCompatiType, c.wantCompati);
    EXPECT_EQ(skill.m_nAttribute, c.wantAttribute);

    // The repaired values are what the file holds.
    CurrentProject().compatiTypeCount = 5000;
    CurrentProject().attributeCount = 5000;
    cSkill read;
    // The limits are wide again here, so the load has no reason to change an index such as 3 or
    // 100. A 0 read back must already have been 0 in the written bytes.
    ASSERT_TRUE(LoadFromBytes(read, written, 240));
    EXPECT_EQ(read.m_nCompatiType, c.wantCompati);
    EXPECT_EQ(read.m_nAttribute, c.wantAttribute);
    // The next case has to save under the narrow limits again, and the check after the loop relies
    // on them too.
    CurrentProject().compatiTypeCount = 3;
    CurrentProject().attributeCount = 2;
  }

  // A file holding an index beyond the list is repaired as it is read.
  cSkill read;
  // The markers 1022 and 1024 lie far beyond the limits of 3 and 2 left by the loop, so this load
  // has to clear both.
  ASSERT_TRUE(LoadFromBytes(read, MarkedSkillBytes(240), 240));
  EXPECT_EQ(read.m_nCompatiType, 0);
  EXPECT_EQ(read.m_nAttribute, 0);
}

TEST_F(SkillTest, ResetKeepsNoValueOfTheOldSkill) {
  cSkill skill;
  // The markers replace the defaults throughout, so a field that the reset forgot would differ
  // from the default stream.
  ASSERT_TRUE(LoadFromBytes(skill, MarkedSkillBytes(240), 240));
  skill.ResetToDefault();
  EXPECT_EQ(SaveToBytes(skill), DefaultSkillBytes());
}

TEST_F(SkillTest, ClassRestrictionBeyondTheClassListBecomesAnyClass) {
  project.AddClasses(3, 30);
  project.Attach();
  // Three classes make 0 to 2 valid; 3 and -1 fall back to 0.
  struct Case { int learnClass, want; } cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}};
  for (const Case& c : cases) {
    cSkill skill;
    skill.m_nLearnClass = c.learnClass;
    // The check is called directly. In the layout test, learn class 1013 comes through a load
    // unchanged with no classes added, so loading cannot be relied on to make this repair.
    skill.CheckClassRef();
    EXPECT_EQ(skill.m_nLearnClass, c.want) << c.learnClass;
  }
}

TEST_F(SkillTest, GameStripsCarriageReturnsOfLoadedTexts) {
  cSkill skill;
  skill.m_strHelp = "a\r\nb";
  std::string written = SaveToBytes(skill);
  // Switched only after the save, so the stream still holds the carriage return and the load is
  // what removes it.
  InitDataVersionState(1);
  cSkill read;
  ASSERT_TRUE(LoadFromBytes(read, written, 240));
  EXPECT_EQ(read.m_strHelp, "a\nb");
  // This state is not part of the skill or the stream, so it is put back for whatever runs next.
  InitDataVersionState(0);
}

}  // namespace
