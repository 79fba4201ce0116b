#pragma once
// Hand-made streams of the system record for the tests: the field values of the record's table
// (defaults as the table gives them) and a writer that lays them out as a file of a given data
// version holds them. Written from the field table, independently of the record's own code.

#include <string>
#include <vector>

// Little-endian byte writer of the record-file forms.
struct ByteStream {
  std::string bytes;
  ByteStream& Int(int value);
  ByteStream& Double(double value);
  ByteStream& Short(short value);
  ByteStream& Char(char value);
  ByteStream& Str(const std::string& text);  // 32-bit length with the NUL, the text, the NUL
  ByteStream& Raw(const std::string& raw);
};

struct CmdFields {
  std::string text;
  int show = 1;
};

struct ParamFields {
  std::string name;
  int show = 1;
  int digits = 3;
  int max = 999;
};

struct IniFields {
  int reserved = 0;
  std::string key;
  int value = 0;
  std::string reserved2;
};

struct CategFields {
  int symbol = 0;
  std::string name;
  double rate = 1.0;
};

struct BackFields {
  int value = 1;
  double value1 = -0.1;
  double value2 = 0.1;
};

// Every field of the system record, in file order, with the defaults of the table.
struct SystemFields {
  int m_bMoveAIToTargetCell = 0;
  int m_nRandomGrowthMin = 0, m_nRandomGrowthMax = 0;
  double m_dRandomGrowthPerScout = 0.0;
  int m_bRandomGrowthCapped = 1;
  int m_nRandomSenseMin = 0, m_nRandomSenseMax = 0;
  double m_dRandomSensePerScout = 0.0;
  int m_bRandomSenseCapped = 1;
  int m_bScout = 1;
  int m_nScoutVariable = 0;
  int m_nGrowthTimingMin = 0, m_nGrowthTimingMax = 0, m_nGrowthStep = 0;  // since 70
  int m_nSenseStep = 0;                                                  // since 122
  int m_bRandomChange = 0, m_nRandomChangeAmount = 0, m_nRandomChangeCount = 0;  // since 70
  double m_dParamRate[9] = {};
  int m_nEnemyCorrection[9] = {100, 100, 100, 100, 100, 100, 100, 100, 100};

  int m_nExpBase = 0;
  double m_dExpPerLevel = 0.0;
  double m_dExpPerDifficulty = 0.0;  // since 89
  double m_dExpFinishRate = 0.0;
  int m_nExpMin = 0, m_nExpMax = 0;  // since 33
  int m_bActAgainAfterKill = 0, m_bAutoTurnEnd = 0, m_nMoneyVariable = 0;
  int m_nHireCostVariable = 0, m_nHireCost = 0, m_nHireCostPerLevel = 0;
  int m_bReviveAfterStage = 0, m_nReviveCostVariable = 0, m_nReviveCost = 0;
  int m_nReviveCostPerLevel = 0;
  int m_nReleaseVariable = 0, m_nReleasePrice = 0, m_nReleasePricePerLevel = 0;
  int m_nSkillSellPercent = 0;

  int m_nBattleMode = 0;
  int m_nTurnMode = 0;  // since 101
  int m_nBattleTime = 27;
  int m_nInitialAction[2] = {600, 500};
  int m_nAgilityPercent[2] = {100, 100};
  int m_bDefenderWaits = 1;
  int m_nAgilityBase = 10;
  int m_nActionOrderType = 0;            // since 101, with the three pairs below
  int m_nBaseActions[2] = {1, 1};
  int m_nAgilityPerAction[2] = {10, 10};
  int m_nMaxActions[2] = {99, 99};
  double m_dRefActions[2] = {3.3, 2.7};
  int m_bShowActionOrder = 1;            // since 123
  double m_dHitFactor = 4.0, m_dCriticalFactor = 2.0, m_dAttackFactor = 1.0;
  double m_dDefenceFactor = 1.0;
  int m_nDamageMinPercent = 90, m_nDamageMaxPercent = 110, m_nBattleHealPercent = 50;
  int m_bNoCostOnMiss = 1;
  int m_bGuardNoEvade = 1;               // since 81
  int m_nDamageLimit = 999;              // since 9

  int m_nDifficultyVariable = 0, m_nDifficultyInitial = 0, m_bDifficultyPercent = 1;
  int m_nDifficultyGain[9] = {10, 10, 10, 10, 10, 10, 10, 10, 10};
  int m_nReserved = 0;                   // since 104
  char m_byTransparentR = 0, m_byTransparentG = 0, m_byTransparentB = 0;
  short m_nWindowColor = 0, m_nWindowBrightness = 0, m_nWindowAlpha = 0;  // since 85
  std::string m_strGameName;

  std::vector<std::string> m_SoundFiles = std::vector<std::string>(18);
  std::vector<int> m_Bgm = std::vector<int>(5, 0);
  std::vector<unsigned char> m_BgmLoop = std::vector<unsigned char>(5, 1);  // since 23
  int m_bShowForecast = 1;                                                 // since 10
  std::vector<int> m_ShowForecastItems = {1, 0, 0, 0};                     // since 125
  int dropped = 0;                       // only in files 90 to 123
  int m_bTwoSkillLists = 0;              // since 119
  int m_nFont = 0, m_bEvenCharSpacing = 0;  // since 91

  std::vector<std::string> m_Terms;
  std::vector<ParamFields> m_ParamInfo;  // since 8
  int m_bShowGameModeImage = 1;          // since 11
  std::vector<std::vector<CmdFields>> menus;  // the sixteen lists in record order
  std::vector<int> elemReserved = {0, 0};
  std::vector<std::string> elemNames = {"", ""};
  std::vector<CategFields> m_UnusedCateg = std::vector<CategFields>(1);
  std::vector<BackFields> m_UnusedBack;  // since 64
  int m_nReadyBack = 1;                  // since 66
  std::vector<IniFields> m_Ini;

  SystemFields();
};

// The default terms and menus as the tables list them.
extern const std::vector<std::string> kExpectedTerms;
extern const std::vector<std::vector<std::string>> kExpectedMenus;

// The stream of `fields` in the layout of data `version` (no version word).
std::string SystemStream(const SystemFields& fields, int version);
// A record file: the version word and the stream.
std::string SystemFile(const SystemFields& fields, int version);
