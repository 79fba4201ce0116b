#pragma once
// A unit's senses (one level per skill list and category): the part from the class, the unit's
// own bonus and the random increase of a new friend.

class cChara;
class cSystem;

// The senses of the unit's class as its base and total, with no bonus.
void ResetSensesToClass(cChara& unit);

// The base senses from the class again; units of growth version 232 and later keep their bonus
// and get a new total, older ones keep their total and derive the bonus from it.
void RebuildSenses(cChara& unit);

// Raises the senses at random by the system's sense total (plus scout power), in steps over the
// categories with a positive rate; the totals are capped at 99.
void RaiseSensesAtRandom(cChara& unit, const cSystem& system, int scout);
