// The event actions on the stage map and its units, and those that end the event or the stage.

#include "game/rules/event/cEventEngine.h"

#include "game/rules/event/EventHost.h"
#include "game/rules/event/event_party_actions.h"
#include "game/rules/map/cMapState.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_status.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cStage.h"


int cEventEngine::ActNone() { return 1; }

int cEventEngine::ActMessage() { return m_Host.ActMessage(*m_pCurrentAction, m_nActionStep); }

int cEventEngine::ActPicture() { return m_Host.ActPicture(*m_pCurrentAction, m_nActionStep); }

// Step 0 turns the tenths of a second in Param(0) into a limit in sixtieths, and step 1 counts one
// frame per call. Param(0) = 15 gives a limit of 90; at a frame rate of 30 that is 90 * 30 / 60 =
// 45 drawn frames, and the 46th call ends the action. The limit is converted anew on each call, so
// a changed frame rate takes effect during the wait.
int cEventEngine::ActWait() {
  if (m_nActionStep == 0) {
    m_nWaitCounter = 0;
    m_nWaitLimit = static_cast<long long>(Param(0)) * 6;
    m_nActionStep = 1;
  } else if (m_nActionStep != 1) {
    return 0;
  }
  // limit x (frame rate / 60), kept whole in 64 bits.
  long long frames = m_nWaitLimit * m_Host.FrameRate() / 60;
  // Tested before counting, so a wait of zero or less ends on its first call without drawing a
  // frame.
  if (frames <= m_nWaitCounter) return 1;
  ++m_nWaitCounter;
  m_Host.DrawMapFrame();
  return 0;
}

// Param(0) picks the target: 0 the event's cell, 1 the leader's, 2 the centre of group Param(1), 3
// the cell in Param(2) and Param(3). When the target cannot be found, the action ends with the
// cursor where it was.
int cEventEngine::ActMoveCursor() {
  int x = 0;
  int y = 0;
  switch (Param(0)) {
    case 0:
      if (!m_pCurrentEvent) return 1;
      x = m_pCurrentEvent->m_nX;
      y = m_pCurrentEvent->m_nY;
      break;
    case 1:
      if (!cMapState::IsUnitOnMap(m_Map.m_pLeader)) return 1;
      x = m_Map.m_pLeader->m_nX;
      y = m_Map.m_pLeader->m_nY;
      break;
    case 2: {
      const cGroupPos* group = m_Map.GroupAt(Param(1), "event cursor");
      if (!group) return 1;
      x = group->m_nCenterX;
      y = group->m_nCenterY;
      break;
    }
    case 3:
      x = Param(2);
      y = Param(3);
      break;
    default:
      return 1;
  }
  if (m_pCursor) m_Map.MoveCursorTo(*m_pCursor, x, y);
  return 1;
}

int cEventEngine::ActWarp() {
  cChara* unit = nullptr;
  if (Param(0) == 0) {
    if (!m_Map.m_EventTargets.empty()) unit = m_Map.m_EventTargets.front();
  } else if (Param(0) == 1) {
    unit = m_Map.m_pLeader;
  }
  // This test has to stand before the dereference below, because unit is still null when the
  // target list is empty or Param(0) is neither 0 nor 1.
  if (!cMapState::IsUnitOnMap(unit)) return 1;
  // A cell off the map would be clamped onto another one and leave the unit's own cell wrong.
  if (!m_Map.IsOnMap(Param(1), Param(2))) {
    WriteReport("event warp: cell (%d, %d) lies off the map", Param(1), Param(2));
    return 1;
  }
  m_Map.MoveUnitTo(*unit, Param(1), Param(2), nullptr);
  return 1;
}

