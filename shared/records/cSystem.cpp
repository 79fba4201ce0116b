/*
 * Holds the game-wide settings: their defaults, their stream layout, the upgrade of older files
 * and the values derived from other settings. Exchange passes through six parts in a fixed order,
 * each with its own version tests. Load reads, upgrades a stream older than the current version,
 * then calls CheckReferences; Save calls it before writing. That check recomputes the reference
 * action counts, the digit counts and the damage limit, so the stored copies of these follow their
 * sources. CurrentSystem hands out one shared object.
 */
#include "shared/records/cSystem.h"

#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"
#include "shared/records/system_defaults.h"
#include "shared/util/text_util.h"

namespace {

struct ParamDefault {
  const char* name;
  int max;
};

// The order matters: CheckReferences takes the damage limit from the first entry. The table has
// twelve entries, the length to which Upgrade brings the list of files older than 105.
const ParamDefault kParamDefaults[] = {
    {"HP", 999},   {"SP", 999},   {"攻撃", 999}, {"守備", 999}, {"魔力", 999},   {"抵抗", 999},
    {"技能", 999}, {"反応", 999}, {"敏捷", 999}, {"LV", 99},    {"EX", 99},      {"移動力", 8},
};

// The first five "System.ini" keys with their defaults; entry 5 is set apart.
const cIni kIniDefaults[] = {
    {"WindowMode", 2}, {"Color", 0}, {"VSync", 2}, {"FrameRate", 60}, {"ShowFps", 2},
};

// The list must already hold at least five entries, so callers size it to six first. Only the key
// and the default of an entry are written, which lets Upgrade apply this to entries read from a
// file.
void SetIniKeys(VECTOR_CLASS<cIni>& ini) {
  for (int i = 0; i < 5; ++i) {
    ini.at(i).m_strKey = kIniDefaults[i].m_strKey;
    ini.at(i).m_nDefault = kIniDefaults[i].m_nDefault;
  }
}

// Puts `value` at `place`: the entries from there move down one place and the last one drops
// off, so the list keeps its length. A place past the end changes nothing.
template <class T>
void InsertKeepingLength(VECTOR_CLASS<T>& list, int place, const T& value) {
  if (place < 0 || place >= list.count()) return;
  // Runs from the end so that each entry is copied before it is overwritten. Inserting x at place
  // 1 of a, b, c, d gives a, x, b, c, and d is lost. The value must not refer to an entry of the
  // same list, since the move could change it before it is stored.
  for (int i = list.count() - 1; i > place; --i) list[i] = list[i - 1];
  list[place] = value;
}

}  // namespace

cSystem::cSystem() { ResetToDefault(); }

cSystem& CurrentSystem() {
  // Built with the defaults on the first call and then shared by every caller, so a change made
  // through the reference is seen everywhere.
  static cSystem system;
  return system;
}

// --- Field list ---

BOOL cSystem::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cSystem* o = SameClass<cSystem>(other);
  // The parts lie one after another in the stream, so their order is part of the layout, and a
  // failure in one stops the rest.
  if (!ExchangeGrowth(mode, o, file, version)) return FALSE;
  if (!ExchangeMoney(mode, o, file, version)) return FALSE;
  if (!ExchangeBattle(mode, o, file, version)) return FALSE;
  if (!ExchangeLooks(mode, o, file, version)) return FALSE;
  if (!ExchangeSound(mode, o, file, version)) return FALSE;
  return ExchangeMenus(mode, o, file, version);
}

// A fixed array of doubles: the int-array rules, value by value.
#define EXCHANGE_DOUBLES(member, count) \
  do { \
    for (int i = 0; i < (count); ++i) \
      if (!ExchangeDouble(mode, member[i], o ? &o->member[i] : nullptr, file)) return FALSE; \
  } while (0)

