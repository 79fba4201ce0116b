// The world-map scene on the generated sample (a 20 x 15 map, start cell (3, 8), stage 1 at
// (5, 4) that is not passable before it is cleared): walking with one direction a frame, roads
// and walls of world events against the chips, a map smaller than the screen, the stage
// confirmation (accept loads the stage for the map scene, decline steps back), a cleared stage
// that cannot be replayed, stage files that do not load, a party without a leader and a stage
// number outside the cleared flags.

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/title/new_game.h"
#include "game/scenes/worldmap/cWorldMapScene.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/records/cStage.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/game/scenes/sample_scene_fixture.h"

namespace {

constexpr int kFadeFrames = 12;

// Null when the manager holds no world-map scene or one of another type, so Open asserts on it
// before the tests use the pointer.
cWorldMapScene* World() { return dynamic_cast<cWorldMapScene*>(SceneManager().Scene(kSceneWorldMap)); }

int PartyX() { return GameCursor().m_pCurrent->nColumn; }
int PartyY() { return GameCursor().m_pCurrent->nRow; }

// Looks only at each event's first page and falls back to the first event when no stage matches,
// so the event list must not be empty. The reference points into the project's map, so an edit
// reaches the map itself. Changing m_nStageNum through it also changes what a later call finds.
cWorldEventPage& StagePage(int stage) {
  for (cWorldEvent& event : ProjectWorldMap().m_Events)
    if (event.m_Pages[0].m_nStageNum == stage) return event.m_Pages[0];
  return ProjectWorldMap().m_Events[0].m_Pages[0];
}

// The event is copied into the map, so the result refers to the stored copy. It holds until the
// next push_back, which may move the vector's elements; set further fields at once.
cWorldEvent& AddEvent(int x, int y, int kind) {
  cWorldEvent event;
  event.m_nX = x;
  event.m_nY = y;
  event.m_Pages[0].m_nType = kind;
  ProjectWorldMap().m_Events.push_back(event);
  return ProjectWorldMap().m_Events.back();
}

class WorldMapSceneTest : public SampleSceneTest {
 protected:
  // An ASSERT in the base SetUp returns only from that function, hence the check before going on.
  // The first member with a non-zero class becomes leader, because a party without one is refused
  // at a stage.
  void SetUp() override {
    SampleSceneTest::SetUp();
    if (HasFatalFailure()) return;
    StartNewGame(startEvent);
    for (int i = 0; i < PartyMembers().count(); ++i)
      if (PartyMembers()[i].m_nClass != 0) {
        GameParty().SetLeader(i);
        break;
      }
  }
  // The cell is written before Start because the scene places the party from it. Open also asserts
  // kSelect, so it suits only visits that begin without a question. A failed ASSERT here leaves
  // Open but not the calling test.
  void Open(int x, int y) {
    GameParty().m_nWorldX = x;
    GameParty().m_nWorldY = y;
    Start(kSceneWorldMap);
    harness->RunScene(kFadeFrames);
    ASSERT_NE(World(), nullptr);
    ASSERT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  }
  // The frame number is read once, so all the keys fall on the same frame and count as pressed
  // together. Two frames are then run, the tapped one and the next.
  void Hold(std::initializer_list<int> keys) {
    int frame = harness->frame();
    for (int key : keys) harness->keys().Tap(frame, key);
    harness->RunScene(2);
  }
};

TEST_F(WorldMapSceneTest, LeftAndDownTogetherMoveLeftOnlyAndTheViewFollows) {
  Open(3, 8);
  // The picture is requested by frame number, so this must come before Hold runs that frame.
  harness->SaveAt(harness->frame() + 1, OutputPng("world_map.png"));
  Hold({VK_LEFT, VK_DOWN});
  EXPECT_EQ(PartyX(), 2);
  EXPECT_EQ(PartyY(), 8);
  EXPECT_EQ(World()->Facing(), 2);
  // The party is drawn at column 9, row 7 of the screen, and the scroll is its cell minus that: 2
  // - 9 = -7 and 8 - 7 = 1. The scroll is not held at the map's edge.
  EXPECT_EQ(World()->ScrollX(), 2 - 9);
  EXPECT_EQ(World()->ScrollY(), 8 - 7);
  EXPECT_EQ(GameParty().m_nWorldCursorX, 3);  // the cell it came from
}

TEST_F(WorldMapSceneTest, RoadsNeverBlockWallsAlwaysDoAndHiddenEventsLeaveItToTheChip) {
  // (1, 8) and (0, 8) are sea, (2, 9) grass.
  AddEvent(1, 8, 1);                                  // a road on the sea
  AddEvent(2, 9, 2);                                  // a wall on grass
  AddEvent(0, 8, 1).m_Pages[0].m_nNeedStage = 999;    // a road that does not show yet
  // From (2, 8) the wall stops the step down although (2, 9) is grass, and the road lets the party
  // onto the sea at (1, 8). The next step left fails because a page that does not show has no say.
  Open(2, 8);
  Hold({VK_DOWN});
  EXPECT_EQ(PartyY(), 8);
  EXPECT_EQ(World()->Facing(), 0);  // turned, not moved
  Hold({VK_LEFT});
  EXPECT_EQ(PartyX(), 1);
  Hold({VK_LEFT});
  EXPECT_EQ(PartyX(), 1);  // the hidden road leaves (0, 8) to its sea chip
  ASSERT_NE(World()->ActivePage(), nullptr);
  EXPECT_EQ(World()->ActivePage()->m_nType, 1);  // still on the road
}

TEST_F(WorldMapSceneTest, AMapSmallerThanTheScreenKeepsThePartyInside) {
  cWorldMap& world = ProjectWorldMap();
  // The cells now run from (0, 0) to (4, 3), so the sample's stage at (5, 4) would lie outside and
  // the events are cleared. With no events left, StagePage must not be called in this test.
  world.Resize(5, 4);
  world.ClearCells();
  world.m_Events.clear();
  Open(4, 3);
  Hold({VK_RIGHT});
  Hold({VK_DOWN});
  EXPECT_EQ(PartyX(), 4);
  EXPECT_EQ(PartyY(), 3);
  // Four steps left and three up reach the corner; the extra presses push against the edge and
  // must change nothing.
  for (int i = 0; i < 7; ++i) Hold({VK_LEFT});
  for (int i = 0; i < 6; ++i) Hold({VK_UP});
  EXPECT_EQ(PartyX(), 0);
  EXPECT_EQ(PartyY(), 0);
  EXPECT_EQ(World()->ScrollX(), -9);
  EXPECT_EQ(World()->ScrollY(), -7);
}

TEST_F(WorldMapSceneTest, AnUnclearedStageAsksAndAcceptingLoadsItForTheMapScene) {
  Open(4, 4);
  Hold({VK_RIGHT});
  ASSERT_EQ(World()->m_nState, cWorldMapScene::kConfirm);
  EXPECT_EQ(World()->SubState(), cWorldMapScene::kChoose);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, 1);  // on "decline"
  // The stage is already loaded while the question is open, before any answer. A second, separate
  // load of the same file gives the name to compare with.
  EXPECT_TRUE(cWorldMapScene::StageLoaded());
  cStage expected;
  ASSERT_TRUE(expected.LoadFile(StagePage(1).m_strStageFile));
  EXPECT_EQ(ProjectStage().m_strName, expected.m_strName);
  harness->SaveAt(harness->frame() + 1, OutputPng("world_map_confirm.png"));
  Hold({VK_UP});
  // Drops the sounds made so far, so that the next check sees only the one for the decision.
  TakeSounds();
  Hold({'Z'});
  EXPECT_EQ(TakeSounds(), std::vector<int>{1});
  ASSERT_TRUE(RunUntilScene(kSceneMap));
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneWorldMap);
  EXPECT_EQ(GameParty().m_nStageEventNum, 1);
  // The accepted stage is recorded in the party together with its own cell (5, 4), not the cell
  // (4, 4) the party came from.
  EXPECT_EQ(GameParty().m_nStageEvent, 0);
  EXPECT_EQ(GameParty().m_nWorldX, 5);
  EXPECT_EQ(GameParty().m_nWorldY, 4);
}

