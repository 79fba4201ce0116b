// Numeric edits and their up-downs in a dialog, offscreen: what the edit shows and what reaches
// the bound field (collected with UpdateVars) after each user action, for int, unsigned char,
// short and double.

#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/ui_types.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Adds nothing to ValueDialogTest; the name only groups these tests. Each one opens its own dialog
// through Open, whose argument may set the bound fields before the controls show them.
class NumericEditTest : public ValueDialogTest {};

// Selects the whole text and deletes it with one Backspace, so the edit goes from its old value to
// empty in a single change. It does not leave the edit, which lets a case check the empty text
// before LeaveItem reformats it.
void Clear(DLG_VALTEST& dlg, WORD id) {
  SetFocus(ValItem(dlg, id));
  SendMessageA(ValItem(dlg, id), EM_SETSEL, 0, -1);
  QTest::keyClick(ValWidget(dlg, id), Qt::Key_Backspace);
  PumpMessages();
}

// Replaces the whole text through the clipboard. The text arrives in one piece, not character by
// character, so it takes a different way into the edit than Type or Compose: full-width digits
// pasted here stay on screen, while composed ones turn into plain digits.
void Paste(DLG_VALTEST& dlg, WORD id, const char* utf8) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
  SetFocus(ValItem(dlg, id));
  SendMessageA(ValItem(dlg, id), EM_SETSEL, 0, -1);
  SendMessageA(ValItem(dlg, id), WM_CHAR, 0x16, 1);  // Ctrl+V
  PumpMessages();
}

// One row of the table below. start sets the fields before the dialog opens and act is the user's
// action; either may be null. shown is compared with the edit's text before UpdateVars, stored
// with the field after it. stored is a double so that one table serves all four field types.
struct Case {
  const char* name;
  WORD id;
  std::function<void(ValueFields&)> start;
  std::function<void(DLG_VALTEST&)> act;
  const char* shown;
  double stored;
};

// Reads the bound field, not the text on screen. Widening int, unsigned char and short to double
// is exact, so comparing as double loses nothing. The default branch serves IDC_VAL_REAL, so an id
// added to the dialog needs its own case here.
double Field(const ValueFields& f, WORD id) {
  switch (id) {
    case IDC_VAL_INT: return f.nInt;
    case IDC_VAL_RANGE: return f.nRange;
    case IDC_VAL_BYTE: return f.byByte;
    case IDC_VAL_SHORT: return f.sShort;
    default: return f.dReal;
  }
}

// The returned function keeps only the pointer to keys, so the text must outlive it; the string
// literals in the table do.
auto Type(WORD id, const char* keys) {
  return [id, keys](DLG_VALTEST& d) { TypeInto(d, id, keys); };
}
// Leaving makes the edit reformat its text: "1." becomes "1.0" and a lone "-" becomes "0".
auto TypeAndLeave(WORD id, const char* keys) {
  return [id, keys](DLG_VALTEST& d) {
    TypeInto(d, id, keys);
    LeaveItem(d);
  };
}
auto Compose(WORD id, const char* text) {
  return [id, text](DLG_VALTEST& d) { ComposeInto(d, id, text); };
}
// Takes the id of the up-down, while the row's id still names the edit whose text and field are
// checked.
auto Spin(WORD spin, bool up) {
  return [spin, up](DLG_VALTEST& d) { ClickSpin(d, spin, up); };
}

