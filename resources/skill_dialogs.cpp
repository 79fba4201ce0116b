/*
 * Builds the skill page of the database and four dialogs (category, slot, sense and a class's own
 * slots), with key tables and context menus for the category and slot lists. Small helpers append
 * controls to a vector of items; the page is put together from a record list, a left column and a
 * right column. The id arrays at the top run parallel to the text arrays, so that one index picks
 * a control, its caption and its row. RegisterSkillDialogs builds everything once and registers it
 * along with the shared list and input resources.
 */
#include "resources/skill_dialogs.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/menu_template.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/dialog_styles.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"

#include <vector>

// The check box of each skill menu command, in the order of kMenuTexts. Index 2 gives check box
// 1398, edit 1406 and the caption 装備→, so the three arrays must be changed together.
const WORD kSkillMenuChecks[kSkillMenuCmds] = {1396, 1397, 1398, 1399, 1400, 1401, 1402};
const WORD kSkillMenuEdits[kSkillMenuCmds] = {1404, 1405, 1406, 1407, 1408, 1409, 1410};
// In this pair and the two below, element 0 is the text of the action itself and element 1 the
// text for backing out (やっぱりやめる).
const WORD kSkillLearnEdits[2] = {1412, 1413};
const WORD kSkillForgetEdits[2] = {1414, 1415};
const WORD kSkillSellEdits[2] = {1435, 1436};
// Indexed by scene flag, not by position on the page. A 0 marks a flag without a check box; the
// entry has to stay, or the flags after it would shift by one.
const WORD kSkillSceneChecks[kSkillSceneFlags] = {1426, 1427, 1437, 0, 1428, 1420, 1421, 1422, 1423, 1424, 1425};

