/*
 * Builds the thirteen templates of the dialogs that change values: variables, status, money,
 * skills, shop stock, friends, sound and graphics. Each Make function lists its items in one
 * braced list and passes it to Make, which wraps it with the common hidden item and the two
 * buttons. The finished templates sit in kTemplates, filled during static initialization, and
 * RegisterEventValueDialogs passes their addresses on, so it has to be called after that phase.
 * Several dialogs share ids such as IDC_EACT_OPERATOR and IDC_EACT_OPERAND, so an id has to be
 * read together with its dialog.
 */
#include "resources/event_value_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/input_dialogs.h"

#include <vector>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kNumber = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_RIGHT;
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr WORD kNoId = 0xFFFF;

// Four lines, which is why its labels are 40 high. It names the string variables for the value
// before, the value after and the amount of change.
const char* const kChangeHint = "☆文字列変数\n「BEFORE」＝操作前の値\n「AFTER」＝操作後の値\n「CHANGE」＝変化量";
const char* const kSkillHint = "☆文字列変数「SKILL」＝スキル名";

using Items = std::vector<DlgItemTemplate>;

// The hidden drawing item first, the dialog's own items, then OK and cancel at the bottom right.
DlgTemplate Make(WORD id, const char* caption, short cx, short cy, Items items) {
  DlgTemplate dialog{id, caption, kDialog, cx, cy, {}};
  dialog.items.push_back({kStaticClass, IDC_EACT_PICTURE, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1});
  // The own items go in before the buttons, so Tab runs through the fields first and reaches OK
  // and cancel last. The order of the braced lists is thus the tab order.
  dialog.items.insert(dialog.items.end(), items.begin(), items.end());
  // Adding BS_DEFPUSHBUTTON to kButton works because BS_PUSHBUTTON is 0. In a 230 by 100 dialog OK
  // lands at 120, 80 and cancel at 174, 80.
  dialog.items.push_back({kButtonClass, IDC_EACT_OK, "OK", kButton | BS_DEFPUSHBUTTON, static_cast<short>(cx - 110),
                          static_cast<short>(cy - 20), 50, 14});
  dialog.items.push_back({kButtonClass, IDC_EACT_CANCEL, "ｷｬﾝｾﾙ", kButton, static_cast<short>(cx - 56),
                          static_cast<short>(cy - 20), 50, 14});
  return dialog;
}

// The id comes first, and kNoId marks text that code does not look up. Labels given a bare number,
// such as 906 or 1128, can be found singly.
DlgItemTemplate Label(WORD id, const char* text, short x, short y, short cx, short cy = 10) {
  return {kStaticClass, id, text, kLabel, x, y, cx, cy};
}
// 160 is the height with the list open, so a combo may overlap the rows below it on paper.
DlgItemTemplate Combo(WORD id, short x, short y, short cx) { return {kComboBoxClass, id, "", kCombo, x, y, cx, 160}; }
// Makes the edit alone; the caller adds the matching Spin.
DlgItemTemplate Number(WORD id, short x, short y, short cx) { return {kEditClass, id, "", kNumber, x, y, cx, 14}; }
// Pass the edit's x plus its width, or the arrows come loose from the field: an edit at 144 that
// is 60 wide takes its Spin at 204. No UDS_ style is set, so dialog code has to link the two.
DlgItemTemplate Spin(WORD id, short x, short y) { return {kUpDownClass, id, "", kChild, x, y, 10, 14}; }
DlgItemTemplate Push(WORD id, const char* text, short x, short y, short cx) {
  return {kButtonClass, id, text, kButton, x, y, cx, 14};
}

// Reads as a sentence: the event variable, an operator, a number. The operator combo is filled by
// dialog code, as the template carries no entries.
DlgTemplate MakeEventVal() {
  return Make(IDD_EACT_EVENTVAL, "イベント変数の操作", 230, 100,
              {Label(kNoId, "イベント変数を", 8, 10, 60), Combo(IDC_EACT_OPERATOR, 70, 8, 70),
               Number(IDC_EACT_OPERAND, 144, 8, 60), Spin(IDC_EACT_OPERAND_SPIN, 204, 8),
               Label(kNoId, kChangeHint, 8, 30, 150, 40)});
}

// The same operator and operand ids as in MakeEventVal, with a combo to pick the common variable
// and a button to rename it.
DlgTemplate MakeCommonVal() {
  return Make(IDD_EACT_GVAL, "コモン変数の操作", 300, 100,
              {Combo(IDC_EACT_GVAL, 8, 8, 100), Push(IDC_EACT_GVAL_RENAME, "_", 110, 8, 14),
               Label(kNoId, "を", 128, 10, 12), Combo(IDC_EACT_OPERATOR, 142, 8, 70),
               Number(IDC_EACT_OPERAND, 216, 8, 60), Spin(IDC_EACT_OPERAND_SPIN, 276, 8),
               Label(kNoId, kChangeHint, 8, 30, 150, 40)});
}

