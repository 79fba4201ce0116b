/*
 * Drives a modeless dialog whose controls are bound to a plain struct of fields. The template must
 * be registered first, which SetUp does. Open then builds the dialog, lets the test set the fields
 * and creates the window, whose initialisation adds the controls and shows the field values. The
 * typing, composing and clicking helpers act on the Qt widgets behind the items and end by pumping
 * messages, so queued work is done before the test looks at the result.
 */
#include "tests/editor/framework/value_fixture.h"

#include "editor/boxes/EditorBoxBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QToolButton>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Each up-down begins where its edit ends, for instance 8 + 40 = 48 for IDC_VAL_INT_SPIN. Static
// storage keeps the pointer given to RegisterDialogTemplate valid while tests run.
const DlgTemplate kValueTest{
    IDD_VAL_TEST,
    "値のテスト",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    300,
    200,
    {
        {kEditClass, IDC_VAL_INT, "", kEdit | ES_NUMBER, 8, 8, 40, 14},
        {kUpDownClass, IDC_VAL_INT_SPIN, "", kChild | UDS_SETBUDDYINT, 48, 8, 10, 14},
        {kEditClass, IDC_VAL_BYTE, "", kEdit, 64, 8, 40, 14},
        {kUpDownClass, IDC_VAL_BYTE_SPIN, "", kChild, 104, 8, 10, 14},
        {kEditClass, IDC_VAL_SHORT, "", kEdit, 120, 8, 40, 14},
        {kUpDownClass, IDC_VAL_SHORT_SPIN, "", kChild, 160, 8, 10, 14},
        {kEditClass, IDC_VAL_REAL, "", kEdit, 176, 8, 40, 14},
        {kUpDownClass, IDC_VAL_REAL_SPIN, "", kChild, 216, 8, 10, 14},
        {kEditClass, IDC_VAL_RANGE, "", kEdit, 232, 8, 40, 14},
        {kButtonClass, IDC_VAL_CHECK, "使う", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 8, 28, 60, 10},
        {kButtonClass, IDC_VAL_CHECK_BYTE, "隠す", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 72, 28, 60, 10},
        {kComboBoxClass, IDC_VAL_COMBO_BASE, "", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 8, 44, 80, 60},
        {kComboBoxClass, IDC_VAL_COMBO_TABLE, "", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 96, 44, 80, 60},
        {kTrackbarClass, IDC_VAL_SLIDER, "", kChild | WS_TABSTOP, 8, 64, 120, 14},
        {kEditClass, IDC_VAL_SLIDER_BUDDY, "", kEdit | ES_READONLY, 132, 64, 40, 14},
        {kTrackbarClass, IDC_VAL_SLIDER_SHORT, "", kChild | WS_TABSTOP, 180, 64, 80, 14},
        {kEditClass, IDC_VAL_NOTE, "", kChild | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 8, 84, 140, 40},
        {kEditClass, IDC_VAL_NAME, "", kEdit, 156, 84, 80, 14},
        {kEditClass, IDC_VAL_OTHER, "", kEdit, 156, 104, 80, 14},
        {kEditClass, IDC_VAL_LONG, "", kChild | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 8, 128, 228, 60},
    }};

const char* const kComboItems[] = {"剣", "槍", "弓", "杖", ""};

// Callers name T explicitly so that plain literals such as 0 and 255 convert to the field's type.
// The parameter holds the field's address, not its value, so the field must outlive the control.
template <class T>
EDITVAL_PARAM<T> EditVal(WORD id, T* value, T min, T max, WORD spin, T step) {
  EDITVAL_PARAM<T> param;
  param.nID = id;
  param.lpValue = value;
  param.Min = min;
  param.Max = max;
  param.nSpinID = spin;
  param.Step = step;
  return param;
}

}  // namespace

void RegisterValueTestDialogs() {
  EnsureUiLayer();
  InstallEditorBoxes();
  RegisterDialogTemplate(&kValueTest);
}

void ValueDialogTest::SetUp() { RegisterValueTestDialogs(); }

void ValueDialogTest::TearDown() { PumpMessages(); }

// The callback runs between construction and window creation, because initialisation fills the
// items from the fields. A failed creation is reported as a test failure, yet the dialog is still
// returned.
std::unique_ptr<DLG_VALTEST> ValueDialogTest::Open(const std::function<void(ValueFields&)>& start) {
  auto dlg = std::make_unique<DLG_VALTEST>(&registry_);
  if (start) start(dlg->m_Fields);
  EXPECT_EQ(dlg->CreateModeless(0, true), 1);
  return dlg;
}

