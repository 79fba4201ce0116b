// The formation scene's main menu and its small states, driven by keys through the harness: the
// refusals of scouting and revival without candidates, cancel leading to the world map, the
// leader, the configuration values and their bounds, quitting, and saving to a slot (the sound
// only after the file was written; a failed save keeps the old file and shows a message), and the
// waiting menu's repeated frames.

#include "tests/game/scenes/ready_scene_fixture.h"

#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/party_members.h"
#include "game/rules/party/save_slots.h"
#include "game/core/editor_notice.h"
#include "game/render/DD_CONTEXT.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "shared/containers/bad_index.h"
#include "shared/records/cTestPlay.h"
#include "game/text/Font.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

class ReadyMenuTest : public ReadySceneTest {
 protected:
  void SetUp() override {
    ReadySceneTest::SetUp();
    PutMember(0, "アレス", 5, {1, 2});
    PutMember(9, "リナ", 3, {4});
  }
};

TEST_F(ReadyMenuTest, ScoutAndReviveAreRefusedWithoutCandidates) {
  Start();
  // Scouting (command 4) and revival (command 5) with empty lists: sound 3, still the main menu.
  Choose(4);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
  EXPECT_EQ(Scene()->m_Cursor.m_Stack.count(), 1);
  Choose(5);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
  // With a candidate the scout command opens its state with a fresh cursor entry.
  GameParty().m_Scouts.push_back(MakeUnit("ガイ", 2));
  Choose(4);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1}));
  EXPECT_EQ(Scene()->m_nState, kReadyScout);
  EXPECT_EQ(Scene()->m_Cursor.m_Stack.count(), 2);
}

TEST_F(ReadyMenuTest, TheMainMenuIsDrawnAndCancelLeadsToTheWorldMap) {
  Start();
  Key(VK_DOWN);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{0}));
  SavePicture("formation_main_menu.png");
  // The menu window's first command and the party grid's first icon cell are not the ground.
  EXPECT_GT(Ink(64, 192, 128, 16), 0);
  EXPECT_NE(Screen(208, 192), Screen(0, 0));
  // The party-variable line shows both variables.
  EXPECT_EQ(BuildPtValLine(), "所持金 1000G  難易度 2");
  Key('X');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{2}));
  EXPECT_EQ(Scene()->m_nState, kReadyExit);
  harness->RunScene(60);
  EXPECT_EQ(SceneManager().m_nScene, kSceneWorldMap);
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneReady);
}

// The main menu waiting for a key shows the same picture frame after frame; the drawing device
// finds those frames repeated and draws none of them, and a key still changes the picture.
TEST_F(ReadyMenuTest, TheWaitingMenusFramesRepeatWithoutDrawing) {
  Start();
  harness->RunScene(10);
  const int repeated = lpDevice->framesRepeated();
  const CanvasRegion before = SceneHarness::Capture(0, 0, 640, 480);
  harness->RunScene(60);
  EXPECT_GE(lpDevice->framesRepeated() - repeated, 55);
  EXPECT_EQ(SceneHarness::Capture(0, 0, 640, 480).Differences(before), 0);
  EXPECT_TRUE(Scene()->WaitsForInputOnly()) << "the game loop may leave such frames out";
  Key(VK_DOWN);
  EXPECT_GT(SceneHarness::Capture(0, 0, 640, 480).Differences(before), 0) << "the cursor moved";
}

// The main menu over a background of map chips waits for input only while the background stands:
// one that scrolls, however slowly, keeps its frames.
TEST_F(ReadyMenuTest, TheMainMenuWaitsForInputOnlyWhileItsBackgroundStands) {
  struct Case {
    double scrollX, scrollY;
    bool waits;
  };
  for (const Case& c : {Case{0, 0, true}, Case{0.05, 0, false}, Case{0, -2, false}}) {
    cEdBack back;
    back.m_nDispType = 0;
    back.m_nChipWidth = 32;
    back.m_nChipHeight = 32;
    back.m_dScrollX = c.scrollX;
    back.m_dScrollY = c.scrollY;
    ProjectDatabase().m_Backs.clear();
    ProjectDatabase().m_Backs.push_back(back);
    CurrentSystem().m_nReadyBack = 0;
    SceneManager().DeleteAll();
    Start();
    harness->RunScene(10);
    EXPECT_EQ(Scene()->m_nState, kReadyMenu);
    EXPECT_EQ(Scene()->WaitsForInputOnly(), c.waits) << c.scrollX << ", " << c.scrollY;
  }
}

TEST_F(ReadyMenuTest, TheLeaderIsChosenOnTheGridAndEmptySlotsAreRefused) {
  Start();
  Choose(3);
  ASSERT_EQ(Scene()->m_nState, kReadyLeader);
  Key(VK_RIGHT);  // slot 1: empty
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(GetLeaderIndex(), -1);
  Keys({VK_DOWN});  // slot 9
  Key('Z');
  EXPECT_EQ(GetLeaderIndex(), 9);
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
  EXPECT_EQ(Scene()->m_Cursor.m_Stack.count(), 1);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, cCmd::GetCursorPos(3, Scene()->m_ReadyMenu));
}

