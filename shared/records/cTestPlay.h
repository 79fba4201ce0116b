#pragma once
// Test-play settings: how the Editor finds the Game program and the switches the Game applies
// during a test play. One record in "e_data\Testplay.dat"; the program's is ProjectTestPlay().

#include "shared/files/cSerial.h"

#include <string>

class cEditConfig;

class cTestPlay : public cSerial {
 public:
  int m_bAutoFindGame;      // since 221
  std::string m_strGamePath;  // since 221
  int m_bNoRandomGrowth;
  int m_bNoRandomSense;
  int m_nRandomSkillMode;   // TestPlaySkillModeNames
  int m_nRandomSkillLevel;  // TestPlaySkillLevelNames
  int m_nTraining;          // TestPlayTrainingNames

  cTestPlay();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;

  // Settings of a project older than 221 whose file could not be read: rebuilt from the former
  // place of the game-program settings in the Editor's configuration.
  void RebuildFromEditConfig(const cEditConfig& config);
};
