#pragma once
// What the system pages decide without a window: which controls their check boxes and combos
// enable, and the reference action counts that page 3 shows.

#include "platform/core/win_types.h"

#include <functional>
#include <string>
#include <vector>

struct SystemEnable {
  WORD id;
  bool enabled;
  bool operator==(const SystemEnable& other) const { return id == other.id && enabled == other.enabled; }
};
// Whether the check box with that id is ticked.
using TickedFn = std::function<bool(WORD)>;

// Page 1: the scout combo follows "スカウト力を有効にする", the change edits follow
// "ランダム能力値変化をする".
std::vector<SystemEnable> SystemPage1Enables(const TickedFn& ticked);
// Page 3: the time-mode controls for turn mode 0, the simple-mode controls for any other value
// (no selection, -1, included).
std::vector<SystemEnable> SystemPage3Enables(int turnMode);
// Page 5: status names, the forecast checks and terms, the title and option menus.
std::vector<SystemEnable> SystemPage5Enables(const TickedFn& ticked);
// Pages 6 to 9: each command's text edit follows its check, except where the menu keeps its
// texts always enabled.
std::vector<SystemEnable> SystemMenuEnables(int page, const TickedFn& ticked);

// The battle-time settings that the reference counts of the time mode are computed from.
struct BattleTimeInputs {
  int battleTime = 0;
  int initial[2] = {0, 0};
  int agility[2] = {0, 0};
  int defenderWaits = 0;
};
// Reference action counts (attacker first) as page 3 shows them: the base counts in simple mode
// (any turn mode but 0), the battle-time formula in time mode. A count whose formula would
// divide by zero (agility corrections summing to 0; a waiting defender behind an attacker that
// adds nothing) is 0. Every count is kept within 0 .. 999.9 and rounded to one decimal.
void ReferenceActionCounts(double result[2], int turnMode, const BattleTimeInputs& time, const int baseActions[2]);
// "%.1f".
std::string FormatActionCount(double count);