TEST_F(ReadyMenuTest, ConfigurationValuesStayInBoundsAndCancelRestoresThem) {
  GameParty().m_nWindowColor = 355;
  Start();
  Choose(10);
  ASSERT_EQ(Scene()->m_nState, kReadyConfig);
  Key(VK_DOWN);  // window colour
  Key('Z');
  Keys({VK_RIGHT});  // +10 stops at 359
  EXPECT_EQ(GameParty().m_nWindowColor, 359);
  Key('X');  // cancel: back to 355
  EXPECT_EQ(GameParty().m_nWindowColor, 355);
  Key('Z');
  Keys({VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT,
        VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT,
        VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT,
        VK_LEFT});
  EXPECT_EQ(GameParty().m_nWindowColor, 0);
  Key('Z');  // kept
  EXPECT_EQ(GameParty().m_nWindowColor, 0);
  // Brightness within -255..255, transparency within 0..255; the difficulty within its variable.
  Key(VK_DOWN);
  Key('Z');
  for (int i = 0; i < 30; ++i) Key(VK_LEFT);
  EXPECT_EQ(GameParty().m_nWindowBrightness, -255);
  Key('Z');
  Key(VK_DOWN);
  Key('Z');
  for (int i = 0; i < 30; ++i) Key(VK_RIGHT);
  EXPECT_EQ(GameParty().m_nWindowAlpha, 255);
  Key('Z');
  Keys({VK_UP, VK_UP, VK_UP});
  Key('Z');
  for (int i = 0; i < 5; ++i) Key(VK_UP);
  EXPECT_EQ(GameParty().GetDifficulty(), 5);
  Key('Z');
  Key('X');
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
}

TEST_F(ReadyMenuTest, QuitOpensOnItsSecondRowAndLeadsToTheTitle) {
  Start();
  Choose(12);
  ASSERT_EQ(Scene()->m_nState, kReadyQuit);
  harness->RunScene(1);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);
  Key('Z');  // "やっぱりやめる"
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
  Choose(12);
  Key(VK_UP);
  Key('Z');
  EXPECT_EQ(Scene()->m_nState, kReadyExit);
  EXPECT_EQ(SceneManager().m_nNextScene, kSceneTitle);
}

TEST_F(ReadyMenuTest, SavesToTheChosenSlotAndTheSlotListShowsIt) {
  GameParty().m_nLastSaveSlot = 2;
  Start();
  Choose(7);
  ASSERT_EQ(Scene()->m_nState, kReadySave);
  harness->RunScene(1);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 2);  // opens on the last slot
  Key(VK_DOWN);  // slot 3 (file 04)
  TakeSounds();
  Key('Z');
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);  // the confirmation opens on its second row
  Key(VK_UP);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{12}));
  EXPECT_EQ(GameParty().m_nLastSaveSlot, 3);
  EXPECT_FALSE(folder->ReadBytes("user_data/SaveData04.dat").empty());
  // The list the load menu reads shows the slot with its money.
  VECTOR_CLASS<cSaveFileInfo> lines(kSaveSlotCount);
  ScanSaveSlots(lines);
  EXPECT_EQ(lines[3].m_bExists, 1);
  EXPECT_EQ(lines[2].m_bExists, 0);
  std::string line = FormatSaveSlotLine(lines[3]);
  EXPECT_NE(line.find("1000G"), std::string::npos) << line;
  Key('X');
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
}

TEST_F(ReadyMenuTest, AFailedSaveKeepsTheOldFileAndShowsAMessageWithoutTheSaveSound) {
  folder->WriteBytes("user_data/SaveData01.dat", "previous");
  for (cFriend& member : PartyMembers()) member.m_strHelp.assign(4000, 'h');
  GameParty().m_nLastSaveSlot = 0;
  Start();
  Choose(7);
  harness->RunScene(1);
  Key('Z');
  Key(VK_UP);
  TakeSounds();
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Key('Z');
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(folder->ReadBytes("user_data/SaveData01.dat"), "previous");
  EXPECT_EQ(Scene()->m_strMessage, "セーブできませんでした");
  Key('Z');  // the message closes: back in the slot list
  EXPECT_EQ(Scene()->m_nState, kReadySave);
  EXPECT_EQ(Scene()->m_nSub, 1);
}

TEST_F(ReadyMenuTest, TestPlayShowsAHiddenTrainingCommand) {
  struct Case { int testPlay, setting; int shown; };
  const Case cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 1}, {1, 2, 1}};
  int savedMode = bTestPlayMode;
  int savedSetting = ProjectTestPlay().m_nTraining;
  CurrentSystem().m_ReadyMenu[9].m_bShow = 0;
  for (const Case& c : cases) {
    bTestPlayMode = c.testPlay;
    ProjectTestPlay().m_nTraining = c.setting;
    cReadyScene scene;
    scene.Init();
    EXPECT_EQ(scene.m_ReadyMenu[9].m_bShow, c.shown) << c.testPlay << " " << c.setting;
    EXPECT_EQ(CurrentSystem().m_ReadyMenu[9].m_bShow, 0);  // the system's menu stays as it is
  }
  bTestPlayMode = savedMode;
  ProjectTestPlay().m_nTraining = savedSetting;
}

TEST_F(ReadyMenuTest, AMissingMapChipImageClosesTheWindow) {
  int closes = 0;
  SetMainWindowCloser([&closes](CloseStyle) { ++closes; });
  {
    cReadyScene scene;
    scene.Init();
  }
  EXPECT_EQ(closes, 0);
  std::remove("image/MapChip.bmp");
  {
    cReadyScene scene;
    scene.Init();
  }
  SetMainWindowCloser(nullptr);
  EXPECT_EQ(closes, 1);
}

}  // namespace
