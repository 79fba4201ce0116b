// The enemy's turn: each enemy that may act shows its move range, moves where its move AI
// decides, shows its target and either starts a battle or uses its skill; each step is shown for
// a fixed time measured on the clock.

#include "game/scenes/map/cMapScene.h"

#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_status.h"
#include "game/scenes/BATTLE_REQUEST.h"
#include "game/scenes/game_cursor.h"
#include "game/sound/sound_effects.h"
#include "platform/sys/clock.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cEnemy.h"

// Runs the enemy side one unit at a time through two alternating phases: one hands the next enemy
// able to act over in m_pAIUnit, the other walks it through timed stages held in m_nFlag. The
// stages share one start time, so each restarts the timer before passing on, and the target is
// kept in the map state between calls. When no enemy is left, the enemy's turn ends and the
// player's begins.
void cMapScene::ResetStepTimer() { m_dwStepStart = timeGetTime(); }

// Unsigned subtraction stays right when the clock wraps: a start of 0xFFFFFFF0 read at 0x10 gives
// 32 ms.
DWORD cMapScene::StepTimerElapsed() const { return timeGetTime() - m_dwStepStart; }

void cMapScene::EnemyTurnStep() {
  if (cChara* unit = m_Map.NextActingEnemy()) {
    m_Map.m_pActingUnit = unit;
    m_Map.m_pAIUnit = unit;
    m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
    GoTo(kEnemyAct);
    DrawMap();
    return;
  }
  // Side 1 is ended before side 0 starts; when either call returns true, no next phase is chosen
  // here.
  if (m_Map.EndTurn(1)) return;
  GameCursor().Reset();
  if (cChara* leader = m_Map.m_pLeader; leader && cMapState::IsUnitOnMap(leader))
    m_Map.MoveCursorTo(Cursor(), leader->m_nX, leader->m_nY);
  if (m_Map.StartTurn(0)) return;
  GoTo(kPlayerCursor);
}

void cMapScene::EnemyAct() {
  auto* unit = dynamic_cast<cEnemy*>(m_Map.m_pAIUnit);
  if (!unit) {
    GoTo(kEnemyTurnStep);
    return;
  }
  // A reference to the map's own pointer, so the target chosen in stage 1 is still there in later
  // calls.
  cChara*& target = m_Map.m_pTargetUnit;
  switch (m_nFlag) {
    case 0:
      target = nullptr;
      m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
      if (IsEquipMode()) SelectMainSkill(*unit);
      m_Map.PrepareEnemyRanges(*unit);
      ResetStepTimer();
      m_nFlag = 1;
      [[fallthrough]];
    case 1: {
      if (StepTimerElapsed() < kEnemyStepMs) {
        DrawMap(&m_Map.m_MoveRange);
        DrawMapCursor();
        return;
      }
      target = m_Map.ChooseAction(*unit);
      // A refused destination leaves the enemy where it stands, and it does not act from there
      // as if it had arrived.
      bool stays = unit->m_nTargetX == unit->m_nX && unit->m_nTargetY == unit->m_nY;
      // Staying put is no refusal: an enemy at (5, 3) with destination (5, 3) keeps its target
      // even if the move returns false.
      if (!m_Map.MoveUnitTo(*unit, unit->m_nTargetX, unit->m_nTargetY, &m_Map.m_MoveRange) && !stays) {
        WriteReport("map: enemy %s cannot move to (%d, %d); it waits", unit->m_strName.c_str(), unit->m_nTargetX,
                    unit->m_nTargetY);
        target = nullptr;
      }
      m_Map.MoveCursorTo(Cursor(), unit->m_nX, unit->m_nY);
      ResetStepTimer();
      m_nFlag = 2;
      break;
    }
    case 2:
      if (StepTimerElapsed() >= kEnemyStepMs) {
        if (target) {
          m_Map.MoveCursorTo(Cursor(), target->m_nX, target->m_nY);
          m_Map.CalcTargetRange(*unit, target->m_nX, target->m_nY, m_Map.m_nAIAction == 1 ? 1 : 0);
        }
        ResetStepTimer();
        m_nFlag = 3;
      }
      break;
    // Only waits; with the wait of the last stage, the target range stays visible for two
    // intervals.
    case 3:
      if (StepTimerElapsed() >= kEnemyStepMs) {
        ResetStepTimer();
        m_nFlag = 4;
      }
      break;
    default:
      if (StepTimerElapsed() < kEnemyStepMs) break;
      if (m_Map.ApplyAIAction(*unit, target)) {
        const MapBattleOrder& order = m_Map.m_BattleOrder;
        BATTLE_REQUEST& request = BattleRequestRecord();
        // Cleared first, so that no field of an earlier battle is carried over.
        request = BATTLE_REQUEST{};
        request.u1 = order.pFriend;
        request.u2 = order.pEnemy;
        request.nValue = order.nTerrain;
        request.nValue2 = order.bFriendAttacks;
        GoTo(kStartBattle);
        return;
      }
      if (m_Map.m_bMapSkillUsed) SendPlaySE(16);
      if (m_Map.EndAction(*unit)) return;
      GameCursor().ResetKeepTop();
      GoTo(kEnemyTurnStep);
      return;
  }
  DrawMap(m_nFlag >= 3 && target ? &m_Map.m_TargetRange : nullptr);
  DrawMapCursor();
}
