// Stage scripts run by the event engine on a real event thread with the null host's frame and a
// fake clock: the order of events and pages in one firing, the continue flag, done flags, the
// stage-clear timing, outcomes turned into map phases, holder timings, work items served on the
// game thread, a thread that cannot start and stopping the game while a page waits.

#include "game/rules/event/event_party_actions.h"
#include "platform/core/message_queue.h"
#include "platform/sys/crt_rand.h"
#include "tests/game/rules/event_engine_fixture.h"
#include "tests/support/process_threads.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>

namespace {

using Markers = std::vector<int>;

// Steps: two events of timing 0; the first has a page without and one with the continue flag
// after its first page; the second has a page of another timing first. Expected: pages run in
// stage and page order, the page without the flag is passed over, each event runs once.
TEST_F(EventEngineTest, PagesOfOneTimingRunInStageOrderAndOnlyContinuedPagesFollow) {
  cEvent& first = AddEvent();
  AddPage(first, 0, {Marker(1)});
  AddPage(first, 0, {Marker(2)});
  AddPage(first, 0, {Marker(3)}, 1);
  cEvent& second = AddEvent();
  AddPage(second, 4, {Marker(9)});
  AddPage(second, 0, {Marker(4)});
  EXPECT_EQ(engine->FireEvent(nullptr, 0), 0);
  EXPECT_EQ(host.markers, (Markers{1, 3, 4}));
  EXPECT_TRUE(host.phases.empty());
  EXPECT_EQ(first.m_bRan, 1);
  EXPECT_EQ(second.m_bRan, 1);
  EXPECT_NE(host.eventThread, std::this_thread::get_id());
}

// Steps: the first event waits for common variable 1 = 1, which the second event sets. Expected:
// the first runs in the next pass of the same firing; a second firing runs both again, now in
// stage order in one pass.
TEST_F(EventEngineTest, AnEventMadeTrueByALaterOneRunsInTheNextPassOnceAFiring) {
  cEvent& waiting = AddEvent();
  cEventPage& page = AddPage(waiting, 0, {Marker(10)});
  page.m_nGVal = 1;
  page.m_nGValValue = 1;
  page.m_nGValCompare = 0;
  cEvent& setter = AddEvent();
  AddPage(setter, 0, {Act(11, {1, 0, 1}), Marker(11)});
  engine->FireEvent(nullptr, 0);
  EXPECT_EQ(host.markers, (Markers{11, 10}));
  host.markers.clear();
  engine->FireEvent(nullptr, 0);
  EXPECT_EQ(host.markers, (Markers{10, 11}));
}

TEST_F(EventEngineTest, StageClearTimingWithoutAPageStillClears) {
  EXPECT_EQ(engine->FireEvent(nullptr, 22), 1);
  EXPECT_EQ(state->m_nEventOutcome, 1);
  EXPECT_TRUE(host.phases.empty());
  cEvent& event = AddEvent();
  AddPage(event, 22, {Marker(1)});
  state->m_nEventOutcome = 0;
  EXPECT_EQ(engine->FireEvent(nullptr, 22), 1);
  EXPECT_EQ(host.markers, (Markers{1}));
  EXPECT_TRUE(host.phases.empty());
}

TEST_F(EventEngineTest, GameOverAtTheStageClearTimingEndsTheStage) {
  cEvent& event = AddEvent();
  AddPage(event, 22, {Act(25, {}), Marker(1)});
  EXPECT_EQ(engine->FireEvent(nullptr, 22), 2);
  EXPECT_TRUE(host.markers.empty());
  EXPECT_EQ(host.phases, (Markers{35}));
}

// Steps: a game over, then a marker on the same page, a further page of the event with the
// continue flag, and a later event. Expected: the page ends at the game over, the event's later
// page does not run, the later event of the same pass does, and the map goes to phase 35.
TEST_F(EventEngineTest, AnOutcomeEndsItsPageAndEventButTheRestOfThePassRuns) {
  cEvent& ending = AddEvent();
  AddPage(ending, 0, {Act(25, {}), Marker(1)});
  AddPage(ending, 0, {Marker(2)}, 1);
  cEvent& later = AddEvent();
  AddPage(later, 0, {Marker(3)});
  EXPECT_EQ(engine->FireEvent(nullptr, 0), 2);
  EXPECT_EQ(host.markers, (Markers{3}));
  EXPECT_EQ(host.phases, (Markers{35}));
}

TEST_F(EventEngineTest, OutcomesBecomeTheClearGameOverAndTurnBackPhases) {
  struct Case {
    int kind, timing, outcome, phase, scene;
  };
  const Case cases[] = {{24, 0, 1, 34, -1}, {25, 5, 2, 35, -1}, {26, 21, 3, 36, 2}};
  for (const Case& c : cases) {
    stage.m_Events.clear();
    host.phases.clear();
    host.scenes.clear();
    state->m_nEventOutcome = 0;
    GameParty().m_bWentBack = 0;
    AddPage(AddEvent(), c.timing, {Act(c.kind, {})});
    EXPECT_EQ(engine->FireEvent(nullptr, c.timing), c.outcome) << c.kind;
    EXPECT_EQ(host.phases, (Markers{c.phase})) << c.kind;
    EXPECT_EQ(host.scenes, c.scene < 0 ? Markers{} : Markers{c.scene}) << c.kind;
    EXPECT_EQ(GameParty().m_bWentBack, c.kind == 26 ? 1 : 0);
  }
}

TEST_F(EventEngineTest, TurningBackOutsideTheStageStartIsRefusedWithABoxInATestPlay) {
  AddPage(AddEvent(), 22, {Act(26, {}), Marker(1)});
  EXPECT_EQ(engine->FireEvent(nullptr, 22), 1);
  EXPECT_EQ(host.markers, (Markers{1}));
  EXPECT_TRUE(host.errors.empty());
  host.testPlay = true;
  state->m_nEventOutcome = 0;
  engine->FireEvent(nullptr, 22);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "イベントエラー！\n「引き返す」は「ステージ開始前」のみ有効です。");
  EXPECT_EQ(GameParty().m_bWentBack, 0);
}