// Covers both ways to refuse: deciding on "decline" and pressing cancel, which has its own sound,
// 2. Both return the party to (4, 4), and stepping onto the stage again asks again.
TEST_F(WorldMapSceneTest, DecliningStepsBackToTheCellThePartyCameFrom) {
  Open(4, 4);
  Hold({VK_RIGHT});
  ASSERT_EQ(World()->m_nState, cWorldMapScene::kConfirm);
  Hold({'Z'});  // the cursor starts on "decline"
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  EXPECT_EQ(PartyX(), 4);
  EXPECT_EQ(GameParty().m_nWorldX, 4);
  Hold({VK_RIGHT});
  ASSERT_EQ(World()->m_nState, cWorldMapScene::kConfirm);
  TakeSounds();
  Hold({'X'});
  EXPECT_EQ(TakeSounds(), std::vector<int>{2});
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  EXPECT_EQ(PartyX(), 4);
  EXPECT_EQ(SceneManager().m_nScene, kSceneWorldMap);
}

TEST_F(WorldMapSceneTest, AClearedStageThatCannotBeReplayedIgnoresDecideButCanBeCrossed) {
  // Both settings matter: the cleared flag makes the stage's cell passable, and the replay flag of
  // 0 keeps it from asking.
  StagePage(1).m_bReplay = 0;
  GameParty().m_Cleared[1] = 1;
  Open(4, 4);
  Hold({VK_RIGHT});
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  EXPECT_EQ(PartyX(), 5);
  Hold({'Z'});
  Hold({'Z'});
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  Hold({VK_RIGHT});
  EXPECT_EQ(PartyX(), 6);
}

