/*
 * Draws a unit's random name from the list picked by its m_nRandomNameFile, using the caller's
 * lists or the program-wide set.
 */
#include "game/rules/unit/random_name.h"

#include "shared/records/cChara.h"
#include "shared/rules/random_names.h"

RandomNameLists& GameRandomNameLists() {
  static RandomNameLists lists;
  return lists;
}

int PickRandomName(cChara& unit, const RandomNameLists& lists) {
  return PickRandomNameFrom(lists, unit.m_nRandomNameFile, unit.m_strName);
}

int PickRandomName(cChara& unit) { return PickRandomName(unit, GameRandomNameLists()); }
