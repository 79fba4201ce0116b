#pragma once
// The Game's backup of the system record while a stage is played: the stage map scene takes it
// when it is created, and puts it back when the stage is retried, so that changes made during
// the attempt are undone.

#include "shared/records/cSystem.h"

class SystemBackup {
 public:
  // Copies the record, member by member, into the backup.
  void Take(const cSystem& system);
  // Copies the backup back into the record; false (and the record unchanged) when no backup
  // has been taken.
  bool Restore(cSystem& system) const;
  bool IsTaken() const { return m_bTaken; }

 private:
  cSystem m_Copy;
  bool m_bTaken = false;
};

// The Game's one backup.
SystemBackup& GameSystemBackup();
