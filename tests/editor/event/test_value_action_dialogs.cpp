// The kind dialogs of variables, status, money, stock, shop goods, random skills, the friend
// shop and the party, sound, music, skill acquisition and the event graphic, run through the
// chooser: what a new action starts with and what its line says, what typing and choosing
// store on OK, that cancel leaves the action's bytes as they were, and the rules each dialog
// enforces while it is open.

#include "editor/event/DLG_EACT_STATUS.h"
#include "editor/shell/editor_data.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_value_dialogs.h"
#include "resources/input_dialogs.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/event_action_kinds.h"
#include "tests/editor/event/kind_dialog_fixture.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/report_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(HWND)>;

// The action's fields as little-endian bytes, exactly as held (saving would first apply the
// record's limits to a copy of them).
std::string Bytes(const cEventAct& act) {
  // Layout: kind, number of values, the values, number of texts, then each text's length and
  // characters. Kind 14 with the single value 2 and no texts gives 16 bytes: 14, 1, 2 and 0, each
  // as four bytes with the lowest first.
  std::string bytes;
  auto put = [&](int value) {
    // The cast to unsigned makes the shifts well defined for negative values; -7 becomes F9 FF FF
    // FF.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xFF);
  };
  put(act.m_nKind);
  put(act.m_Params.count());
  for (int value : act.m_Params) put(value);
  put(act.m_Texts.count());
  for (const std::string& text : act.m_Texts) {
    // The length goes in front so that texts cannot run together: "ab","c" and "a","bc" would
    // otherwise give the same bytes.
    put(static_cast<int>(text.size()));
    bytes += text;
  }
  return bytes;
}

// Copies the values into a plain vector, which EXPECT_EQ can compare with the expected list and
// print when they differ.
std::vector<int> Params(const cEventAct& act) { return std::vector<int>(act.m_Params.begin(), act.m_Params.end()); }

class ValueDialogTest : public KindDialogTest {};

