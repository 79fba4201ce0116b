// The system record's file layout: the bytes of a default record, a record of distinct values
// read field by field and written back to the same bytes, copies, the Game's backup, and the
// default terms and menus.

#include "shared/records/SystemBackup.h"
#include "shared/records/system_defaults.h"
#include "tests/shared/records/system_test_support.h"

namespace {

// A record whose every scalar has a value of its own, so that two swapped fields show. The
// values the checks recompute are given as the checks compute them.
SystemFields DistinctFields() {
  // Everything not set below keeps the value SystemFields starts with, so a new field needs a line
  // here before a swap with a neighbour can show.
  SystemFields f;
  // The 55 listed ints get 1000 to 1054 in list order: m_bMoveAIToTargetCell is 1000, m_nFont
  // 1052, m_bShowGameModeImage 1054. Switches take such numbers too, so a load that reduced them
  // to 0 or 1 would fail the comparison.
  int next = 1000;
  // Ints that the load recomputes or checks against the project are left out of this list and set
  // by hand below: the damage limit, for example, would not survive as an arbitrary number.
  for (int* p : {&f.m_bMoveAIToTargetCell, &f.m_nRandomGrowthMin, &f.m_nRandomGrowthMax,
                 &f.m_bRandomGrowthCapped, &f.m_nRandomSenseMin, &f.m_nRandomSenseMax,
                 &f.m_bRandomSenseCapped, &f.m_bScout, &f.m_nScoutVariable,
                 &f.m_nGrowthTimingMin, &f.m_nGrowthTimingMax, &f.m_nGrowthStep, &f.m_nSenseStep,
                 &f.m_bRandomChange, &f.m_nRandomChangeAmount, &f.m_nRandomChangeCount,
                 &f.m_nExpBase, &f.m_nExpMin, &f.m_nExpMax, &f.m_bActAgainAfterKill,
                 &f.m_bAutoTurnEnd, &f.m_nMoneyVariable, &f.m_nHireCostVariable, &f.m_nHireCost,
                 &f.m_nHireCostPerLevel, &f.m_bReviveAfterStage, &f.m_nReviveCostVariable,
                 &f.m_nReviveCost, &f.m_nReviveCostPerLevel, &f.m_nReleaseVariable,
                 &f.m_nReleasePrice, &f.m_nReleasePricePerLevel, &f.m_nSkillSellPercent,
                 &f.m_nBattleMode, &f.m_nAgilityBase, &f.m_nActionOrderType,
                 &f.m_nAgilityPerAction[0], &f.m_nAgilityPerAction[1], &f.m_nMaxActions[0],
                 &f.m_nMaxActions[1], &f.m_bShowActionOrder, &f.m_nDamageMinPercent,
                 &f.m_nDamageMaxPercent, &f.m_nBattleHealPercent, &f.m_bNoCostOnMiss,
                 &f.m_bGuardNoEvade, &f.m_nDifficultyVariable, &f.m_nDifficultyInitial,
                 &f.m_bDifficultyPercent, &f.m_nReserved, &f.m_bShowForecast,
                 &f.m_bTwoSkillLists, &f.m_nFont, &f.m_bEvenCharSpacing,
                 &f.m_bShowGameModeImage})
    *p = next++;
  // The three tables run side by side with ranges that do not meet: place 0 holds 0.5, 200 and
  // 300, place 8 holds 8.5, 208 and 308. An off-by-one place or a swapped table therefore shows.
  for (int i = 0; i < 9; ++i) {
    f.m_dParamRate[i] = 0.5 + i;
    f.m_nEnemyCorrection[i] = 200 + i;
    f.m_nDifficultyGain[i] = 300 + i;
  }
  // Quarters are exact in binary, so the doubles can be compared with plain equality, and none of
  // them equals one of the halves used for the parameter rates.
  f.m_dRandomGrowthPerScout = 1.25;
  f.m_dRandomSensePerScout = 2.25;
  f.m_dExpPerLevel = 3.25;
  f.m_dExpPerDifficulty = 4.25;
  f.m_dExpFinishRate = 5.25;
  f.m_dHitFactor = 6.25;
  f.m_dCriticalFactor = 7.25;
  f.m_dAttackFactor = 8.25;
  f.m_dDefenceFactor = 9.25;
  // Simple turn mode: the reference counts are the basic action counts.
  f.m_nTurnMode = 1;
  // In simple turn mode these timed-mode inputs do not affect the reference counts, but they are
  // still stored and must come back unchanged.
  f.m_nBattleTime = 33;
  f.m_nInitialAction[0] = 610;
  f.m_nInitialAction[1] = 520;
  f.m_nAgilityPercent[0] = 90;
  f.m_nAgilityPercent[1] = 80;
  f.m_bDefenderWaits = 0;
  f.m_nBaseActions[0] = 3;
  f.m_nBaseActions[1] = 4;
  // These must equal the basic action counts 3 and 4 above. The load replaces whatever the stream
  // holds, so other values would break both the field comparison and the comparison of the written
  // bytes.
  f.m_dRefActions[0] = 3.0;
  f.m_dRefActions[1] = 4.0;
  f.m_byTransparentR = 'r';
  // A byte with its top bit set, which would show a colour channel that is widened with its sign.
  f.m_byTransparentG = '\xF0';
  f.m_byTransparentB = 'b';
  // A negative colour and a brightness above 255 show that these are kept as full signed ints.
  f.m_nWindowColor = -5;
  f.m_nWindowBrightness = 300;
  f.m_nWindowAlpha = 128;
  f.m_strGameName = "テストゲーム";
  // The first and the last of the 18 sound places are filled, so a shift of the list shows at
  // either end.
  f.m_SoundFiles[0] = "wave\\cursor.wav";
  f.m_SoundFiles[17] = "clear.wav";
  // Music indices must stay below the three entries of the test project: a 3 here would be reset
  // to 0 by the load and the bytes written back would differ.
  f.m_Bgm = {2, 1, 0, 2, 1};
  f.m_BgmLoop = {1, 0, 1, 0, 1};
  f.m_ShowForecastItems = {0, 1, 1, 0};
  f.m_Terms[18] = "キャンセル";
  // A 56th term, at index 55, shows that the list length comes from the stream and that a current
  // stream is not cut to the default 55.
  f.m_Terms.push_back("term 55");
  // Digits and maximum have to agree, because the check derives one from the other: 5000 has four
  // digits. It is also the largest maximum in the table, which makes it the damage limit on the
  // next line.
  f.m_ParamInfo[0] = {"体力", 0, 4, 5000};
  f.m_nDamageLimit = 5000;
  // Again a matching pair: 12 needs two digits.
  f.m_ParamInfo[11].max = 12;
  f.m_ParamInfo[11].digits = 2;
  // The menu numbers follow the list in ExpectMenus: 2 is the ready menu, 15 the battle menu and 6
  // the config menu. Together these lines cover a changed switch, a changed text and a menu that
  // is one entry shorter than the default five.
  f.menus[2][11].show = 0;
  f.menus[15][0].text = "たたかう";
  f.menus[6].pop_back();
  // Reserved values and names are parallel lists and must have the same length; ExpectLists reads
  // both with the index of the names.
  f.elemReserved = {7, 8, 9};
  f.elemNames = {"炎", "水", "風"};
  f.m_UnusedCateg[0] = {3, "剣", 2.5};
  f.m_UnusedBack = {{4, 0.75, -0.5}};
  // The highest background index that five backgrounds allow; 5 would fall back to 1.
  f.m_nReadyBack = 4;
  f.m_Ini[5] = {11, "English", 1, "memo"};
  return f;
}

// Non-fatal checks throughout, so one run reports each scalar that differs. The doubles are
// compared exactly because they are only copied between stream and record, not calculated.
void ExpectScalars(const cSystem& r, const SystemFields& f) {
  EXPECT_EQ(r.m_bMoveAIToTargetCell, f.m_bMoveAIToTargetCell);
  EXPECT_EQ(r.m_nRandomGrowthMin, f.m_nRandomGrowthMin);
  EXPECT_EQ(r.m_nRandomGrowthMax, f.m_nRandomGrowthMax);
  EXPECT_EQ(r.m_dRandomGrowthPerScout, f.m_dRandomGrowthPerScout);
  EXPECT_EQ(r.m_bRandomGrowthCapped, f.m_bRandomGrowthCapped);
  EXPECT_EQ(r.m_nRandomSenseMin, f.m_nRandomSenseMin);
  EXPECT_EQ(r.m_nRandomSenseMax, f.m_nRandomSenseMax);
  EXPECT_EQ(r.m_dRandomSensePerScout, f.m_dRandomSensePerScout);
  EXPECT_EQ(r.m_bRandomSenseCapped, f.m_bRandomSenseCapped);
  EXPECT_EQ(r.m_bScout, f.m_bScout);
  EXPECT_EQ(r.m_nScoutVariable, f.m_nScoutVariable);
  EXPECT_EQ(r.m_nGrowthTimingMin, f.m_nGrowthTimingMin);
  EXPECT_EQ(r.m_nGrowthTimingMax, f.m_nGrowthTimingMax);
  EXPECT_EQ(r.m_nGrowthStep, f.m_nGrowthStep);
  EXPECT_EQ(r.m_nSenseStep, f.m_nSenseStep);
  EXPECT_EQ(r.m_bRandomChange, f.m_bRandomChange);
  EXPECT_EQ(r.m_nRandomChangeAmount, f.m_nRandomChangeAmount);
  EXPECT_EQ(r.m_nRandomChangeCount, f.m_nRandomChangeCount);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(r.m_dParamRate[i], f.m_dParamRate[i]) << i;
    EXPECT_EQ(r.m_nEnemyCorrection[i], f.m_nEnemyCorrection[i]) << i;
    EXPECT_EQ(r.m_nDifficultyGain[i], f.m_nDifficultyGain[i]) << i;
  }
  EXPECT_EQ(r.m_nExpBase, f.m_nExpBase);
  EXPECT_EQ(r.m_dExpPerLevel, f.m_dExpPerLevel);
  EXPECT_EQ(r.m_dExpPerDifficulty, f.m_dExpPerDifficulty);
  EXPECT_EQ(r.m_dExpFinishRate, f.m_dExpFinishRate);
  EXPECT_EQ(r.m_nExpMin, f.m_nExpMin);
  EXPECT_EQ(r.m_nExpMax, f.m_nExpMax);
  EXPECT_EQ(r.m_bActAgainAfterKill, f.m_bActAgainAfterKill);
  EXPECT_EQ(r.m_bAutoTurnEnd, f.m_bAutoTurnEnd);
  EXPECT_EQ(r.m_nMoneyVariable, f.m_nMoneyVariable);
  EXPECT_EQ(r.m_nHireCostVariable, f.m_nHireCostVariable);
  EXPECT_EQ(r.m_nHireCost, f.m_nHireCost);
  EXPECT_EQ(r.m_nHireCostPerLevel, f.m_nHireCostPerLevel);
  EXPECT_EQ(r.m_bReviveAfterStage, f.m_bReviveAfterStage);
  EXPECT_EQ(r.m_nReviveCostVariable, f.m_nReviveCostVariable);
  EXPECT_EQ(r.m_nReviveCost, f.m_nReviveCost);
  EXPECT_EQ(r.m_nReviveCostPerLevel, f.m_nReviveCostPerLevel);
  EXPECT_EQ(r.m_nReleaseVariable, f.m_nReleaseVariable);
  EXPECT_EQ(r.m_nReleasePrice, f.m_nReleasePrice);
  EXPECT_EQ(r.m_nReleasePricePerLevel, f.m_nReleasePricePerLevel);
  EXPECT_EQ(r.m_nSkillSellPercent, f.m_nSkillSellPercent);
}

