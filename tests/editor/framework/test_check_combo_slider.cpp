// Check boxes, combo boxes and sliders in a dialog, offscreen: what they show for a field, what
// reaches the field after the user acts, refills of combos, and the sliders' change reports.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/ui_types.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QAbstractSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Drives check boxes, combo boxes and sliders of a real dialog and compares three places: the
// window, the dialog's m_Fields and its log of command reports. Open fills the fields through a
// callback, so the first display already reflects them. After that UpdateVars carries control
// state into the fields and UpdateCtrls carries fields back to the controls; a user action alone
// leaves the field as it was. Key presses go through the Qt widget, other changes through window
// messages, and the message queue is pumped before results are read. Counts of reports are taken
// after clearing the log, except where the reports of opening are themselves checked.
class ChoiceControlTest : public ValueDialogTest {};

// CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected; the cast to int lets the
// tests compare with -1 directly.
int Selected(DLG_VALTEST& dlg, WORD id) { return static_cast<int>(SendMessageA(ValItem(dlg, id), CB_GETCURSEL, 0, 0)); }

// Acts as a user would: the item gets the focus, the Qt widget behind it receives a Down key, and
// the pump delivers whatever was posted before the caller looks at fields or log.
void PressDown(DLG_VALTEST& dlg, WORD id) {
  SetFocus(ValItem(dlg, id));
  QTest::keyClick(ValWidget(dlg, id), Qt::Key_Down);
  PumpMessages();
}