// The graphic can be typed, stepped or picked from a list. The 24 by 24 preview is owner-drawn and
// stays blank unless the dialog paints it.
DlgTemplate MakeEventPic() {
  return Make(IDD_EACT_EVENTPIC, "イベントのグラフィックを変更", 180, 70,
              {Label(kNoId, "グラフィック", 8, 14, 44), Number(IDC_EACT_GRAPHIC, 8, 26, 36),
               Spin(IDC_EACT_GRAPHIC_SPIN, 44, 26), Push(IDC_EACT_GRAPHIC_LIST, "一覧", 58, 26, 30),
               {kStaticClass, IDC_EACT_GRAPHIC_PREVIEW, "", kChild | SS_OWNERDRAW, 100, 12, 24, 24}});
}

DlgTemplate MakePlaySound() {
  return Make(IDD_EACT_PLAYSOUND, "効果音の再生", 200, 56,
              {Label(kNoId, "効果音", 8, 10, 30), Combo(IDC_EACT_SOUND, 40, 8, 150)});
}

// Picks a scene and its music, with a button to listen first. The note says that the title and
// options scenes cannot be changed.
DlgTemplate MakeChangeBgm() {
  return Make(IDD_EACT_CHANGEBGM, "BGMの変更", 220, 90,
              {Label(kNoId, "シーン", 8, 10, 30), Combo(IDC_EACT_SCENE, 40, 8, 90),
               Label(kNoId, "BGM", 8, 28, 30), Combo(IDC_EACT_BGM, 40, 26, 140),
               Push(IDC_EACT_BGM_PLAY, "再生", 184, 26, 30),
               Label(kNoId, "※タイトルとオプションは変更不可", 8, 48, 200)});
}

// Has no field for who learns the skill: the first line says it is the target of the event's
// condition, and that enemies cannot learn. The two combos pick a skill list, then a skill.
DlgTemplate MakeAcquireSkill() {
  return Make(IDD_EACT_ACQUIRESKILL, "スキルの習得", 300, 84,
              {Label(kNoId, "イベント発生条件の対象が　　※敵は習得不可", 8, 8, 200),
               Combo(IDC_EACT_SKILL_LIST, 8, 22, 100), Label(kNoId, "の", 112, 24, 12),
               Combo(IDC_EACT_SKILL, 126, 22, 130), Label(kNoId, "を習得", 260, 24, 30),
               Label(kNoId, kSkillHint, 8, 42, 200)});
}

// The label asks for an increase or decrease, so the number is a difference to apply, not a new
// total.
DlgTemplate MakeMoney() {
  return Make(IDD_EACT_MONEY, "お金の操作", 180, 90,
              {Label(906, "増減値", 8, 10, 30), Number(IDC_EACT_MONEY, 40, 8, 60), Spin(IDC_EACT_MONEY_SPIN, 100, 8),
               Label(kNoId, kChangeHint, 8, 28, 150, 40)});
}

// Skill list, skill and the amount to add, in the order of the sentence the labels form.
DlgTemplate MakeStock() {
  return Make(IDD_EACT_STOCK, "ストックの操作", 330, 70,
              {Combo(IDC_EACT_SKILL_LIST, 8, 8, 100), Label(1128, "の", 112, 10, 12), Combo(IDC_EACT_SKILL, 126, 8, 130),
               Label(906, "を +", 260, 10, 16), Number(IDC_EACT_OPERAND, 278, 8, 30),
               Spin(IDC_EACT_OPERAND_SPIN, 308, 8), Label(kNoId, kSkillHint, 8, 28, 200)});
}

// A skill to put on sale with either unlimited stock or a number to add. The check box is written
// out in braces because there is no helper for one in this file.
DlgTemplate MakeShopSkill() {
  return Make(IDD_EACT_SHOPSKILL, "商品の追加", 300, 88,
              {Combo(IDC_EACT_SKILL_LIST, 8, 8, 100), Label(1128, "の", 112, 10, 12), Combo(IDC_EACT_SKILL, 126, 8, 130),
               Label(906, "を追加", 260, 10, 30), {kButtonClass, IDC_EACT_UNLIMITED, "在庫は無限", kCheck, 8, 28, 60, 10},
               Label(907, "在庫＋", 76, 28, 26), Number(IDC_EACT_STOCK, 104, 26, 30), Spin(IDC_EACT_STOCK_SPIN, 134, 26),
               Label(kNoId, kSkillHint, 8, 46, 200)});
}

// Draws skills from a list within a rank range. Low and high are separate edits, so the template
// itself does not keep low below high. The last number is how many times to draw.
DlgTemplate MakeRandomSkill() {
  return Make(IDD_EACT_RANDOMSKILL, "スキルをランダムで獲得", 340, 84,
              {Combo(IDC_EACT_SKILL_LIST, 8, 8, 100), Label(1128, "の ランク", 112, 10, 34),
               Number(IDC_EACT_RANK_LOW, 148, 8, 30), Spin(IDC_EACT_RANK_LOW_SPIN, 178, 8), Label(kNoId, "～", 190, 10, 10),
               Number(IDC_EACT_RANK_HIGH, 202, 8, 30), Spin(IDC_EACT_RANK_HIGH_SPIN, 232, 8), Label(906, "の", 246, 10, 10),
               Combo(IDC_EACT_RANDOM_MODE, 258, 8, 74), Label(kNoId, "回数", 8, 30, 20),
               Number(IDC_EACT_DRAWS, 30, 28, 30), Spin(IDC_EACT_DRAWS_SPIN, 60, 28),
               Label(kNoId, kSkillHint, 8, 48, 200)});
}