// The reference counts and the damage limit are derived in the record, so the caller's fields must
// already hold the results of the check, not just the inputs.
void ExpectBattleAndLooks(const cSystem& r, const SystemFields& f) {
  EXPECT_EQ(r.m_nBattleMode, f.m_nBattleMode);
  EXPECT_EQ(r.m_nTurnMode, f.m_nTurnMode);
  EXPECT_EQ(r.m_nBattleTime, f.m_nBattleTime);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r.m_nInitialAction[i], f.m_nInitialAction[i]) << i;
    EXPECT_EQ(r.m_nAgilityPercent[i], f.m_nAgilityPercent[i]) << i;
    EXPECT_EQ(r.m_nBaseActions[i], f.m_nBaseActions[i]) << i;
    EXPECT_EQ(r.m_nAgilityPerAction[i], f.m_nAgilityPerAction[i]) << i;
    EXPECT_EQ(r.m_nMaxActions[i], f.m_nMaxActions[i]) << i;
    EXPECT_EQ(r.m_dRefActions[i], f.m_dRefActions[i]) << i;
  }
  EXPECT_EQ(r.m_bDefenderWaits, f.m_bDefenderWaits);
  EXPECT_EQ(r.m_nAgilityBase, f.m_nAgilityBase);
  EXPECT_EQ(r.m_nActionOrderType, f.m_nActionOrderType);
  EXPECT_EQ(r.m_bShowActionOrder, f.m_bShowActionOrder);
  EXPECT_EQ(r.m_dHitFactor, f.m_dHitFactor);
  EXPECT_EQ(r.m_dCriticalFactor, f.m_dCriticalFactor);
  EXPECT_EQ(r.m_dAttackFactor, f.m_dAttackFactor);
  EXPECT_EQ(r.m_dDefenceFactor, f.m_dDefenceFactor);
  EXPECT_EQ(r.m_nDamageMinPercent, f.m_nDamageMinPercent);
  EXPECT_EQ(r.m_nDamageMaxPercent, f.m_nDamageMaxPercent);
  EXPECT_EQ(r.m_nBattleHealPercent, f.m_nBattleHealPercent);
  EXPECT_EQ(r.m_bNoCostOnMiss, f.m_bNoCostOnMiss);
  EXPECT_EQ(r.m_bGuardNoEvade, f.m_bGuardNoEvade);
  EXPECT_EQ(r.m_nDamageLimit, f.m_nDamageLimit);
  EXPECT_EQ(r.m_nDifficultyVariable, f.m_nDifficultyVariable);
  EXPECT_EQ(r.m_nDifficultyInitial, f.m_nDifficultyInitial);
  EXPECT_EQ(r.m_bDifficultyPercent, f.m_bDifficultyPercent);
  EXPECT_EQ(r.m_nReserved, f.m_nReserved);
  EXPECT_EQ(r.m_byTransparentR, f.m_byTransparentR);
  EXPECT_EQ(r.m_byTransparentG, f.m_byTransparentG);
  EXPECT_EQ(r.m_byTransparentB, f.m_byTransparentB);
  EXPECT_EQ(r.m_nWindowColor, f.m_nWindowColor);
  EXPECT_EQ(r.m_nWindowBrightness, f.m_nWindowBrightness);
  EXPECT_EQ(r.m_nWindowAlpha, f.m_nWindowAlpha);
  EXPECT_EQ(r.m_strGameName, f.m_strGameName);
}

