// What the character pages decide without a window: the parameter preview at a level (worked
// out by hand from the class's growth: timing 0 gives the same step every level, carries start
// at 50, the cap level takes the final values), the enemy rates that scale only what follows the
// class, and the row texts of learnable skills, battle-AI entries and conditions with their
// placeholders for indexes the database no longer holds.

#include "editor/database/chara_entry_texts.h"
#include "editor/database/chara_reference.h"
#include "shared/records/cBattleAI.h"
#include "shared/records/cBattleAICond.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLearnSkill.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class CharaRulesTest : public testing::Test {
 protected:
  void SetUp() override {
    CurrentSystem() = cSystem();
    SkillLists().clear();
    cClass none, fixture;
    fixture.m_nMaxLevel = 30;
    // HP 20 -> 78 (2 a level), SP 10 -> 20 (34 hundredths a level), 攻撃 10 -> 39 (1 a level),
    // the others 5 without growth.
    const int init[9] = {20, 10, 10, 5, 5, 5, 5, 5, 5};
    const int final[9] = {78, 20, 39, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 9; ++k) {
      fixture.m_nInitValue[k] = init[k];
      fixture.m_nFinalValue[k] = final[k];
    }
    ClassList() = VECTOR_CLASS<cClass>{none, fixture};
    RefreshProjectContext();
  }
  void TearDown() override {
    ClassList().clear();
    SkillLists().clear();
    CurrentSystem() = cSystem();
    RefreshProjectContext();
  }
};

using Values = std::array<int, 9>;

Values Own(const CharaReference& r) { return Values{r.own[0], r.own[1], r.own[2], r.own[3], r.own[4], r.own[5], r.own[6], r.own[7], r.own[8]}; }
Values ByClass(const CharaReference& r) {
  return Values{r.byClass[0], r.byClass[1], r.byClass[2], r.byClass[3], r.byClass[4],
                r.byClass[5], r.byClass[6], r.byClass[7], r.byClass[8]};
}

}  // namespace

TEST_F(CharaRulesTest, FriendPreviewFollowsTheClassGrowthAtLevelsOneTenAndThirty) {
  struct Case {
    int level;
    Values expected;
  };
  const Case cases[] = {{1, {20, 10, 10, 5, 5, 5, 5, 5, 5}},
                        {10, {38, 13, 19, 5, 5, 5, 5, 5, 5}},
                        {30, {78, 20, 39, 5, 5, 5, 5, 5, 5}},
                        {99, {78, 20, 39, 5, 5, 5, 5, 5, 5}}};  // past the cap: the cap
  for (const Case& c : cases) {
    cFriend record;
    record.m_nClass = 1;
    record.m_nLevel = c.level;
    record.m_bRandomGrowth = 0;
    CharaReference out;
    ASSERT_TRUE(ComputeCharaReference(record, nullptr, out)) << c.level;
    EXPECT_EQ(Own(out), c.expected) << "level " << c.level;
    EXPECT_EQ(ByClass(out), c.expected) << "level " << c.level;
    EXPECT_EQ(record.m_nLevel, c.level);  // the record itself is not touched
  }
}

TEST_F(CharaRulesTest, OwnValuesReplaceTheClassInTheFirstColumnOnly) {
  cFriend record;
  record.m_nClass = 1;
  record.m_nLevel = 10;
  record.m_bRandomGrowth = 0;
  record.m_nInitValue[0] = 50;  // own HP without growth
  record.m_nInitValue[3] = 7;   // own 守備 7 -> 36 over 29 levels: 1 a level
  record.m_nFinalValue[3] = 36;
  CharaReference out;
  ASSERT_TRUE(ComputeCharaReference(record, nullptr, out));
  EXPECT_EQ(Own(out), (Values{50, 13, 19, 16, 5, 5, 5, 5, 5}));
  EXPECT_EQ(ByClass(out), (Values{38, 13, 19, 5, 5, 5, 5, 5, 5}));
}

TEST_F(CharaRulesTest, EnemyRatesScaleOnlyTheValuesThatFollowTheClass) {
  int* rates = CurrentSystem().m_nEnemyCorrection;
  for (int k = 0; k < 9; ++k) rates[k] = 100;
  rates[2] = 200;  // 攻撃
  rates[0] = 150;  // HP
  cEnemy record;
  record.m_nClass = 1;
  record.m_nLevel = 10;
  record.m_nInitValue[0] = 40;  // own HP: not scaled in the first column
  CharaReference out;
  ASSERT_TRUE(ComputeCharaReference(record, rates, out));
  EXPECT_EQ(Own(out), (Values{40, 13, 38, 5, 5, 5, 5, 5, 5}));
  EXPECT_EQ(ByClass(out), (Values{57, 13, 38, 5, 5, 5, 5, 5, 5}));  // 38 x 150 % = 57

  // A scaled value stops at the parameter's maximum.
  CurrentSystem().m_ParamInfo[2].m_nMax = 30;
  ASSERT_TRUE(ComputeCharaReference(record, rates, out));
  EXPECT_EQ(out.own[2], 30);
  EXPECT_EQ(out.byClass[2], 30);
}

