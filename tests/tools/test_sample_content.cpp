// The generated project is a playable little game: the world map opens the three stages in
// order, units stand on cells they may enter, the stages end by their events, classes attack
// with battle skills, units learn skills that exist, the initial event only uses the kinds the
// initial event may use, and every file a record names is there.

#include "tools/sample_project/sample_project.h"

#include "platform/fs/file_system.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cPtVal.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/system_defaults.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/rules/random_names.h"
#include "shared/vocabulary/event_action_kinds.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/sample_tree.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every test gets a newly generated project. The folder member is constructed before SetUp runs,
// so it is already the current directory when the project's files are loaded. The records land in
// program-wide objects, which each SetUp loads again for the next test.
class SampleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDataVersionState(1);  // as the Game reads
    std::string error, failed;
    ASSERT_TRUE(MakeSampleProject(m_folder.path(), error)) << error;
    ASSERT_TRUE(LoadSampleData(failed)) << failed;
  }

  // The stage files of the world map's stage pages, in stage-number order.
  std::vector<cStage> Stages() {
    // The stage number drives the outer loop, so the result follows stage order whatever order the
    // events have on the map. A stage that fails to load is reported but still added, and two
    // pages with the same number would give two entries.
    std::vector<cStage> stages;
    for (int number = 1; number <= 3; ++number)
      for (const cWorldEvent& e : ProjectWorldMap().m_Events)
        for (const cWorldEventPage& page : e.m_Pages)
          if (page.m_nType == 0 && page.m_nStageNum == number) {
            cStage stage;
            EXPECT_TRUE(stage.LoadFile(page.m_strStageFile)) << number;
            stages.push_back(stage);
          }
    return stages;
  }

  TempFolder m_folder;
};

// The range check has to come first, since a cell outside the map has no valid index into the
// chips.
bool Enterable(const cStage& stage, int x, int y) {
  if (x < 0 || y < 0 || x >= stage.m_nWidth || y >= stage.m_nHeight) return false;
  // Rows are m_nStride cells apart, which need not equal the width: with a stride of 100, cell (3,
  // 2) is index 203. The value found there is a land number.
  int land = stage.m_Chips[static_cast<std::size_t>(y * stage.m_nStride + x)];
  return !LandList().at(land).m_bNoEntry;
}

// Both conditions must hold on the same page; a page with the right timing but no such act is
// passed over and the search goes on. The result points into `stage`, so it is valid only as long
// as that object lives unchanged.
const cEventPage* FindPage(const cStage& stage, int timing, int actKind) {
  for (const cEvent& e : stage.m_Events)
    for (const cEventPage& page : e.m_Pages)
      if (page.m_nTiming == timing)
        for (const cEventAct& act : page.m_Acts)
          if (act.m_nKind == actKind) return &page;
  return nullptr;
}

// Lists count from 0 but skills from 1, so skill 0 is treated as no skill. The list is checked
// before it is used as an index.
bool SkillExists(int list, int skill) {
  return list >= 0 && list < SkillLists().count() && skill > 0 &&
         skill < SkillLists()[static_cast<std::size_t>(list)].m_Skills.count();
}