// The record's lists are copied into std::vector so that whole lists can be compared and printed
// by the test library. Lists of structures are compared member by member instead.
void ExpectLists(const cSystem& r, const SystemFields& f) {
  EXPECT_EQ(std::vector<std::string>(r.m_SoundFiles), f.m_SoundFiles);
  EXPECT_EQ(std::vector<int>(r.m_Bgm), f.m_Bgm);
  EXPECT_EQ(std::vector<unsigned char>(r.m_BgmLoop), f.m_BgmLoop);
  EXPECT_EQ(r.m_bShowForecast, f.m_bShowForecast);
  EXPECT_EQ(std::vector<int>(r.m_ShowForecastItems), f.m_ShowForecastItems);
  EXPECT_EQ(r.m_bTwoSkillLists, f.m_bTwoSkillLists);
  EXPECT_EQ(r.m_nFont, f.m_nFont);
  EXPECT_EQ(r.m_bEvenCharSpacing, f.m_bEvenCharSpacing);
  EXPECT_EQ(std::vector<std::string>(r.m_Terms), f.m_Terms);
  // The sizes are asserted before the entries are indexed. A failed assertion leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(r.m_ParamInfo.size(), f.m_ParamInfo.size());
  for (std::size_t i = 0; i < f.m_ParamInfo.size(); ++i) {
    EXPECT_EQ(r.m_ParamInfo[i].m_strName, f.m_ParamInfo[i].name) << i;
    EXPECT_EQ(r.m_ParamInfo[i].m_bShow, f.m_ParamInfo[i].show) << i;
    EXPECT_EQ(r.m_ParamInfo[i].m_nDigits, f.m_ParamInfo[i].digits) << i;
    EXPECT_EQ(r.m_ParamInfo[i].m_nMax, f.m_ParamInfo[i].max) << i;
  }
  EXPECT_EQ(r.m_bShowGameModeImage, f.m_bShowGameModeImage);
  ASSERT_EQ(r.m_Elem.size(), f.elemNames.size());
  for (std::size_t i = 0; i < f.elemNames.size(); ++i) {
    EXPECT_EQ(r.m_Elem[i].m_nReserved, f.elemReserved[i]);
    EXPECT_EQ(r.m_Elem[i].m_strName, f.elemNames[i]);
  }
  ASSERT_EQ(r.m_UnusedCateg.size(), f.m_UnusedCateg.size());
  // Entry 0 is read without a loop, so both lists need at least one entry.
  EXPECT_EQ(r.m_UnusedCateg[0].m_nSymbol, f.m_UnusedCateg[0].symbol);
  EXPECT_EQ(r.m_UnusedCateg[0].m_strName, f.m_UnusedCateg[0].name);
  EXPECT_EQ(r.m_UnusedCateg[0].m_dRate, f.m_UnusedCateg[0].rate);
  ASSERT_EQ(r.m_UnusedBack.size(), f.m_UnusedBack.size());
  for (std::size_t i = 0; i < f.m_UnusedBack.size(); ++i) {
    EXPECT_EQ(r.m_UnusedBack[i].m_nValue, f.m_UnusedBack[i].value);
    EXPECT_EQ(r.m_UnusedBack[i].m_dValue1, f.m_UnusedBack[i].value1);
    EXPECT_EQ(r.m_UnusedBack[i].m_dValue2, f.m_UnusedBack[i].value2);
  }
  EXPECT_EQ(r.m_nReadyBack, f.m_nReadyBack);
  ASSERT_EQ(r.m_Ini.size(), f.m_Ini.size());
  for (std::size_t i = 0; i < f.m_Ini.size(); ++i) {
    EXPECT_EQ(r.m_Ini[i].m_nReserved, f.m_Ini[i].reserved) << i;
    EXPECT_EQ(r.m_Ini[i].m_strKey, f.m_Ini[i].key) << i;
    EXPECT_EQ(r.m_Ini[i].m_nDefault, f.m_Ini[i].value) << i;
    EXPECT_EQ(r.m_Ini[i].m_strReserved, f.m_Ini[i].reserved2) << i;
  }
}

