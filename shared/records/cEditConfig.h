#pragma once
// The Editor's own settings: the last stage, palette mode, undo depth, palette switches, the
// default stage and the placements of its seven windows. One record in "e_data\EditConfig.dat".

#include "shared/files/cSerial.h"
#include "shared/records/cWndPosInfo.h"

#include <string>

class cEditConfig : public cSerial {
 public:
  // The seven window placements, in file order.
  enum WindowSlot {
    kMainWindow, kChipPalette, kEnemyPalette, kEventPalette, kWorldMapWindow, kWorldChipPalette,
    kWorldEventPalette, kWindowCount
  };

  std::string m_strLastStage;
  int m_nEditMode;       // 0 map chips, 1 enemies, 2 events
  int m_nUndoDepth;
  int m_bEventEditPlaced;
  int m_bEventEditOnPut;
  int m_bWorldEventEditPlaced;
  int m_bWorldEventEditOnPut;
  int m_bAutoStageNumber;
  int m_bOldAutoFindGame;      // former place of the test-play setting
  std::string m_strOldGamePath;
  std::string m_strDefaultStage;
  std::string m_strReserved;
  int m_nReserved;             // since 26
  cWndPosInfo m_WndPos[kWindowCount];

  cEditConfig();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // The member list, then the seven placements; streams older than 106 get "stg2" stage paths.
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  void ResetToDefault();

  // The Editor's start-up load: the file, else its former place "data\EditConfig.dat", moved.
  void LoadAtStartup();
};
