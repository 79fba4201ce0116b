#pragma once
// The values of the stage settings dialog and what its OK does with them, apart from the
// window: the fields clamped to their ranges, written into the stage, the description lists
// replaced and the map resized (cells inside both sizes keep their chips).

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cEndCond.h"

#include <string>

class cStage;

struct StageSettings {
  std::string strName;
  int nWidth = 20;
  int nHeight = 15;
  int nStartGroup = 1;
  int nBack = 1;
  int nBgm = 0;
  int bAllGroupsAppear = 1;
  int nRewardType = 1;
  int nReward = 0;
  int nRewardTurnCut = 0;
  int bRewardTurnCutPercent = 1;
  int nRepeatRewardPercent = 50;
  int nExpPercent = 100;
  int nExpClearedPercent = 50;
  int nMoneyPercent = 100;
  int nMoneyClearedPercent = 50;
  int bShowClear = 1;
  int bShowGameOver = 1;
  VECTOR_CLASS<cEndCond> WinTexts;
  VECTOR_CLASS<cEndCond> LoseTexts;
  VECTOR_CLASS<cEndCond> OtherTexts;

  static constexpr int kMaxNameLength = 30;
  static constexpr int kMaxTexts = 4;
  static constexpr int kMaxReward = 999999;
  static constexpr int kMaxTurnCut = 99999;
  static constexpr int kMaxPercent = 999;

  static StageSettings From(const cStage& stage);
  // Sides 1-64, reward 0-999999, deduction 0-99999, percentages 0-999, flags 0 or 1, each
  // description list cut to four entries.
  void Clamp();
};

// Clamps `settings`, writes them into `stage` and resizes its map.
void ApplyStageSettings(cStage& stage, StageSettings settings);
