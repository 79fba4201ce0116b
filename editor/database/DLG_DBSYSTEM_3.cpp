/*
 * Binds the battle settings of the system record and keeps two calculated action counts on
 * display. UpdateBattleSystem reads the controls as they stand, applies the enable rules for the
 * turn mode and writes the new counts to their edits. UpdatesAfter names the controls whose change
 * makes that calculation necessary, so the two methods have to be kept in step.
 */
#include "editor/database/DLG_DBSYSTEM_3.h"

#include "editor/database/system_page_rules.h"
#include "shared/records/cSystem.h"
#include "shared/vocabulary/choice_lists.h"

DLG_DBSYSTEM_3::DLG_DBSYSTEM_3(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  cSystem& s = CurrentSystem();
  MakePtValTexts();
  // The displayed counts start from the record but live in the page's own array. The edits below
  // are bound to that array, so recalculating them does not write to m_dRefActions through these
  // controls.
  m_dShownCounts[0] = s.m_dRefActions[0];
  m_dShownCounts[1] = s.m_dRefActions[1];
  AddCombo(IDC_SYS3_BATTLE_MODE, &s.m_nBattleMode, BattleCommandModeNames, nullptr, 0);
  AddCombo(IDC_SYS3_TURN_MODE, &s.m_nTurnMode, BattleTimeModeNames, nullptr, 0);
  AddCheck(IDC_SYS3_SHOW_ORDER, &s.m_bShowActionOrder);
  AddInt(IDC_SYS3_BATTLE_TIME, IDC_SYS3_BATTLE_TIME_SPIN, &s.m_nBattleTime, 0, 100);
  // In the paired fields, index 0 belongs to the control ending in A and index 1 to the one ending
  // in D; UpdateBattleSystem fills its arrays in the same order.
  AddInt(IDC_SYS3_INIT_ACT_A, IDC_SYS3_INIT_ACT_A_SPIN, &s.m_nInitialAction[0], 0, 9999);
  AddInt(IDC_SYS3_INIT_ACT_D, IDC_SYS3_INIT_ACT_D_SPIN, &s.m_nInitialAction[1], 0, 9999);
  AddInt(IDC_SYS3_AGI_RATE_A, IDC_SYS3_AGI_RATE_A_SPIN, &s.m_nAgilityPercent[0], 0, 9999);
  AddInt(IDC_SYS3_AGI_RATE_D, IDC_SYS3_AGI_RATE_D_SPIN, &s.m_nAgilityPercent[1], 0, 9999);
  // Passes 0 as the spin ID, because this edit and the next show results and have no spin control.
  AddReal(IDC_SYS3_REF_A, 0, &m_dShownCounts[0], 0, 999.9, 0.1);
  AddReal(IDC_SYS3_REF_D, 0, &m_dShownCounts[1], 0, 999.9, 0.1);
  AddCheck(IDC_SYS3_DEFENDER_WAITS, &s.m_bDefenderWaits);
  AddInt(IDC_SYS3_AGI_BASE, IDC_SYS3_AGI_BASE_SPIN, &s.m_nAgilityBase, 0, 999999);
  AddCombo(IDC_SYS3_ORDER_TYPE, &s.m_nActionOrderType, TurnOrderNames, nullptr, 0);
  AddInt(IDC_SYS3_BASE_ACT_A, IDC_SYS3_BASE_ACT_A_SPIN, &s.m_nBaseActions[0], 0, 99);
  AddInt(IDC_SYS3_AGI_DIFF_A, IDC_SYS3_AGI_DIFF_A_SPIN, &s.m_nAgilityPerAction[0], 0, 9999);
  AddInt(IDC_SYS3_MAX_ACT_A, IDC_SYS3_MAX_ACT_A_SPIN, &s.m_nMaxActions[0], 0, 99);
  AddInt(IDC_SYS3_BASE_ACT_D, IDC_SYS3_BASE_ACT_D_SPIN, &s.m_nBaseActions[1], 0, 99);
  AddInt(IDC_SYS3_AGI_DIFF_D, IDC_SYS3_AGI_DIFF_D_SPIN, &s.m_nAgilityPerAction[1], 0, 9999);
  AddInt(IDC_SYS3_MAX_ACT_D, IDC_SYS3_MAX_ACT_D_SPIN, &s.m_nMaxActions[1], 0, 99);
  AddReal(IDC_SYS3_HIT, IDC_SYS3_HIT_SPIN, &s.m_dHitFactor, 0, 99.9, 0.1);
  AddCheck(IDC_SYS3_NO_COST_ON_MISS, &s.m_bNoCostOnMiss);
  AddCheck(IDC_SYS3_GUARD_NO_EVADE, &s.m_bGuardNoEvade);
  AddReal(IDC_SYS3_CRIT, IDC_SYS3_CRIT_SPIN, &s.m_dCriticalFactor, 0, 99.9, 0.1);
  AddReal(IDC_SYS3_DAMAGE_ATK, IDC_SYS3_DAMAGE_ATK_SPIN, &s.m_dAttackFactor, 0, 99.9, 0.1);
  AddReal(IDC_SYS3_DAMAGE_DEF, IDC_SYS3_DAMAGE_DEF_SPIN, &s.m_dDefenceFactor, 0, 99.9, 0.1);
  AddInt(IDC_SYS3_DAMAGE_MIN, IDC_SYS3_DAMAGE_MIN_SPIN, &s.m_nDamageMinPercent, 0, 999);
  AddInt(IDC_SYS3_DAMAGE_MAX, IDC_SYS3_DAMAGE_MAX_SPIN, &s.m_nDamageMaxPercent, 0, 999);
  AddInt(IDC_SYS3_HEAL, IDC_SYS3_HEAL_SPIN, &s.m_nBattleHealPercent, 0, 999);
  AddPtValCombo(IDC_SYS3_DIFFICULTY_PTVAL, &s.m_nDifficultyVariable);
  AddInt(IDC_SYS3_DIFFICULTY_INIT, IDC_SYS3_DIFFICULTY_INIT_SPIN, &s.m_nDifficultyInitial, 0, 10);
  AddCheck(IDC_SYS3_DIFFICULTY_PERCENT, &s.m_bDifficultyPercent);
  for (int i = 0; i < 9; ++i)
    AddInt(kSys3DifficultyUps[i].edit, kSys3DifficultyUps[i].spin, &s.m_nDifficultyGain[i], 0, 999999);
}

