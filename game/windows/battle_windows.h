#pragma once
// The windows of the battle screen that draw a battle unit: its sprite, popup, status window and
// skill window (members of cBattleChara and DamagePopup defined in battle_windows.cpp), and the
// preview of the next skill list beside a battle unit's skill window.

#include "game/render/DD_SURFACE.h"

class cBattleChara;

// Images the battle draws from: the popup digits (miss mark in row 0, digits in rows 1-3).
constexpr int kPopupDigitImage = 61;

// The battle unit's window of the next usable list for scene use `use`, when the two-lists
// switch is on and that list is another one: at most 10 rows from row 0.
void DrawNextBattleSkillWindowEx(int x, int y, const cBattleChara& unit, int current, int use,
                                 int colourMode);
