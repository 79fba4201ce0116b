/*
 * Ties a kind dialog to the action being edited: the constructor copies the action and sizes its
 * lists, OK stores the controls, and the destructor puts the copied lists back unless OK was
 * reached. Messages pass through EventActionDialogProc, which repaints the dialog after the ones
 * it handles.
 */
#include "editor/event/DLG_EACT_BASE.h"

#include "editor/event/DLG_EVENTACT.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "shared/records/cEventAct.h"
#include "shared/vocabulary/event_action_kinds.h"

void FitActionToKind(cEventAct& act) {
  const EventActionKind& kind = EventActionKindAt(act.m_nKind);
  act.m_Params.resize(static_cast<std::size_t>(kind.paramCount), 0);
  act.m_Texts.resize(static_cast<std::size_t>(kind.textCount));
}

DLG_EACT_BASE::DLG_EACT_BASE(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                             int anchorFlag)
    : DLG_CLASS(resourceId, chooser, 1, registry, anchor, anchorFlag), m_lpChooser(chooser) {
  m_lpAct = chooser ? chooser->m_lpAct : nullptr;
  if (!m_lpAct) return;
  m_Original = *m_lpAct;
  FitActionToKind(*m_lpAct);
}

DLG_EACT_BASE::~DLG_EACT_BASE() {
  Close(0);
  // Undoes the resize as well as any edits. The action is written to here, so it must outlive the
  // dialog.
  if (m_lpAct && !m_bApplied) {
    m_lpAct->m_Params = m_Original.m_Params;
    m_lpAct->m_Texts = m_Original.m_Texts;
  }
}

int DLG_EACT_BASE::IsNewAction() const { return m_lpChooser ? m_lpChooser->m_bNewAction : 0; }

void DLG_EACT_BASE::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  if (m_lpChooser && m_lpChooser->m_lpParentDlg) m_lpChooser->m_lpParentDlg->RedrawList();
  DLG_CLASS::OnInitDialog(wParam, lParam);
  m_Picture.Show(0);
}

void DLG_EACT_BASE::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (!AcceptCommand(LOWORD(wParam))) return;
  DLG_CLASS::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_EACT_OK:
      UpdateVars();
      // Without this flag the destructor would put the old lists back over the values UpdateVars
      // has just stored.
      m_bApplied = 1;
      Close(1);
      return;
    case IDC_EACT_CANCEL: Close(0); return;
    default: break;
  }
  if (m_bInit && GetChangedCtrl(wParam)) OnControlChanged();
}

LRESULT DLG_EACT_BASE::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return EventActionDialogProc(this, window, message, wParam, lParam);
}

LRESULT EventActionDialogProc(DLG_CLASS* dlg, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = dlg->OnMessage(window, message, wParam, lParam);
  // The close box counts as handled whatever OnMessage returned, so it reaches the repaint and
  // returns 1.
  if (message == WM_CLOSE) {
    dlg->Close(0);
  } else if (!handled) {
    return 0;
  }
  dlg->OnPaint();
  return 1;
}