TEST_F(EventEngineTest, EveryActionTakesOneFrameAndAWaitItsTenthsOfASecond) {
  AddPage(AddEvent(), 0, {Act(0, {}), Marker(1), Act(3, {10}), Act(3, {0})});
  engine->FireEvent(nullptr, 0);
  // 4 instant calls, 60 wait frames, and the frame that finds the page done.
  EXPECT_EQ(host.frames, 4 + 60 + 1);
  EXPECT_EQ(host.drawn, 60);
  host.frames = 0;
  host.drawn = 0;
  host.frameRate = 30;
  engine->FireEvent(nullptr, 0);
  EXPECT_EQ(host.drawn, 30);
}

TEST_F(EventEngineTest, AnEmptyPageEndsAtOnceAndStillCountsAsRun) {
  cEvent& event = AddEvent();
  AddPage(event, 0, {});
  AddPage(event, 0, {Marker(1)});
  EXPECT_TRUE(engine->RunNextEvent(nullptr, 0));
  EXPECT_EQ(event.m_bRan, 1);
  EXPECT_TRUE(host.markers.empty());
  EXPECT_EQ(host.Frames(), 1);
}

TEST_F(EventEngineTest, AnActionKindOutsideTheTableIsPassedOverWithAReport) {
  AddPage(AddEvent(), 0, {Act(27, {}), Act(-4, {}), Marker(1)});
  engine->FireEvent(nullptr, 0);
  EXPECT_EQ(host.markers, (Markers{1}));
  EXPECT_TRUE(Reported("kind 27"));
  EXPECT_TRUE(Reported("kind -4"));
}

