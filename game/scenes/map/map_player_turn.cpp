// The player's turn: the free map cursor, the move and the unit command menu, the special,
// battle and wait commands, the map menu, the search and the turn end.

#include "game/scenes/map/cMapScene.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/DD_CONTEXT.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/skill_list_nav.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/sound/sound_effects.h"
#include "game/windows/battle_forecast.h"
#include "game/windows/skill_windows.h"
#include "game/windows/status_panel.h"
#include "platform/sys/clock.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cChara.h"
#include "shared/records/cSystem.h"

namespace {

// Takes the player from the free cursor to a unit's move range, on to its command menu and then to
// a command that starts a battle or ends the unit's action. Each phase keeps its sub-state in
// m_nFlag, and m_pActingUnit, set under the free cursor, carries the unit from phase to phase.
// Going deeper pushes the cursor position and cancelling pops it, so the two must stay paired.
// When ending an action or turning over the turn returns true, the phase returns without choosing
// a next one.
constexpr int kBattleSkillUse = 5;

}  // namespace

void cMapScene::PlayerCursor() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  if (m_nFlag == 0) {
    cursor.Reset();
    m_Map.CursorToViewCentre(Cursor());
    m_nFlag = 1;
  }
  // Sub-state 2 is set by OpenSkillWindowOfUnit, which the cancel button calls below; 3 shows the
  // move range of an enemy.
  if (m_nFlag == 2) {
    SkillWindowOfUnit();
    return;
  }
  if (m_nFlag == 3) {
    if (input.m_wButton & 2) {
      SendPlaySE(2);
      cursor.Pop(2);
      m_Map.CentreView(Cursor());
      m_nFlag = 1;
      return;
    }
    DrawMap(&m_Map.m_MoveRange);
    DrawMapCursor();
    DrawTerrainInfo();
    return;
  }
  cChara* unit = nullptr;
  if (input.m_wButton & 1) {
    unit = m_Map.UnitAtCursor(Cursor());
    m_Map.m_pActingUnit = unit;
    if (unit && cMapState::IsUnitOnMap(unit)) {
      // An enemy is accepted for viewing only, whether or not it can act; a friend must still be
      // able to act, or the choice is refused.
      if (unit->m_bEnemy || m_Map.CanAct(unit)) {
        SendPlaySE(1);
        // The range has to be worked out here, because MoveCommand checks destinations against
        // m_MoveRange without calculating it again.
        m_Map.CalcMoveRange(*unit, Cursor().nColumn, Cursor().nRow);
        cursor.Push(1);
        if (unit->m_bEnemy)
          m_nFlag = 3;
        else
          GoTo(kMoveCommand);
      } else {
        SendPlaySE(3);
      }
    } else {
      SendPlaySE(1);
      cursor.Push(0);
      GoTo(kMapMenu);
    }
    return;
  }
  if (input.m_wButton & 2) {
    OpenSkillWindowOfUnit();
    return;
  }
  if (input.m_wButton & 0x80) {
    SendPlaySE(1);
    cursor.Push(0);
    GoTo(kSystemMenu);
    return;
  }
  MapCursorStep(&m_Map.m_pActingUnit, nullptr, nullptr);
}