BOOL cSystem::ExchangeGrowth(int mode, const cSystem* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_bMoveAIToTargetCell);
  EXCHANGE_MEMBER(ExchangeInt, m_nRandomGrowthMin);
  EXCHANGE_MEMBER(ExchangeInt, m_nRandomGrowthMax);
  EXCHANGE_MEMBER(ExchangeDouble, m_dRandomGrowthPerScout);
  EXCHANGE_MEMBER(ExchangeInt, m_bRandomGrowthCapped);
  EXCHANGE_MEMBER(ExchangeInt, m_nRandomSenseMin);
  EXCHANGE_MEMBER(ExchangeInt, m_nRandomSenseMax);
  EXCHANGE_MEMBER(ExchangeDouble, m_dRandomSensePerScout);
  EXCHANGE_MEMBER(ExchangeInt, m_bRandomSenseCapped);
  EXCHANGE_MEMBER(ExchangeInt, m_bScout);
  EXCHANGE_MEMBER(ExchangeInt, m_nScoutVariable);
  if (version >= 70) {
    EXCHANGE_MEMBER(ExchangeInt, m_nGrowthTimingMin);
    EXCHANGE_MEMBER(ExchangeInt, m_nGrowthTimingMax);
    EXCHANGE_MEMBER(ExchangeInt, m_nGrowthStep);
  }
  // The sense step came later but lies between fields of version 70, so the test for 70 is split
  // around it. Joining the two blocks would shift the fields that follow.
  if (version >= 122) EXCHANGE_MEMBER(ExchangeInt, m_nSenseStep);
  if (version >= 70) {
    EXCHANGE_MEMBER(ExchangeInt, m_bRandomChange);
    EXCHANGE_MEMBER(ExchangeInt, m_nRandomChangeAmount);
    EXCHANGE_MEMBER(ExchangeInt, m_nRandomChangeCount);
  }
  EXCHANGE_DOUBLES(m_dParamRate, 9);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nEnemyCorrection, 9);
  return TRUE;
}

BOOL cSystem::ExchangeMoney(int mode, const cSystem* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_nExpBase);
  EXCHANGE_MEMBER(ExchangeDouble, m_dExpPerLevel);
  if (version >= 89) EXCHANGE_MEMBER(ExchangeDouble, m_dExpPerDifficulty);
  EXCHANGE_MEMBER(ExchangeDouble, m_dExpFinishRate);
  // Older files lack both limits; Upgrade then sets them to 1 and 9999.
  if (version >= 33) {
    EXCHANGE_MEMBER(ExchangeInt, m_nExpMin);
    EXCHANGE_MEMBER(ExchangeInt, m_nExpMax);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bActAgainAfterKill);
  EXCHANGE_MEMBER(ExchangeInt, m_bAutoTurnEnd);
  EXCHANGE_MEMBER(ExchangeInt, m_nMoneyVariable);
  EXCHANGE_MEMBER(ExchangeInt, m_nHireCostVariable);
  EXCHANGE_MEMBER(ExchangeInt, m_nHireCost);
  EXCHANGE_MEMBER(ExchangeInt, m_nHireCostPerLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_bReviveAfterStage);
  EXCHANGE_MEMBER(ExchangeInt, m_nReviveCostVariable);
  EXCHANGE_MEMBER(ExchangeInt, m_nReviveCost);
  EXCHANGE_MEMBER(ExchangeInt, m_nReviveCostPerLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_nReleaseVariable);
  EXCHANGE_MEMBER(ExchangeInt, m_nReleasePrice);
  EXCHANGE_MEMBER(ExchangeInt, m_nReleasePricePerLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_nSkillSellPercent);
  return TRUE;
}

BOOL cSystem::ExchangeBattle(int mode, const cSystem* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_nBattleMode);
  if (version >= 101) EXCHANGE_MEMBER(ExchangeInt, m_nTurnMode);
  EXCHANGE_MEMBER(ExchangeInt, m_nBattleTime);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nInitialAction, 2);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nAgilityPercent, 2);
  EXCHANGE_MEMBER(ExchangeInt, m_bDefenderWaits);
  EXCHANGE_MEMBER(ExchangeInt, m_nAgilityBase);
  if (version >= 101) {
    EXCHANGE_MEMBER(ExchangeInt, m_nActionOrderType);
    EXCHANGE_ARRAY(ExchangeIntArray, m_nBaseActions, 2);
    EXCHANGE_ARRAY(ExchangeIntArray, m_nAgilityPerAction, 2);
    EXCHANGE_ARRAY(ExchangeIntArray, m_nMaxActions, 2);
  }
  // Stored, yet CheckReferences recomputes both values from the turn settings on load and save
  // unless repairs are held.
  EXCHANGE_DOUBLES(m_dRefActions, 2);
  if (version >= 123) EXCHANGE_MEMBER(ExchangeInt, m_bShowActionOrder);
  EXCHANGE_MEMBER(ExchangeDouble, m_dHitFactor);
  EXCHANGE_MEMBER(ExchangeDouble, m_dCriticalFactor);
  EXCHANGE_MEMBER(ExchangeDouble, m_dAttackFactor);
  EXCHANGE_MEMBER(ExchangeDouble, m_dDefenceFactor);
  EXCHANGE_MEMBER(ExchangeInt, m_nDamageMinPercent);
  EXCHANGE_MEMBER(ExchangeInt, m_nDamageMaxPercent);
  EXCHANGE_MEMBER(ExchangeInt, m_nBattleHealPercent);
  EXCHANGE_MEMBER(ExchangeInt, m_bNoCostOnMiss);
  if (version >= 81) EXCHANGE_MEMBER(ExchangeInt, m_bGuardNoEvade);
  // After a load this is replaced by the maximum of the first parameter whenever there are
  // parameter entries, so editing it alone does not last.
  if (version >= 9) EXCHANGE_MEMBER(ExchangeInt, m_nDamageLimit);
  return TRUE;
}

