/*
 * Runs the shop's buying and selling as steps held in m_nSub: the command menu, then a list, then
 * an amount. Open takes in the goods, Main runs one step a frame, and Commit stores the remaining
 * goods in the party when the menu is left. A purchase changes the party's stock and trade value
 * at once but the goods only in m_Goods, while a sale works on the party's stock directly. Each
 * step deeper pushes a cursor entry and each step back pops it; the amount steps find the chosen
 * row in the previous entry.
 */
#include "game/scenes/ready/cSkillMenu.h"

#include "game/core/THREAD_CLASS.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/stock_list.h"
#include "game/scenes/ready/cursor_moves.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "game/windows/skill_windows.h"
#include "shared/containers/format_string.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

constexpr int kListX = 72;
constexpr int kListY = 64;
// One 16-pixel row below kListY, since the window's title takes the first row.
constexpr int kFirstRowY = 80;
constexpr int kMaxRows = 15;
constexpr int kMenuY = 272;

DD_SURFACE* Back() { return &g_DD.sdBackBuffer; }

void DrawMarkCell(int x, int y, int sx) { DrawMark(Back(), x, y, sx, 0); }

std::string Sys(int n) { return SystemTerm(n); }

// "buy command>list name", the goods window's title.
std::string BuyTitle(int list) {
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_ShopMenu;
  const cSkillList* record = SkillListAt(list);
  return (menu.empty() ? std::string() : menu[0].m_strText) + ">" + (record ? record->m_strName : "");
}

// Null for a list number that is out of range; the steps treat that like a list with nothing to
// choose.
StockList* ListOf(StockLists& lists, int list) {
  if (list < 0 || list >= lists.count()) return nullptr;
  return &lists[static_cast<std::size_t>(list)];
}

}  // namespace

void PlayShopSound(int number) {
  if (EventThread().IsRunning()) EventThread().PostItem(1, number, 0);
  else SendPlaySE(number);
}

void cSkillMenu::Sound(int number) const { PlayShopSound(number); }

void cSkillMenu::Open(const StockLists& goods) {
  m_Goods = goods;
  // An empty list gets one entry with skill 0, so its window still has a row. BuyList refuses to
  // sell that entry and Commit takes it out again.
  for (StockList& list : m_Goods) {
    if (!list.empty()) continue;
    cHasSkill placeholder;
    placeholder.m_nSkill = 0;
    placeholder.m_nCount = cParty::kUnlimited;
    list.push_back(placeholder);
  }
  // Sub-state 0 makes the next Main choose a skill list anew.
  m_nSub = 0;
  m_nScroll = 0;
  m_nAmount = 0;
}

void cSkillMenu::Commit() {
  // Filters a copy, so m_Goods keeps its placeholders. A list that holds nothing but its
  // placeholder is stored as empty.
  StockLists goods = m_Goods;
  // The placeholders of empty lists are not goods.
  for (StockList& list : goods) {
    StockList kept;
    for (const cHasSkill& entry : list)
      if (entry.m_nSkill != 0) kept.push_back(entry);
    list.swap(kept);
  }
  GameParty().m_ShopGoods = goods;
}

int cSkillMenu::Main(CURSOR_CLASS& cursor, bool canCancel) {
  // The setup falls through to the command menu within the same frame. Only that menu can return
  // 1, meaning the shop was left; the other steps give 0.
  if (m_nSub == 0) {
    SelectSkillList(&m_nList, 0, kUseFormationShop);
    m_nListCount = CountSkillLists(kUseFormationShop);
    m_nSub = 1;
  }
  switch (m_nSub) {
    case 1: return CommandMenu(cursor, canCancel);
    case 2: BuyList(cursor); break;
    case 3: BuyAmount(cursor); break;
    case 4: SellList(cursor); break;
    case 5: SellAmount(cursor); break;
    default: m_nSub = 1; break;
  }
  return 0;
}

