/*
 * Lays out the pages of the database sheet and registers one template for each tab. Two pages,
 * class and picture, get their real controls here; the others start as placeholders holding a
 * single note, which other registration functions replace by registering the same id later.
 * AddRecordColumn and AddParameterTable are shared with other page builders, so their positions
 * and control ids are fixed for every page that calls them. Ids, captions and templates are
 * parallel arrays indexed by tab position.
 */
#include "resources/database_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/dialog_styles.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"
#include "resources/picker_dialogs.h"

#include <string>

// In tab order and in step with kCaptions: index 0 is the class page (111), index 9 the picture
// page (217). Moving an entry means moving its caption and, for those two, the index used in
// RegisterDatabaseDialogs.
const WORD kDatabasePageIds[kDatabasePageCount] = {111, 110, 127, 196, 227, 194, 197, 209, 210, 217, 220, 123, 195,
                                                   230, 226, 112, 128, 172, 191, 203, 204, 205, 206, 207, 208};

// Index i means the same parameter in these four tables and in kParamNames. Look ids up here
// instead of adding to the first one: the initial values run from 1036 to 1043 and then jump to
// 21071, and the spin ids have gaps as well.
const WORD kClassInitIds[9] = {1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 21071};
const WORD kClassInitSpinIds[9] = {1054, 1056, 1058, 1059, 1060, 1061, 1062, 1063, 21072};
const WORD kClassFinalIds[9] = {1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1078};
const WORD kClassFinalSpinIds[9] = {1055, 1081, 1082, 1083, 1084, 1085, 1086, 1087, 1088};

// Fills x 7 to 137 and y 7 to 408, the buttons ending flush with the list (95 + 42 = 137). Pages
// place their own controls from x 148. The picture item lacks WS_VISIBLE and so stays hidden.
void AddRecordColumn(DlgTemplate& page, WORD listId) {
  using dialog_style::kList;
  using dialog_style::kTab;
  page.items.push_back({kStaticClass, IDC_DB_ICON, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1});
  page.items.push_back({kListBoxClass, listId, "", kList, 7, 7, 130, 382});
  page.items.push_back({kButtonClass, IDC_DB_NEW, "新規", kTab, 7, 394, 40, 14});
  page.items.push_back({kButtonClass, IDC_DB_CLEAR, "ｸﾘｱ", kTab, 51, 394, 40, 14});
  page.items.push_back({kButtonClass, IDC_DB_COUNT, "ﾃﾞｰﾀ数", kTab, 95, 394, 42, 14});
}