// Each action starts with nothing but its kind, and OK is pressed without touching a control, so
// the stored values can only come from the dialog's own defaults. Here and in the other tests that
// start from such an empty action, Run gets 1 as its second argument; tests with a filled action
// pass 0.
TEST_F(ValueDialogTest, NewActionsStartWithTheirDefaultsAndSummaries) {
  struct Case {
    int kind;
    // All slots in order, so a default written to the wrong slot or a wrong slot count fails too;
    // kind 16 alone has sixteen.
    std::vector<int> params;
    std::string line;
  } cases[] = {
      {10, {0, 0}, "イベント変数の操作 : イベント変数 ＝ 0"},
      {11, {1, 0, 0}, "コモン変数の操作 : コモン変数「所持金」＝ 0"},
      {13, {0}, "イベントのグラフィックを変更 : 0 番に変更"},
      {14, {1}, "効果音の再生 : 決定音"},
      {15, {0, 0}, "BGMの変更 : タイトル のBGMを 無し曲 に変更"},
      {16, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "ステータスの操作： キャラ の HP を ＝ 0"},
      {17, {0}, "お金の操作 : +0"},
      {18, {0, 1}, "スキルの習得 : 斬撃"},
      {19, {0, 1, 1}, "ストックの操作 : 斬撃 +1"},
      {20, {0, 1, 1, 1}, "商品の追加 : 斬撃"},
      {21, {0, 0, 0, 0, 1}, "スキルをランダムに獲得 : 剣技 ランク 0～0 の ストックを獲得 回数1"},
      {22, {1, 0}, "仲間屋の変更 : アレス +0"},
      {23, {1, 1}, "パーティーの変更 : アレス +1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    cEventAct act;
    act.m_nKind = c.kind;
    // Run returns 1 when the dialog was closed by OK and 0 when it was left by Cancel or the close
    // box; the tests below rely on both.
    EXPECT_EQ(Run(act, 1, 0, [](HWND dialog) { Click(dialog, IDC_EACT_OK); }), 1);
    EXPECT_EQ(act.m_nKind, c.kind);
    EXPECT_EQ(Params(act), c.params);
    EXPECT_EQ(Line(act), c.line);
  }
}

// Checks the controls, where the test above checks the stored values. The two can word the same
// choice differently: music 0 is "なし" in the list but "無し曲" in the action's line.
TEST_F(ValueDialogTest, NewActionsShowTheirDefaultChoices) {
  struct Case {
    int kind;
    WORD id;
    std::string text;
  } cases[] = {
      {10, IDC_EACT_OPERATOR, "＝"},
      {10, IDC_EACT_OPERAND, "0"},
      {11, IDC_EACT_GVAL, "001 所持金"},
      {14, IDC_EACT_SOUND, "001 決定音"},
      {15, IDC_EACT_SCENE, "タイトル"},
      {15, IDC_EACT_BGM, "なし"},
      {16, IDC_ST_LEFT_KIND, "ステータス"},
      {16, IDC_ST_LEFT_STATUS, "HP"},
      {16, IDC_ST_LEFT_GVAL, "001 所持金"},
      {16, IDC_ST_RIGHT_GVAL, "001 所持金"},
      {16, IDC_ST_RIGHT_KIND, "定数"},
      {18, IDC_EACT_SKILL_LIST, "01 剣技"},
      {18, IDC_EACT_SKILL, "001 武器-斬撃"},
      {21, IDC_EACT_RANDOM_MODE, "ストックを獲得"},
      {21, IDC_EACT_DRAWS, "1"},
      {22, IDC_EACT_FRIEND, "001 アレス"},
      {23, IDC_EACT_OPERAND, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.id));
    cEventAct act;
    act.m_nKind = c.kind;
    std::string shown;
    Run(act, 1, 0, [&](HWND dialog) {
      // The text has to be read while the dialog is open, so the step keeps it in a local that is
      // compared after Run returns.
      shown = TextOf(dialog, c.id);
      Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_EQ(shown, c.text);
  }
}

// Each case starts from a filled action, applies its edit and presses OK. Slots the edit does not
// touch must come back unchanged, and out-of-range numbers must come back limited.
TEST_F(ValueDialogTest, OkStoresWhatWasTypedAndChosenClampedToTheEdits) {
  struct Case {
    const char* what;
    cEventAct act;
    Step edit;
    std::vector<int> params;
    std::string line;
  } cases[] = {
      {"money -50", MakeAction(17, {0}), [](HWND d) { TypeInto(d, IDC_EACT_MONEY, "-50"); }, {-50},
       "お金の操作 : -50"},
      {"stock -3", MakeAction(19, {0, 1, 1}), [](HWND d) { TypeInto(d, IDC_EACT_OPERAND, "-3"); }, {0, 1, -3},
       "ストックの操作 : 斬撃 -3"},
      {"status HP + 10 percent", MakeAction(16, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7}),
       [](HWND d) {
         // The three edits land in slots 5 (operator 1), 7 (constant 10) and 14 (percent 1). The 7
         // in the last slot has no edit here and must survive OK.
         Choose(d, IDC_EACT_OPERATOR, 1);
         TypeInto(d, IDC_ST_CONST, "10");
         Click(d, IDC_ST_PERCENT);
       },
       {0, 0, 1, 0, 0, 1, 0, 10, 0, 0, 0, 1, 0, 0, 1, 7}, "ステータスの操作： キャラ の HP を ＋ 10％"},
      {"random ranks stored as typed, zero draws become one", MakeAction(21, {0, 0, 0, 0, 1}),
       [](HWND d) {
         // The ranks are neither swapped nor sorted: low 5 and high 2 are stored as 5 and 2. Only
         // the number of draws is corrected, from 0 to 1.
         Choose(d, IDC_EACT_SKILL_LIST, 1);
         TypeInto(d, IDC_EACT_RANK_LOW, "5");
         TypeInto(d, IDC_EACT_RANK_HIGH, "2");
         Choose(d, IDC_EACT_RANDOM_MODE, 1);
         TypeInto(d, IDC_EACT_DRAWS, "0");
       },
       {1, 5, 2, 1, 1}, "スキルをランダムに獲得 : 魔法 ランク 5～2 の 在庫を増加 回数1"},
      {"friend count -100 is -99", MakeAction(22, {1, 0}),
       [](HWND d) {
         // The friend list begins with record 1, so position 1 is stored as 2. The count stops at
         // the lower limit: -100 becomes -99.
         Choose(d, IDC_EACT_FRIEND, 1);
         TypeInto(d, IDC_EACT_OPERAND, "-100");
       },
       {2, -99}, "仲間屋の変更 : リナ -99"},
      {"party count", MakeAction(23, {1, 1}), [](HWND d) { TypeInto(d, IDC_EACT_OPERAND, "2"); }, {1, 2},
       "パーティーの変更 : アレス +2"},
      {"graphic 600 is 511", MakeAction(13, {0}), [](HWND d) { TypeInto(d, IDC_EACT_GRAPHIC, "600"); }, {511},
       "イベントのグラフィックを変更 : 511 番に変更"},
      {"music of the stage", MakeAction(15, {0, 0}),
       [](HWND d) {
         // Scene and music are stored as their list positions, with no offset: the music list has
         // "なし" at position 0, so position 2 is already music 2.
         Choose(d, IDC_EACT_SCENE, 2);
         Choose(d, IDC_EACT_BGM, 2);
       },
       {2, 2}, "BGMの変更 : ステージ のBGMを 街 に変更"},
      {"event variable", MakeAction(10, {0, 0}),
       [](HWND d) {
         Choose(d, IDC_EACT_OPERATOR, 1);
         TypeInto(d, IDC_EACT_OPERAND, "5");
       },
       {1, 5}, "イベント変数の操作 : イベント変数 ＋ 5"},
      {"common variable", MakeAction(11, {1, 0, 0}),
       [](HWND d) {
         // The variable list begins with variable 1, so position 2 is stored as 3, while the
         // operator list counts from 0 and position 3 stays 3. 1234567 is cut to the limit 999999,
         // not to its first six digits.
         Choose(d, IDC_EACT_GVAL, 2);
         Choose(d, IDC_EACT_OPERATOR, 3);
         TypeInto(d, IDC_EACT_OPERAND, "1234567");
       },
       {3, 3, 999999}, "コモン変数の操作 : コモン変数「日数」× 999999"},
      {"shop goods with an inventory", MakeAction(20, {0, 1, 1, 1}),
       [](HWND d) {
         // The action starts with 1 in slot 2, so the box is ticked and this click clears it. The
         // slot becomes 0, and the line then shows the inventory as +5.
         Click(d, IDC_EACT_UNLIMITED);
         TypeInto(d, IDC_EACT_STOCK, "5");
       },
       {0, 1, 0, 5}, "商品の追加 : 斬撃 +5"},
      {"skill of the second list", MakeAction(18, {0, 1}), [](HWND d) { Choose(d, IDC_EACT_SKILL_LIST, 1); },
       {1, 1}, "スキルの習得 : 火炎"},
  };
  // The reference is not const because Run writes the result into the case's own action.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.act, 0, 0,
                  [&](HWND dialog) {
                    c.edit(dialog);
                    Click(dialog, IDC_EACT_OK);
                  }),
              1);
    EXPECT_EQ(Params(c.act), c.params);
    EXPECT_EQ(Line(c.act), c.line);
  }
}