// Steps: a page posts a sound item, an unknown item and changes the stage music. Expected: the
// game thread (this one) serves music and sound while it waits; the unknown item stays listed.
TEST_F(EventEngineTest, WorkItemsAreServedOnTheGameThreadAndOthersStay) {
  GameParty().m_Bgm.assign(5, 0);
  AddPage(AddEvent(), 0, {Act(1, {1, 1, 1}), Act(15, {2, 6}), Act(15, {3, 8})});
  engine->FireEvent(nullptr, 0);
  EXPECT_EQ(host.soundEntries, (Markers{13}));
  EXPECT_EQ(host.musicRequests, 1);
  EXPECT_EQ(host.servedOn, std::this_thread::get_id());
  EXPECT_EQ(GameParty().m_Bgm[2], 6);
  EXPECT_EQ(GameParty().m_Bgm[3], 8);
  WorkItem item;
  ASSERT_TRUE(thread.TakeItem(item));
  EXPECT_EQ(item.nKind, 7);
  EXPECT_FALSE(thread.TakeItem(item));
}

TEST_F(EventEngineTest, TheTargetKeywordNamesTheLastMatchedUnit) {
  cFriend& a = AddFriend(1, 1);
  cFriend& b = AddFriend(2, 1);
  cEventPage& page = AddPage(AddEvent(), 0, {Marker(1)});
  page.m_nArea = 1;    // the whole map
  page.m_nTarget = 1;  // friends
  engine->FireEvent(nullptr, 0);
  ASSERT_EQ(host.markers, (Markers{1}));
  ASSERT_EQ(state->m_EventTargets.size(), 2u);
  EXPECT_EQ(state->m_EventTargets[0], &a);
  EXPECT_EQ(GameParty().m_Keywords[kKeyTarget], b.m_strName);
}

// Steps: a friend and an enemy stand on the cell of a held event; a second held event lies under
// the friend alone. Expected: the enemy holds the first, the friend the second; the holder timing
// runs a page for the holder only, and with no holder nothing is cleared.
TEST_F(EventEngineTest, HeldEventsGoToTheUnitsOnTheirCellsEnemiesLast) {
  cFriend& f = AddFriend(1, 1);
  cEvent& shared = AddEvent(1, 1);
  shared.m_bHeld = 1;
  AddPage(shared, 15, {Marker(1)});
  cEnemy& e = AddEnemy(3, 3);
  e.m_nX = 1;
  e.m_nY = 1;  // listed on the cell without taking it on the grid
  cEvent& own = AddEvent(2, 2);
  own.m_bHeld = 1;
  AddPage(own, 15, {Marker(2)});
  f.m_nX = 2;
  f.m_nY = 2;
  cFriend& g = AddFriend(1, 1);
  engine->AttachEventsToUnits();
  EXPECT_EQ(state->HolderOf(shared), &e);
  EXPECT_EQ(e.m_nHeldEvent, 0);
  EXPECT_EQ(g.m_nHeldEvent, cChara::kNoHeldEvent);
  EXPECT_EQ(state->HolderOf(own), &f);
  EXPECT_EQ(f.m_nHeldEvent, 1);
  engine->FireEvent(&e, 15);
  EXPECT_EQ(host.markers, (Markers{1}));
  host.markers.clear();
  engine->FireEvent(&f, 15);
  EXPECT_EQ(host.markers, (Markers{2}));
  shared.m_bRan = 1;
  EXPECT_EQ(engine->FireEvent(&g, 15), 0);
  EXPECT_EQ(engine->FireEvent(nullptr, 16), 0);
  EXPECT_EQ(shared.m_bRan, 1);
  engine->SetBattleUnits(&g, nullptr);
  EXPECT_EQ(engine->FireEvent(nullptr, 17), 0);
  EXPECT_EQ(shared.m_bRan, 1);
}