namespace {

using namespace dialog_style;

constexpr short kPageWidth = 541;
constexpr short kPageHeight = 422;

const char* const kCaptions[kDatabasePageCount] = {
    "　　クラス　　", "　味方キャラ　", "　敵キャラ　", "　　スキル　　", "相性タイプ", "　　地形　　",
    "パーティー変数", "キャラアニメ", "エフェクトアニメ", "ピクチャー", "　バック　", "　効果音　", "　BGM　",
    "　ヘルプ　", "ワールドチップ", "システム1", "システム2", "システム3", "システム4", "システム5",
    "システム6", "システム7", "システム8", "システム9", "システム10"};

const char* const kParamNames[9] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷"};

// Only `y` varies, so all rows line up; the label sits 2 units lower to level its text with the
// edit's.
void AddNumber(DlgTemplate& page, const char* label, WORD edit, WORD spin, short y) {
  page.items.push_back({kStaticClass, 0, label, kLabel, 148, static_cast<short>(y + 2), 50, 10});
  page.items.push_back({kEditClass, edit, "", kNumber | ES_NUMBER, 200, y, 40, 13});
  page.items.push_back({kUpDownClass, spin, "", kChild | UDS_SETBUDDYINT, 240, y, 10, 13});
}

void AddSlider(DlgTemplate& page, const char* label, WORD slider, WORD value, short y) {
  page.items.push_back({kStaticClass, 0, label, kLabel, 148, static_cast<short>(y + 2), 30, 10});
  page.items.push_back({kTrackbarClass, slider, "", kTab, 178, y, 88, 14});
  // Read-only: the user changes the value through the slider, not by typing.
  page.items.push_back({kEditClass, value, "", kNumber | ES_READONLY, 268, y, 28, 13});
  page.items.push_back({kStaticClass, 0, "☆0が原色", kLabel, 300, static_cast<short>(y + 2), 44, 10});
}

// A group box with a list and its "編集" button on the right of the class page.
void AddTableGroup(DlgTemplate& page, WORD group, const char* caption, WORD list, WORD button, short y, short h) {
  // The list gives up 12 units above and 24 below for the title and the button. With y 5 and h 120
  // it spans 17 to 101, the button 105 to 119, and the frame ends at 125.
  page.items.push_back({kButtonClass, group, caption, kChild | BS_GROUPBOX, 346, y, 188, h});
  page.items.push_back({kListBoxClass, list, "", kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 353,
                        static_cast<short>(y + 12), 174, static_cast<short>(h - 36)});
  page.items.push_back({kButtonClass, button, "編集", kTab | WS_DISABLED, 477, static_cast<short>(y + h - 20), 50, 14});
}

DlgTemplate MakeClassPage() {
  DlgTemplate page{IDD_DBCLASS, kCaptions[0], kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_CLASS_LIST);
  page.items.push_back({kStaticClass, 1030, "クラス名", kLabel, 148, 9, 50, 10});
  page.items.push_back({kEditClass, IDC_CLASS_NAME, "", kEdit, 200, 7, 90, 13});
  AddNumber(page, "グラフィック", IDC_CLASS_GRAPHIC, IDC_CLASS_GRAPHIC_SPIN, 25);
  page.items.push_back({kButtonClass, IDC_CLASS_GRAPHIC_LIST, "一覧", kTab, 254, 25, 30, 13});
  page.items.push_back({kStaticClass, IDC_CLASS_PREVIEW, "", kChild | SS_OWNERDRAW, 298, 7, 32, 32});
  AddNumber(page, "拡大率(%)", IDC_CLASS_SCALE, IDC_CLASS_SCALE_SPIN, 43);
  AddSlider(page, "色相", IDC_CLASS_HUE, IDC_CLASS_HUE_VALUE, 61);
  AddSlider(page, "彩度", IDC_CLASS_SATURATION, IDC_CLASS_SATURATION_VALUE, 77);
  AddSlider(page, "明度", IDC_CLASS_BRIGHTNESS, IDC_CLASS_BRIGHTNESS_VALUE, 93);
  AddNumber(page, "移動力", IDC_CLASS_MOVE, IDC_CLASS_MOVE_SPIN, 113);
  page.items.push_back({kButtonClass, IDC_CLASS_FLY, "飛行", kTab | BS_AUTOCHECKBOX, 256, 114, 40, 10});
  AddNumber(page, "EX修正(%)", IDC_CLASS_EXRATE, IDC_CLASS_EXRATE_SPIN, 129);
  AddNumber(page, "限界レベル", IDC_CLASS_LIMIT, IDC_CLASS_LIMIT_SPIN, 145);
  // From 165 the last row starts at 165 + 12 + 8 x 15 = 297 and ends at 310, just above the note
  // at 314.
  AddParameterTable(page, 165);
  page.items.push_back({kStaticClass, 0,
                        "※最終値が「0」なら、初期値と同じ（成長しない）。さらにランダム能力値成長の対象外となる",
                        kLabel, 148, 314, 190, 30});
  page.items.push_back({kStaticClass, 1080, "通常攻撃", kLabel, 148, 350, 50, 10});
  // A combo box's height includes its dropped list, so 120 units here do not collide with the
  // second box 16 units below.
  page.items.push_back({kComboBoxClass, IDC_CLASS_ATTACK_LIST, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 200, 348,
                        138, 120});
  page.items.push_back({kComboBoxClass, IDC_CLASS_ATTACK_SKILL, "", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 200, 364,
                        138, 120});
  page.items.push_back({kButtonClass, IDC_CLASS_NO_ATTACK, "通常攻撃なし（オート戦闘のみ有効）",
                        kTab | BS_AUTOCHECKBOX, 148, 382, 190, 10});
  AddTableGroup(page, 1068, "センス（スキルの覚えやすさ）", IDC_CLASS_SENSE_LIST, IDC_CLASS_SENSE_EDIT, 5, 120);
  AddTableGroup(page, 1069, "属性耐性(%)", IDC_CLASS_RESIST_LIST, IDC_CLASS_RESIST_EDIT, 129, 120);
  AddTableGroup(page, 1093, "スロット", IDC_CLASS_SLOT_LIST, IDC_CLASS_SLOT_EDIT, 253, 110);
  page.items.push_back({kStaticClass, 1089,
                        "※スキルグループの設定で「スロット数とカテゴリーの制限有り」にしないと反映されない", kLabel,
                        346, 366, 188, 22});
  page.items.push_back({kStaticClass, 0,
                        "☆オート戦闘なら、このスキルは最初に習得する。戦闘終了時に装備中のスキルが使用不可能になっ"
                        "ていると自動的にこのスキルに切り替わる",
                        kLabel, 148, 396, 386, 22});
  // AddTableGroup creates its button disabled; this enables the three on this page. A further
  // group's button stays disabled unless its id is added to the test.
  for (DlgItemTemplate& item : page.items)
    if (item.id == IDC_CLASS_RESIST_EDIT || item.id == IDC_CLASS_SENSE_EDIT || item.id == IDC_CLASS_SLOT_EDIT)
      item.style &= ~WS_DISABLED;
  return page;
}

// The rows match AddNameAndPath of the media pages in position and control numbers, but without a
// play button.
DlgTemplate MakePicturePage() {
  DlgTemplate page{IDD_DB_PICTURE, kCaptions[9], kPageStyle, kPageWidth, kPageHeight, {}};
  AddRecordColumn(page, IDC_PICTURE_LIST);
  page.items.push_back({kStaticClass, 1032, "名称", kLabel, 148, 9, 30, 10});
  page.items.push_back({kEditClass, IDC_PICTURE_NAME, "", kEdit, 180, 7, 100, 13});
  page.items.push_back({kButtonClass, IDC_PICTURE_NAME_IS_FILE, "ファイル名と同じ", kTab | BS_AUTOCHECKBOX, 288, 8,
                        90, 10});
  page.items.push_back({kStaticClass, 1040, "パス", kLabel, 148, 27, 30, 10});
  page.items.push_back({kEditClass, IDC_PICTURE_PATH, "", kEdit, 180, 25, 300, 13});
  page.items.push_back({kButtonClass, IDC_PICTURE_BROWSE, "参照", kTab, 484, 25, 40, 13});
  return page;
}

DlgTemplate MakePendingPage(int index) {
  return DlgTemplate{kDatabasePageIds[index],
                     kCaptions[index],
                     kPageStyle,
                     kPageWidth,
                     kPageHeight,
                     {{kStaticClass, IDC_DB_PENDING_NOTE, "このページはまだ作られていません。", kLabel, 14, 14, 300,
                       12}}};
}

}  // namespace