TEST_F(SampleContentTest, WorldMapOpensTheThreeStagesInOrder) {
  const cWorldMap& world = ProjectWorldMap();
  ASSERT_EQ(world.m_Events.count(), 3);
  for (int number = 1; number <= 3; ++number) {
    const cWorldEventPage* found = nullptr;
    // Only an event's first page is looked at here, while Stages() goes through all pages.
    for (const cWorldEvent& e : world.m_Events)
      if (e.m_Pages[0].m_nStageNum == number) found = &e.m_Pages[0];
    ASSERT_NE(found, nullptr) << number;
    EXPECT_EQ(found->m_nType, 0);
    // Each stage needs the one before it: stage 1 needs 0, stage 2 needs 1, stage 3 needs 2.
    EXPECT_EQ(found->m_nNeedStage, number - 1);
    EXPECT_EQ(found->m_nGameClear, number == 3 ? 2 : 0);
    EXPECT_TRUE(PathExists(found->m_strStageFile)) << found->m_strStageFile;
  }
  // A cell holds a chip number, and the chip says whether it may be entered. The lookup therefore
  // takes two steps, from position to cell and from cell to chip.
  int startChip = world.m_Cells[static_cast<std::size_t>(world.m_nStartY * world.m_nStride + world.m_nStartX)];
  EXPECT_FALSE(world.m_WorldChips.at(startChip).m_bNoEntry);
  for (const cWorldEvent& e : world.m_Events) {
    int chip = world.m_Cells[static_cast<std::size_t>(e.m_nY * world.m_nStride + e.m_nX)];
    EXPECT_FALSE(world.m_WorldChips.at(chip).m_bNoEntry) << e.m_strName;
  }
}

TEST_F(SampleContentTest, UnitsStartOnDistinctCellsTheyMayEnter) {
  for (const cStage& stage : Stages()) {
    // One set covers both the party's start cells and the enemies of a stage, so an enemy on a
    // start cell is caught too. insert() answers false in `second` when the cell is already taken.
    // The set starts empty for each stage, as the same coordinates on another map are no conflict.
    std::set<std::pair<int, int>> taken;
    const cGroupPos& start = stage.m_GroupPos.at(stage.m_nStartGroup);
    EXPECT_GE(start.m_Cells.count(), 6) << stage.m_strName;  // four heroes and two hires
    for (const MapPos& cell : start.m_Cells) {
      EXPECT_TRUE(Enterable(stage, cell.x, cell.y)) << stage.m_strName;
      EXPECT_TRUE(taken.insert({cell.x, cell.y}).second) << stage.m_strName;
    }
    EXPECT_GE(stage.m_PutEnemy.count(), 4) << stage.m_strName;
    for (const cPutEnemy& put : stage.m_PutEnemy) {
      // Enemy 0 is refused, in line with the loops over the enemy list that start at 1.
      EXPECT_TRUE(put.m_nEnemy > 0 && put.m_nEnemy < EnemyList().count());
      EXPECT_TRUE(Enterable(stage, put.m_nX, put.m_nY)) << stage.m_strName << " " << put.m_nX << "," << put.m_nY;
      EXPECT_TRUE(taken.insert({put.m_nX, put.m_nY}).second) << stage.m_strName;
    }
  }
}

// The Editor first opens the first stage (its settings name it), and every stage's start cells
// are in a position group the stage settings and the group list show (from group 1 on).
TEST_F(SampleContentTest, TheEditorOpensTheFirstStageWithItsStartCellsInView) {
  cEditConfig config;
  ASSERT_TRUE(config.LoadFile(ProjectPaths[kPathEditConfig]));
  // Stays empty if no event opens stage 1, and is otherwise the path the Editor's settings must
  // repeat exactly.
  std::string first;
  for (const cWorldEvent& e : ProjectWorldMap().m_Events)
    if (e.m_Pages[0].m_nStageNum == 1) first = e.m_Pages[0].m_strStageFile;
  EXPECT_EQ(config.m_strLastStage, first);
  for (const cStage& stage : Stages()) {
    EXPECT_GE(stage.m_nStartGroup, 1) << stage.m_strName;
    EXPECT_GT(stage.m_GroupPos.at(stage.m_nStartGroup).m_Cells.count(), 0) << stage.m_strName;
  }
}

