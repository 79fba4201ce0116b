/*
 * Lays out the game export dialog as one constant table and hands it to the dialog manager. The
 * items run from the folder at the top to the two buttons at the bottom, which in a Windows dialog
 * is also the order of the Tab key. The table carries layout and fixed captions alone; the edits,
 * the sound font list and the progress line start out empty.
 */
#include "resources/game_export_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// For items that take the focus. Labels and the progress items use kChild, so Tab passes over
// them.
constexpr DWORD kTab = kChild | WS_TABSTOP;

// What goes where, what it carries, then the progress and the two buttons.
const DlgTemplate kGameExportDialog{
    IDD_GAME_EXPORT, "ゲームの書き出し", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 164,
    {{kStaticClass, 0xFFFF, "書き出し先のフォルダ", kChild, 8, 8, 284, 10},
     {kEditClass, IDC_GE_FOLDER, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 8, 19, 236, 13},
     {kButtonClass, IDC_GE_FOLDER_BROWSE, "参照...", kTab | BS_PUSHBUTTON, 248, 18, 44, 15},
     {kStaticClass, 0xFFFF, "バージョン", kChild, 8, 40, 60, 10},
     {kEditClass, IDC_GE_VERSION, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 72, 38, 60, 13},
     {kStaticClass, 0xFFFF, "MIDI の音色", kChild, 8, 58, 60, 10},
     {kComboBoxClass, IDC_GE_SOUNDFONT, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 72, 56, 220, 80},
     {kStaticClass, 0xFFFF, "アイコン (PNG、空欄ならゲームのもの)", kChild, 8, 76, 284, 10},
     {kEditClass, IDC_GE_ICON, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 8, 87, 284, 13},
     {kStaticClass, IDC_GE_PROGRESS, "", kChild, 8, 108, 284, 10},
     {kProgressClass, IDC_GE_PROGRESS_BAR, "", kChild, 8, 120, 284, 10},
     {kButtonClass, IDC_GE_OK, "書き出し", kTab | BS_DEFPUSHBUTTON, 178, 142, 54, 15},
     {kButtonClass, IDC_GE_CANCEL, "ｷｬﾝｾﾙ", kTab | BS_PUSHBUTTON, 238, 142, 54, 15}}};

}  // namespace

// The template has static storage, so the address handed over stays valid for the whole run.
void RegisterGameExportDialog() { RegisterDialogTemplate(&kGameExportDialog); }
