/*
 * Describes the world-map editor's windows, menus and keys as constant data and registers them in
 * one call. Nothing here reacts to input: the ids in the templates are the link to the code that
 * runs the windows. Menu items and shortcut keys for the same action send different command ids,
 * so both have to be handled. Some control ids, such as the picture and the scroll bars, are
 * shared between windows and mean something only together with their dialog.
 */
#include "resources/worldmap_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/menu_template.h"
#include "platform/ui/ui_types.h"
#include "resources/help_menu.h"

namespace {

// Controls are visible from the start with this style. The picture controls of the settings and
// palette dialogs use bare WS_CHILD instead, so they begin hidden.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A fixed frame with a close box, for the event editor and the map settings. The other windows
// spell out their own styles: the palettes omit WS_SYSMENU and so have no close box, and the map
// window adds WS_THICKFRAME so that it can be resized.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// ES_AUTOHSCROLL lets the text grow past the visible width; without it typing would stop at the
// edge, which matters for file names.
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// ES_RIGHT only aligns the text. The up-downs beside these fields carry no UDS_ style, so the
// template does not tie them to their edits; they match by position, for example edit x 170 plus
// width 36 gives up-down x 206.
constexpr DWORD kNumber = kEdit | ES_RIGHT;
// The height given for such a combo box includes its dropped list. That is why the event type at y
// 28 can be 80 high although the next row starts at 46; shrinking it to the row height would leave
// no room for the choices.
constexpr DWORD kCombo = kChild | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// The OK buttons write out BS_DEFPUSHBUTTON instead, so that Enter presses them.
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// SS_LEFT wraps at the control's right edge, which the long note in the event editor relies on to
// fit its 276 by 26 area. Labels have the id 0xFFFF because no code needs to look them up.
constexpr DWORD kLabel = kChild | SS_LEFT;
// LBS_NOTIFY makes the list report selection changes and double clicks to its dialog; without it,
// choosing another page in the event editor would go unnoticed. The event palette adds
// LBS_EXTENDEDSEL for selecting several entries.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY;

// The event's name and pages on the left; the selected page's fields on the right, from what
// the page is to when it appears and what it changes.
const DlgTemplate kWorldEventSet{
    IDD_WORLDEVENT_SET,
    "ワールドマップイベントの設定",
    kDialog,
    400,
    290,
    {
        {kStaticClass, 0xFFFF, "イベント名", kLabel, 8, 10, 40, 10},
        {kEditClass, IDC_WE_NAME, "", kEdit, 50, 8, 100, 14},
        {kListBoxClass, IDC_WE_PAGES, "", kList, 8, 28, 100, 232},
        {kButtonClass, IDC_WE_INSERT, "挿入", kButton, 8, 268, 48, 14},
        {kButtonClass, IDC_WE_DELETE, "削除", kButton, 60, 268, 48, 14},

        {kStaticClass, 0xFFFF, "イベントタイプ", kLabel, 116, 30, 52, 10},
        {kComboBoxClass, IDC_WE_KIND, "", kCombo, 170, 28, 70, 80},
        {kStaticClass, 0xFFFF, "グラフィック", kLabel, 116, 48, 52, 10},
        {kComboBoxClass, IDC_WE_GRAPHIC, "", kCombo, 170, 46, 40, 120},
        {kStaticClass, IDC_WE_PREVIEW, "", kChild | SS_OWNERDRAW, 250, 28, 24, 24},
        {kStaticClass, 0xFFFF, "ステージ番号", kLabel, 116, 66, 52, 10},
        {kEditClass, IDC_WE_STAGE, "", kNumber, 170, 64, 36, 14},
        {kUpDownClass, IDC_WE_STAGE_SPIN, "", kChild, 206, 64, 10, 14},
        {kStaticClass, 0xFFFF, "※「0」なら番号なし（常にクリア済み）", kLabel, 222, 66, 170, 10},
        {kButtonClass, IDC_WE_PASSABLE, "クリアしなくても通行可能", kCheck, 116, 84, 130, 10},
        {kButtonClass, IDC_WE_REPLAY, "クリア後でもプレイ可能", kCheck, 250, 84, 130, 10},
        {kStaticClass, 0xFFFF, "ゲームクリア", kLabel, 116, 102, 52, 10},
        {kComboBoxClass, IDC_WE_AFTER_CLEAR, "", kCombo, 170, 100, 80, 60},
        {kStaticClass, 0xFFFF, "ステージ名", kLabel, 116, 122, 52, 10},
        {kEditClass, IDC_WE_STAGE_NAME, "", kEdit, 170, 120, 150, 14},
        {kStaticClass, 0xFFFF, "ステージ", kLabel, 116, 142, 52, 10},
        {kEditClass, IDC_WE_STAGE_FILE, "", kEdit, 170, 140, 186, 14},
        {kButtonClass, IDC_WE_STAGE_BROWSE, "参照", kButton, 360, 140, 32, 14},

        {kButtonClass, 0xFFFF, "出現条件", kChild | BS_GROUPBOX, 116, 160, 276, 48},
        {kEditClass, IDC_WE_NEED_STAGE, "", kNumber, 124, 172, 36, 14},
        {kUpDownClass, IDC_WE_NEED_STAGE_SPIN, "", kChild, 160, 172, 10, 14},
        {kStaticClass, 0xFFFF, "をクリアする　※「0」なら常に出現", kLabel, 174, 174, 200, 10},
        {kComboBoxClass, IDC_WE_COND_VAR, "", kCombo, 124, 190, 110, 150},
        {kButtonClass, IDC_WE_COND_RENAME, "_", kButton, 236, 190, 14, 14},
        {kEditClass, IDC_WE_COND_VALUE, "", kNumber, 254, 190, 44, 14},
        {kUpDownClass, IDC_WE_COND_VALUE_SPIN, "", kChild, 298, 190, 10, 14},
        {kComboBoxClass, IDC_WE_COND_COMPARE, "", kCombo, 312, 190, 74, 120},

        {kButtonClass, IDC_WE_VARIATION, "バリエーション", kCheck, 116, 218, 62, 10},
        {kComboBoxClass, IDC_WE_VAR_VAR, "", kCombo, 180, 216, 110, 150},
        {kButtonClass, IDC_WE_VAR_RENAME, "_", kButton, 292, 216, 14, 14},
        {kStaticClass, 0xFFFF, "＝", kLabel, 310, 218, 10, 10},
        {kEditClass, IDC_WE_VAR_VALUE, "", kNumber, 322, 216, 44, 14},
        {kUpDownClass, IDC_WE_VAR_VALUE_SPIN, "", kChild, 366, 216, 10, 14},
        {kStaticClass, 0xFFFF,
         "☆ステージ開始前にコモン変数を変更する。例えば、コモン変数「難易度」を変えてノーマルとハードを別のステージとして出したいときなどに利用する",
         kLabel, 116, 234, 276, 26},

        {kButtonClass, IDC_WM_OK, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 284, 268, 50, 14},
        {kButtonClass, IDC_WM_CANCEL, "ｷｬﾝｾﾙ", kButton, 342, 268, 50, 14},
    }};

// Size and start cell, then the two backgrounds.
const DlgTemplate kWorldMapSet{
    IDD_WORLDMAP_SET,
    "ワールドマップの設定",
    kDialog,
    220,
    146,
    {
        {kStaticClass, 0xFFFF, "横幅", kLabel, 10, 12, 42, 10},
        {kEditClass, IDC_WS_WIDTH, "", kNumber, 55, 10, 40, 14},
        {kUpDownClass, IDC_WS_WIDTH_SPIN, "", kChild, 95, 10, 10, 14},
        {kStaticClass, 0xFFFF, "縦幅", kLabel, 115, 12, 42, 10},
        {kEditClass, IDC_WS_HEIGHT, "", kNumber, 160, 10, 40, 14},
        {kUpDownClass, IDC_WS_HEIGHT_SPIN, "", kChild, 200, 10, 10, 14},
        {kStaticClass, 0xFFFF, "初期位置 X", kLabel, 10, 32, 44, 10},
        {kEditClass, IDC_WS_START_X, "", kNumber, 55, 30, 40, 14},
        {kUpDownClass, IDC_WS_START_X_SPIN, "", kChild, 95, 30, 10, 14},
        {kStaticClass, 0xFFFF, "初期位置 Y", kLabel, 115, 32, 44, 10},
        {kEditClass, IDC_WS_START_Y, "", kNumber, 160, 30, 40, 14},
        {kUpDownClass, IDC_WS_START_Y_SPIN, "", kChild, 200, 30, 10, 14},
        {kStaticClass, 0xFFFF, "最奥背景", kLabel, 10, 54, 44, 10},
        {kComboBoxClass, IDC_WS_BACK, "", kCombo, 55, 52, 155, 150},
        {kButtonClass, IDC_WS_USE_IMAGE, "背景画像を使用する（最奥背景より手前）", kCheck, 10, 74, 200, 10},
        {kStaticClass, 0xFFFF, "背景画像", kLabel, 10, 92, 44, 10},
        {kEditClass, IDC_WS_IMAGE, "", kEdit | ES_READONLY, 55, 90, 120, 14},
        {kButtonClass, IDC_WS_BROWSE, "参照", kButton, 178, 90, 32, 14},
        {kStaticClass, IDC_WM_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 10, 112, 8, 8},
        {kStaticClass, IDC_WS_PICTURE2, "", WS_CHILD | SS_OWNERDRAW, 20, 112, 21, 21},
        {kButtonClass, IDC_WM_OK, "OK", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 104, 124, 50, 14},
        {kButtonClass, IDC_WM_CANCEL, "ｷｬﾝｾﾙ", kButton, 160, 124, 50, 14},
    }};

// The templates, their buttons, then the three placement options.
const DlgTemplate kWorldEventPalette{
    IDD_WORLDEVENT,
    "イベントパレット",
    WS_POPUP | WS_CAPTION,
    160,
    244,
    {
        {kButtonClass, IDC_WP_GROUP, "イベント一覧(テンプレート)", kChild | BS_GROUPBOX, 6, 4, 148, 170},
        {kListBoxClass, IDC_WP_LIST, "", kList | LBS_EXTENDEDSEL, 12, 16, 136, 152},
        {kButtonClass, IDC_WP_INSERT, "挿入", kButton, 6, 178, 34, 14},
        {kButtonClass, IDC_WP_EDIT, "編集", kButton, 43, 178, 34, 14},
        {kButtonClass, IDC_WP_DELETE, "削除", kButton, 80, 178, 34, 14},
        {kButtonClass, IDC_WP_COUNT, "ﾃﾞｰﾀ数", kButton, 117, 178, 37, 14},
        {kButtonClass, IDC_WP_EDIT_PLACED, "配置済みなら編集", kCheck, 8, 198, 140, 10},
        {kButtonClass, IDC_WP_EDIT_BEFORE, "配置直前に編集", kCheck, 8, 212, 140, 10},
        {kButtonClass, IDC_WP_AUTO_NUMBER, "ステージ番号を自動で振り分け", kCheck, 8, 226, 140, 10},
        {kStaticClass, IDC_WM_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 4, 4},
    }};

// The map view fills the client area between the bars; the window lays it out.
const DlgTemplate kWorldMap{
    IDD_WORLDMAP,
    "ワールドマップ",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    427,
    320,
    {
        {kStaticClass, IDC_WM_PICTURE, "", kChild | SS_OWNERDRAW, 0, 0, 427, 310},
        {kScrollBarClass, IDC_WM_HSCROLL, "", kChild | SBS_HORZ, 0, 310, 417, 10},
        {kScrollBarClass, IDC_WM_VSCROLL, "", kChild | SBS_VERT, 417, 0, 10, 310},
    }};

// The picture's 171 units plus the 10 of the scroll bar fill the width of 181. There is only a
// vertical bar, so the chips have to fit the picture's width.
const DlgTemplate kWorldChip{
    IDD_WORLDCHIP,
    "マップチップパレット",
    WS_POPUP | WS_CAPTION,
    181,
    171,
    {
        {kStaticClass, IDC_WM_PICTURE, "", kChild | SS_OWNERDRAW, 0, 0, 171, 171},
        {kScrollBarClass, IDC_WM_VSCROLL, "", kChild | SBS_VERT, 171, 0, 10, 171},
    }};

// An entry with children has command id 0 and opens a submenu; an entry with an id and an empty
// child list sends that command. The text after \t is only shown: the working shortcuts are in
// kWorldMapAccel, so change both together. HelpMenuTemplate() runs while this constant is
// initialised, so it must not depend on constants of other files that may not be built yet.
const MenuTemplate kWorldMapMenu{
    IDR_WORLDMAP_MENU,
    {{"ファイル(&F)",
      0,
      0,
      {{"上書き保存(&S)\tCtrl+S", ID_WM_SAVE, 0, {}},
       {"上書き保存して終了(&C)", ID_WM_SAVE_CLOSE, 0, {}},
       {"保存せずに終了(&E)", ID_WM_CLOSE, 0, {}}}},
     {"編集(&E)",
      0,
      0,
      {{"元に戻す(&U)\tCtrl+Z", ID_WM_UNDO, 0, {}},
       {"やり直し(&R)\tCtrl+Y", ID_WM_REDO, 0, {}},
       {"パレット変更(&P)",
        0,
        0,
        {{"マップチップ(&M)", ID_WM_PALETTE_CHIPS, 0, {}}, {"イベント(&E)", ID_WM_PALETTE_EVENTS, 0, {}}}},
       {"配置データのクリア(&C)",
        0,
        0,
        {{"全てのマップチップをクリア(&M)", ID_WM_CLEAR_CHIPS, 0, {}},
         {"全てのイベントをクリア(&V)", ID_WM_CLEAR_EVENTS, 0, {}}}}}},
     {"設定(&S)", 0, 0, {{"ワールドマップの設定(&W)", ID_WM_SETTINGS, 0, {}}}},
     HelpMenuTemplate()}};

// A menu resource loads as a menu bar, so the commands sit one level down, in the submenu at
// position 0, which is the part that can pop up. Moving them to the top level would leave no
// submenu to show.
const MenuTemplate kWorldMapContext{
    IDR_WORLDMAP_CONTEXT,
    {{"イベント",
      0,
      0,
      {{"編集", ID_WM_EVENT_EDIT, 0, {}},
       {"切り取り", ID_WM_EVENT_CUT, 0, {}},
       {"コピー", ID_WM_EVENT_COPY, 0, {}},
       {"貼り付け", ID_WM_EVENT_PASTE, 0, {}},
       {"新規作成", ID_WM_EVENT_NEW, 0, {}},
       {"削除", ID_WM_EVENT_DELETE, 0, {}}}}}};

// With FVIRTKEY the letter is a virtual-key code, which for letters equals the capital: 'S'
// matches whether or not Caps Lock is on, while 's' would name a different key. Ctrl+S sends
// 40026, whereas the menu's save item sends 40015.
const AccelTemplate kWorldMapAccel{IDR_WORLDMAP_ACCEL,
                                   {{FVIRTKEY | FCONTROL, 'S', ID_WM_KEY_SAVE},
                                    {FVIRTKEY | FCONTROL, 'Z', ID_WM_KEY_UNDO},
                                    {FVIRTKEY | FCONTROL, 'Y', ID_WM_KEY_REDO}}};

}  // namespace

// Passes addresses of constants that last for the whole program. A template added above can be
// reached by its number only once it is registered here as well.
void RegisterWorldMapDialogs() {
  RegisterDialogTemplate(&kWorldMap);
  RegisterDialogTemplate(&kWorldChip);
  RegisterMenuTemplate(&kWorldMapMenu);
  RegisterMenuTemplate(&kWorldMapContext);
  RegisterAccelTemplate(&kWorldMapAccel);
  // The event editor, map settings and event palette have ids of their own (161, 153, 158), so
  // their order among these calls does not matter.
  RegisterDialogTemplate(&kWorldEventSet);
  RegisterDialogTemplate(&kWorldMapSet);
  RegisterDialogTemplate(&kWorldEventPalette);
}