void ExpectMenus(const cSystem& r, const std::vector<std::vector<CmdFields>>& menus) {
  // The order of these pointers gives the index used in SystemFields::menus. Adding or moving a
  // menu means changing this list, the count of 16 and the numbers the tests use for single menus,
  // such as 2 for the ready menu.
  const VECTOR_CLASS<cCmd>* lists[] = {
      &r.m_TitleMenu,    &r.m_OptionMenu,       &r.m_ReadyMenu,         &r.m_ScoutMenu,
      &r.m_ReviveMenu,   &r.m_ReleaseMenu,      &r.m_ConfigMenu,        &r.m_ShopMenu,
      &r.m_TrainingMenu, &r.m_TrainingSideMenu, &r.m_TrainingCharaMenu, &r.m_PrepareMenu,
      &r.m_UnitMenu,     &r.m_MapMenu,          &r.m_TestMenu,          &r.m_BattleMenu};
  ASSERT_EQ(menus.size(), 16u);
  for (int m = 0; m < 16; ++m) {
    // A menu of the wrong length ends the helper here, so the menus after it are not compared in
    // that run.
    ASSERT_EQ(lists[m]->size(), menus[m].size()) << "menu " << m;
    for (std::size_t i = 0; i < menus[m].size(); ++i) {
      EXPECT_EQ((*lists[m])[i].m_strText, menus[m][i].text) << "menu " << m << " entry " << i;
      EXPECT_EQ((*lists[m])[i].m_bShow, menus[m][i].show) << "menu " << m << " entry " << i;
    }
  }
}

