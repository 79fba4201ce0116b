#pragma once
// A test dialog with one value control of every kind bound to the fields of a record-like
// struct: numeric edits of each type with and without up-downs, check boxes, combos with a base
// offset and with an index table, sliders with and without a buddy, a multi-line text edit in
// character mode and a single-line one in byte mode. Helpers type keys and input-method text
// into an item, click up-downs and move the focus.

#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_SLIDER_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/window/WND_MANAGER.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

constexpr WORD IDD_VAL_TEST = 902;
constexpr WORD IDC_VAL_INT = 2001;  // int, -50..100, up-down 2002, step 5
constexpr WORD IDC_VAL_INT_SPIN = 2002;
constexpr WORD IDC_VAL_BYTE = 2003;  // unsigned char, 0..255, up-down 2004, step 1
constexpr WORD IDC_VAL_BYTE_SPIN = 2004;
constexpr WORD IDC_VAL_SHORT = 2005;  // short, full range, up-down 2006, step 1000
constexpr WORD IDC_VAL_SHORT_SPIN = 2006;
constexpr WORD IDC_VAL_REAL = 2007;  // double, 0..10, up-down 2008, step 0.1
constexpr WORD IDC_VAL_REAL_SPIN = 2008;
constexpr WORD IDC_VAL_RANGE = 2009;  // int, 5..10, no up-down
constexpr WORD IDC_VAL_CHECK = 2010;
constexpr WORD IDC_VAL_CHECK_BYTE = 2011;
constexpr WORD IDC_VAL_COMBO_BASE = 2012;   // four texts, base 1
constexpr WORD IDC_VAL_COMBO_TABLE = 2013;  // three texts, values {3, 5, 9}
constexpr WORD IDC_VAL_SLIDER = 2014;       // int, 0..100000, buddy 2015
constexpr WORD IDC_VAL_SLIDER_BUDDY = 2015;
constexpr WORD IDC_VAL_SLIDER_SHORT = 2016;  // short, -10..10, no buddy
constexpr WORD IDC_VAL_NOTE = 2017;          // multi-line, 10 characters per line, 3 lines
constexpr WORD IDC_VAL_NAME = 2018;          // single line, at most 8 bytes
constexpr WORD IDC_VAL_OTHER = 2019;         // a plain edit that takes the focus
constexpr WORD IDC_VAL_LONG = 2020;          // multi-line, character mode, default limits

struct ValueFields {
  int nInt = 0;
  unsigned char byByte = 0;
  short sShort = 0;
  double dReal = 0;
  int nRange = 5;
  int nCheck = 0;
  unsigned char byCheck = 0;
  int nComboBase = 1;
  int nComboTable = 3;
  int nSlider = 0;
  short sSlider = 0;
  std::string strNote;
  std::string strName;
  std::string strLong;
};

class DLG_VALTEST : public DLG_CLASS {
 public:
  explicit DLG_VALTEST(WND_MANAGER* registry);
  ~DLG_VALTEST() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  ValueFields m_Fields;
  std::vector<std::string> m_Commands;  // "<id> <code>" of every command
  std::vector<std::string> m_ComboTexts;
  std::vector<int> m_ComboValues;

  std::vector<CTRL_EDITVAL_CLASS<int>> m_IntEdits;
  std::vector<CTRL_EDITVAL_CLASS<unsigned char>> m_ByteEdits;
  std::vector<CTRL_EDITVAL_CLASS<short>> m_ShortEdits;
  std::vector<CTRL_EDITVAL_CLASS<double>> m_RealEdits;
  std::vector<CTRL_CHECK_CLASS<int>> m_IntChecks;
  std::vector<CTRL_CHECK_CLASS<unsigned char>> m_ByteChecks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_SLIDER_CLASS<int>> m_IntSliders;
  std::vector<CTRL_SLIDER_CLASS<short>> m_ShortSliders;
  std::vector<CTRL_EDITSTR_CLASS> m_Texts;
};

void RegisterValueTestDialogs();

// A test that opens the value dialog modeless with the fields `start` sets (none when empty)
// and pumps the messages left over when it ends.
class ValueDialogTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<DLG_VALTEST> Open(const std::function<void(ValueFields&)>& start);

  WND_MANAGER registry_;
};

// The item's window and widget in the open dialog.
HWND ValItem(DLG_CLASS& dlg, WORD id);
QWidget* ValWidget(DLG_CLASS& dlg, WORD id);
std::string ItemText(DLG_CLASS& dlg, WORD id);
// Focuses the item, selects its whole text and types `keys` as key presses.
void TypeInto(DLG_CLASS& dlg, WORD id, const char* keys);
// Focuses the item, selects its whole text and delivers a finished input-method text (UTF-8).
void ComposeInto(DLG_CLASS& dlg, WORD id, const char* utf8);
void ClickSpin(DLG_CLASS& dlg, WORD spinId, bool up);
// Moves the focus to the plain edit, so the focused item loses it.
void LeaveItem(DLG_CLASS& dlg);
