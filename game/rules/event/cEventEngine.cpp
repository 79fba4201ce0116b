/*
 * Fires the stage's events for a numbered timing and runs the actions of each matching page on a
 * separate event thread. FireEvent makes passes through RunNextEvent, which hands each page to
 * RunPageOnThread and waits there until it ends. Meanwhile ServeWorkList carries out the music and
 * sound requests the page's thread leaves in m_Thread. m_Map.m_nEventOutcome carries the result: a
 * non-zero value ends the page, and 1, 2 or 3 ends the firing. m_bStopping, set when the game
 * closes, prevents further passes. AttachEventsToUnits has to bind events to units before timings
 * 15 to 20 can match.
 */
#include "game/rules/event/cEventEngine.h"

#include "game/core/THREAD_CLASS.h"
#include "game/rules/event/EventHost.h"
#include "game/rules/map/cMapState.h"
#include "game/rules/party/cParty.h"
#include "platform/core/message_queue.h"
#include "platform/sys/clock.h"
#include "platform/sys/crt_rand.h"
#include "platform/sys/thread.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cStage.h"

// The position in the table is the action kind stored in the event data, so entries must keep
// their order, and a new kind needs both an entry and a larger kActionKindCount.
const cEventEngine::ActionHandler cEventEngine::ActionHandlers[kActionKindCount] = {
    &cEventEngine::ActNone,               // 0
    &cEventEngine::ActMessage,            // 1
    &cEventEngine::ActPicture,            // 2
    &cEventEngine::ActWait,               // 3
    &cEventEngine::ActMoveCursor,         // 4
    &cEventEngine::ActWarp,               // 5
    &cEventEngine::ActEnemyGroup,         // 6
    &cEventEngine::ActCopyEnemy,          // 7
    &cEventEngine::ActPlaceFriend,        // 8
    &cEventEngine::ActChangeStartPos,     // 9
    &cEventEngine::ActEventVariable,      // 10
    &cEventEngine::ActCommonVariable,     // 11
    &cEventEngine::ActChangeMapChip,      // 12
    &cEventEngine::ActChangeEventGraphic, // 13
    &cEventEngine::ActPlaySound,          // 14
    &cEventEngine::ActChangeBgm,          // 15
    &cEventEngine::ActStatus,             // 16
    &cEventEngine::ActMoney,              // 17
    &cEventEngine::ActAcquireSkill,       // 18
    &cEventEngine::ActStock,              // 19
    &cEventEngine::ActAddShopItem,        // 20
    &cEventEngine::ActRandomSkill,        // 21
    &cEventEngine::ActFriendShop,         // 22
    &cEventEngine::ActChangeParty,        // 23
    &cEventEngine::ActStageClear,         // 24
    &cEventEngine::ActGameOver,           // 25
    &cEventEngine::ActTurnBack,           // 26
};

// A std::list never moves its elements, so pointers to a guest stay valid while others are added
// or removed.
std::list<cFriend>& GuestFriends() {
  static std::list<cFriend> guests;
  return guests;
}

cEventEngine::cEventEngine(cStage& stage, cMapState& map, EventHost& host, THREAD_CLASS& thread)
    : m_Stage(stage), m_Map(map), m_Host(host), m_Thread(thread) {}

cEventEngine::~cEventEngine() = default;

// Needed before timings 17 to 20 are fired: with either unit null, FireEvent answers 0 at once.
void cEventEngine::SetBattleUnits(cChara* friendSide, cChara* enemySide) {
  m_pBattleFriend = friendSide;
  m_pBattleEnemy = enemySide;
}

// Works by address, so the event must be the element in m_Stage.m_Events itself; a copy gives -1.
int cEventEngine::EventIndexOf(const cEvent& event) const {
  const VECTOR_CLASS<cEvent>& events = m_Stage.m_Events;
  if (events.empty() || &event < events.data() || &event >= events.data() + events.size()) return -1;
  return static_cast<int>(&event - events.data());
}

// The kNoHeldEvent test keeps a unit without an event from matching, whatever index comes back.
bool cEventEngine::UnitHoldsEvent(const cChara* unit, const cEvent& event) const {
  return unit && unit->m_nHeldEvent != cChara::kNoHeldEvent && unit->m_nHeldEvent == EventIndexOf(event);
}

// ---- Firing ----

