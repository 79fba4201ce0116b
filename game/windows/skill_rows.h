#pragma once
// One-line skill rows as the skill, stock and status windows show them: the category icon, the
// name, the cost column and the price column, greyed by a colour mode; and the lookups the unit
// windows share (records out of range answer an empty text, never a bad index).

#include "game/render/DD_SURFACE.h"

#include <string>

class cAcqSkill;
class cHasSkill;
class cSkill;
class cSkillList;

// Colour modes: 0 never grey, 1 always, 2-6 grey unless usable with the map skill, map stock,
// battle skill, battle quick or battle stock command.
enum SkillColourMode {
  kColourNormal = 0,
  kColourGrey = 1,
  kColourMapSkill = 2,
  kColourMapStock = 3,
  kColourBattleSkill = 4,
  kColourBattleQuick = 5,
  kColourBattleStock = 6,
};

// Price columns: none, the price, the selling price.
enum PriceKind { kNoPrice = 0, kBuyPrice = 1, kSellPrice = 2 };

// Images the unit windows draw from: the sheet of 16 x 16 marks and the 8 x 8 digits (at row 16
// of the small-digit image).
constexpr int kMarkImage = 11;
constexpr int kDigitImage = 62;
constexpr int kDigitRow = 16;

// System term n, or "" when the term list is shorter.
std::string SystemTerm(int n);
// The unit text of a party variable, or "".
std::string PartyVariableUnit(int index);

bool IsGreyed(const cSkill& skill, int colourMode);
// The price with the system's selling percentage.
int GetSellPrice(const cSkill& skill);

// Draws a mark of the mark sheet, 16 x 16 at (sx, sy).
void DrawMark(DD_SURFACE* target, int x, int y, int sx, int sy);
// Two 8 x 8 digits (a value of 0 to 99; larger values show their last two digits).
void DrawSmallNumber(DD_SURFACE* target, int x, int y, int value);

// The row of skill (list, skill) at (x, y): nothing for skill 0 or a skill that does not exist.
void DrawSkillRow(DD_SURFACE* target, int x, int y, int list, int skill, int colourMode,
                  int costColumn, int remainingUses, int priceKind);
// A unit's entry: its remaining uses, no price.
void DrawAcqSkill(DD_SURFACE* target, int x, int y, const cAcqSkill& entry, int colourMode,
                  int costColumn);
// A stock entry: the use limit as remaining uses, then the count (none for the placeholder
// count 9999).
void DrawHasSkill(DD_SURFACE* target, int x, int y, const cHasSkill& entry, int colourMode,
                  int costColumn, int countColumn, int priceKind);
// The battle scene's name box: the row without columns at (x, y) in a window around it.
void DrawSkillNameBox(DD_SURFACE* target, int x, int y, int list, int skill);
// A 608 x 16 window with the skill's description; nothing for the empty skill.
void DrawSkillHelp(DD_SURFACE* target, int x, int y, int list, int skill);
