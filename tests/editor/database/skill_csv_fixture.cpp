/*
 * Supports the skill CSV tests with scripted message boxes, filtered report lines and known
 * records. The fixture installs its recorder as the message-box back-end for its own lifetime, so
 * code under test gets an answer without a user. FixtureSkills supplies the records, and
 * ExpectSameTableFields compares two skills on the fields a CSV round trip should keep.
 */
#include "tests/editor/database/skill_csv_fixture.h"

// Records the box, then takes the next scripted answer. With answers = {IDNO}, the first box
// returns IDNO and the second IDOK.
int BoxRecorder::Show(HWND, const std::string& text, const std::string& caption, UINT type) {
  shown.push_back({text, caption, type});
  if (answers.empty()) return IDOK;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::vector<std::string> BoxRecorder::Texts() const {
  std::vector<std::string> texts;
  for (const ShownBox& box : shown) texts.push_back(box.text);
  return texts;
}

SkillCsvTest::SkillCsvTest() { m_previous = SetMessageBoxBackend(&boxes); }

// The body runs before the members are destroyed, so the back-end is restored while `boxes` is
// still alive.
SkillCsvTest::~SkillCsvTest() { SetMessageBoxBackend(m_previous); }

std::vector<std::string> SkillCsvTest::CsvReportLines() const {
  std::vector<std::string> lines;
  for (const std::string& line : report.Lines()) {
    // rfind with position 0 can match only at the start: "CSV read" is kept, "no CSV" is not.
    if (line.rfind("CSV", 0) == 0) lines.push_back(line);
  }
  return lines;
}

VECTOR_CLASS<cSkill> FixtureSkills() {
  VECTOR_CLASS<cSkill> skills(3);
  cSkill& s = skills[1];
  s.m_strName = "炎の剣";
  s.m_strHelp = "敵に炎のダメージ";
  s.m_nPrice = 1200;
  s.m_nMaxStock = 5;
  s.m_nSPCost = 12;
  s.m_nUseLimit = 3;
  s.m_nNeedSense = 2;
  s.m_nLearnRate = 50;
  // The fractions here (2.5, 0.5, 12.25) are exact in binary, so a correct text round trip can be
  // compared with EXPECT_EQ.
  s.m_dLearnRateSense = 2.5;
  s.m_nLearnLvMin = 1;
  s.m_nLearnLvMax = 10;
  s.m_dLearnLvSense = 0.5;
  s.m_dSortNumber = 12.25;
  s.m_nRankMin = 1;
  s.m_nRankMax = 3;
  s.m_nRarity = 10;
  s.m_nAttributeValue = -20;
  s.m_nHitRate = 95;
  s.m_nEffectValue = 150;
  s.m_nDamageRate = 110;
  s.m_nCriticalRate = 5;
  // Slots 0, 2 and 8 differ from one another, so shifted columns show up; slot 8 also differs
  // between A and B, which reveals swapped arrays.
  s.m_nSubEffectA[0] = 10;
  s.m_nSubEffectA[2] = 3;
  s.m_nSubEffectA[8] = -1;
  s.m_nSubEffectB[8] = 2;
  s.m_nScale = 200;
  s.m_nAlpha = 255;
  // Fields outside the table: the import must leave them alone.
  s.m_nKind = 7;
  s.m_nEffect = 12;
  s.m_nHue = -30;
  s.m_strReserved = "keep";

  // A comma and quotes are the characters CSV has to quote; by the usual rule the inner quotes are
  // doubled.
  skills[2].m_strName = "a,b";
  skills[2].m_strHelp = "say \"hi\"";
  for (int i = 0; i < skills.count(); ++i) skills[i].m_nIndex = i;
  return skills;
}

// Uses EXPECT rather than ASSERT, so one run lists every differing field. m_nIndex and the fields
// outside the table are not compared.
void ExpectSameTableFields(const cSkill& a, const cSkill& b) {
  EXPECT_EQ(a.m_strName, b.m_strName);
  EXPECT_EQ(a.m_strHelp, b.m_strHelp);
  EXPECT_EQ(a.m_nPrice, b.m_nPrice);
  EXPECT_EQ(a.m_nMaxStock, b.m_nMaxStock);
  EXPECT_EQ(a.m_nSPCost, b.m_nSPCost);
  EXPECT_EQ(a.m_nUseLimit, b.m_nUseLimit);
  EXPECT_EQ(a.m_nNeedSense, b.m_nNeedSense);
  EXPECT_EQ(a.m_nLearnRate, b.m_nLearnRate);
  EXPECT_EQ(a.m_dLearnRateSense, b.m_dLearnRateSense);
  EXPECT_EQ(a.m_nLearnLvMin, b.m_nLearnLvMin);
  EXPECT_EQ(a.m_nLearnLvMax, b.m_nLearnLvMax);
  EXPECT_EQ(a.m_dLearnLvSense, b.m_dLearnLvSense);
  EXPECT_EQ(a.m_dSortNumber, b.m_dSortNumber);
  EXPECT_EQ(a.m_nRankMin, b.m_nRankMin);
  EXPECT_EQ(a.m_nRankMax, b.m_nRankMax);
  EXPECT_EQ(a.m_nRarity, b.m_nRarity);
  EXPECT_EQ(a.m_nAttributeValue, b.m_nAttributeValue);
  EXPECT_EQ(a.m_nHitRate, b.m_nHitRate);
  EXPECT_EQ(a.m_nEffectValue, b.m_nEffectValue);
  EXPECT_EQ(a.m_nDamageRate, b.m_nDamageRate);
  EXPECT_EQ(a.m_nCriticalRate, b.m_nCriticalRate);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(a.m_nSubEffectA[i], b.m_nSubEffectA[i]) << "A " << i;
    EXPECT_EQ(a.m_nSubEffectB[i], b.m_nSubEffectB[i]) << "B " << i;
  }
  EXPECT_EQ(a.m_nScale, b.m_nScale);
  EXPECT_EQ(a.m_nAlpha, b.m_nAlpha);
}
