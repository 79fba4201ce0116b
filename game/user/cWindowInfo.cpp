/*
 * Keeps the window's stored position, client size and zoomed flag, and fits them to the screen at
 * hand. Load clamps the position to the size reported by a query that has to be installed
 * beforehand. PlaceOnArea and ClampClientSize work from the stored values, the first without
 * changing them.
 */
#include "game/user/cWindowInfo.h"

#include "shared/files/bounded_load.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex gQueryLock;
std::function<void(int&, int&)> gScreenSize;

}  // namespace

cWindowInfo::cWindowInfo() { Clear(); }

BOOL cWindowInfo::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  (void)version;
  const cWindowInfo* o = SameClass<cWindowInfo>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nX);
  EXCHANGE_MEMBER(ExchangeInt, m_nY);
  EXCHANGE_MEMBER(ExchangeInt, m_nWidth);
  EXCHANGE_MEMBER(ExchangeInt, m_nHeight);
  EXCHANGE_MEMBER(ExchangeInt, m_bZoomed);
  return TRUE;
}

void cWindowInfo::Load(HANDLE file) {
  cSerial::Load(file);
  // These sizes stand when no query is installed.
  int width = 640;
  int height = 480;
  {
    // The lock is held while the query runs, so the query must not call SetScreenSizeQuery.
    std::lock_guard<std::mutex> lock(gQueryLock);
    if (gScreenSize) gScreenSize(width, height);
  }
  m_nX = std::clamp(m_nX, 0, std::max(width, 0));
  m_nY = std::clamp(m_nY, 0, std::max(height, 0));
}

BOOL cWindowInfo::LoadPlacement(const std::string& path) { return LoadFileAtMost(*this, path, kFileBytes); }

POINT cWindowInfo::PlaceOnArea(const RECT& frame, const RECT& area) const {
  // In 64 bits: stored sizes and places may be anything a damaged file holds.
  auto place = [](long long corner, long long size, long long low, long long high) {
    // The low bound is applied last, so a window larger than the area keeps its top left corner
    // there. With an area from 0 to 1920 and a width of 816, a corner at 1500 moves to 1104.
    return static_cast<int>(std::max(low, std::min(corner, high - size)));
  };
  const long long width = static_cast<long long>(frame.left) + m_nWidth + frame.right;
  const long long height = static_cast<long long>(frame.top) + m_nHeight + frame.bottom;
  return POINT{place(m_nX, width, area.left, area.right), place(m_nY, height, area.top, area.bottom)};
}

void cWindowInfo::ClampClientSize(int minWidth, int minHeight, int maxWidth, int maxHeight) {
  // The minimum wins when it exceeds the maximum.
  m_nWidth = std::max(std::min(m_nWidth, maxWidth), minWidth);
  m_nHeight = std::max(std::min(m_nHeight, maxHeight), minHeight);
}

void cWindowInfo::SetScreenSizeQuery(std::function<void(int&, int&)> query) {
  std::lock_guard<std::mutex> lock(gQueryLock);
  gScreenSize = std::move(query);
}
