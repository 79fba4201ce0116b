/*
 * Holds the layouts of two small modal dialogs, one for a number and one for a line of text, and
 * registers both. They share the ids of the edit, OK and cancel; the buttons are 1006 and 1007,
 * not the IDOK and IDCANCEL of Windows, so code that runs them must test for these.
 */
#include "resources/input_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// ES_NUMBER refuses typed characters other than digits, a minus sign included. The spin starts
// where the edit ends (45 + 35 = 80), but its styles neither name a partner nor set a range.
const DlgTemplate kInputValue{
    IDD_INPUT,
    "値の入力",
    kDialog,
    125,
    75,
    {
        {kEditClass, IDC_INPUT_EDIT, "", kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT, 45, 20, 35, 14},
        {kUpDownClass, IDC_INPUT_SPIN, "Spin1", kChild, 80, 20, 10, 14},
        {kButtonClass, IDC_INPUT_OK, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 12, 50, 48, 14},
        {kButtonClass, IDC_INPUT_CANCEL, "ｷｬﾝｾﾙ", kChild | WS_TABSTOP | BS_PUSHBUTTON, 65, 50, 48, 14},
    }};

const DlgTemplate kInputText{
    IDD_INPUT_STR,
    "テキストの入力",
    kDialog,
    150,
    75,
    {
        // The drawing area every dialog may bind; this one draws nothing and stays hidden.
        {kStaticClass, IDC_INPUT_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 15, 38, 116, 6},
        {kEditClass, IDC_INPUT_EDIT, "", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 15, 20, 116, 14},
        {kButtonClass, IDC_INPUT_OK, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 22, 50, 50, 14},
        {kButtonClass, IDC_INPUT_CANCEL, "ｷｬﾝｾﾙ", kChild | WS_TABSTOP | BS_PUSHBUTTON, 78, 50, 50, 14},
    }};

}  // namespace

void RegisterInputDialogs() {
  RegisterDialogTemplate(&kInputValue);
  RegisterDialogTemplate(&kInputText);
}
