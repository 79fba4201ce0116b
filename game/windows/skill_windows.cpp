/*
 * Draws the windows that list skills: a unit's slots, its reserve, the party's stock, and previews
 * of the next list. Two functions do the work, one for unit entries and one for stock entries; the
 * others fill in their arguments. Both draw the frame and header first, then walk the entries from
 * the first one in view, choose grey or the caller's colour mode for each, and leave the line
 * itself to the row functions. The previews ask which list comes next and draw nothing when there
 * is none or it is the current one.
 */
#include "game/windows/skill_windows.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/scene_ops.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/records/cAcqCond.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

constexpr int kPreviewRows = 10;

// Null when the list index is out of range; callers then draw an empty window or none at all.
template <class T>
const VECTOR_CLASS<T>* ListOf(const VECTOR_CLASS<VECTOR_CLASS<T>>& lists, int list) {
  return list >= 0 && list < lists.count() ? &lists[static_cast<std::size_t>(list)] : nullptr;
}

// Grey when the unit cannot pay for the skill now.
bool CannotPay(const cChara& unit, const cAcqSkill& entry) {
  const cSkill* s = SkillAt(entry.m_nList, entry.m_nSkill);
  // A skill that does not exist has no row to grey.
  if (!s) return false;
  if (s->m_nResourceType == 1) return !s->m_bUnlimitedUses && entry.m_nUses <= 0;
  // A cost of 0 is always payable, whatever the unit's current SP.
  return s->m_nSPCost > 0 && unit.m_Param[1].m_nCurrent < s->m_nSPCost;
}

// What an empty slot of the formation scene shows: the symbols of the categories it takes
// (with the unit's sense where the list shows numbers), or its own empty-slot symbol.
void DrawEmptySlot(DD_SURFACE* target, int x, int y, const cChara& unit, const cSkillList& l,
                   int list, int position, const cSlot& slot) {
  if (!slot.m_bShowAllSymbols) {
    DrawIcon(target, x, y, slot.m_nEmptySymbol);
    return;
  }
  // Each icon drawn moves x, captured by reference, 16 pixels to the right; a category out of
  // range returns before that and so leaves no gap.
  auto draw = [&](int category) {
    if (category < 0 || category >= l.m_Categories.count()) return;
    DrawIcon(target, x, y, l.m_Categories[static_cast<std::size_t>(category)].m_nSymbol);
    if (l.m_bSymbolNumbers) {
      const VECTOR_CLASS<int>* senses = ListOf(unit.m_Sense, list);
      if (senses && category < senses->count())
        DrawSmallNumber(target, x, y + 8, (*senses)[static_cast<std::size_t>(category)]);
    }
    x += 16;
  };
  // A slot open to any category is still tested category by category, because the unit may not
  // accept them all there; otherwise the slot's own conditions are shown in their order.
  if (slot.m_bAnyCategory) {
    for (int c = 0; c < l.m_Categories.count(); ++c)
      if (SlotAcceptsCategory(unit, list, position, c, 1)) draw(c);
  } else {
    for (const cAcqCond& cond : slot.m_Conds) draw(cond.m_nCategory);
  }
}

std::string ParamName(int k) {
  const auto& table = CurrentSystem().m_ParamInfo;
  return k >= 0 && k < table.count() ? table[static_cast<std::size_t>(k)].m_strName : std::string();
}

}  // namespace

// The height covers the rows and one header line, with the separator on the header's last pixel
// row: 10 rows give 176 pixels. The frame lies around this area, so (x, y) is where the header
// text starts.
void DrawListFrame(DD_SURFACE* target, int x, int y, int width, int rows) {
  constexpr D3DCOLOR kSeparator = 0xFFFAFAFAu;
  g_Fonts[2].DrawBoxAround(target, x, y, width, 16 * (rows + 1));
  DDFillRect(target, x, y + 15, width, 1, kSeparator);
}

