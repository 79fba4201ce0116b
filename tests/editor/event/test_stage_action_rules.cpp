// What the kind dialogs of the stage-scene actions decide without a window: a new action's
// slots and its line in the action list, which controls each dialog enables, the items of a
// combo whose stored value is outside its list, and where a symbol lies on the symbol sheet.

#include "editor/event/message_picture_dialogs.h"
#include "editor/event/stage_action_rules.h"
#include "editor/event/DLG_EACT_BASE.h"
#include "resources/event_stage_action_dialogs.h"
#include "tests/editor/event/summary_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A new action of `kind`: the lists the base dialog gives it, then the kind's defaults.
cEventAct NewAction(int kind) {
  // The slot list starts empty, so what the tests later read in it was put there by the two calls
  // below.
  cEventAct act = MakeAction(kind, {});
  // Comes before the defaults, which are written into the lists this call sets up.
  FitActionToKind(act);
  ApplyStageActionDefaults(act);
  return act;
}

// Whole lists are compared, so a slot too many or too few fails just like a wrong value. A kind
// whose defaults change needs its row here changed too, and its line if the changed slot shows in
// the text.
TEST(StageActionDefaults, ANewActionHoldsTheKindsDefaultsAndItsLine) {
  struct Case {
    int kind;
    std::vector<int> slots;
    const char* line;
  } cases[] = {
      {1, {3, 0, 0, 0, 0, 1, 1, 0, 30, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 255, 1, 100}, "メッセージ : "},
      {2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 1, 1, 100, 0, 30, 0}, "ピクチャー : 顔A"},
      {3, {10}, "ウエイト : 10"},
      {4, {0, 1, 0, 0}, "マップカーソルの移動 : このイベント"},
      {5, {0, 0, 0, 1}, "ワープ : (0,0)"},
      {6, {1, 1, 0}, "敵グループの操作 : グループ 1 を ON"},
      {7, {1, 1, 0}, "敵のコピー : グループ 1"},
      {8, {1, 1, 1, 0, 0, 0}, "味方の配置 : アレス"},
      {9, {1}, "初期位置の変更"},
      {12, {0, 0, 0, 0, 1}, "マップチップの変更 : マップ全範囲内 の 全て を 草原 に変更"},
  };
  // One fixture serves all rows. It supplies the names that appear in the lines but not in the
  // action itself, such as the friend アレス for kind 8, whose action holds only numbers.
  SummaryFixture fixture;
  for (const Case& test : cases) {
    cEventAct act = NewAction(test.kind);
    // The row's numbers are copied into the container type of m_Params so that both sides of the
    // comparison have the same type.
    EXPECT_EQ(act.m_Params, VECTOR_CLASS<int>(test.slots.begin(), test.slots.end())) << test.kind;
    EXPECT_EQ(ActionLine(act, fixture.Sources()), test.line) << test.kind;
  }
  // A new message owns one text that is empty, which differs from having no text at all: an empty
  // list would fail here.
  EXPECT_EQ(NewAction(1).m_Texts, VECTOR_CLASS<std::string>{""});
}

TEST(StageActionDefaults, KindsOfOtherDialogsAreLeftAsTheyAre) {
  for (int kind : {0, 10, 11, 13, 16, 24, 26}) {
    cEventAct act = MakeAction(kind, {});
    FitActionToKind(act);
    // The copy is taken after the lists are fitted, so a difference found below can only come from
    // ApplyStageActionDefaults.
    cEventAct before = act;
    ApplyStageActionDefaults(act);
    EXPECT_EQ(act.m_Params, before.m_Params) << kind;
  }
}

using Enables = std::map<WORD, bool>;

// Turns the rules into a lookup by control. A map holds one state per control, so two rules for
// the same control would hide each other; the check inside reports that before the later rule
// overwrites the earlier one.
Enables AsMap(const std::vector<ControlEnable>& list) {
  Enables out;
  for (const ControlEnable& rule : list) {
    EXPECT_EQ(out.count(rule.id), 0u) << "control " << rule.id << " switched twice";
    out[rule.id] = rule.enabled;
  }
  return out;
}

