/*
 * Describes one dialog that contains each control class the window layer offers a table for here,
 * from labels and edits to a trackbar and a scroll bar, and registers it. It is a single constant
 * table, so a test that opens it by id sees fixed sizes, texts and styles.
 */
#include "resources/sample_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The picture, the note and the cancel button all end at x 232 (186 + 46, 100 + 132, 182 + 50),
// which leaves 8 units to the right edge. The spin touches the edit it stands beside (50 + 90 =
// 140). The note needs ES_WANTRETURN, because Enter would otherwise press the default button.
const DlgTemplate kSample{
    IDD_SAMPLE,
    "ユニット設定",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    240,
    160,
    {
        {kStaticClass, static_cast<WORD>(IDC_SAMPLE_LABEL), "名前", kChild | SS_LEFT, 8, 10, 40, 10},
        {kEditClass, static_cast<WORD>(IDC_SAMPLE_EDIT), "", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 8, 90, 14},
        {kUpDownClass, static_cast<WORD>(IDC_SAMPLE_SPIN), "", kChild, 140, 8, 10, 14},
        {kButtonClass, static_cast<WORD>(IDC_SAMPLE_CHECK), "魔法を使う", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 8, 28, 90, 10},
        {kComboBoxClass, static_cast<WORD>(IDC_SAMPLE_COMBO), "", kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 100, 26, 70, 60},
        {kListBoxClass, static_cast<WORD>(IDC_SAMPLE_LIST), "",
         kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, 8, 44, 90, 64},
        {kTrackbarClass, static_cast<WORD>(IDC_SAMPLE_SLIDER), "", kChild | WS_TABSTOP, 100, 44, 80, 14},
        {kStaticClass, static_cast<WORD>(IDC_SAMPLE_PICTURE), "", kChild | SS_OWNERDRAW, 186, 8, 46, 46},
        {kScrollBarClass, static_cast<WORD>(IDC_SAMPLE_SCROLL), "", kChild | SBS_HORZ, 100, 64, 80, 10},
        {kEditClass, static_cast<WORD>(IDC_SAMPLE_NOTE), "",
         kChild | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 100, 78, 132, 30},
        {kButtonClass, static_cast<WORD>(IDC_SAMPLE_OK), "決定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 124, 138, 50, 14},
        {kButtonClass, static_cast<WORD>(IDC_SAMPLE_CANCEL), "キャンセル", kChild | WS_TABSTOP | BS_PUSHBUTTON, 182, 138, 50, 14},
    }};

}  // namespace

void RegisterSampleDialogs() { RegisterDialogTemplate(&kSample); }
