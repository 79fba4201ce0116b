// The items of system pages 1 to 4: growth and scouting, money and experience, the battle
// system, and colours, font, sound effects and music with the attribute kinds.

#include "platform/ui/ui_types.h"
#include "resources/database_system_dialogs.h"
#include "resources/database_system_layout.h"

namespace {

// Nine numeric edits in rows of `perRow` cells of `cell` units.
void NineNumbers(SystemPageLayout& pen, const SystemNumberRow (&rows)[9], int x, int y, int perRow, int cell,
                 int labelWidth, int editWidth) {
  // Fills row by row: with five per row, index 5 starts the second line, at x and y + 15. A cell
  // must hold the label, 2 units, the edit and 9 units of up-down, or neighbours overlap.
  for (int i = 0; i < 9; ++i)
    pen.LabelledNumber(rows[i].label, labelWidth, rows[i].edit, rows[i].spin, x + (i % perRow) * cell,
                       y + (i / perRow) * 15, editWidth);
}

}  // namespace

// Rows with a range share fixed columns: the lower edit at 134, the tilde at 189, the upper edit
// at 201 and what follows at 258. The first up-down ends at 187, so a wider edit would run into
// the tilde.
void LayOutSystemPage1(SystemPageLayout& pen) {
  pen.Label("ゲーム名", 7, 7, 40);
  pen.Edit(IDC_SYS1_GAME_NAME, 49, 7, 140);
  pen.Group(1157, "ランダム能力UP", 7, 24, 527, 142);
  pen.Label("ランダム能力値成長値（合計）", 14, 36, 118);
  pen.Number(IDC_SYS1_GROWTH_MIN, IDC_SYS1_GROWTH_MIN_SPIN, 134, 36, 44);
  pen.Label("～", 189, 36, 10);
  pen.Number(IDC_SYS1_GROWTH_MAX, IDC_SYS1_GROWTH_MAX_SPIN, 201, 36, 44);
  // These two captions stand below the first range only; the sense range at 62 relies on the same
  // columns.
  pen.Label("最小値", 134, 48, 44);
  pen.Label("最大値", 201, 48, 44);
  pen.LabelledNumber("＋スカウト力×", 62, IDC_SYS1_GROWTH_SCOUT, IDC_SYS1_GROWTH_SCOUT_SPIN, 258, 36, 36);
  // The square in the caption stands for the scouting factor in the edit to its left.
  pen.Check(IDC_SYS1_GROWTH_CAP, "(+スカウト力×□)で最大値を超えない", 372, 36, 158);
  pen.Label("ランダムセンス上昇値（合計）", 14, 62, 118);
  pen.Number(IDC_SYS1_SENSE_MIN, IDC_SYS1_SENSE_MIN_SPIN, 134, 62, 44);
  pen.Label("～", 189, 62, 10);
  pen.Number(IDC_SYS1_SENSE_MAX, IDC_SYS1_SENSE_MAX_SPIN, 201, 62, 44);
  pen.LabelledNumber("＋スカウト力×", 62, IDC_SYS1_SENSE_SCOUT, IDC_SYS1_SENSE_SCOUT_SPIN, 258, 62, 36);
  pen.Check(IDC_SYS1_SENSE_CAP, "(+スカウト力×□)で最大値を超えない", 372, 62, 158);
  pen.Check(IDC_SYS1_SCOUT, "スカウト力を有効にする", 14, 80, 110);
  pen.Label("スカウト力となるパーティー変数", 134, 80, 124);
  pen.Combo(IDC_SYS1_SCOUT_PTVAL, 260, 80, 150);
  pen.Label("ランダム能力値成長値（合計）を各能力値に分配する際の最小単位", 14, 100, 300);
  pen.Number(IDC_SYS1_GROWTH_UNIT, IDC_SYS1_GROWTH_UNIT_SPIN, 316, 100, 40);
  pen.Label("☆偏りやすさ", 370, 100, 80);
  pen.Label("ランダムセンス上昇値（合計）を各カテゴリーのセンスに分配する際の最小単位", 14, 118, 300);
  pen.Number(IDC_SYS1_SENSE_UNIT, IDC_SYS1_SENSE_UNIT_SPIN, 316, 118, 40);
  pen.Label("能力値の成長時期", 14, 144, 118);
  // The range of -10 to 10 is only told in the hint beside it; the template sets no limits on the
  // up-down.
  pen.Number(IDC_SYS1_TIMING_MIN, IDC_SYS1_TIMING_MIN_SPIN, 134, 144, 44);
  pen.Label("～", 189, 144, 10);
  pen.Number(IDC_SYS1_TIMING_MAX, IDC_SYS1_TIMING_MAX_SPIN, 201, 144, 44);
  pen.Label("☆（早熟）-10 ～ 10（晩成）、0なら一律", 258, 144, 200);

  pen.Group(1185, "能力値のレート", 7, 172, 260, 66);
  // Three cells of 84 per line, each 73 wide in use, put the nine stats on three lines inside the
  // box.
  NineNumbers(pen, kSys1StatRates, 14, 184, 3, 84, 26, 36);
  pen.Group(1186, "ランダム能力値変化", 274, 172, 260, 66);
  pen.Check(IDC_SYS1_RAND_CHANGE, "ランダム能力値変化をする", 281, 183, 200);
  pen.Label("ランダム能力値変化1回の変化値", 281, 197, 126);
  pen.Number(IDC_SYS1_CHANGE_VALUE, IDC_SYS1_CHANGE_VALUE_SPIN, 409, 197, 40);
  pen.Label("☆大きい程キャラの個性が出やすい", 281, 209, 240);
  pen.Label("ランダム能力値変化を行う回数", 281, 222, 126);
  pen.Number(IDC_SYS1_CHANGE_COUNT, IDC_SYS1_CHANGE_COUNT_SPIN, 409, 222, 40);
  pen.Label("☆多い程キャラの個性が出やすい", 281, 234, 240);

  // Adjacent literals join into one caption. The static text wraps by itself, so the height
  // decides how many lines show: 20 units for two, 30 for the last note's three.
  pen.Label("＜解説＞　ランダム能力値成長とランダム能力値変化は、キャラを雇ったときなどに能力値を"
            "ランダムに決めるための設定です。",
            7, 250, 527, 20, 913);
  pen.Label("・ランダム能力値変化：能力値を「変化値」ずつ増やし、同じだけ別の能力値から減らすことを"
            "「回数」だけ繰り返します。",
            7, 276, 527, 20, 914);
  pen.Label("・ランダム能力値成長：「合計」の範囲（＋スカウト力×倍率）の値を「最小単位」ずつ能力値に"
            "分配します。ランダムセンス上昇値も同じようにカテゴリーのセンスに分配します。",
            7, 302, 527, 30, 915);
}