// The four helpers run one after another even when one of them stops at a failed assertion, since
// that only returns from the helper itself.
void ExpectRecord(const cSystem& r, const SystemFields& f) {
  ExpectScalars(r, f);
  ExpectBattleAndLooks(r, f);
  ExpectLists(r, f);
  ExpectMenus(r, f.menus);
}

// No load or check runs before the comparison, so the constructor itself has to provide the
// derived values as well, such as the reference action counts.
TEST_F(SystemRecordTest, DefaultRecordHasTheDefaultsOfTheTables) {
  cSystem record;
  ExpectRecord(record, SystemFields());
}

TEST_F(SystemRecordTest, DefaultRecordFileHasTheBytesOfTheFieldTable) {
  cSystem record;
  ASSERT_TRUE(record.SaveFile("data.dat"));
  std::string bytes = folder_.ReadBytes("data.dat");
  // SystemFile is the stream with its version number in front, whereas SystemStream is the bare
  // stream whose version is passed separately to LoadStream.
  EXPECT_EQ(bytes, SystemFile(SystemFields(), 240));
  // The version 240 is 0xF0, stored with the low byte first. The length 4 is given because the
  // literal contains zero bytes, at which a plain conversion to string would stop.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xF0\0\0\0", 4));
}

TEST_F(SystemRecordTest, DistinctValuesAreReadIntoTheirMembersAndWrittenBackAlike) {
  SystemFields fields = DistinctFields();
  // Reading and writing are checked separately: a pair of fields swapped in both directions alike
  // would still give the same bytes, but ExpectRecord would find the values in the wrong members.
  std::string stream = SystemStream(fields, 240);
  cSystem record;
  ASSERT_TRUE(LoadStream(record, stream, 240));
  ExpectRecord(record, fields);
  EXPECT_EQ(Written(record), stream);
}

