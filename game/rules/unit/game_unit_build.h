#pragma once
// The Game's building of a unit from its database record: level 1, growth tables, random growth,
// senses, the random learning plan, the skill slots and, in equipment mode, the first equipped
// skill. The Editor builds units with the shared form (shared/rules/unit_build.h); the Game's
// differs in the growth curve's second coefficient, in repeating only an ineligible draw of a
// random change, in the test-play switches and in equipping.

#include "shared/rules/UnitDrawOptions.h"

class cChara;

// cChara::InitFromRecord of the Game. randomGrowth: the unit's random-growth switch; scout: the
// scout power (0 while scouting is off); noRandom takes middle values; keepRandom keeps the
// unit's stored random values (a loaded unit).
void GameInitFromRecord(cChara& unit, int randomGrowth, int scout, int noRandom, int keepRandom,
                        const cChara& record, const UnitDrawOptions& options);

// The growth tables from the unit's start and end values, level cap and growth timing.
void BuildGameGrowthTables(cChara& unit);

// cChara::SetLevel with the Game's draw options.
void GameSetLevel(cChara& unit, int level, int exp, int noRandom, int keepRandom);
