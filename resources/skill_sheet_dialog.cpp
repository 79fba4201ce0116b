/*
 * Builds the skill page of the database in code and registers it as a dialog template.
 * MakeSkillPage passes one Builder through four functions, each appending the controls of its
 * part: the list column at x 7, general values and then battle values from x 134, and sub-effects
 * with visual effects from x 376. All of them write to the same item vector, so the call order
 * becomes the creation order and with it the tab order. Positions are fixed numbers in dialog
 * units, so a new row means moving the rows below it by hand.
 */
#include "resources/skill_sheet_dialog.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/dialog_styles.h"

#include <vector>

// These arrays run parallel to kParamNames: index 2, for example, is 攻撃, with edit 11039 and spin
// 11062 here.
const WORD kSkillSubAIds[9] = {11037, 11038, 11039, 11040, 11041, 11042, 11043, 11044, 11045};
const WORD kSkillSubASpinIds[9] = {11060, 11061, 11062, 11063, 11064, 11065, 11066, 11067, 11068};
const WORD kSkillSubBIds[9] = {11046, 11047, 11048, 11049, 11050, 11051, 11052, 11053, 11054};
// The run skips 11071 because the ﾃﾞｰﾀ数 button in the list column has that id. Computing a spin id
// as 11069 + i would go wrong from i = 2 on, so take it from the array.
const WORD kSkillSubBSpinIds[9] = {11069, 11070, 11072, 11073, 11074, 11075, 11076, 11077, 11078};

namespace {

using namespace dialog_style;

const char* const kParamNames[9] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷"};

// Appends controls to a page's item vector. It keeps only a reference, so the page must outlive
// the builder and stay in place while items are added.
class Builder {
 public:
  explicit Builder(DlgTemplate& page) : m_Items(page.items) {}
  // The text is set 2 units lower to line up with a 13-unit edit given the same y: a label at y 58
  // covers 60 to 70 beside an edit covering 58 to 71.
  void Label(const char* text, int x, int y, int w) { Add(kStaticClass, kNoId, text, kLabel, x, y + 2, w, 10); }
  // Unlike Label, this adds no offset, so callers pass a y one unit below the edit of the same
  // row, such as 107 beside 106.
  void Check(WORD id, const char* text, int x, int y, int w) { Add(kButtonClass, id, text, kCheck, x, y, w, 10); }
  // For a drop-down list the height of 120 includes the opened list; the closed box takes its
  // height from the font.
  void Combo(WORD id, int x, int y, int w, DWORD extra = 0) { Add(kComboBoxClass, id, "", kCombo | extra, x, y, w, 120); }
  void Edit(WORD id, int x, int y, int w) { Add(kEditClass, id, "", kEdit, x, y, w, 13); }
  // A number edit with its up-down right of it.
  void Number(WORD id, WORD spin, int x, int y, int w, DWORD visible = WS_VISIBLE) {
    // WS_VISIBLE is removed and then replaced by the argument, so passing 0 creates both controls
    // hidden. The pair takes w + 9 units: the price edit at 176 with width 44 ends at 220 and its
    // up-down at 229.
    Add(kEditClass, id, "", (kNumber & ~WS_VISIBLE) | visible, x, y, w, 13);
    Add(kUpDownClass, spin, "", (kSpin & ~WS_VISIBLE) | visible, x + w, y, 9, 13);
  }
  void Add(const char* cls, WORD id, const char* text, DWORD style, int x, int y, int w, int h) {
    m_Items.push_back({cls, id, text, style, S(x), S(y), S(w), S(h)});
  }

