// The game's host of the event engine: message actions of a stage page run on the event thread
// over the stage's event windows, and the stage music that a page changes is requested by the
// game thread. The clock is fake (sleeping advances it), no window or sound device opens.

#include "game/core/THREAD_CLASS.h"
#include "game/core/game_loop.h"
#include "game/event/GameEventHost.h"
#include "game/rules/event/cEventEngine.h"
#include "game/rules/map/cMapState.h"
#include "game/rules/party/cParty.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/windows/MessageWindow.h"
#include "platform/sys/clock.h"
#include "shared/records/cEvent.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "tests/game/windows/event_window_fixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<DWORD> gNow{1000};

class GameEventHostTest : public EventWindowTest {
 protected:
  void SetUp() override {
    EventWindowTest::SetUp();
    // Both threads sleep and present: a clock that either may advance.
    SetClockOverride([] { return gNow.load(); }, [](DWORD ms) { gNow += ms == 0 ? 1 : ms; });
    m_nSavedActive = bActive;
    bActive = 1;  // an inactive game window would hold the event thread
    stage.m_nWidth = 4;
    stage.m_nHeight = 4;
    stage.m_nShift = 3;
    stage.m_nStride = 8;
    stage.m_Chips.assign(32, 0);
    lands.resize(1);
    state = std::make_unique<cMapState>(stage, lands);
    state->ResetForStage(0);
    state->ResizeGrids();
    stage.m_Events.resize(1);
    cEvent& event = stage.m_Events[0];
    event.m_Pages.resize(1);
    page = &event.m_Pages[0];
    page->m_nTiming = 0;
    page->m_nArea = 0;
    page->m_Acts.clear();
  }
  void TearDown() override {
    engine.reset();
    thread.Stop();
    SCENE_MANAGER::SetMusicSender(nullptr);
    bActive = m_nSavedActive;
    EventWindowTest::TearDown();
  }
  void Fire() {
    host = std::make_unique<GameEventHost>(map.windows, map);
    engine = std::make_unique<cEventEngine>(stage, *state, *host, thread);
    engine->FireEvent(nullptr, 0);
  }

  cStage stage;
  VECTOR_CLASS<cLand> lands;
  std::unique_ptr<cMapState> state;
  cEventPage* page = nullptr;
  THREAD_CLASS thread;
  std::unique_ptr<GameEventHost> host;
  std::unique_ptr<cEventEngine> engine;
  int m_nSavedActive = 0;
};

// Steps: a page shows a message kept until the stage ends, then one shown for a tenth of a
// second. Expected: the first stays in the stage's list, the second is drawn for its frames on
// the event thread and taken away.
TEST_F(GameEventHostTest, MessageActionsOfAPageRunOverTheStagesWindows) {
  cEventAct kept = Message("kept");
  kept.m_Params[7] = kUntilStageEnds;
  cEventAct brief = Message("brief");
  brief.m_Params[7] = kForATime;
  brief.m_Params[8] = 1;
  page->m_Acts.push_back(kept);
  page->m_Acts.push_back(brief);
  Fire();
  ASSERT_EQ(map.windows.MessageList.size(), 1u);
  EXPECT_GE(map.framesDrawn, 6);
  EXPECT_EQ(map.windows.CurrentMessage, -1);
}

TEST_F(GameEventHostTest, AStageMusicChangeIsRequestedByTheGameThread) {
  std::vector<int> requests;
  std::thread::id requestThread;
  SCENE_MANAGER::SetMusicSender([&](int situation) {
    requests.push_back(situation);
    requestThread = std::this_thread::get_id();
  });
  SceneManager().m_nLastBgm = 0;
  SceneManager().m_nLastBgmFlag = 0;
  GameParty().m_Bgm.assign(5, 0);
  cEventAct change;
  change.m_nKind = 15;
  change.m_Params = {2, 4};
  page->m_Acts.push_back(change);
  Fire();
  EXPECT_EQ(requests, std::vector<int>{2});
  EXPECT_EQ(requestThread, std::this_thread::get_id());
  EXPECT_EQ(SceneManager().m_nLastBgm, 4);
  GameParty() = cParty();
}

}  // namespace