// Sub-state 1 picks the destination and 2 runs the command menu. The unit is moved as soon as the
// destination is confirmed, before a command is chosen, so cancelling the menu has to undo the
// move.
void cMapScene::MoveCommand() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  cChara* unit = m_Map.m_pActingUnit;
  if (!unit) {
    GoTo(kPlayerCursor);
    return;
  }
  if (m_nFlag == 0) {
    m_Map.CursorToViewCentre(Cursor());
    m_nFlag = 1;
  }
  if (m_nFlag == 1) {
    if (input.m_wButton & 1) {
      SendPlaySE(1);
      // A refused cell leaves the sub-state at 1, so another destination can be tried at once.
      if (!m_Map.MoveUnitTo(*unit, Cursor().nColumn, Cursor().nRow, &m_Map.m_MoveRange)) {
        SendPlaySE(3);
        return;
      }
      cursor.Push(0);
      m_nFlag = 2;
      BuildUnitMenu(*unit);
      return;
    }
    if (input.m_wButton & 2) {
      SendPlaySE(2);
      cursor.Pop(1);
      // The free cursor starts at the view's centre: the view follows the cursor back to the
      // unit's cell first, so the cursor lands there and not on the destination left behind.
      m_Map.CentreView(Cursor());
      GoTo(kPlayerCursor);
      return;
    }
    cChara* under = nullptr;
    MapCursorStep(&under, &m_Map.m_MoveRange, nullptr);
    return;
  }
  int rows = static_cast<int>(m_UnitMenu.size());
  cursor.MoveGrid(input.m_wDir, 208, 224, 0, 16, 1, rows);
  PlayMoveSe(input.m_wDir, 2, 0);
  // The test for rows also protects the clamp, whose upper bound would be -1 with an empty menu.
  if ((input.m_wButton & 1) && rows > 0) {
    SendPlaySE(1);
    int row = std::clamp(Cursor().nRow, 0, rows - 1);
    cursor.Push(0);
    // The menu holds command numbers, not rows: with command 0 removed, row 0 may hold command 1,
    // which opens the phase one past kSpecialCommand. The phases must therefore follow the order
    // of the command numbers.
    GoTo(m_UnitMenu[static_cast<std::size_t>(row)] + kSpecialCommand);
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    cursor.Pop(1);
    // The remembered entry is the cell the move began from. The unit goes back there first and the
    // cursor after it; otherwise the unit would stand at the rejected destination while a new one
    // is picked.
    const CURSOR_ENTRY* start = cursor.GetMemory(1);
    if (start) {
      m_Map.MoveUnitTo(*unit, start->nColumn, start->nRow, &m_Map.m_MoveRange);
      Cursor() = *start;
    }
    m_Map.CentreView(Cursor());
    m_nFlag = 1;
    return;
  }
  DrawMap();
  DrawUnitCommands();
  DrawArrow();
}

// Fills two lists that run in parallel: the command numbers and the texts shown for them. Commands
// 0 and 1 are taken out when they cannot be used in the unit's present cell, so this must run
// after the move.
void cMapScene::BuildUnitMenu(cChara& unit) {
  const VECTOR_CLASS<cCmd>& menu = CurrentSystem().m_UnitMenu;
  m_UnitMenu.clear();
  m_UnitMenuTexts.clear();
  int count = cCmd::GetEnableCount(menu);
  for (int row = 0; row < count; ++row) {
    int command = cCmd::GetCmdNum(row, menu);
    if (command >= 0) m_UnitMenu.push_back(command);
  }
  // The first menu text is the default for command 0; HasSpecialEvent gets a pointer to the string
  // and can put another text in its place.
  std::string special = menu.count() > 0 ? menu[0].m_strText : std::string();
  if (!m_Map.HasSpecialEvent(&unit, &special)) m_UnitMenu.erase(std::remove(m_UnitMenu.begin(), m_UnitMenu.end(), 0), m_UnitMenu.end());
  bool nextToEnemy = false;
  // Only the four straight neighbours count: a unit at (5, 3) looks at (4, 3), (6, 3), (5, 2) and
  // (5, 4), and an enemy at (6, 4) does not enable command 1.
  const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& d : around) {
    int cell = m_Map.CellIndex(unit.m_nX + d[0], unit.m_nY + d[1]);
    cChara* other = cell >= 0 && cell < m_Map.CellCount() ? m_Map.m_UnitGrid[static_cast<std::size_t>(cell)] : nullptr;
    if (other && other != &unit && other->m_bEnemy && cMapState::IsUnitOnMap(other)) nextToEnemy = true;
  }
  if (!nextToEnemy) m_UnitMenu.erase(std::remove(m_UnitMenu.begin(), m_UnitMenu.end(), 1), m_UnitMenu.end());
  // Built after the removals, so that a row has the same index in both lists.
  for (int command : m_UnitMenu)
    m_UnitMenuTexts.push_back(command == 0 ? special : menu[static_cast<std::size_t>(command)].m_strText);
}

// Tries event kind 3 and then 16, stopping at the first that takes over. If neither does, the unit
// waits; entering at sub-state 3 skips the skill list of WaitCommand.
void cMapScene::SpecialCommand() {
  cChara* unit = m_Map.m_pActingUnit;
  if (Took(FireEvent(unit, 3))) return;
  if (Took(FireEvent(unit, 16))) return;
  GoTo(kWaitCommand, 3);
}