TEST_F(SystemRecordTest, RecordSavedAndLoadedBackIsUnchanged) {
  folder_.WriteBytes("in.dat", SystemFile(DistinctFields(), 240));
  cSystem original;
  ASSERT_TRUE(original.LoadFile("in.dat"));
  // Switching to the timed mode after the load leaves the counts 3 and 4 of the simple mode in the
  // record until the save recomputes them. With time 50, shares of 105 and 94 and no waiting this
  // gives 610 + 50 * 105 = 5860 and 520 + 50 * 94 = 5220, that is 5.86 and 5.22.
  original.m_nTurnMode = 0;
  original.m_nBattleTime = 50;
  ASSERT_TRUE(original.SaveFile("out.dat"));

  cSystem back;
  ASSERT_TRUE(back.LoadFile("out.dat"));
  // Comparing goes through the same field walk as reading and writing but touches no file, hence
  // the invalid handle.
  EXPECT_TRUE(back.Exchange(kExchangeCompare, &original, INVALID_HANDLE_VALUE, 240));
  double expected[2];
  cSystem::CalcActionCounts(expected, back.m_nBattleTime, back.m_nInitialAction,
                            back.m_nAgilityPercent, back.m_bDefenderWaits);
  // Exact equality is right here, as both sides come from the same function with the same inputs.
  EXPECT_EQ(back.m_dRefActions[0], expected[0]);
  EXPECT_EQ(back.m_dRefActions[1], expected[1]);

  // Lists of records compare by count only; a plain list or a scalar shows a difference.
  back.m_Bgm[1] = 0;
  // The other record still holds 1 at this place, from DistinctFields, so the 0 is a real
  // difference.
  EXPECT_FALSE(back.Exchange(kExchangeCompare, &original, INVALID_HANDLE_VALUE, 240));
}

TEST_F(SystemRecordTest, GameLoadsTextsWithoutCarriageReturns) {
  SystemFields fields;
  // One text has a carriage return before a line feed and the other has one alone. Both are
  // removed and not turned into line feeds, so the second text closes up.
  fields.m_Terms[52] = "を\r\n倒した！";
  fields.menus[0][0].text = "初め\rから";
  folder_.WriteBytes("s.dat", SystemFile(fields, 240));
  // The state has to be set before the load, because the texts are changed while they are read.
  InitDataVersionState(1);
  cSystem game;
  ASSERT_TRUE(game.LoadFile("s.dat"));
  EXPECT_EQ(game.m_Terms[52], "を\n倒した！");
  EXPECT_EQ(game.m_TitleMenu[0].m_strText, "初めから");
}