TEST_F(SampleContentTest, StagesOpenWithAMessageAndEndByTheirEvents) {
  std::vector<cStage> stages = Stages();
  // Stages() skips a number that no page has, so the count shows that none of the three is
  // missing.
  ASSERT_EQ(stages.size(), 3u);
  for (const cStage& stage : stages) {
    // FindPage only promises an act of kind 1 somewhere on the page. The text is read from the
    // page's first act, so the message has to come first.
    const cEventPage* opening = FindPage(stage, 21, 1);
    ASSERT_NE(opening, nullptr) << stage.m_strName;
    EXPECT_FALSE(opening->m_Acts[0].m_Texts[0].empty());
    // The null check is fatal because the page is read right after it. The three fields together
    // say when the stage is won: no enemy left anywhere on the map.
    const cEventPage* clear = FindPage(stage, 9, 24);
    ASSERT_NE(clear, nullptr) << stage.m_strName;
    EXPECT_EQ(clear->m_nArea, 1);      // the whole map
    EXPECT_EQ(clear->m_nTarget, 2);    // enemies
    EXPECT_EQ(clear->m_nPresence, 1);  // none left
    EXPECT_NE(FindPage(stage, 14, 25), nullptr) << stage.m_strName;
    // The stage names its music (0 would play none) and pays a clear reward.
    EXPECT_TRUE(stage.m_nBgm > 0 && stage.m_nBgm < ProjectDatabase().m_Bgms.count()) << stage.m_strName;
    EXPECT_GT(stage.m_nReward, 0);
  }
}

TEST_F(SampleContentTest, ClassesAttackWithBattleSkills) {
  // The count includes entry 0, which the loop skips, so at least four usable classes are
  // required.
  ASSERT_GE(ClassList().count(), 5);
  ASSERT_LE(ClassList().count(), 20);  // one row each on the first character sheet
  std::set<int> graphics;
  for (int i = 1; i < ClassList().count(); ++i) {
    const cClass& c = ClassList()[static_cast<std::size_t>(i)];
    // Must be fatal: the same two numbers index the skill lists in the next statement.
    ASSERT_TRUE(SkillExists(c.m_nAttackList, c.m_nAttackSkill)) << c.m_strName;
    const cSkill& attack = SkillLists()[static_cast<std::size_t>(c.m_nAttackList)]
                               .m_Skills[static_cast<std::size_t>(c.m_nAttackSkill)];
    EXPECT_TRUE(attack.m_bBattleSkill) << c.m_strName;
    EXPECT_TRUE(attack.m_nKind == 0 || attack.m_nKind == 1) << c.m_strName;
    EXPECT_GT(c.m_nMove, 0);
    // The insert fails on a graphic already seen, so no two classes may look alike.
    EXPECT_TRUE(graphics.insert(c.m_nGraphic).second) << c.m_strName;
    // A class may leave a value unchanged as it grows, but none of the nine may end lower than it
    // began.
    for (int k = 0; k < 9; ++k) EXPECT_GE(c.m_nFinalValue[k], c.m_nInitValue[k]) << c.m_strName << k;
  }
}

TEST_F(SampleContentTest, EnemiesHaveFiguresOfTheirOwn) {
  // Friends and enemies have no graphic of their own here; both get it through their class.
  // Collecting the heroes' graphics first lets each enemy be checked with a single lookup.
  std::set<int> heroGraphics;
  for (int i = 1; i < FriendList().count(); ++i)
    heroGraphics.insert(ClassList().at(FriendList()[static_cast<std::size_t>(i)].m_nClass).m_nGraphic);
  for (int i = 1; i < EnemyList().count(); ++i) {
    const cEnemy& e = EnemyList()[static_cast<std::size_t>(i)];
    EXPECT_EQ(heroGraphics.count(ClassList().at(e.m_nClass).m_nGraphic), 0u) << e.m_strName;
  }
}

TEST_F(SampleContentTest, SkillsThatHealOrSupportAimAtTheUsersSide) {
  // Counts the skills that were really tested, as the loop alone would also pass on a list without
  // any healing or support skill.
  int checked = 0;
  for (const cSkill& s : SkillLists()[0].m_Skills)
    if (s.m_nKind == 2 || s.m_nKind == 5) {
      EXPECT_EQ(s.m_nTarget, 0) << s.m_strName;  // 0 the user's side; 1 would heal the enemy
      ++checked;
    }
  EXPECT_GE(checked, 3);
}

