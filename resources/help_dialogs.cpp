/*
 * Builds the database's help page and the dialog for editing one body text, then registers them
 * with the resources the record lists share. Each builder starts from a template without items and
 * passes it to the Add helpers one control at a time. The results are kept in a static array,
 * because registration is given their addresses.
 */
#include "resources/help_dialogs.h"

#include "resources/database_dialogs.h"
#include "resources/dialog_styles.h"
#include "resources/list_commands.h"

namespace {

using namespace dialog_style;

// The body frame ends at x 534 and y 408 (148 + 386, 46 + 362), inside the page of 541 by 422. A
// control added to it has to stay within those edges.
DlgTemplate MakeHelpPage() {
  DlgTemplate page{IDD_DB_HELP, "　ヘルプ　", kPageStyle, 541, 422, {}};
  AddRecordColumn(page, IDC_HELP_LIST);
  Add(page, kStaticClass, 1032, "親見出し", kLabel, 148, 9, 40, 10);
  Add(page, kEditClass, IDC_HELP_PARENT, "", kEdit, 192, 7, 200, 13);
  Add(page, kStaticClass, 1034, "見出し", kLabel, 148, 27, 40, 10);
  Add(page, kEditClass, IDC_HELP_HEADING, "", kEdit, 192, 25, 200, 13);
  Add(page, kButtonClass, 1042, "本文", kGroup, 148, 46, 386, 362);
  Add(page, kListBoxClass, IDC_HELP_BODY_LIST, "", kList, 156, 60, 370, 322);
  Add(page, kButtonClass, IDC_HELP_BODY_INSERT, "挿入", kTab, 156, 388, 40, 14);
  Add(page, kButtonClass, IDC_HELP_BODY_EDIT, "編集", kTab, 200, 388, 40, 14);
  Add(page, kButtonClass, IDC_HELP_BODY_DELETE, "削除", kTab, 244, 388, 40, 14);
  return page;
}

// Cancel ends at x 304 (250 + 54), flush with the text field (7 + 297).
DlgTemplate MakeTextDialog() {
  DlgTemplate dialog{IDD_HELP_TEXT, "本文", kModalStyle, 311, 331, {}};
  // ES_WANTRETURN makes Enter start a new line; without it Enter would press the default button,
  // OK.
  Add(dialog, kEditClass, IDC_TEXT_EDIT, "",
      kTab | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 7, 7, 297, 270);
  Add(dialog, kStaticClass, 1089, "☆「#P0～X.」でシンボル画像の表示", kLabel, 7, 283, 180, 10);
  Add(dialog, kStaticClass, 1101, "参照：#P", kLabel, 7, 299, 40, 10);
  // The height of 100 includes the opened list, so it may reach below the dialog's 331 units; the
  // closed box is one line high.
  Add(dialog, kComboBoxClass, IDC_TEXT_SYMBOL, "", kCombo, 48, 297, 48, 100);
  Add(dialog, kStaticClass, IDC_TEXT_SYMBOL_PICTURE, "", kChild | SS_OWNERDRAW, 102, 292, 22, 22);
  Add(dialog, kButtonClass, IDC_TEXT_OK, "OK", kTab | BS_DEFPUSHBUTTON, 190, 310, 54, 14);
  Add(dialog, kButtonClass, IDC_TEXT_CANCEL, "ｷｬﾝｾﾙ", kTab, 250, 310, 54, 14);
  return dialog;
}

}  // namespace

void RegisterHelpDialogs() {
  // Built on the first call and kept, so a later call registers the same objects again.
  static const DlgTemplate dialogs[] = {MakeHelpPage(), MakeTextDialog()};
  for (const DlgTemplate& dialog : dialogs) RegisterDialogTemplate(&dialog);
  RegisterListCommandResources();
}
