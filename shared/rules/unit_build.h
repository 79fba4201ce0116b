#pragma once
// Building a unit from a database record: start and end values from the class, the level-1
// values, and the whole derivation of a new unit (growth, random bonus, senses, learning plan,
// slots, first skills).

#include "shared/rules/UnitDrawOptions.h"

class cChara;

// cChara::ApplyClass.
void ApplyUnitClass(cChara& unit, int resetLevel);

// cChara::ApplyStartValues.
void ApplyUnitStartValues(cChara& unit);

// cChara::InitFromRecord with the draw options of the caller.
void InitUnitFromRecord(cChara& unit, int randomBonus, int scout, int noRandom, int keep,
                        const cChara& source, const UnitDrawOptions& options);