TEST_F(SampleContentTest, BattlesGiveExperience) {
  const cSystem& system = CurrentSystem();
  // Experience for a foe of one's own level, and for the finishing blow on it, inside the limits
  // (limits of 0 would give none at all).
  EXPECT_GT(system.m_nExpBase, 0);
  EXPECT_GE(system.m_dExpFinishRate, 1.0);
  // The product is cut to a whole number before comparing: a base of 25 at a rate of 1.5 gives
  // 37.5, so the limit must be at least 37.
  EXPECT_GE(system.m_nExpMax, static_cast<int>(system.m_nExpBase * system.m_dExpFinishRate));
  EXPECT_LE(system.m_nExpMin, system.m_nExpBase);
}

TEST_F(SampleContentTest, MoneyDifficultyAndScoutPowerKeepVariablesOfTheirOwn) {
  const cSystem& system = CurrentSystem();
  const VECTOR_CLASS<cPtVal>& variables = ProjectDatabase().m_PartyVals;
  // Holds the m_nGVal of each variable, not its index. Two different party variables that lead to
  // the same value would therefore be caught as well.
  std::set<int> commons;
  EXPECT_TRUE(system.m_bScout);
  for (int variable : {system.m_nMoneyVariable, system.m_nDifficultyVariable, system.m_nScoutVariable}) {
    ASSERT_TRUE(variable > 0 && variable < variables.count()) << variable;
    EXPECT_TRUE(commons.insert(variables[static_cast<std::size_t>(variable)].m_nGVal).second) << variable;
  }
}

TEST_F(SampleContentTest, PlacedEnemiesCarryTheirMoveAI) {
  // A placement's own move-AI list replaces the enemy's when the stage starts: without it the
  // enemy never moves. Every enemy but the fort's captain charges: a battle entry for a unit in
  // reach, then a wait entry that walks towards the nearest one.
  for (const cStage& stage : Stages())
    for (const cPutEnemy& put : stage.m_PutEnemy) {
      const cEnemy& e = EnemyList().at(put.m_nEnemy);
      // Only the lengths are compared with the enemy's own list; the entries that matter are
      // checked below.
      ASSERT_EQ(put.m_MoveAI.count(), e.m_MoveAI.count()) << stage.m_strName << " " << e.m_strName;
      ASSERT_FALSE(put.m_MoveAI.empty()) << e.m_strName;
      EXPECT_EQ(put.m_MoveAI[0].m_nAction, 1) << e.m_strName;
      // The length of the list tells the two behaviours apart: more than one entry means a
      // charging enemy, a single entry one that holds its place.
      if (put.m_MoveAI.count() > 1) {
        EXPECT_EQ(put.m_MoveAI[1].m_nAction, 0) << e.m_strName;
        EXPECT_EQ(put.m_MoveAI[1].m_nRange, 0) << e.m_strName;
      } else {
        EXPECT_EQ(put.m_MoveAI[0].m_nRange, 1) << e.m_strName << ": waits until the party is in reach";
      }
    }
}

TEST_F(SampleContentTest, SkillsCoverTheKindsTheGameUses) {
  std::set<int> kinds;
  for (const cSkill& s : SkillLists()[0].m_Skills) kinds.insert(s.m_nKind);
  // A set holds a kind at most once, so a count of 1 means present, however many skills share the
  // kind.
  for (int kind : {0, 1, 2, 5}) EXPECT_EQ(kinds.count(kind), 1u) << kind;  // physical, magic, recovery, support
}

