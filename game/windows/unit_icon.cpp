/*
 * Draws a unit's map icon in layers and the text box for a piece of land. A layer whose image is
 * missing is left out while the others are still drawn. Greyed units come from one cached surface,
 * built from the map-character image on first use. Marking it stale only sets a flag, and the
 * rebuilding waits for the next greyed unit; releasing it frees the surface and resets the state.
 */
#include "game/windows/unit_icon.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/scene_ops.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/log/report_log.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/records/cClass.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

namespace {

constexpr int kMapCharaImage = 48;

// Starts stale so that the first use builds the sheet; `reported` limits a lasting failure to one
// log line.
struct GREY_SHEET {
  DD_SURFACE sd;
  bool stale = true;
  bool reported = false;
};

GREY_SHEET& Grey() {
  static GREY_SHEET sheet;
  return sheet;
}

// Null for an index out of range or an image without a texture, so callers need only one test.
DD_SURFACE* Image(int index) {
  if (!g_DD.lpImages || index < 0 || index >= g_DD.nImageCount) return nullptr;
  DD_SURFACE* sd = &g_DD.lpImages[index];
  return sd->lpDT ? sd : nullptr;
}

DD_SURFACE* GreySheet() {
  GREY_SHEET& grey = Grey();
  DD_SURFACE* sheet = Image(kMapCharaImage);
  if (!sheet) return nullptr;
  if (grey.stale || !grey.sd.lpDT) {
    // The old surface must be released before the assignment, which would otherwise overwrite the
    // only handle to it.
    DDReleaseSurface(&grey.sd);
    grey.sd = DD_SURFACE();
    // On failure the sheet stays stale, so the next greyed unit tries again, without a second
    // report.
    if (!DDCreateSurface(&grey.sd, sheet->nWidth, sheet->nHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0) ||
        !grey.sd.lpDT) {
      DDReleaseSurface(&grey.sd);
      if (!grey.reported) WriteReport("greyed unit sheet: no surface; greyed units are not shown");
      grey.reported = true;
      return nullptr;
    }
    // The whole sheet is first filled with the colour key, so whatever the grey copy does not
    // cover keeps that colour.
    DDClear(&grey.sd, lpDTCon->colKey);
    MakeGreyMapChara(&grey.sd);
    grey.stale = false;
  }
  return &grey.sd;
}

}  // namespace

void MarkGreyUnitSheetStale() { Grey().stale = true; }

void ReleaseGreyUnitSheet() {
  DDReleaseSurface(&Grey().sd);
  // Resetting the whole record also clears `reported`, so a failure after this is logged again.
  Grey() = GREY_SHEET();
}

void HpBar(int current, int maximum, int& width, int& row) {
  width = 0;
  row = 97;
  if (maximum <= 0) return;
  // Worked in floating point and cut down: 45 of 120 is 0.375, giving a width of 11 and row 98. A
  // very low value such as 1 of 100 gives width 0.
  double ratio = static_cast<double>(current) / maximum;
  width = std::clamp(static_cast<int>(30.0 * ratio), 0, 30);
  row = ratio <= 0.4 ? 98 : 97;
}

void DrawUnitIcon(DD_SURFACE* target, int x, int y, const cChara& unit, int gridFlag,
                  int mapScene, const cParty& party) {
  const cClass* cls = ClassAt(unit.m_nClass);
  if (unit.m_nClass == 0 || unit.m_bDown || !cls) return;
  int g = std::max(cls->m_nGraphic, 0);
  bool grey = gridFlag ? unit.m_bPlaced != 0 : unit.m_bActed != 0;
  DD_SURFACE* sheet = grey ? GreySheet() : Image(kMapCharaImage);
  // Each 20 graphics fill a pair of columns, the second for enemies: graphic 23 of an enemy is
  // taken from (96, 96). m_bEnemy must be 0 or 1, or the column falls in another pair.
  if (sheet)
    DDBltFast(target, x, y, 32, 32, sheet, (unit.m_bEnemy + 2 * (g / 20)) * 32, (g % 20) * 32, 1);
  // The symbol takes the lower right quarter of the icon. Category numbers come from the skill
  // record, so they are checked against the list's categories before indexing.
  if (party.m_bSkillOverlay && CurrentSystem().m_nBattleMode == 1) {
    const cAcqSkill* entry = GetEquipSkill(unit);
    const cSkill* skill = entry ? SkillAt(entry->m_nList, entry->m_nSkill) : nullptr;
    const cSkillList* list = entry ? SkillListAt(entry->m_nList) : nullptr;
    if (skill && list && skill->m_nCategory >= 0 && skill->m_nCategory < list->m_Categories.count())
      DrawIcon(target, x + 16, y + 16,
               list->m_Categories[static_cast<std::size_t>(skill->m_nCategory)].m_nSymbol);
  }
  if (unit.m_bLeader) DrawMark(target, x + 16, y, 64, 16);
  int maximum = unit.m_Param[0].m_nValue;
  DD_SURFACE* marks = Image(kMarkImage);
  if (mapScene && party.m_bSecondOverlay && maximum > 0 && marks) {
    int width = 0, row = 97;
    HpBar(unit.m_Param[0].m_nCurrent, maximum, width, row);
    // The full 30-pixel strip goes down first and the filled part over it, so the strip stays
    // visible where HP is lost.
    DDBltFast(target, x + 1, y, 30, 1, marks, 64, 96, 1);
    if (width > 0) DDBltFast(target, x + 1, y, width, 1, marks, 64, row, 1);
  }
}

void DrawLandInfo(DD_SURFACE* target, int x, int y, const cLand& land, int header) {
  std::string text;
  if (header) {
    if (land.m_bNoEntry)
      text = SystemTerm(51) + "   " + land.m_strName + "\n";
    else
      text = land.m_strName + "   " + SystemTerm(50) + " " + std::to_string(land.m_nMoveCost) + "\n";
  }
  text += land.m_strExplain;
  // With a header the text holds at least its line break, so this can only be true without one.
  if (text.empty()) return;
  g_Fonts[2].DrawTextBox(target, x, y, 0, 0, text.c_str(), 0);
}