int cEventEngine::FireEvent(cChara* unit, int timing) {
  m_nCurrentTiming = timing;
  if (timing == 15 || timing == 16) {
    if (!unit || unit->m_nHeldEvent == cChara::kNoHeldEvent) return 0;
  } else if (timing >= 17 && timing <= 20) {
    if (!m_pBattleFriend || !m_pBattleEnemy) return 0;
    if (m_pBattleFriend->m_nHeldEvent == cChara::kNoHeldEvent &&
        m_pBattleEnemy->m_nHeldEvent == cChara::kNoHeldEvent)
      return 0;
  }
  if (timing == 22) m_Map.m_nEventOutcome = 0;
  // m_bRan is cleared once per firing, not per pass, so an event that ran is skipped in later
  // passes.
  for (cEvent& event : m_Stage.m_Events) event.m_bRan = 0;
  // Further passes pick up events whose conditions an earlier page has just made true. If event 0
  // waits for a variable that event 1 sets, the first pass runs event 1, the second event 0, and
  // the third finds nothing and ends the loop.
  for (int pass = 0; pass < kMaxFiringPasses && !m_bStopping; ++pass) {
    if (!RunNextEvent(unit, timing)) break;
    switch (m_Map.m_nEventOutcome) {
      case 1:
        if (timing == 22) return 1;
        m_Host.SetPhase(34);
        return 1;
      case 2:
        m_Host.SetPhase(35);
        return 2;
      case 3:
        m_Host.RequestScene(2);
        m_Host.SetPhase(36);
        return 3;
      default:
        break;
    }
  }
  // Timing 22 starts from outcome 0 and answers 1 when no page decided otherwise. It sets no host
  // phase for that result, here or in the switch above.
  if (timing == 22 && !m_bStopping) m_Map.m_nEventOutcome = 1;
  return m_Map.m_nEventOutcome;
}

// Goes through the whole event list, not just to the next match, and answers whether at least one
// page ran.
bool cEventEngine::RunNextEvent(cChara* unit, int timing) {
  m_nCurrentTiming = timing;
  m_pCurrentPage = nullptr;
  bool ran = false;
  for (cEvent& event : m_Stage.m_Events) {
    if (m_bStopping) break;
    m_pCurrentEvent = &event;
    if (event.m_bRan) continue;
    m_bPageRan = 0;
    for (cEventPage& page : event.m_Pages) {
      m_pCurrentPage = &page;
      if (!m_Map.PageConditionsHold(page, event) || page.m_nTiming != timing) continue;
      if ((timing == 15 || timing == 16) && !UnitHoldsEvent(unit, event)) continue;
      if (timing >= 17 && timing <= 20 && !UnitHoldsEvent(m_pBattleFriend, event) &&
          !UnitHoldsEvent(m_pBattleEnemy, event))
        continue;
      // After one page of an event has run, its later pages run only if marked m_bContinue. A page
      // that was passed over does not count as run.
      if (m_bPageRan && !page.m_bContinue) continue;
      // Emptied for every candidate page, so targets collected for one that did not match cannot
      // reach the next. The page's thread reads this list.
      m_Map.m_EventTargets.clear();
      if (!m_Map.MatchPageTarget(unit, event, page, &m_Map.m_EventTargets)) continue;
      // A page whose thread did not start leaves m_bRan unset, so its event stays open for a later
      // pass.
      if (!RunPageOnThread()) continue;
      event.m_bRan = 1;
      m_bPageRan = 1;
      ran = true;
      if (m_Map.m_nEventOutcome != 0 || m_bStopping) break;
    }
  }
  return ran;
}

void cEventEngine::AttachEventsToUnits() {
  m_Map.ClearEventHolders();
  for (cChara* unit : m_Map.m_FriendList) unit->m_nHeldEvent = cChara::kNoHeldEvent;
  for (cChara* unit : m_Map.m_EnemyList) unit->m_nHeldEvent = cChara::kNoHeldEvent;
  auto bind = [this](const cMapState::UnitList& units) {
    for (int i = 0; i < m_Stage.m_Events.count(); ++i) {
      const cEvent& event = m_Stage.m_Events[static_cast<std::size_t>(i)];
      if (!event.m_bHeld) continue;
      for (cChara* unit : units) {
        if (unit->m_nX != event.m_nX || unit->m_nY != event.m_nY) continue;
        // A friend that loses the event to an enemy on the same cell no longer holds it.
        cChara* previous = m_Map.HolderOf(event);
        if (previous && previous != unit) previous->m_nHeldEvent = cChara::kNoHeldEvent;
        m_Map.SetEventHolder(i, unit);
        unit->m_nHeldEvent = i;
        // The first unit of the list standing on the event's cell takes it; the rest are not
        // looked at.
        break;
      }
    }
  };
  // Friends are bound first and enemies second, so on a shared cell the enemy ends up as the
  // holder.
  bind(m_Map.m_FriendList);
  bind(m_Map.m_EnemyList);
}

// ---- The event thread and the game thread's wait ----

DWORD cEventEngine::EventThreadProc(void* argument) {
  SetCurrentThreadName("event");
  crt::srand(timeGetTime());
  auto* engine = static_cast<cEventEngine*>(argument);
  engine->EventThread();
  // The flag has to be set before the wake: a starter woken first could find it still false and go
  // back to sleep with nothing left to wake it.
  engine->m_bThreadEnded = true;
  engine->m_Thread.WakeStarter();
  return 0;
}

