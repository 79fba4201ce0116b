/*
 * Draws one skill as a line of icon, name, cost and price, and holds the text lookups that go with
 * it. Unit entries and stock entries both end in the same row function, which picks the grey or
 * normal font from the colour mode; stock entries then add their count behind it. The name box
 * reuses that row without its columns. Skills are addressed by list and index, and index 0 means
 * an empty entry, for which the row draws nothing.
 */
#include "game/windows/skill_rows.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/scenes/scene_ops.h"
#include "game/text/Font.h"
#include "game/rules/party/cHasSkill.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"
#include "shared/util/text_util.h"

namespace {

constexpr int kUnlimitedCount = 9999;

// Unlike a surface drawn through a mirror, an image without its own lpDT counts as missing here.
DD_SURFACE* Image(int index) {
  if (!g_DD.lpImages || index < 0 || index >= g_DD.nImageCount) return nullptr;
  DD_SURFACE* sd = &g_DD.lpImages[index];
  return sd->lpDT ? sd : nullptr;
}

}  // namespace

std::string SystemTerm(int n) {
  const auto& terms = CurrentSystem().m_Terms;
  return n >= 0 && n < terms.count() ? terms[static_cast<std::size_t>(n)] : std::string();
}

std::string PartyVariableUnit(int index) {
  const auto& vars = ProjectDatabase().m_PartyVals;
  return index >= 0 && index < vars.count() ? vars[static_cast<std::size_t>(index)].m_strUnit
                                            : std::string();
}

bool IsGreyed(const cSkill& skill, int colourMode) {
  switch (colourMode) {
    case kColourGrey: return true;
    case kColourMapSkill: return !skill.m_bMapSkill;
    case kColourMapStock: return !skill.m_bMapStock;
    case kColourBattleSkill: return !skill.m_bBattleSkill;
    case kColourBattleQuick: return !skill.m_bBattleQuick;
    case kColourBattleStock: return !skill.m_bBattleStock;
    default: return false;
  }
}

int GetSellPrice(const cSkill& skill) {
  return ApplyPercent(skill.m_nPrice, CurrentSystem().m_nSkillSellPercent);
}

void DrawMark(DD_SURFACE* target, int x, int y, int sx, int sy) {
  if (DD_SURFACE* marks = Image(kMarkImage)) DDBltFast(target, x, y, 16, 16, marks, sx, sy, 1);
}

void DrawSmallNumber(DD_SURFACE* target, int x, int y, int value) {
  // Negative values are drawn as 0, and 123 is drawn as 23.
  if (DD_SURFACE* digits = Image(kDigitImage))
    DDDrawNumber(target, x, y, 8, 8, digits, 0, kDigitRow, 1, value < 0 ? 0 : value % 100, 2, 0);
}