TEST_F(EventEngineTest, BattleHolderTimingsRunForEitherParticipant) {
  cFriend& f = AddFriend(1, 1);
  cEnemy& e = AddEnemy(2, 2);
  cEvent& held = AddEvent(2, 2);
  held.m_bHeld = 1;
  AddPage(held, 18, {Marker(5)});
  engine->AttachEventsToUnits();
  engine->SetBattleUnits(&f, &e);
  engine->FireEvent(nullptr, 18);
  EXPECT_EQ(host.markers, (Markers{5}));
}

bool FailToStart(THREAD_CLASS&, DWORD (*)(void*), void*) { return false; }

TEST_F(EventEngineTest, APageWhoseThreadCannotStartIsReportedAndNotCountedAsRun) {
  cEvent& event = AddEvent();
  AddPage(event, 0, {Marker(1)});
  engine->SetThreadStarter(FailToStart);
  EXPECT_FALSE(engine->RunNextEvent(nullptr, 0));
  EXPECT_EQ(engine->FireEvent(nullptr, 0), 0);
  EXPECT_EQ(event.m_bRan, 0);
  EXPECT_TRUE(host.markers.empty());
  EXPECT_TRUE(Reported("could not be started"));
}

TEST_F(EventEngineTest, AnInactiveWindowHoldsTheEventThreadBetweenFrames) {
  AddPage(AddEvent(), 0, {Marker(1)});
  host.active = false;
  std::atomic<bool> done{false};
  std::thread game([&] {
    engine->FireEvent(nullptr, 0);
    done = true;
  });
  // The thread starts and waits for the window without taking a frame.
  while (!thread.IsRunning()) std::this_thread::yield();
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_FALSE(done);
  EXPECT_EQ(host.Frames(), 0);
  host.active = true;
  game.join();
  EXPECT_EQ(host.markers, (Markers{1}));
}

// Processor time of a running thread, in milliseconds.
double ThreadCpuMs(std::thread& thread) {
  clockid_t clock;
  timespec now{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &now) != 0) return 0;
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Steps: while a page runs for 300 ms of real time, either waiting without end or held by an
// inactive window, the game thread waits for it; then the page is ended (the event thread
// stopped, or the window made active). Sleeps of the fake clock are counted on every thread,
// and the game thread's wakes.
// Expected: neither thread polls: no Sleep at all while the page runs, and the game thread
// uses far less than the time it waited and wakes only for the page (a wait a frame at a time
// would wake it about 18 times); the page still ends and the game thread returns.
TEST_F(EventEngineTest, NeitherThreadPollsWhileAPageWaits) {
  for (bool inactive : {false, true}) {
    stage.m_Events.clear();
    host.markers.clear();
    host.frames = 0;
    host.active = !inactive;
    engine = std::make_unique<cEventEngine>(stage, *state, host, thread);
    if (inactive)
      AddPage(AddEvent(), 0, {Marker(1)});
    else
      AddPage(AddEvent(), 0, {Act(3, {INT_MAX})});  // a wait without end
    std::atomic<int> sleeps{0};
    SetClockOverride([] { return static_cast<DWORD>(4242); }, [&](DWORD) {
      ++sleeps;
      std::this_thread::yield();
    });
    std::atomic<bool> done{false};
    std::atomic<pid_t> gameTid{0};
    std::thread game([&] {
      gameTid = static_cast<pid_t>(syscall(SYS_gettid));
      engine->FireEvent(nullptr, 0);
      done = true;
    });
    while (!thread.IsRunning()) std::this_thread::yield();
    if (!inactive) host.WaitForFrames(1);
    double cpuBefore = ThreadCpuMs(game);
    int sleepsBefore = sleeps;
    long wakesBefore = ThreadSleeps(getpid(), gameTid);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(sleeps - sleepsBefore, 10) << inactive;
    EXPECT_LT(ThreadCpuMs(game) - cpuBefore, 150.0) << inactive;
    ASSERT_GE(wakesBefore, 0);
    EXPECT_LE(ThreadSleeps(getpid(), gameTid) - wakesBefore, 3) << inactive;
    EXPECT_FALSE(done) << inactive;
    if (inactive)
      host.active = true;
    else
      thread.Stop();
    game.join();
    EXPECT_EQ(host.markers, inactive ? Markers{1} : Markers{}) << inactive;
    SetClockOverride([] { return static_cast<DWORD>(4242); }, [](DWORD) { std::this_thread::yield(); });
  }
}

