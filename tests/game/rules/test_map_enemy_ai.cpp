// The enemy's decisions. The stage (10 x 7, rough cells at (3,2) and (4,2)):
//   friends F1 (7,1) HP 8, F2 (6,5) HP 12, F3 (9,6) HP 25 and the leader;
//   the enemy U (2,3), move 3, holding a heal (skill 6) and a physical attack (skill 4);
//   its allies A (3,5) HP 10 of 30 and B (0,0) at full HP.
// Hand-worked rows check the chooser's pick and the cell U moves to; the table rows check that
// every kind of entry decides the same on every run with the same seed.

#include "platform/sys/crt_rand.h"
#include "shared/records/cBattleAI.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cMoveAI.h"
#include "tests/game/rules/map_fixture.h"

#include <gtest/gtest.h>

namespace {

cMoveAI Entry(int target, int action, int range = 0) {
  cMoveAI entry;
  entry.m_nTarget = target;
  entry.m_nAction = action;
  entry.m_nRange = range;
  entry.m_nDestGroup = -1;
  entry.m_nDestGroupIndex = -1;
  return entry;
}

cMoveAI Heal(int target, int range = 0) {
  cMoveAI entry = Entry(target, 2, range);
  entry.m_nList = 0;
  entry.m_nSkill = 6;
  return entry;
}

struct Decision {
  std::string target;
  int action;
  int x;
  int y;
  bool operator==(const Decision& o) const {
    return target == o.target && action == o.action && x == o.x && y == o.y;
  }
};

std::ostream& operator<<(std::ostream& out, const Decision& d) {
  return out << "{" << d.target << ", action " << d.action << ", (" << d.x << "," << d.y << ")}";
}

}  // namespace

class MapAITest : public MapTest {
 protected:
  MapAITest() {
    cSkill& heal = skillAt(0, 6);
    heal.m_bMapSkill = 1;
    heal.m_nTarget = 0;
    heal.m_nEffectValue = 10;
    heal.m_nDamageRate = 100;
    heal.m_bIgnoreAbility = 1;
    heal.m_nHitRate = 100;
    heal.m_nCriticalRate = 0;
    heal.m_nResourceType = 0;
    heal.m_nSPCost = 0;
    classAt(1).m_nAttackList = 0;
    classAt(1).m_nAttackSkill = 4;
    NumberSkills();
    Reset();
  }

  void Reset() {
    friends.clear();
    Build({"..........",
           "..........",
           "...~~.....",
           "..........",
           "..........",
           "..........",
           ".........."});
    stage.m_GroupPos.resize(2);
    stage.m_GroupPos[1].m_Cells = {MapPos(9, 0), MapPos(8, 0), MapPos(40, 40)};
    f1 = &AddFriend(7, 1);
    f1->m_Param[0].m_nCurrent = 8;
    f2 = &AddFriend(6, 5);
    f2->m_Param[0].m_nCurrent = 12;
    f3 = &AddFriend(9, 6);
    f3->m_Param[0].m_nCurrent = 25;
    f3->m_bLeader = 1;
    u = &AddEnemy(2, 3);
    Hold(*u, {6, 4, 5});
    a = &AddEnemy(3, 5);
    a->m_Param[0].m_nCurrent = 10;
    b = &AddEnemy(0, 0);
    state->m_nPlayerSide = 0;
    state->RebuildGroupRanges();
  }

  // One decision of U with these entries: the target's name, the action, U's chosen cell.
  Decision Decide(const std::vector<cMoveAI>& entries) {
    u->m_MoveAI.assign(entries.begin(), entries.end());
    state->PrepareEnemyRanges(*u);
    cChara* target = state->ChooseAction(*u);
    return {target ? target->m_strName : "-", state->m_nAIAction, u->m_nTargetX, u->m_nTargetY};
  }

  cFriend* f1;
  cFriend* f2;
  cFriend* f3;
  cEnemy* u;
  cEnemy* a;
  cEnemy* b;
};

