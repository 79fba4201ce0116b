/*
 * Runs event actions outside a stage by looking up the action's kind in one of two handler tables,
 * one for the world map and one for the opening event. Both runners go through RunTableAction,
 * which tests the kind before it calls the handler. What a handler answers is dropped; callers
 * learn only whether one was called.
 */
#include "game/rules/event/world_actions.h"

#include "game/rules/event/event_party_actions.h"
#include "game/rules/event/status_operation.h"
#include "shared/log/report_log.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cEventPage.h"

// The position in the list is the kind, so a handler moved by one row would answer for another
// kind.
const WorldActionHandler WorldActionHandlers[kWorldActionTableSize] = {
    nullptr,              // 0
    nullptr,              // 1 message
    nullptr,              // 2 picture
    nullptr,              // 3
    nullptr,              // 4
    nullptr,              // 5
    nullptr,              // 6
    nullptr,              // 7
    nullptr,              // 8
    nullptr,              // 9
    nullptr,              // 10 event variable
    DoCommonVariable,     // 11
    nullptr,              // 12
    nullptr,              // 13
    nullptr,              // 14
    DoChangeBgm,          // 15
    DoStatusWithoutUnit,  // 16
    DoMoney,              // 17
    nullptr,              // 18
    DoStock,              // 19
    DoAddShopItem,        // 20
    DoRandomSkill,        // 21
    DoFriendShop,         // 22
    DoChangeParty,        // 23
    nullptr,              // 24
    nullptr,              // 25
    nullptr,              // 26
    nullptr,              // 27
};

// The unlabelled nulls hold places: six and then five fill kinds 0 to 10, which puts
// DoCommonVariable at 11.
const WorldActionHandler InitialEventActionTable[kEventActionKindCount] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    DoCommonVariable,     // 11
    nullptr, nullptr, nullptr,
    DoChangeBgm,          // 15
    DoStatusWithoutUnit,  // 16
    DoMoney,              // 17
    nullptr,
    DoStock,              // 19
    DoAddShopItem,        // 20
    DoRandomSkill,        // 21
    DoFriendShop,         // 22
    DoChangeParty,        // 23
    nullptr, nullptr, nullptr,
};

int DoStatusWithoutUnit(const cEventAct& act) {
  // The evaluation's answer is dropped, so this handler answers 1 whatever came of it.
  EvalStatusOperation(nullptr, act, 0, nullptr);
  return 1;
}

bool RunTableAction(const WorldActionHandler* table, int size, const cEventAct& act, const char* where) {
  int kind = act.m_nKind;
  // The bounds come first so that the table is not read outside its entries: with size 28, kind 28
  // stops at the second test and kind 10 at its null entry.
  if (kind < 0 || kind >= size || !table[kind]) {
    WriteReport("%s: an action of kind %d cannot run here; passed over", where, kind);
    return false;
  }
  table[kind](act);
  return true;
}

bool RunWorldAction(const cEventAct& act) {
  return RunTableAction(WorldActionHandlers, kWorldActionTableSize, act, "world map event");
}

int RunInitialEventPage(const cEventPage& page) {
  int ran = 0;
  // A refused action neither ends the page nor counts: kinds 17, 2, 23 give 2.
  for (const cEventAct& act : page.m_Acts)
    if (RunTableAction(InitialEventActionTable, kEventActionKindCount, act, "opening event")) ++ran;
  return ran;
}