// Each expected id has that state; each id of `untouched` is left out of the rules.
void ExpectEnables(const Enables& actual, const Enables& expected, const std::vector<WORD>& untouched,
                   const std::string& what) {
  // Only the controls a case names are compared, which lets a case list just the ones it is about.
  // A rule for a control in neither list passes unnoticed.
  for (auto [id, enabled] : expected) {
    auto found = actual.find(id);
    // A control without a rule is told apart from one that is switched off. Reading a missing
    // entry as false would let a forgotten rule pass wherever false is expected.
    if (found == actual.end()) {
      ADD_FAILURE() << what << ": control " << id << " not switched";
      // There is no entry to compare, so the loop moves on and still checks the case's remaining
      // controls.
      continue;
    }
    EXPECT_EQ(found->second, enabled) << what << ": control " << id;
  }
  // Any rule for these controls is a failure, whether it enables or disables, because the dialog
  // must leave their state alone.
  for (WORD id : untouched) EXPECT_EQ(actual.count(id), 0u) << what << ": control " << id << " switched";
}

TEST(StageActionEnables, MessageFollowsEraseWindowPlacementTimeAndPicture) {
  MessageSwitches fresh;  // a new message: window shown, anchor "下", shown until a key, no picture
  fresh.showWindow = true;
  fresh.anchor = 3;
  struct Case {
    const char* what;
    MessageSwitches s;
    Enables expected;
    std::vector<WORD> untouched;
  };
  // Each call changes its own copy of the fresh message, so a case differs from a new message only
  // by what its lambda sets and nothing carries over to the next case.
  auto with = [&](auto change) {
    MessageSwitches s = fresh;
    change(s);
    return s;
  };
  // Anchors 9 and 10 open the chip coordinates while 3 and 8 keep them closed. Duration 1 opens
  // follow and the key option, 2 opens the time field, and 5, which is no item of the list, must
  // produce no rule for these three controls rather than switch them off.
  std::vector<Case> cases = {
      {"new",
       fresh,
       {{IDC_MSG_TEXT, true}, {IDC_MSG_WIDTH, true}, {IDC_MSG_CHIP_X, false}, {IDC_MSG_CHIP_Y, false},
        {IDC_MSG_TIME, false}, {IDC_MSG_FOLLOW, false}, {IDC_MSG_AKEY, false}, {IDC_MSG_PICTURE, false},
        {IDC_MSG_FACE_X, false}, {IDC_MSG_FACE_ZOOM, false}, {IDC_MSG_ID, false}, {IDC_MSG_SHOW_PICTURE, true}},
       {IDC_MSG_SYMBOL, IDC_MSG_GVAL, IDC_MSG_GVAL_RENAME, IDC_MSG_HAS_ID, IDC_MSG_ERASE}},
      {"erase with an ID",
       with([](MessageSwitches& s) {
         // The other switches are set to values that would enable controls on their own: a
         // picture, anchor 9 for the coordinates and duration 2 for the time. Erase has to win
         // over all of them, and only the ID field stays open because hasId is set.
         s.erase = true;
         s.hasId = true;
         s.showPicture = true;
         s.anchor = 9;
         s.duration = 2;
       }),
       {{IDC_MSG_TEXT, false}, {IDC_MSG_AUTO_UPDATE, false}, {IDC_MSG_SHOW_WINDOW, false}, {IDC_MSG_WIDTH, false},
        {IDC_MSG_ANCHOR, false}, {IDC_MSG_CHIP_X, false}, {IDC_MSG_CHIP_Y, false}, {IDC_MSG_DOT_X, false},
        {IDC_MSG_DOT_Y, false}, {IDC_MSG_KEEP_INSIDE, false}, {IDC_MSG_FOLLOW, false}, {IDC_MSG_DURATION, false},
        {IDC_MSG_TIME, false}, {IDC_MSG_AKEY, false}, {IDC_MSG_SHOW_PICTURE, false}, {IDC_MSG_PICTURE, false},
        {IDC_MSG_FACE_POS, false}, {IDC_MSG_FACE_ZOOM, false}, {IDC_MSG_FACE_ALPHA, false},
        {IDC_MSG_FACE_KEEP_INSIDE, false}, {IDC_MSG_FACE_X, false}, {IDC_MSG_FACE_Y, false},
        {IDC_MSG_FACE_FLIP_X, false}, {IDC_MSG_FACE_FLIP_Y, false}, {IDC_MSG_ID, true}},
       {IDC_MSG_SYMBOL, IDC_MSG_GVAL, IDC_MSG_GVAL_RENAME, IDC_MSG_HAS_ID, IDC_MSG_ERASE}},
      {"window hidden", with([](MessageSwitches& s) { s.showWindow = false; }), {{IDC_MSG_WIDTH, false}}, {}},
      {"screen coordinates", with([](MessageSwitches& s) { s.anchor = 9; }),
       {{IDC_MSG_CHIP_X, true}, {IDC_MSG_CHIP_Y, true}}, {}},
      {"stage coordinates", with([](MessageSwitches& s) { s.anchor = 10; }),
       {{IDC_MSG_CHIP_X, true}, {IDC_MSG_CHIP_Y, true}}, {}},
      {"top right", with([](MessageSwitches& s) { s.anchor = 8; }), {{IDC_MSG_CHIP_X, false}}, {}},
      {"until the stage ends", with([](MessageSwitches& s) { s.duration = 1; }),
       {{IDC_MSG_TIME, false}, {IDC_MSG_FOLLOW, true}, {IDC_MSG_AKEY, true}}, {}},
      {"for a time", with([](MessageSwitches& s) { s.duration = 2; }),
       {{IDC_MSG_TIME, true}, {IDC_MSG_FOLLOW, false}, {IDC_MSG_AKEY, false}}, {}},
      {"time kind outside the list", with([](MessageSwitches& s) { s.duration = 5; }), {},
       {IDC_MSG_TIME, IDC_MSG_FOLLOW, IDC_MSG_AKEY}},
      {"picture above the window", with([](MessageSwitches& s) { s.showPicture = true; }),
       {{IDC_MSG_PICTURE, true}, {IDC_MSG_FACE_POS, true}, {IDC_MSG_FACE_ZOOM, true}, {IDC_MSG_FACE_ALPHA, true},
        {IDC_MSG_FACE_FLIP_X, true}, {IDC_MSG_FACE_FLIP_Y, true}, {IDC_MSG_FACE_KEEP_INSIDE, true},
        {IDC_MSG_FACE_X, false}, {IDC_MSG_FACE_Y, false}},
       {}},
      {"picture at coordinates", with([](MessageSwitches& s) {
         // Both switches are needed for the picture's coordinates. The case above has a picture
         // without position 8 and the case below has position 8 without a picture, and both expect
         // the two fields closed.
         s.showPicture = true;
         s.facePosition = 8;
       }),
       {{IDC_MSG_FACE_X, true}, {IDC_MSG_FACE_Y, true}}, {}},
      {"coordinates without a picture", with([](MessageSwitches& s) { s.facePosition = 8; }),
       {{IDC_MSG_FACE_X, false}, {IDC_MSG_FACE_Y, false}}, {}},
      {"message ID", with([](MessageSwitches& s) { s.hasId = true; }), {{IDC_MSG_ID, true}}, {}},
  };
  // The conversion to a map runs for each case, so a control switched twice is reported even when
  // the case does not list it.
  for (const Case& test : cases) ExpectEnables(AsMap(MessageEnables(test.s)), test.expected, test.untouched, test.what);
}

