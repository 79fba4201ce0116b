#include "platform/gfx/refresh_pacer.h"

#include "platform/sys/clock.h"

void RefreshPacer::Wait(int hz) {
  if (hz <= 0) hz = 60;
  DWORD now = SleepClockTime();
  if (!m_bStarted) {
    // The first present is shown at once; its moment is the refresh the following ones count
    // from.
    m_bStarted = true;
    m_nHz = hz;
    m_dwOrigin = now;
    m_nLast = 0;
    return;
  }
  if (hz != m_nHz) {
    m_nHz = hz;
    m_dwOrigin = now;
  }
  // Whole milliseconds: refresh k falls at ceil(k * 1000 / hz) after the origin. Signed, because
  // a sleep may end a moment before the origin that moved forward below.
  const long long elapsed = static_cast<int>(now - m_dwOrigin);
  if (elapsed < 0) {
    m_nLast = 0;
    Sleep(static_cast<DWORD>(-elapsed));
    return;
  }
  const long long next = elapsed * hz / 1000 + 1;
  const DWORD wait = static_cast<DWORD>((next * 1000 + hz - 1) / hz - elapsed);
  // Every `hz` refreshes make a whole second: moving the origin by whole seconds keeps the
  // numbers small without shifting the refreshes.
  m_nLast = next;
  if (next >= hz) {
    m_dwOrigin += static_cast<DWORD>(next / hz) * 1000;
    m_nLast = next % hz;
  }
  Sleep(wait);
}

int RefreshPacer::RefreshesSinceLast(DWORD now) const {
  if (!m_bStarted) return 0;
  // Refresh k has come once ceil(k * 1000 / hz) <= elapsed, that is k <= elapsed * hz / 1000.
  const long long elapsed = static_cast<int>(now - m_dwOrigin);
  const long long passed = elapsed < 0 ? 0 : elapsed * m_nHz / 1000 - m_nLast;
  return passed > 0 ? static_cast<int>(passed) : 0;
}

DWORD RefreshPacer::MillisToRefreshAfterLast(int n, DWORD now) const {
  if (!m_bStarted || n <= 0) return 0;
  const long long at = ((m_nLast + n) * 1000 + m_nHz - 1) / m_nHz;
  const long long left = at - static_cast<int>(now - m_dwOrigin);
  return left > 0 ? static_cast<DWORD>(left) : 0;
}