TEST_F(MapAITest, HandWorkedChoices) {
  struct Case {
    const char* what;
    std::vector<cMoveAI> entries;
    Decision expected;
  } cases[] = {
      // F2 costs 6 from U, F1 7, F3 10; U (move 3) gets no cell next to F2. Of its cells with
      // path cost 3, (4,4) and (5,3) (balance 1 each), the walk meets (4,4) first.
      {"nearest friend, wait", {Entry(0, 0)}, {"-", 0, 4, 4}},
      {"nearest friend out of reach for a battle", {Entry(0, 1)}, {"-", 0, 2, 3}},
      // F1 at (7,1): of U's cells, (5,3) and (3,1) cost 4 from F1; (5,3) is balanced.
      {"lowest HP is F1", {Entry(4, 0)}, {"-", 0, 5, 3}},
      // A costs 3 from U; of A's free neighbours U reaches (2,5) and (3,4), both balance 1:
      // (2,5) is met first (down before right).
      {"nearest ally", {Entry(7, 0)}, {"-", 0, 2, 5}},
      {"weakened ally healed", {Heal(8)}, {"E2", 2, 2, 5}},
      {"self at full HP cannot be healed", {Heal(9)}, {"-", 0, 2, 3}},
      {"no destination group", {Entry(10, 0)}, {"-", 0, 2, 3}},
      {"a failing entry gives way to the next", {Entry(0, 1), Entry(7, 0)}, {"-", 0, 2, 5}},
      {"targets above 10 are skipped", {Entry(11, 0), Entry(4, 0)}, {"-", 0, 5, 3}},
      {"battle is not an action for allies", {Entry(7, 1)}, {"-", 0, 2, 3}},
      {"recovery is not an action for friends", {Heal(4)}, {"-", 0, 2, 3}},
      {"within the action range only", {Entry(4, 0, 1)}, {"-", 0, 2, 3}},
  };
  for (const Case& c : cases) {
    Reset();
    EXPECT_EQ(Decide(c.entries), c.expected) << c.what;
  }
}

TEST_F(MapAITest, LeaderAndDestinationTargets) {
  // F3 at (9,6): (5,3), (4,4) and (2,6) cost 7 from it; (5,3) is the most balanced.
  EXPECT_EQ(Decide({Entry(5, 0)}), (Decision{"-", 0, 5, 3}));
  Reset();
  f3->m_bLeader = 0;
  EXPECT_EQ(Decide({Entry(5, 0)}), (Decision{"-", 0, 2, 3}));

  // Destination group 1: (8,0) is nearer than (9,0); a position off the map is passed over.
  // Toward (8,0), (5,3), (3,1) and (2,0) cost 6; (5,3) is balanced.
  Reset();
  cMoveAI toGroup = Entry(10, 0);
  toGroup.m_nDestGroupIndex = 1;
  EXPECT_EQ(Decide({toGroup}), (Decision{"-", 0, 5, 3}));
  toGroup.m_nAction = 1;
  Reset();
  EXPECT_EQ(Decide({toGroup}), (Decision{"-", 0, 2, 3}));  // a destination only moves
}

TEST_F(MapAITest, ABattleTargetNextToTheMoveRange) {
  cFriend& near = AddFriend(5, 3);
  Decision d = Decide({Entry(0, 1)});
  EXPECT_EQ(d.target, near.m_strName);
  EXPECT_EQ(d.action, 1);
  EXPECT_EQ(d.x, 4);
  EXPECT_EQ(d.y, 3);
  ASSERT_EQ(state->MoveUnitTo(*u, d.x, d.y, &state->m_MoveRange), 1);
  EXPECT_TRUE(state->ApplyAIAction(*u, &near));
  EXPECT_EQ(state->m_BattleOrder.pFriend, &near);
  EXPECT_EQ(state->m_BattleOrder.pEnemy, u);
  EXPECT_EQ(state->m_BattleOrder.bFriendAttacks, 0);
  EXPECT_EQ(u->m_bHasMoved, 1);
}

TEST_F(MapAITest, RecoveryHealsTheChosenAllyOrItself) {
  Decision d = Decide({Heal(8)});
  ASSERT_EQ(d.target, "E2");
  EXPECT_EQ(state->m_nSkillListNo, 0);
  EXPECT_EQ(state->m_nSkillNo, 0);
  EXPECT_FALSE(state->ApplyAIAction(*u, a));
  EXPECT_EQ(state->m_bMapSkillUsed, 1);
  EXPECT_EQ(a->m_Param[0].m_nCurrent, 20);
  EXPECT_EQ(u->m_Param[1].m_nCurrent, 10);  // skill 6 costs no SP here

  Reset();
  u->m_Param[0].m_nCurrent = 14;
  d = Decide({Heal(9)});
  ASSERT_EQ(d.target, "E1");
  EXPECT_FALSE(state->ApplyAIAction(*u, u));
  EXPECT_EQ(u->m_Param[0].m_nCurrent, 24);

  // A recovery entry whose skill U cannot afford is passed over before any target is sought.
  Reset();
  skillAt(0, 6).m_nSPCost = 50;
  EXPECT_EQ(Decide({Heal(8), Entry(7, 0)}), (Decision{"-", 0, 2, 5}));
}

