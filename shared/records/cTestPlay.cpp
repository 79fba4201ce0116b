/*
 * Keeps the test-play switches, moves them through one versioned member list, and can refill them
 * from the Editor's configuration.
 */
#include "shared/records/cTestPlay.h"

#include "shared/records/cEditConfig.h"

cTestPlay::cTestPlay() {
  Clear();
  m_bAutoFindGame = 1;
  m_nTraining = 2;
}

BOOL cTestPlay::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cTestPlay* o = SameClass<cTestPlay>(other);
  // Older streams lack these two fields; reading them anyway would misalign everything after them.
  if (version >= 221) {
    EXCHANGE_MEMBER(ExchangeInt, m_bAutoFindGame);
    EXCHANGE_MEMBER(ExchangeString, m_strGamePath);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bNoRandomGrowth);
  EXCHANGE_MEMBER(ExchangeInt, m_bNoRandomSense);
  EXCHANGE_MEMBER(ExchangeInt, m_nRandomSkillMode);
  EXCHANGE_MEMBER(ExchangeInt, m_nRandomSkillLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_nTraining);
  return TRUE;
}

void cTestPlay::RebuildFromEditConfig(const cEditConfig& config) {
  Clear();
  m_bAutoFindGame = config.m_bOldAutoFindGame;
  m_strGamePath = config.m_strOldGamePath;
  // Clear has wiped the constructor's 2, so it is set again.
  m_nTraining = 2;
}