// Appends each row from left to right, initial value before final, which also sets the tab order.
// The control ids come from the class tables, so a page can hold this table only once.
void AddParameterTable(DlgTemplate& page, short top) {
  page.items.push_back({kStaticClass, 0, "初期値", kLabel, 200, top, 50, 10});
  page.items.push_back({kStaticClass, 0, "最終値", kLabel, 268, top, 50, 10});
  for (int i = 0; i < 9; ++i) {
    auto y = static_cast<short>(top + 12 + i * 15);
    page.items.push_back({kStaticClass, 0, kParamNames[i], kLabel, 148, static_cast<short>(y + 2), 40, 10});
    page.items.push_back({kEditClass, kClassInitIds[i], "", kNumber | ES_NUMBER, 200, y, 50, 13});
    page.items.push_back({kUpDownClass, kClassInitSpinIds[i], "", kChild | UDS_SETBUDDYINT, 250, y, 10, 13});
    page.items.push_back({kEditClass, kClassFinalIds[i], "", kNumber | ES_NUMBER, 268, y, 50, 13});
    page.items.push_back({kUpDownClass, kClassFinalSpinIds[i], "", kChild | UDS_SETBUDDYINT, 318, y, 10, 13});
  }
}

void RegisterDatabaseDialogs() {
  // Static because the registry is given the addresses of these elements; they are filled on the
  // first call only.
  static DlgTemplate pages[kDatabasePageCount];
  static bool made = false;
  if (!made) {
    made = true;
    // Every slot gets a placeholder first, so no tab is left without a template; the two finished
    // pages then overwrite theirs.
    for (int i = 0; i < kDatabasePageCount; ++i) pages[i] = MakePendingPage(i);
    pages[0] = MakeClassPage();
    pages[9] = MakePicturePage();
  }
  // Runs on every call and registers the placeholders too, so functions that supply real pages
  // must run after this one, or their pages are replaced by the note again.
  for (const DlgTemplate& page : pages) RegisterDialogTemplate(&page);
  // What the pages open: the list keys and menu, the number input and the graphic picker.
  RegisterListCommandResources();
  RegisterInputDialogs();
  RegisterPickerDialogs();
}
