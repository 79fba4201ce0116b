/*
 * Prepares a complete project on disk and in the global records so that tests can run the title,
 * option and world-map scenes frame by frame. SetUp copies the files, loads the records, then
 * creates images and fonts and installs the recording hooks and scene factories. Start selects a
 * scene and creates the harness, which Tap and RunUntilScene depend on. TearDown detaches the
 * hooks and factories, because they point into the fixture.
 */
#include "tests/game/scenes/sample_scene_fixture.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/party/save_slots.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/option/cOptionScene.h"
#include "game/scenes/title/cTitleScene.h"
#include "game/scenes/worldmap/cWorldMapScene.h"
#include "game/sound/sound_effects.h"
#include "game/text/Font.h"
#include "game/user/cOption.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"

#include <cstring>
#include <filesystem>

namespace {

// Loads the records in stages, refreshing the project context in between so that later files are
// read with the earlier lists already taken into account. A failed ASSERT leaves only this
// function, so the caller has to test for it.
void LoadProjectLikeStartUp(cEvent& startEvent) {
  ASSERT_TRUE(ProjectDatabase().LoadFiles());
  ASSERT_TRUE(LoadFresh(CurrentSystem(), ProjectPaths[kPathSystem]));
  RefreshProjectContext();
  InstallGameUnitRules();
  ASSERT_TRUE(LoadFreshList(LandList(), ProjectPaths[kPathLand]));
  ASSERT_TRUE(LoadFreshList(SkillLists(), ProjectPaths[kPathSkill]));
  RefreshProjectContext();
  ASSERT_TRUE(LoadFreshList(ClassList(), ProjectPaths[kPathClass]));
  RefreshProjectContext();
  ASSERT_TRUE(LoadFreshList(FriendList(), ProjectPaths[kPathFriend]));
  ASSERT_TRUE(LoadFreshList(EnemyList(), ProjectPaths[kPathEnemy]));
  RefreshProjectContext();
  // Numbers are set from list positions, so they agree with the index whatever the files held.
  for (int i = 0; i < FriendList().count(); ++i) FriendList()[i].m_nNumber = i;
  for (int i = 0; i < EnemyList().count(); ++i) EnemyList()[i].m_nNumber = i;
  for (int i = 0; i < ClassList().count(); ++i) ClassList()[i].m_nReserved = i;
  // Entry 0 of both unit lists is put in class 0 before the loop below applies classes to the
  // friends.
  FriendList()[0].m_nClass = 0;
  EnemyList()[0].m_nClass = 0;
  for (cFriend& unit : FriendList()) unit.ApplyClass(0);
  SetCharaListsLoaded(true);
  ASSERT_TRUE(LoadFresh(ProjectWorldMap(), ProjectPaths[kPathWorldMap]));
  ASSERT_TRUE(LoadFresh(startEvent, ProjectPaths[kPathStartEvent]));
}

}  // namespace

void SampleSceneTest::SetUp() {
  RendererTest::SetUp();
  std::error_code error;
  // Working on a copy keeps the tests' writes out of the sample folder. Errors come back in the
  // code instead of as an exception, and the ASSERT below reports them.
  std::filesystem::copy(DRAVENFOLD_SAMPLE_FOLDER, folder->path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  ASSERT_FALSE(error) << error.message();
  // Saves and reports that came along with the copy are removed, so each test starts without them.
  // A missing entry is no error for remove_all; user_data is then created again, empty.
  for (const char* left : {"user_data", "Report_Game.txt", "EC_Game.txt"})
    std::filesystem::remove_all(std::filesystem::path(folder->path()) / left, error);
  std::filesystem::create_directories(std::filesystem::path(folder->path()) / "user_data");
  LoadProjectLikeStartUp(startEvent);
  // Stops here if a load failed, since the steps below need the loaded records.
  if (HasFatalFailure()) return;
  const cSystem& system = CurrentSystem();
  // Set before the images are loaded, so the project's transparent colour is already in force for
  // them.
  DDSetTransmit(static_cast<BYTE>(system.m_byTransparentR), static_cast<BYTE>(system.m_byTransparentG),
                static_cast<BYTE>(system.m_byTransparentB));
  ASSERT_TRUE(LoadImages(images, StartupImages, kStartupImageCount));
  FONT_TABLE table[kFontCount];
  // The face names are replaced in a local copy, which leaves the shared table unchanged for other
  // tests.
  std::memcpy(table, FontTable, sizeof table);
  for (FONT_TABLE& t : table) std::strcpy(t.szFace, "IPAGothic");
  ASSERT_TRUE(CreateFonts(g_Fonts, table, kFontCount));
  ClearPartyMembers();
  GameParty() = cParty();
  GameOption() = cOption();
  ResetSaveSlotList();
  // The earlier backend is kept so that TearDown can put it back; until then boxes are logged and
  // answered without a person.
  m_previousBoxes = SetMessageBoxBackend(&boxes);
  SetPlaySeSender([this](int number) { sounds.push_back(number); });
  // The title scene is built from this fixture's own start event, so the factory must not outlive
  // the fixture.
  SCENE_MANAGER::SetFactory(kSceneTitle, [this] { return new cTitleScene(startEvent); });
  SCENE_MANAGER::SetFactory(kSceneOption, [] { return new cOptionScene; });
  SCENE_MANAGER::SetFactory(kSceneWorldMap, [] { return new cWorldMapScene; });
  SceneManager().m_nTitleChoice = 0;
}

void SampleSceneTest::TearDown() {
  // An EXPECT rather than an ASSERT, so the cleanup below runs even when the check fails.
  EXPECT_EQ(report->FirstBadIndexLine(), "") << "a list was read outside its bounds";
  harness.reset();
  SCENE_MANAGER& scenes = SceneManager();
  scenes.DeleteAll();
  // Clears the factory of each scene id, not just the three set above, so one registered by a test
  // goes too.
  for (int id = 0; id < kSceneCount; ++id) SCENE_MANAGER::SetFactory(id, nullptr);
  scenes.m_nScene = scenes.m_nNextScene = scenes.m_nPrevScene = 0;
  scenes.m_nTitleChoice = 0;
  scenes.m_nLastBgm = scenes.m_nLastBgmFlag = 0;
  SetPlaySeSender(nullptr);
  SetMessageBoxBackend(m_previousBoxes);
  GameCursor().Reset();
  // Fonts are released after the scenes are deleted and before the base fixture is torn down.
  for (Font& font : g_Fonts) font.Release();
  RendererTest::TearDown();
}

// The scene id is set before the harness exists, so its first frame already runs that scene. A
// second call replaces the harness and ends the reference returned earlier.
SceneHarness& SampleSceneTest::Start(int id) {
  SceneManager().m_nScene = id;
  harness = std::make_unique<SceneHarness>(60);
  return *harness;
}

void SampleSceneTest::Tap(int virtualKey, int frames) {
  harness->keys().Tap(harness->frame(), virtualKey);
  harness->RunScene(frames);
}

// Checks before each frame and once after the last: with a limit of 200, up to 200 frames run, and
// a scene already current needs none.
bool SampleSceneTest::RunUntilScene(int id, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (SceneManager().m_nScene == id) return true;
    harness->RunScene(1);
  }
  return SceneManager().m_nScene == id;
}

std::vector<int> SampleSceneTest::TakeSounds() {
  std::vector<int> taken;
  taken.swap(sounds);
  return taken;
}

// Creates the folder if needed and returns the path only; writing the picture is left to the
// caller.
std::string SampleSceneTest::OutputPng(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}
