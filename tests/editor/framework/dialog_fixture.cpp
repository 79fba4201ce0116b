/*
 * Builds a dialog from a static template and records what happens to it as lines of text. Messages
 * enter at DialogProc, which logs keys and scrolls and hands everything on to OnMessage; the
 * command handler and the probe controls add their own lines. They all write to the dialog's one
 * m_Log, so its order is the order of the calls. RegisterFrameworkTestDialogs has to run before a
 * dialog is opened, since it registers the template. The two pump helpers then drive the message
 * queue from the test.
 */
#include "tests/editor/framework/dialog_fixture.h"

#include "editor/boxes/EditorBoxBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "resources/sample_menus.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <string>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Registered by address, so it has static storage. The first list box takes extended selection and
// the second a single one. Ids 1 and 2 are IDOK and IDCANCEL.
const DlgTemplate kTest{
    IDD_FW_TEST,
    "テスト設定",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    240,
    150,
    {
        {kStaticClass, IDC_FW_LABEL, "番号", kChild | SS_LEFT, 8, 10, 30, 10},
        {kEditClass, IDC_FW_EDIT, "", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 8, 60, 14},
        {kEditClass, IDC_FW_EDIT2, "", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 40, 26, 60, 14},
        {kComboBoxClass, IDC_FW_COMBO, "", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 110, 8, 60, 60},
        {kListBoxClass, IDC_FW_LIST, "", kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, 8, 46, 90, 56},
        {kListBoxClass, IDC_FW_LIST2, "", kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 104, 46, 66, 56},
        {kStaticClass, IDC_FW_PICTURE, "", kChild | SS_OWNERDRAW, 176, 8, 50, 50},
        {kScrollBarClass, 1196, "", kChild | SBS_HORZ, 0, 0, 10, 10},
        {kScrollBarClass, 1197, "", kChild | SBS_VERT, 0, 0, 10, 10},
        {kButtonClass, IDC_FW_ADD, "追加", kChild | WS_TABSTOP | BS_PUSHBUTTON, 8, 108, 50, 14},
        {kButtonClass, 1, "決定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 108, 50, 14},
        {kButtonClass, 2, "キャンセル", kChild | WS_TABSTOP | BS_PUSHBUTTON, 176, 108, 50, 14},
    }};

}  // namespace

void RegisterFrameworkTestDialogs() {
  EnsureUiLayer();
  InstallEditorBoxes();
  // The flag keeps the sample menus to one registration per process, while the other steps run on
  // every call.
  static bool menus = false;
  if (!menus) RegisterSampleMenus();
  menus = true;
  RegisterDialogTemplate(&kTest);
}