// The control parameters point into m_Fields, m_ComboTexts and m_ComboValues, so the dialog must
// stay at one address. Passing on the unique_ptr from Open does not move it.
DLG_VALTEST::DLG_VALTEST(WND_MANAGER* registry) : DLG_CLASS(IDD_VAL_TEST, nullptr, 1, registry) {
  BindClass<DLG_VALTEST>();
  ValueFields& f = m_Fields;
  m_ComboTexts = {"小", "中", "大"};
  m_ComboValues = {3, 5, 9};
  m_IntEdits = {CTRL_EDITVAL_CLASS<int>(EditVal<int>(IDC_VAL_INT, &f.nInt, -50, 100, IDC_VAL_INT_SPIN, 5)),
                CTRL_EDITVAL_CLASS<int>(EditVal<int>(IDC_VAL_RANGE, &f.nRange, 5, 10, 0, 1))};
  m_ByteEdits = {CTRL_EDITVAL_CLASS<unsigned char>(
      EditVal<unsigned char>(IDC_VAL_BYTE, &f.byByte, 0, 255, IDC_VAL_BYTE_SPIN, 1))};
  m_ShortEdits = {CTRL_EDITVAL_CLASS<short>(
      EditVal<short>(IDC_VAL_SHORT, &f.sShort, -32768, 32767, IDC_VAL_SHORT_SPIN, 1000))};
  m_RealEdits = {CTRL_EDITVAL_CLASS<double>(EditVal<double>(IDC_VAL_REAL, &f.dReal, 0.0, 10.0, IDC_VAL_REAL_SPIN, 0.1))};
  m_IntChecks = {CTRL_CHECK_CLASS<int>(CHECK_PARAM<int>{IDC_VAL_CHECK, &f.nCheck})};
  m_ByteChecks = {CTRL_CHECK_CLASS<unsigned char>(CHECK_PARAM<unsigned char>{IDC_VAL_CHECK_BYTE, &f.byCheck})};
  COMBO_PARAM<int> base;
  base.nID = IDC_VAL_COMBO_BASE;
  base.lpValue = &f.nComboBase;
  base.lpItemArray = kComboItems;
  base.nBase = 1;
  // The text and value lists run in parallel: the field holds 5 for the second text, and its
  // default of 3 stands for the first.
  COMBO_PARAM<int> table;
  table.nID = IDC_VAL_COMBO_TABLE;
  table.lpValue = &f.nComboTable;
  table.lpItemVector = &m_ComboTexts;
  table.lpIndexTable = &m_ComboValues;
  m_Combos = {CTRL_COMBO_CLASS<int>(base), CTRL_COMBO_CLASS<int>(table)};
  m_IntSliders = {CTRL_SLIDER_CLASS<int>(
      SLIDER_PARAM<int>{IDC_VAL_SLIDER, &f.nSlider, 0, 100000, 1000, 1, IDC_VAL_SLIDER_BUDDY})};
  m_ShortSliders = {
      CTRL_SLIDER_CLASS<short>(SLIDER_PARAM<short>{IDC_VAL_SLIDER_SHORT, &f.sSlider, -10, 10, 5, 1, 0})};
  m_Texts = {CTRL_EDITSTR_CLASS(EDITSTR_PARAM{IDC_VAL_NOTE, &f.strNote, 0, 10, 3, 1}),
             CTRL_EDITSTR_CLASS(EDITSTR_PARAM{IDC_VAL_NAME, &f.strName, 9, 0, 1, 0}),
             CTRL_EDITSTR_CLASS(EDITSTR_PARAM{IDC_VAL_LONG, &f.strLong, 0, 0, 0, 1})};
}

DLG_VALTEST::~DLG_VALTEST() {
  // The manager must not keep a destroyed dialog. The fixture owns registry_, so it outlives a
  // dialog held in a test body.
  if (m_bModeless && m_pManager) m_pManager->Remove(this);
}

LRESULT DLG_VALTEST::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_VALTEST::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  AddCtrls(m_IntEdits);
  AddCtrls(m_ByteEdits);
  AddCtrls(m_ShortEdits);
  AddCtrls(m_RealEdits);
  AddCtrls(m_IntChecks);
  AddCtrls(m_ByteChecks);
  AddCtrls(m_Combos);
  AddCtrls(m_IntSliders);
  AddCtrls(m_ShortSliders);
  AddCtrls(m_Texts);
  // Comes after the AddCtrls calls so that it reaches the added controls. m_bInit is set last,
  // when the items are already filled.
  UpdateCtrls();
  m_bInit = 1;
}

void DLG_VALTEST::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A refused command is neither passed to the base class nor recorded. An accepted one with id
  // 2001 and code 768 is stored as "2001 768".
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  m_Commands.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
}

HWND ValItem(DLG_CLASS& dlg, WORD id) { return GetDlgItem(dlg.m_hWnd, id); }

QWidget* ValWidget(DLG_CLASS& dlg, WORD id) { return NativeWidget(ValItem(dlg, id)); }

std::string ItemText(DLG_CLASS& dlg, WORD id) {
  HWND item = ValItem(dlg, id);
  // The extra byte is for the terminator: a 3-byte text gets a buffer of 4, and the returned count
  // of 3 then trims it.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(item)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
  return text;
}

void TypeInto(DLG_CLASS& dlg, WORD id, const char* keys) {
  HWND item = ValItem(dlg, id);
  SetFocus(item);
  // With everything selected, the first key replaces the old text.
  SendMessageA(item, EM_SETSEL, 0, -1);
  QTest::keyClicks(NativeWidget(item), QString::fromUtf8(keys));
  PumpMessages();
}

void ComposeInto(DLG_CLASS& dlg, WORD id, const char* utf8) {
  HWND item = ValItem(dlg, id);
  SetFocus(item);
  SendMessageA(item, EM_SETSEL, 0, -1);
  // The preedit text stays empty and just the commit string is set, so the text arrives in one
  // piece without key presses.
  QInputMethodEvent event(QString(), {});
  event.setCommitString(QString::fromUtf8(utf8));
  QCoreApplication::sendEvent(NativeWidget(item), &event);
  PumpMessages();
}

void ClickSpin(DLG_CLASS& dlg, WORD spinId, bool up) {
  // The buttons are found by object name, so the up-down's widget must keep children named "up"
  // and "down".
  auto* button = ValWidget(dlg, spinId)->findChild<QToolButton*>(up ? QStringLiteral("up") : QStringLiteral("down"));
  QTest::mouseClick(button, Qt::LeftButton);
  PumpMessages();
}

void LeaveItem(DLG_CLASS& dlg) {
  SetFocus(ValItem(dlg, IDC_VAL_OTHER));
  PumpMessages();
}
