/*
 * Shows the modal version box, whose three text fields are filled once when the dialog is
 * initialised. ShowAboutBox returns only after the box has been closed.
 */
#include "editor/help/DLG_ABOUT.h"

#include "editor/help/about_text.h"
#include "platform/ui/dialogs.h"
#include "resources/help_menu.h"

namespace {

INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, AboutVersionLine().c_str());
      SetDlgItemTextA(dialog, IDC_ABOUT_LICENCE, AboutLicenceText().c_str());
      SetDlgItemTextA(dialog, IDC_ABOUT_LIBRARIES, AboutLibrariesText().c_str());
      return TRUE;
    case WM_COMMAND:
      // IDCANCEL is what Esc and the close box send, so they end the dialog just as the button
      // does.
      if (LOWORD(wParam) == IDC_ABOUT_OK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void ShowAboutBox(HWND owner) {
  RegisterAboutDialog();
  DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_ABOUT), owner, AboutProc, 0);
}
