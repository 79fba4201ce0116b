/*
 * Binds the status rows, forecast boxes and options to the current system record and derives the
 * enabled controls from the ticked boxes.
 */
#include "editor/database/DLG_DBSYSTEM_5.h"

#include "shared/records/cParamInfo.h"

DLG_DBSYSTEM_5::DLG_DBSYSTEM_5(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_SYSTEM_PAGE(resourceId, parent, registry) {
  cSystem& s = CurrentSystem();
  for (int i = 0; i < 12; ++i) {
    const SystemStatusRow& row = kSys5Status[i];
    // A row past the end of m_ParamInfo has no entry to point at, so its controls are listed as
    // unbound.
    if (i >= s.m_ParamInfo.count()) {
      m_Unbound.insert(m_Unbound.end(), {row.show, row.name, row.max});
      continue;
    }
    cParamInfo& info = s.m_ParamInfo[i];
    AddCheck(row.show, &info.m_bShow);
    AddText(row.name, &info.m_strName, 4);
    // A max id of 0 marks a row without a maximum edit.
    if (row.max) AddInt(row.max, row.spin, &info.m_nMax, 1, 999999);
  }
  AddCheck(IDC_SYS5_SHOW_FORECAST, &s.m_bShowForecast);
  for (int i = 0; i < 4; ++i) {
    if (i < s.m_ShowForecastItems.count())
      AddCheck(kSys5ForecastChecks[i], &s.m_ShowForecastItems[i]);
    else
      m_Unbound.push_back(kSys5ForecastChecks[i]);
  }
  AddCheck(IDC_SYS5_TWO_SKILL_LISTS, &s.m_bTwoSkillLists);
  AddCheck(IDC_SYS5_GAME_MODE_IMAGE, &s.m_bShowGameModeImage);
  BindMenusAndTerms(5);
}

void DLG_DBSYSTEM_5::UpdateEnables() {
  // The rules ask for each box through IsTicked, so they need no access to the page.
  ApplyEnables(SystemPage5Enables([this](WORD id) { return IsTicked(id); }));
}