// An entry has to match as a whole, so "2012 1" counts only that id with that code.
int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(ChoiceControlTest, CheckBoxesOfBothWidths) {
  auto dlg = Open([](ValueFields& f) { f.nCheck = 1; });
  EXPECT_EQ(SendMessageA(ValItem(*dlg, IDC_VAL_CHECK), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(ValItem(*dlg, IDC_VAL_CHECK_BYTE), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The boxes start in opposite states, so one click each covers both directions: the first goes 1
  // to 0, the byte-wide one 0 to 1.
  SendMessageA(ValItem(*dlg, IDC_VAL_CHECK), BM_CLICK, 0, 0);
  SendMessageA(ValItem(*dlg, IDC_VAL_CHECK_BYTE), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(dlg->m_Fields.nCheck, 1);  // nothing written before the dialog collects
  EXPECT_EQ(dlg->GetChangedCtrl(MAKEWPARAM(IDC_VAL_CHECK, BN_CLICKED)), IDC_VAL_CHECK);
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.nCheck, 0);
  EXPECT_EQ(dlg->m_Fields.byCheck, 1);
  // The opposite direction: the byte field changes in code and the box follows only through
  // UpdateCtrls.
  dlg->m_Fields.byCheck = 0;
  dlg->UpdateCtrls();
  EXPECT_EQ(SendMessageA(ValItem(*dlg, IDC_VAL_CHECK_BYTE), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// One row of the combo table. `start` sets the fields before the dialog opens, `act` is the user's
// part and may be null, `selected` is the index expected before collecting, and `stored` is the
// field's value after UpdateVars.
struct ComboCase {
  const char* name;
  WORD id;
  std::function<void(ValueFields&)> start;
  std::function<void(DLG_VALTEST&)> act;
  int selected;
  int stored;
};

// Base combo: four texts, value = index + 1. Table combo: three texts, values {3, 5, 9}.
TEST_F(ChoiceControlTest, WhatReachesTheFieldAfterEachComboAction) {
  const WORD B = IDC_VAL_COMBO_BASE, T = IDC_VAL_COMBO_TABLE;
  // Base rows store index + 1: field 3 shows index 2 and collects 3 again. Fields 0 and 9 match no
  // item, so the index is -1 and -1 + 1 = 0 is stored; the 9 is therefore lost on collecting.
  // Table rows look the value up: 5 is index 1, Down moves to index 2 and stores 9, and an unknown
  // 4 stores -1.
  const ComboCase cases[] = {
      {"base: the field's item is shown", B, [](ValueFields& f) { f.nComboBase = 3; }, nullptr, 2, 3},
      {"base: value 0 selects nothing and stores 0", B, [](ValueFields& f) { f.nComboBase = 0; }, nullptr, -1, 0},
      {"base: value past the items selects nothing", B, [](ValueFields& f) { f.nComboBase = 9; }, nullptr, -1, 0},
      {"base: user presses Down", B, [](ValueFields& f) { f.nComboBase = 2; },
       [](DLG_VALTEST& d) { PressDown(d, IDC_VAL_COMBO_BASE); }, 2, 3},
      {"table: the item carrying the value", T, [](ValueFields& f) { f.nComboTable = 5; }, nullptr, 1, 5},
      {"table: user picks item 2", T, [](ValueFields& f) { f.nComboTable = 5; },
       [](DLG_VALTEST& d) { PressDown(d, IDC_VAL_COMBO_TABLE); }, 2, 9},
      {"table: a value no item carries", T, [](ValueFields& f) { f.nComboTable = 4; }, nullptr, -1, -1},
      {"table: an item past the table reads -1", T, [](ValueFields& f) { f.nComboTable = 9; },
       [](DLG_VALTEST& d) {
         // Makes four texts against three values. The refill is needed for the window to get the
         // fourth item; index 3 then exists in the list but has no value, so collecting gives -1.
         d.m_ComboTexts.push_back("特大");
         d.m_Combos[1].SetItems(&d.m_ComboTexts, &d.m_ComboValues);
         SendMessageA(ValItem(d, IDC_VAL_COMBO_TABLE), CB_SETCURSEL, 3, 0);
       },
       3, -1},
  };
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog per row keeps one row's selection and enlarged text list from reaching the
    // next.
    auto dlg = Open(c.start);
    if (c.act) c.act(*dlg);
    EXPECT_EQ(Selected(*dlg, c.id), c.selected);
    dlg->UpdateVars();
    EXPECT_EQ(c.id == B ? dlg->m_Fields.nComboBase : dlg->m_Fields.nComboTable, c.stored);
    dlg->Close(0);
  }
}

TEST_F(ChoiceControlTest, UserSelectionIsAValueChange) {
  auto dlg = Open([](ValueFields& f) { f.nComboBase = 1; });
  // Drops the reports made while opening, so the count below belongs to the key press alone.
  dlg->m_Commands.clear();
  PressDown(*dlg, IDC_VAL_COMBO_BASE);
  EXPECT_EQ(Count(dlg->m_Commands, "2012 1"), 1);
  EXPECT_EQ(dlg->GetChangedCtrl(MAKEWPARAM(IDC_VAL_COMBO_BASE, CBN_SELCHANGE)), IDC_VAL_COMBO_BASE);
}

TEST_F(ChoiceControlTest, RefillKeepsTheSelectedValueOrClampsIt) {
  auto dlg = Open(nullptr);
  CTRL_COMBO_CLASS<int>& combo = dlg->m_Combos[0];  // base 1
  std::vector<std::string> ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  combo.SetItems(&ten, nullptr);
  // The selection is set by message, not by a user, and the refill must still find it: index 7 is
  // value 7 + 1 = 8, which the ten items still contain.
  SendMessageA(combo.m_hWnd, CB_SETCURSEL, 7, 0);
  combo.SetItems(&ten, nullptr);
  EXPECT_EQ(Selected(*dlg, IDC_VAL_COMBO_BASE), 7);
  EXPECT_EQ(combo.GetSelValue(), 8);
  std::vector<std::string> three{"a", "b", "c"};
  SendMessageA(combo.m_hWnd, CB_SETCURSEL, 9, 0);
  combo.SetItems(&three, nullptr);  // value 10 has no item any more: the first is taken
  EXPECT_EQ(Selected(*dlg, IDC_VAL_COMBO_BASE), 0);
  // Index 2 is value 3, the last one three items can hold, so this is the upper edge at which a
  // selection is still kept.
  SendMessageA(combo.m_hWnd, CB_SETCURSEL, 2, 0);
  combo.SetItems(&three, nullptr);
  EXPECT_EQ(Selected(*dlg, IDC_VAL_COMBO_BASE), 2);
  SendMessageA(combo.m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  combo.SetItems(&three, nullptr);  // nothing selected reads below the first: the first
  EXPECT_EQ(Selected(*dlg, IDC_VAL_COMBO_BASE), 0);
  const char* const none[] = {""};
  combo.SetItemArray(none, nullptr);
  EXPECT_EQ(SendMessageA(combo.m_hWnd, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(combo.ItemCount(), 0);

  // A new index table selects its first item.
  CTRL_COMBO_CLASS<int>& table = dlg->m_Combos[1];
  std::vector<int> other{7, 8};
  std::vector<std::string> two{"x", "y"};
  table.SetItems(&two, &other);
  EXPECT_EQ(Selected(*dlg, IDC_VAL_COMBO_TABLE), 0);
  EXPECT_EQ(table.GetSelValue(), 7);
}

TEST_F(ChoiceControlTest, ValueToIndexUsesTheValueItIsGiven) {
  // The field holds 5, which is index 1. None of the table lookups below expects 1, so an answer
  // taken from the current value instead of the argument would show.
  auto dlg = Open([](ValueFields& f) { f.nComboTable = 5; });
  const CTRL_COMBO_CLASS<int>& table = dlg->m_Combos[1];
  EXPECT_EQ(table.ValueToIndex(9), 2);
  EXPECT_EQ(table.ValueToIndex(3), 0);
  EXPECT_EQ(table.ValueToIndex(4), -1);
  // Without a table the index is value - 1: 4 gives 3, and 0 falls below the first item and gives
  // -1.
  EXPECT_EQ(dlg->m_Combos[0].ValueToIndex(4), 3);
  EXPECT_EQ(dlg->m_Combos[0].ValueToIndex(0), -1);
  // A refill with the same table keeps the item of the remembered value.
  SendMessageA(table.m_hWnd, CB_SETCURSEL, 2, 0);
  dlg->m_Combos[1].SetItems(&dlg->m_ComboTexts, &dlg->m_ComboValues);
  EXPECT_EQ(Selected(*dlg, IDC_VAL_COMBO_TABLE), 2);
}

TEST_F(ChoiceControlTest, SliderWithBuddyReportsMovesAndStoresOnCollect) {
  // 60000 lies above 32767; passing through a signed 16-bit number it would turn into -5536 in the
  // buddy or the field.
  auto dlg = Open([](ValueFields& f) { f.nSlider = 60000; });
  HWND slider = ValItem(*dlg, IDC_VAL_SLIDER);
  // Creating reports once and the first refresh once more.
  EXPECT_EQ(Count(dlg->m_Commands, "2014 0"), 2);
  EXPECT_EQ(Count(dlg->m_Commands, "2016 0"), 2);
  // The range does not fit 16 bits and is still the real one.
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 100000);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 60000);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPAGESIZE, 0, 0), 1000);
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_SLIDER_BUDDY), "60000");

  dlg->m_Commands.clear();
  SetFocus(slider);
  QTest::keyClick(ValWidget(*dlg, IDC_VAL_SLIDER), Qt::Key_Right);
  PumpMessages();
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_SLIDER_BUDDY), "60001");
  EXPECT_EQ(Count(dlg->m_Commands, "2014 0"), 2);  // one per scroll message: the step and its end
  EXPECT_EQ(dlg->GetChangedCtrl(MAKEWPARAM(IDC_VAL_SLIDER, 0)), IDC_VAL_SLIDER);
  EXPECT_EQ(dlg->m_Fields.nSlider, 60000);
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.nSlider, 60001);

  // The buddy is the slider's own, not one of the dialog's controls.
  for (CTRL_CLASS* ctrl : dlg->m_Ctrls) EXPECT_NE(ctrl->m_nID, IDC_VAL_SLIDER_BUDDY);
  // Disabling the slider through its vector has to take the buddy along, since the buddy is not in
  // m_Ctrls to be reached by itself.
  dlg->EnableCtrl(dlg->m_IntSliders, IDC_VAL_SLIDER, FALSE);
  EXPECT_FALSE(IsWindowEnabled(slider));
  EXPECT_FALSE(IsWindowEnabled(ValItem(*dlg, IDC_VAL_SLIDER_BUDDY)));
}

