/*
 * Draws a unit's portrait and status panel straight from its record, with labels, digit counts and
 * visibility taken from the system's parameter table. DrawStatus paints the box first and then
 * calls one helper for each region, since the later drawing lies on top of it. The helpers share
 * no state: each works out its place from the panel's top-left corner and moves down 16 pixels a
 * line. Missing table entries and unknown classes are skipped or shown as blank or zero.
 */
#include "game/windows/status_panel.h"

#include "game/render/chara_textures.h"
#include "game/render/draw_blit.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/scene_ops.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"
#include "shared/util/text_util.h"

#include <algorithm>
#include <string>

namespace {

// Entries 0-8 of the table line up with the unit's m_Param; these three describe values kept
// outside that array.
constexpr int kEntryLevel = 9;
constexpr int kEntryExp = 10;
constexpr int kEntryMove = 11;

// Null for an index outside the table, so a short table drops lines instead of being read past its
// end.
const cParamInfo* Entry(int k) {
  const auto& table = CurrentSystem().m_ParamInfo;
  return k >= 0 && k < table.count() ? &table[static_cast<std::size_t>(k)] : nullptr;
}

// " %<digits>d" of the value.
std::string Number(const char* before, int value, int digits, const char* after = "") {
  std::string text;
  // The width is only a minimum: with 3 digits, 7 is padded to "  7", while 1234 is still printed
  // whole.
  AppendFormat(text, "%s%*d%s", before, BoundedDigits(digits), value, after);
  return text;
}

// A hidden or missing entry leaves no gap, because the line position moves on only after something
// was drawn.
void DrawLeftColumn(DD_SURFACE* target, int x, int y, const cChara& unit) {
  Font& font = g_Fonts[2];
  const cClass* cls = ClassAt(unit.m_nClass);
  int ly = y + 80;
  for (int k : {kEntryLevel, kEntryExp, kEntryMove}) {
    const cParamInfo* entry = Entry(k);
    if (!entry || !entry->m_bShow) continue;
    // Level and experience belong to the unit, move to its class; without a class record the move
    // shows as 0.
    int value = k == kEntryLevel ? unit.m_nLevel : k == kEntryExp ? unit.m_nExp : cls ? cls->m_nMove : 0;
    font.DrawTextF(target, x + kWindowMargin, ly, "%s", entry->m_strName.c_str());
    int vx = x + kWindowMargin + 16 * CountTextChars(entry->m_strName.c_str());
    std::string text = Number(" ", value, entry->m_nDigits);
    font.DrawText(target, vx, ly, text.c_str());
    // The mark follows the number, at 16 pixels a character: " " and a two-digit field make 3
    // characters, so it stands 48 pixels right of vx.
    if (k == kEntryMove && cls && cls->m_bFly)
      DrawMark(target, vx + 16 * static_cast<int>(text.size()), ly, 80, 16);
    ly += 16;
  }
}

// Runs over the names twice: the first pass finds the widest one so that all values start in one
// column. Hidden entries count towards that width too.
void DrawParameters(DD_SURFACE* target, int x, int y, const cChara& unit, int showBase) {
  Font& font = g_Fonts[2];
  int widest = 1;
  for (int k = 0; k < 9; ++k)
    if (const cParamInfo* entry = Entry(k))
      widest = std::max(widest, CountTextChars(entry->m_strName.c_str()));
  int ly = y;
  for (int k = 0; k < 9; ++k) {
    const cParamInfo* entry = Entry(k);
    if (!entry || !entry->m_bShow) continue;
    const cParam& p = unit.m_Param[k];
    std::string text = Number(" ", p.m_nCurrent, entry->m_nDigits);
    // The first two parameters read as current / own value: 35 of 120 with 3 digits gives "  35 /
    // 120". The others add the own value in brackets only on request, as in "  14  ( 12)".
    if (k <= 1)
      text += Number(" / ", p.m_nValue, entry->m_nDigits);
    else if (showBase)
      text += Number("  (", p.m_nValue, entry->m_nDigits, ")");
    font.DrawTextF(target, x + 224, ly, "%s", entry->m_strName.c_str());
    font.DrawText(target, x + 224 + 16 * widest, ly, text.c_str());
    ly += 16;
  }
}

// Each list marked for the status panel gets its own row, starting under its caption. The row is
// used up even when every sense in it is zero.
void DrawSenses(DD_SURFACE* target, int x, int y, const cChara& unit) {
  const auto& lists = SkillLists();
  int ly = y + 128;
  for (int list = 0; list < lists.count(); ++list) {
    const cSkillList& l = lists[static_cast<std::size_t>(list)];
    if (!l.m_bStatusSense || list >= unit.m_Sense.count()) continue;
    int indent = x;
    if (!l.m_strStatusCaption.empty()) {
      g_Fonts[2].DrawTextF(target, x, ly, "%s", l.m_strStatusCaption.c_str());
      indent += 16 * CountTextChars(l.m_strStatusCaption.c_str());
    }
    const VECTOR_CLASS<int>& senses = unit.m_Sense[static_cast<std::size_t>(list)];
    int ix = indent;
    // Both counts bound the loop, as the unit's senses and the list's categories are separate
    // arrays that may differ in length.
    for (int c = 0; c < senses.count() && c < l.m_Categories.count(); ++c) {
      int sense = senses[static_cast<std::size_t>(c)];
      if (sense == 0) continue;
      // The icons must end before x + 224, where the parameters begin. After a caption of two
      // characters the indent is 32, so 12 icons fit and the 13th wraps to the indent on the next
      // line.
      if (ix + 16 > x + 224) {
        ix = indent;
        ly += 16;
      }
      DrawIcon(target, ix, ly, l.m_Categories[static_cast<std::size_t>(c)].m_nSymbol);
      if (l.m_bSymbolNumbers) DrawSmallNumber(target, ix, ly + 8, sense);
      ix += 16;
    }
    ly += 16;
  }
}

// Shown only in battle mode 1, and only for a real skill whose list offers equipping.
void DrawEquippedSkill(DD_SURFACE* target, int x, int y, const cChara& unit) {
  if (CurrentSystem().m_nBattleMode != 1) return;
  const cAcqSkill* entry = GetEquipSkill(unit);
  if (!entry || entry->m_nSkill == 0 || !SkillListOffersEquip(entry->m_nList)) return;
  DrawMark(target, x + 224, y + 144, 64, 112);
  DrawAcqSkill(target, x + 240, y + 144, *entry, kColourBattleSkill, 1);
  const cSkill* skill = SkillAt(entry->m_nList, entry->m_nSkill);
  // Kind 0 builds on parameter 2 and kind 1 on parameter 4: a current value of 14 with an effect
  // value of 6 shows 20. Other kinds get no number.
  if (skill && (skill->m_nKind == 0 || skill->m_nKind == 1)) {
    int base = unit.m_Param[skill->m_nKind == 0 ? 2 : 4].m_nCurrent;
    g_Fonts[2].DrawTextF(target, x + 464, y + 144, "%s%d", SystemTerm(0).c_str(),
                         base + skill->m_nEffectValue);
  }
}

}  // namespace