TEST_F(SampleContentTest, UnitsLearnAndUseSkillsThatExist) {
  // A friend with an empty learning plan passes, since only the entries that exist are checked.
  // Enemies, in contrast, must have both AI lists filled.
  for (const cFriend& f : FriendList())
    for (const cLearnSkill& learn : f.m_LearnPlan) EXPECT_TRUE(SkillExists(learn.m_nList, learn.m_nSkill));
  for (int i = 1; i < EnemyList().count(); ++i) {
    const cEnemy& e = EnemyList()[static_cast<std::size_t>(i)];
    ASSERT_FALSE(e.m_MoveAI.empty()) << e.m_strName;
    ASSERT_FALSE(e.m_BattleAI.empty()) << e.m_strName;
    for (const cMoveAI& ai : e.m_MoveAI) EXPECT_TRUE(SkillExists(ai.m_nList, ai.m_nSkill)) << e.m_strName;
    // Battle entries with action 0 are left out, so their skill numbers may hold anything.
    for (const cBattleAI& ai : e.m_BattleAI)
      if (ai.m_nAction != 0) {
        EXPECT_TRUE(SkillExists(ai.m_nList, ai.m_nSkill)) << e.m_strName;
      }
  }
}

TEST_F(SampleContentTest, InitialEventFormsThePartyAndStocksTheShop) {
  cEvent start;
  ASSERT_TRUE(start.LoadFile(ProjectPaths[kPathStartEvent]));
  std::set<int> joined;
  int goods = 0;
  // Only the first page of the initial event is read, so the party and the goods must all be set
  // up there.
  for (const cEventAct& act : start.m_Pages[0].m_Acts) {
    EXPECT_EQ(EventActionKindAt(act.m_nKind).initialEvent, 1) << act.m_nKind;
    // The first parameter is the friend's number, and the act counts only with a positive second
    // one. Being a set, `joined` counts a friend added twice once, so a size of 4 means four
    // different friends.
    if (act.m_nKind == 23 && act.m_Params[1] > 0) joined.insert(act.m_Params[0]);
    if (act.m_nKind == 20) {
      ++goods;
      ASSERT_TRUE(SkillExists(act.m_Params[0], act.m_Params[1]));
      EXPECT_GT(SkillLists()[0].m_Skills[static_cast<std::size_t>(act.m_Params[1])].m_nPrice, 0);
    }
  }
  EXPECT_EQ(joined.size(), 4u);
  EXPECT_GT(goods, 0);
  int leaders = 0;
  for (int number : joined) {
    const cFriend& f = FriendList().at(number);
    EXPECT_FALSE(f.m_strName.empty());
    // The flag adds 0 or 1, so a sum of 1 means exactly one of the joined friends leads.
    leaders += f.m_bLeader;
  }
  EXPECT_EQ(leaders, 1);
}

TEST_F(SampleContentTest, TerrainHasCostsAndEffects) {
  ASSERT_GE(LandList().count(), 6);
  // Each counter grows by the 0 or 1 of a condition, and one land may raise several. The test asks
  // only that each sort of terrain occurs at least once.
  int slow = 0, blocked = 0, guarded = 0;
  // Entry 0 is included, so it too must name an existing battle background.
  for (const cLand& land : LandList()) {
    slow += land.m_nMoveCost > 1;
    blocked += land.m_bNoEntry;
    guarded += land.m_aParamCorrect[3] > 0;
    EXPECT_TRUE(land.m_nBattleBack > 0 && land.m_nBattleBack < ProjectDatabase().m_Backs.count());
  }
  EXPECT_GT(slow, 0);
  EXPECT_GT(blocked, 0);
  EXPECT_GT(guarded, 0);
}

