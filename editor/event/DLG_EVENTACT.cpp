/*
 * Turns a click on a kind button into a run of that kind's dialog and ends the chooser with its
 * result. Entry combines the button id, dialog template and initial-event permission of a kind;
 * m_Table and m_Buttons hold these in parallel, both indexed by kind. OnCommand looks the kind up
 * by button id, and RunKind writes it into the action and calls the creator found for the
 * template. Creators set at run time take precedence over the built-in ones.
 */
#include "editor/event/DLG_EVENTACT.h"

#include "editor/event/kind_dialog_creators.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/records/cEventAct.h"
#include "shared/vocabulary/event_action_kinds.h"

#include <map>

namespace {

// Dialog templates of kinds 1 to 23, by kind.
constexpr WORD kKindDialogs[kEventActionKindCount] = {
    0,   171, 202, 186, 174, 214, 176, 215, 224, 221, 185, 177, 178, 189,
    201, 179, 222, 175, 199, 200, 187, 229, 183, 184, 0,   0,   0,
};

// The map is built on first use, so SetCreator also works from another file's static
// initialisation.
std::map<WORD, KindDialogCreator>& Creators() {
  static std::map<WORD, KindDialogCreator> creators;
  return creators;
}

}  // namespace

// Button ids follow the kinds from 1: kind 1 gets the first id, kind 3 the first plus 2. Kind 0
// and kinds past the last button keep id 0, and a kind outside the table gives an entry of zeros.
EventActButton DLG_EVENTACT::Entry(int kind) {
  EventActButton entry;
  if (kind < 0 || kind >= kEventActionKindCount) return entry;
  if (kind >= 1 && kind <= IDC_EVENTACT_LAST_BUTTON - IDC_EVENTACT_FIRST_BUTTON + 1)
    entry.wButtonId = static_cast<WORD>(IDC_EVENTACT_FIRST_BUTTON + kind - 1);
  entry.wDialogId = kKindDialogs[kind];
  entry.nInitialEvent = EventActionKinds[kind].initialEvent;
  return entry;
}

KindDialogCreator DLG_EVENTACT::FindCreator(WORD dialogId) {
  auto it = Creators().find(dialogId);
  return it == Creators().end() ? BuiltInKindDialog(dialogId) : it->second;
}

// A null creator removes the entry, after which FindCreator answers the built-in one again.
void DLG_EVENTACT::SetCreator(WORD dialogId, KindDialogCreator creator) {
  if (creator)
    Creators()[dialogId] = creator;
  else
    Creators().erase(dialogId);
}

// A kind with a button but no dialog needs no creator. In the initial event the permission must be
// exactly 1; other values refuse the kind.
bool DLG_EVENTACT::KindEnabled(int kind, bool initialEvent) {
  EventActButton entry = Entry(kind);
  if (!entry.wButtonId) return false;
  if (initialEvent && entry.nInitialEvent != 1) return false;
  return !entry.wDialogId || FindCreator(entry.wDialogId);
}

DLG_EVENTACT::DLG_EVENTACT(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cEventAct* act,
                           int newAction, int initialEvent)
    : DLG_CLASS(IDD_EVENTACT, parent, 1, registry, anchor, anchor ? 1 : 0),
      m_lpAct(act),
      m_bNewAction(newAction),
      m_bInitialEvent(initialEvent),
      m_lpAnchor(anchor) {
  RegisterEventActionDialogs();
  BindClass<DLG_EVENTACT>();
  for (int kind = 0; kind < kEventActionKindCount; ++kind) m_Table.push_back(Entry(kind));
  // Sized once, before the window exists: OnInitDialog puts the addresses of these elements into
  // m_Ctrls, and a later resize could leave them dangling.
  m_Buttons.resize(m_Table.size());
  for (std::size_t kind = 0; kind < m_Table.size(); ++kind) m_Buttons[kind].m_Param.nID = m_Table[kind].wButtonId;
}

DLG_EVENTACT::~DLG_EVENTACT() {
  SafeDeleteWnd(m_lpKindDialog);
  Close(0);
}

void DLG_EVENTACT::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
  for (std::size_t kind = 0; kind < m_Buttons.size(); ++kind) {
    CTRL_BUTTON_CLASS& button = m_Buttons[kind];
    if (!button.m_Param.nID) continue;
    button.Create(this);
    m_Ctrls.push_back(&button);
    SetWindowTextA(button.m_hWnd, EventActionKinds[kind].name);
    button.Enable(KindEnabled(static_cast<int>(kind), m_bInitialEvent != 0) ? TRUE : FALSE);
  }
  UpdateCtrls();
  if (!m_bNewAction && m_lpAct) {
    EventActButton entry = Entry(m_lpAct->m_nKind);
    // SendMessageA returns only after the command is handled, so the kind dialog runs inside this
    // call. A kind without a button sends id 0, which OnCommand ignores, and the chooser stays
    // open.
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(entry.wButtonId, BN_CLICKED), 0);
  }
  m_bInit = 1;
}

// Needs an action, which OnCommand checks. The kind is written before the dialog is created, so
// the dialog finds it in place; on result 0 the caller puts the old one back.
int DLG_EVENTACT::RunKind(int kind) {
  m_lpAct->m_nKind = kind;
  WORD dialogId = m_Table[static_cast<std::size_t>(kind)].wDialogId;
  if (!dialogId) return 1;
  KindDialogCreator creator = FindCreator(dialogId);
  if (!creator) return 0;
  SetEnabled(false);
  int result = creator(this, dialogId);
  SetEnabled(true);
  return result;
}

void DLG_EVENTACT::OnCommand(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  // Id 0 must stop here, because kinds without a button carry it in the table and would match in
  // the loop below.
  if (!AcceptCommand(id) || id == 0) return;
  if (id == IDCANCEL) {
    // Escape: the chooser has no cancel button, so the system's cancel command closes it as
    // its close box does.
    Close(0);
    return;
  }
  DLG_CLASS::OnCommand(wParam, lParam);
  if (!m_lpAct) return;
  for (int kind = 0; kind < kEventActionKindCount; ++kind) {
    if (m_Table[static_cast<std::size_t>(kind)].wButtonId != id) continue;
    // A disabled button sends nothing; the same holds for a command that names it.
    if (!KindEnabled(kind, m_bInitialEvent != 0)) return;
    int previousKind = m_lpAct->m_nKind;
    int result = RunKind(kind);
    // Cancelling keeps the old kind: an action of kind 5 whose kind 9 dialog answers 0 is kind 5
    // again.
    if (!result) m_lpAct->m_nKind = previousKind;
    Close(result);
    return;
  }
}

LRESULT DLG_EVENTACT::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EventActionDialogProc(this, window, message, wParam, lParam);
}

// Painting the chooser makes the parent dialog redraw its list; without a parent a message reports
// that this is not possible.
void DLG_EVENTACT::OnPaint() {
  if (m_lpParentDlg)
    m_lpParentDlg->RedrawList();
  else
    ECMSP("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}
