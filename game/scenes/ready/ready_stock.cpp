// The formation scene's stock viewer (the party's stock list by list, reordered by exchanging
// two entries) and the entry to the skill shop.

#include "game/scenes/ready/cReadyScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/stock_list.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/sound/sound_effects.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"

#include <algorithm>

namespace {

// Runs two screens of the formation scene as small state machines on m_nSub. Stock starts from 0,
// browses the lists in 1 and waits for the second entry of an exchange in 2; the first entry stays
// in the cursor's previous level meanwhile. Shop opens its menu once and then hands each frame to
// it. Frames that change state return before drawing.
constexpr int kListX = 16;
constexpr int kListY = 48;
constexpr int kFirstRowY = 64;
constexpr int kMaxRows = 20;
// The wide window, as the stage map's stock view: the count column lies inside it.
constexpr int kStockWide = 1;

void Se(int number) { SendPlaySE(number); }

}  // namespace

void cReadyScene::Stock() {
  INPUT_CLASS& in = GameInput();
  cParty& party = GameParty();
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, 0, 0};
    m_nScroll = 0;
    SelectSkillList(&m_nList, 0, kUseFormationStock);
    m_nListCount = CountSkillLists(kUseFormationStock);
    m_nSub = 1;
  }
  // Lists change only in state 1, so both rows of an exchange belong to the same list.
  if (m_nSub == 1 && (in.m_wButton & kBtnC)) {
    Se(5);
    const void* none = nullptr;
    int before = m_nList;
    NextSkillListReset(&m_nList, &none, &m_Cursor.m_pCurrent->nRow, kUseFormationStock);
    if (before != m_nList) m_nScroll = 0;
  }
  // An m_nList outside the party's stock gives null; total and rows then become 0 and the list
  // drawing is skipped.
  StockList* stock = m_nList >= 0 && m_nList < party.m_Stock.count() ? &party.m_Stock[static_cast<std::size_t>(m_nList)]
                                                                       : nullptr;
  int total = stock ? stock->count() : 0;
  int rows = std::min(total, kMaxRows);
  CURSOR_ENTRY* mark = m_nSub == 2 ? m_Cursor.m_pPrevious : nullptr;
  if (MoveListRow(m_Cursor, in.m_wDir, m_nScroll, kFirstRowY, 16, kListX, rows, total, 1, mark)) Se(0);
  int row = m_Cursor.m_pCurrent->nRow;
  if (m_nSub == 1) {
    if (in.m_wButton & (kBtnZ | kBtnF)) {
      Se(1);
      m_Cursor.Push(1);
      m_nSub = 2;
      return;
    }
    if (CancelToMainMenu()) return;
  } else {
    if (in.m_wButton & (kBtnZ | kBtnF)) {
      Se(1);
      // nRow indexes the whole list, not the visible rows. With 8 entries, a mark on row 2 and the
      // cursor on row 5, entries 2 and 5 are swapped. Choosing the marked row again swaps nothing
      // but still ends the exchange.
      int first = m_Cursor.m_pPrevious ? m_Cursor.m_pPrevious->nRow : row;
      if (stock && first != row && first < total && row < total)
        (*stock)[static_cast<std::size_t>(first)].Swap((*stock)[static_cast<std::size_t>(row)]);
      m_Cursor.Pop(2);
      m_nSub = 1;
      return;
    }
    if (CancelMarkTo(1)) return;
  }
  DrawScene(false, true);
  DrawNextStockWindow(&g_DD.sdBackBuffer, 296, kListY, party.m_Stock, m_nList, kUseFormationStock, kMaxRows);
  if (stock) DrawStockWindow(&g_DD.sdBackBuffer, kListX, kListY, *stock, m_nList, m_nScroll, rows, kStockWide, kNoPrice, "", "");
  if (stock && row < total)
    DrawSkillHelp(&g_DD.sdBackBuffer, 16, kListY - 24, m_nList, (*stock)[static_cast<std::size_t>(row)].m_nSkill);
  DrawSkillGuide(&g_DD.sdBackBuffer, kListX, kListY, m_nList, rows, m_nListCount, 0, 1, 1, 0, 1);
  if (mark) DrawMemoryMark(mark->x, mark->y);
  DrawCursorAtTop();
}

void cReadyScene::Shop() {
  if (m_nSub == 0) {
    *m_Cursor.m_pCurrent = CURSOR_ENTRY{0, 0, 0, 0};
    // Runs only in state 0, before the first Main call; later frames keep the opened menu.
    m_SkillMenu.Open(GameParty().m_ShopGoods);
    m_nSub = 1;
  }
  if (m_SkillMenu.Main(m_Cursor, SceneManager().m_nScene == kSceneReady)) ToMainMenu();
}
