// The status operation: each left-hand side and operand kind, the percent reading, the bounds of
// HP and SP, the keywords, several targets with a unit operand, and the event variable when no
// stage event runs.

#include "game/rules/event/EventHost.h"
#include "game/rules/event/status_operation.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "tests/game/rules/event_fixture.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Records the error boxes of a test play.
class BoxHost : public EventHost {
 public:
  bool IsTestPlay() const override { return testPlay; }
  // The text is copied, so a box can still be checked after the caller's buffer is gone.
  void ShowError(const char* text) override { boxes.push_back(text); }
  bool testPlay = false;
  std::vector<std::string> boxes;
};

// The sixteen parameters, by name.
struct Op {
  int lhs = 0;          // 0 unit status, 1 variable
  int lhsVarKind = 0;   // 0 common, 1 event
  int lhsCommon = 1;
  int lhsUnit = 0;
  int lhsStatus = 0;    // 0 HP, 1 SP
  // As the cases below use it: 0 sets, 1 adds, 2 subtracts, 3 multiplies and 4 divides.
  int op = 0;
  int operandKind = 0;  // 0 constant, 1 random, 2 unit status, 3 variable
  int constant = 0;
  int randomA = 0;
  int randomB = 0;
  int opVarKind = 0;
  int opCommon = 1;
  int opUnit = 0;
  int opStatus = 0;
  int percent = 0;
  cEventAct Act() const {
    cEventAct act;
    act.m_nKind = 16;
    // This is the event's own parameter order, which has to stay even if the fields above are
    // rearranged. Percent stands at index 14; the last entry has no field and is 0.
    act.m_Params = {lhs,      lhsVarKind, lhsCommon, lhsUnit, lhsStatus, op,     operandKind, constant,
                    randomA,  randomB,    opVarKind, opCommon, opUnit,   opStatus, percent,   0};
    return act;
  }
};

class StatusOperationTest : public EventActionTest {
 protected:
  // m_nValue is the maximum and m_nCurrent the present amount, so the unit starts with HP 10 of 50
  // and SP 5 of 20. Copying comes last so that b starts equal to a.
  StatusOperationTest() {
    a.m_Param[0].m_nValue = 50;
    a.m_Param[0].m_nCurrent = 10;
    a.m_Param[1].m_nValue = 20;
    a.m_Param[1].m_nCurrent = 5;
    b = a;
  }
  static Op Hp(int op, int constant) {
    // The defaults make the left side the HP of unit 0 and the operand a constant. Tests for SP,
    // variables or other operands change those fields afterwards.
    Op o;
    o.op = op;
    o.constant = constant;
    return o;
  }
  cFriend a;
  cFriend b;
  BoxHost host;
};

TEST_F(StatusOperationTest, UnitStatusOperationsKeepHpAboveZeroAndWithinTheMaximum) {
  struct Case {
    int status, hp, maxHp, op, operand, percent, result;
    const char* change;
  };
  const Case cases[] = {
      {0, 10, 50, 0, 0, 0, 1, "-9"},     // ＝ 0: an event never defeats a unit
      {0, 10, 50, 2, 99, 0, 1, "-9"},
      {0, 40, 50, 1, 30, 0, 50, "10"},   // held at the maximum
      {0, 20, 80, 1, 25, 1, 40, "20"},   // 25 % of the maximum
      {0, 20, 80, 1, 25, 256, 45, "25"}, // a flag without low 8 bits: the constant itself
      {1, 5, 20, 2, 10, 0, 0, "-5"},     // SP may reach 0
      {1, 5, 20, 3, 3, 0, 15, "10"},
      {1, 5, 20, 4, 0, 0, 5, "0"},       // ÷ 0 leaves it
  };
  for (const Case& c : cases) {
    a.m_Param[c.status].m_nValue = c.maxHp;
    a.m_Param[c.status].m_nCurrent = c.hp;
    Op o = Hp(c.op, c.operand);
    o.lhsStatus = c.status;
    o.percent = c.percent;
    EXPECT_EQ(EvalStatusOperation(&a, o.Act(), 0, nullptr), 1);
    EXPECT_EQ(a.m_Param[c.status].m_nCurrent, c.result) << c.status << " " << c.hp << " op " << c.op;
    EXPECT_EQ(keyword(kKeyBefore), std::to_string(c.hp));
    // The change keyword holds the difference that took effect, not the operand: 40 + 30 is held
    // at 50 and gives 10, and 10 - 99 stops at 1 and gives -9. A rise carries no plus sign.
    EXPECT_EQ(keyword(kKeyChange), c.change) << c.status << " " << c.hp << " op " << c.op;
    EXPECT_EQ(keyword(kKeyAfter), std::to_string(c.result));
  }
}

