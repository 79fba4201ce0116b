#pragma once
// The stage's event engine: fires the trigger timings, runs each matching event page on the event
// thread while the game thread waits and serves the thread's work items, and interprets the
// page's actions through a table of 27 handlers indexed by action kind. It acts on the stage, the
// map state and the party; whatever draws or plays goes through its host (EventHost), so the
// engine runs with no window. The map scene owns one engine per stage and installs it as the map
// state's event sink.

#include "game/rules/map/MapEventSink.h"
#include "platform/core/win_types.h"

#include <atomic>
#include <list>
#include <vector>

class cChara;
class cEvent;
class cEventAct;
class cEventPage;
class cFriend;
class cMapState;
class cStage;
class EventHost;
class THREAD_CLASS;
struct CURSOR_ENTRY;

class cEventEngine : public MapEventSink {
 public:
  using ActionHandler = int (cEventEngine::*)();
  static constexpr int kActionKindCount = 27;
  // Passes of one firing at most.
  static constexpr int kMaxFiringPasses = 100000;
  // The game thread's longest sleep between two looks at a running page (ms).
  static constexpr DWORD kPageWaitMs = 16;

  // All four outlive the engine; `thread` is the event thread object (EventThread() in the game).
  cEventEngine(cStage& stage, cMapState& map, EventHost& host, THREAD_CLASS& thread);
  ~cEventEngine() override;
  cEventEngine(const cEventEngine&) = delete;
  cEventEngine& operator=(const cEventEngine&) = delete;

  // How the page's thread is started: THREAD_CLASS::Start unless replaced (tests make it fail).
  using ThreadStarter = bool (*)(THREAD_CLASS& thread, DWORD (*routine)(void*), void* argument);
  void SetThreadStarter(ThreadStarter starter) { m_pStartThread = starter; }

  // The map cursor the cursor actions move (null: none).
  void SetCursor(CURSOR_ENTRY* cursor) { m_pCursor = cursor; }
  // The two units of the battle in progress, for the holder timings of a battle (17 to 20).
  void SetBattleUnits(cChara* friendSide, cChara* enemySide);

  // ---- Firing (game thread) ----
  // Runs every matching page for the timing; answers the event outcome (0 when nothing ended the
  // stage) and moves the map to phase 34, 35 or 36 by the host.
  int FireEvent(cChara* unit, int timing) override;
  // One pass over the stage's events; true when at least one page ran.
  bool RunNextEvent(cChara* unit, int timing);
  // Binds held events to the units standing on their cells (friends first, then enemies).
  void AttachEventsToUnits();
  // True once the game thread was asked to end while a page ran: no further page starts.
  bool IsStopping() const { return m_bStopping; }

  // ---- Event thread ----
  // The thread routine: seeds the thread's generator from the clock, runs EventThread of the
  // engine given as argument and marks the page's thread as ended.
  static DWORD EventThreadProc(void* argument);
  // The body of the event thread: the current page's actions, one call per frame.
  void EventThread();
  // One call of the handler of CurrentAction's kind; a kind outside the table is passed over
  // with a report line.
  int RunCurrentAction();

  // ---- State of the running event ----
  int m_nCurrentTiming = 0;
  cEvent* m_pCurrentEvent = nullptr;
  cEventPage* m_pCurrentPage = nullptr;
  const cEventAct* m_pCurrentAction = nullptr;
  int m_bPageRan = 0;
  int m_nActionStep = 0;
  // The wait action's frames counted and its limit in frames at 60 a second (64 bits: the
  // designer's tenths of a second times 6 may pass the int range).
  long long m_nWaitCounter = 0;
  long long m_nWaitLimit = 0;

  static const ActionHandler ActionHandlers[kActionKindCount];

  // ---- Handlers: non-zero ends the action, 0 calls again next frame ----
  int ActNone();
  int ActMessage();
  int ActPicture();
  int ActWait();
  int ActMoveCursor();
  int ActWarp();
  int ActEnemyGroup();
  int ActCopyEnemy();
  int ActPlaceFriend();
  int ActChangeStartPos();
  int ActEventVariable();
  int ActCommonVariable();
  int ActChangeMapChip();
  int ActChangeEventGraphic();
  int ActPlaySound();
  int ActChangeBgm();
  int ActStatus();
  int ActMoney();
  int ActAcquireSkill();
  int ActStock();
  int ActAddShopItem();
  int ActRandomSkill();
  int ActFriendShop();
  int ActChangeParty();
  int ActStageClear();
  int ActGameOver();
  int ActTurnBack();

 private:
  int Param(int index) const;
  // Runs the page on the event thread and waits for it; false when the thread did not start.
  bool RunPageOnThread();
  // The game thread's share while a page runs: music and sound work items.
  void ServeWorkList();
  static void DropAllButQuit();
  // Kinds limited to the stage's start: a test play shows `text`; true when the action may act.
  bool BeforeStageStart(const char* text);
  bool UnitHoldsEvent(const cChara* unit, const cEvent& event) const;
  int EventIndexOf(const cEvent& event) const;
  void ChangeChipAt(int x, int y);

  cStage& m_Stage;
  cMapState& m_Map;
  EventHost& m_Host;
  THREAD_CLASS& m_Thread;
  CURSOR_ENTRY* m_pCursor = nullptr;
  ThreadStarter m_pStartThread = nullptr;
  cChara* m_pBattleFriend = nullptr;
  cChara* m_pBattleEnemy = nullptr;
  std::atomic<bool> m_bThreadEnded{false};
  std::atomic<bool> m_bThreadQuit{false};
  bool m_bStopping = false;
};

// Friends that forced placement created for the stage in play; they never move in memory, so
// the friend list may point at them. Emptied when a stage starts.
std::list<cFriend>& GuestFriends();