// One layout for two dialogs, the friend shop and the party, which differ in id and caption alone.
// A change to an item here reaches both.
DlgTemplate MakeFriendCount(WORD id, const char* caption) {
  return Make(id, caption, 220, 70,
              {Combo(IDC_EACT_FRIEND, 8, 8, 120), Label(906, "を +", 132, 10, 16), Number(IDC_EACT_OPERAND, 150, 8, 30),
               Spin(IDC_EACT_OPERAND_SPIN, 180, 8), Label(kNoId, "☆文字列変数「CHARA」＝キャラ名", 8, 28, 200)});
}

// Left-hand side in three rows, the operator, the right-hand side in five rows, the notes.
DlgTemplate MakeStatus() {
  // Left, operator and right stand side by side at x 8, 212 and 280. The template creates the rows
  // for every kind at once; the kind combos on top say which applies. The notes hold the rules
  // shown to the user: HP does not fall below 1, the command fails if the right side is a
  // character and several are targeted, and initial events cannot use character status or event
  // variables. IDC_ST_INITIAL_NOTE has a named id so that code can reach that last note.
  return Make(IDD_EACT_STATUS, "ステータスの操作", 420, 230,
              {Combo(IDC_ST_LEFT_KIND, 8, 8, 70),
               Combo(IDC_ST_LEFT_OWNER, 8, 26, 60), Label(1085, "の", 72, 28, 12), Combo(IDC_ST_LEFT_STATUS, 86, 26, 50),
               Label(1087, "を", 140, 28, 12),
               Combo(IDC_ST_LEFT_VARKIND, 8, 44, 60), Label(1086, "の", 72, 46, 12), Combo(IDC_ST_LEFT_GVAL, 86, 44, 90),
               Push(IDC_ST_LEFT_RENAME, "_", 178, 44, 14), Label(1088, "を", 196, 46, 12),
               Combo(IDC_EACT_OPERATOR, 212, 26, 60),
               Combo(IDC_ST_RIGHT_KIND, 280, 8, 70),
               Number(IDC_ST_CONST, 280, 26, 60), Spin(IDC_ST_CONST_SPIN, 340, 26),
               Number(IDC_ST_RAND_LOW, 280, 44, 50), Spin(IDC_ST_RAND_LOW_SPIN, 330, 44), Label(1089, "～", 342, 46, 10),
               Number(IDC_ST_RAND_HIGH, 354, 44, 50), Spin(IDC_ST_RAND_HIGH_SPIN, 404, 44),
               Combo(IDC_ST_RIGHT_OWNER, 280, 62, 60), Label(1090, "の", 344, 64, 12), Combo(IDC_ST_RIGHT_STATUS, 358, 62, 50),
               Combo(IDC_ST_RIGHT_VARKIND, 280, 80, 60), Label(1091, "の", 344, 82, 12),
               Combo(IDC_ST_RIGHT_GVAL, 280, 98, 110), Push(IDC_ST_RIGHT_RENAME, "_", 392, 98, 14),
               {kButtonClass, IDC_ST_PERCENT, "％で指定", kCheck, 280, 118, 60, 10},
               Label(1092, "※HPの最小値は1（このアクションでは死なない）", 8, 136, 400),
               Label(1093,
                     "※「キャラ」はイベント発生条件の「対象」になる。式の右辺を「キャラ」にした場合、対象キャラが"
                     "複数だとコマンドは失敗する",
                     8, 150, 400, 20),
               Label(IDC_ST_INITIAL_NOTE, "※初期イベントの場合、キャラのステータスとイベント変数は利用不可", 8, 172, 400),
               Label(kNoId, kChangeHint, 8, 66, 150, 40)});
}

// MakeFriendCount appears twice, once per id. The array has static storage so that the registered
// pointers stay valid; a new Make function takes effect once it is listed here.
const DlgTemplate kTemplates[] = {
    MakeEventVal(),    MakeCommonVal(), MakeEventPic(),    MakePlaySound(),
    MakeChangeBgm(),   MakeStatus(),    MakeMoney(),       MakeAcquireSkill(),
    MakeStock(),       MakeShopSkill(), MakeRandomSkill(), MakeFriendCount(IDD_EACT_FRIENDSHOP, "仲間屋の変更"),
    MakeFriendCount(IDD_EACT_PARTY, "パーティーの変更"),
};

}  // namespace

// The rename buttons open the text input.
void RegisterEventValueDialogs() {
  // RegisterEventStageActionDialogs makes this call too, so it runs twice when both functions are
  // used.
  RegisterInputDialogs();
  // Taken by reference so that the address is that of the array element and not of a copy in the
  // loop.
  for (const DlgTemplate& dialog : kTemplates) RegisterDialogTemplate(&dialog);
}
