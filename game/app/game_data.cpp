/*
 * Keeps start-up data in function-local statics, each built on the first call and handed out by
 * reference, so callers share one object; random names are forwarded from the unit rules.
 */
#include "game/app/game_data.h"

#include "game/rules/unit/random_name.h"
#include "shared/records/cEvent.h"
#include "shared/records/cGValInfo.h"

VECTOR_CLASS<cGValInfo>& GameGValInfo() {
  static VECTOR_CLASS<cGValInfo> list;
  return list;
}

cEvent& GameStartEvent() {
  static cEvent event;
  return event;
}

VECTOR_CLASS<VECTOR_CLASS<std::string>>& GameRandomNames() { return GameRandomNameLists(); }

SeTable& GameSeTable() {
  static SeTable table;
  return table;
}

SeNameTable& GameSeNames() {
  static SeNameTable names;
  return names;
}