int cEventEngine::ActEnemyGroup() {
  int group = Param(0);
  int shown = Param(1);
  if (group < 0 || group >= static_cast<int>(m_Map.m_GroupShown.size())) {
    WriteReport("event enemy group: group %d does not exist", group);
    return 1;
  }
  int old = m_Map.m_GroupShown[static_cast<std::size_t>(group)];
  m_Map.m_GroupShown[static_cast<std::size_t>(group)] = shown;
  if (old == shown) return 1;
  for (cChara* unit : m_Map.m_EnemyList) {
    if (unit->m_bDown || !unit->m_bGroup || unit->m_nGroup != group) continue;
    if (!m_Map.IsOnMap(unit->m_nX, unit->m_nY)) continue;
    if (shown) {
      // m_bPlaced is set only after PlaceUnitNear succeeds, so an enemy that found no cell stays
      // marked as off the map.
      if (!unit->m_bPlaced && m_Map.PlaceUnitNear(*unit, unit->m_nX, unit->m_nY, Param(2)))
        unit->m_bPlaced = 1;
    } else if (unit->m_bPlaced) {
      unit->m_bPlaced = 0;
      if (auto* enemy = dynamic_cast<cEnemy*>(unit)) enemy->m_bHasMoved = 0;
      m_Map.RemoveUnitFromGrid(*unit);
    }
  }
  if (m_nCurrentTiming != 21) m_Map.BuildGroupRange(group);
  return 1;
}

int cEventEngine::ActCopyEnemy() {
  int group = Param(0);
  int exact = Param(1);
  int fresh = Param(2);
  cMapState::UnitList& list = m_Map.m_EnemyList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cChara* unit = list[i];
    if (unit->m_bDown || !unit->m_bGroup || unit->m_nGroup != group) continue;
    if (!m_Map.IsOnMap(unit->m_nX, unit->m_nY)) continue;
    std::size_t before = list.size();
    int placed = 0;
    if (fresh) {
      auto* enemy = dynamic_cast<cEnemy*>(unit);
      // A fresh placement is given the source's number, cell and m_MoveAI; the list stays empty
      // when the source is not a cEnemy.
      VECTOR_CLASS<cMoveAI> moveAI;
      if (enemy) moveAI = enemy->m_MoveAI;
      placed = m_Map.PlaceEnemyAt(static_cast<int>(i), unit->m_nNumber, unit->m_nX, unit->m_nY, moveAI, exact);
    } else {
      placed = m_Map.CopyEnemy(static_cast<int>(i), *unit, exact);
    }
    // unit was read before the insertion, so this marks the source and not the copy that took
    // index i.
    if (placed) unit->m_bActed = 1;
    // The copy stands in front of its source even when it could not be put on the map: step over
    // it, or the source would be copied again without end.
    if (list.size() > before) ++i;
  }
  return 1;
}

// Param(1) chooses between a party member and a new guest copied from the database; Param(2) puts
// the unit at the event's cell instead of Param(3), Param(4). The cell is checked before the unit
// is looked up, so a cell off the map creates no guest.
int cEventEngine::ActPlaceFriend() {
  if (!BeforeStageStart("イベントエラー！\n「味方の強制配置」は「ステージ開始前」のみ有効です。")) return 1;
  int x = Param(3);
  int y = Param(4);
  if (Param(2)) {
    if (!m_pCurrentEvent) return 1;
    x = m_pCurrentEvent->m_nX;
    y = m_pCurrentEvent->m_nY;
  }
  if (!m_Map.IsOnMap(x, y)) return 1;
  cChara* unit = nullptr;
  int number = Param(0);
  if (Param(1)) {
    for (cFriend& member : PartyMembers()) {
      // Class 0 marks an empty slot. Members already placed are skipped, so with two members of
      // the same number a second action takes the second one.
      if (member.m_nClass != 0 && !member.m_bPlaced && member.m_nNumber == number) {
        unit = &member;
        break;
      }
    }
    if (!unit) return 1;
  } else {
    const VECTOR_CLASS<cFriend>* friends = CurrentProject().friends;
    if (!friends || number < 0 || number >= friends->count()) {
      WriteReport("event friend placement: friend %d does not exist", number);
      return 1;
    }
    GuestFriends().push_back((*friends)[static_cast<std::size_t>(number)]);
    cFriend& guest = GuestFriends().back();
    guest.m_nNumber = number;
    UpdateStatus(guest);
    guest.m_bEventUnit = 1;
    guest.m_bEventUnitStays = Param(5);
    unit = &guest;
  }
  // Only a unit that found a cell gets the flags and enters m_FriendList.
  if (!m_Map.PlaceUnitNear(*unit, x, y, 0)) return 1;
  unit->m_bPlaced = 1;
  unit->m_bFixedPlace = 1;
  m_Map.m_FriendList.push_back(unit);
  SetKeyword(kKeyChara, unit->m_strName);
  return 1;
}