bool cEventEngine::RunPageOnThread() {
  // Both flags are cleared before the start, since a short page may end at once and a later reset
  // would wipe out its end signal.
  m_bThreadEnded = false;
  m_bThreadQuit = false;
  DropAllButQuit();  // also makes this thread's queue, so the thread's first wake is not lost
  bool started = m_pStartThread ? m_pStartThread(m_Thread, &cEventEngine::EventThreadProc, this)
                                : m_Thread.Start(&cEventEngine::EventThreadProc, this);
  if (!started) {
    WriteReport("event: the event thread could not be started; the page of event %d did not run",
                m_pCurrentEvent ? EventIndexOf(*m_pCurrentEvent) : -1);
    return false;
  }
  while (!m_bThreadEnded) {
    DropAllButQuit();
    ServeWorkList();
    MSG msg;
    if (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) {
      // The game is closing: the page ends with its thread; WM_QUIT stays for the game loop.
      m_bStopping = true;
      break;
    }
    // The thread wakes this wait when it posts an item or ends, as do WM_QUIT and sends; a
    // thread started by other means may not, so that one is looked at once a frame.
    if (m_bThreadEnded) continue;
    if (m_pStartThread)
      WaitMessageTimeout(kPageWaitMs);
    else
      WaitMessage();
  }
  m_Thread.Stop();
  // A last look at the list, because the thread may have posted items between the loop's previous
  // look and its end.
  ServeWorkList();
  // The thread can receive WM_QUIT on its own queue; passing that on here stops the remaining
  // events as well.
  if (m_bThreadQuit) m_bStopping = true;
  return true;
}

// Every message but WM_QUIT is taken off this thread's queue (the game loop drops them too), so
// that the wait above sleeps until something new arrives.
void cEventEngine::DropAllButQuit() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE)) {
  }
  while (PeekMessage(&msg, nullptr, WM_QUIT + 1, 0xFFFFFFFFu, PM_REMOVE)) {
  }
}

void cEventEngine::ServeWorkList() {
  std::vector<WorkItem> others;
  WorkItem item;
  while (m_Thread.TakeItem(item)) {
    if (item.nKind == 0)
      m_Host.RequestStageMusic();
    else if (item.nKind == 1)
      m_Host.PlaySoundEntry(item.nValue);
    else
      others.push_back(item);
  }
  // Items of other kinds go back only after the list is empty. Put back inside the loop they would
  // be taken again at once, and it would not end.
  for (const WorkItem& kept : others) m_Thread.PostItem(kept.nKind, kept.nValue, kept.nExtra);
}

void cEventEngine::EventThread() {
  int index = 0;
  m_nActionStep = 0;
  if (!m_Map.m_EventTargets.empty()) {
    // The last matched target gives the kKeyTarget keyword its name, or an empty one if it is
    // null. Without targets the keyword keeps its former value.
    cChara* last = m_Map.m_EventTargets.back();
    cParty& party = GameParty();
    if (party.m_Keywords.count() < kKeywordCount) party.m_Keywords.resize(kKeywordCount);
    party.m_Keywords[kKeyTarget] = last ? last->m_strName : std::string();
  }
  for (;;) {
    MSG msg;
    for (;;) {
      // The queue is emptied before every frame; only then does an active program go on to the
      // frame.
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          ECSP("thEvent WM_QUIT");
          m_bThreadQuit = true;
          return;
        }
        continue;
      }
      if (m_Host.IsActive()) break;
      WaitMessageTimeout(kPageWaitMs);  // an inactive program rests a frame at a time
    }
    m_Host.WaitFrame();
    if (!m_pCurrentPage || index >= m_pCurrentPage->m_Acts.count()) break;
    m_pCurrentAction = &m_pCurrentPage->m_Acts[static_cast<std::size_t>(index)];
    // Zero means the action is unfinished: it is called again next frame with m_nActionStep as it
    // left it. Non-zero resets the step for the next action, and an outcome ends the page before
    // Present.
    if (RunCurrentAction() != 0) {
      m_nActionStep = 0;
      if (m_Map.m_nEventOutcome != 0) break;
      ++index;
    }
    m_Host.Present();
  }
}

int cEventEngine::RunCurrentAction() {
  int kind = m_pCurrentAction->m_nKind;
  if (kind < 0 || kind >= kActionKindCount) {
    WriteReport("event: action kind %d has no handler; passed over", kind);
    // Non-zero counts as finished, so an unknown kind is skipped instead of holding the page for
    // ever.
    return 1;
  }
  return (this->*ActionHandlers[kind])();
}

int cEventEngine::Param(int index) const { return m_pCurrentAction->m_Params.at(index); }

// True only during timing 21, which FireEvent stores before any page runs. At other timings the
// text is shown in a test play only.
bool cEventEngine::BeforeStageStart(const char* text) {
  if (m_nCurrentTiming == 21) return true;
  if (m_Host.IsTestPlay()) m_Host.ShowError(text);
  return false;
}
