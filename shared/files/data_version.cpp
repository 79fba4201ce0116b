/*
 * Defines the version state; the reset clears bNewerFile on the calling thread only.
 */
#include "shared/files/data_version.h"

int nDataVersion = kCurrentDataVersion;
thread_local int nFileVersion = 0;
int bStripCR = 0;
thread_local int bNewerFile = 0;

void InitDataVersionState(int stripCR) {
  nDataVersion = kCurrentDataVersion;
  bStripCR = stripCR;
  bNewerFile = 0;
}
