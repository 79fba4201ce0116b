/*
 * Derives enable lists for the system pages from ticked checks or the turn mode, and reference
 * action counts from the battle settings. The page functions return id and flag pairs and read
 * checks only through the callback; MenuRows does the work for pages with command menus.
 * ReferenceActionCounts rules out zero divisors before it asks cSystem for the formula, then
 * limits the results with ClampCount.
 */
#include "editor/database/system_page_rules.h"

#include "resources/database_system_dialogs.h"
#include "shared/records/cSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr WORD kTimeModeIds[] = {IDC_SYS3_BATTLE_TIME, IDC_SYS3_INIT_ACT_A, IDC_SYS3_INIT_ACT_D, IDC_SYS3_AGI_RATE_A,
                                 IDC_SYS3_AGI_RATE_D,  IDC_SYS3_AGI_BASE,   IDC_SYS3_DEFENDER_WAITS};
constexpr WORD kSimpleModeIds[] = {IDC_SYS3_ORDER_TYPE, IDC_SYS3_BASE_ACT_A, IDC_SYS3_BASE_ACT_D,
                                   IDC_SYS3_AGI_DIFF_A, IDC_SYS3_AGI_DIFF_D, IDC_SYS3_MAX_ACT_A,
                                   IDC_SYS3_MAX_ACT_D};

const SystemMenuGroup* FindGroup(int page, WORD group) {
  for (const SystemMenuGroup& g : kSystemMenuGroups)
    if (g.page == page && g.group == group) return &g;
  return nullptr;
}

// Each command's edit follows its check, and `extra` besides.
void MenuRows(std::vector<SystemEnable>& out, const SystemMenuGroup& group, const TickedFn& ticked, bool extra) {
  for (int i = 0; i < group.count; ++i) {
    const SystemMenuRow& row = group.rows[i];
    // editAlwaysEnabled outranks both the check and extra, so the edits of such a group stay
    // enabled even where the caller passes false.
    out.push_back({row.edit, group.editAlwaysEnabled || (ticked(row.check) && extra)});
  }
}

double ClampCount(double count) {
  if (!(count > 0.0)) return 0.0;  // negative and NaN alike
  // Rounds to tenths by scaling: 12.34 becomes 123.4, then 123, then 12.3. The cap comes last, so
  // 999.96, which rounds to 1000, still ends as 999.9.
  return std::min(999.9, std::round(count * 10.0) / 10.0);
}

}  // namespace

std::vector<SystemEnable> SystemPage1Enables(const TickedFn& ticked) {
  bool scout = ticked(IDC_SYS1_SCOUT), change = ticked(IDC_SYS1_RAND_CHANGE);
  return {{IDC_SYS1_SCOUT_PTVAL, scout}, {IDC_SYS1_CHANGE_VALUE, change}, {IDC_SYS1_CHANGE_COUNT, change}};
}

std::vector<SystemEnable> SystemPage3Enables(int turnMode) {
  bool time = turnMode == 0;
  std::vector<SystemEnable> out;
  for (WORD id : kTimeModeIds) out.push_back({id, time});
  for (WORD id : kSimpleModeIds) out.push_back({id, !time});
  return out;
}

std::vector<SystemEnable> SystemPage5Enables(const TickedFn& ticked) {
  std::vector<SystemEnable> out;
  for (const SystemStatusRow& row : kSys5Status) out.push_back({row.name, ticked(row.show)});
  bool forecast = ticked(IDC_SYS5_SHOW_FORECAST);
  for (int i = 0; i < 4; ++i) {
    out.push_back({kSys5ForecastChecks[i], forecast});
    // A term's edit needs the forecast check as well as its own, so unticking the forecast
    // disables all four edits whatever their own checks say.
    out.push_back({kSys5ForecastEdits[i], forecast && ticked(kSys5ForecastChecks[i])});
  }
  if (const SystemMenuGroup* title = FindGroup(5, 1475)) MenuRows(out, *title, ticked, !ticked(IDC_SYS5_GAME_MODE_IMAGE));
  if (const SystemMenuGroup* option = FindGroup(5, 1483)) MenuRows(out, *option, ticked, true);
  return out;
}

std::vector<SystemEnable> SystemMenuEnables(int page, const TickedFn& ticked) {
  std::vector<SystemEnable> out;
  for (const SystemMenuGroup& group : kSystemMenuGroups)
    if (group.page == page) MenuRows(out, group, ticked, true);
  return out;
}

void ReferenceActionCounts(double result[2], int turnMode, const BattleTimeInputs& time, const int baseActions[2]) {
  if (turnMode != 0) {
    result[0] = ClampCount(baseActions[0]);
    result[1] = ClampCount(baseActions[1]);
    return;
  }
  // The record's formula, asked only where it has a divisor: corrections summing to 0 divide
  // both shares, and a waiting defender divides by the attacker's share.
  long long sum = static_cast<long long>(time.agility[0]) + time.agility[1];
  // Opposite corrections such as 50 and -50 land here too, not only two zeros.
  if (sum == 0) {
    result[0] = result[1] = 0.0;
    return;
  }
  // The integer division matters: agility 1 and 299 give 200 / 300 = 0, so the attacker adds
  // nothing although its agility is not zero.
  bool attackerAdds = 200LL * time.agility[0] / sum != 0;
  double raw[2] = {0.0, 0.0};
  cSystem::CalcActionCounts(raw, time.battleTime, time.initial, time.agility,
                            time.defenderWaits && attackerAdds ? 1 : 0);
  result[0] = ClampCount(raw[0]);
  // When the attacker adds nothing, the formula ran without the wait flag, so its defender value
  // does not apply to a waiting defender and 0 is used.
  result[1] = time.defenderWaits && !attackerAdds ? 0.0 : ClampCount(raw[1]);
}

std::string FormatActionCount(double count) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", count);
  return text;
}
