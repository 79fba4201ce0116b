#pragma once
// The primitives of one stock list (the party's stock or shop goods of one skill list, or a copy
// in a menu): finding an entry, its count, and adding or taking within the skill's maximum.
// A list never grows here: a skill without an entry needs a free one.

#include "shared/containers/VECTOR_CLASS.h"

class cHasSkill;

using StockList = VECTOR_CLASS<cHasSkill>;

// Index of the first entry with that skill number, or -1.
int FindStockEntry(const StockList& stock, int skill);
// That entry's count, or 0.
int GetStockCount(const StockList& stock, int skill);
// delta > 0 adds to the skill's entry (or the first free one), within the skill's maximum stock;
// delta < 0 takes from the first entry of the skill (freeing it at 0). 1 when done, 0 when
// nothing could be done (skill 0, full, no free entry, none held); delta 0 answers 1.
int ChangeStockEntry(StockList& stock, int list, int skill, int delta);