BOOL cSystem::ExchangeLooks(int mode, const cSystem* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_nDifficultyVariable);
  EXCHANGE_MEMBER(ExchangeInt, m_nDifficultyInitial);
  EXCHANGE_MEMBER(ExchangeInt, m_bDifficultyPercent);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nDifficultyGain, 9);
  if (version >= 104) EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  EXCHANGE_MEMBER(ExchangeChar, m_byTransparentR);
  EXCHANGE_MEMBER(ExchangeChar, m_byTransparentG);
  EXCHANGE_MEMBER(ExchangeChar, m_byTransparentB);
  if (version >= 85) {
    EXCHANGE_MEMBER(ExchangeShort, m_nWindowColor);
    EXCHANGE_MEMBER(ExchangeShort, m_nWindowBrightness);
    EXCHANGE_MEMBER(ExchangeShort, m_nWindowAlpha);
  }
  EXCHANGE_MEMBER(ExchangeString, m_strGameName);
  return TRUE;
}

BOOL cSystem::ExchangeSound(int mode, const cSystem* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeStringVector, m_SoundFiles);
  EXCHANGE_MEMBER(ExchangeIntVector, m_Bgm);
  if (version >= 23) EXCHANGE_MEMBER(ExchangeByteVector, m_BgmLoop);
  if (version >= 10) EXCHANGE_MEMBER(ExchangeInt, m_bShowForecast);
  if (version >= 125) EXCHANGE_MEMBER(ExchangeIntVector, m_ShowForecastItems);
  // The value has to be consumed although nothing uses it: without this, a version 100 file would
  // have its font settings read one value too early.
  if (version >= 90 && version <= 123) {
    int dropped = 0;  // a value of files 90 to 123, read and thrown away
    ExchangeInt(mode, dropped, nullptr, file);
  }
  if (version >= 119) EXCHANGE_MEMBER(ExchangeInt, m_bTwoSkillLists);
  if (version >= 91) {
    EXCHANGE_MEMBER(ExchangeInt, m_nFont);
    EXCHANGE_MEMBER(ExchangeInt, m_bEvenCharSpacing);
  }
  return TRUE;
}

BOOL cSystem::ExchangeMenus(int mode, const cSystem* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeStringVector, m_Terms);
  // Files older than 8 carry no parameter entries at all, and those before 105 are brought to
  // twelve by Upgrade.
  if (version >= 8) EXCHANGE_MEMBER(ExchangeVector, m_ParamInfo);
  if (version >= 11) {
    EXCHANGE_MEMBER(ExchangeInt, m_bShowGameModeImage);
    EXCHANGE_MEMBER(ExchangeVector, m_TitleMenu);
    EXCHANGE_MEMBER(ExchangeVector, m_OptionMenu);
  }
  EXCHANGE_MEMBER(ExchangeVector, m_ReadyMenu);
  if (version >= 12) {
    EXCHANGE_MEMBER(ExchangeVector, m_ScoutMenu);
    EXCHANGE_MEMBER(ExchangeVector, m_ReviveMenu);
    EXCHANGE_MEMBER(ExchangeVector, m_ReleaseMenu);
  }
  if (version >= 63) EXCHANGE_MEMBER(ExchangeVector, m_ConfigMenu);
  if (version >= 11) {
    EXCHANGE_MEMBER(ExchangeVector, m_ShopMenu);
    EXCHANGE_MEMBER(ExchangeVector, m_TrainingMenu);
    EXCHANGE_MEMBER(ExchangeVector, m_TrainingSideMenu);
    EXCHANGE_MEMBER(ExchangeVector, m_TrainingCharaMenu);
  }
  EXCHANGE_MEMBER(ExchangeVector, m_PrepareMenu);
  EXCHANGE_MEMBER(ExchangeVector, m_UnitMenu);
  EXCHANGE_MEMBER(ExchangeVector, m_MapMenu);
  if (version >= 43) EXCHANGE_MEMBER(ExchangeVector, m_TestMenu);
  EXCHANGE_MEMBER(ExchangeVector, m_BattleMenu);
  EXCHANGE_MEMBER(ExchangeVector, m_Elem);
  EXCHANGE_MEMBER(ExchangeVector, m_UnusedCateg);
  if (version >= 64) EXCHANGE_MEMBER(ExchangeVector, m_UnusedBack);
  if (version >= 66) EXCHANGE_MEMBER(ExchangeInt, m_nReadyBack);
  EXCHANGE_MEMBER(ExchangeVector, m_Ini);
  return TRUE;
}

