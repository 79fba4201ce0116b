// What the number, sound, skill and friend kind dialogs decide without a window: the slots of
// a new action, the enabled status-operation controls, and the initial event's refusals.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/value_action_rules.h"
#include "tests/editor/event/summary_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ValueActionRules, NewActionDefaultsByKind) {
  struct Case {
    int kind;
    std::vector<int> params;
  } cases[] = {
      {10, {0, 0}},
      {11, {1, 0, 0}},
      {13, {0}},
      {14, {1}},
      {15, {0, 0}},
      {16, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {17, {0}},
      {18, {0, 1}},
      {19, {0, 1, 1}},
      {20, {0, 1, 1, 1}},
      {21, {0, 0, 0, 0, 1}},
      {22, {1, 0}},
      {23, {1, 1}},
      {24, {}},
  };
  for (const Case& c : cases) {
    cEventAct act = MakeAction(c.kind, {});
    FitActionToKind(act);
    WriteNewActionDefaults(act);
    EXPECT_EQ(std::vector<int>(act.m_Params.begin(), act.m_Params.end()), c.params) << c.kind;
  }
  // Slots that hold values keep them where the kind has no default of its own.
  cEventAct money = MakeAction(17, {250});
  WriteNewActionDefaults(money);
  EXPECT_EQ(money.m_Params[0], 250);
  // A short list is not written past its end.
  cEventAct shortList = MakeAction(21, {9});
  WriteNewActionDefaults(shortList);
  EXPECT_EQ(std::vector<int>(shortList.m_Params.begin(), shortList.m_Params.end()), std::vector<int>{0});
}

TEST(ValueActionRules, StatusControlsFollowTheChosenKinds) {
  struct Case {
    StatusChoice choice;
    // left owner/status, left variable kind, left common list, constant, random, right status,
    // right variable kind, right common list
    std::vector<bool> on;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {true, false, false, true, false, false, false, false}},
      {{1, 0, 0, 1, 0, 0}, {false, true, true, false, true, false, false, false}},
      {{1, 0, 1, 2, 0, 0}, {false, true, false, false, false, true, false, false}},
      {{0, 0, 0, 3, 0, 0}, {true, false, false, false, false, false, true, true}},
      {{0, 0, 0, 3, 0, 1}, {true, false, false, false, false, false, true, false}},
      {{-1, 0, 0, -1, 0, 0}, {false, false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    StatusControlStates on = StatusStates(c.choice);
    EXPECT_EQ(on.leftStatus, on.leftOwner);
    std::vector<bool> got = {on.leftOwner,  on.leftVarKind, on.leftCommon,   on.constant,
                             on.random,     on.rightStatus, on.rightVarKind, on.rightCommon};
    EXPECT_EQ(got, c.on) << c.choice.leftKind << " " << c.choice.rightKind;
  }
}

TEST(ValueActionRules, InitialEventRefusesCharacterStatusThenEventVariables) {
  const std::string character = "初期イベントではキャラのステータスは利用できません！";
  const std::string eventVariable = "初期イベントではイベント変数は利用できません！";
  struct Case {
    StatusChoice choice;
    std::string message;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, character},
      {{1, 0, 0, 2, 0, 0}, character},
      {{1, 0, 1, 2, 0, 0}, character},  // both faults: the character's message first
      {{1, 0, 1, 0, 0, 0}, eventVariable},
      {{1, 0, 0, 3, 0, 1}, eventVariable},
      {{1, 0, 0, 3, 0, 0}, ""},
      {{1, 0, 0, 1, 0, 0}, ""},
      {{0, -1, 0, 0, 0, 0}, ""},  // no character chosen names no character
  };
  for (const Case& c : cases) {
    const char* refusal = StatusInitialEventRefusal(c.choice);
    EXPECT_EQ(refusal ? std::string(refusal) : std::string(), c.message)
        << c.choice.leftKind << c.choice.leftVarKind << c.choice.rightKind << c.choice.rightVarKind;
  }
}

}  // namespace