TEST_F(SampleContentTest, EveryFileTheRecordsNameExists) {
  const cSystem& system = CurrentSystem();
  for (const std::string& path : system.m_SoundFiles) EXPECT_TRUE(PathExists(path)) << path;
  const cDatabase& db = ProjectDatabase();
  // The media lists are checked from entry 1 on; number 0 stands for none, as with a stage's
  // music.
  for (int i = 1; i < db.m_Sounds.count(); ++i) EXPECT_TRUE(PathExists(db.m_Sounds.at(i).m_strPath));
  for (int i = 1; i < db.m_Bgms.count(); ++i) EXPECT_TRUE(PathExists(db.m_Bgms.at(i).m_strPath));
  for (int i = 1; i < db.m_Backs.count(); ++i) EXPECT_TRUE(PathExists(db.m_Backs.at(i).m_strPath));
  for (int i = 1; i < db.m_Pictures.count(); ++i) EXPECT_TRUE(PathExists(db.m_Pictures.at(i).m_strPath));
  for (int slot = 0; slot < 5; ++slot) EXPECT_GT(system.m_Bgm.at(slot), 0) << slot;
  // The transparent colour is magenta.
  EXPECT_EQ(static_cast<unsigned char>(system.m_byTransparentR), 255);
  // In a signed byte 255 would read as -1; the casts make the comparison hold either way.
  EXPECT_EQ(static_cast<unsigned char>(system.m_byTransparentG), 0);
  EXPECT_EQ(static_cast<unsigned char>(system.m_byTransparentB), 255);
}

TEST_F(SampleContentTest, SystemTermsAndMenusStayAtTheirDefaults) {
  const cSystem& system = CurrentSystem();
  ASSERT_EQ(system.m_Terms.count(), kSystemTermCount);
  for (int i = 0; i < kSystemTermCount; ++i) EXPECT_EQ(system.m_Terms.at(i), kDefaultSystemTerms[i]) << i;
  for (const SystemMenuInfo& info : kSystemMenus) {
    // `menu` is a pointer to a member of cSystem, so one loop can go through all the menus in the
    // table.
    const VECTOR_CLASS<cCmd>& menu = system.*(info.menu);
    int n = 0;
    // The default texts end with a null pointer. After the loop n is their number, and comparing
    // it with the menu's count catches extra commands, which the loop itself would not see.
    for (; info.texts[n] != nullptr; ++n) {
      ASSERT_LT(n, menu.count()) << info.caption;
      EXPECT_EQ(menu.at(n).m_strText, info.texts[n]) << info.caption;
      EXPECT_TRUE(menu.at(n).m_bShow) << info.caption;
    }
    EXPECT_EQ(menu.count(), n) << info.caption;
  }
  // The title menu's four commands match the four rows of the title-menu picture.
  EXPECT_TRUE(system.m_bShowGameModeImage);
  EXPECT_EQ(system.m_TitleMenu.count(), 4);
}

TEST_F(SampleContentTest, RandomNameListsLoad) {
  VECTOR_CLASS<VECTOR_CLASS<std::string>> lists;
  LoadRandomNames(lists);
  ASSERT_EQ(lists.count(), 2);
  for (const auto& list : lists) {
    EXPECT_GE(list.count(), 8);
    // The length is in bytes, not characters, so a name in a multi-byte encoding reaches 16
    // sooner.
    for (const std::string& name : list) EXPECT_TRUE(!name.empty() && name.size() <= 16);
  }
  for (const cFriend& f : FriendList())
    if (f.m_bRandomName) {
      // The file number is an index into the lists just loaded, so with two lists only 0 and 1
      // pass.
      EXPECT_LT(f.m_nRandomNameFile, lists.count());
    }
}

// WindowMode 2: the resizable window that every new project asks for.
TEST_F(SampleContentTest, SystemIniAsksForAResizableWindowAtSixtyFramesWithoutTheFpsBox) {
  // Read as raw bytes so that the line endings stay as they are on disk. They are part of each
  // match: FrameRate=600 would not pass for FrameRate=60.
  std::string ini = m_folder.ReadBytes("System.ini");
  for (const char* line : {"WindowMode=2\r\n", "FrameRate=60\r\n", "ShowFps=0\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line;
  // Six bytes are the four letters with CR and LF, so nothing may follow this line, not even an
  // empty one.
  EXPECT_EQ(ini.substr(ini.size() - 6), "Exit\r\n");
}

}  // namespace
