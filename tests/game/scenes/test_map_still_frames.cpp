// The stage map leaving out the frames that would repeat its picture while it waits for a key:
// the events' blink keeps its period and phase across the frames left out, in the pre-stage menu
// on the game thread and under the opening message on the event thread, and a key is answered
// by the frame it comes in. Presents are watched through the present sink on the fake clock.

#include "game/core/game_loop.h"
#include "platform/gfx/present_sink.h"
#include "platform/sys/clock.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventPage.h"
#include "tests/game/scenes/map_scene_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace map_scene_test;

namespace {

class MapStillFramesTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    SetPresentSink([this](const std::uint32_t*, int, int, const FrameChange& change) {
      if (change.endRow <= change.firstRow) return;
      changedFrames.push_back(harness ? harness->frame() : -1);
      changedAt.push_back(harness ? harness->now() : 0);
      if (onChange) onChange();
    });
  }
  void TearDown() override {
    SetPresentSink(nullptr);
    MapSceneTest::TearDown();
  }

  // The stage's events (at (17..19, 14), outside the view of the start, with the sheet's empty
  // graphic 0) moved 9 cells left and 5 up, into the view right of the party's window, showing
  // the sheet's flag (graphic 2, a darker and a lighter blue), which blinks.
  static void EventsIntoView() {
    for (cEvent& event : ProjectStage().m_Events) {
      event.m_nX -= 9;
      event.m_nY -= 5;
      for (cEventPage& page : event.m_Pages) page.m_nGraphic = 2;
    }
  }

  // Enters the stage and runs until the pre-stage menu waits, with no scene switch pending (the
  // game loop rests only then).
  void OpenSteady() {
    Open();
    SceneManager().m_nNextScene = kSceneMap;
  }

  // Presents that changed the picture: the harness's frame number and the fake clock's moment.
  std::vector<int> changedFrames;
  std::vector<DWORD> changedAt;
  std::function<void()> onChange;
};

// The pre-stage menu: first every frame runs and the blink changes the picture every 30 frames;
// then the game loop's rest leaves out the frames between, and the picture changes at the same
// frame numbers, continuing the same phase, besides the frame of a key (the arrow moves down a
// row there). Pictures of frames left out, one in each half of the blink, are saved.
TEST_F(MapStillFramesTest, ThePreparationMenuLeavesOutItsStillFramesAndKeepsTheBlink) {
  EventsIntoView();
  OpenSteady();
  harness->RunScene(5);
  changedFrames.clear();
  harness->RunScene(120);
  const std::vector<int> every = changedFrames;
  ASSERT_GE(every.size(), 3u) << "the events' blink changes the picture";
  for (std::size_t i = 1; i < every.size(); ++i) ASSERT_EQ(every[i] - every[i - 1], 30);

  const int last = every.back();
  const int key = last + 30 * 3 + 12;
  harness->keys().Tap(key, VK_DOWN);
  harness->SaveAt(last + 30 + 15, OutputPng("map_still_prestage_blink_a.png"));
  harness->SaveAt(last + 30 * 2 + 15, OutputPng("map_still_prestage_blink_b.png"));
  const int rowBefore = GameCursor().m_pCurrent->nRow;
  const int start = harness->frame();
  changedFrames.clear();
  const int run = harness->RunSceneResting(240);
  std::vector<int> expected;
  for (int f = last + 30; f < start + 240; f += 30) expected.push_back(f);
  expected.push_back(key);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(changedFrames, expected);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, rowBefore + 1) << "the key was read";
  // Per blink the frame that changes and the one that finds it repeated; the key's two frames.
  EXPECT_LE(run, 2 * 8 + 4);
  EXPECT_GE(StillFrameRests(), 1);
  EXPECT_EQ(harness->saved().size(), 2u);
}

// With no event in the view nothing blinks: the pre-stage menu rests through all its frames
// but those of a key, whose own frame moves the arrow.
TEST_F(MapStillFramesTest, ThePreparationMenuWithNothingBlinkingRestsUntilAKey) {
  OpenSteady();
  harness->RunScene(5);
  const int key = harness->frame() + 150;
  harness->keys().Tap(key, VK_DOWN);
  changedFrames.clear();
  const int run = harness->RunSceneResting(240);
  EXPECT_EQ(changedFrames, std::vector<int>{key});
  EXPECT_LE(run, 4);
}