namespace {

using namespace dialog_style;

const char* const kMenuTexts[kSkillMenuCmds] = {"覚える→", "リザーブ→", "装備→", "復元→", "売る→", "忘れる→", "戻る→"};
// Parallel to kSkillSceneChecks. The text at index 3 is a filler that is not shown, as that flag
// has no check box.
const char* const kSceneTexts[kSkillSceneFlags] = {"編成パート全般",
                                                   "編成パート「ストック」",
                                                   "編成パート「ショップ」",
                                                   "",
                                                   "マップパート全般",
                                                   "オート戦闘：マップパート「闘う」「待機」「装備」",
                                                   "マップパート「スキル」（回復スキルのみ使用可）",
                                                   "マップパート「ストック」（回復スキルのみ使用可）",
                                                   "マニュアル戦闘：戦闘パート「スキル」",
                                                   "マニュアル戦闘：戦闘パート「クイック」",
                                                   "マニュアル戦闘：戦闘パート「ストック」"};

using Items = std::vector<DlgItemTemplate>;

// Brace initialisation refuses to narrow a computed int to short, so such coordinates go through
// this cast. It does not check the range.
short S(int value) { return static_cast<short>(value); }

// A group box with a list and four buttons in two rows below it.
void AddListGroup(Items& items, const char* caption, int x, int y, WORD list, const WORD (&buttons)[4]) {
  // Captions in the order in which callers must list the button ids: new, edit, clear, count. The
  // ids are plain numbers, so a wrong order would compile and give buttons the wrong captions.
  const char* const texts[4] = {"新規", "編集", "クリア", "データ数"};
  items.push_back({kButtonClass, kNoId, caption, kGroup, S(x), S(y), 94, 108});
  items.push_back({kListBoxClass, list, "", kList, S(x + 5), S(y + 11), 84, 62});
  // i % 2 picks the column, 43 units apart, and i / 2 the row, 15 apart. For the group at (148,
  // 72), button 3 lands at x 148 + 5 + 43 = 196 and y 72 + 76 + 15 = 163.
  for (int i = 0; i < 4; ++i)
    items.push_back({kButtonClass, buttons[i], texts[i], kTab, S(x + 5 + (i % 2) * 43), S(y + 76 + (i / 2) * 15), 41, 13});
}

// Label "text→" and a one-line edit.
void AddArrowEdit(Items& items, const char* label, int x, int y, int labelWidth, WORD edit, int editWidth) {
  // The label sits 2 units lower than the edit so that its text lines up with the text inside the
  // border. The edit starts right where the label ends: x 352 with a label width of 70 puts it at
  // 422.
  items.push_back({kStaticClass, kNoId, label, kLabel, S(x), S(y + 2), S(labelWidth), 10});
  items.push_back({kEditClass, edit, "", kEdit, S(x + labelWidth), S(y), S(editWidth), 12});
}

// Fills x 148 to 340, between the record list, which ends at 137, and the right column, which
// starts at 346.
void AddLeftColumn(Items& items) {
  items.push_back({kStaticClass, kNoId, "名称", kLabel, 148, 9, 30, 10});
  items.push_back({kEditClass, IDC_SKL_NAME, "", kEdit, 180, 7, 90, 13});
  items.push_back({kStaticClass, kNoId, "スロットタイプ", kLabel, 148, 26, 60, 10});
  items.push_back({kComboBoxClass, IDC_SKL_SLOT_TYPE, "", kCombo, 208, 24, 132, 80});
  items.push_back({kButtonClass, IDC_SKL_RESERVE, "スキルのリザーブが有効", kCheck, 148, 42, 120, 10});
  items.push_back({kStaticClass, kNoId, "リザーブのスロット数", kLabel, 158, 56, 84, 10});
  items.push_back({kEditClass, IDC_SKL_RESERVE_NUM, "", kNumber | ES_NUMBER, 244, 54, 36, 13});
  items.push_back({kUpDownClass, IDC_SKL_RESERVE_SPIN, "", kSpin, 280, 54, 10, 13});
  // The two groups are 94 wide and 98 apart, which leaves a gap of 4 units.
  AddListGroup(items, "カテゴリー", 148, 72, IDC_SKL_CATEG_LIST,
               {IDC_SKL_CATEG_NEW, IDC_SKL_CATEG_EDIT, IDC_SKL_CATEG_CLEAR, IDC_SKL_CATEG_COUNT});
  AddListGroup(items, "スロット", 246, 72, IDC_SKL_SLOT_LIST,
               {IDC_SKL_SLOT_NEW, IDC_SKL_SLOT_EDIT, IDC_SKL_SLOT_CLEAR, IDC_SKL_SLOT_COUNT});
  // Captions with a line break get a height of 20, the others 10, and the next row follows 2 units
  // below. The larger gap between y 216 and 234 is kept for the スキル→ field, which is added after
  // the loop.
  const struct {
    WORD id;
    const char* text;
    short y, h;
  } checks[] = {{IDC_SKL_SENSE_SYMBOL, "カテゴリーシンボルに必要センスを表示", 184, 10},
                {IDC_SKL_SENSE_STATUS, "キャラのステータスウインドウにセンスを表示\n（習得可能なカテゴリーの情報を表示するか）", 196, 20},
                {IDC_SKL_SHOW_SP, "スキルリストのヘッダーにSPを表示", 234, 10},
                {IDC_SKL_MULTI_LEARN, "同じ種類のスキルを複数習得可", 246, 10},
                {IDC_SKL_RECOVER, "ステージクリア後にスキルの残り使用回数を回復", 258, 10},
                {IDC_SKL_STOCK_COND, "ストックからの使用条件を\nスキルの習得条件と同じにする", 270, 20},
                {IDC_SKL_FORGET_DEATH, "死亡時に全てのスキルを忘れてストックに戻す\n※非推奨", 292, 20},
                {IDC_SKL_FORGET_RELEASE, "放出時に全てのスキルを忘れてストックに戻す\n※非推奨", 314, 20},
                {IDC_SKL_TEST_LEARN, "テストプレイ時、F8キーで全てのスキルを習得", 336, 10},
                {IDC_SKL_TEST_GET, "テストプレイ時、F8キーで全てのスキルを入手", 348, 10}};
  for (const auto& check : checks) items.push_back({kButtonClass, check.id, check.text, kCheck, 148, check.y, 192, check.h});
  // Fills the gap between the second and third check boxes. As it is appended after all of them,
  // Tab reaches it after the last check box and not in its visual place.
  AddArrowEdit(items, "スキル→", 158, 218, 34, IDC_SKL_STATUS_LABEL, 60);
  items.push_back({kStaticClass, kNoId, "売買に使用するパーティー変数", kLabel, 148, 362, 120, 10});
  items.push_back({kComboBoxClass, IDC_SKL_TRADE, "", kCombo, 148, 373, 150, 120});
  items.push_back({kButtonClass, IDC_SKL_OPEN_SKILLS, "このグループの\nスキルを編集", kTab, 148, 390, 70, 26});
  items.push_back({kStaticClass, kNoId,
                   "※スキル編集後はデータベース全体を保存しないと編集したスキルが保存されません", kLabel, 222, 390,
                   118, 28});
}

// Stacks five framed groups from top to bottom: the menu commands, then learning, forgetting and
// selling, then the scenes. All positions but those of the repeated rows are literal, so a taller
// group means moving the ones below it by hand.
void AddRightColumn(Items& items) {
  items.push_back({kButtonClass, kNoId, "スキル編成メニュー", kGroup, 346, 4, 188, 112});
  // Rows are 14 units apart; the last of the seven has its check box at y 16 + 6 * 14 = 100, and
  // the frame ends at 116. An eighth command would not fit without enlarging it.
  for (int i = 0; i < kSkillMenuCmds; ++i) {
    items.push_back({kButtonClass, kSkillMenuChecks[i], kMenuTexts[i], kCheck, 352, S(16 + i * 14), 70, 10});
    items.push_back({kEditClass, kSkillMenuEdits[i], "", kEdit, 426, S(15 + i * 14), 100, 12});
  }
  // The confirmation menus: a command text per row.
  items.push_back({kButtonClass, kNoId, "「覚える」", kGroup, 346, 118, 188, 54});
  items.push_back({kButtonClass, IDC_SKL_CONFIRM_LEARN, "「覚える」ときに確認する", kCheck, 352, 129, 170, 10});
  AddArrowEdit(items, "覚える→", 352, 142, 70, kSkillLearnEdits[0], 100);
  AddArrowEdit(items, "やっぱりやめる→", 352, 156, 70, kSkillLearnEdits[1], 100);
  items.push_back({kButtonClass, kNoId, "「忘れる」", kGroup, 346, 174, 188, 66});
  items.push_back({kButtonClass, IDC_SKL_CONFIRM_FORGET, "「忘れる」ときに確認する", kCheck, 352, 185, 170, 10});
  AddArrowEdit(items, "忘れる→", 352, 198, 70, kSkillForgetEdits[0], 100);
  AddArrowEdit(items, "やっぱりやめる→", 352, 212, 70, kSkillForgetEdits[1], 100);
  items.push_back({kButtonClass, IDC_SKL_FORGET_STOCK, "忘れたスキルはストックに戻る", kCheck, 352, 227, 170, 10});
  items.push_back({kButtonClass, kNoId, "「売る」", kGroup, 346, 242, 188, 42});
  AddArrowEdit(items, "売る→", 352, 253, 70, kSkillSellEdits[0], 100);
  AddArrowEdit(items, "やっぱりやめる→", 352, 267, 70, kSkillSellEdits[1], 100);
  items.push_back({kButtonClass, kNoId, "スキルリストを表示するシーン（閲覧・使用の許可）", kGroup, 346, 286, 188, 128});
  // Counts the rows in use, separately from the flag index, so that a flag without a check box
  // leaves no hole.
  int row = 0;
  for (int i = 0; i < kSkillSceneFlags; ++i) {
    // Flag 3 stops here, and flag 4 then takes row 3, at y 297 + 3 * 12 = 333.
    if (!kSkillSceneChecks[i]) continue;
    items.push_back({kButtonClass, kSkillSceneChecks[i], kSceneTexts[i], kCheck, 350, S(297 + row * 12), 182, 10});
    ++row;
  }
}

// Joins the three columns. The order of the calls is the order of the items and so of the Tab key:
// record list, left column, right column.
DlgTemplate MakeSkillListPage() {
  // WS_VISIBLE is left out, so the page does not appear by itself when created; its owner has to
  // show it.
  DlgTemplate page{IDD_DBSKILLLIST, "　　スキル　　", WS_CHILD | WS_CAPTION, 541, 422, {}};
  // The drawing item, hidden since it lacks WS_VISIBLE. The four dialogs below begin with the same
  // one.
  page.items.push_back({kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1});
  page.items.push_back({kStaticClass, kNoId, "スキルグループ", kLabel, 7, 2, 80, 10});
  page.items.push_back({kListBoxClass, IDC_SKL_LIST, "", kList, 7, 13, 130, 376});
  page.items.push_back({kButtonClass, 1066, "新規", kTab, 7, 394, 40, 14});
  page.items.push_back({kButtonClass, 1067, "ｸﾘｱ", kTab, 51, 394, 40, 14});
  page.items.push_back({kButtonClass, 11071, "ﾃﾞｰﾀ数", kTab, 95, 394, 42, 14});
  AddLeftColumn(page.items);
  AddRightColumn(page.items);
  return page;
}

// Cancel starts 54 units after OK, so the pair is 104 wide. The callers pass the dialog's width
// minus 112 as x, which leaves a margin of 8: the category dialog is 215 wide and passes 103.
Items OkCancel(int x, int y) {
  return {{kButtonClass, IDC_DLG_OK, "OK", kTab | BS_DEFPUSHBUTTON, S(x), S(y), 50, 14},
          {kButtonClass, IDC_DLG_CANCEL, "ｷｬﾝｾﾙ", kTab, S(x + 54), S(y), 50, 14}};
}

// Takes the dialog by value, appends the buttons to that copy and returns it. They are appended
// last so that Tab reaches them after the dialog's own controls.
DlgTemplate WithButtons(DlgTemplate dialog, int x, int y) {
  for (const DlgItemTemplate& item : OkCancel(x, y)) dialog.items.push_back(item);
  return dialog;
}

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The note at the bottom gives the user the meaning of the rate: it multiplies the random sense
// points that are handed out, and 0 leaves the category out. The template only displays this; it
// sets no range on the edit or the spin.
DlgTemplate MakeCategDialog() {
  return WithButtons(
      DlgTemplate{IDD_CATEG,
                  "カテゴリー",
                  kModal,
                  215,
                  125,
                  {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
                   {kStaticClass, kNoId, "名称", kLabel, 8, 10, 40, 10},
                   {kEditClass, IDC_CATEG_NAME, "", kEdit, 50, 8, 30, 13},
                   {kStaticClass, kNoId, "シンボル", kLabel, 8, 28, 40, 10},
                   {kComboBoxClass, IDC_CATEG_SYMBOL, "", kCombo, 50, 26, 60, 120},
                   {kStaticClass, IDC_CATEG_PICTURE, "", kChild | SS_OWNERDRAW, 120, 8, 22, 22},
                   {kStaticClass, kNoId, "レート", kLabel, 8, 46, 40, 10},
                   {kEditClass, IDC_CATEG_RATE, "", kNumber, 50, 44, 40, 13},
                   {kUpDownClass, IDC_CATEG_RATE_SPIN, "", kChild, 90, 44, 10, 13},
                   {kStaticClass, kNoId,
                    "☆ランダムセンス上昇用。このレート×分配されたランダムセンス上昇値が実際のセンス上昇値。0なら分配対象外",
                    kLabel, 8, 62, 200, 36}}},
      103, 104);
}

// The combo box, the label を and the two buttons read as one sentence, "insert" or "delete" the
// chosen category. Moving one of them apart from the others breaks that sentence.
DlgTemplate MakeSlotDialog() {
  return WithButtons(
      DlgTemplate{IDD_SLOT,
                  "スロット",
                  kModal,
                  185,
                  231,
                  {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
                   {kButtonClass, IDC_SLOT_ALL, "クラスが習得可能な全ての\nカテゴリーを習得できる", kCheck, 6, 4, 176, 20},
                   {kButtonClass, kNoId, "習得可能なカテゴリー", kGroup, 4, 26, 177, 120},
                   {kListBoxClass, IDC_SLOT_CONDS, "", kList, 10, 38, 165, 74},
                   {kComboBoxClass, IDC_SLOT_CHOICE, "", kCombo, 10, 118, 80, 120},
                   {kStaticClass, kNoId, "を", kLabel, 94, 120, 10, 10},
                   {kButtonClass, IDC_SLOT_INSERT, "挿入", kTab, 106, 117, 32, 14},
                   {kButtonClass, IDC_SLOT_DELETE, "削除", kTab, 142, 117, 32, 14},
                   {kButtonClass, IDC_SLOT_SHOW_ALL,
                    "スキル未習得時、クラスが習得可能な\n全てのカテゴリーシンボルを表示", kCheck, 6, 152, 176, 20},
                   {kStaticClass, kNoId, "スキル未習得時に表示するシンボル", kLabel, 6, 178, 140, 10},
                   {kComboBoxClass, IDC_SLOT_SYMBOL, "", kCombo, 6, 190, 60, 120},
                   {kStaticClass, IDC_SLOT_PICTURE, "", kChild | SS_OWNERDRAW, 72, 190, 11, 11}}},
      73, 212);
}

// The list spells out its styles without LBS_EXTENDEDSEL, so one row at a time can be selected,
// which suits a dialog whose only list command is editing.
DlgTemplate MakeSenseDialog() {
  return WithButtons(DlgTemplate{IDD_SENSE,
                                 "センス",
                                 kModal,
                                 131,
                                 195,
                                 {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
                                  {kButtonClass, kNoId, "センス", kGroup, 4, 2, 123, 168},
                                  {kListBoxClass, IDC_SENSE_LIST, "", kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10,
                                   14, 111, 134},
                                  {kButtonClass, IDC_SENSE_EDIT, "編集", kTab, 71, 151, 50, 14}}},
                     19, 176);
}

// The frame has a real id, 1043, where other frames use kNoId, so code can address it together
// with the controls inside.
DlgTemplate MakeOrgSlotDialog() {
  return WithButtons(DlgTemplate{IDD_ORGSLOT,
                                 "スロット",
                                 kModal,
                                 135,
                                 220,
                                 {{kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1},
                                  {kButtonClass, IDC_ORGSLOT_USE, "このクラス独自のスロットを使用", kCheck, 6, 6, 126, 10},
                                  {kButtonClass, 1043, "スロット", kGroup, 4, 20, 127, 174},
                                  {kListBoxClass, IDC_ORGSLOT_LIST, "", kList, 10, 32, 115, 126},
                                  {kButtonClass, IDC_ORGSLOT_NEW, "新規", kTab, 10, 161, 55, 13},
                                  {kButtonClass, IDC_ORGSLOT_EDIT, "編集", kTab, 70, 161, 55, 13},
                                  {kButtonClass, IDC_ORGSLOT_CLEAR, "クリア", kTab, 10, 176, 55, 13},
                                  {kButtonClass, IDC_ORGSLOT_COUNT, "データ数", kTab, 70, 176, 55, 13}}},
                     23, 200);
}

// Builds a key table in which only the ids differ from list to list. All parameters are WORD, so
// two swapped ids compile without complaint and a key then runs the wrong command.
AccelTemplate ListAccel(WORD id, WORD cut, WORD copy, WORD paste, WORD append, WORD clear) {
  return AccelTemplate{id,
                       {{FVIRTKEY | FCONTROL, 'X', cut},
                        {FVIRTKEY | FCONTROL, 'C', copy},
                        {FVIRTKEY | FCONTROL, 'V', paste},
                        {FVIRTKEY | FCONTROL, 'I', append},
                        {FVIRTKEY, VK_DELETE, clear}}};
}

// The matching context menu. It takes no append id, so appending a record has a key, Ctrl+I, but
// no menu entry.
MenuTemplate ListMenu(WORD id, WORD cut, WORD copy, WORD paste, WORD clear) {
  return MenuTemplate{
      id,
      {{"リスト",
        0,
        0,
        {{"切り取り", cut, 0, {}}, {"コピー", copy, 0, {}}, {"貼り付け", paste, 0, {}}, {"データのクリア", clear, 0, {}}}}}};
}

}  // namespace