// The lower bound matters because printf takes a negative width as left justification; 0 just
// means no padding.
int BoundedDigits(int digits) { return std::clamp(digits, 0, 10); }

void DrawPortrait(DD_SURFACE* target, int x, int y, const cChara& unit, int scale, int alternate) {
  if (unit.m_nClass <= 0) return;
  VECTOR_CLASS<DD_SURFACE>& portraits = CharaTextures();
  // Class 3 uses textures 6 and 7. The index is checked against the count because the class number
  // comes from the unit record.
  int index = 2 * unit.m_nClass + (alternate ? 1 : 0);
  if (index >= portraits.count()) return;
  DD_SURFACE* sd = &portraits[static_cast<std::size_t>(index)];
  // An alternate portrait is a mirror: it has no texture of its own and draws from its source.
  if (!sd->lpDT && !(sd->lpMirror && sd->lpMirror->lpDT)) return;
  int size = 48 * (scale + 1);
  DDBlt(target, x, y, size, size, sd, 0, 0, 48, 48, 1);
}

void DrawStatus(DD_SURFACE* target, int x, int y, const cChara& unit, int showBase, int keepClearAbove) {
  if (unit.m_nClass == 0) return;
  g_Fonts[2].DrawBox(target, x, y, 608, 160);
  // The portrait's first rows are empty: it may start above the panel, but its picture keeps the
  // window margin below the frame.
  DrawPortrait(target, x, y - 4 + kWindowMargin, unit, 0, 0);
  const cClass* cls = ClassAt(unit.m_nClass);
  g_Fonts[2].DrawTextF(target, x + kWindowMargin, y + 48, "%s\n%s", unit.m_strName.c_str(),
                       cls ? cls->m_strName.c_str() : "");
  DrawLeftColumn(target, x, y, unit);
  DrawParameters(target, x, y, unit, showBase);
  DrawSenses(target, x, y, unit);
  DrawEquippedSkill(target, x, y, unit);
  // The description's window normally starts 168 pixels below the panel's top, 8 below its
  // rectangle; a larger keepClearAbove pushes it further down. Its height follows the text at 16
  // pixels a line.
  if (!unit.m_strHelp.empty()) {
    // The frame stands its thickness outside the window's rectangle.
    const int top = std::max(y + 168, keepClearAbove + g_Fonts[2].m_nThickness + kWindowMargin);
    g_Fonts[2].DrawBoxAround(target, x, top, 608, 16 * CountLines(unit.m_strHelp));
    g_Fonts[2].DrawText(target, x, top, unit.m_strHelp.c_str());
  }
}
