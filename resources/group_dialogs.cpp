/*
 * Describes two windows as constant tables, a list of position groups and an editor that shows a
 * map view with scroll bars and a row of fields, and registers both. Each must be registered
 * before code opens it by its id. OK and cancel have the same ids in both windows, and id 1075 is
 * a hidden item in the list but the visible map view in the editor, so an id has a meaning only
 * together with its dialog.
 */
#include "resources/group_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text run past the width of the field; without it typing would stop at
// the right edge.
constexpr DWORD kText = kTab | WS_BORDER | ES_AUTOHSCROLL;
// A group box is a button by class. It gets no WS_TABSTOP, because it only frames other items.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// LBS_EXTENDEDSEL allows several rows to be selected with Shift and Ctrl, so code using this list
// must ask for a set of rows, not one current row. LBS_NOTIFY makes the list report selection
// changes and double clicks to the dialog.
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;

// The groups with their buttons below.
const DlgTemplate kGroupList{IDD_GROUPPOS,
                             "位置グループの設定",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU,
                             220,
                             236,
                             {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
                              {kButtonClass, 0xFFFF, "位置グループ", kGroup, 4, 2, 212, 192},
                              {kListBoxClass, IDC_GP_LIST, "", kList, 10, 14, 200, 160},
                              {kButtonClass, IDC_GP_NEW, "新規", kTab, 10, 176, 40, 14},
                              {kButtonClass, IDC_GP_EDIT, "編集", kTab, 54, 176, 40, 14},
                              {kButtonClass, IDC_GP_CLEAR, "ｸﾘｱ", kTab, 98, 176, 40, 14},
                              {kButtonClass, IDC_GP_COUNT, "ﾃﾞｰﾀ数", kTab, 160, 176, 50, 14},
                              {kButtonClass, IDC_GP_OK, "OK", kTab | BS_DEFPUSHBUTTON, 104, 214, 54, 15},
                              {kButtonClass, IDC_GP_CANCEL, "ｷｬﾝｾﾙ", kTab, 162, 214, 54, 15}}};

// The controls are placed in one row under the map view when the editor opens.
const DlgTemplate kGroupEditor{IDD_GROUPPOS_SET,
                               "位置グループの編集",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               427,
                               340,
                               {{kStaticClass, IDC_GPS_VIEW, "", kChild | SS_OWNERDRAW, 0, 0, 427, 320},
                                {kScrollBarClass, IDC_GPS_HBAR, "", kChild | SBS_HORZ, 0, 340, 427, 10},
                                {kScrollBarClass, IDC_GPS_VBAR, "", kChild | SBS_VERT, 427, 0, 10, 340},
                                {kStaticClass, IDC_GPS_NAME_LABEL, "位置グループ名", kChild, 0, 0, 58, 10},
                                {kEditClass, IDC_GPS_NAME, "", kText, 0, 0, 38, 13},
                                {kStaticClass, IDC_GPS_X_LABEL, "中心座標  X", kChild, 0, 0, 46, 10},
                                {kEditClass, IDC_GPS_X, "", kText, 0, 0, 20, 13},
                                {kUpDownClass, IDC_GPS_X_SPIN, "", kChild, 0, 0, 9, 13},
                                {kStaticClass, IDC_GPS_Y_LABEL, "Y", kChild, 0, 0, 8, 10},
                                {kEditClass, IDC_GPS_Y, "", kText, 0, 0, 20, 13},
                                {kUpDownClass, IDC_GPS_Y_SPIN, "", kChild, 0, 0, 9, 13},
                                {kButtonClass, IDC_GP_OK, "OK", kTab | BS_DEFPUSHBUTTON, 0, 0, 32, 13},
                                {kButtonClass, IDC_GP_CANCEL, "ｷｬﾝｾﾙ", kTab, 0, 0, 32, 13}}};

}  // namespace

// Both tables are constants with static storage, so their addresses outlive every dialog made from
// them.
void RegisterGroupDialogs() {
  RegisterDialogTemplate(&kGroupList);
  RegisterDialogTemplate(&kGroupEditor);
}