// With filterSlot the colours answer whether an entry could be set in that slot; without it they
// answer whether the unit can pay for it now. A non-zero reserve switches the entries, the header
// and both tests to the reserve list.
void DrawSkillWindowEx(DD_SURFACE* target, int x, int y, const cChara& unit, int list, int first,
                       int rows, int colourMode, const cSlot* filterSlot, int reserve) {
  DrawListFrame(target, x, y, 224, rows);
  const cSkillList* l = SkillListAt(list);
  // The frame is already drawn, so an empty unit or an unknown list shows a blank window.
  if (unit.m_nClass == 0 || !l) return;
  Font& font = g_Fonts[2];
  if (reserve)
    font.DrawTextF(target, x, y, "%s>%s", l->m_strName.c_str(), SystemTerm(6).c_str());
  else if (l->m_bHeaderSP)
    font.DrawTextF(target, x, y, "%s %s %d", l->m_strName.c_str(), ParamName(1).c_str(),
                   unit.m_Param[1].m_nCurrent);
  else
    font.DrawTextF(target, x, y, "%s", l->m_strName.c_str());
  bool equipColumn = !reserve && SkillListOffersEquip(list);
  // Stays at -1 when the search is not made or finds nothing, which matches no row.
  int equipList = -1, equipPosition = -1;
  if (equipColumn) FindEquipSkill(unit, &equipList, &equipPosition);
  const VECTOR_CLASS<cAcqSkill>* entries = ListOf(reserve ? unit.m_ReserveSlots : unit.m_Slots, list);
  if (!entries) return;
  // Lists that offer equipping give up 16 pixels on every row for the mark, so names stay aligned
  // whether or not a row has it.
  int skillX = x + (equipColumn ? 32 : 16);
  // i is the position in the list and row the line on screen; they differ by the scroll offset,
  // and the equip mark and slot tests need i. A negative first starts at 0.
  for (int i = std::max(first, 0), row = 0; i < entries->count() && row < rows; ++i, ++row) {
    const cAcqSkill& entry = (*entries)[static_cast<std::size_t>(i)];
    int rowY = y + 16 + 16 * row;
    if (equipColumn && equipList == list && equipPosition == i) DrawMark(target, x + 16, rowY, 64, 112);
    if (entry.m_nSkill == 0) {
      // What a slot accepts is shown only for the unit's own slots, in lists of slot type 0 and in
      // the ready scene; elsewhere an empty entry leaves its line blank but still uses it up.
      if (!reserve && l->m_nSlotType == 0 && SceneManager().m_nScene == kSceneReady)
        DrawEmptySlot(target, skillX, rowY, unit, *l, list, i, entry.m_Slot);
      continue;
    }
    int mode = colourMode;
    if (filterSlot) {
      // Duplicates are ruled out only for the unit's own slots in lists that forbid them; the test
      // is off for reserve entries.
      int noDuplicate = !reserve && !l->m_bDuplicate;
      if (!unit.CanSetSkill(list, *filterSlot, entry.m_nSkill, 0, noDuplicate)) mode = kColourGrey;
    } else if (!reserve && CannotPay(unit, entry)) {
      mode = kColourGrey;
    }
    DrawAcqSkill(target, skillX, rowY, entry, mode, 1);
  }
}

void DrawSkillWindow(DD_SURFACE* target, int x, int y, const cChara& unit, int list, int first,
                     int rows) {
  DrawSkillWindowEx(target, x, y, unit, list, first, rows, kColourNormal, nullptr, 0);
}

void DrawReserveWindow(DD_SURFACE* target, int x, int y, const cChara& unit, int list, int first,
                       int rows) {
  DrawSkillWindowEx(target, x, y, unit, list, first, rows, kColourNormal, nullptr, 1);
}

void DrawReserveWindowForSlot(DD_SURFACE* target, int x, int y, const cChara& unit, int list,
                              int first, int rows, const cSlot& filterSlot) {
  DrawSkillWindowEx(target, x, y, unit, list, first, rows, kColourNormal, &filterSlot, 1);
}

// Two optional tests can grey a stock entry. Given both unit and slot, it must fit that slot;
// otherwise, given a learner and a list that requires learning, the learner must be able to learn
// it. With neither, the colour mode alone decides.
void DrawStockWindowEx(DD_SURFACE* target, int x, int y, const StockEntries& stock, int list,
                       int first, int rows, int wide, int priceKind, int colourMode,
                       const cChara* unit, const cSlot* slot, const cChara* learner,
                       const std::string& title, const std::string& emptyText) {
  // Four widths: 208 plain, 272 wide, 352 with prices and 416 with both. A price column adds 144
  // pixels.
  int width = wide ? (priceKind != kNoPrice ? 416 : 272) : (priceKind != kNoPrice ? 352 : 208);
  DrawListFrame(target, x, y, width, rows);
  const cSkillList* l = SkillListAt(list);
  Font& font = g_Fonts[2];
  // A caller's title replaces the default header, which joins system term 5 and the list's name.
  if (!title.empty())
    font.DrawTextF(target, x, y, "%s", title.c_str());
  else
    font.DrawTextF(target, x, y, "%s>%s", SystemTerm(5).c_str(), l ? l->m_strName.c_str() : "");
  if (!l) return;
  for (int i = std::max(first, 0), row = 0; i < stock.count() && row < rows; ++i, ++row) {
    const cHasSkill& entry = stock[static_cast<std::size_t>(i)];
    int rowY = y + 16 + 16 * row;
    // An empty entry can carry a text, such as one for a row that removes a skill; without one the
    // line stays blank.
    if (entry.m_nSkill == 0) {
      if (!emptyText.empty()) font.DrawTextF(target, x + 16, rowY, "%s", emptyText.c_str());
      continue;
    }
    int mode = colourMode;
    if (unit && slot) {
      if (!unit->CanSetSkill(list, *slot, entry.m_nSkill, 1, !l->m_bDuplicate)) mode = kColourGrey;
    } else if (learner && l->m_bStockNeedsLearn &&
               !learner->CanLearnSkill(list, entry.m_nSkill, 1)) {
      mode = kColourGrey;
    }
    // The remaining arguments switch the cost and count columns on.
    DrawHasSkill(target, x + 16, rowY, entry, mode, 1, 1, priceKind);
  }
}