// In equip mode the order is skill list (2), target (1), request (3); otherwise it starts with the
// target. The chosen skill is really equipped while the target is picked, so giving up must
// restore the one saved on entry.
void cMapScene::BattleCommand() {
  const INPUT_CLASS& input = GameInput();
  CURSOR_CLASS& cursor = GameCursor();
  cChara* unit = m_Map.m_pActingUnit;
  if (!unit) {
    GoTo(kPlayerCursor);
    return;
  }
  auto leave = [&] {
    if (IsEquipMode()) EquipSkill(*unit, m_nSavedEquipList, m_nSavedEquipPos);
    ReturnToUnitMenu();
  };
  if (m_nFlag == 0) {
    if (IsEquipMode()) {
      // Saved before the list opens, since a later choice overwrites the equipped skill.
      FindEquipSkill(*unit, &m_nSavedEquipList, &m_nSavedEquipPos);
      if (!OpenEquipList(*unit, kBattleSkillUse)) {
        LeaveToUnitMenu();
        return;
      }
      m_nFlag = 2;
    } else {
      Cursor() = CURSOR_ENTRY{};
      m_Map.CalcTargetRange(*unit, unit->m_nX, unit->m_nY, 1);
      m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
      m_nFlag = 1;
    }
  }
  if (m_nFlag == 2) {
    int row = ListStep(*unit, kBattleSkillUse, false, 4);
    if (row == kListCancel) {
      SendPlaySE(2);
      leave();
    } else if (row >= 0) {
      const cAcqSkill& skill = unit->m_Slots[static_cast<std::size_t>(m_Map.m_nSkillListNo)][static_cast<std::size_t>(row)];
      if (!cMapState::CanSelectBattleSkill(*unit, skill, 1)) {
        SendPlaySE(3);
        return;
      }
      SendPlaySE(1);
      m_Map.m_nSkillNo = row;
      // Equipped before the range is calculated, so that range and forecast are worked out with
      // the new skill in place.
      EquipSkill(*unit, m_Map.m_nSkillListNo, row);
      m_Map.CalcTargetRange(*unit, unit->m_nX, unit->m_nY, 1);
      cursor.PushAt(unit->m_nX, unit->m_nY);
      m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
      m_nFlag = 1;
    }
    return;
  }
  if (m_nFlag == 3) {
    BATTLE_REQUEST& request = BattleRequestRecord();
    request = BATTLE_REQUEST{};
    request.u1 = unit;
    request.u2 = m_Map.m_pTargetUnit;
    // The terrain value comes from the target's cell, not the attacker's, and is 0 without a
    // target.
    request.nValue = m_Map.m_pTargetUnit ? m_Map.ChipAt(m_Map.m_pTargetUnit->m_nX, m_Map.m_pTargetUnit->m_nY) : 0;
    request.nValue2 = m_Map.m_nPlayerSide;
    GoTo(kStartBattle);
    return;
  }
  m_Map.MoveMapCursor(Cursor(), input.m_wDir, (input.m_wButton & 4) != 0);
  PlayMoveSe(input.m_wDir, 3, 0);
  cChara* target = m_Map.UnitAtCursor(Cursor());
  m_Map.m_pTargetUnit = target;
  if (input.m_wButton & 1) {
    int cell = m_Map.CursorCellIndex(Cursor());
    // The bounds are tested before the range is indexed. Confirming needs a unit under the cursor,
    // a marked cell and an opponent; failing one of them keeps the target cursor active.
    bool inRange = cell >= 0 && cell < m_Map.CellCount() && m_Map.m_TargetRange[static_cast<std::size_t>(cell)] != 0;
    if (!target || !inRange || !cMapState::IsOpponent(target, *unit)) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(1);
    m_nFlag = 3;
    return;
  }
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    // Cancelling goes back one level: to the skill list in equip mode, where a second cancel
    // restores the saved skill, or else straight to the unit menu.
    if (IsEquipMode()) {
      cursor.Pop(1);
      m_nFlag = 2;
    } else {
      leave();
    }
    return;
  }
  DrawMap(&m_Map.m_TargetRange);
  DrawMapCursor();
  if (target && cMapState::IsUnitOnMap(target)) {
    DrawStatus(&g_DD.sdBackBuffer, 16, 16, *target, 0);
    if (IsEquipMode())
      ForecastFromMap(&g_DD.sdBackBuffer, 300, unit, target, m_Map.ChipAt(target->m_nX, target->m_nY));
  }
  DrawTerrainInfo();
}