#undef EXCHANGE_DOUBLES

// --- Defaults ---

void cSystem::ResetToDefault() {
  Clear();

  m_nInitialAction[0] = 600;
  m_nInitialAction[1] = 500;
  m_nAgilityPercent[0] = m_nAgilityPercent[1] = 100;
  m_bDefenderWaits = 1;
  m_nAgilityBase = 10;
  m_nBaseActions[0] = m_nBaseActions[1] = 1;
  m_nAgilityPerAction[0] = m_nAgilityPerAction[1] = 10;
  m_nMaxActions[0] = m_nMaxActions[1] = 99;
  m_nBattleTime = 27;
  m_nBattleMode = m_nTurnMode = m_nActionOrderType = 0;
  m_bRandomGrowthCapped = m_bRandomSenseCapped = m_bScout = 1;
  // Must come after the battle time, the initial actions and the agility percentages, which it
  // reads. With the defaults the attacker gets (100 * 27 + 600) / 1000 = 3.3 actions, and the
  // defender, who has 22 of the 27 steps, (100 * 22 + 500) / 1000 = 2.7.
  CalcActionCounts(m_dRefActions, m_nBattleTime, m_nInitialAction, m_nAgilityPercent,
                   m_bDefenderWaits);

  m_bShowActionOrder = 1;
  m_dHitFactor = 4.0;
  m_dCriticalFactor = 2.0;
  m_dAttackFactor = 1.0;
  m_dDefenceFactor = 1.0;
  m_nDamageMinPercent = 90;
  m_nDamageMaxPercent = 110;
  m_nBattleHealPercent = 50;
  m_bNoCostOnMiss = 1;
  m_bGuardNoEvade = 1;
  for (int& value : m_nEnemyCorrection) value = 100;
  m_nDifficultyInitial = 0;
  m_bDifficultyPercent = 1;
  for (int& value : m_nDifficultyGain) value = 10;
  m_nReadyBack = 1;

  m_ParamInfo.clear();
  for (const ParamDefault& entry : kParamDefaults) {
    cParamInfo info;
    info.m_strName = entry.name;
    info.m_nMax = entry.max;
    info.m_nDigits = DigitCount(entry.max);
    m_ParamInfo.push_back(info);
  }
  // The same number as the HP maximum above, which CheckReferences copies here later.
  m_nDamageLimit = 999;

  m_bShowForecast = 1;
  m_ShowForecastItems = {1, 0, 0, 0};
  m_bShowGameModeImage = 1;

  SetDefaultMenus(*this);
  SetDefaultTerms(m_Terms);

  m_Elem.assign(2, cElem());
  m_UnusedCateg.assign(1, cCateg());

  m_SoundFiles.assign(kSystemSoundCount, std::string());
  m_Bgm.assign(kSystemBgmCount, 0);
  m_BgmLoop.assign(kSystemBgmCount, 1);
  m_nWindowColor = m_nWindowBrightness = m_nWindowAlpha = 0;

  // Sized before the keys are set, because SetIniKeys writes to entries 0 to 4 without adding any.
  m_Ini.assign(6, cIni());
  SetIniKeys(m_Ini);
}

// --- Loading and saving ---

void cSystem::Load(HANDLE file) {
  cSerial::Load(file);
  // The upgrade runs before the check so that the entries it adds or resizes are checked and get
  // their derived values as well.
  if (nFileVersion < kCurrentDataVersion) Upgrade(nFileVersion);
  CheckReferences();
}

BOOL cSystem::Save(HANDLE file) {
  // Derived values are refreshed first, so the stream gets counts and limits that match the
  // settings beside them.
  CheckReferences();
  return cSerial::Save(file);
}

