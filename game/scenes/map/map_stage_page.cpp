/*
 * Finds the party's stage event among the project's world-map events and returns its active page,
 * or null when the event number is out of range.
 */
#include "game/scenes/map/map_stage_page.h"

#include "game/rules/party/cParty.h"
#include "game/rules/world/world_map_rules.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

const cWorldEventPage* EnteredStagePage() {
  const cParty& party = GameParty();
  const VECTOR_CLASS<cWorldEvent>& events = ProjectWorldMap().m_Events;
  if (party.m_nStageEvent < 0 || party.m_nStageEvent >= events.count()) return nullptr;
  return GetActivePage(&events[static_cast<std::size_t>(party.m_nStageEvent)], party);
}
