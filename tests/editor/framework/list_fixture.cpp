/*
 * Puts two record lists into one dialog and adds a small editor that changes a record of the
 * second. Commands reach DLG_LISTTEST::OnCommand, which logs them, updates the selection and then
 * offers them to both lists. DLG_ACTEDIT answers itself by a posted command and writes straight
 * into its parent's m_Acts. Its behaviour and its results sit in static members shared by all its
 * instances, so values set by one test stay for the next. RegisterListTestDialogs has to run
 * before either dialog is opened.
 */
#include "tests/editor/framework/list_fixture.h"

#include "platform/core/message_queue.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "shared/util/text_util.h"
#include "tests/editor/framework/dialog_fixture.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const DlgTemplate kLists{
    IDD_FW_LISTS,
    "リストのテスト",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    260,
    170,
    {
        {kListBoxClass, IDC_FW_EVENTS, "", kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_SORT,
         8, 8, 120, 130},
        {kListBoxClass, IDC_FW_ACTS, "", kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 134, 8, 118, 130},
        {kEditClass, IDC_FW_FIELD, "", kChild | WS_TABSTOP | WS_BORDER, 8, 146, 60, 14},
        {kButtonClass, 1, "決定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 146, 50, 14},
        {kButtonClass, 2, "キャンセル", kChild | WS_TABSTOP | BS_PUSHBUTTON, 202, 146, 50, 14},
    }};

// Uses the same ids for its field and buttons as kLists, which works because ids need only be
// unique within one dialog.
const DlgTemplate kActEdit{IDD_FW_ACTEDIT,
                           "アクションの編集",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                           120,
                           50,
                           {
                               {kEditClass, IDC_FW_FIELD, "", kChild | WS_TABSTOP | WS_BORDER, 8, 8, 60, 14},
                               {kButtonClass, 1, "決定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 30, 50, 14},
                               {kButtonClass, 2, "キャンセル", kChild | WS_TABSTOP | BS_PUSHBUTTON, 62, 30, 50, 14},
                           }};

// Adds to the text already in `out`, so a prefix put there earlier stays. The second source record
// gives "村 (1,2)".
void EventText(std::string* out, int, cEvent* event) {
  AppendFormat(*out, "%s (%d,%d)", event->m_strName.c_str(), event->m_nX, event->m_nY);
}

void ActText(std::string* out, int index, cEventAct* act) { AppendFormat(*out, "[%d] 種類 %d", index, act->m_nKind); }

}  // namespace

void RegisterListTestDialogs() {
  // Comes first because it also brings up the UI layer, the message boxes and the sample menus.
  RegisterFrameworkTestDialogs();
  RegisterDialogTemplate(&kLists);
  RegisterDialogTemplate(&kActEdit);
  RegisterListCommandResources();
}

// LB_GETSEL answers above 0 for a selected row, 0 for an unselected one and LB_ERR (-1) on
// failure, so the test for > 0 leaves errors out. A failed LB_GETCOUNT gives -1 and thus an empty
// result.
std::vector<int> SelectedRows(HWND list) {
  std::vector<int> rows;
  int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendMessageA(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) rows.push_back(i);
  return rows;
}

// The number after "p" is the page count: an event 村 at 1, 2 with one page reads "村 1 2 p1".
std::string Describe(const cEvent& event) {
  return event.m_strName + " " + std::to_string(event.m_nX) + " " + std::to_string(event.m_nY) + " p" +
         std::to_string(event.m_Pages.count());
}

std::string Describe(const cEventAct& act) {
  std::string text = std::to_string(act.m_nKind);
  for (int value : act.m_Params) text += " " + std::to_string(value);
  return text;
}

cEvent MakeEvent(const char* name, int x, int y) {
  cEvent event;
  event.m_strName = name;
  event.m_nX = x;
  event.m_nY = y;
  return event;
}

// The parameters derive from the kind, so a record can still be told apart after its kind was
// edited. MakeAct(1) reads "1 10 11", and "9 10 11" once its kind is set to 9.
cEventAct MakeAct(int kind) {
  cEventAct act;
  act.m_nKind = kind;
  act.m_Params = {kind * 10, kind * 10 + 1};
  return act;
}

DLG_LISTTEST::DLG_LISTTEST(WND_MANAGER* registry, int eventMax, int actMax)
    : DLG_CLASS(IDD_FW_LISTS, nullptr, 1, registry) {
  BindClass<DLG_LISTTEST>();
  // Record 0 is hidden (start index 1), as on the database pages.
  m_SrcEvents = {MakeEvent("隠し", 0, 0), MakeEvent("村", 1, 2), MakeEvent("城", 3, 4), MakeEvent("森", 5, 6)};
  m_Acts = {MakeAct(1), MakeAct(2), MakeAct(3)};
  // Both parameter blocks hold addresses of this dialog's own members, so the dialog must stay
  // where it was built.
  m_EventParam.nID = IDC_FW_EVENTS;
  m_EventParam.bMultiSel = 1;
  m_EventParam.lpSrcVector = &m_SrcEvents;
  m_EventParam.lpVector = &m_Events;
  m_EventParam.lpEdit = &m_EditEvent;
  m_EventParam.bNumbering = 1;
  m_EventParam.nMin = 1;
  m_EventParam.nMax = eventMax;
  m_EventParam.nStart = 1;
  m_EventParam.bEndRow = 1;
  m_EventParam.lpfnText = EventText;
  m_ActParam.nID = IDC_FW_ACTS;
  m_ActParam.lpVector = &m_Acts;
  m_ActParam.nMin = 0;
  m_ActParam.nMax = actMax;
  m_ActParam.bEndRow = 1;
  m_ActParam.lpfnText = ActText;
}