TEST_F(WorldMapSceneTest, StageFilesThatDoNotLoadAreNamedAndThePartyStaysOnTheMap) {
  // A file that does not exist, a path that climbs out with "..", and an absolute path must all
  // end the same way: one box naming the file and no stage loaded.
  struct Case {
    const char* file;
  } cases[] = {{"data\\stg\\missing.stg2"}, {"..\\outside.stg2"}, {"/etc/passwd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    StagePage(1).m_strStageFile = c.file;
    // The boxes are counted for each case, so those of the case before must go first.
    boxes.texts.clear();
    Open(4, 4);
    Hold({VK_RIGHT});
    ASSERT_EQ(World()->m_nState, cWorldMapScene::kConfirm);
    EXPECT_FALSE(cWorldMapScene::StageLoaded());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], std::string("ステージファイル ") + c.file + " が読み込めません！");
    // Even accepting does not leave the map: with no stage loaded, the party steps back to (4, 4)
    // as if it had declined.
    Hold({VK_UP});
    Hold({'Z'});
    EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
    EXPECT_EQ(PartyX(), 4);
    // Ends this visit, so that the next Open starts with a new harness and a new scene.
    harness.reset();
    SceneManager().DeleteAll();
  }
}

TEST_F(WorldMapSceneTest, WithoutALeaderTheStageIsRefusedUntilDecide) {
  for (cFriend& unit : PartyMembers()) unit.m_bLeader = 0;
  Open(4, 4);
  Hold({VK_RIGHT});
  Hold({VK_UP});
  TakeSounds();
  Hold({'Z'});
  // Sound 1 is the decision on "accept", and 3 follows it as the refusal. The scene then waits in
  // kNoLeader for another decision before the party steps back.
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(World()->SubState(), cWorldMapScene::kNoLeader);
  Hold({'Z'});
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  EXPECT_EQ(PartyX(), 4);
  EXPECT_EQ(SceneManager().m_nScene, kSceneWorldMap);
}

TEST_F(WorldMapSceneTest, StageNumbersAndConditionsOutsideTheFlagsAreRefused) {
  // StagePage(1) finds nothing by that number after this line, so the page must not be looked up
  // that way again. The other page gets a bad condition and a bad variable, to go through the same
  // check when the scene opens.
  StagePage(1).m_nStageNum = 5000;
  StagePage(2).m_nNeedStage = -1;
  StagePage(2).m_nGVal = 123456;
  Open(4, 4);
  EXPECT_TRUE(ReportHas("world event at (5, 4): stage 5000, cleared-stage condition 0 or common variable 0 "
                        "out of range; the page is refused"));
  // A refused page acts as if it were not there: the party walks onto (5, 4), and neither arriving
  // nor deciding opens a question.
  Hold({VK_RIGHT});
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
  EXPECT_EQ(PartyX(), 5);
  Hold({'Z'});
  EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
}

