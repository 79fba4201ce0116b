// The ten system pages on the generated sample: screenshots of every page, and that every page
// opens in the sheet with its controls showing the system record.

#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/property_sheet.h"
#include "resources/database_system_dialogs.h"
#include "shared/project/project_paths.h"
#include "shared/records/cCmd.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "tests/editor/database/system_page_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

TEST_F(SystemPagesTest, ScreenshotsOfTheTenSystemPages) {
  UseSample();
  Open();
  std::filesystem::create_directories(DRAVENFOLD_BINARY_DIR "/test_output");
  for (int number = 1; number <= 10; ++number) {
    ChooseTab(kFirstSystemTab + number - 1);
    PumpMessages();
    ASSERT_NE(System(number).m_hWnd, nullptr) << number;
    QImage shot = SaveSheetPicture("database_system_" + std::to_string(number) + ".png");
    if (number < 10) {  // page 10 is empty
      EXPECT_GT(ExpectEditTextsShown(shot, sheet_->m_hSheet), 0) << number;
    }
  }
  EXPECT_EQ(Text(1, IDC_SYS1_GAME_NAME), CurrentSystem().m_strGameName);
}

namespace {

// The term list as the pages must bind it: term index, page, edit id, length limit in
// characters.
struct TermBinding {
  int page;
  WORD edit;
  int limit;
};
const TermBinding kExpectedTerms[55] = {
    {5, 1490, 4},  {5, 1471, 4},  {5, 1498, 4},  {5, 1472, 4},  {5, 1495, 4},  {5, 1491, 6},  {5, 1492, 6},
    {5, 1493, 8},  {6, 1501, 16}, {6, 1502, 16}, {6, 1503, 16}, {6, 1509, 16}, {6, 1518, 16}, {5, 1508, 1},
    {6, 1508, 38}, {6, 1510, 38}, {6, 1511, 38}, {6, 1497, 16}, {6, 1498, 16}, {6, 1499, 16}, {6, 1500, 16},
    {6, 1507, 8},  {6, 1506, 8},  {6, 1512, 2},  {7, 1521, 8},  {7, 1539, 16}, {7, 1522, 16}, {7, 1523, 16},
    {7, 1524, 16}, {7, 1525, 16}, {7, 1526, 16}, {7, 1527, 16}, {8, 1539, 16}, {8, 1540, 16}, {8, 1541, 16},
    {8, 1542, 16}, {8, 1543, 20}, {7, 1535, 16}, {7, 1536, 16}, {7, 1537, 16}, {7, 1538, 16}, {8, 1497, 16},
    {8, 1498, 16}, {8, 1520, 16}, {8, 1521, 16}, {8, 1522, 16}, {8, 1523, 16}, {8, 1524, 16}, {8, 1527, 16},
    {8, 1528, 16}, {8, 1507, 8},  {8, 1508, 8},  {9, 1509, 16}, {9, 1510, 16}, {9, 1511, 16}};

}  // namespace

// Every term is bound to exactly one edit, on its page, with its id and limit, and that edit
// shows the term.
TEST_F(SystemPagesTest, TheFiftyFiveTermsAreBoundAsListed) {
  UseSample();
  Open();
  VECTOR_CLASS<std::string>& terms = CurrentSystem().m_Terms;
  ASSERT_EQ(terms.count(), 55);
  for (int term = 0; term < 55; ++term) {
    SCOPED_TRACE("term " + std::to_string(term));
    const TermBinding& expected = kExpectedTerms[term];
    int found = 0;
    for (int number = 5; number <= 9; ++number) {
      for (const CTRL_EDITSTR_CLASS& edit : Strs(number)) {
        if (edit.m_lpValue != &terms[term]) continue;
        ++found;
        EXPECT_EQ(number, expected.page);
        EXPECT_EQ(edit.m_nID, expected.edit);
        EXPECT_EQ(edit.m_nMaxLineLen, expected.limit);
        EXPECT_EQ(edit.m_bCountChars, 1);
        EXPECT_EQ(Text(number, edit.m_nID), terms[term]);
      }
    }
    EXPECT_EQ(found, 1);
  }
}