// OnMessage sees WM_CLOSE too, but the dialog then closes with 0 whatever it answered.
LRESULT DLG_LISTTEST::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_LISTTEST::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_EventList.Create(this, &m_EventParam);
  m_ActList.Create(this, &m_ActParam);
  // The dialog keeps plain pointers to its two list members and does not own them.
  m_Ctrls.push_back(&m_EventList);
  m_Ctrls.push_back(&m_ActList);
  // The event list as on a database page, the action list as on the event dialog.
  m_EventList.SetKeyCommands(40030, 40031, 40032, 40082, 0, 40083, 0);
  m_EventList.SetMenuCommands(IDR_LIST_MENU_DB, 40027, 40024, 40025, 0, 0, 40081, 0);
  m_ActList.SetKeyCommands(40030, 40031, 40032, 0, 40069, 0, 40034);
  m_ActList.SetMenuCommands(IDR_LIST_MENU, 40027, 40024, 40025, 0, 40070, 0, 40029);
  // The accelerators are tied to the list windows, so both lists must have been created by now.
  AddAccelerator(m_EventList.m_hWnd, IDR_LIST_ACCEL_DB);
  AddAccelerator(m_ActList.m_hWnd, IDR_LIST_ACCEL);
  // Set last: commands that arrive while the lists are being set up are logged but not acted on.
  m_bInit = 1;
}

void DLG_LISTTEST::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  WORD id = LOWORD(wParam), code = HIWORD(wParam);
  m_Log.push_back("command " + std::to_string(id) + " " + std::to_string(code));
  if (m_bInit) {
    // The selection is brought up to date before the lists see the command below, so they work on
    // the current rows.
    if (id == IDC_FW_EVENTS && code == LBN_SELCHANGE) m_EventList.SyncSelection();
    if (id == IDC_FW_ACTS && code == LBN_SELCHANGE) m_ActList.SyncSelection();
    // Each command goes to the key and menu handlers of both lists, and only a nonzero answer is
    // logged, as in "key events 40030". The handlers are called on the members because the lists
    // are different template types; the base pointer serves only to tell them apart.
    for (auto [list, name] : {std::pair<CTRL_CLASS*, const char*>{&m_EventList, "events"}, {&m_ActList, "acts"}}) {
      int key = list == &m_EventList ? m_EventList.OnKeyCommand(wParam) : m_ActList.OnKeyCommand(wParam);
      int menu = list == &m_EventList ? m_EventList.OnMenuCommand(wParam) : m_ActList.OnMenuCommand(wParam);
      if (key) m_Log.push_back(std::string("key ") + name + " " + std::to_string(id));
      if (menu) m_Log.push_back(std::string("menu ") + name + " " + std::to_string(id));
    }
    if (id == 1 && code == BN_CLICKED) {
      // Stores the control values before the dialog closes.
      UpdateVars();
      Close(1);
    }
    if (id == 2 && code == BN_CLICKED) Close(0);
  }
  RedrawList();
}

int DLG_ACTEDIT::s_nAnswer = IDOK;
// Differs from the kinds 1 to 3 the list dialog starts with, so an edit is visible.
int DLG_ACTEDIT::s_nNewKind = 9;
int DLG_ACTEDIT::s_nOpened = 0;
HWND DLG_ACTEDIT::s_hAnchor = nullptr;

DLG_ACTEDIT::DLG_ACTEDIT(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                         int center)
    : DLG_CLASS(resourceId, parent, kind, registry, anchor, center) {
  BindClass<DLG_ACTEDIT>();
  // Kept in a static so that a test can check the anchor after the editor is gone.
  s_hAnchor = m_hAnchor;
}

LRESULT DLG_ACTEDIT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}

void DLG_ACTEDIT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  ++s_nOpened;
  m_bInit = 1;
  // Posted, not sent, so the answer arrives after this handler has returned. m_bInit must be set
  // before it is handled, or OnCommand would ignore it and the editor would stay open.
  PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(s_nAnswer, BN_CLICKED), 0);
}

void DLG_ACTEDIT::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_bInit) return;
  if (LOWORD(wParam) == IDOK) {
    // The cast is unchecked: this editor may only be opened with a DLG_LISTTEST as its parent.
    auto* owner = static_cast<DLG_LISTTEST*>(m_lpParentDlg);
    int index = owner->m_ActList.GetDataPos();
    // With no current record, GetDataPos is negative and nothing is changed, yet the editor still
    // closes with 1.
    if (index >= 0) owner->m_Acts.at(index).m_nKind = s_nNewKind;
    Close(1);
  } else if (LOWORD(wParam) == IDCANCEL) {
    Close(0);
  }
}