// Makes the page, its dialogs and the lists' commands available; call it before any of them is
// opened or attached.
void RegisterSkillDialogs() {
  // Static, so the builders run on the first call only and the addresses registered below stay
  // valid afterwards.
  static const DlgTemplate dialogs[] = {MakeSkillListPage(), MakeCategDialog(), MakeSlotDialog(), MakeSenseDialog(),
                                        MakeOrgSlotDialog()};
  // These take the KEY ids and the menus below the MENU ids, so a list's handler must accept both
  // for the same action.
  static const AccelTemplate accels[] = {
      ListAccel(IDR_CATEG_ACCEL, ID_CATEG_KEY_CUT, ID_CATEG_KEY_COPY, ID_CATEG_KEY_PASTE, ID_CATEG_KEY_NEW,
                ID_CATEG_KEY_CLEAR),
      ListAccel(IDR_SLOT_ACCEL, ID_SLOT_KEY_CUT, ID_SLOT_KEY_COPY, ID_SLOT_KEY_PASTE, ID_SLOT_KEY_NEW,
                ID_SLOT_KEY_CLEAR)};
  static const MenuTemplate menus[] = {
      ListMenu(IDR_CATEG_MENU, ID_CATEG_MENU_CUT, ID_CATEG_MENU_COPY, ID_CATEG_MENU_PASTE, ID_CATEG_MENU_CLEAR),
      ListMenu(IDR_SLOT_MENU, ID_SLOT_MENU_CUT, ID_SLOT_MENU_COPY, ID_SLOT_MENU_PASTE, ID_SLOT_MENU_CLEAR)};
  // The loops must go by reference: a copy in the loop variable would be gone after its turn, and
  // its address with it.
  for (const DlgTemplate& dialog : dialogs) RegisterDialogTemplate(&dialog);
  for (const AccelTemplate& table : accels) RegisterAccelTemplate(&table);
  for (const MenuTemplate& menu : menus) RegisterMenuTemplate(&menu);
  // Shared with other pages, which register it too; calling it here makes this page independent of
  // whether they were registered first.
  RegisterListCommandResources();
  RegisterInputDialogs();
}