void LayOutSystemPage2(SystemPageLayout& pen) {
  pen.Group(1185, "クラスに準ずる敵の能力値の修正(%)", 7, 7, 527, 50);
  // Five cells per line, so the second line holds four.
  NineNumbers(pen, kSys2EnemyRates, 14, 20, 5, 104, 26, 40);
  pen.Label("メインのお金になるパーティー変数", 7, 66, 140);
  pen.Combo(IDC_SYS2_MONEY_PTVAL, 149, 66, 150);
  // Each row carries its own y because the distances differ: the gap between 86 and 120 leaves
  // room for the revival check at 104.
  struct CostRow {
    const char* label;
    WORD cost, costSpin, perLv, perLvSpin, ptVal;
    int y;
  } rows[] = {{"味方の雇用費", IDC_SYS2_HIRE_COST, IDC_SYS2_HIRE_COST_SPIN, IDC_SYS2_HIRE_PER_LV,
               IDC_SYS2_HIRE_PER_LV_SPIN, IDC_SYS2_HIRE_PTVAL, 86},
              {"味方の復活費", IDC_SYS2_REVIVE_COST, IDC_SYS2_REVIVE_COST_SPIN, IDC_SYS2_REVIVE_PER_LV,
               IDC_SYS2_REVIVE_PER_LV_SPIN, IDC_SYS2_REVIVE_PTVAL, 120},
              {"放出時の売値", IDC_SYS2_RELEASE_PRICE, IDC_SYS2_RELEASE_PRICE_SPIN, IDC_SYS2_RELEASE_PER_LV,
               IDC_SYS2_RELEASE_PER_LV_SPIN, IDC_SYS2_RELEASE_PTVAL, 138}};
  for (const CostRow& row : rows) {
    // Each call starts where the last one ended: 7 leads to 131, then to 255, and the combo lands
    // at 337. The rows line up only because they use the same widths.
    int x = pen.LabelledNumber(row.label, 60, row.cost, row.costSpin, 7, row.y, 50);
    x = pen.LabelledNumber("＋キャラのLV×", 60, row.perLv, row.perLvSpin, x, row.y, 50);
    pen.Label("対象パーティー変数", x, row.y, 80);
    pen.Combo(row.ptVal, x + 82, row.y, 150);
  }
  // Drawn between the first two cost rows, but it follows all three in the tab order because it is
  // appended after the loop.
  pen.Check(IDC_SYS2_REVIVE_AFTER_CLEAR, "味方が死んでもステージクリア後に復活", 7, 104, 220);
  pen.LabelledNumber("スキルの売値修正(%)", 90, IDC_SYS2_SKILL_SELL, IDC_SYS2_SKILL_SELL_SPIN, 7, 158, 40);

  pen.Group(1186, "獲得EX", 7, 178, 527, 70);
  // The captions spell out the formula around its edits, with x carried along: this piece starts
  // at 14, the next at 114 and the third at 268. Changing one width moves everything behind it.
  int x = pen.LabelledNumber("獲得EX = （", 50, IDC_SYS2_EXP_BASE, IDC_SYS2_EXP_BASE_SPIN, 14, 190, 36);
  // The level-difference and difficulty edits use ids from 21185 because 1185 to 1188 are taken on
  // this page by two group boxes and the finishing-blow pair.
  x = pen.LabelledNumber("＋（敵のLV－味方のLV）×", 104, IDC_SYS2_EXP_LV_DIFF, IDC_SYS2_EXP_LV_DIFF_SPIN, x, 190, 36);
  x = pen.LabelledNumber("） × （１＋難易度×", 80, IDC_SYS2_EXP_DIFFICULTY, IDC_SYS2_EXP_DIFFICULTY_SPIN, x, 190,
                         36);
  pen.Label("）", x - 10, 190, 10);
  pen.LabelledNumber("さらに敵のトドメを刺したら、獲得EX×", 160, IDC_SYS2_EXP_FINISH, IDC_SYS2_EXP_FINISH_SPIN, 14, 208,
                     36);
  // The answer, 128, is where the upper limit's label begins.
  x = pen.LabelledNumber("獲得EXの下限", 60, IDC_SYS2_EXP_MIN, IDC_SYS2_EXP_MIN_SPIN, 14, 226, 40);
  pen.LabelledNumber("上限", 20, IDC_SYS2_EXP_MAX, IDC_SYS2_EXP_MAX_SPIN, x, 226, 40);
  pen.Check(IDC_SYS2_ACT_AGAIN, "敵を倒したら再行動できる", 7, 256, 200);
  pen.Check(IDC_SYS2_AUTO_TURN_END, "全ての味方の行動が終わったら自動的にターンを終了する", 7, 272, 300);
}