TEST_F(MapAITest, ConditionsJudgeTypesAndTheLatch) {
  cMoveAI hurt = Entry(4, 0);
  hurt.m_bHasConds = 1;
  hurt.m_bCondStatus = 1;
  hurt.m_nStatusProperty = 0;
  hurt.m_bStatusPercent = 1;
  hurt.m_nStatusValue = 50;
  hurt.m_nStatusCompare = 5;  // HP% < 50
  cMoveAI fallback = Entry(7, 0);
  EXPECT_EQ(Decide({hurt, fallback}).x, 2);  // 100%: the ally entry
  EXPECT_EQ(u->m_MoveAI[0].m_bCondMet, 0);
  u->m_Param[0].m_nCurrent = 12;  // 40%
  EXPECT_EQ(Decide({hurt, fallback}), (Decision{"-", 0, 5, 3}));

  // "any" with the moved condition and a latch: once accepted, accepted without conditions.
  Reset();
  cMoveAI moved = Entry(4, 0);
  moved.m_bHasConds = 1;
  moved.m_nJudge = 1;
  moved.m_bCondMoved = 1;
  moved.m_bCondVariable = 1;
  moved.m_nVariable = 2;
  moved.m_nVariableValue = 7;
  moved.m_nVariableCompare = 0;
  moved.m_bCondLatch = 1;
  u->m_MoveAI = {moved, fallback};
  state->PrepareEnemyRanges(*u);
  state->ChooseAction(*u);
  EXPECT_EQ(u->m_MoveAI[0].m_bCondMet, 0);
  GameParty().m_CommonValues[2] = 7;
  state->ChooseAction(*u);
  EXPECT_EQ(u->m_MoveAI[0].m_bCondMet, 1);
  EXPECT_EQ(u->m_nTargetX, 5);
  GameParty().m_CommonValues[2] = 0;
  u->m_bHasMoved = 0;
  state->ChooseAction(*u);
  EXPECT_EQ(u->m_nTargetX, 5);  // latched

  // "all" with the group condition: U's group must threaten a friend.
  Reset();
  cMoveAI group = Entry(4, 0);
  group.m_bHasConds = 1;
  group.m_bCondGroupRange = 1;
  group.m_bCondMoved = 1;
  u->m_bGroup = 1;
  u->m_nGroup = 3;
  u->m_bHasMoved = 1;
  state->RebuildGroupRanges();
  EXPECT_EQ(Decide({group, fallback}).x, 2);  // no friend within its reach
  ASSERT_EQ(state->MoveUnitTo(*f1, 5, 4, nullptr), 1);
  state->RebuildGroupRanges();
  EXPECT_NE(Decide({group, fallback}).x, 2);
}

TEST_F(MapAITest, AnEnemyWithoutEntriesStaysOnItsCell) {
  u->m_nTargetX = u->m_nTargetY = 0;
  EXPECT_EQ(Decide({}), (Decision{"-", 0, 2, 3}));
  EXPECT_EQ(u->m_bHasMoved, 0);
}

// Every target kind with every action and a few conditions; the whole table decided twice from
// the same seed gives the same targets, actions and cells.
TEST_F(MapAITest, DecisionsRepeatWithTheSameSeed) {
  std::vector<std::vector<cMoveAI>> table;
  for (int target = 0; target <= 10; ++target) {
    for (int action = 0; action <= 2; ++action) {
      for (int range = 0; range <= 2; ++range) {
        cMoveAI entry = action == 2 ? Heal(target, range) : Entry(target, action, range);
        if (target == 10) entry.m_nDestGroupIndex = 1;
        table.push_back({entry});
      }
    }
  }
  cMoveAI conditional = Entry(6, 0);
  conditional.m_bHasConds = 1;
  conditional.m_bCondStatus = 1;
  conditional.m_nStatusValue = 30;
  conditional.m_nStatusCompare = 3;
  table.push_back({conditional, Entry(0, 0)});
  auto run = [&]() {
    crt::srand(1234);
    std::vector<Decision> out;
    for (const std::vector<cMoveAI>& entries : table) {
      Reset();
      out.push_back(Decide(entries));
      // Random targets draw again on a second turn from where U went.
      state->MoveUnitTo(*u, u->m_nTargetX, u->m_nTargetY, &state->m_MoveRange);
      out.push_back(Decide(entries));
    }
    return out;
  };
  std::vector<Decision> first = run();
  std::vector<Decision> second = run();
  EXPECT_EQ(first, second);
  // The random target (kind 6) is a friend, and two different seeds can pick differently.
  Reset();
  std::vector<std::string> picks;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    crt::srand(seed);
    Reset();
    cMoveAI random = Entry(6, 1, 0);
    cFriend& near1 = AddFriend(5, 3);
    cFriend& near2 = AddFriend(2, 0);
    (void)near1;
    (void)near2;
    picks.push_back(Decide({random}).target);
  }
  bool varied = false;
  for (const std::string& p : picks) varied = varied || p != picks[0];
  EXPECT_TRUE(varied);
}

