/*
 * Describes four dialogs as constant data and hands them to the dialog registry. Each template
 * gives the dialog's id, caption, window style and size, then its items with their class, id,
 * text, style and place. The style constants keep items of one sort alike across the four dialogs.
 * Labels and group boxes that need no id of their own share 0xFFFF, so they cannot be told apart
 * by id. The templates are private to this unit, and RegisterEnemyDialogs is the way to them, so
 * it has to run before one of the dialogs is opened.
 */
#include "resources/enemy_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

// Adds WS_VISIBLE to a child item. Items that must start hidden, such as the 1 by 1 owner-drawn
// item 1075 at the head of each template, use plain WS_CHILD instead.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
// An auto check box flips its own mark on a click, so a handler reads the new state and must not
// toggle it again.
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
// There is no ES_NUMBER here, so the edit takes any characters, a minus sign among them, and
// whoever reads the value has to cope with text that is not a number. Unlike kNumber in
// dialog_style, it does not align right.
constexpr DWORD kNumber = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kText = kNumber;
// Without UDS_SETBUDDYINT the arrows do not write a number into an edit by themselves, so the
// dialog has to carry the value across. The shared kSpin in dialog_style does set that flag, so
// swapping one for the other changes behaviour. With no WS_TABSTOP the Tab key passes the arrows
// by.
constexpr DWORD kSpin = kChild;
// The user can pick but not type. The height in an item of this style includes the dropped list,
// which is why a combo may be 160 high and reach over the items below it: closed, it shows a
// single line.
constexpr DWORD kCombo = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// Extended selection lets the user mark several rows with Shift and Ctrl, so a handler should ask
// for the set of selected items and not for a single current one. LBS_NOTIFY is what makes
// selection changes and double clicks reach the dialog.
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;

// The list of placements with its buttons below.
const DlgTemplate kEnemyPalette{
    IDD_ENEMY_PALETTE,
    "敵パレット",
    WS_POPUP | WS_CAPTION | WS_THICKFRAME,
    180,
    220,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kButtonClass, 0xFFFF, "敵一覧", kGroup, 4, 2, 172, 194},
     {kListBoxClass, IDC_ENP_LIST, "", kList, 8, 12, 164, 180},
     {kButtonClass, IDC_ENP_INSERT, "挿入", kTab, 4, 200, 40, 14},
     {kButtonClass, IDC_ENP_EDIT, "編集", kTab, 46, 200, 40, 14},
     {kButtonClass, IDC_ENP_DELETE, "削除", kTab, 88, 200, 40, 14},
     {kButtonClass, IDC_ENP_COUNT, "ﾃﾞｰﾀ数", kTab, 136, 200, 40, 14}}};