namespace {

// Two columns, 106 for the attacking side and 162 for the defending side. Labels of 90 from 14
// make LabelledNumber put its edit at 106 too, so single values line up with the first column.
void TimeModeGroup(SystemPageLayout& pen) {
  pen.Group(1187, "ターン切替モード「タイム」", 7, 62, 262, 214);
  pen.LabelledNumber("戦闘時間", 90, IDC_SYS3_BATTLE_TIME, IDC_SYS3_BATTLE_TIME_SPIN, 14, 74, 40);
  pen.Label("突撃側", 106, 90, 40);
  pen.Label("迎撃側", 162, 90, 40);
  pen.Label("初期行動値", 14, 102, 90);
  pen.Number(IDC_SYS3_INIT_ACT_A, IDC_SYS3_INIT_ACT_A_SPIN, 106, 102, 40);
  pen.Number(IDC_SYS3_INIT_ACT_D, IDC_SYS3_INIT_ACT_D_SPIN, 162, 102, 40);
  pen.Label("敏捷の修正(%)", 14, 117, 90);
  pen.Number(IDC_SYS3_AGI_RATE_A, IDC_SYS3_AGI_RATE_A_SPIN, 106, 117, 40);
  pen.Number(IDC_SYS3_AGI_RATE_D, IDC_SYS3_AGI_RATE_D_SPIN, 162, 117, 40);
  pen.Label("行動回数（参考用）", 14, 132, 90);
  // Plain edits instead of Number, since these are results to read and have no up-down; they can
  // still take the focus.
  pen.Edit(IDC_SYS3_REF_A, 106, 132, 40, ES_RIGHT | ES_READONLY);
  pen.Edit(IDC_SYS3_REF_D, 162, 132, 40, ES_RIGHT | ES_READONLY);
  pen.Label("※突撃側と迎撃側の「敏捷」は同じと仮定", 14, 146, 248, 10, 904);
  pen.Check(IDC_SYS3_DEFENDER_WAITS, "突撃側が1回行動するまで、迎撃側の行動値を加算しない", 14, 160, 250);
  pen.LabelledNumber("敏捷の基本値", 90, IDC_SYS3_AGI_BASE, IDC_SYS3_AGI_BASE_SPIN, 14, 175, 50);
  // By this text a fighter acts at 1000 points: one that starts at 500 and gains 100 per time step
  // acts after five steps.
  pen.Label("＜解説＞　戦闘時間が1進むごとに、各キャラの行動値に行動加算値（実際の敏捷に応じて0～200）"
            "が加わり、行動値が1000に達したキャラが行動します。実際の敏捷は、敏捷の基本値＋敏捷×敏捷の修正(%)"
            "です。",
            14, 192, 248, 80, 903);
}

// Ends at 276 like the time mode's box beside it. Both boxes are laid out whichever mode is
// chosen.
void SimpleModeGroup(SystemPageLayout& pen) {
  pen.Group(1188, "ターン切替モード「シンプル」", 274, 62, 260, 214);
  pen.Label("行動順タイプ", 281, 74, 60);
  pen.Combo(IDC_SYS3_ORDER_TYPE, 343, 74, 80);
  // Both sides have the same controls, so only ids, caption and y differ; a change in the loop
  // applies to both.
  struct Side {
    WORD group;
    const char* caption;
    WORD base, baseSpin, diff, diffSpin, max, maxSpin;
    int y;
  } sides[] = {{1189, "突撃側", IDC_SYS3_BASE_ACT_A, IDC_SYS3_BASE_ACT_A_SPIN, IDC_SYS3_AGI_DIFF_A,
                IDC_SYS3_AGI_DIFF_A_SPIN, IDC_SYS3_MAX_ACT_A, IDC_SYS3_MAX_ACT_A_SPIN, 92},
               {1190, "迎撃側", IDC_SYS3_BASE_ACT_D, IDC_SYS3_BASE_ACT_D_SPIN, IDC_SYS3_AGI_DIFF_D,
                IDC_SYS3_AGI_DIFF_D_SPIN, IDC_SYS3_MAX_ACT_D, IDC_SYS3_MAX_ACT_D_SPIN, 164}};
  for (const Side& side : sides) {
    pen.Group(side.group, side.caption, 281, side.y, 246, 66);
    pen.LabelledNumber("基本行動回数", 70, side.base, side.baseSpin, 288, side.y + 12, 36);
    // The answer, 408, places the rest of the phrase behind the edit. As the captions read, base
    // 1, step 20 and a lead of 45 give 1 + 2 = 3 actions, if the upper limit allows it.
    int x = pen.LabelledNumber("敏捷差", 70, side.diff, side.diffSpin, 288, side.y + 28, 36);
    pen.Label("ごとに+1回", x, side.y + 28, 60);
    pen.LabelledNumber("行動回数の上限", 70, side.max, side.maxSpin, 288, side.y + 44, 36);
  }
}

// The rows run from 282 to 362, 2 units above the difficulty box, so another row needs the boxes
// below to move.
void FormulaRows(SystemPageLayout& pen) {
  pen.LabelledNumber("命中率＝基本命中率＋（技能－相手の反応）×", 184, IDC_SYS3_HIT, IDC_SYS3_HIT_SPIN, 7, 282, 36);
  // The number before it ends at 238, which leaves just enough room for this note at 243.
  pen.Label("☆基本命中率とは、武器またはスキルの命中率のこと", 243, 282, 290, 10, 916);
  pen.Check(IDC_SYS3_NO_COST_ON_MISS, "スキルが命中しなければSPや使用回数は消費しない", 14, 296, 250);
  pen.Check(IDC_SYS3_GUARD_NO_EVADE, "「ダメージ軽減」スキル使用中は攻撃を回避しない", 274, 296, 258);
  pen.LabelledNumber("必殺率＝基本必殺率＋（技能－相手の反応）×", 184, IDC_SYS3_CRIT, IDC_SYS3_CRIT_SPIN, 7, 310, 36);
  // A rule of the formula, not a hint on style: with a base of 0 the skill difference adds
  // nothing.
  pen.Label("☆基本必殺率が0なら、必殺率は0", 243, 310, 290, 10, 914);
  // One formula over two calls, the defence part starting at 223, where the attack part ends.
  int x = pen.LabelledNumber("ダメージ＝スキルの威力＋攻撃（魔力）×", 166, IDC_SYS3_DAMAGE_ATK, IDC_SYS3_DAMAGE_ATK_SPIN,
                             7, 324, 36);
  pen.LabelledNumber("－相手の守備（抵抗）×", 96, IDC_SYS3_DAMAGE_DEF, IDC_SYS3_DAMAGE_DEF_SPIN, x, 324, 36);
  // Healing uses the same attack factor, so changing that edit changes both damage and healing.
  pen.Label("☆この式は回復値の計算式でもある（「－相手の守備×□」は無視）", 7, 338, 330, 10, 915);
  x = pen.LabelledNumber("ダメージの修正(%)", 80, IDC_SYS3_DAMAGE_MIN, IDC_SYS3_DAMAGE_MIN_SPIN, 7, 350, 36);
  x = pen.LabelledNumber("～", 10, IDC_SYS3_DAMAGE_MAX, IDC_SYS3_DAMAGE_MAX_SPIN, x, 350, 36);
  pen.LabelledNumber("戦闘中のHP回復値の修正(%)", 116, IDC_SYS3_HEAL, IDC_SYS3_HEAL_SPIN, x + 10, 350, 36);
}

}  // namespace

