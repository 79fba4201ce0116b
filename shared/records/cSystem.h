#pragma once
// The game-wide settings of a project: growth and scouting rules, experience and money, the
// battle system and difficulty, colours, sound and music, the font, the Game's terms and menus,
// the unit parameters' names and limits, the attribute kinds and the "System.ini" keys. Stored
// alone in "data\database\System.dat". Each program holds one (CurrentSystem); the Game keeps a
// second one as the stage's backup (SystemBackup).

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/files/cSerial.h"
#include "shared/records/cCateg.h"
#include "shared/records/cCmd.h"
#include "shared/records/cEdBack_Unused.h"
#include "shared/records/cElem.h"
#include "shared/records/cIni.h"
#include "shared/records/cParamInfo.h"

#include <string>

class cSystem : public cSerial {
 public:
  // Map, growth and scouting.
  int m_bMoveAIToTargetCell;
  int m_nRandomGrowthMin;
  int m_nRandomGrowthMax;
  double m_dRandomGrowthPerScout;
  int m_bRandomGrowthCapped;
  int m_nRandomSenseMin;
  int m_nRandomSenseMax;
  double m_dRandomSensePerScout;
  int m_bRandomSenseCapped;
  int m_bScout;
  int m_nScoutVariable;
  int m_nGrowthTimingMin;
  int m_nGrowthTimingMax;
  int m_nGrowthStep;
  int m_nSenseStep;
  int m_bRandomChange;
  int m_nRandomChangeAmount;
  int m_nRandomChangeCount;
  double m_dParamRate[9];
  int m_nEnemyCorrection[9];

  // Experience and money.
  int m_nExpBase;
  double m_dExpPerLevel;
  double m_dExpPerDifficulty;
  double m_dExpFinishRate;
  int m_nExpMin;
  int m_nExpMax;
  int m_bActAgainAfterKill;
  int m_bAutoTurnEnd;
  int m_nMoneyVariable;
  int m_nHireCostVariable;
  int m_nHireCost;
  int m_nHireCostPerLevel;
  int m_bReviveAfterStage;
  int m_nReviveCostVariable;
  int m_nReviveCost;
  int m_nReviveCostPerLevel;
  int m_nReleaseVariable;
  int m_nReleasePrice;
  int m_nReleasePricePerLevel;
  int m_nSkillSellPercent;

  // Battle system. Index 0 of the pairs is the attacking side, 1 the defending side.
  int m_nBattleMode;        // 0 manual, 1 auto
  int m_nTurnMode;          // 0 by battle time, 1 by fixed action counts
  int m_nBattleTime;
  int m_nInitialAction[2];
  int m_nAgilityPercent[2];
  int m_bDefenderWaits;
  int m_nAgilityBase;
  int m_nActionOrderType;   // 0 alternating, 1 consecutive
  int m_nBaseActions[2];
  int m_nAgilityPerAction[2];
  int m_nMaxActions[2];
  double m_dRefActions[2];  // for display only; recomputed by every load and save
  int m_bShowActionOrder;
  double m_dHitFactor;
  double m_dCriticalFactor;
  double m_dAttackFactor;
  double m_dDefenceFactor;
  int m_nDamageMinPercent;
  int m_nDamageMaxPercent;
  int m_nBattleHealPercent;
  int m_bNoCostOnMiss;
  int m_bGuardNoEvade;
  int m_nDamageLimit;       // follows the maximum of parameter 0 (HP)

  // Difficulty, colours and names.
  int m_nDifficultyVariable;
  int m_nDifficultyInitial;
  int m_bDifficultyPercent;
  int m_nDifficultyGain[9];
  int m_nReserved;
  char m_byTransparentR;
  char m_byTransparentG;
  char m_byTransparentB;
  short m_nWindowColor;
  short m_nWindowBrightness;
  short m_nWindowAlpha;
  std::string m_strGameName;

  // Sound, music, display and font.
  VECTOR_CLASS<std::string> m_SoundFiles;  // by sound-effect slot
  VECTOR_CLASS<int> m_Bgm;                 // music index by scene slot
  VECTOR_CLASS<BYTE> m_BgmLoop;
  int m_bShowForecast;
  VECTOR_CLASS<int> m_ShowForecastItems;   // hit rate, critical rate, damage, action count
  int m_bTwoSkillLists;
  int m_nFont;                             // index into the font-name table
  int m_bEvenCharSpacing;

  // Texts, parameters and menus.
  VECTOR_CLASS<std::string> m_Terms;
  VECTOR_CLASS<cParamInfo> m_ParamInfo;
  int m_bShowGameModeImage;
  VECTOR_CLASS<cCmd> m_TitleMenu;
  VECTOR_CLASS<cCmd> m_OptionMenu;
  VECTOR_CLASS<cCmd> m_ReadyMenu;
  VECTOR_CLASS<cCmd> m_ScoutMenu;
  VECTOR_CLASS<cCmd> m_ReviveMenu;
  VECTOR_CLASS<cCmd> m_ReleaseMenu;
  VECTOR_CLASS<cCmd> m_ConfigMenu;
  VECTOR_CLASS<cCmd> m_ShopMenu;
  VECTOR_CLASS<cCmd> m_TrainingMenu;
  VECTOR_CLASS<cCmd> m_TrainingSideMenu;
  VECTOR_CLASS<cCmd> m_TrainingCharaMenu;
  VECTOR_CLASS<cCmd> m_PrepareMenu;
  VECTOR_CLASS<cCmd> m_UnitMenu;
  VECTOR_CLASS<cCmd> m_MapMenu;
  VECTOR_CLASS<cCmd> m_TestMenu;
  VECTOR_CLASS<cCmd> m_BattleMenu;
  VECTOR_CLASS<cElem> m_Elem;
  VECTOR_CLASS<cCateg> m_UnusedCateg;           // stored only
  VECTOR_CLASS<cEdBack_Unused> m_UnusedBack;    // stored only
  int m_nReadyBack;                             // background of the formation menu
  VECTOR_CLASS<cIni> m_Ini;

  cSystem();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the record, brings an older stream up to the current contents, then checks it.
  void Load(HANDLE file) override;
  // Checks the record, then writes it.
  BOOL Save(HANDLE file) override;

  void ResetToDefault();
  // Recomputes the reference action counts and the parameter digits and damage limit, and
  // brings the background and music indices into the project's ranges.
  void CheckReferences();

  // The reference action counts (attacking side first) of the timed turn mode.
  static void CalcActionCounts(double result[2], int battleTime, const int initialAction[2],
                               const int agilityPercent[2], int defenderWaits);
  // The same in the simple turn mode: the two basic action counts.
  static void CalcActionCountsFixed(double result[2], const int baseActions[2]);

 private:
  BOOL ExchangeGrowth(int mode, const cSystem* o, HANDLE file, int version);
  BOOL ExchangeMoney(int mode, const cSystem* o, HANDLE file, int version);
  BOOL ExchangeBattle(int mode, const cSystem* o, HANDLE file, int version);
  BOOL ExchangeLooks(int mode, const cSystem* o, HANDLE file, int version);
  BOOL ExchangeSound(int mode, const cSystem* o, HANDLE file, int version);
  BOOL ExchangeMenus(int mode, const cSystem* o, HANDLE file, int version);
  void Upgrade(int version);
  void UpgradeTerms(int version);
};

// The program's system record.
cSystem& CurrentSystem();