// The opening message waiting for the decide key on the event thread: its frames run until a
// moment, then the rest is allowed. The blink changes the picture every 500 ms throughout, and
// the key that comes at a frame's moment during a rest is read by a frame starting at once,
// which takes the message.
TEST_F(MapStillFramesTest, TheOpeningMessageRestsBetweenBlinksAndReadsTheKeyAtItsMoment) {
  bool rests = false;
  DWORD keyAt = 0, pressedAt = 0;
  std::string messageAtPress = "-", messageAfter = "-";
  auto shownMessage = [] {
    const EVENT_WINDOWS& windows = MapScene()->Windows();
    return windows.MessageList.empty() ? std::string() : windows.MessageList.begin()->m_strRawText;
  };
  int framesBeforeKey = 0, framesResting = 0;
  DWORD settledAt = 0;
  std::size_t changesAtSwitch = 0;
  std::vector<std::string> pictures;
  onChange = [&] {
    if (rests && pressedAt == 0 && pictures.size() < 2) {
      pictures.push_back(OutputPng(pictures.empty() ? "map_still_message_blink_a.png" : "map_still_message_blink_b.png"));
      ASSERT_TRUE(SceneHarness::SavePng(pictures.back()));
    }
  };
  int pressFrame = -1;
  cMapScene::SetEventFrameHook([&] {
    const int n = eventFrames++;
    const DWORD now = harness->now();
    if (keyAt == 0) {
      ++framesBeforeKey;
      if (n == 30) settledAt = now;  // the fade-in is over, the message waits
      if (n == 90 && !changedAt.empty()) {
        // From here on the rest is allowed; the key comes at a frame's moment, 12 frames past
        // the fourth blink from the last change.
        rests = true;
        changesAtSwitch = changedAt.size();
        keyAt = changedAt.back() + 500 * 3 + 200;
      }
    } else if (now < keyAt) {
      ++framesResting;
    }
    ScriptedKeys& keys = harness->keys();
    if (keyAt != 0 && now >= keyAt) {
      if (pressedAt == 0) {
        pressedAt = now;
        pressFrame = n;
        messageAtPress = shownMessage();
        keys.Press(kEventFrameBase + n, 'Z');
      } else if (n == pressFrame + 1 || (n - pressFrame) % 16 == 1) {
        if (n == pressFrame + 1) messageAfter = shownMessage();
        keys.Release(kEventFrameBase + n, 'Z');
      } else if ((n - pressFrame) % 16 == 0) {
        keys.Press(kEventFrameBase + n, 'Z');
      }
    }
    keys.Advance(kEventFrameBase + n);
  });
  EventsIntoView();
  Start(kSceneMap);
  // In place of the harness's: the rest from the switch on, its wait ended by the key's moment.
  SetFrameRestAllowed([&rests] { return rests; });
  SetStillFramesWait([&](DWORD ms) {
    const DWORD now = harness->now();
    if (keyAt != 0 && keyAt - now < ms) {
      if (keyAt != now) Sleep(keyAt - now);
      return true;
    }
    Sleep(ms);
    return false;
  });
  ASSERT_TRUE(RunUntilPhase(cMapScene::kPreStageMenu, 400));
  ASSERT_NE(keyAt, 0u) << "the message waited 90 frames";

  // The blink's changes from the settled message to the key: before and after the switch.
  std::vector<DWORD> blinks;
  std::size_t blinksBeforeSwitch = 0;
  for (std::size_t i = 0; i < changedAt.size(); ++i) {
    if (changedAt[i] < settledAt || changedAt[i] > keyAt) continue;
    blinks.push_back(changedAt[i]);
    if (i < changesAtSwitch) ++blinksBeforeSwitch;
  }
  ASSERT_GE(blinksBeforeSwitch, 1u);
  ASSERT_EQ(blinks.size(), blinksBeforeSwitch + 3);
  for (std::size_t i = 1; i < blinks.size(); ++i)
    EXPECT_EQ(blinks[i] - blinks[i - 1], 500u) << "change " << i << (i >= blinksBeforeSwitch ? ", resting" : "");
  EXPECT_EQ(pressedAt, keyAt) << "the frame that read the key began at its moment";
  EXPECT_FALSE(messageAtPress.empty());
  EXPECT_NE(messageAfter, messageAtPress) << "that frame took the message";
  // Four blinks and 12 frames while resting: two frames per blink (the change and its repeat).
  EXPECT_LE(framesResting, 2 * 4 + 2);
  EXPECT_GE(framesBeforeKey, 90);
  EXPECT_EQ(pictures.size(), 2u);
}

}  // namespace
