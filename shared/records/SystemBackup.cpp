/*
 * Keeps one copy of the system record, which Restore can put back repeatedly once Take has run.
 */
#include "shared/records/SystemBackup.h"

void SystemBackup::Take(const cSystem& system) {
  m_Copy.CopyFrom(system);
  m_bTaken = true;
}

bool SystemBackup::Restore(cSystem& system) const {
  if (!m_bTaken) return false;
  system.CopyFrom(m_Copy);
  return true;
}

SystemBackup& GameSystemBackup() {
  static SystemBackup backup;
  return backup;
}