TEST(StageActionEnables, PictureFollowsEraseAnchorAndTime) {
  struct Case {
    const char* what;
    // Filled by position: the third value is the anchor and the fourth the time kind, so a change
    // in the member order changes what the rows mean. A time kind of -1 is what a Win32 combo box
    // returns when nothing is selected, and it must leave the three time controls without a rule.
    PictureSwitches s;
    Enables expected;
    std::vector<WORD> untouched;
  } cases[] = {
      {"new", {false, false, 0, 0},
       {{IDC_PIC_PICTURE, true}, {IDC_PIC_CHIP_X, false}, {IDC_PIC_CHIP_Y, false}, {IDC_PIC_TIME, false},
        {IDC_PIC_FOLLOW, false}, {IDC_PIC_AKEY, false}, {IDC_PIC_ID, false}, {IDC_PIC_ZOOM, true}},
       {IDC_PIC_HAS_ID, IDC_PIC_ERASE}},
      {"erase", {true, true, 10, 2},
       {{IDC_PIC_PICTURE, false}, {IDC_PIC_ANCHOR, false}, {IDC_PIC_CHIP_X, false}, {IDC_PIC_CHIP_Y, false},
        {IDC_PIC_DOT_X, false}, {IDC_PIC_DOT_Y, false}, {IDC_PIC_FLIP_X, false}, {IDC_PIC_FLIP_Y, false},
        {IDC_PIC_KEEP_INSIDE, false}, {IDC_PIC_FOLLOW, false}, {IDC_PIC_ZOOM, false}, {IDC_PIC_ALPHA, false},
        {IDC_PIC_DURATION, false}, {IDC_PIC_TIME, false}, {IDC_PIC_AKEY, false}, {IDC_PIC_ID, true}},
       {IDC_PIC_HAS_ID, IDC_PIC_ERASE}},
      {"stage coordinates", {false, false, 10, 0}, {{IDC_PIC_CHIP_X, true}, {IDC_PIC_CHIP_Y, true}}, {}},
      {"until the stage ends", {false, false, 0, 1},
       {{IDC_PIC_TIME, false}, {IDC_PIC_FOLLOW, true}, {IDC_PIC_AKEY, true}}, {}},
      {"for a time", {false, false, 0, 2}, {{IDC_PIC_TIME, true}, {IDC_PIC_FOLLOW, false}, {IDC_PIC_AKEY, false}},
       {}},
      {"time kind -1", {false, false, 0, -1}, {}, {IDC_PIC_TIME, IDC_PIC_FOLLOW, IDC_PIC_AKEY}},
  };
  for (const Case& test : cases) ExpectEnables(AsMap(PictureEnables(test.s)), test.expected, test.untouched, test.what);
}

