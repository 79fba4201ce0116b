// The turn order: a side's turn starts and ends with its trigger timings; the enemies' start
// rebuilds the group threat grids, and the turn counter advances after the enemies' end.

#include "game/rules/map/cMapState.h"

#include "game/rules/party/cParty.h"
#include "shared/records/cChara.h"

#include <string>

bool cMapState::StartTurn(int side) {
  if (FireTiming(nullptr, side == 0 ? 0 : 4)) return true;
  if (FireTiming(nullptr, 7)) return true;
  if (side == 1) RebuildGroupRanges();
  return false;
}

bool cMapState::EndTurn(int side) {
  for (cChara* unit : side == 0 ? m_FriendList : m_EnemyList)
    if (unit) unit->m_bActed = 0;
  m_nPlayerSide = side;
  int fired = FireTiming(nullptr, side == 0 ? 1 : 5);
  if (!fired) fired = FireTiming(nullptr, 8);
  if (fired) return true;
  if (side == 1) {
    ++m_nTurn;
    cParty& party = GameParty();
    if (party.m_Keywords.count() > kKeyTurn) party.m_Keywords[kKeyTurn] = std::to_string(m_nTurn);
  }
  return false;
}
