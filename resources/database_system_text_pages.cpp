// The items of system pages 5 to 9: status entries, menus, terms, battle messages and the
// System.ini keys. Page 10 holds only the page picture.

#include "platform/ui/ui_types.h"
#include "resources/database_system_dialogs.h"
#include "resources/database_system_layout.h"

namespace {

// Looks a menu group up by page and group box id. Both are needed because the same id recurs on
// several pages: 1031 is asked for on pages 6 and 7, 1035 on 7 and 8. A pair with no entry answers
// the first row of the table, so a mistyped id shows up as the wrong menu.
const SystemMenuGroup& MenuGroup(WORD page, WORD group) {
  for (const SystemMenuGroup& g : kSystemMenuGroups)
    if (g.page == page && g.group == group) return g;
  return kSystemMenuGroups[0];
}

// A group box holding terms, one row each; answers the y below it.
int TermGroup(SystemPageLayout& pen, WORD id, const char* caption, std::initializer_list<int> terms, int x, int y,
              int w, int labelWidth, bool below = false) {
  int rows = static_cast<int>(terms.size());
  // The height is worked out from the term count, not from what Term answers, so the two must use
  // the same row step: 14 units with the edit beside its label, 28 with it below. Three terms in
  // the second form give 16 + 3 * 28 = 100.
  int height = 16 + rows * (below ? 28 : 14);
  pen.Group(id, caption, x, y, w, height);
  int rowY = y + 12;
  for (int term : terms) rowY = pen.Term(term, x + 7, rowY, labelWidth, below ? w - 16 : w - labelWidth - 16, below);
  return y + height + 4;
}

void StatusGroup(SystemPageLayout& pen) {
  pen.Group(1059, "キャラのステータス", 7, 4, 262, 206);
  pen.Label("表示", 14, 14, 50);
  pen.Label("名称変更", 70, 14, 50);
  pen.Label("上限", 140, 14, 50);
  // The status table must hold at least twelve rows. The last one stands at 26 + 11 * 14 = 180,
  // which leaves 194 for the note under them.
  for (int i = 0; i < 12; ++i) {
    const SystemStatusRow& row = kSys5Status[i];
    int y = 26 + i * 14;
    pen.Check(row.show, row.caption, 14, y, 54);
    pen.Edit(row.name, 70, y, 60);
    // A zero id here means that the status has no upper limit; its row keeps just the check and
    // the name.
    if (row.max) pen.Number(row.max, row.spin, 140, y, 50);
  }
  pen.Label("☆HPの上限はダメージの上限でもある", 14, 194, 250);
}

}  // namespace

void LayOutSystemPage5(SystemPageLayout& pen) {
  StatusGroup(pen);
  pen.Group(1060, "効果の予測", 276, 4, 258, 100);
  pen.Term(0, 283, 16, 80, 50);
  pen.Check(IDC_SYS5_SHOW_FORECAST, "効果予測ウインドウを表示", 283, 30, 200);
  // Terms 1 to 4 get a check box in place of a plain label, so the caption is read from the term
  // table, one row ahead of i: term 0 already stands above.
  for (int i = 0; i < 4; ++i) {
    pen.Check(kSys5ForecastChecks[i], kSystemTermRows[i + 1].label, 283, 44 + i * 14, 80);
    pen.Edit(kSys5ForecastEdits[i], 365, 44 + i * 14, 50);
  }
  pen.Check(IDC_SYS5_UNUSED_CHECK, "戦闘中は常に命中率を表示（オート戦闘時）※未使用", 283, 100, 240);
  // Clearing the bit hides the item but keeps it and its id in the template. back() reaches the
  // item added last, so this must directly follow the Check.
  pen.page.items.back().style &= ~WS_VISIBLE;
  pen.Group(1061, "スキル", 276, 108, 258, 70);
  pen.Check(IDC_SYS5_TWO_SKILL_LISTS, "なるべくスキルリストを2つ同時に表示", 283, 120, 240);
  pen.Term(5, 283, 134, 80, 60);
  pen.Term(13, 283, 148, 80, 20);
  pen.Label("コ", 387, 148, 20);
  pen.Term(6, 283, 162, 80, 60);
  // The answered y is where the items under the menu begin: the check takes it and term 7 sits 16
  // lower.
  int y = pen.MenuGroup(MenuGroup(5, 1475), 7, 216, 262, 90);
  pen.Check(IDC_SYS5_GAME_MODE_IMAGE, "文字画像「image\\GameMode.png」を表示", 14, y, 250);
  pen.Term(7, 14, y + 16, 80, 100);
  pen.MenuGroup(MenuGroup(5, 1483), 276, 184, 258, 90);
  pen.Label("※各メニューで最低１つはコマンドを有効にしないと強制終了します", 7, 400, 527);
}