void cSystem::UpgradeTerms(int version) {
  // Each insertion keeps the list at 55 terms.
  auto insert = [this](int place, const char* text) {
    if (m_Terms.count() < kSystemTermCount) m_Terms.resize(kSystemTermCount);
    InsertKeepingLength(m_Terms, place, std::string(text));
  };
  // Short lists from old files are filled up with empty terms first, since an insertion past the
  // end would be ignored. The steps below run from the oldest version to the newest, because each
  // place refers to the list as the steps before it left it. In a version 20 file ストック goes in at
  // 3, the step for 117 moves it to 4 and the one for 125 to 5.
  m_Terms.resize(kSystemTermCount);
  if (version < 13) insert(0, "威力");
  if (version < 31) {
    // Places rise within a step, so an insertion does not move the terms just put in before it.
    insert(3, "ストック");
    insert(4, "リザーブ");
    insert(5, "セーブデータ");
    insert(9, "ＡＳキー：キャラの切替");
    insert(11, "完全に復元させないと忘れられません！");
    insert(12, "このスキルは忘れられません！");
    insert(13, "ストックが一杯です！");
  }
  if (version < 43) {
    insert(38, "リトライする");
    insert(39, "やっぱりやめる");
    insert(40, "クリアする");
    insert(41, "やっぱりやめる");
    insert(42, "何ターン目にする？");
  }
  if (version < 55) insert(20, "在庫");
  if (version < 72) {
    insert(44, "終了する");
    insert(45, "やっぱりやめる");
  }
  if (version < 76) insert(22, "同キャラ対戦はできません！");
  if (version < 115) insert(10, "Ｆキー：位置交換");
  if (version < 117) insert(3, "行動回数");
  if (version < 125) insert(2, "必殺率");
}

// Brings a stream older than the current version up to the current contents. The term
// insertions are independent of the other steps and run together in their own order.
void cSystem::Upgrade(int version) {
  UpgradeTerms(version);
  if (version < 22) m_SoundFiles.resize(kSystemSoundCount);
  // Files older than 23 have no loop flags, so each track is set to loop. This gives the list its
  // full length, and the resize for versions below 92 then adds nothing to it; files from 23 to 91
  // get 0 for the tracks they lack.
  if (version < 23) m_BgmLoop.assign(kSystemBgmCount, 1);
  if (version < 33) {
    m_nExpMin = 1;
    m_nExpMax = 9999;
  }
  if (version < 63) {
    // Old formation menus may be shorter than the place of the config command.
    if (m_ReadyMenu.count() < 11) m_ReadyMenu.resize(11);
    // Place 10 also fits the last step below, which puts the help command directly after it at 11.
    m_ReadyMenu.at(10).m_strText = "コンフィグ";
  }
  if (version < 70) {
    // These six fields are read only from version 70 on, so older files take their values from
    // here.
    m_nGrowthTimingMin = -2;
    m_nGrowthTimingMax = 2;
    m_nGrowthStep = 2;
    m_bRandomChange = 1;
    m_nRandomChangeAmount = 1;
    m_nRandomChangeCount = 10;
  }
  if (version < 72) {
    // The resize guarantees that place 4 exists, also for files older than 43, which hold no test
    // menu. A longer menu is cut to five.
    m_TestMenu.resize(5);
    m_TestMenu.at(4).m_strText = "ゲーム終了";
  }
  if (version < 91) m_nFont = 60;
  if (version < 92) {
    m_Bgm.resize(kSystemBgmCount, 0);
    m_BgmLoop.resize(kSystemBgmCount, 0);
  }
  if (version < 93) {
    // Exactly six entries remain, and the first five get their keys and defaults again. The sixth
    // is named by the step for versions below 123.
    m_Ini.resize(6);
    SetIniKeys(m_Ini);
  }
  if (version < 97) {
    m_SoundFiles.resize(kSystemSoundCount);
    // Place 13 counts in the layout before the insertion at 7 further down, which moves this entry
    // on once more. Swapping the two steps would put the sounds in the wrong places.
    InsertKeepingLength(m_SoundFiles, 13, std::string());
  }
  if (version < 105) m_ParamInfo.resize(12);
  if (version < 119) m_bTwoSkillLists = 1;
  if (version < 122) m_nSenseStep = 1;
  if (version < 123) {
    m_Ini.resize(6);
    m_Ini.at(5).m_strKey = "English";
    m_Ini.at(5).m_nDefault = 0;
  }
  if (version < 128) {
    m_SoundFiles.resize(kSystemSoundCount);
    InsertKeepingLength(m_SoundFiles, 7, std::string());
  }
  if (version < 212) {
    // A menu of twelve commands first gains a blank thirteenth, which the insertion then pushes
    // off: the old entry 11 ends at 12 and no command is lost. The new command starts hidden.
    m_ReadyMenu.resize(13);
    cCmd help;
    help.m_strText = "ヘルプ";
    help.m_bShow = 0;
    InsertKeepingLength(m_ReadyMenu, 11, help);
  }
}