int cEventEngine::ActChangeStartPos() {
  if (!BeforeStageStart("イベントエラー！\n「初期位置の変更」は「ステージ開始前」のみ有効です。")) return 1;
  const cGroupPos* group = m_Map.GroupAt(Param(0), "event start positions");
  if (!group) return 1;
  m_Stage.m_nStartGroup = Param(0);
  if (m_pCursor) m_Map.MoveCursorTo(*m_pCursor, group->m_nCenterX, group->m_nCenterY);
  return 1;
}

// Param(3) is the new chip. With Param(1) non-zero only cells holding chip Param(2) change: for
// Param(2) = 5 and Param(3) = 9, a 5 becomes 9 and a 4 stays.
void cEventEngine::ChangeChipAt(int x, int y) {
  // A negative index becomes a huge unsigned number, so the one comparison below rejects both
  // ends.
  std::size_t index = static_cast<std::size_t>(m_Map.CellIndex(x, y));
  if (index >= m_Stage.m_Chips.size()) return;
  int& chip = m_Stage.m_Chips[index];
  if (Param(1) != 0 && chip != Param(2)) return;
  chip = Param(3);
}

int cEventEngine::ActChangeMapChip() {
  int width = m_Map.Width();
  int height = m_Map.Height();
  int ex = m_pCurrentEvent ? m_pCurrentEvent->m_nX : 0;
  int ey = m_pCurrentEvent ? m_pCurrentEvent->m_nY : 0;
  int area = Param(0);
  // Areas 1 to 5 are the event's cell and its neighbours above, below, left and right, so they
  // need a current event; area 0 is the whole map and area 6 is group Param(4).
  if (area >= 1 && area <= 5 && !m_pCurrentEvent) return 1;
  switch (area) {
    case 0:
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ChangeChipAt(x, y);
      break;
    case 1: ChangeChipAt(ex, ey); break;
    // The neighbour's coordinate is tested here because ChangeChipAt checks only the final index,
    // not x and y.
    case 2: if (ey - 1 >= 0) ChangeChipAt(ex, ey - 1); break;
    case 3: if (ey + 1 < height) ChangeChipAt(ex, ey + 1); break;
    case 4: if (ex - 1 >= 0) ChangeChipAt(ex - 1, ey); break;
    case 5: if (ex + 1 < width) ChangeChipAt(ex + 1, ey); break;
    case 6: {
      const cGroupPos* group = m_Map.GroupAt(Param(4), "event map chips");
      if (group)
        for (const MapPos& cell : group->m_Cells) ChangeChipAt(cell.x, cell.y);
      break;
    }
    default: break;
  }
  // Called once after the whole batch, even when no chip changed.
  m_Map.TerrainChanged();
  return 1;
}

int cEventEngine::ActChangeEventGraphic() {
  if (m_pCurrentPage) m_pCurrentPage->m_nGraphic = Param(0);
  return 1;
}

int cEventEngine::ActStageClear() {
  // The outcome is only recorded: 1 here, 2 for game over, 3 for turning back. If another of these
  // actions runs later, it overwrites the value.
  m_Map.m_nEventOutcome = 1;
  return 1;
}

int cEventEngine::ActGameOver() {
  m_Map.m_nEventOutcome = 2;
  return 1;
}

int cEventEngine::ActTurnBack() {
  if (!BeforeStageStart("イベントエラー！\n「引き返す」は「ステージ開始前」のみ有効です。")) return 1;
  m_Map.m_nEventOutcome = 3;
  GameParty().m_bWentBack = 1;
  return 1;
}
