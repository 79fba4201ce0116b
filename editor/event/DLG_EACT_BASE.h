#pragma once
// The base of the kind dialogs: bound to the action the chooser edits, it sizes the action's
// parameter lists for the action's kind when it is made, stores the bound controls on OK,
// leaves them on cancel, and calls OnControlChanged when a bound control changes once the
// dialog is ready. A kind dialog derives from it, binds its controls in its constructor and
// registers them in its OnInitDialog (then calls OnControlChanged and sets m_bInit).

#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEventAct.h"

class DLG_EVENTACT;

class DLG_EACT_BASE : public DLG_CLASS {
 public:
  DLG_EACT_BASE(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);
  ~DLG_EACT_BASE() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override {}
  // A bound control changed (never before the dialog is ready).
  virtual void OnControlChanged() {}

  // Whether the action was just inserted: the kind dialog then writes its defaults.
  int IsNewAction() const;

  cEventAct* m_lpAct = nullptr;
  DLG_EVENTACT* m_lpChooser = nullptr;

 private:
  cEventAct m_Original;  // the action as the dialog found it
  int m_bApplied = 0;    // OK stored the controls
};

// Gives the action's lists the counts of its kind: new slots 0 or empty, surplus dropped.
void FitActionToKind(cEventAct& act);

// The procedure the chooser and the kind dialogs share: the close box closes with 0.
LRESULT EventActionDialogProc(DLG_CLASS* dlg, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
