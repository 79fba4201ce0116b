/*
 * Stores a window's placement and, after each load, pulls its corner back to the current screen.
 * The screen size comes from a replaceable query shared by all records and guarded by one mutex.
 */
#include "shared/records/cWndPosInfo.h"

#include <mutex>

namespace {
std::mutex gQueryLock;
std::function<void(int&, int&)> gScreenSize;
}  // namespace

cWndPosInfo::cWndPosInfo() {
  Clear();
  m_nReserved = 1;
}

BOOL cWndPosInfo::Exchange(int mode, const cSerial* other, HANDLE file, int) {
  const cWndPosInfo* o = SameClass<cWndPosInfo>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_bValid);
  EXCHANGE_MEMBER(ExchangeInt, m_nX);
  EXCHANGE_MEMBER(ExchangeInt, m_nY);
  EXCHANGE_MEMBER(ExchangeInt, m_nWidth);
  EXCHANGE_MEMBER(ExchangeInt, m_nHeight);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  return TRUE;
}

void cWndPosInfo::Load(HANDLE file) {
  cSerial::Load(file);
  ClampToScreen();
}

void cWndPosInfo::Set(int x, int y, int width, int height) {
  m_bValid = 1;
  m_nX = x;
  m_nY = y;
  m_nWidth = width;
  m_nHeight = height;
}

void cWndPosInfo::ClampToScreen() {
  int width = 640, height = 480;
  {
    // The query runs with the lock held, so it must not call SetScreenSizeQuery itself.
    std::lock_guard<std::mutex> lock(gQueryLock);
    if (gScreenSize) gScreenSize(width, height);
  }
  // Only the corner is limited, not the size: at 640 x 480, x = 700 becomes 640.
  if (m_nX < 0) m_nX = 0;
  if (m_nX > width) m_nX = width;
  if (m_nY < 0) m_nY = 0;
  if (m_nY > height) m_nY = height;
}

void cWndPosInfo::SetScreenSizeQuery(std::function<void(int&, int&)> query) {
  std::lock_guard<std::mutex> lock(gQueryLock);
  gScreenSize = std::move(query);
}