void DrawStockWindow(DD_SURFACE* target, int x, int y, const StockEntries& stock, int list,
                     int first, int rows, int wide, int priceKind, const std::string& title,
                     const std::string& emptyText) {
  DrawStockWindowEx(target, x, y, stock, list, first, rows, wide, priceKind, kColourNormal,
                    nullptr, nullptr, nullptr, title, emptyText);
}

void DrawStockWindowInMode(DD_SURFACE* target, int x, int y, const StockEntries& stock, int list,
                           int first, int rows, int wide, int priceKind, int colourMode) {
  DrawStockWindowEx(target, x, y, stock, list, first, rows, wide, priceKind, colourMode, nullptr,
                    nullptr, nullptr, std::string(), std::string());
}

void DrawStockWindowForChara(DD_SURFACE* target, int x, int y, const StockEntries& stock,
                             int list, int first, int rows, int wide, int priceKind,
                             int colourMode, const cChara* learner) {
  DrawStockWindowEx(target, x, y, stock, list, first, rows, wide, priceKind, colourMode, nullptr,
                    nullptr, learner, std::string(), std::string());
}

void DrawPartyStockWindow(const cParty& party, DD_SURFACE* target, int x, int y, int list,
                          int first, int rows, int wide, int priceKind, const std::string& title,
                          const std::string& emptyText) {
  // Kept static so that the reference handed on stays valid; a list the party does not have still
  // gets its window, without rows.
  static const StockEntries kEmpty;
  const StockEntries* stock = ListOf(party.m_Stock, list);
  DrawStockWindow(target, x, y, stock ? *stock : kEmpty, list, first, rows, wide, priceKind, title,
                  emptyText);
}

// Draws to the back buffer, unlike the stock previews, which take a target.
void DrawNextSkillWindowEx(int x, int y, const cChara& unit, int current, int use,
                           int colourMode) {
  if (unit.m_nClass == 0) return;
  int next = NextPreviewList(current, use);
  // When the next list is the current one, its window is already on screen and a second would only
  // repeat it.
  if (next < 0 || next == current) return;
  const VECTOR_CLASS<cAcqSkill>* entries = ListOf(unit.m_Slots, next);
  // The window is as high as its entries, up to 10 rows; a missing list gives 0 rows and leaves a
  // header alone.
  int rows = std::min(entries ? entries->count() : 0, kPreviewRows);
  DrawSkillWindowEx(&g_DD.sdBackBuffer, x, y, unit, next, 0, rows, colourMode, nullptr, 0);
}

void DrawNextSkillWindow(int x, int y, const cChara& unit, int current, int use) {
  DrawNextSkillWindowEx(x, y, unit, current, use, kColourNormal);
}

// The caller sets the row limit here, and a shorter list shrinks the window. A list missing from
// the stock draws nothing, not even a frame.
void DrawNextStockWindowEx(DD_SURFACE* target, int x, int y, const StockListSet& stock,
                           int current, int use, int rows, int colourMode) {
  int next = NextPreviewList(current, use);
  if (next < 0 || next == current) return;
  const StockEntries* entries = ListOf(stock, next);
  if (!entries) return;
  DrawStockWindowForChara(target, x, y, *entries, next, 0, std::min(rows, entries->count()), 1,
                          kNoPrice, colourMode, nullptr);
}

void DrawNextStockWindow(DD_SURFACE* target, int x, int y, const StockListSet& stock, int current,
                         int use, int rows) {
  DrawNextStockWindowEx(target, x, y, stock, current, use, rows, kColourNormal);
}

// Fixed to the battle stock colours and 10 rows; the learner can grey further entries in lists
// that require learning.
void DrawNextStockWindowForChara(DD_SURFACE* target, int x, int y, const StockListSet& stock,
                                 int current, const cChara* learner, int use) {
  int next = NextPreviewList(current, use);
  if (next < 0 || next == current) return;
  const StockEntries* entries = ListOf(stock, next);
  if (!entries) return;
  // Wide without prices, so the window is 272 pixels across.
  DrawStockWindowForChara(target, x, y, *entries, next, 0, std::min(entries->count(), kPreviewRows),
                          1, kNoPrice, kColourBattleStock, learner);
}

// An empty guide text draws no box. For 10 rows the list's inner area ends at y + 176 and the
// guide's text starts at y + 180 plus the two margins.
void DrawSkillGuide(DD_SURFACE* target, int x, int y, int list, int row, int listCount,
                    int reserveView, int listKeyOnly, int noReserveHint, int charaSwitching,
                    int positionExchange) {
  std::string text = BuildSkillGuideText(list, listCount, reserveView, listKeyOnly, noReserveHint,
                                         charaSwitching, positionExchange);
  // Below the list window (rows + 1 lines high) with as much room between the two frames as
  // the list's margin leaves.
  if (!text.empty())
    g_Fonts[0].DrawTextBoxAround(target, x, y + 16 * row + 20 + kWindowMargin + kWindowMarginBelow,
                                 text.c_str());
}