// Who stands there on top, the move-AI list in the middle, the templates below.
const DlgTemplate kEnemySet{
    IDD_ENEMY_SET,
    "敵",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    330,
    278,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kStaticClass, 0xFFFF, "データ", kChild, 8, 9, 30, 10},
     {kComboBoxClass, IDC_ENS_ENEMY, "", kCombo, 40, 7, 140, 160},
     {kButtonClass, IDC_ENS_GROUP, "グループ", kCheck, 190, 8, 46, 11},
     {kEditClass, IDC_ENS_GROUP_NUMBER, "", kNumber, 238, 7, 30, 13},
     {kUpDownClass, IDC_ENS_GROUP_SPIN, "", kSpin, 268, 7, 9, 13},
     {kButtonClass, IDC_ENS_HAS_ID, "キャラID", kCheck, 190, 24, 46, 11},
     {kEditClass, IDC_ENS_ID, "", kNumber, 238, 23, 30, 13},
     {kUpDownClass, IDC_ENS_ID_SPIN, "", kSpin, 268, 23, 9, 13},
     {kButtonClass, 0xFFFF, "移動AI", kGroup, 4, 40, 322, 130},
     {kListBoxClass, IDC_ENS_MOVEAI, "", kList, 10, 52, 310, 96},
     {kButtonClass, IDC_ENS_INSERT, "挿入", kTab, 10, 151, 40, 14},
     {kButtonClass, IDC_ENS_EDIT, "編集", kTab, 52, 151, 40, 14},
     {kButtonClass, IDC_ENS_DELETE, "削除", kTab, 94, 151, 40, 14},
     {kButtonClass, 0xFFFF, "テンプレート", kGroup, 4, 174, 322, 80},
     {kButtonClass, IDC_ENS_LOAD, "↓選択したテンプレートを読込", kTab, 10, 186, 150, 14},
     {kButtonClass, IDC_ENS_REORDER, "並び替え", kTab, 166, 186, 50, 14},
     {kComboBoxClass, IDC_ENS_TEMPLATE, "", kCombo, 10, 203, 206, 160},
     {kButtonClass, IDC_ENS_OVERWRITE, "↑現在の設定を選択したテンプレートに上書き保存", kTab, 10, 220, 220, 14},
     {kButtonClass, IDC_ENS_SAVE_NEW, "↑現在の設定をテンプレートとして新規保存", kTab, 10, 236, 220, 14},
     {kButtonClass, IDC_ENEMY_OK, "OK", kTab | BS_DEFPUSHBUTTON, 214, 259, 54, 15},
     {kButtonClass, IDC_ENEMY_CANCEL, "ｷｬﾝｾﾙ", kTab, 272, 259, 54, 15}}};

// What to do on top, the conditions below, the hints at the bottom.
const DlgTemplate kMoveAI{
    IDD_MOVEAI,
    "移動AI",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    380,
    300,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kComboBoxClass, IDC_MAI_RANGE, "", kCombo, 8, 8, 80, 80},
     {kStaticClass, 0xFFFF, "で", kChild, 92, 10, 12, 10},
     {kComboBoxClass, IDC_MAI_TARGET, "", kCombo, 106, 8, 150, 160},
     {kStaticClass, 0xFFFF, "に", kChild, 260, 10, 12, 10},
     {kComboBoxClass, IDC_MAI_ACTION, "", kCombo, 274, 8, 60, 80},
     {kStaticClass, 0xFFFF, "使用スキル", kChild, 8, 28, 46, 10},
     {kComboBoxClass, IDC_MAI_SKILL_GROUP, "", kCombo, 56, 26, 100, 120},
     {kComboBoxClass, IDC_MAI_SKILL, "", kCombo, 160, 26, 120, 120},
     {kStaticClass, 0xFFFF, "目的地", kChild, 8, 46, 46, 10},
     {kComboBoxClass, IDC_MAI_DEST, "", kCombo, 56, 44, 100, 120},
     {kButtonClass, IDC_MAI_HAS_CONDS, "条件あり", kCheck, 8, 64, 60, 11},
     {kButtonClass, 0xFFFF, "条件", kGroup, 4, 76, 372, 150},
     {kButtonClass, IDC_MAI_MOVED, "このキャラが一度でも移動または行動したことがあるなら成立", kCheck, 10, 88, 280, 11},
     {kButtonClass, IDC_MAI_GROUP_RANGE, "同一グループの行動範囲内に味方がいたら成立", kCheck, 10, 102, 280, 11},
     {kButtonClass, IDC_MAI_STATUS, "ステータス条件", kCheck, 10, 118, 70, 11},
     {kComboBoxClass, IDC_MAI_STATUS_KIND, "", kCombo, 84, 116, 40, 60},
     {kEditClass, IDC_MAI_STATUS_VALUE, "", kNumber, 128, 116, 44, 13},
     {kUpDownClass, IDC_MAI_STATUS_SPIN, "", kSpin, 172, 116, 9, 13},
     {kComboBoxClass, IDC_MAI_STATUS_COMPARE, "", kCombo, 184, 116, 80, 120},
     {kButtonClass, IDC_MAI_STATUS_PERCENT, "％で指定", kCheck, 270, 118, 60, 11},
     {kButtonClass, IDC_MAI_VARIABLE, "コモン変数条件", kCheck, 10, 136, 70, 11},
     {kComboBoxClass, IDC_MAI_VARIABLE_NUMBER, "", kCombo, 84, 134, 110, 160},
     {kButtonClass, IDC_MAI_VARIABLE_RENAME, "_", kTab, 196, 134, 14, 13},
     {kEditClass, IDC_MAI_VARIABLE_VALUE, "", kNumber, 214, 134, 44, 13},
     {kUpDownClass, IDC_MAI_VARIABLE_SPIN, "", kSpin, 258, 134, 9, 13},
     {kComboBoxClass, IDC_MAI_VARIABLE_COMPARE, "", kCombo, 270, 134, 80, 120},
     {kStaticClass, 0xFFFF, "判定タイプ", kChild, 10, 158, 46, 10},
     {kComboBoxClass, IDC_MAI_JUDGE, "", kCombo, 60, 156, 150, 60},
     {kButtonClass, IDC_MAI_LATCH, "一度でも条件が成立していると、以後無条件で成立", kCheck, 10, 176, 280, 11},
     {kStaticClass, 0xFFFF, "※戦闘AIの設定でスキルを習得させていないと使用不可", kChild, 8, 232, 360, 10},
     {kStaticClass, 0xFFFF, "※位置データが5点以上のものは設定不可", kChild, 8, 244, 360, 10},
     {kStaticClass, 0xFFFF,
      "※マニュアル戦闘では「物理攻撃計算」と「魔法攻撃計算」を使い分ける必要がある。オート戦闘ではどちらも同じ",
      kChild, 8, 256, 368, 20},
     {kButtonClass, IDC_ENEMY_OK, "OK", kTab | BS_DEFPUSHBUTTON, 262, 280, 54, 15},
     {kButtonClass, IDC_ENEMY_CANCEL, "ｷｬﾝｾﾙ", kTab, 320, 280, 54, 15}}};

