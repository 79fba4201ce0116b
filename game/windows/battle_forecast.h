#pragma once
// The battle forecast: two windows, the attacker on the left half of the screen and the defender
// on the right, with name, HP, the equipped skill and the hit, critical, damage and action-count
// lines the project switches on. The numbers come from the battle's own calculation.

#include "game/render/DD_SURFACE.h"

class cBattleChara;
class cChara;

// What one side's window shows; filled by ShowForecast (tests read it).
struct ForecastSide {
  int nHitRate = 0;   // the chances of the battle's rolls, 0 to 100
  int nCritical = 0;
  int nChange = 0;
  bool bDamage = false;  // the calculation gave an HP change
  int nActions = 0;
  int nLines = 0;        // window height in 16-pixel lines
  int nWidth = 0;
  int x = 0;
};

// Both windows at height y for battle units `left` and `right` on `terrain`; with `buildOrder`
// their action-time lists are built first. 0 (nothing drawn) when a unit is missing or the
// forecast is switched off, else 1. `sides` (when given) receives the two windows' values.
int ShowForecast(DD_SURFACE* target, int y, cBattleChara* left, cBattleChara* right, int terrain,
                 int buildOrder, ForecastSide* sides = nullptr);
// The forecast of two map units: nothing when one is missing, both are on one side or the
// forecast is switched off; else battle units made from them on the terrain, then ShowForecast.
int ForecastFromMap(DD_SURFACE* target, int y, cChara* a, cChara* b, int terrain,
                    ForecastSide* sides = nullptr);