// --- Reference checks ---

void cSystem::CheckReferences() {
  // While repairs are held, the derived values are not refreshed either.
  if (RepairsHeld()) return;
  // Any turn mode other than 0 takes the base action counts as they stand; mode 0 works them out
  // from the battle time and agility.
  if (m_nTurnMode != 0)
    CalcActionCountsFixed(m_dRefActions, m_nBaseActions);
  else
    CalcActionCounts(m_dRefActions, m_nBattleTime, m_nInitialAction, m_nAgilityPercent,
                     m_bDefenderWaits);

  const ProjectContext& project = CurrentProject();
  // As an unsigned number a negative index becomes huge, -1 turning into 4294967295, so one
  // comparison catches both ends. A bad background falls back to 1, a bad track to 0.
  if (static_cast<unsigned>(m_nReadyBack) >= static_cast<unsigned>(project.backCount))
    m_nReadyBack = 1;
  for (int& bgm : m_Bgm)
    if (static_cast<unsigned>(bgm) >= static_cast<unsigned>(project.bgmCount)) bgm = 0;

  for (cParamInfo& info : m_ParamInfo) info.m_nDigits = DigitCount(info.m_nMax);
  if (m_ParamInfo.empty())
    WriteReport("cSystem: no parameter entries; the damage limit stays %d", m_nDamageLimit);
  else
    m_nDamageLimit = m_ParamInfo[0].m_nMax;
}

// Each side adds its share of 200 action points per battle-time step (equal agility assumed);
// 1000 points are one action. With defenderWaits the defender starts adding only after the
// attacker's first action. Shares that cannot be computed (corrections summing to 0) are 0, and
// an attacker that never acts leaves the defender's time whole; both are reported.
void cSystem::CalcActionCounts(double result[2], int battleTime, const int initialAction[2],
                               const int agilityPercent[2], int defenderWaits) {
  // Added in 64 bits so that two large percentages cannot overflow an int.
  long long sum = static_cast<long long>(agilityPercent[0]) + agilityPercent[1];
  long long attackerAdd = 0;
  long long defenderAdd = 0;
  if (sum != 0) {
    // Whole-number division drops the rest: percentages of 100 and 50 give shares of 133 and 66,
    // which add up to 199 rather than 200.
    attackerAdd = 200LL * agilityPercent[0] / sum;
    defenderAdd = 200LL * agilityPercent[1] / sum;
  } else {
    WriteReport("cSystem: agility corrections %d and %d sum to 0; no action values added",
                agilityPercent[0], agilityPercent[1]);
  }

  long long defenderTime = battleTime;
  if (defenderWaits) {
    if (attackerAdd != 0) {
      // Adding just under 1 and cutting off the fraction rounds up, while a quotient that is
      // already whole stays as it is. From 600 points at 100 per step, 400 / 100 gives 4 steps,
      // and from 650 points 3.5 becomes 4 as well. The defender then loses these steps and one
      // more: 27 - 4 - 1 = 22.
      double steps = (1000.0 - initialAction[0]) / static_cast<double>(attackerAdd) + 0.99999999999;
      defenderTime = battleTime - static_cast<long long>(steps) - 1;
    } else {
      WriteReport("cSystem: the attacker adds no action value; the defender does not wait");
    }
  }

  // Points left from the start count too, and dividing by 1000.0 keeps the part of an action not
  // yet complete.
  result[0] = (static_cast<double>(attackerAdd) * battleTime + initialAction[0]) / 1000.0;
  result[1] = (static_cast<double>(defenderAdd) * static_cast<double>(defenderTime) +
               initialAction[1]) / 1000.0;
}

// No battle time is involved here, so the counts are whole numbers, held as doubles to share the
// result array of the other calculation.
void cSystem::CalcActionCountsFixed(double result[2], const int baseActions[2]) {
  result[0] = baseActions[0];
  result[1] = baseActions[1];
}
