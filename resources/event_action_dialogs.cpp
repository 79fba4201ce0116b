/*
 * Builds the action chooser's template in a loop at static initialization and registers it, with
 * button ids in unbroken order so that a kind follows from its id.
 */
#include "resources/event_action_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr short kColumnX[3] = {7, 124, 241};
constexpr short kButtonWidth = 110;
constexpr short kButtonHeight = 16;

// Kinds 1-9, 10-18 and 19-25 in three columns, 20 dialog units apart; the captions come from
// the action-kind table when the chooser opens.
DlgTemplate MakeChooser() {
  DlgTemplate dialog{IDD_EVENTACT, "イベントのアクション", kDialog, 358, 190, {}};
  dialog.items.push_back({kStaticClass, IDC_EACT_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1});
  for (WORD id = IDC_EVENTACT_FIRST_BUTTON; id <= IDC_EVENTACT_LAST_BUTTON; ++id) {
    int index = id - IDC_EVENTACT_FIRST_BUTTON;
    // The first two columns hold nine buttons each, the third the remaining seven. Id 1277 has
    // index 10, so it goes to column 1, row 1, at y = 8 + 20 = 28.
    int column = index < 9 ? 0 : index < 18 ? 1 : 2;
    int row = index - column * 9;
    dialog.items.push_back({kButtonClass, id, "", kChild | WS_TABSTOP | BS_PUSHBUTTON, kColumnX[column],
                            static_cast<short>(8 + row * 20), kButtonWidth, kButtonHeight});
  }
  return dialog;
}

const DlgTemplate kChooser = MakeChooser();

}  // namespace

void RegisterEventActionDialogs() { RegisterDialogTemplate(&kChooser); }
