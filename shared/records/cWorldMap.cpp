/*
 * Keeps the world map's cell grid, chip types and events, and edits them for placement, resizing
 * and stage numbering. Cells lie in rows of a power-of-two stride, so their index depends on the
 * stride and not on the width. Loading and saving both pass through CheckReferences, which pulls
 * indices and positions back into the current ranges.
 */
#include "shared/records/cWorldMap.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/map_grid.h"
#include "shared/records/record_checks.h"

#include <algorithm>

namespace {
constexpr int kStagePage = 0;
constexpr int kMaxStageNumber = 999;
}  // namespace

cWorldMap::cWorldMap() { ResetToDefault(); }

BOOL cWorldMap::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cWorldMap* o = SameClass<cWorldMap>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nWidth);
  EXCHANGE_MEMBER(ExchangeInt, m_nHeight);
  EXCHANGE_MEMBER(ExchangeInt, m_nStride);
  EXCHANGE_MEMBER(ExchangeInt, m_nShift);
  EXCHANGE_MEMBER(ExchangeInt, m_nStartX);
  EXCHANGE_MEMBER(ExchangeInt, m_nStartY);
  if (version >= 66) {
    EXCHANGE_MEMBER(ExchangeInt, m_nBack);
  } else if (version >= 20) {
    // Streams before 66 hold other data in this place: three single characters from version 20 on,
    // one integer before that. It is read and discarded so that the following fields stay aligned.
    char dropped[3] = {};
    for (char& c : dropped) ExchangeChar(mode, c, nullptr, file);
  } else {
    int dropped = 0;
    ExchangeInt(mode, dropped, nullptr, file);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bUseBackImage);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strBackImage);
  EXCHANGE_MEMBER(ExchangeVector, m_WorldChips);
  EXCHANGE_MEMBER(ExchangeIntVector, m_Cells);
  EXCHANGE_MEMBER(ExchangeVector, m_Events);
  EXCHANGE_MEMBER(ExchangeVector, m_EventPalette);
  return TRUE;
}

void cWorldMap::Load(HANDLE file) {
  cSerial::Load(file);
  // The upgrade must come before the check, which judges every cell against the number of chip
  // types.
  if (nFileVersion < 98) UpgradeChips();
  CheckReferences();
}

BOOL cWorldMap::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

// Sets the list to exactly ten types, each showing the sheet cell of its own index. Types 0 to 4
// bar entry, 5 to 9 allow it.
void cWorldMap::UpgradeChips() {
  m_WorldChips.resize(10);
  for (int i = 0; i < 10; ++i) {
    cWorldChip& chip = m_WorldChips[static_cast<std::size_t>(i)];
    chip.m_nChip = i;
    chip.m_bNoEntry = i < 5 ? 1 : 0;
    chip.m_strReserved.clear();
  }
}

void cWorldMap::ResetToDefault() {
  Clear();
  m_strName = "ワールド";
  m_nStartX = 9;
  m_nStartY = 7;
  m_nBack = 1;
  m_bUseBackImage = 0;
  // Width 20 gives shift 5 and stride 32, so the grid gets 32 * 15 = 480 cells.
  Resize(20, 15);
  m_Events.clear();
  m_EventPalette.clear();
  m_EventPalette.resize(1);
  m_EventPalette[0].m_strName = "デフォルト";
}

void cWorldMap::CheckReferences() {
  // While repairs are held the record stays as it is, even when loading or saving.
  if (RepairsHeld()) return;
  if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
  if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
  for (int& cell : m_Cells)
    if (IndexOutOfRange(cell, m_WorldChips.count())) cell = 0;
  for (cWorldEvent& e : m_Events) e.UpdatePages();
  // Events beyond the right or bottom edge are dropped, for instance after the map was made
  // smaller. Palette events are not tested by position.
  m_Events.erase(std::remove_if(m_Events.begin(), m_Events.end(),
                                [this](const cWorldEvent& e) { return e.m_nX >= m_nWidth || e.m_nY >= m_nHeight; }),
                 m_Events.end());
  for (cWorldEvent& e : m_EventPalette) e.UpdatePages();
  if (IndexOutOfRange(m_nBack, CurrentProject().backCount)) m_nBack = 1;
}