TEST_F(ChoiceControlTest, ShortSliderWithoutBuddyClampsAndReports) {
  // 20 lies above the upper end of 10. The trackbar clamps it, and collecting writes the clamped
  // 10 back, so the field changes without any user action.
  auto dlg = Open([](ValueFields& f) { f.sSlider = 20; });
  HWND slider = ValItem(*dlg, IDC_VAL_SLIDER_SHORT);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), -10);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 10);  // at its end
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.sSlider, 10);
  dlg->m_Commands.clear();
  // Triggers a page step on the Qt widget itself, which must be a QAbstractSlider because the cast
  // is unchecked. The step is 5, so 10 becomes 5.
  static_cast<QAbstractSlider*>(ValWidget(*dlg, IDC_VAL_SLIDER_SHORT))->triggerAction(QAbstractSlider::SliderPageStepSub);
  PumpMessages();
  EXPECT_EQ(Count(dlg->m_Commands, "2016 0"), 2);
  dlg->UpdateVars();
  EXPECT_EQ(dlg->m_Fields.sSlider, 5);
  // This slider has no buddy, so the other slider's buddy must stay enabled.
  dlg->EnableCtrl(dlg->m_ShortSliders, IDC_VAL_SLIDER_SHORT, FALSE);
  EXPECT_FALSE(IsWindowEnabled(slider));
  EXPECT_TRUE(IsWindowEnabled(ValItem(*dlg, IDC_VAL_SLIDER_BUDDY)));
  // The field shown again: the trackbar moves and the change is reported.
  dlg->m_Fields.sSlider = -3;
  dlg->m_Commands.clear();
  dlg->UpdateCtrls();
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), -3);
  // A refresh reports once, against twice for the page step above.
  EXPECT_EQ(Count(dlg->m_Commands, "2016 0"), 1);
}

}  // namespace