TEST_F(MapAITest, EffectiveTargetsRateWithTheBattleCalculation) {
  cBattleAI magic;
  magic.m_nAction = 1;
  magic.m_nList = 0;
  magic.m_nSkill = 5;
  u->m_BattleAI = {magic};
  // The friends differ only in HP and stand on the same terrain: every rating is the same
  // expected damage less the friend's HP, so the weakest, F1, rates best.
  for (int kind = 1; kind <= 3; ++kind) {
    Reset();
    u->m_BattleAI = {magic};
    EXPECT_EQ(Decide({Entry(kind, 0)}), (Decision{"-", 0, 5, 3})) << kind;
  }
  // With F1 at HP 20, F2 (HP 12) is the weakest: U heads for it as for the nearest friend.
  Reset();
  f1->m_Param[0].m_nCurrent = 20;
  EXPECT_EQ(Decide({Entry(1, 0)}), (Decision{"-", 0, 4, 4}));
  // Without a magic attack, "magic" finds no target and U stays.
  Reset();
  u->m_BattleAI.clear();
  EXPECT_EQ(Decide({Entry(2, 0)}), (Decision{"-", 0, 2, 3}));
}

// In equipment mode every rating uses U's equipped skill through the battle calculation; a skill
// U cannot pay for rates nothing, and a battle entry then finds no friend at all.
TEST_F(MapAITest, EquipmentModeRatesWithTheEquippedSkill) {
  system().m_nBattleMode = 1;
  skillAt(0, 4).m_nSPCost = 5;
  skillAt(0, 4).m_nResourceType = 0;
  cBattleAI attack;
  attack.m_nAction = 1;
  attack.m_nList = 0;
  attack.m_nSlot = 1;
  attack.m_nSkill = 4;
  for (int kind = 1; kind <= 3; ++kind) {
    Reset();
    u->m_BattleAI = {attack};
    EXPECT_EQ(Decide({Entry(kind, 0)}), (Decision{"-", 0, 5, 3})) << kind;
  }
  Reset();
  u->m_BattleAI = {attack};
  u->m_Param[1].m_nCurrent = 2;
  EXPECT_EQ(Decide({Entry(1, 0)}), (Decision{"-", 0, 2, 3}));
  EXPECT_EQ(Decide({Entry(0, 1), Entry(4, 0)}), (Decision{"-", 0, 5, 3}));
}

TEST_F(MapAITest, TiesKeepTheEarlierFriendAndEmptyGroupsFail) {
  // F1 and F2 both at HP 8: the earlier in the friend list wins the lowest-HP rating.
  f2->m_Param[0].m_nCurrent = 8;
  EXPECT_EQ(Decide({Entry(4, 0)}), (Decision{"-", 0, 5, 3}));  // toward F1
  Reset();
  std::swap(state->m_FriendList[0], state->m_FriendList[1]);
  f2->m_Param[0].m_nCurrent = 8;
  EXPECT_EQ(Decide({Entry(4, 0)}), (Decision{"-", 0, 4, 4}));  // toward F2
  // A destination group without positions fails, and the next entry is tried.
  Reset();
  stage.m_GroupPos[1].m_Cells.clear();
  cMoveAI toGroup = Entry(10, 0);
  toGroup.m_nDestGroupIndex = 1;
  EXPECT_EQ(Decide({toGroup, Entry(7, 0)}), (Decision{"-", 0, 2, 5}));
  // The leader outside the range filter fails too.
  Reset();
  EXPECT_EQ(Decide({Entry(5, 0, 1), Entry(7, 0)}), (Decision{"-", 0, 2, 5}));
}
