#include "resources/check_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// A line on the state of the check above the findings, one a row; the window lays them out
// again when it is resized.
const DlgTemplate kCheckList{
    IDD_CHECK_LIST,
    "プロジェクトの検査",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    360,
    160,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kStaticClass, IDC_CHK_SUMMARY, "", kChild | SS_LEFT, 4, 3, 352, 10},
     {kListBoxClass, IDC_CHK_LIST, "", kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 4, 15,
      352, 141}}};

}  // namespace

void RegisterCheckDialogs() { RegisterDialogTemplate(&kCheckList); }