int cSkillMenu::CommandMenu(CURSOR_CLASS& cursor, bool canCancel) {
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_ShopMenu;
  INPUT_CLASS& in = GameInput();
  int left = cCmd::GetMenuLeft(320, menu);
  int rows = cCmd::GetEnableCount(menu);
  if (MoveMenuRow(cursor, in.m_wDir, left, kMenuY, rows)) Sound(0);
  if (in.m_wButton & 1) {
    int command = cCmd::GetCmdNum(cursor.m_pCurrent->nRow, menu);
    if (command == 0) {
      // Buying needs both goods and a skill list that the shop may use. Selling is entered without
      // this test, and its list step copes with an empty stock.
      if (m_Goods.count() > 0 && CountSkillLists(kUseFormationShop) > 0) {
        Sound(1);
        cursor.Push(0);
        m_nScroll = 0;
        m_nSub = 2;
      } else {
        Sound(3);
      }
    } else if (command == 1) {
      Sound(1);
      cursor.Push(0);
      m_nScroll = 0;
      m_nSub = 4;
    } else if (command == 2) {
      Sound(1);
      // Commit has to run on both ways out, here and on cancel, or the bought-up goods would be
      // back on the next visit.
      Commit();
      m_nSub = 0;
      return 1;
    }
    return 0;
  }
  // With canCancel false the button does nothing here, and the menu's own leave command is the way
  // out.
  if ((in.m_wButton & 2) && canCancel) {
    Sound(2);
    Commit();
    m_nSub = 0;
    return 1;
  }
  if (m_DrawBack) m_DrawBack();
  cCmd::DrawMenu(Back(), left, kMenuY, menu, 1);
  DrawMarkCell(left, cursor.m_pCurrent->y, 64);
  return 0;
}

const cHasSkill* cSkillMenu::MoveOverList(CURSOR_CLASS& cursor, const StockList* list) {
  int total = list ? list->count() : 0;
  // m_nRows is the number of rows in the window, at most 15, and the amount steps reuse it for
  // drawing. The cursor row counts over the whole list, not the window: with 40 entries it can be
  // 30 while 15 are shown. With no entry under the cursor the result is null.
  m_nRows = std::min(total, kMaxRows);
  if (MoveListRow(cursor, GameInput().m_wDir, m_nScroll, kFirstRowY, 16, kListX, m_nRows, total, 1, nullptr))
    Sound(0);
  int row = cursor.m_pCurrent->nRow;
  return list && row < total ? &(*list)[static_cast<std::size_t>(row)] : nullptr;
}

void cSkillMenu::DrawList(CURSOR_CLASS& cursor, const StockList* list, const cHasSkill* entry, int priceKind,
                          const std::string& title) {
  if (m_DrawBack) m_DrawBack();
  if (list) DrawStockWindow(Back(), kListX, kListY, *list, m_nList, m_nScroll, m_nRows, 1, priceKind, title, "");
  if (entry) DrawSkillHelp(Back(), 16, kListY - 24, m_nList, entry->m_nSkill);
  DrawMarkCell(cursor.m_pCurrent->x, cursor.m_pCurrent->y, 64);
}

bool cSkillMenu::CancelTo(CURSOR_CLASS& cursor, int sub) {
  if (!(GameInput().m_wButton & 2)) return false;
  Sound(2);
  cursor.Pop(1);
  m_nSub = sub;
  // True tells the caller to return without drawing, as the sub-state has already changed. The
  // single pop matches the push that opened the step.
  return true;
}

void cSkillMenu::NextList() {
  Sound(5);
  // The call also resets a selection and a row, which this menu does not keep there, so it gets
  // throwaway variables. With just one usable list the number stays the same and so does the
  // scroll position.
  const void* none = nullptr;
  int row = 0;
  int before = m_nList;
  NextSkillListReset(&m_nList, &none, &row, kUseFormationShop);
  if (m_nList != before) m_nScroll = 0;
}

void cSkillMenu::BuyList(CURSOR_CLASS& cursor) {
  INPUT_CLASS& in = GameInput();
  // The switch comes before the list is looked up, so the movement and the decide button below
  // already apply to the new list, starting from its top row.
  if (in.m_wButton & 4) {
    NextList();
    if (cursor.m_pCurrent) cursor.m_pCurrent->nRow = std::min(cursor.m_pCurrent->nRow, 0);
  }
  StockList* goods = ListOf(m_Goods, m_nList);
  const cHasSkill* entry = MoveOverList(cursor, goods);
  if (in.m_wButton & 1) {
    // Skill 0 is the placeholder of an empty list and cannot be bought.
    if (entry && entry->m_nSkill != 0) {
      m_nAmount = 1;
      Sound(1);
      cursor.Push(1);
      m_nSub = 3;
    } else {
      Sound(3);
    }
    return;
  }
  if (CancelTo(cursor, 1)) return;
  DrawList(cursor, goods, entry, kBuyPrice, BuyTitle(m_nList));
}