void ServeThroughRegistry(WND_MANAGER& registry) {
  MSG message;
  for (int round = 0; round < 10; ++round) {
    bool any = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      // A message the registry takes is finished here; translating or dispatching it as well would
      // handle it twice.
      if (registry.PreTranslate(&message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (!any) break;
  }
}

CTRL_PROBE::CTRL_PROBE(WORD id, int type, std::vector<std::string>* log, int* value)
    : m_wParamId(id), m_lpValue(value), m_pLog(log) {
  m_nType = type;
}

// A probe without a log stays silent, so the pointer may be null.
void CTRL_PROBE::Log(const char* what) {
  if (m_pLog) m_pLog->push_back(std::string(what) + " " + std::to_string(m_nID));
}

// A probe with no bound int logs the call and leaves its window text alone.
void CTRL_PROBE::UpdateCtrl() {
  Log("update");
  if (m_lpValue) SetWindowText(std::to_string(*m_lpValue).c_str());
}

// While the dialog holds its store lock, the bound int keeps its value and the entry reads
// "locked" instead of "store". "store" is logged even when no int is bound.
void CTRL_PROBE::UpdateVar() {
  if (m_lpDlg && m_lpDlg->m_bStoreLock) {
    Log("locked");
    return;
  }
  Log("store");
  if (!m_lpValue) return;
  // Holds up to 31 characters and the terminator. atoi below reads "12x" as 12 and text without a
  // leading number as 0.
  char text[32] = {};
  GetWindowTextA(m_hWnd, text, sizeof(text));
  *m_lpValue = std::atoi(text);
}

// One change leaves two entries, "change 1077" and then "store 1077" or "locked 1077".
void CTRL_PROBE::OnChange() {
  Log("change");
  UpdateVar();
}

void CTRL_PROBE::EndUpdate() {
  Log("end");
  if (m_nType == CTRL_TYPE_LIST) SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
}

// Answers with m_nAnswer, which a test sets beforehand to choose what the dialog gets back.
LRESULT CTRL_PROBE::OnNotify(WPARAM, NMHDR*) {
  Log("notify");
  return m_nAnswer;
}

LRESULT CTRL_PROBE::OnScroll(WPARAM, LPARAM) {
  Log("scroll");
  return m_nAnswer;
}

// Builds its entry itself because Log ends with the id, while here the key and the control flag
// follow it.
void CTRL_PROBE::OnKeyDown(int key, LPARAM, int control) {
  if (m_pLog)
    m_pLog->push_back("key " + std::to_string(m_nID) + " " + std::to_string(key) + " " + std::to_string(control));
}

DLG_FWTEST::DLG_FWTEST(WND_MANAGER* registry, DLG_CLASS* parent, BYTE scrollFlags, WORD resourceId)
    : DLG_CLASS(resourceId, parent, 1, registry) {
  BindClass<DLG_FWTEST>();
  m_byScrollFlags = scrollFlags;
  FillControls();
}

DLG_FWTEST::DLG_FWTEST(WND_MANAGER* registry, CTRL_CLASS* anchor, int center)
    : DLG_CLASS(IDD_FW_TEST, nullptr, 1, registry, anchor, center) {
  BindClass<DLG_FWTEST>();
  FillControls();
}

// Only a modeless dialog takes itself out of its manager, so the manager must outlive it.
DLG_FWTEST::~DLG_FWTEST() {
  if (m_bModeless && m_pManager) m_pManager->Remove(this);
}

// The probes keep the addresses of this dialog's m_Log and m_nValue, so a copied dialog would
// still write to the original. Only the edit is bound to the int.
void DLG_FWTEST::FillControls() {
  m_Probes = {CTRL_PROBE(IDC_FW_EDIT, CTRL_TYPE_EDITVAL, &m_Log, &m_nValue),
              CTRL_PROBE(IDC_FW_COMBO, CTRL_TYPE_COMBO, &m_Log),
              CTRL_PROBE(IDC_FW_LIST, CTRL_TYPE_LIST, &m_Log),
              CTRL_PROBE(IDC_FW_LIST2, CTRL_TYPE_LIST, &m_Log)};
  m_Buttons = {CTRL_BUTTON_CLASS(IDC_FW_ADD), CTRL_BUTTON_CLASS(1), CTRL_BUTTON_CLASS(2)};
  m_Labels = {CTRL_LABEL_CLASS(IDC_FW_LABEL)};
}

// The base constructor has already bound DLG_FWTEST; this second call binds the derived class.
DLG_FWOTHER::DLG_FWOTHER(WND_MANAGER* registry) : DLG_FWTEST(registry) { BindClass<DLG_FWOTHER>(); }

// Logs before OnMessage runs, so "keydown 40" stands ahead of the entries its handling adds. A
// WM_VSCROLL with code 1 from a scroll bar control gives "vscroll 1 bar"; with lParam 0 it ends in
// "none".
LRESULT DLG_FWTEST::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_HOOKKEY) {
    const char* kind = message == WM_KEYDOWN ? "keydown " : message == WM_KEYUP ? "keyup " : "hookkey ";
    m_Log.push_back(kind + std::to_string(wParam));
  }
  if (message == WM_VSCROLL || message == WM_HSCROLL)
    m_Log.push_back(std::string(message == WM_VSCROLL ? "vscroll " : "hscroll ") + std::to_string(LOWORD(wParam)) +
                    (lParam ? " bar" : " none"));
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_FWTEST::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Create(this, PICTURE_PARAM{IDC_FW_PICTURE, 0, 0, -1, -1});
  AddCtrls(m_Probes);
  AddCtrls(m_Buttons);
  AddCtrls(m_Labels);
  // Drops what was logged while the controls were attached, so a test's log starts with the
  // entries of UpdateCtrls.
  m_Log.clear();
  UpdateCtrls();
  // Lets buttons 1 and 2 close the dialog; set before the hook so that m_OnInit can already use
  // them.
  m_bInit = 1;
  if (m_OnInit) m_OnInit(*this);
}

// A refused command leaves no trace. An accepted one is logged after the base class has handled
// it, so entries the base causes come before "command 1 0".
void DLG_FWTEST::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  m_Log.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
  if (m_bInit && LOWORD(wParam) == 1 && HIWORD(wParam) == BN_CLICKED) {
    // Reads the controls back before the dialog closes. Closing with 7 tells this way out from
    // cancel and WM_CLOSE, which pass 0.
    UpdateVars();
    Close(7);
  } else if (m_bInit && LOWORD(wParam) == 2 && HIWORD(wParam) == BN_CLICKED) {
    Close(0);
  }
  RedrawList();
}

// Tests the condition before each pump, so one that already holds pumps nothing. Running out of
// rounds is not reported; the caller has to check the condition again.
void PumpUntil(const std::function<bool()>& done, int rounds) {
  for (int i = 0; i < rounds && !done(); ++i) PumpMessages();
}
