// Event pages on the map: whether a page appears (turn, variables, first attempt), which units
// its target condition concerns, and a unit's special command.

#include "game/rules/map/cMapState.h"

#include "game/rules/party/cParty.h"
#include "game/rules/battle/battle_math.h"
#include "shared/records/cChara.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventPage.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cStage.h"

namespace {

enum Area { kAreaNone = 0, kAreaMap = 1, kAreaEventCell = 2, kAreaGroup = 3 };
enum Target { kAnyUnit = 0, kFriends = 1, kEnemies = 2, kActing = 3, kLeader = 4, kHolder = 5 };
constexpr int kAbsent = 1;  // presence "いないなら"

// A number outside the list reads as 0, so the page's comparison is still made, against 0.
int CommonValue(int number) {
  const VECTOR_CLASS<int>& values = GameParty().m_CommonValues;
  return number >= 0 && number < values.count() ? values[static_cast<std::size_t>(number)] : 0;
}

}  // namespace

// The turn, event variable, common variable and first-attempt conditions must all hold; those that
// are switched off are passed over.
bool cMapState::PageConditionsHold(const cEventPage& page, const cEvent& event) const {
  if (!page.TurnConditionsHold(m_nTurn)) return false;
  if (page.m_bEventVarCond &&
      !CompareValue(event.m_nVariable, page.m_nEventVarValue, page.m_nEventVarCompare))
    return false;
  // Number 0 means that there is no condition, so common variable 0 cannot be tested by a page.
  if (page.m_nGVal != 0 &&
      !CompareValue(CommonValue(page.m_nGVal), page.m_nGValValue, page.m_nGValCompare))
    return false;
  return !(page.m_bFirstOnly && m_nClearedBefore);
}

// The first page whose conditions hold wins, so page order is priority. The pointer leads into the
// event's own pages and lasts only as long as they are not changed; null means no page applies.
const cEventPage* cMapState::CurrentPageOf(const cEvent& event) const {
  for (const cEventPage& page : event.m_Pages)
    if (PageConditionsHold(page, event)) return &page;
  return nullptr;
}

// The list may be null when only the answer matters. Without an area the page matches at once and
// the list is left as it was, so the caller must not take its contents for matches.
bool cMapState::MatchPageTarget(cChara* unit, const cEvent& event, const cEventPage& page,
                                UnitList* list) {
  if (page.m_nArea == kAreaNone) return true;
  bool found = FilterTargets(list, unit, event, page.m_nArea, page.m_nTarget, page.m_nGroupPos,
                             page.m_nFriend, page.m_bEnemyGroup, page.m_nEnemyGroup,
                             page.m_bEnemyID, page.m_nEnemyID);
  if (page.m_nPresence == kAbsent) {
    // The units found are the ones that make an absence condition fail, so they are not handed on.
    // With one enemy on the watched cell, found is true, the list is emptied and the answer is
    // false.
    if (list) list->clear();
    return !found;
  }
  return found;
}

bool cMapState::FilterTargets(UnitList* list, cChara* unit, const cEvent& event, int area,
                              int target, int groupPos, int friendCond, int groupFlag, int group,
                              int idFlag, int id) {
  // Emptied here because FilterList and CheckOneUnit only append; that lets the any-unit case
  // collect friends and enemies in one list.
  if (list) list->clear();
  switch (target) {
    case kAnyUnit: {
      bool friends = FilterList(list, m_FriendList, event, area, groupPos, 0, 0, 0, 0, 0);
      // With a list both fill it; without one the first match answers.
      if (friends && !list) return true;
      bool enemies = FilterList(list, m_EnemyList, event, area, groupPos, 0, 0, 0, 0, 0);
      return friends || enemies;
    }
    case kFriends:
      return FilterList(list, m_FriendList, event, area, groupPos, friendCond, 0, 0, 0, 0);
    case kEnemies:
      return FilterList(list, m_EnemyList, event, area, groupPos, 0, groupFlag, group, idFlag, id);
    case kActing:
      // The friend, group and ID conditions are all passed on, since the acting unit can be from
      // either side.
      return CheckOneUnit(list, unit, event, area, groupPos, friendCond, groupFlag, group, idFlag, id);
    case kLeader:
      return CheckOneUnit(list, m_pLeader, event, area, groupPos, friendCond, 0, 0, 0, 0);
    case kHolder:
      return CheckOneUnit(list, HolderOf(event), event, area, groupPos, friendCond, groupFlag,
                          group, idFlag, id);
    default:
      return false;
  }
}

// The friend, group and ID conditions (the last two never let a friend pass), then the area.
bool cMapState::UnitPassesFilter(const cChara& unit, const cEvent& event, int area, int groupPos,
                                 int friendCond, int groupFlag, int group, int idFlag, int id) {
  if (friendCond != 0 && (unit.m_bEnemy || unit.m_nNumber != friendCond)) return false;
  // The flag with group 0 asks for nothing; with group 3, only enemies of group 3 pass. The ID
  // condition below works the same way.
  if (groupFlag && group != 0 && (!unit.m_bEnemy || unit.m_nGroup != group))
    return false;
  if (idFlag && id != 0 && (!unit.m_bEnemy || unit.m_nID != id)) return false;
  switch (area) {
    case kAreaMap:
      return IsUnitOnMap(&unit);
    case kAreaEventCell:
      return IsUnitAtCell(&unit, MapPos(event.m_nX, event.m_nY));
    case kAreaGroup: {
      const cGroupPos* positions = GroupAt(groupPos, "event area");
      return positions && IsUnitInPositions(&unit, positions->m_Cells);
    }
    default:
      return false;
  }
}

// Has two modes: with a list it collects each match, without one it stops at the first.
bool cMapState::FilterList(UnitList* list, const UnitList& units, const cEvent& event, int area,
                           int groupPos, int friendCond, int groupFlag, int group, int idFlag,
                           int id) {
  if (area == kAreaNone) return true;
  for (cChara* unit : units) {
    if (!unit || !UnitPassesFilter(*unit, event, area, groupPos, friendCond, groupFlag, group,
                                   idFlag, id))
      continue;
    if (!list) return true;
    list->push_back(unit);
  }
  // Without a list, getting here means that nothing matched. With one, units appended by an
  // earlier call count too, so after friends were found the call for enemies also returns true.
  return list && !list->empty();
}

bool cMapState::CheckOneUnit(UnitList* list, cChara* unit, const cEvent& event, int area,
                             int groupPos, int friendCond, int groupFlag, int group, int idFlag,
                             int id) {
  if (area == kAreaNone) return true;
  // Checked before the unit is dereferenced, and for each area, so a unit off the map never
  // matches.
  if (!IsUnitOnMap(unit)) return false;
  if (!UnitPassesFilter(*unit, event, area, groupPos, friendCond, groupFlag, group, idFlag, id))
    return false;
  if (list) list->push_back(unit);
  return true;
}

// Looks through the pages of each event and takes the first that fits; *name is written only when
// the result is true. A later page can supply the command even if an earlier one of the same event
// holds but has another timing.
bool cMapState::HasSpecialEvent(cChara* unit, std::string* name) {
  for (const cEvent& event : m_Stage.m_Events) {
    for (const cEventPage& page : event.m_Pages) {
      if (!PageConditionsHold(page, event)) continue;
      if (page.m_nTiming != 3 && page.m_nTiming != 16) continue;
      // The unit is passed as the acting one, so a page aimed at the acting unit is tested against
      // it. No list is needed, only the answer.
      if (!MatchPageTarget(unit, event, page, nullptr)) continue;
      *name = page.m_strCommand;
      return true;
    }
  }
  return false;
}
