// The map scene's handlers of the actions on numbers, the party and sound: most forward the
// action to the bodies the world map shares; the event variable, skill acquisition, sound and the
// map's own music and party steps are added here.

#include "game/rules/event/cEventEngine.h"

#include "game/core/THREAD_CLASS.h"
#include "game/rules/event/EventHost.h"
#include "game/rules/event/event_party_actions.h"
#include "game/rules/event/status_operation.h"
#include "game/rules/map/cMapState.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventAct.h"

int cEventEngine::ActEventVariable() {
  if (m_pCurrentEvent) OperateEventVariable(&m_pCurrentEvent->m_nVariable, *m_pCurrentAction);
  return 1;
}

int cEventEngine::ActCommonVariable() {
  DoCommonVariable(*m_pCurrentAction);
  return 1;
}

int cEventEngine::ActPlaySound() {
  m_Host.PlayDatabaseSe(Param(0) & 0xFFFF);
  return 1;
}

int cEventEngine::ActChangeBgm() {
  DoChangeBgm(*m_pCurrentAction);
  if (Param(0) == 2) m_Thread.PostItem(0, 0, 0);
  return 1;
}

int cEventEngine::ActStatus() {
  return ApplyStatusOperation(*m_pCurrentAction, m_Map.m_EventTargets,
                              m_pCurrentEvent ? &m_pCurrentEvent->m_nVariable : nullptr, m_Host);
}

int cEventEngine::ActMoney() {
  DoMoney(*m_pCurrentAction);
  return 1;
}

int cEventEngine::ActAcquireSkill() {
  AcquireSkill(m_Map.m_EventTargets, *m_pCurrentAction);
  return 1;
}

int cEventEngine::ActStock() {
  DoStock(*m_pCurrentAction);
  return 1;
}

int cEventEngine::ActAddShopItem() {
  DoAddShopItem(*m_pCurrentAction);
  return 1;
}

int cEventEngine::ActRandomSkill() {
  DoRandomSkill(*m_pCurrentAction);
  return 1;
}

int cEventEngine::ActFriendShop() {
  DoFriendShop(*m_pCurrentAction);
  return 1;
}

int cEventEngine::ActChangeParty() {
  ChangePartyMembers(Param(0), Param(1), [this](const cChara& unit) { m_Map.RemoveUnitFromGrid(unit); });
  return 1;
}
