#pragma once
// The party as it entered a stage, kept so that retrying the stage starts it exactly like the
// first entry: the party record, the party members and the system record. The map scene takes it
// when it is entered from the world map and restores it (with the stage reloaded from its file)
// when it is rebuilt for a retry. One program-wide instance (StageRetry()).

#include "game/rules/party/cParty.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/SystemBackup.h"
#include "shared/records/cFriend.h"

#include <string>

class cStage;

class StageRetrySnapshot {
 public:
  // Copies the live party, members and system record.
  void Take();
  // Reloads `stage` from `stagePath` (a failed load is reported and leaves the stage as it was),
  // then puts the party, members and system record back; false when no snapshot was taken or the
  // stage did not load (the party is restored either way once a snapshot exists).
  bool Restore(cStage& stage, const std::string& stagePath);
  bool IsTaken() const { return m_bTaken; }

 private:
  cParty m_Party;
  VECTOR_CLASS<cFriend> m_Members;
  SystemBackup m_System;
  bool m_bTaken = false;
};

StageRetrySnapshot& StageRetry();