// int: -50..100 step 5; range edit: 5..10; unsigned char: 0..255; short: full range step 1000;
// double: 0..10 step 0.1 (one decimal).
TEST_F(NumericEditTest, WhatReachesTheFieldAfterEachUserAction) {
  const WORD I = IDC_VAL_INT, R = IDC_VAL_RANGE, B = IDC_VAL_BYTE, S = IDC_VAL_SHORT, D = IDC_VAL_REAL;
  // Typed values are clamped as soon as they pass a limit, so "150" shows 100 before the edit is
  // left. Up-down steps are clamped too: 98 + 5 gives 100, and 32000 + 1000 gives 32767, although
  // 33000 does not fit a short. For the double the text may hold more decimals than the step, but
  // the field is rounded to the step: "2.35" stays on screen and 2.4 is stored.
  const Case cases[] = {
      {"digits", I, nullptr, Type(I, "42"), "42", 42},
      {"above the maximum shows the maximum at once", I, nullptr, Type(I, "150"), "100", 100},
      {"below the minimum", I, nullptr, Type(I, "-70"), "-50", -50},
      {"minus alone stays on screen and stores 0", I, nullptr, Type(I, "-"), "-", 0},
      {"minus before zeros shows minus zero", I, nullptr, Type(I, "-00"), "-0", 0},
      {"minus zero five", I, nullptr, Type(I, "-05"), "-5", -5},
      {"letters and points are swallowed", I, nullptr, Type(I, "1a.2b"), "12", 12},
      {"full-width digits from the input method", I, nullptr, Compose(I, u8"１２"), "12", 12},
      {"full-width minus from the input method", I, nullptr, Compose(I, u8"－３"), "-3", -3},
      {"input-method text without digits is dropped", I, [](ValueFields& f) { f.nInt = 7; }, Compose(I, u8"あ"),
       "7", 7},
      {"pasted full-width digits stay while focused", I, nullptr,
       [](DLG_VALTEST& d) { Paste(d, IDC_VAL_INT, u8"１２"); }, "１２", 0},
      {"pasted full-width digits become 0 on leaving", I, nullptr,
       [](DLG_VALTEST& d) {
         // Pasted full-width digits do not count as a number, so the field gets 0, and leaving
         // replaces the text with that 0.
         Paste(d, IDC_VAL_INT, u8"１２");
         LeaveItem(d);
       },
       "0", 0},
      {"leaving after a minus alone shows the stored 0", I, nullptr, TypeAndLeave(I, "-"), "0", 0},
      {"leaving keeps a typed value", I, nullptr, TypeAndLeave(I, "35"), "35", 35},
      {"up-down adds the step", I, [](ValueFields& f) { f.nInt = 10; }, Spin(IDC_VAL_INT_SPIN, true), "15", 15},
      {"up-down stops at the maximum", I, [](ValueFields& f) { f.nInt = 98; }, Spin(IDC_VAL_INT_SPIN, true), "100",
       100},
      {"up-down stops at the minimum", I, [](ValueFields& f) { f.nInt = -50; }, Spin(IDC_VAL_INT_SPIN, false), "-50",
       -50},
      {"a field outside the range is shown and stored clamped", I, [](ValueFields& f) { f.nInt = 500; }, nullptr,
       "100", 100},
      {"cleared edit with minimum 5 shows 5 on leaving", R, [](ValueFields& f) { f.nRange = 7; },
       [](DLG_VALTEST& d) {
         // An empty edit counts as 0, which is then clamped to 5..10, so 5 appears on leaving.
         Clear(d, IDC_VAL_RANGE);
         LeaveItem(d);
       },
       "5", 5},
      {"cleared edit stores the minimum before leaving", R, [](ValueFields& f) { f.nRange = 7; },
       [](DLG_VALTEST& d) { Clear(d, IDC_VAL_RANGE); }, "", 5},
      {"cleared edit with range through 0 shows 0", I, [](ValueFields& f) { f.nInt = 40; },
       [](DLG_VALTEST& d) {
         // Here 0 lies inside -50..100, so it is shown as it is and the old 40 does not come back.
         Clear(d, IDC_VAL_INT);
         LeaveItem(d);
       },
       "0", 0},
      {"unsigned char: up at 255 stays", B, [](ValueFields& f) { f.byByte = 255; }, Spin(IDC_VAL_BYTE_SPIN, true),
       "255", 255},
      {"unsigned char: down at 0 stays", B, nullptr, Spin(IDC_VAL_BYTE_SPIN, false), "0", 0},
      {"unsigned char: typed beyond the type", B, nullptr, Type(B, "300"), "255", 255},
      {"unsigned char: minus", B, nullptr, Type(B, "-9"), "0", 0},
      {"short: up near the top stops at 32767", S, [](ValueFields& f) { f.sShort = 32000; },
       Spin(IDC_VAL_SHORT_SPIN, true), "32767", 32767},
      {"short: down near the bottom stops at -32768", S, [](ValueFields& f) { f.sShort = -32000; },
       Spin(IDC_VAL_SHORT_SPIN, false), "-32768", -32768},
      {"short: typed beyond the type", S, nullptr, Type(S, "99999"), "32767", 32767},
      {"real: a point is kept while typing", D, nullptr, Type(D, "1."), "1.", 1.0},
      {"real: leaving shows the decimals of the step", D, nullptr, TypeAndLeave(D, "1."), "1.0", 1.0},
      {"real: more decimals are kept on screen, stored to the step", D, nullptr, Type(D, "2.35"), "2.35", 2.4},
      {"real: above the maximum", D, nullptr, Type(D, "12"), "10.0", 10.0},
      {"real: up-down near the maximum", D, [](ValueFields& f) { f.dReal = 9.95; }, Spin(IDC_VAL_REAL_SPIN, true),
       "10.0", 10.0},
      {"real: up-down down", D, [](ValueFields& f) { f.dReal = 0.5; }, Spin(IDC_VAL_REAL_SPIN, false), "0.4", 0.4},
      {"real: full-width number with a point", D, nullptr, Compose(D, u8"１．５"), "1.5", 1.5},
      {"real: a shown value has the step's decimals", D, [](ValueFields& f) { f.dReal = 3; }, nullptr, "3.0", 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog for each row keeps text, focus and fields of one row from reaching the next.
    auto dlg = Open(c.start);
    if (c.act) c.act(*dlg);
    // The text is checked before UpdateVars, so it is what the user's action alone left on screen.
    EXPECT_EQ(ItemText(*dlg, c.id), c.shown);
    dlg->UpdateVars();
    // Allows for the last bits of a double, which values such as 2.4 and 0.4 cannot hold exactly.
    EXPECT_DOUBLE_EQ(Field(dlg->m_Fields, c.id), c.stored);
    dlg->Close(0);
  }
}

TEST_F(NumericEditTest, ReformattingKeepsTheCaret) {
  auto dlg = Open(nullptr);
  HWND edit = ValItem(*dlg, IDC_VAL_INT);
  TypeInto(*dlg, IDC_VAL_INT, "15");
  // Equal start and end place the caret between "1" and "5" without selecting anything.
  SendMessageA(edit, EM_SETSEL, 1, 1);
  QTest::keyClicks(ValWidget(*dlg, IDC_VAL_INT), "0");  // 105 is clamped to 100
  PumpMessages();
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_INT), "100");
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The typed 0 makes "105" with the caret at 2. Clamping then replaces the whole text with "100",
  // and the caret must still be at 2, not at the start or the end.
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);
}

