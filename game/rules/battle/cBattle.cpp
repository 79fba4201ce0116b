/*
 * Fights a battle without a scene and carries its outcome back to the map units. RunToEnd turns
 * clock steps into actions chosen by the battle AI and calls MakeResult once on each way out.
 * WriteBack and WriteBackTraining belong after it, as the result still changes current values and
 * m_bTrainingOver.
 */
#include "game/rules/battle/cBattle.h"

#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cChara.h"
#include "shared/log/report_log.h"
#include "shared/records/cSystem.h"

namespace {

// Enough steps for any battle: every slot can hold at most a few actions of each side.
constexpr int kStepGuard = 1000000;

}  // namespace

int cBattle::RunToEnd() {
  int actions = 0;
  for (int step = 0; step < kStepGuard; ++step) {
    int who = AdvanceSlot();
    if (CurrentSystem().m_nTurnMode == 0) RebuildActTime(0);
    if (who == 0) continue;
    if (who == 3) {
      MakeResult();
      return actions;
    }
    m_pActor = who == 1 ? &m_UnitA : &m_UnitB;
    m_pTarget = &Other(*m_pActor);
    BeginAction(*m_pActor);
    // One turn: a quick action lets the same unit choose again, while any other action, or none,
    // hands control back to the clock.
    for (;;) {
      AIChoose(*m_pActor, *m_pTarget);
      if (m_nAction == kActNone) break;
      SetupCalc();
      ExecAction();
      ++actions;
      // No scene shows the fall here, so the state is moved on at once; the test below counts any
      // state but standing as down.
      for (cBattleChara* unit : {&m_UnitA, &m_UnitB})
        if (unit->m_nDown == kJustFell) unit->m_nDown = kFallShown;
      if (m_UnitA.m_nDown != kStanding || m_UnitB.m_nDown != kStanding) {
        MakeResult();
        return actions;
      }
      m_Messages.Clear();
      if (m_nAction != kActQuick) break;
      if (CurrentSystem().m_nTurnMode == 0) RebuildActTime(0);
      // Time is checked again before another choice, because this inner loop does not pass through
      // AdvanceSlot.
      if (m_nSlot >= m_nLength) {
        MakeResult();
        return actions;
      }
    }
  }
  WriteReport("battle: no end after %d clock steps; the result is made", kStepGuard);
  MakeResult();
  return actions;
}

int cBattle::WriteBack() {
  if (!m_bTraining && IsEquipMode()) {
    for (cBattleChara* unit : {&m_UnitA, &m_UnitB}) {
      const cAcqSkill* equipped = unit->GetEquipSkill();
      if (equipped && unit->m_pChara && !CanUseInBattle(*unit, *equipped, 0)) EquipClassSkill(*unit->m_pChara);
    }
  }
  int fell = 0;
  if (RenewMapChara(m_UnitA, m_bTraining)) fell |= 1;
  if (RenewMapChara(m_UnitB, m_bTraining)) fell |= 2;
  return fell;
}

void cBattle::WriteBackTraining() {
  // One fall is enough to refill both units.
  bool fell = m_UnitA.m_nDown != kStanding || m_UnitB.m_nDown != kStanding;
  for (cBattleChara* unit : {&m_UnitA, &m_UnitB}) {
    if (!unit->m_pChara) continue;
    for (int k = 0; k < 2; ++k)
      unit->m_pChara->m_Param[k].m_nCurrent =
          m_bTrainingOver || fell ? unit->m_Param[k].m_nValue : unit->m_Param[k].m_nCurrent;
  }
}