// The blocks are stacked closely: system box to 58, mode boxes 62 to 276, formulas to 362 and
// difficulty to 420, on a page 422 high.
void LayOutSystemPage3(SystemPageLayout& pen) {
  pen.Group(1157, "戦闘システム", 7, 4, 527, 54);
  pen.Label("戦闘モード", 14, 16, 70);
  pen.Combo(IDC_SYS3_BATTLE_MODE, 86, 16, 200);
  pen.Check(IDC_SYS3_SHOW_ORDER, "行動順情報を表示", 300, 17, 120);
  pen.Label("ターン切替モード", 14, 34, 70);
  pen.Combo(IDC_SYS3_TURN_MODE, 86, 34, 330);
  TimeModeGroup(pen);
  SimpleModeGroup(pen);
  FormulaRows(pen);
  pen.Group(1167, "難易度", 7, 364, 527, 56);
  pen.Label("難易度値になるパーティー変数", 14, 375, 120);
  pen.Combo(IDC_SYS3_DIFFICULTY_PTVAL, 136, 375, 150);
  pen.LabelledNumber("初期値", 30, IDC_SYS3_DIFFICULTY_INIT, IDC_SYS3_DIFFICULTY_INIT_SPIN, 296, 375, 30);
  // The arrow points to the nine values below, which this check switches to percentages.
  pen.Check(IDC_SYS3_DIFFICULTY_PERCENT, "％で指定↓", 380, 376, 60);
  pen.Label("☆上記の値×難易度が上昇値", 444, 375, 88);
  pen.Group(1172, "能力上昇値", 10, 388, 521, 30);
  // All nine share one line: 18 + 2 + 28 + 9 fills the cell of 57 exactly, and the last cell ends
  // at 527, inside the box's edge at 531. Wider edits would overlap.
  NineNumbers(pen, kSys3DifficultyUps, 14, 400, 9, 57, 18, 28);
}

