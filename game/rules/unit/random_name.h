#pragma once
// The Game's random-name lists (read once at start-up) and drawing a unit's name from them.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cChara;

using RandomNameLists = VECTOR_CLASS<VECTOR_CLASS<std::string>>;

// The program's lists.
RandomNameLists& GameRandomNameLists();

// The unit's name := a name of its list (rand() % names), 1; with a missing or empty list one of
// the two error names, 0.
int PickRandomName(cChara& unit, const RandomNameLists& lists);
int PickRandomName(cChara& unit);