TEST_F(WorldMapSceneTest, AfterATurnBackThePartyReturnsToItsCellUnlessTheStageIsCleared) {
  for (bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "not cleared");
    GameParty().m_Cleared[1] = cleared ? 1 : 0;
    // The party opens on the stage at (5, 4) with (4, 4) as the cell it came from. Uncleared, it
    // is put back on column 4; cleared, it stays on 5. The flag is reset either way, so the return
    // happens once.
    GameParty().m_bWentBack = 1;
    GameParty().m_nWorldCursorX = 4;
    GameParty().m_nWorldCursorY = 4;
    Open(5, 4);
    EXPECT_EQ(GameParty().m_bWentBack, 0);
    EXPECT_EQ(PartyX(), cleared ? 5 : 4);
    EXPECT_EQ(World()->m_nState, cWorldMapScene::kSelect);
    harness.reset();
    SceneManager().DeleteAll();
  }
}

TEST_F(WorldMapSceneTest, ThePartyAlternatesItsTwoWalkFramesEvery40Frames) {
  Open(3, 8);
  // The party's cell on the screen: column 9 and row 7 of 32-pixel cells, so x = 288 and y = 224.
  auto sprite = [] { return SceneHarness::Capture(288, 224, 32, 32); };
  int start = cWorldMapScene::WalkCounter();
  // The counter is read and not assumed, and start must not exceed 41 for this to be a valid
  // number of frames. The party stands still throughout, so only the walk frame can change the
  // captured pixels.
  harness->RunScene(41 - start);  // the counter is now 41: the second frame
  CanvasRegion second = sprite();
  harness->RunScene(40);          // 80 wraps to 0, now 1: the first frame again
  CanvasRegion first = sprite();
  EXPECT_GT(first.Differences(second), 0);
  harness->RunScene(40);
  EXPECT_EQ(sprite().Differences(second), 0);
}

TEST_F(WorldMapSceneTest, AMoveBackToTheViewOfAnEarlierVisitRedrawsTheMap) {
  // The strip ends at y = 200, above the party's cell at 224, so its facing and walk frame cannot
  // affect the comparison.
  auto view = [] { return SceneHarness::Capture(0, 0, 640, 200); };
  auto leave = [this] {
    harness.reset();
    SceneManager().DeleteAll();
  };
  Open(2, 8);
  CanvasRegion expected = view();
  leave();
  Open(3, 8);
  Hold({VK_LEFT});  // the view of (2, 8)
  leave();
  Open(1, 8);
  Hold({VK_RIGHT});  // the same view again, in another visit
  ASSERT_EQ(PartyX(), 2);
  EXPECT_EQ(view().Differences(expected), 0);
}

TEST_F(WorldMapSceneTest, NearTheTopLeftCornerTheBackgroundPictureStartsAtTheMapsCorner) {
  // Party at (0, 0): the scroll is (-9, -7), so the map's top-left pixel is at (288, 224). Left
  // of and above it only the rearmost background shows, with or without the picture.
  auto outside = [] { return SceneHarness::Capture(0, 0, 288, 224); };
  Open(0, 0);
  EXPECT_EQ(World()->ScrollX(), -9);
  EXPECT_EQ(World()->ScrollY(), -7);
  CanvasRegion without = outside();
  harness.reset();
  SceneManager().DeleteAll();
  // Set between the two visits, so that the captures differ only in the use of the picture.
  ProjectWorldMap().m_bUseBackImage = 1;
  ProjectWorldMap().m_strBackImage = "image\\WorldBack.png";
  Open(0, 0);
  harness->SaveAt(harness->frame(), OutputPng("world_map_corner.png"));
  harness->RunScene(1);
  EXPECT_EQ(outside().Differences(without), 0);
}

TEST_F(WorldMapSceneTest, CancelGoesToTheFormationScene) {
  Open(3, 8);
  TakeSounds();
  Hold({'X'});
  // Cancel while walking plays 4, unlike cancel in the stage question, which plays 2.
  EXPECT_EQ(TakeSounds(), std::vector<int>{4});
  ASSERT_TRUE(RunUntilScene(kSceneReady));
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneWorldMap);
}

}  // namespace