TEST_F(SystemRecordTest, DamagedFileLeavesTheRecordAsItWas) {
  std::string file = SystemFile(DistinctFields(), 240);
  // With only the last three bytes missing, nearly the whole stream can be read before the failure
  // shows. This catches a load that fills the record directly and gives up halfway.
  folder_.WriteBytes("cut.dat", file.substr(0, file.size() - 3));
  cSystem record;
  record.m_strGameName = "kept";
  EXPECT_EQ(record.LoadFile("cut.dat"), 0);
  EXPECT_EQ(record.m_strGameName, "kept");
  // The file holds 1052 as its font and 56 terms, so 0 and 55 prove that the fields before the cut
  // were not taken over either.
  EXPECT_EQ(record.m_nFont, 0);
  EXPECT_EQ(record.m_Terms.size(), 55u);
}

TEST_F(SystemRecordTest, BackupIsRestoredOnlyAfterItWasTaken) {
  cSystem system;
  SystemBackup backup;
  // Without a backup, Restore reports failure instead of copying an empty record over the current
  // one.
  EXPECT_FALSE(backup.Restore(system));
  system.m_nBattleTime = 40;
  system.m_Terms[0] = "力";
  backup.Take(system);

  // A scalar, a whole list and a switch inside a list entry are changed, so a backup that shared
  // its lists with the record would show.
  system.m_nBattleTime = 1;
  system.m_Terms.clear();
  system.m_ReadyMenu[0].m_bShow = 0;
  ASSERT_TRUE(backup.Restore(system));
  EXPECT_EQ(system.m_nBattleTime, 40);
  ASSERT_EQ(system.m_Terms.size(), 55u);
  EXPECT_EQ(system.m_Terms[0], "力");
  EXPECT_EQ(system.m_ReadyMenu[0].m_bShow, 1);

  // Changing the record after a restore leaves the backup as taken.
  system.m_nBattleTime = 2;
  // A second restore works without another Take: restoring does not use the backup up.
  ASSERT_TRUE(backup.Restore(system));
  EXPECT_EQ(system.m_nBattleTime, 40);
}

TEST_F(SystemRecordTest, DefaultTermsAndMenusHaveTheirCountsAndTexts) {
  cSystem record;
  const int counts[16] = {4, 3, 13, 3, 3, 2, 5, 3, 6, 4, 3, 7, 6, 4, 5, 4};
  for (int m = 0; m < kSystemMenuCount; ++m) {
    // The table holds pointers to members, so the same table serves whichever record it is applied
    // to.
    const VECTOR_CLASS<cCmd>& menu = record.*(kSystemMenus[m].menu);
    EXPECT_EQ(menu.count(), counts[m]) << kSystemMenus[m].caption;
  }
  ExpectMenus(record, SystemFields().menus);
  EXPECT_EQ(std::vector<std::string>(record.m_Terms), kExpectedTerms);
  EXPECT_EQ(kExpectedTerms.size(), 55u);

  // The "やっぱりやめる" places are entries of their own.
  for (int place : {18, 20, 30, 38, 40, 42, 44, 46, 49}) EXPECT_EQ(record.m_Terms[place], "やっぱりやめる");
  // Changing one of the entries with the same text must not change the others, which would happen
  // if the terms were looked up by text.
  record.m_Terms[30] = "いいえ";
  EXPECT_EQ(record.m_Terms[18], "やっぱりやめる");
  EXPECT_EQ(record.m_Terms[49], "やっぱりやめる");

  EXPECT_STREQ(kSystemSoundNames[0], "カーソル移動");
  EXPECT_STREQ(kSystemSoundNames[17], "ステージクリア");
  EXPECT_STREQ(kSystemBgmNames[kBgmStage], "ステージ");
}

TEST_F(SystemRecordTest, ResetToDefaultUndoesEveryChange) {
  cSystem record;
  // DistinctFields also changes lengths, so the reset has to drop the 56th term and give the
  // config menu its fifth entry back, besides resetting the scalars.
  ASSERT_TRUE(LoadStream(record, SystemStream(DistinctFields(), 240), 240));
  record.ResetToDefault();
  ExpectRecord(record, SystemFields());
}

}  // namespace
