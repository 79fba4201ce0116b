#pragma once
// Paces presents to a display's refresh, as a present with vertical sync does: the first Wait
// returns at once and its moment is a refresh; each later one (a new rate counting from its
// first call) returns at the next refresh after the moment it is called, so at most one frame
// is shown per refresh and a late frame waits for the refresh after it. Time is the clock the
// sleep runs on (tests fake both), never a replaced time alone: a key script's frame clock moves
// 17 ms a frame, and pacing on it would show two frames in some refreshes. The wait is one sleep
// to the refresh's deadline. Belongs to the one thread that presents.

#include "platform/core/win_types.h"

class RefreshPacer {
 public:
  // `hz` is the display's refresh rate; 0 or less (not known) counts as 60.
  void Wait(int hz);

  // The refreshes after the one the last Wait returned at, up to `now`; and the milliseconds
  // from `now` to the n-th refresh after that one (0 once it has come). A frame left out
  // meanwhile counts one refresh: the next Wait returns at the refresh after those passed.
  // Both 0 before the first Wait.
  int RefreshesSinceLast(DWORD now) const;
  DWORD MillisToRefreshAfterLast(int n, DWORD now) const;

 private:
  bool m_bStarted = false;
  int m_nHz = 0;
  DWORD m_dwOrigin = 0;  // a refresh; the following ones are 1000 / hz ms apart
  long long m_nLast = 0;  // the refresh of the last Wait, counted from the origin
};