void cWorldMap::Resize(int width, int height) {
  // The copy is needed because a new stride moves the cells. Widening from 20 to 40 changes the
  // stride from 32 to 64, so cell (3, 2) goes from index 67 to 131.
  VECTOR_CLASS<int> old = m_Cells;
  int oldWidth = m_nWidth, oldHeight = m_nHeight, oldStride = m_nStride;
  m_nWidth = width;
  m_nHeight = height;
  m_nShift = WorldShiftForWidth(width);
  m_nStride = 1 << m_nShift;
  m_Cells.clear();
  m_Cells.assign(static_cast<std::size_t>(m_nStride) * static_cast<std::size_t>(std::max(height, 0)), 0);
  if (old.empty()) return;
  for (int y = 0; y < std::min(oldHeight, height); ++y)
    for (int x = 0; x < std::min(oldWidth, width); ++x) {
      std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(oldStride) + static_cast<std::size_t>(x);
      // The old grid may be shorter than its stated size; cells it lacks stay 0.
      if (from < old.size()) m_Cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nStride) + static_cast<std::size_t>(x)] = old[from];
    }
}

void cWorldMap::ClearCells() { std::fill(m_Cells.begin(), m_Cells.end(), 0); }

int cWorldMap::HasEventAt(int x, int y) const {
  for (const cWorldEvent& e : m_Events)
    if (e.m_nX == x && e.m_nY == y) return 1;
  return 0;
}

// The result points into m_Events, so it should not be kept across adding or removing events.
cWorldEvent* cWorldMap::FindEventAt(int x, int y) {
  for (cWorldEvent& e : m_Events)
    if (e.m_nX == x && e.m_nY == y) return &e;
  return nullptr;
}

int cWorldMap::RemoveEventsAt(int x, int y) {
  std::size_t before = m_Events.size();
  m_Events.erase(std::remove_if(m_Events.begin(), m_Events.end(),
                                [x, y](const cWorldEvent& e) { return e.m_nX == x && e.m_nY == y; }),
                 m_Events.end());
  return m_Events.size() != before ? 1 : 0;
}

int cWorldMap::RemoveEvent(const cWorldEvent* event) { return m_Events.EraseElement(event); }

void cWorldMap::PutEvent(const cWorldEvent& event, int x, int y) {
  cWorldEvent placed = event;  // the event may live in this very list
  // Clearing the cell first lets the new event replace whatever stood there.
  RemoveEventsAt(x, y);
  placed.m_nX = x;
  placed.m_nY = y;
  m_Events.push_back(placed);
}

int cWorldMap::NextStageNumber(const cWorldEvent* except) const {
  // Index 0 is unused, so a stage number is its own index. With 1, 2 and 4 taken the result is 3.
  std::vector<bool> taken(kMaxStageNumber + 1, false);
  for (const cWorldEvent& e : m_Events) {
    // The comparison is by address: `except` must point at the element in m_Events, as a copy of
    // it would not be skipped.
    if (&e == except) continue;
    for (const cWorldEventPage& page : e.m_Pages)
      if (page.m_nType == kStagePage && page.m_nStageNum >= 1 && page.m_nStageNum <= kMaxStageNumber)
        taken[static_cast<std::size_t>(page.m_nStageNum)] = true;
  }
  for (int n = 1; n <= kMaxStageNumber; ++n)
    if (!taken[static_cast<std::size_t>(n)]) return n;
  return 0;
}

void cWorldMap::AssignStageNumbers(cWorldEvent& event, const cWorldEvent* except) const {
  // Each stage page triggers a new scan of the placed events. If the event is not among them, or
  // is itself `except`, its new numbers go unseen and all its stage pages receive the same one.
  for (cWorldEventPage& page : event.m_Pages)
    if (page.m_nType == kStagePage) page.m_nStageNum = NextStageNumber(except);
}
