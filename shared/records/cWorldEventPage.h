#pragma once
// One page of a world-map event: a stage entry, a road or a wall, with its appearance
// conditions and the stage it opens. Owned by its world event's page list.

#include "shared/files/cSerial.h"

#include <string>

class cWorldEventPage : public cSerial {
 public:
  int m_nType;            // WorldEventKindNames: 0 stage, 1 road, 2 wall
  int m_nGraphic;
  int m_nStageNum;        // 0 none (counts as always cleared)
  int m_bPassable;        // passable before the stage is cleared
  int m_bReplay;          // playable again after clearing
  int m_nGameClear;       // AfterClearNames
  int m_nNeedStage;       // stage that must have been cleared; 0 none
  int m_nGVal;            // common variable of the condition; 0 none
  int m_nGValValue;
  int m_nGValCompare;
  int m_bVariation;       // sets a common variable before the stage starts
  int m_nVariationVar;
  int m_nVariationValue;
  std::string m_strStageName;
  std::string m_strStageFile;  // relative to the project folder

  cWorldEventPage();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the page; stage paths of older files get the current stage extension.
  void Load(HANDLE file) override;
};