TEST(StageActionEnables, CursorFriendAndChipDialogs) {
  struct Case {
    const char* what;
    // The rules are computed while the table is built, so functions with different arguments can
    // share one loop. For the chip dialog, the first argument opens the group at 6 but not at 0 or
    // 5; the second closes the source chip at 0, opens it at 1 and gives no rule for it at -1.
    std::vector<ControlEnable> rules;
    Enables expected;
    std::vector<WORD> untouched;
  } cases[] = {
      {"cursor on the event", MapCursorEnables(0), {{IDC_MOVE_GROUP, false}, {IDC_MOVE_X, false}, {IDC_MOVE_Y, false}},
       {}},
      {"cursor on the leader", MapCursorEnables(1), {{IDC_MOVE_GROUP, false}, {IDC_MOVE_X, false}}, {}},
      {"cursor on a group", MapCursorEnables(2), {{IDC_MOVE_GROUP, true}, {IDC_MOVE_X, false}, {IDC_MOVE_Y, false}},
       {}},
      {"cursor on a cell", MapCursorEnables(3), {{IDC_MOVE_GROUP, false}, {IDC_MOVE_X, true}, {IDC_MOVE_Y, true}}, {}},
      {"new friend placement", PutFriendEnables(true, true),
       {{IDC_PUTF_JOIN_AFTER, false}, {IDC_PUTF_X, false}, {IDC_PUTF_Y, false}}, {}},
      {"friend from outside the party at a cell", PutFriendEnables(false, false),
       {{IDC_PUTF_JOIN_AFTER, true}, {IDC_PUTF_X, true}, {IDC_PUTF_Y, true}}, {}},
      {"whole map, every chip", MapChipEnables(0, 0), {{IDC_CHIP_GROUP, false}, {IDC_CHIP_FROM, false}}, {}},
      {"group, one kind", MapChipEnables(6, 1), {{IDC_CHIP_GROUP, true}, {IDC_CHIP_FROM, true}}, {}},
      {"right of the event, no scope", MapChipEnables(5, -1), {{IDC_CHIP_GROUP, false}}, {IDC_CHIP_FROM}},
  };
  for (const Case& test : cases) ExpectEnables(AsMap(test.rules), test.expected, test.untouched, test.what);
}

