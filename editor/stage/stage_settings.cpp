/*
 * Carries a stage's settings through a separate value record, so that edits touch the stage only
 * when they are applied. From takes the snapshot, and ApplyStageSettings clamps its own copy,
 * writes the fields back and resizes the map last. A new setting has to be added to both copy
 * lists, and to Clamp if it has a range.
 */
#include "editor/stage/stage_settings.h"

#include "shared/records/cStage.h"

#include <algorithm>

namespace {

int Within(int value, int low, int high) { return std::clamp(value, low, high); }

// Only shortens; a list with fewer entries is not filled up.
void KeepFirst(VECTOR_CLASS<cEndCond>& texts, int count) {
  if (texts.count() > count) texts.resize(static_cast<std::size_t>(count));
}

}  // namespace

// Values are copied unclamped, so one that is out of range in the stage appears here as it is.
StageSettings StageSettings::From(const cStage& stage) {
  StageSettings s;
  s.strName = stage.m_strName;
  s.nWidth = stage.m_nWidth;
  s.nHeight = stage.m_nHeight;
  s.nStartGroup = stage.m_nStartGroup;
  s.nBack = stage.m_nBack;
  s.nBgm = stage.m_nBgm;
  s.bAllGroupsAppear = stage.m_bAllGroupsAppear;
  s.nRewardType = stage.m_nRewardType;
  s.nReward = stage.m_nReward;
  s.nRewardTurnCut = stage.m_nRewardTurnCut;
  s.bRewardTurnCutPercent = stage.m_bRewardTurnCutPercent;
  s.nRepeatRewardPercent = stage.m_nRepeatRewardPercent;
  s.nExpPercent = stage.m_nExpPercent;
  s.nExpClearedPercent = stage.m_nExpClearedPercent;
  s.nMoneyPercent = stage.m_nMoneyPercent;
  s.nMoneyClearedPercent = stage.m_nMoneyClearedPercent;
  s.bShowClear = stage.m_bShowClear;
  s.bShowGameOver = stage.m_bShowGameOver;
  s.WinTexts = stage.m_WinTexts;
  s.LoseTexts = stage.m_LoseTexts;
  s.OtherTexts = stage.m_OtherTexts;
  return s;
}

// The start group, nBack, nBgm and the reward type pass through unchanged, so whoever reads them
// from the stage has to check them against the lists.
void StageSettings::Clamp() {
  nWidth = Within(nWidth, 1, kMaxStageSide);
  nHeight = Within(nHeight, 1, kMaxStageSide);
  nReward = Within(nReward, 0, kMaxReward);
  nRewardTurnCut = Within(nRewardTurnCut, 0, kMaxTurnCut);
  for (int* percent : {&nRepeatRewardPercent, &nExpPercent, &nExpClearedPercent, &nMoneyPercent,
                       &nMoneyClearedPercent})
    *percent = Within(*percent, 0, kMaxPercent);
  // Whatever is not 0 becomes 1, so 5 and -1 both end as 1.
  for (int* flag : {&bAllGroupsAppear, &bRewardTurnCutPercent, &bShowClear, &bShowGameOver}) *flag = *flag != 0;
  KeepFirst(WinTexts, kMaxTexts);
  KeepFirst(LoseTexts, kMaxTexts);
  KeepFirst(OtherTexts, kMaxTexts);
}

// `s` is taken by value, so the clamping does not show in the caller's record.
void ApplyStageSettings(cStage& stage, StageSettings s) {
  s.Clamp();
  stage.m_strName = s.strName;
  stage.m_nStartGroup = s.nStartGroup;
  stage.m_nBack = s.nBack;
  stage.m_nBgm = s.nBgm;
  stage.m_bAllGroupsAppear = s.bAllGroupsAppear;
  stage.m_nRewardType = s.nRewardType;
  stage.m_nReward = s.nReward;
  stage.m_nRewardTurnCut = s.nRewardTurnCut;
  stage.m_bRewardTurnCutPercent = s.bRewardTurnCutPercent;
  stage.m_nRepeatRewardPercent = s.nRepeatRewardPercent;
  stage.m_nExpPercent = s.nExpPercent;
  stage.m_nExpClearedPercent = s.nExpClearedPercent;
  stage.m_nMoneyPercent = s.nMoneyPercent;
  stage.m_nMoneyClearedPercent = s.nMoneyClearedPercent;
  stage.m_bShowClear = s.bShowClear;
  stage.m_bShowGameOver = s.bShowGameOver;
  stage.m_WinTexts = s.WinTexts;
  stage.m_LoseTexts = s.LoseTexts;
  stage.m_OtherTexts = s.OtherTexts;
  // The sizes go through ResizeMap and are not assigned like the other fields, because the chip
  // array has to change together with them.
  stage.ResizeMap(s.nWidth, s.nHeight);
}