int cSkillMenu::BuyLimit(const cHasSkill& goods) const {
  const cSkill* skill = SkillAt(m_nList, goods.m_nSkill);
  if (!skill) return 0;
  // Room left in the party's stock, further limited by what the shop has unless that is unlimited.
  // With a maximum of 99, 95 held and 10 on offer the limit is 4. A stock that is already full
  // gives 0, and so does an unknown skill.
  int limit = skill->m_nMaxStock - GameParty().GetStock(m_nList, goods.m_nSkill);
  if (goods.m_nCount != cParty::kUnlimited) limit = std::min(limit, goods.m_nCount);
  return std::max(0, limit);
}

void cSkillMenu::BuyAmount(CURSOR_CLASS& cursor) {
  INPUT_CLASS& in = GameInput();
  StockList* goods = ListOf(m_Goods, m_nList);
  // The current entry belongs to the amount box, so the goods row is read from the one below it. A
  // row that no longer exists leads back to the list.
  int row = cursor.m_pPrevious ? cursor.m_pPrevious->nRow : 0;
  if (!goods || row >= goods->count()) {
    cursor.Pop(1);
    m_nSub = 2;
    return;
  }
  cHasSkill& entry = (*goods)[static_cast<std::size_t>(row)];
  const cSkill* skill = SkillAt(m_nList, entry.m_nSkill);
  int price = skill ? skill->m_nPrice : 0;
  int limit = BuyLimit(entry);
  m_nAmount += AmountStep(in.m_wDir);
  if (in.m_wDir) Sound(0);
  m_nAmount = std::max(0, std::min(m_nAmount, limit));
  cParty& party = GameParty();
  int money = party.GetTradeValue(m_nList);
  // After the stock limit the money limits the amount: at price 30 with 100 to spend, 5 becomes
  // 100 / 30 = 3. The product is compared in 64 bits so that a high price cannot overflow, and the
  // test for a positive price prevents a division by zero.
  if (price > 0 && static_cast<long long>(m_nAmount) * price > money)
    m_nAmount = std::min(std::max(0, money / price), limit);
  if (in.m_wButton & 1) {
    // The limits can bring the amount down to 0, and then the decide button is refused.
    if (m_nAmount < 1) {
      Sound(3);
      return;
    }
    Sound(8);
    party.ChangeStock(m_nList, entry.m_nSkill, m_nAmount);
    party.AddTradeValue(m_nList, -m_nAmount * price);
    if (entry.m_nCount != cParty::kUnlimited) {
      entry.m_nCount = std::max(0, entry.m_nCount - m_nAmount);
      // A good that is sold out leaves the list, so `entry` must not be used after the erase. The
      // row and the scroll position are pulled back into range: buying out row 15 of 16 with
      // scroll 1 leaves 15 rows, row 14 and scroll 0.
      if (entry.m_nCount < 1) {
        goods->EraseAt(row);
        int rows = goods->count();
        if (cursor.m_pPrevious && cursor.m_pPrevious->nRow >= rows) cursor.m_pPrevious->nRow = std::max(0, rows - 1);
        m_nScroll = std::max(0, std::min(m_nScroll, rows - std::min(rows, kMaxRows)));
      }
    }
    cursor.Pop(1);
    m_nSub = 2;
    return;
  }
  if (CancelTo(cursor, 2)) return;
  if (m_DrawBack) m_DrawBack();
  DrawStockWindow(Back(), kListX, kListY, *goods, m_nList, m_nScroll, m_nRows, 1, kBuyPrice, BuyTitle(m_nList), "");
  DrawAmountBox(cursor, entry.m_nSkill, price, m_nRows);
}