TEST(StageActionChoices, AStoredValueOutsideTheItemsGetsAnItemOfItsOwn) {
  struct Case {
    const char* what;
    // The value of the first item; the following items count up from it. With base 1, A stands for
    // 1 and B for 2, so a stored 2 is the last item and a stored 0 lies outside.
    int base;
    int stored;
    std::vector<std::string> texts;
    // Stays empty while the stored value is among the items, since position plus base then gives
    // the value. Once "?" is appended that sum no longer holds for it, so each item gets an
    // explicit value: base 1 with a stored 0 gives 1, 2, 0.
    std::vector<int> values;
  } cases[] = {
      {"first item", 0, 0, {"A", "B"}, {}},
      {"last item with base 1", 1, 2, {"A", "B"}, {}},
      {"past the end", 0, 2, {"A", "B", "?"}, {0, 1, 2}},
      {"below the base", 1, 0, {"A", "B", "?"}, {1, 2, 0}},
      {"negative", 0, -1, {"A", "B", "?"}, {0, 1, -1}},
  };
  for (const Case& test : cases) {
    ChoiceItems items = KeepStoredChoice({"A", "B"}, test.base, test.stored);
    EXPECT_EQ(items.texts, test.texts) << test.what;
    EXPECT_EQ(items.values, test.values) << test.what;
  }
  // With no items at all, even a value equal to the base is outside the list, so the combo shows a
  // single "?" that keeps the stored 1.
  ChoiceItems empty = KeepStoredChoice({}, 1, 1);  // a stage without position groups
  EXPECT_EQ(empty.texts, (std::vector<std::string>{"?"}));
  EXPECT_EQ(empty.values, (std::vector<int>{1}));
}

TEST(StageActionSymbols, ASymbolIsFoundOnlyOnASheetThatHoldsIt) {
  struct Case {
    // Symbols are 16 by 16 pixels and are numbered row by row. A width of 64 gives 4 columns, so
    // number 5 is column 1 of row 1, at 16,16. Number 8 would start row 2 at y 32, where a sheet
    // 32 high already ends. A width of 15 gives no column at all.
    int number, width, height;
    bool found;
    int x, y;
  } cases[] = {
      {0, 64, 32, true, 0, 0},    {5, 64, 32, true, 16, 16}, {3, 64, 32, true, 48, 0},
      {8, 64, 32, false, 0, 0},   // below the sheet
      {0, 15, 32, false, 0, 0},   // narrower than one symbol: no division by zero
      {0, 0, 0, false, 0, 0},     {-1, 64, 32, false, 0, 0},
  };
  for (const Case& test : cases) {
    // No row expects -7, so a call that reports a symbol without writing its position fails the
    // checks below.
    int x = -7, y = -7;
    EXPECT_EQ(SymbolCell(test.number, test.width, test.height, x, y), test.found) << test.number << " " << test.width;
    // The position has a meaning only when the symbol was found; for the other rows its content is
    // left open.
    if (test.found) {
      EXPECT_EQ(x, test.x) << test.number;
      EXPECT_EQ(y, test.y) << test.number;
    }
  }
}

}  // namespace