namespace {

void ElemGroup(SystemPageLayout& pen) {
  pen.Group(1043, "属性", 7, 4, 112, 196);
  // The pen has no call for list boxes, so the item is appended directly. Without a sort style the
  // entries keep the order in which they are added, and the extended selection allows several to
  // be marked at once.
  pen.page.items.push_back({kListBoxClass, IDC_SYS4_ELEM_LIST, "",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL,
                            14, 16, 98, 148});
  pen.Button(IDC_SYS4_ELEM_NEW, "新規", 14, 168, 47);
  pen.Button(IDC_SYS4_ELEM_EDIT, "編集", 65, 168, 47);
  pen.Button(IDC_SYS4_ELEM_CLEAR, "クリア", 14, 183, 47);
  pen.Button(IDC_SYS4_ELEM_COUNT, "データ数", 65, 183, 47);
}

void SoundGroup(SystemPageLayout& pen) {
  pen.Group(1044, "効果音", 126, 76, 408, 142);
  for (int i = 0; i < 18; ++i) {
    const SystemSoundRow& row = kSys4Sounds[i];
    // Nine rows per column: row 10 goes to the second column at x 334 and y 102. The last button
    // of that column ends at 531, within the box's edge at 534.
    int x = 132 + (i / 9) * 202, y = 88 + (i % 9) * 14;
    pen.Label(row.label, x, y, 86);
    pen.Edit(row.edit, x + 86, y, 60);
    pen.Button(row.browse, "参照", x + 148, y, 24, 12);
    pen.Button(row.play, "再生", x + 173, y, 24, 12);
  }
}

void BgmGroup(SystemPageLayout& pen) {
  pen.Group(1040, "BGM", 126, 222, 408, 76);
  int y = 234;
  for (const SystemBgmRow& row : kSys4Bgms) {
    // Marks where this row's items begin. An index is kept because appending may move the items in
    // memory.
    std::size_t first = pen.page.items.size();
    pen.Label(row.label, 133, y, 80);
    pen.Combo(row.combo, 215, y, 180);
    pen.Button(row.play, "再生", 399, y, 30, 12);
    pen.Check(row.loop, "ループ再生", 435, y, 70);
    // Clears the visible flag on exactly the items this row has added, whatever their number.
    if (row.hidden) {
      // The stage row keeps its controls (they still show and store their fields) out of sight.
      for (std::size_t i = first; i < pen.page.items.size(); ++i) pen.page.items[i].style &= ~WS_VISIBLE;
      // Skips the step down, so the battle row is placed at 264 over the hidden stage row and the
      // four visible rows fit the box without a gap.
      continue;
    }
    y += 15;
  }
}

}  // namespace