TEST_F(StatusOperationTest, EveryOperandKindFeedsTheOperation) {
  int eventVariable = 6;
  common(2) = 4;
  a.m_Param[0].m_nCurrent = 30;
  a.m_Param[1].m_nCurrent = 12;
  struct Case {
    int kind, varKind, status;
    int* eventVar;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 0, &eventVariable, 11},   // the constant 11
      {2, 0, 0, &eventVariable, 30},   // the unit's HP
      {2, 0, 1, &eventVariable, 12},   // the unit's SP
      {2, 0, 7, &eventVariable, 0},    // another status reads 0
      {3, 0, 0, &eventVariable, 4},    // common variable 2
      {3, 1, 0, &eventVariable, 6},    // the event's variable
      {3, 1, 0, nullptr, 0},           // no stage event: 0
      {3, 5, 0, &eventVariable, 0},    // another variable kind reads 0
      {9, 0, 0, &eventVariable, 0},    // another operand kind reads 0
  };
  for (const Case& c : cases) {
    // No case expects -1, so a result of 0 proves that the variable was written and not merely
    // left alone. The default operation sets, which makes the result the operand itself.
    common(5) = -1;
    Op o;
    o.lhs = 1;
    o.lhsCommon = 5;
    o.operandKind = c.kind;
    o.constant = 11;
    o.opVarKind = c.varKind;
    o.opCommon = 2;
    o.opStatus = c.status;
    EXPECT_EQ(EvalStatusOperation(&a, o.Act(), 0, c.eventVar), 1);
    EXPECT_EQ(common(5), c.expected) << "operand kind " << c.kind << "/" << c.varKind << "/" << c.status;
  }
}

TEST_F(StatusOperationTest, RandomOperandLiesInTheRangeGivenInEitherOrder) {
  Op o;
  o.lhs = 1;
  o.lhsCommon = 5;
  o.operandKind = 1;
  o.randomA = 10;
  o.randomB = 5;
  crt::srand(77);
  std::vector<int> seen(11, 0);
  for (int i = 0; i < 300; ++i) {
    EvalStatusOperation(nullptr, o.Act(), 0, nullptr);
    // A value outside 5 to 10 ends the test here, before it could index past the 11 counters.
    ASSERT_GE(common(5), 5);
    ASSERT_LE(common(5), 10);
    ++seen[static_cast<std::size_t>(common(5))];
  }
  for (int v = 5; v <= 10; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
  // The same draw made apart.
  crt::srand(3);
  // The range 5 to 10 has 10 - 5 + 1 = 6 values, so the draw is taken modulo 6 and added to the
  // lower bound. Seeding again with 3 makes the operation see the same draw.
  int expected = 5 + crt::rand() % 6;
  crt::srand(3);
  EvalStatusOperation(nullptr, o.Act(), 0, nullptr);
  EXPECT_EQ(common(5), expected);
}

TEST_F(StatusOperationTest, RandomOperandOverTheWholeIntRangeDoesNotOverflow) {
  Op o;
  o.lhs = 1;
  o.lhsCommon = 5;
  o.operandKind = 1;
  o.randomA = INT_MIN;
  o.randomB = INT_MAX;
  crt::srand(9);
  int draw = crt::rand();
  crt::srand(9);
  EvalStatusOperation(nullptr, o.Act(), 0, nullptr);
  // The range holds 2^32 values, one more than 32 bits can count. In wider arithmetic the modulo
  // leaves the draw as it is, so the operand is INT_MIN + draw, and the common variable then stops
  // at its lower bound of -999999.
  long long expected = static_cast<long long>(INT_MIN) + draw;
  EXPECT_EQ(common(5), expected < -999999 ? -999999 : expected);
}

TEST_F(StatusOperationTest, VariablePercentTakesTheVariablesOwnValueAsBase) {
  common(3) = 40;
  Op o = Hp(1, 50);
  o.lhs = 1;
  o.lhsCommon = 3;
  o.percent = 1;
  EvalStatusOperation(nullptr, o.Act(), 0, nullptr);
  // 50 % of the variable's 40 is 20, which is added to it. A variable has no maximum to serve as
  // the base, as HP has.
  EXPECT_EQ(common(3), 60);
  EXPECT_EQ(keyword(kKeyChange), "20");
}

TEST_F(StatusOperationTest, EventVariableWithoutAStageEventIsLeftAlone) {
  Op o = Hp(0, 5);
  o.lhs = 1;
  o.lhsVarKind = 1;
  // The marker shows that the keywords are written only when there is something to operate on. The
  // call still returns 1, so the return value does not tell the two apart.
  keyword(kKeyBefore) = "kept";
  EXPECT_EQ(EvalStatusOperation(nullptr, o.Act(), 0, nullptr), 1);
  EXPECT_EQ(keyword(kKeyBefore), "kept");
  int variable = 2;
  EvalStatusOperation(nullptr, o.Act(), 0, &variable);
  EXPECT_EQ(variable, 5);
  EXPECT_EQ(keyword(kKeyChange), "3");
}

TEST_F(StatusOperationTest, UnitOperationsWithoutAUnitChangeNothing) {
  keyword(kKeyBefore) = "kept";
  EXPECT_EQ(EvalStatusOperation(nullptr, Hp(1, 5).Act(), 0, nullptr), 1);
  EXPECT_EQ(keyword(kKeyBefore), "kept");
  std::vector<cChara*> none;
  EXPECT_EQ(ApplyStatusOperation(Hp(1, 5).Act(), none, nullptr, host), 1);
  EXPECT_EQ(keyword(kKeyBefore), "kept");
}

TEST_F(StatusOperationTest, EveryTargetIsOperatedOnInOrder) {
  std::vector<cChara*> targets{&a, &b};
  b.m_Param[0].m_nCurrent = 30;
  ApplyStatusOperation(Hp(1, 5).Act(), targets, nullptr, host);
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 15);
  EXPECT_EQ(b.m_Param[0].m_nCurrent, 35);
  // The keywords are overwritten by each target in turn, so the last one, b with 30, is what
  // remains.
  EXPECT_EQ(keyword(kKeyBefore), "30");
  // A left-hand unit other than the targets, or a variable, runs once without a unit.
  Op other = Hp(1, 5);
  other.lhsUnit = 1;
  ApplyStatusOperation(other.Act(), targets, nullptr, host);
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 15);
}