// Values typed on a system page stay in its controls while other pages are shown and reach the
// system record only when the database is saved; Cancel leaves the record and the files alone.
TEST_F(SystemPagesTest, TypedValuesStayInTheControlsUntilTheSave) {
  UseSample();
  const cSystem before = CurrentSystem();
  const std::string file = folder_->ReadBytes("data/database/System.dat");
  Open();
  Type(1, IDC_SYS1_GAME_NAME, "新しい名前");
  Type(1, IDC_SYS1_GROWTH_MIN, "1234");
  Type(1, IDC_SYS1_GROWTH_SCOUT, "12.34567");
  Tick(1, IDC_SYS1_RAND_CHANGE, !before.m_bRandomChange);
  Type(3, IDC_SYS3_BATTLE_TIME, "40");
  Choose(3, IDC_SYS3_BATTLE_MODE, 1 - before.m_nBattleMode);
  ChooseTab(0);
  ChooseTab(kFirstSystemTab);
  EXPECT_EQ(Text(1, IDC_SYS1_GAME_NAME), "新しい名前");
  EXPECT_EQ(Text(1, IDC_SYS1_GROWTH_MIN), "1234");
  EXPECT_EQ(Text(1, IDC_SYS1_GROWTH_SCOUT), "12.346");  // three decimals once the edit is left
  EXPECT_EQ(Text(3, IDC_SYS3_BATTLE_TIME), "40");
  // Nothing has reached the record yet.
  EXPECT_EQ(CurrentSystem().m_strGameName, before.m_strGameName);
  EXPECT_EQ(CurrentSystem().m_nRandomGrowthMin, before.m_nRandomGrowthMin);
  EXPECT_EQ(CurrentSystem().m_bRandomChange, before.m_bRandomChange);
  EXPECT_EQ(CurrentSystem().m_nBattleTime, before.m_nBattleTime);
  EXPECT_EQ(CurrentSystem().m_nBattleMode, before.m_nBattleMode);

  PressSheetButton(kSheetApplyId);
  EXPECT_EQ(CurrentSystem().m_strGameName, "新しい名前");
  EXPECT_EQ(CurrentSystem().m_nRandomGrowthMin, 1234);
  EXPECT_DOUBLE_EQ(CurrentSystem().m_dRandomGrowthPerScout, 12.346);
  EXPECT_EQ(CurrentSystem().m_bRandomChange, !before.m_bRandomChange);
  EXPECT_EQ(CurrentSystem().m_nBattleTime, 40);
  EXPECT_EQ(CurrentSystem().m_nBattleMode, 1 - before.m_nBattleMode);
  cSystem saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathSystem]));
  EXPECT_EQ(saved.m_strGameName, "新しい名前");
  EXPECT_EQ(saved.m_nBattleTime, 40);
  EXPECT_NE(folder_->ReadBytes("data/database/System.dat"), file);
}

TEST_F(SystemPagesTest, CancelKeepsTheRecordAndTheFile) {
  UseSample();
  const std::string file = folder_->ReadBytes("data/database/System.dat");
  const std::string name = CurrentSystem().m_strGameName;
  Open();
  Type(1, IDC_SYS1_GAME_NAME, "捨てる名前");
  Type(9, kSys9Ini[0].key, "Discarded");
  PressSheetButton(IDCANCEL);
  EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
  EXPECT_EQ(CurrentSystem().m_strGameName, name);
  EXPECT_NE(CurrentSystem().m_Ini[0].m_strKey, "Discarded");
  EXPECT_EQ(FirstDifference(folder_->ReadBytes("data/database/System.dat"), file), "same");
}

// Showing every system page and saving without a change writes the same System.dat again,
// including the enemy-AI flag that no page edits. (The sample leaves a few fields at 0 below
// their edits' minimum of 1, which a store clamps; they are set within range first.)
TEST_F(SystemPagesTest, SavingUnchangedPagesWritesTheSameSystemFile) {
  UseSample();
  cSystem& system = CurrentSystem();
  system.m_bMoveAIToTargetCell = 1;
  system.m_nGrowthStep = system.m_nSenseStep = 2;
  system.m_nRandomChangeAmount = system.m_nRandomChangeCount = 3;
  ASSERT_TRUE(CurrentSystem().SaveFile(ProjectPaths[kPathSystem]));
  const std::string file = folder_->ReadBytes("data/database/System.dat");
  Open();
  for (int number = 1; number <= 10; ++number) System(number);
  PressSheetButton(kSheetApplyId);
  EXPECT_EQ(CurrentSystem().m_bMoveAIToTargetCell, 1);
  EXPECT_EQ(FirstDifference(folder_->ReadBytes("data/database/System.dat"), file), "same");
  EXPECT_TRUE(boxes_->texts.empty());
}