TEST_F(CharaRulesTest, NoValidClassLeavesThePreviewAsItWas) {
  for (int unitClass : {0, -1, 2, 100}) {
    cFriend record;
    record.m_nClass = unitClass;
    CharaReference out;
    out.own[0] = out.byClass[8] = 999999;
    EXPECT_FALSE(ComputeCharaReference(record, nullptr, out)) << unitClass;
    EXPECT_EQ(out.own[0], 999999);
    EXPECT_EQ(out.byClass[8], 999999);
  }
}

TEST_F(CharaRulesTest, RowTextsNameTheSkillAndShowPlaceholdersForWhatIsGone) {
  cSkillList group;
  group.m_strName = "剣技";
  group.m_Categories.assign(2, cCateg());
  group.m_Categories[0].m_strName = "剣";
  group.m_Categories[1].m_strName = "魔";
  group.m_Skills.assign(4, cSkill());
  group.m_Skills[1].m_strName = "斬る";
  group.m_Skills[2].m_strName = "炎";
  group.m_Skills[2].m_nCategory = 1;
  group.m_Skills[3].m_strName = "謎";
  group.m_Skills[3].m_nCategory = 7;
  SkillLists() = VECTOR_CLASS<cSkillList>{group};
  RefreshProjectContext();

  auto learn = [](int list, int skill, int level) {
    cLearnSkill entry;
    entry.m_nList = list;
    entry.m_nSkill = skill;
    entry.m_nLevel = level;
    return LearnSkillText(entry);
  };
  EXPECT_EQ(learn(0, 2, 5), "LV5 魔-炎");
  EXPECT_EQ(learn(0, 1, 0), "LV0 剣-斬る");
  EXPECT_EQ(learn(0, 3, 1), "LV1 ?-謎");
  EXPECT_EQ(learn(0, 9, 1), "LV1 ?-?");
  EXPECT_EQ(learn(3, 1, 1), "LV1 ?-?");
  EXPECT_EQ(learn(-1, 1, 1), "LV1 ?-?");

  auto ai = [](int action, int list, int skill, int level, int value) {
    cBattleAI entry;
    entry.m_nAction = action;
    entry.m_nList = list;
    entry.m_nSkill = skill;
    entry.m_nPriorityLevel = level;
    entry.m_nPriorityValue = value;
    return BattleAIText(entry);
  };
  EXPECT_EQ(BattleAIText(cBattleAI()), "攻撃 (優先1-10)");
  EXPECT_EQ(ai(0, 0, 2, 1, 10), "攻撃 (優先1-10)");  // an attack never names its kept skill
  EXPECT_EQ(ai(1, 0, 1, 3, 40), "スキル 剣-斬る (優先3-40)");
  EXPECT_EQ(ai(2, 0, 2, 9, 100), "クイック 魔-炎 (優先9-100)");
  EXPECT_EQ(ai(1, 5, 1, 1, 10), "スキル ?-? (優先1-10)");
  EXPECT_EQ(ai(2, 0, 4, 1, 10), "クイック ?-? (優先1-10)");
  EXPECT_EQ(ai(3, 0, 1, 1, 10), "");
  EXPECT_EQ(ai(-1, 0, 1, 1, 10), "");

  auto cond = [](int subject, int property, int value, int compare, int percent) {
    cBattleAICond entry;
    entry.m_nSubject = subject;
    entry.m_nProperty = property;
    entry.m_nValue = value;
    entry.m_nCompare = compare;
    entry.m_bPercent = percent;
    return BattleAICondText(entry);
  };
  EXPECT_EQ(cond(1, 0, 30, 3, 1), "相手 の HP が 30％ 以下");
  EXPECT_EQ(cond(1, 0, 30, 3, 0), "相手 の HP が 30 以下");
  EXPECT_EQ(cond(0, 14, 2, 7, 0), "自分 の 地形 が 2 の倍数でない");
  EXPECT_EQ(BattleAICondText(cBattleAICond()), "自分 の HP が 0 である");
  EXPECT_EQ(cond(2, 15, 1, 8, 0), "? の ? が 1 ?");
  EXPECT_EQ(cond(-1, -1, 1, -1, 1), "? の ? が 1％ ?");
}
