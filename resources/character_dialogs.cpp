/*
 * Describes five dialogs as data: the ally and enemy pages of the database, and the three smaller
 * dialogs that edit their list entries. Each Make function fills a DlgTemplate with positioned
 * controls, sharing helpers for the parts both pages have in common, and RegisterCharacterDialogs
 * hands the results to the dialog layer. Behaviour is not defined here: dialog code reaches the
 * controls by their ids, so ids and templates must change together.
 */
#include "resources/character_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/database_dialogs.h"
#include "resources/dialog_styles.h"
#include "resources/list_commands.h"

// Both tables are indexed by parameter row, 0 to 8, and AddParameterPanel places entry i of each
// on the same line. Code filling the preview columns has to use the same order.
const WORD kCharaOwnValueIds[9] = {1097, 1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105};
const WORD kCharaClassValueIds[9] = {1106, 1107, 1108, 1109, 11110, 11111, 1112, 1113, 1118};

namespace {

using namespace dialog_style;

constexpr short kColumnB = 404;  // the right column, past the parameter panel

// An edit field with its up-down directly at the right edge, 10 units wide, so the whole takes cx
// + 10. The up-down does not write to the edit; the dialog has to carry the value across when the
// arrows are used.
void AddNumber(DlgTemplate& dialog, WORD edit, WORD spin, short x, short y, short cx) {
  Add(dialog, kEditClass, edit, "", kNumber | ES_NUMBER, x, y, cx, 13);
  // The sum is an int and needs the cast back to short.
  Add(dialog, kUpDownClass, spin, "", kSpin, static_cast<short>(x + cx), y, 10, 13);
}

// Name, random name and its file, class, level, random growth and its timing: the top of the
// left column of both pages.
void AddCharaHead(DlgTemplate& page, WORD nameFile, WORD timing, WORD timingSpin) {
  // Most ids here are the same on both pages, so shared code can handle them. Only the name file
  // box and the growth timing differ, and arrive as parameters.
  Add(page, kStaticClass, 1030, "名前", kLabel, 148, 9, 30, 10);
  Add(page, kEditClass, IDC_CHARA_NAME, "", kEdit, 180, 7, 100, 13);
  Add(page, kButtonClass, IDC_CHARA_RANDOM_NAME, "ランダムで名前を決定", kCheck, 148, 24, 120, 10);
  Add(page, kStaticClass, 0, "ランダム名前リストファイル", kLabel, 148, 38, 120, 10);
  // In a dialog template the height of a drop-down box includes its opened list, which is why 120
  // does not collide with the rows below.
  Add(page, kComboBoxClass, nameFile, "", kCombo, 148, 49, 180, 120);
  Add(page, kStaticClass, 0, "クラス", kLabel, 148, 68, 30, 10);
  Add(page, kComboBoxClass, IDC_CHARA_CLASS, "", kCombo, 180, 66, 148, 160);
  Add(page, kStaticClass, 0, "レベル", kLabel, 148, 84, 30, 10);
  AddNumber(page, IDC_CHARA_LEVEL, IDC_CHARA_LEVEL_SPIN, 180, 82, 30);
  Add(page, kButtonClass, IDC_CHARA_RANDOM_GROWTH, "ランダム能力値成長", kCheck, 148, 100, 110, 10);
  Add(page, kStaticClass, 0, "成長時期", kLabel, 148, 115, 36, 10);
  AddNumber(page, timing, timingSpin, 186, 113, 30);
  Add(page, kStaticClass, 0, "☆（早熟）-10 ～ 10（晩成）、0なら一律", kLabel, 148, 129, 200, 10);
}

// The parameter panel: the class page's rows, the two preview columns and the notes below.
void AddParameterPanel(DlgTemplate& page) {
  constexpr short top = 143;
  // The table and the preview columns must start from the same top, or the values no longer line
  // up with their parameter names.
  AddParameterTable(page, top);
  Add(page, kStaticClass, 0, "参考値", kLabel, 366, top, 34, 10);
  for (int i = 0; i < 9; ++i) {
    // Rows are 15 units apart below a heading of 14: the first lies at 157, the last at 277,
    // ending before the notes at 293.
    auto y = static_cast<short>(top + 14 + i * 15);
    Add(page, kStaticClass, kCharaOwnValueIds[i], "999999", kChild | SS_RIGHT, 330, y, 32, 10);
    Add(page, kStaticClass, kCharaClassValueIds[i], "999999", kChild | SS_RIGHT, 366, y, 32, 10);
  }
  Add(page, kStaticClass, 0, "※初期値が「0」なら、クラスの設定に準ずる", kLabel, 148, 293, 250, 10);
  Add(page, kStaticClass, 0, "※最終値が「0」なら、初期値と同じ（成長しない）。さらにランダム能力値成長の対象外となる",
      kLabel, 148, 305, 250, 20);
}

// A group box with an entry list and its "挿入", "編集", "削除" below the list.
void AddEntryGroup(DlgTemplate& page, WORD group, const char* caption, WORD list, const WORD (&buttons)[3], short y,
                   short h) {
  // The inner positions all follow from y and h. For y 80 and h 240 the frame ends at 320, the
  // list runs from 92 to 298 and the buttons from 301 to 315.
  Add(page, kButtonClass, group, caption, kGroup, kColumnB, y, 130, h);
  Add(page, kListBoxClass, list, "", kList, kColumnB + 6, static_cast<short>(y + 12), 118,
      static_cast<short>(h - 34));
  const char* const captions[3] = {"挿入", "編集", "削除"};
  // buttons must be given in the order of the captions. They start at 410, 450 and 490, and the
  // last ends at 528, level with the right edge of the list.
  for (int i = 0; i < 3; ++i)
    Add(page, kButtonClass, buttons[i], captions[i], kTab, static_cast<short>(kColumnB + 6 + i * 40),
        static_cast<short>(y + h - 19), 38, 14);
}

DlgTemplate MakeFriendPage() {
  // The size matches the enemy page, as both are laid out on the same columns.
  DlgTemplate page{IDD_DBFRIEND, "　味方キャラ　", kPageStyle, 541, 422, {}};
  AddRecordColumn(page, IDC_FRIEND_LIST);
  AddCharaHead(page, IDC_FRIEND_NAME_FILE, IDC_FRIEND_TIMING, IDC_FRIEND_TIMING_SPIN);
  AddParameterPanel(page);
  // Five check boxes 14 units apart fill the right column from 8 to 74, just above the skill group
  // that starts at 80.
  Add(page, kButtonClass, IDC_FRIEND_SHOP, "最初から仲間屋へ登録", kCheck, kColumnB, 8, 128, 10);
  Add(page, kButtonClass, IDC_FRIEND_HIRE_AGAIN, "何回でも雇える", kCheck, kColumnB, 22, 128, 10);
  Add(page, kButtonClass, IDC_FRIEND_NO_RELEASE, "放出不可能", kCheck, kColumnB, 36, 128, 10);
  Add(page, kButtonClass, IDC_FRIEND_RANDOM_SENSE, "ランダムセンス上昇", kCheck, kColumnB, 50, 128, 10);
  Add(page, kButtonClass, IDC_FRIEND_RANDOM_SKILL, "ランダムスキル習得", kCheck, kColumnB, 64, 128, 10);
  AddEntryGroup(page, IDC_FRIEND_LEARN_GROUP, "習得スキル", IDC_FRIEND_LEARN_LIST,
                {IDC_FRIEND_LEARN_INSERT, IDC_FRIEND_LEARN_EDIT, IDC_FRIEND_LEARN_DELETE}, 80, 240);
  // Placed below the notes of the parameter panel, which end at 325.
  Add(page, kButtonClass, IDC_FRIEND_REGENERATE, "ステージクリアごとに仲間屋にいるキャラを再生成", kCheck, 148, 334,
      260, 10);
  Add(page, kStaticClass, 0, "☆なるべく最新のスカウト力を反映させるための設定。ランダム要素のあるキャラには推奨", kLabel,
      148, 348, 386, 10);
  // Has WS_CHILD but not WS_VISIBLE, so it exists under its id yet stays hidden unless code shows
  // it.
  Add(page, kStaticClass, IDC_FRIEND_TEST, "test", WS_CHILD | SS_LEFT, 148, 364, 30, 10);
  return page;
}

DlgTemplate MakeEnemyPage() {
  DlgTemplate page{IDD_DBENEMY, "　敵キャラ　", kPageStyle, 541, 422, {}};
  AddRecordColumn(page, IDC_ENEMY_LIST);
  AddCharaHead(page, IDC_ENEMY_NAME_FILE, IDC_ENEMY_TIMING, IDC_ENEMY_TIMING_SPIN);
  // Shares the level row: the level field with its arrows ends at 220, this box spans 226 to 302
  // and its number starts at 304.
  Add(page, kButtonClass, IDC_ENEMY_FIXED_EXP, "獲得EXを固定 →", kCheck, 226, 84, 76, 10);
  AddNumber(page, IDC_ENEMY_EXP, IDC_ENEMY_EXP_SPIN, 304, 82, 30);
  AddParameterPanel(page);
  // Ends at 257, leaving the rest of the right column to the gold and training controls.
  AddEntryGroup(page, IDC_ENEMY_AI_GROUP, "戦闘AI", IDC_ENEMY_AI_LIST,
                {IDC_ENEMY_AI_INSERT, IDC_ENEMY_AI_EDIT, IDC_ENEMY_AI_DELETE}, 7, 250);
  Add(page, kStaticClass, 0, "撃破時の獲得金", kLabel, kColumnB, 266, 100, 10);
  Add(page, kComboBoxClass, IDC_ENEMY_GOLD_VARIABLE, "", kCombo, kColumnB, 278, 130, 120);
  AddNumber(page, IDC_ENEMY_GOLD, IDC_ENEMY_GOLD_SPIN, kColumnB, 294, 50);
  // This label and its box are created without WS_VISIBLE and so start hidden. The label has id 0,
  // so it cannot be found by an id of its own.
  Add(page, kStaticClass, 0, "トレーニング", WS_CHILD | SS_LEFT, kColumnB, 312, 60, 10);
  Add(page, kComboBoxClass, IDC_ENEMY_TRAINING, "", WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, kColumnB, 324, 100, 80);
  Add(page, kStaticClass, IDC_ENEMY_EXPLAIN_LABEL, "説明", kLabel, 148, 331, 30, 10);
  // ES_WANTRETURN makes Enter start a new line in the text instead of pressing the dialog's
  // default button.
  Add(page, kEditClass, IDC_ENEMY_EXPLAIN, "", kTab | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 148, 343,
      318, 52);
  Add(page, kStaticClass, IDC_ENEMY_SYMBOL_LABEL, "参照：#P", kLabel, 472, 343, 50, 10);
  Add(page, kComboBoxClass, IDC_ENEMY_SYMBOL, "", kCombo, 472, 355, 40, 100);
  // Owner-drawn, so it shows nothing until code paints it; it sits right beside the symbol box,
  // which ends at 512.
  Add(page, kStaticClass, IDC_ENEMY_SYMBOL_PICTURE, "", kChild | SS_OWNERDRAW, 516, 356, 11, 11);
  return page;
}

DlgTemplate MakeLearnSkillDialog() {
  DlgTemplate dialog{IDD_LEARNSKILL, "習得スキル", kModalStyle, 131, 111, {}};
  // The same 1 x 1 hidden item with id 1075 stands in all three entry dialogs, so look it up
  // through the dialog in question.
  Add(dialog, kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1);
  Add(dialog, kComboBoxClass, IDC_LEARN_SKILL_LIST, "", kCombo, 8, 8, 115, 120);
  Add(dialog, kStaticClass, 1128, "の", kLabel, 8, 25, 12, 10);
  // The two boxes read as one phrase joined by "の": first a skill list, then a skill from it. The
  // second box therefore depends on the choice in the first.
  Add(dialog, kComboBoxClass, IDC_LEARN_SKILL, "", kCombo, 8, 37, 115, 160);
  Add(dialog, kStaticClass, 1126, "習得LV", kLabel, 8, 58, 30, 10);
  AddNumber(dialog, IDC_LEARN_LEVEL, IDC_LEARN_LEVEL_SPIN, 40, 56, 30);
  // The default button, pressed by Enter. The three entry dialogs share the ids of OK and cancel,
  // so one handler can close any of them.
  Add(dialog, kButtonClass, IDC_ENTRY_OK, "OK", kTab | BS_DEFPUSHBUTTON, 8, 90, 54, 14);
  Add(dialog, kButtonClass, IDC_ENTRY_CANCEL, "ｷｬﾝｾﾙ", kTab, 69, 90, 54, 14);
  return dialog;
}

DlgTemplate MakeBattleAIDialog() {
  DlgTemplate dialog{IDD_BATTLEAI, "戦闘AI", kModalStyle, 231, 247, {}};
  Add(dialog, kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1);
  Add(dialog, kStaticClass, 0, "行動", kLabel, 8, 9, 40, 10);
  Add(dialog, kComboBoxClass, IDC_AI_ACTION, "", kCombo, 50, 7, 80, 100);
  Add(dialog, kStaticClass, 0, "使用スキル", kLabel, 8, 25, 42, 10);
  // As in the skill dialog, the list box on the left decides what the skill box beside it offers.
  Add(dialog, kComboBoxClass, IDC_AI_SKILL_LIST, "", kCombo, 50, 23, 80, 120);
  Add(dialog, kComboBoxClass, IDC_AI_SKILL, "", kCombo, 134, 23, 90, 160);
  Add(dialog, kStaticClass, 0, "優先レベル", kLabel, 8, 41, 42, 10);
  AddNumber(dialog, IDC_AI_PRI_LEVEL, IDC_AI_PRI_LEVEL_SPIN, 50, 39, 30);
  Add(dialog, kStaticClass, 0, "優先値", kLabel, 100, 41, 30, 10);
  AddNumber(dialog, IDC_AI_PRI_VALUE, IDC_AI_PRI_VALUE_SPIN, 134, 39, 30);
  // Only a frame: the list and buttons that follow are siblings placed inside it by coordinates,
  // between y 58 and 180, and do not move with it.
  Add(dialog, kButtonClass, 0, "条件(全条件を満たせば、使用候補になる)", kGroup, 4, 58, 223, 122);
  Add(dialog, kListBoxClass, IDC_AI_COND_LIST, "", kList, 10, 70, 211, 86);
  Add(dialog, kButtonClass, IDC_AI_COND_INSERT, "挿入", kTab, 10, 160, 40, 14);
  Add(dialog, kButtonClass, IDC_AI_COND_EDIT, "編集", kTab, 52, 160, 40, 14);
  Add(dialog, kButtonClass, IDC_AI_COND_DELETE, "削除", kTab, 94, 160, 40, 14);
  // The adjacent literals join into a single string; the break in the source adds no line break to
  // the text.
  Add(dialog, kStaticClass, 0,
      "※オート戦闘では「通常攻撃」、「クイック」は無効。優先レベル、優先値、条件も無意味。必ず戦闘AIリストの上から順番"
      "にSPや使用回数が無くなるまで同じスキルを使い続ける",
      kLabel, 8, 184, 215, 40);
  Add(dialog, kButtonClass, IDC_ENTRY_OK, "OK", kTab | BS_DEFPUSHBUTTON, 112, 228, 54, 14);
  Add(dialog, kButtonClass, IDC_ENTRY_CANCEL, "ｷｬﾝｾﾙ", kTab, 170, 228, 54, 14);
  return dialog;
}

// Read as one sentence: subject "の" property "が" value comparison.
DlgTemplate MakeConditionDialog() {
  DlgTemplate dialog{IDD_BATTLEAI_COND, "戦闘AI 条件", kModalStyle, 210, 75, {}};
  Add(dialog, kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1);
  Add(dialog, kComboBoxClass, IDC_COND_SUBJECT, "", kCombo, 8, 6, 44, 60);
  Add(dialog, kStaticClass, 0, "の", kLabel, 56, 8, 10, 10);
  Add(dialog, kComboBoxClass, IDC_COND_PARAM, "", kCombo, 68, 6, 76, 160);
  Add(dialog, kStaticClass, 0, "が", kLabel, 148, 8, 10, 10);
  // The sentence continues on a second row; the number with its arrows ends at 68 and the
  // comparison starts at 72.
  AddNumber(dialog, IDC_COND_VALUE, IDC_COND_VALUE_SPIN, 8, 24, 50);
  Add(dialog, kComboBoxClass, IDC_COND_COMPARE, "", kCombo, 72, 24, 80, 120);
  // The arrow in the caption points at the value field directly above, so the two must stay
  // together.
  Add(dialog, kButtonClass, IDC_COND_PERCENT, "↑％で指定", kCheck, 8, 41, 70, 10);
  Add(dialog, kButtonClass, IDC_ENTRY_OK, "OK", kTab | BS_DEFPUSHBUTTON, 90, 56, 54, 14);
  Add(dialog, kButtonClass, IDC_ENTRY_CANCEL, "ｷｬﾝｾﾙ", kTab, 150, 56, 54, 14);
  return dialog;
}

}  // namespace

void RegisterCharacterDialogs() {
  // Registration receives the address of each element, so the array is static to keep those
  // addresses valid until the program ends. It is built on the first call; a later call would pass
  // the same addresses again.
  static const DlgTemplate dialogs[] = {MakeFriendPage(), MakeEnemyPage(), MakeLearnSkillDialog(), MakeBattleAIDialog(),
                                        MakeConditionDialog()};
  for (const DlgTemplate& dialog : dialogs) RegisterDialogTemplate(&dialog);
  RegisterListCommandResources();
}
