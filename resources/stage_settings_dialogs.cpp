/*
 * Describes the stage settings dialog, the smaller dialog for one description line, and the keys
 * and menu of a list, then registers them all. The stage dialog keeps its values left of x 242 and
 * stacks three alike groups to the right, each with a list and insert, edit and delete buttons.
 * Both dialogs use the same OK and cancel ids, so their handlers are told apart by window. Labels
 * and group boxes share the id 0xFFFF and cannot be looked up singly. Tables only state layout and
 * ids; filling the controls and checking input is left to the dialog code.
 */
#include "resources/stage_settings_dialogs.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"

namespace {

// Items given plain WS_CHILD instead of this, such as 1075, 1011 and 1026 in the stage dialog, are
// created but stay hidden.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Tab moves through the controls in the order of the item list, so inserting an item in a table
// also changes the path of the keyboard focus.
constexpr DWORD kTab = kChild | WS_TABSTOP;
// BS_AUTOCHECKBOX makes the box toggle itself on a click, so a handler should read the new state
// and not flip it again.
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
// There is no ES_NUMBER here, although the number fields use this style too. Width, height or
// reward can therefore hold letters or be empty, and the code that reads them has to cope with
// that.
constexpr DWORD kText = kTab | WS_BORDER | ES_AUTOHSCROLL;
// No UDS_ flag is set, so the style itself neither ties an up-down to the edit before it nor
// writes its position there. The buddy and the range have to be set from code.
constexpr DWORD kSpin = kChild;
// CBS_DROPDOWNLIST allows only a choice from the list, without free text. The heights of 80 and
// 120 in the tables are those of the opened list, and WS_VSCROLL lets longer lists scroll.
constexpr DWORD kCombo = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
// A group box is a button-class control that only draws a frame. It does not own the controls
// inside it, so moving a group means moving each of its items as well.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// LBS_NOTIFY is what makes the list report selection changes and double clicks to the dialog.
// LBS_EXTENDEDSEL allows several selected lines, so code must ask for the set of selected items,
// not for one current index.
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;

// The stage's own values on the left, the three description lists on the right.
const DlgTemplate kStage{
    IDD_STAGE,
    "ステージの設定",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    412,
    292,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kEditClass, 1011, "", WS_CHILD | WS_BORDER, 0, 0, 1, 1},
     {kStaticClass, 1026, "Test", WS_CHILD, 0, 0, 1, 1},
     {kStaticClass, 0xFFFF, "ステージ名", kChild, 8, 10, 50, 10},
     {kEditClass, IDC_STG_NAME, "", kText, 70, 8, 160, 13},
     {kStaticClass, 0xFFFF, "横幅", kChild, 8, 28, 24, 10},
     {kEditClass, IDC_STG_WIDTH, "", kText, 34, 26, 30, 13},
     {kUpDownClass, IDC_STG_WIDTH_SPIN, "", kSpin, 64, 26, 9, 13},
     {kStaticClass, 0xFFFF, "縦幅", kChild, 84, 28, 24, 10},
     {kEditClass, IDC_STG_HEIGHT, "", kText, 110, 26, 30, 13},
     {kUpDownClass, IDC_STG_HEIGHT_SPIN, "", kSpin, 140, 26, 9, 13},
     {kStaticClass, 0xFFFF, "味方の初期位置", kChild, 8, 46, 60, 10},
     {kComboBoxClass, IDC_STG_START_GROUP, "", kCombo, 70, 44, 160, 120},
     {kStaticClass, 0xFFFF, "背景", kChild, 8, 64, 60, 10},
     {kComboBoxClass, IDC_STG_BACK, "", kCombo, 70, 62, 160, 120},
     {kStaticClass, 0xFFFF, "BGM", kChild, 8, 82, 60, 10},
     {kComboBoxClass, IDC_STG_BGM, "", kCombo, 70, 80, 124, 120},
     {kButtonClass, IDC_STG_PLAY, "再生", kTab, 198, 80, 32, 13},
     {kButtonClass, IDC_STG_ALL_GROUPS, "最初から全てのグループの敵を出現させる", kCheck, 8, 99, 222, 11},
     {kStaticClass, 0xFFFF, "ステージクリア時の報酬", kChild, 8, 117, 92, 10},
     {kComboBoxClass, IDC_STG_REWARD_TYPE, "", kCombo, 102, 115, 78, 120},
     {kEditClass, IDC_STG_REWARD, "", kText, 184, 115, 38, 13},
     {kUpDownClass, IDC_STG_REWARD_SPIN, "", kSpin, 222, 115, 9, 13},
     {kStaticClass, 0xFFFF, "－経過ターン数×", kChild, 110, 135, 66, 10},
     {kEditClass, IDC_STG_TURN_CUT, "", kText, 184, 133, 38, 13},
     {kUpDownClass, IDC_STG_TURN_CUT_SPIN, "", kSpin, 222, 133, 9, 13},
     {kButtonClass, IDC_STG_TURN_CUT_PERCENT, "「経過ターン×□」を％で指定", kCheck, 8, 151, 222, 11},
     {kStaticClass, 0xFFFF, "クリア2回目以降の修正(%)", kChild, 8, 169, 110, 10},
     {kEditClass, IDC_STG_REPEAT, "", kText, 192, 167, 30, 13},
     {kUpDownClass, IDC_STG_REPEAT_SPIN, "", kSpin, 222, 167, 9, 13},
     {kStaticClass, 0xFFFF, "獲得EXの修正(%)", kChild, 8, 187, 80, 10},
     {kEditClass, IDC_STG_EXP, "", kText, 90, 185, 30, 13},
     {kUpDownClass, IDC_STG_EXP_SPIN, "", kSpin, 120, 185, 9, 13},
     {kStaticClass, 0xFFFF, "クリア済みなら(%)", kChild, 132, 187, 68, 10},
     {kEditClass, IDC_STG_EXP_CLEARED, "", kText, 200, 185, 30, 13},
     {kUpDownClass, IDC_STG_EXP_CLEARED_SPIN, "", kSpin, 230, 185, 9, 13},
     {kStaticClass, 0xFFFF, "敵の獲得金の修正(%)", kChild, 8, 205, 80, 10},
     {kEditClass, IDC_STG_MONEY, "", kText, 90, 203, 30, 13},
     {kUpDownClass, IDC_STG_MONEY_SPIN, "", kSpin, 120, 203, 9, 13},
     {kStaticClass, 0xFFFF, "クリア済みなら(%)", kChild, 132, 205, 68, 10},
     {kEditClass, IDC_STG_MONEY_CLEARED, "", kText, 200, 203, 30, 13},
     {kUpDownClass, IDC_STG_MONEY_CLEARED_SPIN, "", kSpin, 230, 203, 9, 13},
     {kButtonClass, 0xFFFF, "文字画像の表示", kGroup, 4, 222, 238, 30},
     {kButtonClass, IDC_STG_SHOW_CLEAR, "CLEAR !　（同時に報酬も表示）", kCheck, 10, 235, 140, 11},
     {kButtonClass, IDC_STG_SHOW_GAMEOVER, "GAMEOVER", kCheck, 156, 235, 70, 11},
     {kButtonClass, 0xFFFF, "勝利条件の説明", kGroup, 248, 4, 160, 86},
     {kListBoxClass, IDC_STG_WIN_LIST, "", kList, 254, 16, 148, 54},
     {kButtonClass, IDC_STG_WIN_INSERT, "挿入", kTab, 254, 72, 40, 14},
     {kButtonClass, IDC_STG_WIN_EDIT, "編集", kTab, 298, 72, 40, 14},
     {kButtonClass, IDC_STG_WIN_DELETE, "削除", kTab, 342, 72, 40, 14},
     {kButtonClass, 0xFFFF, "敗北条件の説明", kGroup, 248, 92, 160, 86},
     {kListBoxClass, IDC_STG_LOSE_LIST, "", kList, 254, 104, 148, 54},
     {kButtonClass, IDC_STG_LOSE_INSERT, "挿入", kTab, 254, 160, 40, 14},
     {kButtonClass, IDC_STG_LOSE_EDIT, "編集", kTab, 298, 160, 40, 14},
     {kButtonClass, IDC_STG_LOSE_DELETE, "削除", kTab, 342, 160, 40, 14},
     {kButtonClass, 0xFFFF, "その他（特別ルール等）の説明", kGroup, 248, 180, 160, 86},
     {kListBoxClass, IDC_STG_OTHER_LIST, "", kList, 254, 192, 148, 54},
     {kButtonClass, IDC_STG_OTHER_INSERT, "挿入", kTab, 254, 248, 40, 14},
     {kButtonClass, IDC_STG_OTHER_EDIT, "編集", kTab, 298, 248, 40, 14},
     {kButtonClass, IDC_STG_OTHER_DELETE, "削除", kTab, 342, 248, 40, 14},
     {kButtonClass, IDC_STG_OK, "OK", kTab | BS_DEFPUSHBUTTON, 296, 272, 54, 15},
     {kButtonClass, IDC_STG_CANCEL, "ｷｬﾝｾﾙ", kTab, 354, 272, 54, 15}}};