namespace {

// Party variables 0 .. count - 1 named "変数<i>".
void SetPartyVariables(int count) {
  VECTOR_CLASS<cPtVal>& list = ProjectDatabase().m_PartyVals;
  list.clear();
  for (int i = 0; i < count; ++i) {
    cPtVal variable;
    variable.m_strName = "変数" + std::to_string(i);
    list.push_back(variable);
  }
}

int ComboSelection(HWND combo) { return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)); }

}  // namespace

// The party-variable combos offer variables 1 .. n-1 with base offset 1: a field shows as item
// field - 1, and a field past the list or of 0 shows no selection and is saved as 0. (A project
// with only variable 0 cannot reach these combos: the party-variable page pads its list to two
// records when the sheet builds it.)
TEST_F(SystemPagesTest, PartyVariableCombosOfferVariablesFromOne) {
  struct Case {
    const char* name;
    int variables;
    int field;
    int selection;
    int saved;
  } cases[] = {
      {"variable 2 of 4 is item 1", 4, 2, 1, 2},
      {"variable 3 of 4 is the last item", 4, 3, 2, 3},
      {"a field past the list shows nothing and saves 0", 4, 9, -1, 0},
      {"a field of 0 (none) shows nothing and saves 0", 4, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetPartyVariables(c.variables);
    CurrentSystem().m_nScoutVariable = c.field;
    CurrentSystem().m_nMoneyVariable = c.field;
    CurrentSystem().m_nDifficultyVariable = c.field;
    Open();
    HWND scout = Item(1, IDC_SYS1_SCOUT_PTVAL);
    EXPECT_EQ(SendMessageA(scout, CB_GETCOUNT, 0, 0), c.variables - 1);
    EXPECT_EQ(ComboSelection(scout), c.selection);
    EXPECT_EQ(ComboSelection(Item(2, IDC_SYS2_MONEY_PTVAL)), c.selection);
    EXPECT_EQ(ComboSelection(Item(3, IDC_SYS3_DIFFICULTY_PTVAL)), c.selection);
    if (c.variables > 1) {
      char text[64] = {};
      SendMessageA(scout, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
      EXPECT_EQ(std::string(text), "001 変数1");
    }
    PressSheetButton(kSheetApplyId);
    EXPECT_EQ(CurrentSystem().m_nScoutVariable, c.saved);
    EXPECT_EQ(CurrentSystem().m_nMoneyVariable, c.saved);
    EXPECT_EQ(CurrentSystem().m_nDifficultyVariable, c.saved);
    PressSheetButton(IDCANCEL);
    Filter();
    delete sheet_;
    sheet_ = nullptr;
  }
}

// A renamed or added party variable reaches the combos at the next activation after a save.
TEST_F(SystemPagesTest, PartyVariableNamesFollowTheListAfterASave) {
  SetPartyVariables(3);
  CurrentSystem().m_nScoutVariable = 2;
  Open();
  System(1);
  ProjectDatabase().m_PartyVals[2].m_strName = "新名";
  SetPartyVariables(4);  // the save writes what the party-variable page holds
  ChooseTab(0);
  ChooseTab(kFirstSystemTab);
  EXPECT_EQ(SendMessageA(Item(1, IDC_SYS1_SCOUT_PTVAL), CB_GETCOUNT, 0, 0), 2);  // not before a save
  PressSheetButton(kSheetApplyId);
  ChooseTab(0);
  ChooseTab(kFirstSystemTab);
  EXPECT_EQ(SendMessageA(Item(1, IDC_SYS1_SCOUT_PTVAL), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(ComboSelection(Item(1, IDC_SYS1_SCOUT_PTVAL)), 1);
}

// Page 1 through its window: the rules read the check boxes as they stand, and a disabled
// combo keeps its selection.
TEST_F(SystemPagesTest, PageOneEnablesFollowTheChecks) {
  UseSample();
  Open();
  for (bool scout : {false, true, false}) {
    int selection = ComboSelection(Item(1, IDC_SYS1_SCOUT_PTVAL));
    Tick(1, IDC_SYS1_SCOUT, scout);
    EXPECT_EQ(Enabled(1, IDC_SYS1_SCOUT_PTVAL), scout);
    EXPECT_EQ(ComboSelection(Item(1, IDC_SYS1_SCOUT_PTVAL)), selection);
  }
  for (bool change : {true, false}) {
    Tick(1, IDC_SYS1_RAND_CHANGE, change);
    for (WORD id : {IDC_SYS1_CHANGE_VALUE, IDC_SYS1_CHANGE_VALUE_SPIN, IDC_SYS1_CHANGE_COUNT,
                    IDC_SYS1_CHANGE_COUNT_SPIN})
      EXPECT_EQ(Enabled(1, id), change) << id;
  }
  // Minimum above maximum is stored as typed.
  Type(1, IDC_SYS1_GROWTH_MIN, "500");
  Type(1, IDC_SYS1_GROWTH_MAX, "100");
  PressSheetButton(kSheetApplyId);
  EXPECT_EQ(CurrentSystem().m_nRandomGrowthMin, 500);
  EXPECT_EQ(CurrentSystem().m_nRandomGrowthMax, 100);
}

// Page 3: the turn mode switches the two groups, and the reference counts follow what is typed.
TEST_F(SystemPagesTest, PageThreeModesAndReferenceCounts) {
  UseSample();
  cSystem& system = CurrentSystem();
  system.m_nTurnMode = 0;
  system.m_nBaseActions[0] = 3;
  system.m_nBaseActions[1] = 2;
  Open();
  EXPECT_TRUE(Enabled(3, IDC_SYS3_BATTLE_TIME));
  EXPECT_FALSE(Enabled(3, IDC_SYS3_ORDER_TYPE));
  Choose(3, IDC_SYS3_TURN_MODE, 1);
  for (WORD id : {IDC_SYS3_BATTLE_TIME, IDC_SYS3_INIT_ACT_A, IDC_SYS3_INIT_ACT_D, IDC_SYS3_AGI_RATE_A,
                  IDC_SYS3_AGI_RATE_D, IDC_SYS3_AGI_BASE, IDC_SYS3_DEFENDER_WAITS})
    EXPECT_FALSE(Enabled(3, id)) << id;
  for (WORD id : {IDC_SYS3_ORDER_TYPE, IDC_SYS3_BASE_ACT_A, IDC_SYS3_MAX_ACT_D, IDC_SYS3_AGI_DIFF_D})
    EXPECT_TRUE(Enabled(3, id)) << id;
  EXPECT_EQ(Text(3, IDC_SYS3_REF_A), "3.0");
  EXPECT_EQ(Text(3, IDC_SYS3_REF_D), "2.0");
  Type(3, IDC_SYS3_BASE_ACT_D, "7");
  EXPECT_EQ(Text(3, IDC_SYS3_REF_D), "7.0");

  Choose(3, IDC_SYS3_TURN_MODE, 0);
  Type(3, IDC_SYS3_BATTLE_TIME, "0");
  Tick(3, IDC_SYS3_DEFENDER_WAITS, false);
  Type(3, IDC_SYS3_INIT_ACT_A, "600");
  Type(3, IDC_SYS3_INIT_ACT_D, "500");
  EXPECT_EQ(Text(3, IDC_SYS3_REF_A), "0.6");
  EXPECT_EQ(Text(3, IDC_SYS3_REF_D), "0.5");
  Type(3, IDC_SYS3_AGI_RATE_A, "0");
  Type(3, IDC_SYS3_AGI_RATE_D, "0");
  EXPECT_EQ(Text(3, IDC_SYS3_REF_A), "0.0");  // a zero divisor shows 0
  EXPECT_EQ(Text(3, IDC_SYS3_REF_D), "0.0");
  // The shown counts are not the record's: it computes its own when it is written.
  PressSheetButton(kSheetApplyId);
  EXPECT_EQ(system.m_nAgilityPercent[0], 0);
  EXPECT_EQ(system.m_nBattleTime, 0);
}

// The System.ini keys hold at most 64 bytes: typing stops there, a double-byte character that
// would cross the limit is refused whole, and a longer key read from a file is cut on a
// character boundary. Keys and defaults reach System.dat at the save.
TEST_F(SystemPagesTest, IniKeysKeepSixtyFourBytesWithoutSplittingACharacter) {
  UseSample();
  const std::string longKey(70, 'K');
  const std::string sixtyThree(63, 'a');
  CurrentSystem().m_Ini[2].m_strKey = std::string(63, 'b') + "あ";  // 65 bytes from a file
  Open();
  Type(9, kSys9Ini[0].key, longKey);
  EXPECT_EQ(Text(9, kSys9Ini[0].key), std::string(64, 'K'));
  Type(9, kSys9Ini[1].key, sixtyThree + "あ");
  EXPECT_EQ(Text(9, kSys9Ini[1].key), sixtyThree);
  EXPECT_EQ(Text(9, kSys9Ini[2].key), std::string(63, 'b'));
  Type(9, kSys9Ini[3].key, "ＦＰＳ");
  Type(9, kSys9Ini[3].value, "150");  // clamped to 99 when stored
  PressSheetButton(kSheetApplyId);
  cSystem saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathSystem]));
  ASSERT_EQ(saved.m_Ini.count(), 6);
  EXPECT_EQ(saved.m_Ini[0].m_strKey, std::string(64, 'K'));
  EXPECT_EQ(saved.m_Ini[1].m_strKey, sixtyThree);
  EXPECT_EQ(saved.m_Ini[2].m_strKey, std::string(63, 'b'));
  EXPECT_EQ(saved.m_Ini[3].m_strKey, "ＦＰＳ");
  EXPECT_EQ(saved.m_Ini[3].m_nDefault, 99);
  // The key's bytes in the file: its length with the closing NUL, the text, the NUL.
  std::string key = "ＦＰＳ";
  std::string record = std::string(1, static_cast<char>(key.size() + 1)) + std::string(3, '\0') + key + '\0';
  EXPECT_NE(folder_->ReadBytes("data/database/System.dat").find(record), std::string::npos);
}

// Pages 5 to 9 through their windows: the checks that the rules read, as the designer ticks them.
TEST_F(SystemPagesTest, MenuAndForecastEnablesThroughTheWindows) {
  UseSample();
  Open();
  Tick(5, IDC_SYS5_SHOW_FORECAST, true);
  Tick(5, 1497, true);
  EXPECT_TRUE(Enabled(5, 1471));
  Tick(5, IDC_SYS5_SHOW_FORECAST, false);
  EXPECT_FALSE(Enabled(5, 1497));
  EXPECT_FALSE(Enabled(5, 1471));
  EXPECT_EQ(SendMessageA(Item(5, 1497), BM_GETCHECK, 0, 0), BST_CHECKED);  // the tick stays
  Tick(5, IDC_SYS5_SHOW_FORECAST, true);
  EXPECT_TRUE(Enabled(5, 1471));
  Tick(5, 1473, true);
  Tick(5, IDC_SYS5_GAME_MODE_IMAGE, false);
  EXPECT_TRUE(Enabled(5, 1474));
  Tick(5, IDC_SYS5_GAME_MODE_IMAGE, true);
  EXPECT_FALSE(Enabled(5, 1474));
  // A status name of five characters keeps four.
  Tick(5, 1426, true);
  Type(5, 1427, "ヒットポ");
  Type(5, 1427, "ABCDE");
  EXPECT_EQ(Text(5, 1427), "ABCD");

  Tick(7, 1472, false);  // 引き返す
  EXPECT_FALSE(Enabled(7, 1534));
  EXPECT_TRUE(Enabled(7, 1537));
  EXPECT_TRUE(Enabled(7, 1538));
  Tick(6, 1455, false);  // a config command keeps its text enabled
  EXPECT_TRUE(Enabled(6, 1515));
  Tick(9, 1479, false);  // the hidden special command's edit follows its check too
  EXPECT_FALSE(Enabled(9, IDC_SYS9_SPECIAL_EDIT));
  EXPECT_FALSE(IsWindowVisible(Item(9, IDC_SYS9_SPECIAL_EDIT)));
  Tick(9, 1479, true);
  EXPECT_TRUE(Enabled(9, IDC_SYS9_SPECIAL_EDIT));
  // Clearing every title command is accepted and saved.
  for (WORD check : {1473, 1476, 1478, 1480}) Tick(5, check, false);
  PressSheetButton(kSheetApplyId);
  for (const cCmd& command : CurrentSystem().m_TitleMenu) EXPECT_EQ(command.m_bShow, 0);
}

// A command list shorter than the page's rows leaves the rows past its end unbound and disabled;
// saving keeps the list as long as it was.
TEST_F(SystemPagesTest, ShortCommandListsLeaveTheirExtraRowsDisabled) {
  UseSample();
  CurrentSystem().m_MapMenu.resize(2);
  Open();
  EXPECT_TRUE(IsWindowEnabled(Item(8, 1477)));
  EXPECT_FALSE(IsWindowEnabled(Item(8, 1483)));
  EXPECT_FALSE(IsWindowEnabled(Item(8, 1486)));
  Tick(8, 1477, true);
  EXPECT_FALSE(IsWindowEnabled(Item(8, 1486)));
  PressSheetButton(kSheetApplyId);
  EXPECT_EQ(CurrentSystem().m_MapMenu.count(), 2);
  EXPECT_TRUE(boxes_->texts.empty());
}
