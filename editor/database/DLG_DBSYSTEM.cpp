/*
 * Ties the controls of one system page to fields of the current system record, giving each its
 * limits and, for real numbers, its step. The constructor does all the binding, and UpdateEnables
 * later derives the enabled controls from the ticked boxes.
 */
#include "editor/database/DLG_DBSYSTEM.h"

#include "editor/database/system_page_rules.h"
#include "shared/records/cSystem.h"

DLG_DBSYSTEM::DLG_DBSYSTEM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  cSystem& s = CurrentSystem();
  // Prepares the variable names before AddPtValCombo adds the combo that lists them.
  MakePtValTexts();
  AddText(IDC_SYS1_GAME_NAME, &s.m_strGameName, 16);
  AddInt(IDC_SYS1_GROWTH_MIN, IDC_SYS1_GROWTH_MIN_SPIN, &s.m_nRandomGrowthMin, 0, 999999);
  AddInt(IDC_SYS1_GROWTH_MAX, IDC_SYS1_GROWTH_MAX_SPIN, &s.m_nRandomGrowthMax, 0, 999999);
  AddReal(IDC_SYS1_GROWTH_SCOUT, IDC_SYS1_GROWTH_SCOUT_SPIN, &s.m_dRandomGrowthPerScout, 0, 100, 0.001);
  AddCheck(IDC_SYS1_GROWTH_CAP, &s.m_bRandomGrowthCapped);
  AddInt(IDC_SYS1_SENSE_MIN, IDC_SYS1_SENSE_MIN_SPIN, &s.m_nRandomSenseMin, 0, 1000);
  AddInt(IDC_SYS1_SENSE_MAX, IDC_SYS1_SENSE_MAX_SPIN, &s.m_nRandomSenseMax, 0, 1000);
  AddReal(IDC_SYS1_SENSE_SCOUT, IDC_SYS1_SENSE_SCOUT_SPIN, &s.m_dRandomSensePerScout, 0, 100, 0.001);
  AddCheck(IDC_SYS1_SENSE_CAP, &s.m_bRandomSenseCapped);
  AddCheck(IDC_SYS1_SCOUT, &s.m_bScout);
  AddPtValCombo(IDC_SYS1_SCOUT_PTVAL, &s.m_nScoutVariable);
  AddInt(IDC_SYS1_GROWTH_UNIT, IDC_SYS1_GROWTH_UNIT_SPIN, &s.m_nGrowthStep, 1, 9999);
  AddInt(IDC_SYS1_SENSE_UNIT, IDC_SYS1_SENSE_UNIT_SPIN, &s.m_nSenseStep, 1, 9999);
  // One index joins the ID table and the record's rates, so kSys1StatRates must keep the order of
  // m_dParamRate.
  for (int i = 0; i < 9; ++i)
    AddReal(kSys1StatRates[i].edit, kSys1StatRates[i].spin, &s.m_dParamRate[i], 0, 99.9, 0.1);
  AddCheck(IDC_SYS1_RAND_CHANGE, &s.m_bRandomChange);
  AddInt(IDC_SYS1_CHANGE_VALUE, IDC_SYS1_CHANGE_VALUE_SPIN, &s.m_nRandomChangeAmount, 1, 9999);
  AddInt(IDC_SYS1_CHANGE_COUNT, IDC_SYS1_CHANGE_COUNT_SPIN, &s.m_nRandomChangeCount, 1, 99);
  AddInt(IDC_SYS1_TIMING_MIN, IDC_SYS1_TIMING_MIN_SPIN, &s.m_nGrowthTimingMin, -10, 10);
  AddInt(IDC_SYS1_TIMING_MAX, IDC_SYS1_TIMING_MAX_SPIN, &s.m_nGrowthTimingMax, -10, 10);
}

// The rules receive a lambda that reads a tick on request, so they work on the present state of
// the boxes without knowing the window.
void DLG_DBSYSTEM::UpdateEnables() {
  ApplyEnables(SystemPage1Enables([this](WORD id) { return IsTicked(id); }));
}