// The line on top, what selecting it does below.
const DlgTemplate kEndCond{
    IDD_ENDCOND,
    "説明",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    224,
    166,
    {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
     {kStaticClass, 0xFFFF, "テキスト", kChild, 8, 10, 40, 10},
     {kEditClass, IDC_EC_TEXT, "", kText, 50, 8, 166, 13},
     {kButtonClass, 0xFFFF, "選択した時の処理", kGroup, 4, 28, 216, 112},
     {kStaticClass, 0xFFFF, "カーソルを合わせる対象", kChild, 10, 42, 92, 10},
     {kComboBoxClass, IDC_EC_TARGET, "", kCombo, 106, 40, 108, 80},
     {kStaticClass, 0xFFFF, "キャラID", kChild, 10, 60, 60, 10},
     {kEditClass, IDC_EC_CHARA, "", kText, 106, 58, 36, 13},
     {kUpDownClass, IDC_EC_CHARA_SPIN, "", kSpin, 142, 58, 9, 13},
     {kStaticClass, 0xFFFF, "位置グループ", kChild, 10, 78, 60, 10},
     {kComboBoxClass, IDC_EC_GROUP, "", kCombo, 106, 76, 108, 120},
     {kStaticClass, 0xFFFF, "X", kChild, 10, 96, 10, 10},
     {kEditClass, IDC_EC_X, "", kText, 24, 94, 30, 13},
     {kUpDownClass, IDC_EC_X_SPIN, "", kSpin, 54, 94, 9, 13},
     {kStaticClass, 0xFFFF, "Y", kChild, 72, 96, 10, 10},
     {kEditClass, IDC_EC_Y, "", kText, 86, 94, 30, 13},
     {kUpDownClass, IDC_EC_Y_SPIN, "", kSpin, 116, 94, 9, 13},
     {kStaticClass, 0xFFFF, "表示する位置グループ", kChild, 10, 116, 92, 10},
     {kComboBoxClass, IDC_EC_SHOW_GROUP, "", kCombo, 106, 114, 108, 120},
     {kButtonClass, IDC_STG_OK, "OK", kTab | BS_DEFPUSHBUTTON, 108, 146, 54, 15},
     {kButtonClass, IDC_STG_CANCEL, "ｷｬﾝｾﾙ", kTab, 166, 146, 54, 15}}};

