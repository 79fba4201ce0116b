/*
 * Exchanges a page's trigger conditions and actions, and answers whether its turn conditions allow
 * a given turn. Exchange fits the layout to the version, since several conditions are present only
 * in newer streams. CheckReferences brings the position group and friend index back into range; it
 * runs on reset, after loading and before saving.
 */
#include "shared/records/cEventPage.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/record_checks.h"

cEventPage::cEventPage() { ResetToDefault(); }

void cEventPage::ResetToDefault() {
  Clear();
  m_Acts.clear();
  // Set before the check, which turns it into 0 when the current project rules group 1 out of
  // range.
  m_nGroupPos = 1;
  CheckReferences();
}

BOOL cEventPage::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cEventPage* o = SameClass<cEventPage>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nGraphic);
  if (version >= 27) {
    EXCHANGE_MEMBER(ExchangeInt, m_bTurnA);
    EXCHANGE_MEMBER(ExchangeInt, m_nTurnABase);
    EXCHANGE_MEMBER(ExchangeInt, m_nTurnAStep);
    EXCHANGE_MEMBER(ExchangeInt, m_bTurnB);
    EXCHANGE_MEMBER(ExchangeInt, m_nTurnBFrom);
    EXCHANGE_MEMBER(ExchangeInt, m_nTurnBTo);
  } else {
    EXCHANGE_MEMBER(ExchangeInt, m_nTurnABase);  // older files hold only the turn
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bEventVarCond);
  EXCHANGE_MEMBER(ExchangeInt, m_nEventVarValue);
  EXCHANGE_MEMBER(ExchangeInt, m_nEventVarCompare);
  EXCHANGE_MEMBER(ExchangeInt, m_nGVal);
  EXCHANGE_MEMBER(ExchangeInt, m_nGValValue);
  EXCHANGE_MEMBER(ExchangeInt, m_nGValCompare);
  EXCHANGE_MEMBER(ExchangeInt, m_bFirstOnly);
  EXCHANGE_MEMBER(ExchangeInt, m_nArea);
  EXCHANGE_MEMBER(ExchangeInt, m_nTarget);
  EXCHANGE_MEMBER(ExchangeInt, m_nPresence);
  if (version >= 42) EXCHANGE_MEMBER(ExchangeInt, m_nFriend);
  EXCHANGE_MEMBER(ExchangeInt, m_nGroupPos);
  if (version >= 114) {
    EXCHANGE_MEMBER(ExchangeInt, m_bEnemyGroup);
    EXCHANGE_MEMBER(ExchangeInt, m_nEnemyGroup);
    EXCHANGE_MEMBER(ExchangeInt, m_bEnemyID);
    EXCHANGE_MEMBER(ExchangeInt, m_nEnemyID);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nTiming);
  EXCHANGE_MEMBER(ExchangeString, m_strCommand);
  if (version >= 75) EXCHANGE_MEMBER(ExchangeInt, m_bContinue);
  EXCHANGE_MEMBER(ExchangeVector, m_Acts);
  return TRUE;
}

void cEventPage::Load(HANDLE file) {
  cSerial::Load(file);
  CheckReferences();
}

BOOL cEventPage::Save(HANDLE file) {
  // Repairing first means that saving can change this page, not just the file.
  CheckReferences();
  return cSerial::Save(file);
}

void cEventPage::CheckReferences() {
  if (RepairsHeld()) return;
  const ProjectContext& project = CurrentProject();
  if (IndexOutOfRange(m_nGroupPos, project.stageGroupCount)) m_nGroupPos = 0;
  if (IndexOutOfRange(m_nFriend, project.friendCount)) m_nFriend = 0;
}

// With both switches off the answer is true; with both on, both conditions must hold.
bool cEventPage::TurnConditionsHold(int turn) const {
  if (m_bTurnA) {
    bool holds;
    // Step 0 means the base turn alone, and step 1 every turn from the base on. Larger steps
    // compare the remainder, so step 3 with base 1 holds on turns 1, 4 and 7, and the base must be
    // below the step to match. A negative step never holds.
    if (m_nTurnAStep == 0)
      holds = turn == m_nTurnABase;
    else if (m_nTurnAStep == 1)
      holds = turn >= m_nTurnABase;
    else
      holds = m_nTurnAStep > 1 && turn % m_nTurnAStep == m_nTurnABase;
    if (!holds) return false;
  }
  // Both ends count: with 2 to 5, turn 5 passes and turn 6 fails.
  if (m_bTurnB && (turn < m_nTurnBFrom || turn > m_nTurnBTo)) return false;
  return true;
}
