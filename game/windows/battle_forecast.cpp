/*
 * Computes and draws what a fight between two units would give, without fighting it.
 * ForecastFromMap turns two map units into temporary battle units with the terrain's effect
 * applied and hands them to ShowForecast. That runs cBattleCalc once in each direction, fills the
 * action lists if asked, then sizes both windows and has DrawSide draw them. A null target skips
 * the drawing but still fills `sides`.
 */
#include "game/windows/battle_forecast.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/battle/cBattle.h"
#include "game/rules/battle/cBattleCalc.h"
#include "game/rules/battle/cBattleChara.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/scene_ops.h"
#include "game/text/Font.h"
#include "game/windows/skill_rows.h"
#include "shared/containers/format_string.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/records/cLand.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kMinWidth = 192;

// A line beyond the end of the project's list counts as switched off.
bool LineOn(const cSystem& system, int line) {
  return line < system.m_ShowForecastItems.count() && system.m_ShowForecastItems[static_cast<std::size_t>(line)] != 0;
}

const char* Term(const cSystem& system, int index) {
  return index < system.m_Terms.count() ? system.m_Terms[static_cast<std::size_t>(index)].c_str() : "";
}

const cLand* LandOf(int terrain) {
  const VECTOR_CLASS<cLand>& lands = LandList();
  return terrain >= 0 && terrain < lands.count() ? &lands[static_cast<std::size_t>(terrain)] : nullptr;
}

void DrawSide(DD_SURFACE* target, int y, int side, cBattleChara& unit, const ForecastSide& values,
              const std::string& hp) {
  const cSystem& system = CurrentSystem();
  Font& font = g_Fonts[2];
  int x = values.x;
  font.DrawBoxAround(target, x, y, values.nWidth, 16 * values.nLines);
  font.DrawText(target, x, y, unit.m_strName.c_str());
  font.DrawText(target, x, y + 16, hp.c_str());
  if (side == 0)
    font.DrawText(target, x + values.nWidth - 64, y + 32, ">>>>");
  else
    font.DrawText(target, x, y + 32, "<<<<");
  const cAcqSkill* skill = unit.GetEquipSkill();
  // Without an equipped skill that HeldSkill accepts, only the name, HP and arrows appear.
  if (!skill || !HeldSkill(*skill)) return;
  DrawAcqSkill(target, x, y + 48, *skill, CanUse(*skill, unit.m_Param[1].m_nCurrent) ? 0 : 1, 0);
  // The first 64 pixels are four fixed lines; each optional line drawn moves `line` on by 16, so
  // switched-off ones leave no gap.
  int line = y + 64;
  if (LineOn(system, 0)) {
    font.DrawTextF(target, x, line, "%s %3d%%", Term(system, 1), values.nHitRate);
    line += 16;
  }
  if (LineOn(system, 1)) {
    font.DrawTextF(target, x, line, "%s %3d%%", Term(system, 2), values.nCritical);
    line += 16;
  }
  if (values.bDamage && LineOn(system, 2)) {
    // nChange counts HP lost: 12 prints as -12, and a gain, held as -5, is negated to print as +5.
    if (values.nChange >= 0)
      font.DrawTextF(target, x, line, "%s -%d", Term(system, 3), values.nChange);
    else
      font.DrawTextF(target, x, line, "%s +%d", Term(system, 3), -values.nChange);
    line += 16;
  }
  if (LineOn(system, 3)) font.DrawTextF(target, x, line, "%s %d", Term(system, 4), values.nActions);
}

}  // namespace

int ShowForecast(DD_SURFACE* target, int y, cBattleChara* left, cBattleChara* right, int terrain,
                 int buildOrder, ForecastSide* sides) {
  const cSystem& system = CurrentSystem();
  if (!left || !right || !system.m_bShowForecast) return 0;
  cBattleChara* units[2] = {left, right};
  ForecastSide values[2];
  cBattleCalc calcs[2];
  for (int s = 0; s < 2; ++s) {
    cBattleChara& unit = *units[s];
    const cAcqSkill* skill = unit.GetEquipSkill();
    if (!skill) continue;
    // Both calls name left and right in the same order; only the acting unit and its opponent
    // swap. If Setup fails, the chances stay 0 and bDamage stays false.
    if (calcs[s].Setup(left, right, &unit, units[1 - s], terrain, kActSkill, 0, unit.GetEquipSkillListNum(),
                       unit.GetEquipSkillNum(), 0)) {
      // The chances the battle's rolls give: a rate above 100 hits as surely as 100.
      values[s].nHitRate = RollChance(calcs[s].m_nHitRate);
      values[s].nCritical = RollChance(calcs[s].m_nCritical);
      values[s].nChange = calcs[s].m_nChange;
      values[s].bDamage = true;
    }
  }
  // Must come before m_ActTime is counted below; with buildOrder 0 the lists already in the units
  // are counted.
  if (buildOrder) {
    // The battle's own clock fills the two action-time lists.
    cBattle clock;
    clock.m_nTerrain = terrain;
    int length = 0;
    clock.MakeActTimeList(*left, *right, 0, &length, 0);
  }
  std::string format;
  const cParamInfo* hpInfo = system.m_ParamInfo.count() > 0 ? &system.m_ParamInfo[0] : nullptr;
  int digits = hpInfo ? hpInfo->m_nDigits : 4;
  // Builds a format from a format: with 4 digits the result is "%s %4d / %4d", which pads both
  // numbers to one width.
  FormatString(format, "%%s %%%dd / %%%dd", digits, digits);
  for (int s = 0; s < 2; ++s) {
    cBattleChara& unit = *units[s];
    ForecastSide& v = values[s];
    std::string hp;
    FormatString(hp, format.c_str(), hpInfo ? hpInfo->m_strName.c_str() : "", unit.m_Param[0].m_nCurrent,
                 unit.m_Param[0].m_nValue);
    v.nWidth = std::max(16 * GetMaxLineLength(hp.c_str()), kMinWidth);
    v.nLines = 4 + (LineOn(system, 0) ? 1 : 0) + (LineOn(system, 1) ? 1 : 0) + (v.bDamage ? 1 : 0) +
               (LineOn(system, 3) ? 1 : 0);
    // Each window is centred in its own 320-pixel half: at 192 wide, x is 64 on the left and 384
    // on the right.
    v.x = (320 - v.nWidth) / 2 + 320 * s;
    v.nActions = unit.m_ActTime.count();
    if (target) DrawSide(target, y, s, unit, v, hp);
    if (sides) sides[s] = v;
  }
  return 1;
}

int ForecastFromMap(DD_SURFACE* target, int y, cChara* a, cChara* b, int terrain, ForecastSide* sides) {
  if (!a || !b || a->m_bEnemy == b->m_bEnemy || !CurrentSystem().m_bShowForecast) return 0;
  cBattleChara left;
  cBattleChara right;
  // The first unit becomes the left, non-enemy side, whichever side it has on the map.
  left.SetChara(*a);
  left.m_nSlot = kSlotA;
  left.m_bEnemy = 0;
  right.SetChara(*b);
  right.m_nSlot = kSlotB;
  right.m_bEnemy = 1;
  // A terrain outside the land list gives a null land. The effects go in first because
  // ShowForecast calculates from these units.
  const cLand* land = LandOf(terrain);
  left.ApplyLandEffect(land, nullptr);
  right.ApplyLandEffect(land, nullptr);
  return ShowForecast(target, y, &left, &right, terrain, 1, sides);
}