// With FVIRTKEY the letters are virtual-key codes, which equal the capital letters. A small 'x'
// would be 0x78, the code of F9, so Ctrl+X would no longer match. Delete has no FCONTROL and fires
// on the bare key. Accelerators are translated before the focused control sees the key, so
// applying this table while a text box has the focus would take Ctrl+C away from it.
const AccelTemplate kOtherListAccel{IDR_OTHER_LIST_ACCEL,
                                    {{FVIRTKEY | FCONTROL, 'X', ID_OTHER_KEY_CUT},
                                     {FVIRTKEY | FCONTROL, 'C', ID_OTHER_KEY_COPY},
                                     {FVIRTKEY | FCONTROL, 'V', ID_OTHER_KEY_PASTE},
                                     {FVIRTKEY | FCONTROL, 'I', ID_OTHER_KEY_INSERT},
                                     {FVIRTKEY, VK_DELETE, ID_OTHER_KEY_DELETE}}};

// The items send ids separate from those of the keys, so each action has two commands to handle.
// 新規作成 sends the insert command, the counterpart of Ctrl+I. As in other popups, the one top entry
// with id 0 only holds the submenu.
const MenuTemplate kOtherListMenu{IDR_OTHER_LIST_MENU,
                                  {{"リスト",
                                    0,
                                    0,
                                    {{"切り取り", ID_OTHER_MENU_CUT, 0, {}},
                                     {"コピー", ID_OTHER_MENU_COPY, 0, {}},
                                     {"貼り付け", ID_OTHER_MENU_PASTE, 0, {}},
                                     {"新規作成", ID_OTHER_MENU_INSERT, 0, {}},
                                     {"削除", ID_OTHER_MENU_DELETE, 0, {}}}}}};

}  // namespace

// Has to run before either dialog is opened by its id. The pointers refer to constants of this
// file that last until the program ends, so nothing needs to be released.
void RegisterStageSettingsDialogs() {
  RegisterDialogTemplate(&kStage);
  RegisterDialogTemplate(&kEndCond);
  RegisterAccelTemplate(&kOtherListAccel);
  // Brings in the shared list command resources along with the dialogs, so a caller of this
  // function need not register them separately.
  RegisterListCommandResources();
  RegisterMenuTemplate(&kOtherListMenu);
}