// Every case changes a control before leaving, so a dialog that wrote to the action during
// editing, and not just on OK, would be caught here.
TEST_F(ValueDialogTest, CancelLeavesEveryActionByteForByte) {
  struct Case {
    cEventAct act;
    Step edit;
  } cases[] = {
      {MakeAction(10, {6, -7}), [](HWND d) { TypeInto(d, IDC_EACT_OPERAND, "9"); }},
      {MakeAction(11, {2, 4, 8}), [](HWND d) { Choose(d, IDC_EACT_GVAL, 0); }},
      {MakeAction(13, {12}), [](HWND d) { TypeInto(d, IDC_EACT_GRAPHIC, "3"); }},
      {MakeAction(14, {2}), [](HWND d) { Choose(d, IDC_EACT_SOUND, 0); }},
      {MakeAction(15, {3, 1}), [](HWND d) { Choose(d, IDC_EACT_SCENE, 0); }},
      {MakeAction(16, {1, 0, 2, 0, 1, 4, 3, 5, 6, 7, 0, 3, 0, 1, 1, 9}),
       [](HWND d) { Choose(d, IDC_ST_RIGHT_KIND, 0); }},
      {MakeAction(17, {-40}), [](HWND d) { TypeInto(d, IDC_EACT_MONEY, "1"); }},
      {MakeAction(18, {1, 1}), [](HWND d) { Choose(d, IDC_EACT_SKILL_LIST, 0); }},
      {MakeAction(19, {0, 3, -2}), [](HWND d) { Choose(d, IDC_EACT_SKILL_LIST, 1); }},
      {MakeAction(20, {0, 2, 0, 9}), [](HWND d) { Click(d, IDC_EACT_UNLIMITED); }},
      {MakeAction(21, {1, 3, 4, 1, 7}), [](HWND d) { TypeInto(d, IDC_EACT_DRAWS, "2"); }},
      {MakeAction(22, {2, -5}), [](HWND d) { Choose(d, IDC_EACT_FRIEND, 0); }},
      {MakeAction(23, {2, 3}), [](HWND d) { TypeInto(d, IDC_EACT_OPERAND, "1"); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.act.m_nKind);
    for (bool closeBox : {false, true}) {
      // A fresh copy for each way of closing, so that a change made by the first run cannot become
      // the starting point of the second.
      cEventAct act = c.act;
      const std::string before = Bytes(act);
      EXPECT_EQ(Run(act, 0, 0,
                    [&](HWND dialog) {
                      c.edit(dialog);
                      // The close box is imitated by sending WM_CLOSE, and must end the dialog
                      // with the same result 0 as the Cancel button.
                      if (closeBox)
                        SendMessageA(dialog, WM_CLOSE, 0, 0);
                      else
                        Click(dialog, IDC_EACT_CANCEL);
                    }),
                0);
      EXPECT_EQ(Bytes(act), before) << (closeBox ? "close box" : "cancel");
    }
  }
}

// The operator sits in slot 0 for kind 10 and in slot 1 for kind 11, so {6, 3} must show operator
// 6 and {3, 5, 3} operator 5.
TEST_F(ValueDialogTest, AStoredOperatorAndScenesShowInTheLists) {
  struct Case {
    cEventAct act;
    WORD id;
    std::string text;
  } cases[] = {
      {MakeAction(10, {6, 3}), IDC_EACT_OPERATOR, "X ％"},
      {MakeAction(11, {3, 5, 3}), IDC_EACT_OPERATOR, "÷ X の余り"},
      {MakeAction(15, {4, 1}), IDC_EACT_SCENE, "オプション"},
      {MakeAction(15, {4, 1}), IDC_EACT_BGM, "001 戦闘"},
  };
  for (Case& c : cases) {
    std::string shown;
    Run(c.act, 0, 0, [&](HWND dialog) {
      shown = TextOf(dialog, c.id);
      Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_EQ(shown, c.text);
  }
  // The line must use the same wording for operator 6 as the list does.
  EXPECT_EQ(Line(MakeAction(10, {6, 3})), "イベント変数の操作 : イベント変数 X ％ 3");
}

// A list with fewer skills than the chosen number moves the choice to its first skill; one
// with more keeps the number, now naming the new list's skill; the stock dialog alike.
TEST_F(ValueDialogTest, ChangingTheSkillListResetsOrKeepsTheSkill) {
  struct Case {
    cEventAct act;
    int list;
    std::vector<int> params;
    // The number of skills offered by the new list: one in list 1, three in list 0. Skill 3 of
    // list 0 therefore falls back to 1 in list 1, whereas skill 1 of list 1 stays 1 in list 0.
    int items;
  } cases[] = {
      {MakeAction(18, {0, 3}), 1, {1, 1}, 1},
      {MakeAction(18, {1, 1}), 0, {0, 1}, 3},
      {MakeAction(19, {0, 2, 4}), 1, {1, 1, 4}, 1},
      {MakeAction(20, {1, 1, 1, 1}), 0, {0, 1, 1, 1}, 3},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.act.m_nKind);
    // No list can hold -1 items, so the check below also fails if the step never ran.
    int items = -1;
    std::string skill;
    Run(c.act, 0, 0, [&](HWND dialog) {
      Choose(dialog, IDC_EACT_SKILL_LIST, c.list);
      items = ItemCountOf(dialog, IDC_EACT_SKILL);
      skill = TextOf(dialog, IDC_EACT_SKILL);
      Click(dialog, IDC_EACT_OK);
    });
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(Params(c.act), c.params);
    // All four cases end on skill 1, so the name depends on the list alone.
    EXPECT_EQ(skill, c.list == 1 ? "001 武器-火炎" : "001 武器-斬撃");
  }
}

TEST_F(ValueDialogTest, AListWithoutSkillsLeavesTheSkillEmptyAndStoresZero) {
  // Only element 0 remains, and the skill list does not show that one, so the combo box ends up
  // with no items.
  SkillLists()[1].m_Skills.resize(1);
  cEventAct act = MakeAction(18, {0, 2});
  int items = -1;
  Run(act, 0, 0, [&](HWND dialog) {
    Choose(dialog, IDC_EACT_SKILL_LIST, 1);
    items = ItemCountOf(dialog, IDC_EACT_SKILL);
    Click(dialog, IDC_EACT_OK);
  });
  EXPECT_EQ(items, 0);
  // The old skill 2 must not survive: with nothing to choose, the slot becomes 0.
  EXPECT_EQ(Params(act), (std::vector<int>{1, 0}));
}

// Records the database no longer holds (a shrunk list) show as a "?" item in their list and a
// "?" in the line; OK without a choice keeps the value (a friend past the list stays that friend),
// Cancel leaves the action as it was.
TEST_F(ValueDialogTest, ReferencesPastAShrunkDatabaseShowPlaceholders) {
  ReportCapture report;
  struct Case {
    cEventAct act;
    WORD id;
    std::string line;
  } cases[] = {
      {MakeAction(14, {9}), IDC_EACT_SOUND, "効果音の再生 : ?"},
      {MakeAction(15, {7, 9}), IDC_EACT_BGM, "BGMの変更 : ? のBGMを ? に変更"},
      {MakeAction(18, {5, 1}), IDC_EACT_SKILL_LIST, "スキルの習得 : ?"},
      {MakeAction(19, {0, 8, 1}), IDC_EACT_SKILL, "ストックの操作 : ? +1"},
      {MakeAction(21, {6, 0, 0, 0, 1}), IDC_EACT_SKILL_LIST, "スキルをランダムに獲得 : ? ランク 0～0 の ストックを獲得 回数1"},
      {MakeAction(22, {30, 1}), IDC_EACT_FRIEND, "仲間屋の変更 : ? +1"},
      {MakeAction(11, {900, 0, 1}), IDC_EACT_GVAL, "コモン変数の操作 : コモン変数「?」＝ 1"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Taken once for both buttons. Cancel runs first and OK then works on the same action, and
    // after either one the bytes must equal this copy; sound 9, for example, is still 9 after OK.
    const std::string before = Bytes(c.act);
    for (WORD button : {IDC_EACT_CANCEL, IDC_EACT_OK}) {
      std::string shown;
      // If the step never ran, the selection would be 0 and the expected value -1, so these
      // starting values cannot pass the check by accident.
      int selection = 0, items = 0;
      EXPECT_EQ(Run(c.act, 0, 0,
                    [&](HWND dialog) {
                      shown = TextOf(dialog, c.id);
                      selection = SelectionOf(dialog, c.id);
                      items = ItemCountOf(dialog, c.id);
                      Click(dialog, button);
                    }),
                button == IDC_EACT_OK ? 1 : 0);
      EXPECT_EQ(shown, "?");
      // With "?" at the end, the real items before it keep their positions, from which the stored
      // numbers are worked out.
      EXPECT_EQ(selection, items - 1) << "the last item";
      EXPECT_EQ(Bytes(c.act), before);
      EXPECT_EQ(Line(c.act), c.line);
    }
  }
}

// A new shop goods action starts as unlimited, so the edit is disabled at first, enabled after one
// click and disabled again after the second.
TEST_F(ValueDialogTest, UnlimitedInventoryDisablesTheInventoryEdit) {
  cEventAct act;
  act.m_nKind = 20;
  std::vector<bool> enabled;
  std::string shown;
  Run(act, 1, 0, [&](HWND dialog) {
    enabled.push_back(Enabled(dialog, IDC_EACT_STOCK));
    shown = TextOf(dialog, IDC_EACT_STOCK);
    Click(dialog, IDC_EACT_UNLIMITED);
    enabled.push_back(Enabled(dialog, IDC_EACT_STOCK));
    Click(dialog, IDC_EACT_UNLIMITED);
    enabled.push_back(Enabled(dialog, IDC_EACT_STOCK));
    // The edit is disabled at this point but still takes text set by the program. OK must store
    // the 40 anyway, while the line leaves the number out.
    TypeInto(dialog, IDC_EACT_STOCK, "40");
    Click(dialog, IDC_EACT_OK);
  });
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(Params(act), (std::vector<int>{0, 1, 1, 40}));  // kept while unlimited
  EXPECT_EQ(Line(act), "商品の追加 : 斬撃");
}

// The rename goes straight into the project's variable list, stays after cancel, and shows in
// the list and the action line; with nothing chosen it beeps and opens nothing.
TEST_F(ValueDialogTest, RenamingACommonVariableKeepsTheNameAfterCancel) {
  cEventAct act = MakeAction(11, {2, 1, 4});
  const std::string before = Bytes(act);
  std::string shown;
  Run(act, 0, 0, [&](HWND dialog) {
    // The answer has to be queued before the rename button is clicked, because that click returns
    // only after the input window has been closed.
    Later([&] {
      HWND input = FindWindowA(nullptr, "変数名の入力");
      char caption[64] = {}, old[64] = {};
      GetWindowTextA(input, caption, sizeof(caption));
      GetWindowTextA(GetDlgItem(input, IDC_INPUT_EDIT), old, sizeof(old));
      EXPECT_STREQ(caption, "変数名の入力");
      // The input must open with the variable's present name, that of variable 2.
      EXPECT_STREQ(old, "鍵");
      SetWindowTextA(GetDlgItem(input, IDC_INPUT_EDIT), "宝の鍵");
      Click(input, IDC_INPUT_OK);
    });
    Click(dialog, IDC_EACT_GVAL_RENAME);
    // Read before Cancel, to show that the open list takes over the new name at once.
    shown = TextOf(dialog, IDC_EACT_GVAL);
    Click(dialog, IDC_EACT_CANCEL);
  });
  EXPECT_EQ(shown, "002 宝の鍵");
  EXPECT_EQ(CommonVariableList()[2].m_strName, "宝の鍵");
  EXPECT_EQ(Bytes(act), before);
  EXPECT_EQ(Line(act), "コモン変数の操作 : コモン変数「宝の鍵」＋ 4");

  // The counter runs on across tests, so only the difference from this value counts.
  const int beeps = MessageBeepCount();
  // Variable 0 is not in the list, which begins at 001, so nothing is selected. No answer is
  // queued this time, since no input window may open.
  cEventAct none = MakeAction(11, {0, 0, 0});
  Run(none, 0, 0, [&](HWND dialog) {
    Click(dialog, IDC_EACT_GVAL_RENAME);
    Click(dialog, IDC_EACT_CANCEL);
  });
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
}

}  // namespace