// The game thread of the stop tests: fires timing 0, then ends on WM_QUIT like the game loop.
struct GameThreadRun {
  cEventEngine* engine = nullptr;
  std::atomic<bool> fired{false};
  std::atomic<bool> ended{false};
  static DWORD Routine(void* argument) {
    auto* run = static_cast<GameThreadRun*>(argument);
    run->engine->FireEvent(nullptr, 0);
    run->fired = true;
    for (;;) {
      MSG msg;
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) break;
      Sleep(1);
    }
    run->ended = true;
    return 1;
  }
};

// Steps: a page waits a long time followed by a second event; the game is closed as the game
// window does it (the event thread, then the game thread), or by stopping the game thread
// alone. Expected: both threads end by themselves within the stop rules (none is given up), and
// no further page starts. The grace of the stop rules is made long, so a loaded machine cannot
// turn a slow end into a failure.
TEST_F(EventEngineTest, ClosingTheGameWhileAPageWaitsEndsBothThreadsCleanly) {
  THREAD_CLASS::SetStopGraceMs(600000);
  for (bool eventFirst : {true, false}) {
    stage.m_Events.clear();
    host.markers.clear();
    engine = std::make_unique<cEventEngine>(stage, *state, host, thread);
    AddPage(AddEvent(), 0, {Act(3, {INT_MAX}), Marker(1)});  // a wait without end
    AddPage(AddEvent(), 0, {Marker(2)});
    host.frames = 0;
    GameThreadRun run;
    run.engine = engine.get();
    THREAD_CLASS game;
    ASSERT_TRUE(game.Start(&GameThreadRun::Routine, &run));
    host.WaitForFrames(5);
    if (eventFirst) thread.Stop();
    game.Stop();
    EXPECT_TRUE(run.fired);
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(game.IsRunning());
    EXPECT_TRUE(engine->IsStopping()) << eventFirst;
    EXPECT_TRUE(host.markers.empty()) << eventFirst;
    EXPECT_FALSE(Reported("still runs")) << eventFirst;
  }
  THREAD_CLASS::SetStopGraceMs(5000);
}

// Steps: a page draws random skills on its own thread twice with the clock fixed. Expected: the
// event thread seeds its generator from the clock, so both runs take the same skills, those a
// generator seeded with the clock's time takes.
TEST_F(EventEngineTest, TheEventThreadSeedsItsGeneratorFromTheClock) {
  ShapeStock();
  for (int s = 0; s < 8; ++s) {
    skillAt(0, s).m_nRankMin = skillAt(0, s).m_nRankMax = 1;
    skillAt(0, s).m_nRarity = s == 0 ? 0 : 100;
    skillAt(0, s).m_nMaxStock = 99;
  }
  AddPage(AddEvent(), 0, {Act(21, {0, 1, 1, 0, 5})});
  crt::srand(4242);
  std::vector<int> expected(8, 0);
  for (int i = 0; i < 5; ++i) {
    int s = 1 + crt::rand() % 7;
    crt::rand();  // the rarity roll, certain at 100
    ++expected[static_cast<std::size_t>(s)];
  }
  crt::srand(1);  // this thread's own generator plays no part
  engine->FireEvent(nullptr, 0);
  for (int s = 1; s < 8; ++s) EXPECT_EQ(GameParty().GetStock(0, s), expected[static_cast<std::size_t>(s)]) << s;
}

}  // namespace