void cMapScene::WaitCommand() {
  cChara* unit = m_Map.m_pActingUnit;
  if (!unit) {
    GoTo(kPlayerCursor);
    return;
  }
  if (m_nFlag == 0) {
    // Finishing is the default, and only an opened skill list lowers it to 1. Outside equip mode
    // the action thus ends in this same call.
    m_nFlag = 3;
    if (IsEquipMode()) {
      // With no usable battle skill there is nothing to choose, so the first slot of the first
      // list is equipped and the wait goes on.
      if (!FindBattleSkill_OneOver(*unit, kSceneMap)) {
        m_Map.m_nSkillListNo = 0;
        m_Map.m_nSkillNo = 0;
        EquipSkill(*unit, 0, 0);
      } else if (!OpenEquipList(*unit, kBattleSkillUse)) {
        LeaveToUnitMenu();
        return;
      } else {
        m_nFlag = 1;
      }
    }
  }
  if (m_nFlag == 1) {
    int row = ListStep(*unit, kBattleSkillUse, false, 4);
    if (row == kListCancel) {
      SendPlaySE(2);
      GameCursor().Pop(1);
      // Sub-state 2 reopens the command menu with the unit still at its destination; 0 would start
      // the choice of a destination again.
      GoTo(kMoveCommand, 2);
      return;
    }
    if (row < 0) return;
    const cAcqSkill& skill = unit->m_Slots[static_cast<std::size_t>(m_Map.m_nSkillListNo)][static_cast<std::size_t>(row)];
    if (!cMapState::CanSelectBattleSkill(*unit, skill, 0)) {
      SendPlaySE(3);
      return;
    }
    SendPlaySE(7);
    m_Map.m_nSkillNo = row;
    EquipSkill(*unit, m_Map.m_nSkillListNo, row);
    m_nFlag = 3;
  }
  if (m_Map.EndAction(*unit)) return;
  // The extra action is used up as it is granted. Clearing m_bActed before the check below also
  // keeps this unit counted as left, so the turn does not end automatically under it.
  if (m_Map.m_nActAgain) {
    m_Map.m_nActAgain = 0;
    unit->m_bActed = 0;
  }
  int next = kPlayerCursor;
  // Friends off the map do not hold the turn open: with two that have acted and one not on the
  // map, anyLeft stays false and the turn ends.
  if (CurrentSystem().m_bAutoTurnEnd && m_Map.m_nPlayerSide == 1) {
    bool anyLeft = false;
    for (cChara* f : m_Map.m_FriendList)
      if (cMapState::IsUnitOnMap(f) && !f->m_bActed) anyLeft = true;
    if (!anyLeft) {
      if (m_Map.EndTurn(0)) return;
      if (m_Map.StartTurn(1)) return;
      // The last friend's wait shows the map a moment before the enemies move.
      DrawMap();
      // Sleep blocks the thread, so the picture has to be presented before it.
      Present();
      Sleep(1000);
      DrawMap();
      Present();
      next = kEnemyTurnStep;
    }
  }
  GameCursor().ResetKeepTop();
  GoTo(next);
}


void cMapScene::MapMenu() {
  const INPUT_CLASS& input = GameInput();
  if (m_nFlag == 0) m_nFlag = 1;
  if (input.m_wButton & 2) {
    SendPlaySE(2);
    GameCursor().Pop(1);
    GoTo(kPlayerCursor);
    return;
  }
  int command = MenuStep(CurrentSystem().m_MapMenu, 264, 192, [this] {
    DrawMapMenu();
    DrawPtValLine();
  });
  if (command < 0) return;
  // The rules can be opened from this menu and from the pre-stage menu, so the way back is stored
  // for ShowRules.
  if (command == 1) {
    m_nReturnPhase = kMapMenu;
    m_nReturnSubState = m_nFlag;
  }
  GoTo(command + kSearch);
}

// Takes the first friend in list order that is on the map and has not acted, so repeated searches
// find the same unit until it acts.
void cMapScene::Search() {
  cChara* found = nullptr;
  for (cChara* unit : m_Map.m_FriendList)
    if (cMapState::IsUnitOnMap(unit) && !unit->m_bActed) {
      found = unit;
      break;
    }
  if (found)
    m_Map.MoveCursorTo(Cursor(), found->m_nX, found->m_nY);
  else
    m_Map.CursorToViewCentre(Cursor());
  GameCursor().ResetKeepTop();
  GoTo(kPlayerCursor);
}

void cMapScene::ConfirmTurnEnd() {
  if (m_nFlag == 0) {
    OpenConfirmation();
    m_nFlag = 1;
  }
  // Answer 1 hands the turn over, 2 returns to the menu, and any other value keeps the question
  // open.
  int answer = ConfirmStep(41, 42);
  if (answer == 2) {
    GoTo(kMapMenu, 1);
  } else if (answer == 1) {
    if (m_Map.EndTurn(0)) return;
    if (m_Map.StartTurn(1)) return;
    GameCursor().ResetKeepTop();
    GoTo(kEnemyTurnStep);
  }
}