// The left column spans 7 to 119 and the right one 126 to 534. In the right column the font box
// ends at 72, the sounds at 218 and the music at 298, so a taller box pushes on the one below.
void LayOutSystemPage4(SystemPageLayout& pen) {
  ElemGroup(pen);
  pen.Group(1041, "グラフィック", 7, 204, 112, 80);
  pen.Label("透過色(R,G,B)", 14, 215, 98);
  for (int i = 0; i < 3; ++i)
    pen.LabelledNumber(kSys4TransColours[i].label, 10, kSys4TransColours[i].edit, kSys4TransColours[i].spin, 14,
                       228 + i * 14, 36);
  // 16 units high so that the note can wrap in the narrow box; the last colour edit ends at 268,
  // where it begins.
  pen.Label("※αチャンネル付きpngは動作保障対象外", 14, 268, 100, 16, 908);
  pen.Group(1042, "背景", 7, 288, 112, 40);
  pen.Label("編成メニュー", 14, 298, 98);
  pen.Combo(IDC_SYS4_FORMATION_BACK, 14, 311, 98);
  pen.Group(1045, "フォント", 126, 4, 408, 68);
  pen.Combo(IDC_SYS4_FONT, 133, 15, 150);
  pen.Label("※「ＭＳ Ｐゴシック」を推奨", 290, 15, 150);
  pen.Check(IDC_SYS4_EVEN_SPACING, "文字間を均一にする（文字によって間隔がずれる場合に）※非推奨", 133, 30, 390);
  // 380 x 19 pixels.
  pen.Picture(IDC_SYS4_FONT_PREVIEW, 133, 46, kFontPreviewWidth * 4 / kDialogBaseX,
              kFontPreviewHeight * 8 / kDialogBaseY + 1);
  SoundGroup(pen);
  BgmGroup(pen);
}