TEST_F(NumericEditTest, StylesEnablingAndRefreshing) {
  auto dlg = Open([](ValueFields& f) { f.nInt = 20; });
  HWND edit = ValItem(*dlg, IDC_VAL_INT), spin = ValItem(*dlg, IDC_VAL_INT_SPIN);
  // ES_NUMBER would refuse the minus sign and the decimal point.
  EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_NUMBER);
  // With UDS_SETBUDDYINT the up-down would write its own integer text into the edit, beside the
  // text that the control formats.
  EXPECT_FALSE(GetWindowLongA(spin, GWL_STYLE) & UDS_SETBUDDYINT);
  int low = 0, high = 0;
  SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, -50);
  EXPECT_EQ(high, 100);

  // Only the edit's id is passed, yet its up-down must follow.
  dlg->EnableCtrl(dlg->m_IntEdits, IDC_VAL_INT, FALSE);
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_FALSE(IsWindowEnabled(spin));
  dlg->EnableCtrl(dlg->m_IntEdits, IDC_VAL_RANGE, FALSE);  // no up-down: the edit alone
  EXPECT_FALSE(IsWindowEnabled(ValItem(*dlg, IDC_VAL_RANGE)));
  dlg->EnableCtrl(dlg->m_IntEdits, IDC_VAL_INT, TRUE);
  EXPECT_TRUE(IsWindowEnabled(edit) && IsWindowEnabled(spin));

  // SetValue shows a value without touching the field; UpdateCtrls shows the field again and
  // the change notices it causes write nothing back.
  dlg->m_IntEdits[0].SetValue(-80);
  // -80 is clamped to -50 for display, while the field keeps its 20.
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_INT), "-50");
  EXPECT_EQ(dlg->m_Fields.nInt, 20);
  dlg->m_Fields.nInt = 60;
  dlg->UpdateCtrls();
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_INT), "60");
  EXPECT_EQ(dlg->m_Fields.nInt, 60);
}

// The object may go before its window (a dialog object deleted while its window stays): the
// window gets its own procedure back and keeps working.
TEST_F(NumericEditTest, WindowOutlivingItsControlGetsItsProcedureBack) {
  auto dlg = Open(nullptr);
  HWND edit = ValItem(*dlg, IDC_VAL_BYTE);
  WNDPROC installed = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
  EXPECT_EQ(installed, &CTRL_EDITVAL_CLASS<unsigned char>::EditValProc);
  // Destroys the control objects but does not close the dialog, so the edit's window handle stays
  // valid for the checks below.
  dlg->m_Ctrls.clear();
  dlg->m_ByteEdits.clear();
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)), installed);
  // No property may stay behind on the window under this name once the object is gone.
  EXPECT_EQ(GetPropA(edit, "CTRL_EDITVAL_CLASS"), nullptr);
  SendMessageA(edit, WM_CHAR, 'x', 1);  // no filter any more
  // The letter, which the control would have swallowed, now lands in front of the "0" that was
  // already shown.
  EXPECT_EQ(ItemText(*dlg, IDC_VAL_BYTE), "x0");
}

}  // namespace
