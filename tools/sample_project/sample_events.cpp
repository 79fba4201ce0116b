#include "tools/sample_project/sample_events.h"

namespace {

// Trigger timings, areas, targets and presences the sample uses.
constexpr int kTimingAnyActionEnd = 9;   // after any unit acted
constexpr int kTimingLeaderLost = 14;    // after a battle the leader lost
constexpr int kTimingStageStart = 21;    // before the stage starts
constexpr int kAreaWholeMap = 1;
constexpr int kTargetEnemy = 2;
constexpr int kPresenceNone = 1;

cEventAct MakeAct(int kind) {
  cEventAct act;
  act.m_nKind = kind;
  act.CheckReferences();
  return act;
}

cEvent OnePageEvent(const char* name, int timing) {
  cEvent e;
  e.m_strName = name;
  e.m_Pages[0].m_nTiming = timing;
  return e;
}

// A framed window in the middle of the screen that waits for the advance key.
cEventAct MakeMessage(const std::string& message) {
  cEventAct act = MakeAct(1);
  act.m_Params[0] = 0;
  act.m_Params[5] = 1;
  act.m_Params[6] = 1;
  act.m_Params[8] = 30;
  act.m_Params[10] = 1;
  act.m_Params[17] = 1;
  act.m_Params[23] = 255;
  act.m_Params[24] = 1;
  act.m_Params[25] = 100;
  act.m_Texts[0] = message;
  return act;
}

}  // namespace

cEvent MakeOpeningEvent(const std::string& message) {
  cEvent e = OnePageEvent("オープニング", kTimingStageStart);
  e.m_Pages[0].m_Acts.push_back(MakeMessage(message));
  return e;
}

cEvent MakeAllDefeatedEvent(const std::string& ending) {
  cEvent e = OnePageEvent("敵全滅でクリア", kTimingAnyActionEnd);
  cEventPage& page = e.m_Pages[0];
  page.m_nArea = kAreaWholeMap;
  page.m_nTarget = kTargetEnemy;
  page.m_nPresence = kPresenceNone;
  if (!ending.empty()) page.m_Acts.push_back(MakeMessage(ending));
  page.m_Acts.push_back(MakeAct(24));
  return e;
}

cEvent MakeLeaderDownEvent() {
  cEvent e = OnePageEvent("リーダー敗北でゲームオーバー", kTimingLeaderLost);
  e.m_Pages[0].m_Acts.push_back(MakeAct(25));
  return e;
}