TEST_F(StatusOperationTest, AUnitOperandWithSeveralTargetsFailsForEachAndABoxOnlyInATestPlay) {
  std::vector<cChara*> targets{&a, &b};
  Op o = Hp(1, 0);
  // The right side now names a unit's status, which is ambiguous with two targets. Neither HP nor
  // keywords change, with or without a test play; only the box depends on it.
  o.operandKind = 2;
  keyword(kKeyBefore) = "kept";
  ApplyStatusOperation(o.Act(), targets, nullptr, host);
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 10);
  EXPECT_EQ(b.m_Param[0].m_nCurrent, 10);
  EXPECT_TRUE(host.boxes.empty());
  host.testPlay = true;
  ApplyStatusOperation(o.Act(), targets, nullptr, host);
  // Both targets fail in this call, yet one box is shown for the whole operation.
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0],
            "ステータスの操作に失敗しました。\n式の右辺が「キャラ」の場合、キャラが複数だと必ず失敗します。");
  EXPECT_EQ(keyword(kKeyBefore), "kept");
  // One target may use its own status.
  std::vector<cChara*> one{&a};
  // The operand is the target's own HP, so 10 + 10 gives 20.
  ApplyStatusOperation(o.Act(), one, nullptr, host);
  EXPECT_EQ(a.m_Param[0].m_nCurrent, 20);
}

TEST_F(StatusOperationTest, ATargetWhoseSpFellChoosesItsMainSkillAgain) {
  system().m_nBattleMode = 1;
  classAt(1).m_nAttackList = 0;
  classAt(1).m_nAttackSkill = 6;
  Hold({4, 6});  // skill 4 costs 5 SP
  unit.m_Param[1].m_nValue = 20;
  unit.m_Param[1].m_nCurrent = 20;
  ASSERT_EQ(EquipSkill(unit, 0, 0), 1);
  // The copy is taken after equipping, so skill 4 is equipped in both units and only the SP
  // history differs.
  cFriend steady = unit;
  steady.m_Param[1].m_nCurrent = 4;  // already too little, but its SP does not fall
  // 20 - 16 leaves 4 SP, below the 5 that skill 4 costs, so the class's attack skill 6 takes its
  // place.
  Op o = Hp(2, 16);
  o.lhsStatus = 1;
  std::vector<cChara*> fell{&unit};
  ApplyStatusOperation(o.Act(), fell, nullptr, host);
  EXPECT_EQ(unit.m_Param[1].m_nCurrent, 4);
  ASSERT_NE(GetEquipSkill(unit), nullptr);
  EXPECT_EQ(GetEquipSkill(unit)->m_nSkill, 6);
  // Adding 0 leaves the SP at 4. Skill 4 is just as unaffordable here but stays equipped, because
  // the new choice depends on a fall and not on the amount.
  Op rise = Hp(1, 0);
  rise.lhsStatus = 1;
  std::vector<cChara*> same{&steady};
  ApplyStatusOperation(rise.Act(), same, nullptr, host);
  EXPECT_EQ(GetEquipSkill(steady)->m_nSkill, 4);
}

}  // namespace