void cSkillMenu::DrawAmountBox(CURSOR_CLASS& cursor, int skill, int price, int rows) {
  cParty& party = GameParty();
  const cSkillList* list = SkillListAt(m_nList);
  std::string unit = PartyVariableUnit(list ? list->m_nTradeVariable : 0);
  // The boxes move with the length of the list: five rows put the money at 64 + 80 + 56 = 200 and
  // the amount at 80 + 80 + 96 = 256.
  int money = kListY + rows * 16 + 56;
  int y = kFirstRowY + rows * 16 + 96;
  // The held count's box under the money's, two pixels between their frames.
  const int held = money + 16 + kWindowMarginBelow + kWindowMargin + 4;
  Font& font = g_Fonts[2];
  std::string text;
  FormatString(text, "%d%s", party.GetTradeValue(m_nList), unit.c_str());
  font.DrawTextBoxAround(Back(), 240, money, text.c_str());
  FormatString(text, "%d%s", party.GetStock(m_nList, skill), Sys(21).c_str());
  font.DrawTextBoxAround(Back(), 240, held, text.c_str());
  FormatString(text, "%s\n %2d%s %6d%s", Sys(22).c_str(), m_nAmount, Sys(13).c_str(), m_nAmount * price, unit.c_str());
  font.DrawTextBoxAround(Back(), 240, y, text.c_str());
  // The remembered mark where the list's arrow stood, on the list's first column.
  if (cursor.m_pPrevious) DrawMarkCell(cursor.m_pPrevious->x, cursor.m_pPrevious->y, 80);
  DrawMarkCell(240, y + 16, 64);
}

void cSkillMenu::SellList(CURSOR_CLASS& cursor) {
  INPUT_CLASS& in = GameInput();
  if (in.m_wButton & 4) NextList();
  cParty& party = GameParty();
  StockList* stock = ListOf(party.m_Stock, m_nList);
  const cHasSkill* entry = MoveOverList(cursor, stock);
  if (in.m_wButton & 1) {
    const cSkill* skill = entry && entry->IsValid() ? SkillAt(m_nList, entry->m_nSkill) : nullptr;
    // An entry without a price cannot be sold. The test uses the skill's own price; the amount
    // step works out what is paid.
    if (skill && skill->m_nPrice > 0) {
      m_nAmount = 1;
      Sound(1);
      cursor.Push(1);
      m_nSub = 5;
    } else {
      Sound(3);
    }
    return;
  }
  if (CancelTo(cursor, 1)) return;
  DrawList(cursor, stock, entry, kSellPrice, "");
}

void cSkillMenu::SellAmount(CURSOR_CLASS& cursor) {
  INPUT_CLASS& in = GameInput();
  cParty& party = GameParty();
  StockList* stock = ListOf(party.m_Stock, m_nList);
  int row = cursor.m_pPrevious ? cursor.m_pPrevious->nRow : 0;
  const cHasSkill* entry = stock && row < stock->count() ? &(*stock)[static_cast<std::size_t>(row)] : nullptr;
  const cSkill* skill = entry ? SkillAt(m_nList, entry->m_nSkill) : nullptr;
  // A missing entry also leaves `skill` null, so the first test protects the second from a null
  // pointer.
  if (!skill || !entry->IsValid()) {
    cursor.Pop(1);
    m_nSub = 4;
    return;
  }
  int held = entry->m_nCount;
  m_nAmount += AmountStep(in.m_wDir);
  if (in.m_wDir) Sound(0);
  // The amount stays between 1 and the number held, so unlike buying there is no zero to refuse.
  m_nAmount = std::max(1, std::min(m_nAmount, held));
  int price = GetSellPrice(*skill);
  if (in.m_wButton & 1) {
    Sound(8);
    // The number is read before the stock changes, because `entry` points into the list that
    // ChangeStock works on.
    int skillNumber = entry->m_nSkill;
    party.ChangeStock(m_nList, skillNumber, -m_nAmount);
    party.AddTradeValue(m_nList, m_nAmount * price);
    cursor.Pop(1);
    m_nSub = 4;
    return;
  }
  if (CancelTo(cursor, 4)) return;
  if (m_DrawBack) m_DrawBack();
  DrawStockWindow(Back(), kListX, kListY, *stock, m_nList, m_nScroll, m_nRows, 1, kSellPrice, "", "");
  DrawAmountBox(cursor, entry->m_nSkill, price, m_nRows);
}
