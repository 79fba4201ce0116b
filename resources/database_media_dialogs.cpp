/*
 * Builds five database pages (backgrounds, music, sound effects, party variables, compatibility
 * types) and the small dialog that edits one compatibility entry. Each page builder starts from
 * the shared record column, then appends its own controls through the small helpers at the top,
 * and returns the template by value. RegisterDatabaseMediaDialogs keeps the results and registers
 * them. It has to run after RegisterDatabaseDialogs, because both register the same five page ids
 * and the later registration is the one that counts.
 */
#include "resources/database_media_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/menu_template.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/database_dialogs.h"
#include "resources/dialog_styles.h"
#include "resources/list_commands.h"

namespace {

using namespace dialog_style;

// The sheet takes the size of its largest page; every media page uses it.
constexpr short kPageWidth = 541;
// The lowest control, the compatibility page's group box, ends at 27 + 388 = 415, inside this
// height.
constexpr short kPageHeight = 422;

// The default height of 10 suits one line of text; longer notes pass their own.
void Label(DlgTemplate& page, WORD id, const char* text, short x, short y, short cx, short cy = 10) {
  page.items.push_back({kStaticClass, id, text, kLabel, x, y, cx, cy});
}

// The up-down starts where the edit ends and is 10 wide, so a field takes cx + 10 units: the
// background width at x 262 with cx 40 runs to 312, and the height field follows at 318. Unlike
// AddNumber on the class page this does not add ES_NUMBER, which would keep a minus sign from
// being typed.
void Number(DlgTemplate& page, WORD edit, WORD spin, short x, short y, short cx) {
  page.items.push_back({kEditClass, edit, "", kNumber, x, y, cx, 13});
  page.items.push_back({kUpDownClass, spin, "", kSpin, static_cast<short>(x + cx), y, 10, 13});
}

// Name, "ファイル名と同じ", path and "参照": the rows of the music and sound-effect pages.
void AddNameAndPath(DlgTemplate& page) {
  // These rows end at y 57 with the play button, so a page that adds more, as the music page does
  // with its volume, has to start below that.
  Label(page, 1032, "名称", 148, 9, 30);
  page.items.push_back({kEditClass, IDC_MEDIA_NAME, "", kEdit, 180, 7, 100, 13});
  page.items.push_back({kButtonClass, IDC_MEDIA_NAME_IS_FILE, "ファイル名と同じ", kCheck, 288, 8, 90, 10});
  Label(page, 1040, "パス", 148, 27, 30);
  page.items.push_back({kEditClass, IDC_MEDIA_PATH, "", kEdit, 180, 25, 300, 13});
  page.items.push_back({kButtonClass, IDC_MEDIA_BROWSE, "参照", kTab, 484, 25, 40, 13});
  page.items.push_back({kButtonClass, IDC_MEDIA_PLAY, "再生", kTab, 180, 43, 40, 14});
}

DlgTemplate MakeBackPage() {
  DlgTemplate page{IDD_DB_BACK, "　バック　", kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_BACK_LIST);
  Label(page, 1032, "名称", 148, 9, 50);
  page.items.push_back({kEditClass, IDC_MEDIA_NAME, "", kEdit, 200, 7, 100, 13});
  Label(page, 1093, "表示タイプ", 148, 27, 50);
  page.items.push_back({kComboBoxClass, IDC_BACK_TYPE, "", kCombo, 200, 25, 220, 80});
  Label(page, 1085, "マップチップの幅(横、縦)", 148, 47, 110);
  Number(page, IDC_BACK_WIDTH, IDC_BACK_WIDTH_SPIN, 262, 45, 40);
  Number(page, IDC_BACK_HEIGHT, IDC_BACK_HEIGHT_SPIN, 318, 45, 40);
  // The text holds a line break and wraps within 350 units; its 46 units of height end at 109,
  // clear of the path row at 115.
  Label(page, 1086,
        "☆横32縦32なら等倍で表示\n☆ゲーム画面は横640縦480だが、縦も640まで指定可。縦をゲーム画面より大きく指定した"
        "場合、マップチップは画面の中央に寄り、マップチップの上下が欠ける（スクロール速度0の場合）",
        160, 63, 350, 46);
  Label(page, 1040, "画像のパス", 148, 117, 50);
  page.items.push_back({kEditClass, IDC_MEDIA_PATH, "", kEdit, 200, 115, 280, 13});
  page.items.push_back({kButtonClass, IDC_MEDIA_BROWSE, "参照", kTab, 484, 115, 40, 13});
  Label(page, 907, "透過色(R,G,B)", 148, 139, 70);
  Number(page, IDC_BACK_RED, IDC_BACK_RED_SPIN, 222, 137, 30);
  Number(page, IDC_BACK_GREEN, IDC_BACK_GREEN_SPIN, 266, 137, 30);
  Number(page, IDC_BACK_BLUE, IDC_BACK_BLUE_SPIN, 310, 137, 30);
  // Owner-drawn, so the template only reserves the square; the page's window has to paint it.
  page.items.push_back({kStaticClass, IDC_BACK_SWATCH, "", kChild | SS_OWNERDRAW, 356, 133, 22, 22});
  Label(page, 1084, "スクロール速度(横、縦)", 148, 165, 100);
  Number(page, IDC_BACK_SCROLL_X, IDC_BACK_SCROLL_X_SPIN, 252, 163, 40);
  Number(page, IDC_BACK_SCROLL_Y, IDC_BACK_SCROLL_Y_SPIN, 308, 163, 40);
  return page;
}

DlgTemplate MakeBgmPage() {
  DlgTemplate page{IDD_DB_BGM, "　BGM　", kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_BGM_LIST);
  AddNameAndPath(page);
  Label(page, 0, "ボリューム(%)", 148, 67, 56);
  page.items.push_back({kTrackbarClass, IDC_BGM_VOLUME, "", kTab, 206, 65, 120, 14});
  // Read-only, so the volume is changed with the slider beside it and this field just shows the
  // number.
  page.items.push_back({kEditClass, IDC_BGM_VOLUME_VALUE, "", kNumber | ES_READONLY, 330, 65, 28, 13});
  return page;
}

DlgTemplate MakeSoundPage() {
  DlgTemplate page{IDD_DB_SOUND, "　効果音　", kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_SOUND_LIST);
  AddNameAndPath(page);
  return page;
}

DlgTemplate MakePartyValPage() {
  DlgTemplate page{IDD_DB_PTVAL, "パーティー変数", kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_PTVAL_LIST);
  Label(page, 1032, "名称", 148, 9, 48);
  page.items.push_back({kEditClass, IDC_PTVAL_NAME, "", kEdit, 200, 7, 100, 13});
  Label(page, 1033, "コモン変数", 148, 27, 48);
  // The height of 200 covers the dropped list; closed, the box takes a single row, so the controls
  // below it are not covered.
  page.items.push_back({kComboBoxClass, IDC_PTVAL_GVAL, "", kCombo, 200, 25, 150, 200});
  page.items.push_back({kButtonClass, IDC_PTVAL_RENAME, "_", kTab, 354, 25, 14, 13});
  Label(page, 1034, "☆パーティー変数の実体", 200, 41, 150);
  Label(page, 1084, "下限", 148, 59, 48);
  // Both limits go through Number, so neither field is restricted to digits and a negative limit
  // can be typed.
  Number(page, IDC_PTVAL_MIN, IDC_PTVAL_MIN_SPIN, 200, 57, 50);
  Label(page, 1085, "上限", 148, 77, 48);
  Number(page, IDC_PTVAL_MAX, IDC_PTVAL_MAX_SPIN, 200, 75, 50);
  Label(page, 1040, "単位", 148, 95, 48);
  page.items.push_back({kEditClass, IDC_PTVAL_UNIT, "", kEdit, 200, 93, 24, 13});
  page.items.push_back({kButtonClass, IDC_PTVAL_SHOW_READY,
                        "編成画面下部のウインドウにパーティーのステータスとして表示", kCheck, 148, 113, 300, 10});
  page.items.push_back({kButtonClass, IDC_PTVAL_SHOW_SAVE, "ゲームのセーブ・ロード時、セーブデータの情報として表示",
                        kCheck, 148, 127, 300, 10});
  return page;
}

DlgTemplate MakeCompatiPage() {
  DlgTemplate page{IDD_DBSKILLTYPE, "相性タイプ", kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_COMPATI_LIST);
  Label(page, 1030, "名称", 148, 9, 30);
  page.items.push_back({kEditClass, IDC_COMPATI_NAME, "", kEdit, 180, 7, 60, 13});
  // The group box frames y 27 to 415 and is a sibling of the list and buttons, not their parent,
  // so their coordinates stay relative to the page: the list starts at 155, 7 units inside the
  // frame.
  page.items.push_back({kButtonClass, 1639, "相性", kChild | BS_GROUPBOX, 148, 27, 376, 388});
  page.items.push_back({kListBoxClass, IDC_INFL_LIST, "", kList, 155, 39, 362, 350});
  page.items.push_back({kButtonClass, IDC_INFL_INSERT, "挿入", kTab, 155, 394, 40, 14});
  page.items.push_back({kButtonClass, IDC_INFL_EDIT, "編集", kTab, 199, 394, 40, 14});
  page.items.push_back({kButtonClass, IDC_INFL_DELETE, "削除", kTab, 243, 394, 40, 14});
  return page;
}

// The first row reads as a phrase: target, the fixed text, effect, operator; the number goes below
// it. 0xFFFF is the customary id for static text that no code looks up. BS_DEFPUSHBUTTON makes OK
// the default button, the one Enter presses. The object has static storage, as it is registered by
// address.
const DlgTemplate kInflDialog{IDD_INFL,
                              "相性",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              285,
                              70,
                              {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
                               {kComboBoxClass, IDC_INFL_TARGET, "", kCombo, 7, 7, 110, 120},
                               {kStaticClass, 0xFFFF, "に対して", kLabel, 121, 9, 34, 10},
                               {kComboBoxClass, IDC_INFL_EFFECT, "", kCombo, 157, 7, 60, 80},
                               {kComboBoxClass, IDC_INFL_OPERATOR, "", kCombo, 221, 7, 57, 100},
                               {kEditClass, IDC_INFL_VALUE, "", kNumber, 7, 27, 60, 13},
                               {kUpDownClass, IDC_INFL_VALUE_SPIN, "Spin1", kSpin, 67, 27, 10, 13},
                               {kButtonClass, IDC_INFL_OK, "OK", kTab | BS_DEFPUSHBUTTON, 170, 50, 50, 14},
                               {kButtonClass, IDC_INFL_CANCEL, "ｷｬﾝｾﾙ", kTab, 228, 50, 50, 14}}};

}  // namespace

// The array is built on the first call and lives until the program ends, which keeps the
// registered addresses valid; later calls register the same objects again.
void RegisterDatabaseMediaDialogs() {
  static const DlgTemplate pages[] = {MakeBackPage(), MakeBgmPage(), MakeSoundPage(), MakePartyValPage(),
                                      MakeCompatiPage()};
  for (const DlgTemplate& page : pages) RegisterDialogTemplate(&page);
  RegisterDialogTemplate(&kInflDialog);
  // RegisterDatabaseDialogs makes this call too, so it runs more than once when both functions are
  // used; here it provides the keys and menu of the entry list.
  RegisterListCommandResources();
}