 private:
  // The explicit cast is needed because braces in push_back do not allow an int variable to narrow
  // to short.
  static short S(int value) { return static_cast<short>(value); }
  std::vector<DlgItemTemplate>& m_Items;
};

void AddListColumn(Builder& b) {
  // Without WS_VISIBLE this 1 by 1 static exists but is not drawn.
  b.Add(kStaticClass, 1075, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1);
  b.Add(kListBoxClass, IDC_SK_LIST, "", kList, 7, 7, 120, 360);
  b.Add(kButtonClass, 1066, "新規", kTab, 7, 372, 38, 14);
  b.Add(kButtonClass, 1067, "ｸﾘｱ", kTab, 48, 372, 38, 14);
  b.Add(kButtonClass, 11071, "ﾃﾞｰﾀ数", kTab, 89, 372, 38, 14);
  b.Add(kButtonClass, IDC_SK_CSV_LOAD, "CSVファイルの読込", kTab, 7, 392, 120, 14);
  b.Add(kButtonClass, IDC_SK_CSV_SAVE, "CSVファイルに保存", kTab, 7, 410, 120, 14);
}

void AddGeneral(Builder& b) {
  b.Label("スキル名", 134, 7, 40);
  b.Edit(IDC_SK_NAME, 176, 7, 80);
  b.Check(IDC_SK_UNUSED, "未使用", 264, 8, 40);
  b.Label("説明", 134, 24, 40);
  b.Edit(IDC_SK_HELP, 176, 24, 194);
  b.Label("参照：#P", 134, 42, 36);
  b.Combo(IDC_SK_SYMBOL, 176, 42, 40);
  b.Add(kStaticClass, IDC_SK_SYMBOL_PICTURE, "", kChild | SS_OWNERDRAW, 222, 42, 11, 11);
  b.Label("値段", 134, 58, 30);
  b.Number(IDC_SK_PRICE, IDC_SK_PRICE_SPIN, 176, 58, 44);
  b.Label("☆「0」なら売却不可", 234, 58, 90);
  b.Label("ストックの最大所持数", 134, 74, 84);
  b.Number(IDC_SK_STOCK, IDC_SK_STOCK_SPIN, 220, 74, 26);
  b.Check(IDC_SK_VANISH, "ストックから使用すると消滅", 258, 75, 112);
  b.Label("リソースタイプ", 134, 90, 56);
  b.Combo(IDC_SK_RESOURCE, 192, 90, 70);
  b.Label("消費SP", 134, 106, 30);
  b.Number(IDC_SK_SP, IDC_SK_SP_SPIN, 166, 106, 30);
  b.Label("回数制限", 212, 106, 34);
  b.Number(IDC_SK_USES, IDC_SK_USES_SPIN, 248, 106, 26);
  b.Check(IDC_SK_UNLIMITED, "無制限", 290, 107, 40);
  b.Label("カテゴリー", 134, 124, 44);
  b.Combo(IDC_SK_CATEGORY, 180, 124, 50);
  b.Label("必要センス(習得条件)", 236, 124, 86);
  b.Number(IDC_SK_SENSE, IDC_SK_SENSE_SPIN, 322, 124, 26);
  b.Label("習得クラス", 134, 140, 44);
  b.Combo(IDC_SK_CLASS, 180, 140, 120);
  b.Label("習得確率(%)", 134, 156, 50);
  b.Number(IDC_SK_RATE, IDC_SK_RATE_SPIN, 186, 156, 26);
  // The row reads as one formula for the user: learning chance in percent plus sense times this
  // factor. The level row below reads the same way, with a minus sign.
  b.Label("＋センス×", 226, 156, 40);
  b.Number(IDC_SK_RATE_SENSE, IDC_SK_RATE_SENSE_SPIN, 268, 156, 34);
  b.Label("習得LV", 134, 172, 30);
  b.Number(IDC_SK_LV_MIN, IDC_SK_LV_MIN_SPIN, 166, 172, 26);
  b.Label("～", 202, 172, 8);
  b.Number(IDC_SK_LV_MAX, IDC_SK_LV_MAX_SPIN, 212, 172, 26);
  b.Label("－センス×", 250, 172, 40);
  b.Number(IDC_SK_LV_SENSE, IDC_SK_LV_SENSE_SPIN, 292, 172, 34);
  b.Check(IDC_SK_NO_FORGET, "忘れる不可", 134, 189, 52);
  b.Check(IDC_SK_SORT, "ソート番号（店用）", 190, 189, 84);
  b.Number(IDC_SK_SORT_NO, IDC_SK_SORT_NO_SPIN, 276, 188, 44);
  b.Label("ランク", 134, 204, 30);
  b.Number(IDC_SK_RANK_MIN, IDC_SK_RANK_MIN_SPIN, 166, 204, 30);
  b.Label("～", 206, 204, 8);
  b.Number(IDC_SK_RANK_MAX, IDC_SK_RANK_MAX_SPIN, 216, 204, 30);
  b.Label("レアリティ", 258, 204, 40);
  b.Number(IDC_SK_RARITY, IDC_SK_RARITY_SPIN, 300, 204, 26);
}

void AddBattle(Builder& b) {
  b.Label("種類", 134, 222, 30);
  b.Combo(IDC_SK_KIND, 166, 222, 92);
  b.Label("対象", 264, 222, 20);
  // Starts disabled, so code has to enable it before the user can choose a target.
  b.Combo(IDC_SK_TARGET, 286, 222, 50, WS_DISABLED);
  const WORD uses[5] = {IDC_SK_MAP_SKILL, IDC_SK_MAP_STOCK, IDC_SK_BATTLE_SKILL, IDC_SK_BATTLE_QUICK,
                        IDC_SK_BATTLE_STOCK};
  const char* const texts[5] = {"マップパートの「スキル」で使用可", "マップパートの「ストック」で使用可",
                                "戦闘パートの「スキル」で使用可", "戦闘パートの「クイック」で使用可",
                                "戦闘パートの「ストック」で使用可"};
  // Ids and texts pair by index. The five rows start at 240 to 288 and the last ends at 298; a
  // sixth would start at 300 and run into the row at 302.
  for (int i = 0; i < 5; ++i) b.Check(uses[i], texts[i], 134, 240 + i * 12, 200);
  b.Label("相性タイプ", 134, 302, 44);
  b.Combo(IDC_SK_COMPATI, 180, 302, 110);
  b.Check(IDC_SK_FOLLOW_COMPATI, "武器スキルの相性タイプに準ずる", 134, 318, 200);
  b.Label("属性", 134, 332, 24);
  b.Combo(IDC_SK_ELEM, 160, 332, 90);
  b.Number(IDC_SK_ELEM_VALUE, IDC_SK_ELEM_VALUE_SPIN, 256, 332, 34);
  b.Check(IDC_SK_FOLLOW_ELEM, "武器スキルの属性に準ずる", 134, 348, 200);
  b.Label("命中率(%)", 134, 362, 40);
  b.Number(IDC_SK_HIT, IDC_SK_HIT_SPIN, 176, 362, 30);
  b.Check(IDC_SK_FOLLOW_HIT, "武器スキルの命中率に準ずる", 222, 363, 140);
  b.Label("効果値", 134, 378, 30);
  b.Number(IDC_SK_EFFECT_VALUE, IDC_SK_EFFECT_VALUE_SPIN, 166, 378, 50);
  b.Label("ダメージ修正(%)", 232, 378, 64);
  b.Number(IDC_SK_DAMAGE, IDC_SK_DAMAGE_SPIN, 298, 378, 30);
  b.Label("必殺率(%)", 134, 394, 40);
  b.Number(IDC_SK_CRITICAL, IDC_SK_CRITICAL_SPIN, 176, 394, 30);
  b.Check(IDC_SK_ADD_CRITICAL, "武器スキルの必殺率を加える", 222, 395, 140);
  b.Check(IDC_SK_IGNORE_STATS, "キャラの能力値が効果に影響しない", 134, 412, 200);
  // Stored and copied, never shown.
  b.Add(kComboBoxClass, IDC_SK_SPECIAL, "", (kCombo & ~WS_VISIBLE), 134, 0, 60, 60);
  // The final 0 hides the edit and its up-down, yet both can still be read and set by id. Made
  // visible at y 0, they would cover part of the name row.
  b.Number(IDC_SK_SPECIAL_VALUE, IDC_SK_SPECIAL_VALUE_SPIN, 200, 0, 40, 0);
}

// Draws one group of nine parameter values at column x. The ids and spins arrive as bare pointers,
// so each must point to at least nine entries.
void AddSubEffect(Builder& b, WORD group, const char* caption, const char* hint, WORD percent, const WORD* ids,
                  const WORD* spins, int x) {
  b.Add(kButtonClass, group, caption, kChild | BS_GROUPBOX, x, 4, 86, 158);
  b.Add(kStaticClass, kNoId, hint, kLabel, x + 4, 14, 78, 30);
  b.Check(percent, "％で指定↓", x + 4, 44, 70);
  for (int i = 0; i < 9; ++i) {
    b.Label(kParamNames[i], x + 4, 56 + i * 11, 22);
    // The last row starts at 56 + 8 * 11 = 144 and its edit ends at 157, inside the group box that
    // ends at 162. A tenth row would not fit.
    b.Number(ids[i], spins[i], x + 28, 56 + i * 11, 46);
  }
}

void AddEffect(Builder& b) {
  AddSubEffect(b, 1097, "サブ効果A", "☆スキルの対象への追加効果（武器防具なら自分）", IDC_SK_SUB_A_PERCENT,
               kSkillSubAIds, kSkillSubASpinIds, 376);
  AddSubEffect(b, 1101, "サブ効果B", "☆オート戦闘で「装備」時のみ上昇", IDC_SK_SUB_B_PERCENT, kSkillSubBIds,
               kSkillSubBSpinIds, 464);
  b.Label("エフェクト", 376, 168, 40);
  b.Number(IDC_SK_EFFECT, IDC_SK_EFFECT_SPIN, 418, 168, 26);
  b.Add(kButtonClass, IDC_SK_EFFECT_LIST, "一覧", kTab, 456, 168, 26, 13);
  b.Add(kStaticClass, IDC_SK_EFFECT_PREVIEW, "", kChild | SS_OWNERDRAW, 500, 168, 43, 43);
  b.Check(IDC_SK_FOLLOW_EFFECT, "武器スキルのエフェクトに準ずる", 376, 186, 120);
  const struct {
    const char* label;
    WORD bar, value;
    const char* hint;
  } shifts[3] = {{"色相", IDC_SK_HUE, IDC_SK_HUE_VALUE, "☆0が原色"},
                 {"彩度", IDC_SK_SATURATION, IDC_SK_SATURATION_VALUE, "☆0を推奨"},
                 {"明度", IDC_SK_BRIGHTNESS, IDC_SK_BRIGHTNESS_VALUE, "☆0を推奨"}};
  for (int i = 0; i < 3; ++i) {
    int y = 216 + i * 16;
    b.Label(shifts[i].label, 376, y, 20);
    b.Add(kTrackbarClass, shifts[i].bar, "", kTab, 396, y, 80, 14);
    // ES_READONLY blocks typing, so the number changes only when code writes it, for example after
    // the bar has moved.
    b.Add(kEditClass, shifts[i].value, "", kNumber | ES_READONLY, 478, y, 24, 13);
    b.Label(shifts[i].hint, 504, y, 44);
  }
  b.Label("拡大率(%)", 376, 268, 40);
  b.Number(IDC_SK_SCALE, IDC_SK_SCALE_SPIN, 418, 268, 30);
  b.Label("透明度(255で不透明)", 376, 284, 80);
  b.Number(IDC_SK_ALPHA, IDC_SK_ALPHA_SPIN, 458, 284, 26);
  b.Label("エフェクトアニメ", 376, 302, 64);
  b.Combo(IDC_SK_EFFECT_ANIM, 442, 302, 104);
  b.Label("キャラアニメ", 376, 318, 64);
  b.Combo(IDC_SK_CHARA_ANIM, 442, 318, 104);
  b.Label("効果音", 376, 334, 64);
  b.Combo(IDC_SK_SOUND, 442, 334, 104);
}

DlgTemplate MakeSkillPage() {
  DlgTemplate page{IDD_DBSKILL, "スキル", WS_CHILD | WS_CAPTION, 551, 432, {}};
  Builder b(page);
  AddListColumn(b);
  AddGeneral(b);
  AddBattle(b);
  AddEffect(b);
  return page;
}

}  // namespace

void RegisterSkillSheetDialog() {
  // The template is built on the first call and, being static, keeps its address after the
  // function returns, as the pointer passed on requires.
  static const DlgTemplate page = MakeSkillPage();
  RegisterDialogTemplate(&page);
}