// Reads the number now in the edit, which may differ from the record. It searches only the int
// controls, so an ID bound elsewhere, such as a real-number edit, gives 0.
int DLG_DBSYSTEM_3::Typed(WORD id) {
  CTRL_EDITVAL_CLASS<int>* edit = FindCtrl(m_Ints, id);
  return edit ? edit->ReadValue() : 0;
}

void DLG_DBSYSTEM_3::UpdateBattleSystem() {
  CTRL_COMBO_CLASS<int>* mode = FindCtrl(m_Combos, IDC_SYS3_TURN_MODE);
  // Becomes -1 if the combo is not found, and both the enable rules and the count calculation then
  // receive that value.
  int turnMode = mode ? mode->GetSelValue() : -1;
  ApplyEnables(SystemPage3Enables(turnMode));
  BattleTimeInputs time;
  time.battleTime = Typed(IDC_SYS3_BATTLE_TIME);
  time.initial[0] = Typed(IDC_SYS3_INIT_ACT_A);
  time.initial[1] = Typed(IDC_SYS3_INIT_ACT_D);
  time.agility[0] = Typed(IDC_SYS3_AGI_RATE_A);
  time.agility[1] = Typed(IDC_SYS3_AGI_RATE_D);
  time.defenderWaits = IsTicked(IDC_SYS3_DEFENDER_WAITS) ? 1 : 0;
  // The base counts are collected along with the time values whatever the mode is;
  // ReferenceActionCounts gets both sets and the mode in one call.
  int base[2] = {Typed(IDC_SYS3_BASE_ACT_A), Typed(IDC_SYS3_BASE_ACT_D)};
  double counts[2];
  ReferenceActionCounts(counts, turnMode, time, base);
  // The results go straight into the edits, each only if its control is found, so a missing one
  // does not stop the other.
  if (CTRL_EDITVAL_CLASS<double>* shown = FindCtrl(m_Reals, IDC_SYS3_REF_A)) shown->SetValue(counts[0]);
  if (CTRL_EDITVAL_CLASS<double>* shown = FindCtrl(m_Reals, IDC_SYS3_REF_D)) shown->SetValue(counts[1]);
}

// The table holds exactly the nine controls UpdateBattleSystem reads; an input added there must be
// added here or its changes leave old counts on display. The two result edits are left out, so a
// change in them does not ask for another calculation.
bool DLG_DBSYSTEM_3::UpdatesAfter(WORD id) {
  static const WORD kInputs[] = {IDC_SYS3_DEFENDER_WAITS, IDC_SYS3_AGI_RATE_A, IDC_SYS3_AGI_RATE_D,
                                 IDC_SYS3_BATTLE_TIME,    IDC_SYS3_INIT_ACT_A, IDC_SYS3_INIT_ACT_D,
                                 IDC_SYS3_BASE_ACT_A,     IDC_SYS3_BASE_ACT_D, IDC_SYS3_TURN_MODE};
  for (WORD input : kInputs)
    if (id == input) return true;
  return false;
}
