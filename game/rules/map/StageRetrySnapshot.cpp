/*
 * Copies the live party, members and system record into a shared snapshot, and writes them back
 * over the live ones for a retry.
 */
#include "game/rules/map/StageRetrySnapshot.h"

#include "game/rules/party/party_members.h"
#include "shared/log/report_log.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

void StageRetrySnapshot::Take() {
  m_Party = GameParty();
  m_Members = PartyMembers();
  m_System.Take(CurrentSystem());
  m_bTaken = true;
}

bool StageRetrySnapshot::Restore(cStage& stage, const std::string& stagePath) {
  // Without a snapshot the stage is not touched either. Restoring leaves m_bTaken set, so later
  // retries pass this test too.
  if (!m_bTaken) return false;
  bool loaded = LoadFresh(stage, stagePath) != 0;
  if (!loaded) WriteReport("stage retry: %s could not be loaded again", stagePath.c_str());
  PartyMembers() = m_Members;
  GameParty() = m_Party;
  m_System.Restore(CurrentSystem());
  return loaded;
}

StageRetrySnapshot& StageRetry() {
  static StageRetrySnapshot snapshot;
  return snapshot;
}
