/*
 * Supplies the help menu that other menu bars take in by value, and the version box that it leads
 * to. The box's version, licence and library fields are empty in the template.
 */
#include "resources/help_menu.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "resources/dialog_styles.h"

namespace {

using namespace dialog_style;

DlgTemplate MakeAboutDialog() {
  DlgTemplate dialog{IDD_ABOUT, "バージョン情報", kModalStyle, 280, 196, {}};
  Add(dialog, kStaticClass, IDC_ABOUT_VERSION, "", kLabel, 10, 10, 260, 10);
  Add(dialog, kStaticClass, IDC_ABOUT_LICENCE, "", kLabel, 10, 26, 260, 20);
  Add(dialog, kButtonClass, kNoId, "使用しているライブラリ", kGroup, 6, 50, 268, 120);
  // Read-only text can still be scrolled, selected and copied.
  Add(dialog, kEditClass, IDC_ABOUT_LIBRARIES, "",
      kTab | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 12, 62, 256, 102);
  Add(dialog, kButtonClass, IDC_ABOUT_OK, "OK", kTab | BS_DEFPUSHBUTTON, 220, 176, 54, 14);
  return dialog;
}

}  // namespace

// The main menu calls this while its own constants are being initialised. It uses literals and
// constants alone, so the order in which source files are initialised does not matter; keep it
// free of other global objects.
MenuItemTemplate HelpMenuTemplate() {
  return {"ヘルプ(&H)",
          0,
          0,
          {{"マニュアル(&M)\tF1", ID_HELP_MANUAL, 0, {}}, {"バージョン情報(&A)", ID_HELP_ABOUT, 0, {}}}};
}

void RegisterAboutDialog() {
  static const DlgTemplate dialog = MakeAboutDialog();
  RegisterDialogTemplate(&dialog);
}
