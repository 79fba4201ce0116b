#pragma once
// The action chooser: one button per action kind. A button sets the kind of the action being
// edited and opens that kind's dialog; the chooser then ends with the dialog's result (1 after
// OK). Kinds without a dialog (stage clear, game over) end it with 1 at once. Editing an
// existing action goes straight to its kind's dialog. In the initial event only the kinds the
// initial event allows can be chosen; kinds whose dialog has no creator yet stay disabled.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/util/color_util.h"

#include <vector>

class cEventAct;
class DLG_EVENTACT;

// Makes, runs and deletes one kind dialog for `dialogId`; answers its result.
using KindDialogCreator = int (*)(DLG_EVENTACT* chooser, WORD dialogId);

struct EventActButton {
  WORD wButtonId = 0;  // 0: the kind has no button
  WORD wDialogId = 0;  // 0: the kind has no dialog
  int nInitialEvent = 0;
};

class DLG_EVENTACT : public DLG_CLASS {
 public:
  // `act` is the action under the event editor's selected row; `anchor` its action list.
  DLG_EVENTACT(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cEventAct* act, int newAction,
               int initialEvent);
  ~DLG_EVENTACT() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // Runs a kind dialog of class T: made with the chooser as parent, anchored to the action list,
  // run without hiding or disabling other windows, deleted afterwards.
  template <class T>
  int OpenKindDialog(WORD dialogId) {
    T* dialog = new T(dialogId, this, m_pManager, m_lpAnchor, 1);
    m_lpKindDialog = dialog;
    int result = dialog->DoModal(0);
    SafeDeleteWnd(m_lpKindDialog);
    return result;
  }

  // The creator of the kind dialog with that template: one set here, else the built-in one;
  // null while neither exists.
  static KindDialogCreator FindCreator(WORD dialogId);
  static void SetCreator(WORD dialogId, KindDialogCreator creator);
  // The table entry of each kind (27 entries).
  static EventActButton Entry(int kind);
  // Whether the chooser offers `kind` (a button, a dialog that exists or none needed, and in the
  // initial event the kind's permission).
  static bool KindEnabled(int kind, bool initialEvent);

  cEventAct* m_lpAct = nullptr;
  int m_bNewAction = 0;
  int m_bInitialEvent = 0;
  CTRL_CLASS* m_lpAnchor = nullptr;
  DLG_EACT_BASE* m_lpKindDialog = nullptr;
  std::vector<EventActButton> m_Table;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;

 private:
  int RunKind(int kind);
};