void DrawSkillRow(DD_SURFACE* target, int x, int y, int list, int skill, int colourMode,
                  int costColumn, int remainingUses, int priceKind) {
  const cSkillList* l = SkillListAt(list);
  const cSkill* s = SkillAt(list, skill);
  if (skill == 0 || !l || !s) return;
  bool grey = IsGreyed(*s, colourMode);
  // The grey choice swaps whole fonts: 3 for 2 here, and 1 for 0 in the small cost text below.
  Font& font = g_Fonts[grey ? 3 : 2];
  if (s->m_nCategory >= 0 && s->m_nCategory < l->m_Categories.count())
    DrawIcon(target, x, y, l->m_Categories[static_cast<std::size_t>(s->m_nCategory)].m_nSymbol);
  if (l->m_bSymbolNumbers) DrawSmallNumber(target, x, y + 8, s->m_nNeedSense);
  // The name goes through "%s" so that a percent sign in project text is not taken as a format.
  font.DrawTextF(target, x + 16, y, "%s", s->m_strName.c_str());
  // Kinds 7 and 8 never show a cost, even when one of the use flags is set.
  bool equipment = s->m_nKind == 7 || s->m_nKind == 8;
  if (costColumn && !equipment && (s->m_bMapSkill || s->m_bBattleSkill || s->m_bBattleQuick)) {
    // Resource type 1 is paid in uses, shown as a slanted "remaining / limit" in the small font;
    // other types show the SP cost.
    if (s->m_nResourceType == 1) {
      Font& small = g_Fonts[grey ? 1 : 0];
      if (s->m_bUnlimitedUses) {
        small.DrawText(target, x + 150, y, "-");
        small.DrawText(target, x + 167, y + 3, "/");
        small.DrawText(target, x + 174, y + 6, "-");
      } else {
        small.DrawTextF(target, x + 150, y, "%2d", remainingUses);
        small.DrawText(target, x + 167, y + 3, "/");
        small.DrawTextF(target, x + 174, y + 6, "%2d", s->m_nUseLimit);
      }
    } else {
      font.DrawTextF(target, x + 148, y, "%3d", s->m_nSPCost);
    }
  }
  if (priceKind == kBuyPrice || priceKind == kSellPrice) {
    int price = priceKind == kBuyPrice ? s->m_nPrice : GetSellPrice(*s);
    // The unit after the price belongs to the list's trade variable, so lists can trade in
    // different currencies.
    font.DrawTextF(target, x + 208, y, "%6d%s", price, PartyVariableUnit(l->m_nTradeVariable).c_str());
  }
}

void DrawAcqSkill(DD_SURFACE* target, int x, int y, const cAcqSkill& entry, int colourMode,
                  int costColumn) {
  DrawSkillRow(target, x, y, entry.m_nList, entry.m_nSkill, colourMode, costColumn, entry.m_nUses,
               kNoPrice);
}

void DrawHasSkill(DD_SURFACE* target, int x, int y, const cHasSkill& entry, int colourMode,
                  int costColumn, int countColumn, int priceKind) {
  const cSkill* s = SkillAt(entry.m_nList, entry.m_nSkill);
  // For a skill that does not exist the row draws nothing, so the 0 passed here is never seen.
  DrawSkillRow(target, x, y, entry.m_nList, entry.m_nSkill, colourMode, costColumn,
               s ? s->m_nUseLimit : 0, priceKind);
  if (!s || entry.m_nSkill == 0 || !countColumn || entry.m_nCount == kUnlimitedCount) return;
  // Must follow the same test as the row, so that count and name have the same colour.
  Font& font = g_Fonts[IsGreyed(*s, colourMode) ? 3 : 2];
  // The count moves right to clear a price column and left by 64 when there is no cost column: x +
  // 320 with both, x + 256 with a price alone, x + 144 with neither.
  int cx = x + (priceKind != kNoPrice ? 320 : 208) - (costColumn ? 0 : 64);
  // When buying, term 23 stands before the count; otherwise term 13 follows it.
  if (priceKind == kBuyPrice)
    font.DrawTextF(target, cx, y, " %s%2d", SystemTerm(23).c_str(), entry.m_nCount);
  else
    font.DrawTextF(target, cx, y, "%2d%s", entry.m_nCount, SystemTerm(13).c_str());
}

void DrawSkillNameBox(DD_SURFACE* target, int x, int y, int list, int skill) {
  const cSkill* s = SkillAt(list, skill);
  if (!s) return;
  int width = CountTextChars(s->m_strName.c_str());
  // One 16-pixel cell more than the name, for the icon in front of it: a name of 4 characters
  // gives 80 pixels.
  g_Fonts[2].DrawBoxAround(target, x, y, 16 * (width + 1), 16);
  DrawSkillRow(target, x, y, list, skill, kColourNormal, 0, 0, kNoPrice);
}

void DrawSkillHelp(DD_SURFACE* target, int x, int y, int list, int skill) {
  const cSkill* s = SkillAt(list, skill);
  if (!s || skill == 0) return;
  g_Fonts[2].DrawTextBoxF(target, x, y, 608, 16, "%s", s->m_strHelp.c_str());
}
