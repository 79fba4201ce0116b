/*
 * Binds the controls of a second system page to the current system record, entirely in the
 * constructor. It adds no enable rules of its own, so the shared page base does the rest.
 */
#include "editor/database/DLG_DBSYSTEM_2.h"

#include "shared/records/cSystem.h"

DLG_DBSYSTEM_2::DLG_DBSYSTEM_2(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  // Must be a reference: the controls are given addresses of its fields, and those of a local copy
  // would be invalid once the constructor returns.
  cSystem& s = CurrentSystem();
  MakePtValTexts();
  // Row i of the ID table edits correction i, so both must keep the same order.
  for (int i = 0; i < 9; ++i) AddInt(kSys2EnemyRates[i].edit, kSys2EnemyRates[i].spin, &s.m_nEnemyCorrection[i], 0, 999);
  AddPtValCombo(IDC_SYS2_MONEY_PTVAL, &s.m_nMoneyVariable);
  AddInt(IDC_SYS2_HIRE_COST, IDC_SYS2_HIRE_COST_SPIN, &s.m_nHireCost, 0, 999999);
  AddInt(IDC_SYS2_HIRE_PER_LV, IDC_SYS2_HIRE_PER_LV_SPIN, &s.m_nHireCostPerLevel, 0, 999999);
  AddPtValCombo(IDC_SYS2_HIRE_PTVAL, &s.m_nHireCostVariable);
  AddCheck(IDC_SYS2_REVIVE_AFTER_CLEAR, &s.m_bReviveAfterStage);
  AddInt(IDC_SYS2_REVIVE_COST, IDC_SYS2_REVIVE_COST_SPIN, &s.m_nReviveCost, 0, 999999);
  AddInt(IDC_SYS2_REVIVE_PER_LV, IDC_SYS2_REVIVE_PER_LV_SPIN, &s.m_nReviveCostPerLevel, 0, 999999);
  AddPtValCombo(IDC_SYS2_REVIVE_PTVAL, &s.m_nReviveCostVariable);
  AddInt(IDC_SYS2_RELEASE_PRICE, IDC_SYS2_RELEASE_PRICE_SPIN, &s.m_nReleasePrice, 0, 999999);
  AddInt(IDC_SYS2_RELEASE_PER_LV, IDC_SYS2_RELEASE_PER_LV_SPIN, &s.m_nReleasePricePerLevel, 0, 999999);
  AddPtValCombo(IDC_SYS2_RELEASE_PTVAL, &s.m_nReleaseVariable);
  AddInt(IDC_SYS2_SKILL_SELL, IDC_SYS2_SKILL_SELL_SPIN, &s.m_nSkillSellPercent, 0, 999);
  AddInt(IDC_SYS2_EXP_BASE, IDC_SYS2_EXP_BASE_SPIN, &s.m_nExpBase, 0, 1000);
  AddReal(IDC_SYS2_EXP_LV_DIFF, IDC_SYS2_EXP_LV_DIFF_SPIN, &s.m_dExpPerLevel, 0, 100, 0.1);
  // The only value on this page that may be negative, from -100 to 100 in steps of 0.1; the other
  // numeric ranges start at 0.
  AddReal(IDC_SYS2_EXP_DIFFICULTY, IDC_SYS2_EXP_DIFFICULTY_SPIN, &s.m_dExpPerDifficulty, -100, 100, 0.1);
  AddReal(IDC_SYS2_EXP_FINISH, IDC_SYS2_EXP_FINISH_SPIN, &s.m_dExpFinishRate, 0, 100, 0.1);
  AddInt(IDC_SYS2_EXP_MIN, IDC_SYS2_EXP_MIN_SPIN, &s.m_nExpMin, 0, 9999);
  AddInt(IDC_SYS2_EXP_MAX, IDC_SYS2_EXP_MAX_SPIN, &s.m_nExpMax, 0, 9999);
  AddCheck(IDC_SYS2_ACT_AGAIN, &s.m_bActAgainAfterKill);
  AddCheck(IDC_SYS2_AUTO_TURN_END, &s.m_bAutoTurnEnd);
}
