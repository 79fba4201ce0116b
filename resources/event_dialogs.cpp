/*
 * Holds the event editor's resources as constant data: three dialogs, for an event, the event
 * palette and the action palette, and the menu for the action list. The style constants are
 * combined into the items, and the item order in each template is also its Tab order. The event
 * and action palette dialogs share the same OK and cancel ids, so a handler has to be tied to its
 * own dialog. RegisterEventDialogs hands everything to the platform layer, together with the list
 * command resources, and has to run before one of these dialogs or the menu is used.
 */
#include "resources/event_dialogs.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"

namespace {

// Items that start hidden leave this out and use WS_CHILD alone, as item 1075 does. The preview
// item is owner-drawn too but keeps kChild, so it is visible and shows just what the dialog paints
// into it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
// Any text can be typed, since ES_NUMBER is not set; the reader of the value must handle an empty
// or non-numeric entry. The event name and command edits use the same flags written out, because
// they hold text.
constexpr DWORD kNumber = kTab | WS_BORDER | ES_AUTOHSCROLL;
// The arrows have no UDS_SETBUDDYINT, so the number in the edit changes only when the dialog sets
// it. Each one is placed flush against its edit by hand: the graphic edit starts at 136 and is 30
// wide, so its arrows stand at 166. Move or widen an edit and its arrows must follow.
constexpr DWORD kSpin = kChild;
// The item height covers the opened list, not the closed box, so combos here overlap the rows
// below them on paper without hiding them on screen.
constexpr DWORD kCombo = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// Several rows can be selected at once, so insert, edit and delete have to work from a selection
// set that may be empty or have gaps.
constexpr DWORD kList = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;
// WS_THICKFRAME lets the user resize the window, but a dialog does not rearrange its items when
// that happens; the positions in the template are just the starting layout.
constexpr DWORD kResizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Event name and holder at the top, the page list on the left, the page data on the right:
// appearance conditions and trigger conditions side by side, the action list below.
const DlgTemplate kEventSet{
    IDD_EVENT_SET,
    "イベント",
    kResizable,
    420,
    318,
    {
        {kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
        {kStaticClass, 0xFFFF, "イベント名", kChild, 7, 8, 40, 10},
        {kEditClass, IDC_EVS_NAME, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 50, 6, 130, 13},
        {kButtonClass, IDC_EVS_HELD, "キャラにこのイベントを所持させる", kCheck, 190, 7, 160, 11},
        {kListBoxClass, IDC_EVS_PAGES, "", kList, 7, 26, 70, 248},
        {kButtonClass, IDC_EVS_PAGE_INSERT, "挿入", kTab, 7, 278, 34, 14},
        {kButtonClass, IDC_EVS_PAGE_DELETE, "削除", kTab, 43, 278, 34, 14},
        {kButtonClass, 0xFFFF, "ページデータ", kGroup, 82, 22, 333, 272},
        {kStaticClass, 0xFFFF, "グラフィック", kChild, 90, 36, 44, 10},
        {kEditClass, IDC_EVS_GRAPHIC, "", kNumber, 136, 34, 30, 13},
        {kUpDownClass, IDC_EVS_GRAPHIC_SPIN, "", kSpin, 166, 34, 9, 13},
        {kButtonClass, IDC_EVS_GRAPHIC_LIST, "一覧", kTab, 180, 34, 28, 13},
        {kStaticClass, IDC_EVS_PREVIEW, "", kChild | SS_OWNERDRAW, 216, 30, 22, 22},
        // Appearance conditions.
        {kButtonClass, 0xFFFF, "出現条件（全ての条件を満たすと出現）", kGroup, 88, 54, 162, 152},
        {kButtonClass, IDC_EVS_TURN_A, "ターン数条件A", kCheck, 94, 64, 80, 11},
        {kEditClass, IDC_EVS_TURN_A_BASE, "", kNumber, 100, 76, 30, 13},
        {kUpDownClass, 1261, "", kSpin, 130, 76, 9, 13},
        {kStaticClass, IDC_EVS_LABEL_PLUS, "＋", kChild, 142, 78, 10, 10},
        {kEditClass, IDC_EVS_TURN_A_STEP, "", kNumber, 154, 76, 30, 13},
        {kUpDownClass, 1270, "", kSpin, 184, 76, 9, 13},
        {kStaticClass, IDC_EVS_LABEL_MULTIPLE, "の倍数", kChild, 196, 78, 30, 10},
        {kButtonClass, IDC_EVS_TURN_B, "ターン数条件B", kCheck, 94, 92, 80, 11},
        {kEditClass, IDC_EVS_TURN_B_FROM, "", kNumber, 100, 104, 30, 13},
        {kUpDownClass, 1272, "", kSpin, 130, 104, 9, 13},
        {kStaticClass, IDC_EVS_LABEL_RANGE, "～", kChild, 142, 106, 10, 10},
        {kEditClass, IDC_EVS_TURN_B_TO, "", kNumber, 154, 104, 30, 13},
        {kUpDownClass, 1274, "", kSpin, 184, 104, 9, 13},
        {kButtonClass, IDC_EVS_EVENTVAR, "イベント変数条件", kCheck, 94, 120, 90, 11},
        {kEditClass, IDC_EVS_EVENTVAR_VALUE, "", kNumber, 100, 132, 44, 13},
        {kUpDownClass, 1256, "", kSpin, 144, 132, 9, 13},
        {kComboBoxClass, IDC_EVS_EVENTVAR_COMPARE, "", kCombo, 156, 132, 88, 120},
        {kComboBoxClass, IDC_EVS_GVAL, "", kCombo, 94, 148, 134, 160},
        {kButtonClass, IDC_EVS_GVAL_RENAME, "_", kTab, 230, 148, 14, 13},
        {kStaticClass, 0xFFFF, "が", kChild, 94, 166, 10, 10},
        {kEditClass, IDC_EVS_GVAL_VALUE, "", kNumber, 104, 164, 40, 13},
        {kUpDownClass, 1252, "", kSpin, 144, 164, 9, 13},
        {kComboBoxClass, IDC_EVS_GVAL_COMPARE, "", kCombo, 156, 164, 88, 120},
        {kButtonClass, IDC_EVS_FIRST_ONLY, "ステージ初挑戦時のみ出現", kCheck, 94, 182, 150, 11},
        // Trigger conditions.
        {kButtonClass, 0xFFFF, "発生条件", kGroup, 254, 54, 155, 152},
        {kStaticClass, 0xFFFF, "タイミング", kChild, 260, 64, 60, 10},
        {kComboBoxClass, IDC_EVS_TIMING, "", kCombo, 260, 74, 143, 200},
        {kStaticClass, 0xFFFF, "特殊コマンド名", kChild, 260, 92, 58, 10},
        {kEditClass, IDC_EVS_COMMAND, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 320, 90, 40, 13},
        {kStaticClass, 0xFFFF, "対象", kChild, 260, 108, 40, 10},
        {kComboBoxClass, IDC_EVS_AREA, "", kCombo, 300, 106, 90, 100},
        {kStaticClass, 0xFFFF, "に", kChild, 394, 108, 10, 10},
        {kComboBoxClass, IDC_EVS_WHO, "", kCombo, 300, 122, 90, 100},
        {kStaticClass, 0xFFFF, "が", kChild, 394, 124, 10, 10},
        {kComboBoxClass, IDC_EVS_PRESENCE, "", kCombo, 300, 138, 60, 60},
        {kStaticClass, 0xFFFF, "発生", kChild, 364, 140, 20, 10},
        {kStaticClass, 0xFFFF, "位置グループ", kChild, 260, 156, 48, 10},
        {kComboBoxClass, IDC_EVS_GROUP, "", kCombo, 310, 154, 93, 120},
        {kStaticClass, 0xFFFF, "味方条件", kChild, 260, 172, 40, 10},
        {kComboBoxClass, IDC_EVS_ALLY, "", kCombo, 300, 170, 103, 120},
        {kStaticClass, 0xFFFF, "敵条件", kChild, 260, 188, 30, 10},
        {kButtonClass, IDC_EVS_ENEMY_GROUP, "グループ", kCheck, 292, 187, 42, 11},
        {kEditClass, IDC_EVS_ENEMY_GROUP_NO, "", kNumber, 336, 186, 26, 12},
        {kUpDownClass, 1276, "", kSpin, 362, 186, 9, 12},
        {kButtonClass, IDC_EVS_ENEMY_ID, "キャラID", kCheck, 292, 201, 42, 11},
        {kEditClass, IDC_EVS_ENEMY_ID_NO, "", kNumber, 336, 200, 26, 12},
        {kUpDownClass, 1648, "", kSpin, 362, 200, 9, 12},
        {kButtonClass, IDC_EVS_CONTINUE, "同タイミングの前（上）のページのイベント終了後に続けて実行", kCheck, 94, 211,
         300, 11},
        // Actions.
        {kButtonClass, 0xFFFF, "アクション", kGroup, 88, 224, 321, 66},
        {kListBoxClass, IDC_EVS_ACTIONS, "", kList | WS_HSCROLL, 94, 234, 262, 52},
        {kButtonClass, IDC_EVS_ACT_INSERT, "挿入", kTab, 362, 234, 40, 14},
        {kButtonClass, IDC_EVS_ACT_EDIT, "編集", kTab, 362, 251, 40, 14},
        {kButtonClass, IDC_EVS_ACT_DELETE, "削除", kTab, 362, 268, 40, 14},
        {kButtonClass, IDC_EVS_OK, "OK", kTab | BS_DEFPUSHBUTTON, 300, 299, 54, 14},
        {kButtonClass, IDC_EVS_CANCEL, "ｷｬﾝｾﾙ", kTab, 360, 299, 54, 14},
    }};

// The two pen options, the template list and its buttons below.
const DlgTemplate kEventPalette{
    IDD_EVENT_PALETTE,
    "イベントパレット",
    WS_POPUP | WS_CAPTION | WS_THICKFRAME,
    160,
    250,
    {
        {kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
        {kButtonClass, IDC_EVP_EDIT_PLACED, "配置済みなら編集", kCheck, 7, 5, 146, 11},
        {kButtonClass, IDC_EVP_EDIT_BEFORE, "配置直前に編集", kCheck, 7, 18, 146, 11},
        {kButtonClass, 1053, "イベント一覧(テンプレート)", kGroup, 4, 32, 152, 214},
        {kListBoxClass, IDC_EVP_LIST, "", kList, 10, 44, 140, 176},
        {kButtonClass, IDC_EVP_INSERT, "挿入", kTab, 10, 225, 33, 14},
        {kButtonClass, IDC_EVP_EDIT, "編集", kTab, 45, 225, 33, 14},
        {kButtonClass, IDC_EVP_DELETE, "削除", kTab, 80, 225, 33, 14},
        {kButtonClass, IDC_EVP_COUNT, "ﾃﾞｰﾀ数", kTab, 115, 225, 35, 14},
    }};

// Entries on the left with their order buttons; the selected entry's name, description and
// contents on the right.
const DlgTemplate kActionPalette{
    IDD_EVENTACTPLT,
    "イベントアクションパレット",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    330,
    200,
    {
        {kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
        {kListBoxClass, IDC_EAP_LIST, "", kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 7, 120, 160},
        {kButtonClass, IDC_EAP_UP, "↑", kTab, 7, 170, 36, 14},
        {kButtonClass, IDC_EAP_DOWN, "↓", kTab, 49, 170, 36, 14},
        {kButtonClass, IDC_EAP_DELETE, "削除", kTab, 91, 170, 36, 14},
        {kStaticClass, 0xFFFF, "名称", kChild, 135, 9, 30, 10},
        {kEditClass, IDC_EAP_NAME, "", kTab | WS_BORDER | ES_AUTOHSCROLL, 170, 7, 153, 13},
        {kStaticClass, 0xFFFF, "説明", kChild, 135, 27, 30, 10},
        {kEditClass, IDC_EAP_EXPLAIN, "", kTab | WS_BORDER | ES_MULTILINE | WS_VSCROLL, 170, 25, 153, 60},
        {kStaticClass, IDC_EAP_CONTENTS, "内容：", kChild, 135, 92, 188, 72},
        {kButtonClass, IDC_EVS_OK, "OK", kTab | BS_DEFPUSHBUTTON, 209, 179, 54, 14},
        {kButtonClass, IDC_EVS_CANCEL, "ｷｬﾝｾﾙ", kTab, 269, 179, 54, 14},
    }};

// The single top entry is a holder whose children form the menu to show. Entries with a null
// caption separate the groups, and entries that open a submenu carry id 0, as they send no
// command. The two rows with the same placeholder text have different ids, 35500 for pasting from
// the palette and 35000 for overwriting an entry, so a handler can tell them apart by id though
// not by caption. They also keep both submenus from being empty. Overwriting sits one level deeper
// than pasting, next to saving as new, so code that walks to a submenu by position depends on this
// nesting and order.
const MenuTemplate kActionMenu{
    IDR_ACTION_MENU,
    {{"アクション",
      0,
      0,
      {{"切り取り", 40075, 0, {}},
       {"コピー", 40076, 0, {}},
       {"貼り付け", 40077, 0, {}},
       {nullptr, 0, 0, {}},
       {"新規作成", 40078, 0, {}},
       {nullptr, 0, 0, {}},
       {"削除", 40079, 0, {}},
       {nullptr, 0, 0, {}},
       {"アクションパレットから貼り付け", 0, 0, {{"（未登録）", 35500, 0, {}}}},
       {"アクションパレットへ保存", 0, 0, {{"新規保存", 40127, 0, {}}, {"上書き保存", 0, 0, {{"（未登録）", 35000, 0, {}}}}}},
       {"アクションパレットの並べ替え", 40126, 0, {}}}}}};

}  // namespace

// The templates and the menu are objects with static storage, so the addresses given out here stay
// valid until the program ends. They are built during static initialization, so this must not be
// called from another unit's static initializer.
void RegisterEventDialogs() {
  // In this dialog the action list adds WS_HSCROLL to the common list style. A list box scrolls
  // sideways only once its horizontal extent is set, so long action texts stay cut off until the
  // dialog does that.
  RegisterDialogTemplate(&kEventSet);
  // The group box has the id 1053 in place of 0xFFFF, so its caption can be reached at run time.
  // There is no OK or cancel button in this window.
  RegisterDialogTemplate(&kEventPalette);
  // Its list leaves out LBS_EXTENDEDSEL, as the fields on the right can show just one entry at a
  // time. The description edit is multi-line without ES_WANTRETURN, so Enter presses the default
  // button there and Ctrl+Enter starts a new line.
  RegisterDialogTemplate(&kActionPalette);
  RegisterMenuTemplate(&kActionMenu);
  RegisterListCommandResources();  // the action list keys, table 130
}