// The templates on top, the selected one's name and description below.
const DlgTemplate kMoveAITemplate{
    IDD_MOVEAITEMPLATE,
    "移動AIテンプレート",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    300,
    232,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kListBoxClass, IDC_MAT_LIST, "", kList, 8, 8, 240, 150},
     {kButtonClass, IDC_MAT_UP, "↑", kTab, 254, 8, 40, 14},
     {kButtonClass, IDC_MAT_DOWN, "↓", kTab, 254, 26, 40, 14},
     {kButtonClass, IDC_MAT_DELETE, "削除", kTab, 254, 52, 40, 14},
     {kStaticClass, IDC_MAT_UNUSED, "", WS_CHILD, 254, 72, 40, 10},
     {kStaticClass, 0xFFFF, "名称", kChild, 8, 166, 30, 10},
     {kEditClass, IDC_MAT_NAME, "", kText, 40, 164, 254, 13},
     {kStaticClass, 0xFFFF, "説明", kChild, 8, 184, 30, 10},
     {kEditClass, IDC_MAT_DESCRIPTION, "", kText, 40, 182, 254, 13},
     {kButtonClass, IDC_ENEMY_OK, "OK", kTab | BS_DEFPUSHBUTTON, 182, 212, 54, 15},
     {kButtonClass, IDC_ENEMY_CANCEL, "ｷｬﾝｾﾙ", kTab, 240, 212, 54, 15}}};

}  // namespace

// Passes addresses, not copies, of templates that live until the program ends. Their item lists
// are built during static initialization, so call this from normal start-up code and not from
// another unit's static initializer.
void RegisterEnemyDialogs() {
  // The palette can be resized and has neither a system menu nor an OK or cancel button, unlike
  // the three dialogs after it.
  RegisterDialogTemplate(&kEnemyPalette);
  RegisterDialogTemplate(&kEnemySet);
  RegisterDialogTemplate(&kMoveAI);
  // Its item IDC_MAT_UNUSED lacks WS_VISIBLE: it takes up an id and a place but is not shown.
  RegisterDialogTemplate(&kMoveAITemplate);
}
