#pragma once
// The event actions run outside a stage: the world map's events and the opening event of a new
// game. Both tables are indexed by action kind; an entry is empty for every kind that cannot run
// there, and the runners refuse such an action rather than call an empty entry.

#include "shared/vocabulary/event_action_kinds.h"

class cEventAct;
class cEventPage;

using WorldActionHandler = int (*)(const cEventAct& act);

// The world map's table: 28 entries; 11, 15, 16, 17, 19, 20, 21, 22 and 23 are filled.
constexpr int kWorldActionTableSize = 28;
extern const WorldActionHandler WorldActionHandlers[kWorldActionTableSize];
// The opening event's table: an entry for every kind the opening event may hold.
extern const WorldActionHandler InitialEventActionTable[kEventActionKindCount];

// The status operation without a unit and without a stage event (kind 16 outside a stage).
int DoStatusWithoutUnit(const cEventAct& act);

// Runs one action through `table` (of `size` entries). false, with a report line naming
// `where`, when the kind has no entry; the action is then passed over.
bool RunTableAction(const WorldActionHandler* table, int size, const cEventAct& act, const char* where);
// One action of a world-map event.
bool RunWorldAction(const cEventAct& act);
// The opening event of a new game: every action of the page, in order, on the party with no map;
// actions of kinds it may not hold are passed over. Answers how many actions ran.
int RunInitialEventPage(const cEventPage& page);