void LayOutSystemPage6(SystemPageLayout& pen) {
  pen.MenuGroup(MenuGroup(6, 1028), 7, 4, 178, 84);
  // Each answer is the top of the next group in this column, so a menu that grows pushes down the
  // ones below it, the shop included.
  int y = pen.MenuGroup(MenuGroup(6, 1032), 191, 4, 170, 70);
  y = pen.MenuGroup(MenuGroup(6, 1033), 191, y, 170, 70);
  y = pen.MenuGroup(MenuGroup(6, 1034), 191, y, 170, 70);
  // The shop group holds its menu and three terms.
  const SystemMenuGroup& shop = MenuGroup(6, 1031);
  pen.Group(shop.group, shop.caption, 191, y, 170, 16 + 6 * 14);
  for (int i = 0; i < shop.count; ++i) {
    pen.Check(shop.rows[i].check, shop.rows[i].caption, 198, y + 12 + i * 14, 70);
    pen.Edit(shop.rows[i].edit, 270, y + 12 + i * 14, 84);
  }
  // Three of the six rows counted in the box height are reserved for the shop menu; a fourth menu
  // row would land on the first term.
  int rowY = y + 12 + 3 * 14;
  for (int term : {23, 21, 22}) rowY = pen.Term(term, 198, rowY, 70, 84);

  const SystemMenuGroup& config = MenuGroup(6, 1037);
  pen.Group(config.group, config.caption, 367, 4, 167, 16 + 6 * 14);
  pen.Label("初期値↓", 494, 14, 40);
  for (int i = 0; i < config.count; ++i) {
    int rowY2 = 26 + i * 14;
    pen.Check(config.rows[i].check, config.rows[i].caption, 372, rowY2, 86);
    pen.Edit(config.rows[i].edit, 459, rowY2, 38);
    // Rows 1 to 3 alone have an initial value, and their table starts at row 1: i = 3 reads entry
    // 2.
    if (i >= 1 && i <= 3) pen.Number(kSys6ConfigInits[i - 1].edit, kSys6ConfigInits[i - 1].spin, 499, rowY2, 24);
  }
  int right = TermGroup(pen, 1035, "「セーブ」", {17, 18}, 367, 110, 167, 72);
  TermGroup(pen, 1036, "「ゲーム終了」", {19, 20}, 367, right, 167, 72);
  TermGroup(pen, 1029, "スキルリストの操作説明", {8, 9, 10, 11, 12}, 7, 284, 262, 120);
  TermGroup(pen, 1030, "スキル編成におけるエラー", {14, 15, 16}, 276, 284, 258, 240, true);
}

void LayOutSystemPage7(SystemPageLayout& pen) {
  int left = pen.MenuGroup(MenuGroup(7, 1030), 7, 4, 178, 90);
  pen.Term(24, 14, left, 80, 90);
  pen.Term(25, 14, left + 14, 170, 164, true);
  pen.MenuGroup(MenuGroup(7, 1031), 191, 4, 170, 70);
  pen.MenuGroup(MenuGroup(7, 1032), 191, 80, 170, 70);
  pen.MenuGroup(MenuGroup(7, 1035), 367, 4, 167, 80);
  TermGroup(pen, 1033, "トレーニング戦闘", {26, 27, 28}, 7, 156, 262, 120);
  TermGroup(pen, 1034, "ワールドマップのプレイ確認メニュー", {29, 30, 31}, 276, 156, 258, 120);
  // 218 is the end of the groups above written out: 156 + 58 + 4 with three terms each. Another
  // term up there needs new positions from here down.
  TermGroup(pen, 1036, "「攻略開始」", {37, 38}, 7, 218, 262, 120);
  TermGroup(pen, 1037, "「引き返す」", {39, 40}, 276, 218, 258, 120);
  pen.Label("※「引き返す」を有効にすると、「ステージ開始前」のイベントが再び実行される場合があります", 7, 270,
            527);
  pen.Label("テストプレイ時の仕様　※未使用", 7, 288, 120);
  pen.page.items.back().style &= ~WS_VISIBLE;
  pen.Combo(1646, 130, 288, 120);
  pen.page.items.back().style &= ~WS_VISIBLE;
}

void LayOutSystemPage8(SystemPageLayout& pen) {
  pen.MenuGroup(MenuGroup(8, 1035), 7, 4, 262, 120);
  pen.MenuGroup(MenuGroup(8, 1036), 276, 4, 258, 120);
  TermGroup(pen, 1033, "「ターン終了」", {41, 42}, 7, 96, 262, 120);
  TermGroup(pen, 1038, "ルール確認", {32, 33, 34, 35, 36}, 7, 142, 262, 130);
  TermGroup(pen, 1029, "地形情報", {50, 51}, 7, 232, 262, 120);
  TermGroup(pen, 1034, "「このステージをリトライ」", {43, 44}, 276, 96, 258, 120);
  TermGroup(pen, 1040, "「このステージをクリア」", {45, 46}, 276, 142, 258, 120);
  TermGroup(pen, 1041, "「ターンスキップ」", {47}, 276, 188, 258, 120);
  TermGroup(pen, 1042, "「ゲーム終了」", {48, 49}, 276, 220, 258, 120);
  pen.Label("※「このステージをリトライ」以外はテストプレイ専用", 7, 280, 527);
}

void LayOutSystemPage9(SystemPageLayout& pen) {
  pen.MenuGroup(MenuGroup(9, 1037), 7, 4, 262, 110);
  // The item is searched for by id because MenuGroup lays out a whole menu, and back() would reach
  // just its last item. Items appended after this loop are not touched.
  for (DlgItemTemplate& item : pen.page.items)
    if (item.id == IDC_SYS9_SPECIAL_EDIT) item.style &= ~WS_VISIBLE;
  pen.MenuGroup(MenuGroup(9, 1039), 276, 4, 258, 110);
  TermGroup(pen, 1030, "戦闘メッセージ", {52, 53, 54}, 276, 80, 258, 110);
  pen.Group(1031, "System.ini", 7, 140, 527, 132);
  pen.Label("識別文字列", 120, 150, 200);
  pen.Label("デフォルト値", 420, 150, 80);
  for (int i = 0; i < 6; ++i) {
    const SystemIniRow& row = kSys9Ini[i];
    int y = 162 + i * 14;
    pen.Label(row.label, 14, y, 104);
    pen.Edit(row.key, 120, y, 290);
    pen.Number(row.value, row.spin, 420, y, 36);
  }
  pen.Label("☆System.iniで識別文字列が見つからなかった場合はデフォルト値になります。", 14, 250, 500);
}
