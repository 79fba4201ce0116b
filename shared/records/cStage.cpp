/*
 * Holds one stage: reads and writes it, repairs its indices and positions, resizes its terrain and
 * places events on its cells. Exchange validates the map size before the lists are read and
 * publishes the sizes to the project context, which the contained records are checked against.
 * Load and Save both run CheckReferences, but Load skips it after a failed read. The event calls
 * share a lazily built count of events per cell, which has to be marked stale or restamped
 * whenever m_Events changes.
 */
#include "shared/records/cStage.h"

#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/map_grid.h"
#include "shared/records/record_checks.h"

#include <algorithm>

cStage::cStage() { ResetToDefault(); }

BOOL cStage::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cStage* o = SameClass<cStage>(other);
  // These modes replace the contents of m_Events, possibly at the same address and count, so the
  // cell index could not notice the change itself.
  if (mode == kExchangeClear || mode == kExchangeCopy || mode == kExchangeRead) EventsChanged();
  EXCHANGE_MEMBER(ExchangeInt, m_nWidth);
  EXCHANGE_MEMBER(ExchangeInt, m_nHeight);
  if (mode == kExchangeRead && !FileFailed(file) &&
      (m_nWidth < 1 || m_nWidth > kMaxStageSide || m_nHeight < 1 || m_nHeight > kMaxStageSide)) {
    // Checked before anything loops over the cells or sizes a list by them.
    WriteReport("%s : map size %d x %d is outside 1 to %d", FilePath(file).c_str(), m_nWidth, m_nHeight,
                kMaxStageSide);
    // The mark is what Load tests afterwards, so the refused sizes never reach the loops of
    // CheckReferences.
    FileMarkFailed(file);
    return FALSE;
  }
  if (mode == kExchangeRead) {
    // The records read after this check their cells against the stage being read.
    CurrentProject().stageWidth = m_nWidth;
    CurrentProject().stageHeight = m_nHeight;
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nStride);
  EXCHANGE_MEMBER(ExchangeInt, m_nShift);
  EXCHANGE_MEMBER(ExchangeInt, m_nStartGroup);
  if (version >= 87) EXCHANGE_MEMBER(ExchangeInt, m_nRewardType);
  EXCHANGE_MEMBER(ExchangeInt, m_nReward);
  if (version >= 118) EXCHANGE_MEMBER(ExchangeInt, m_nRewardTurnCut);
  if (version >= 127) EXCHANGE_MEMBER(ExchangeInt, m_bRewardTurnCutPercent);
  EXCHANGE_MEMBER(ExchangeInt, m_nRepeatRewardPercent);
  EXCHANGE_MEMBER(ExchangeInt, m_nExpPercent);
  EXCHANGE_MEMBER(ExchangeInt, m_nExpClearedPercent);
  if (version >= 87) {
    EXCHANGE_MEMBER(ExchangeInt, m_nMoneyPercent);
    EXCHANGE_MEMBER(ExchangeInt, m_nMoneyClearedPercent);
  }
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  if (version >= 66) EXCHANGE_MEMBER(ExchangeInt, m_nBack);
  EXCHANGE_MEMBER(ExchangeInt, m_nBgm);
  if (version >= 47) EXCHANGE_MEMBER(ExchangeInt, m_bAllGroupsAppear);
  if (version >= 84) {
    EXCHANGE_MEMBER(ExchangeInt, m_bShowClear);
    EXCHANGE_MEMBER(ExchangeInt, m_bShowGameOver);
  }
  return ExchangeLists(mode, o, file, version);
}

BOOL cStage::ExchangeLists(int mode, const cStage* o, HANDLE file, int version) {
  // The macro's return leaves only this lambda, so both callers test its result and pass the
  // failure on.
  auto groups = [&]() -> BOOL {
    EXCHANGE_MEMBER(ExchangeVector, m_GroupPos);
    if (mode == kExchangeRead) CurrentProject().stageGroupCount = m_GroupPos.count();
    return TRUE;
  };
  EXCHANGE_MEMBER(ExchangeIntVector, m_Chips);
  // Three layouts exist. From 108 on the order is groups, enemies, events; from 68 to 107 the old
  // events stand before the events; before 68 the old events follow them and the groups come last.
  if (version >= 68) {
    if (!groups()) return FALSE;
    EXCHANGE_MEMBER(ExchangeVector, m_PutEnemy);
    if (version < 108) EXCHANGE_MEMBER(ExchangeVector, m_OldEvents);
    EXCHANGE_MEMBER(ExchangeVector, m_Events);
  } else {
    EXCHANGE_MEMBER(ExchangeVector, m_PutEnemy);
    EXCHANGE_MEMBER(ExchangeVector, m_Events);
    EXCHANGE_MEMBER(ExchangeVector, m_OldEvents);
    if (!groups()) return FALSE;
  }
  EXCHANGE_MEMBER(ExchangeVector, m_WinTexts);
  EXCHANGE_MEMBER(ExchangeVector, m_LoseTexts);
  EXCHANGE_MEMBER(ExchangeVector, m_OtherTexts);
  return TRUE;
}

void cStage::Load(HANDLE file) {
  cSerial::Load(file);
  if (FileFailed(file)) return;  // the caller restores the stage; its sizes may be anything
  CheckReferences();
}

BOOL cStage::Save(HANDLE file) {
  CheckReferences();
  return cSerial::Save(file);
}

// Clear comes first so that ResizeMap finds no old terrain to carry over. The 20 by 15 map gets a
// stride of 32, hence 480 chips. m_nRuntime is set by hand because Exchange does not list it.
void cStage::ResetToDefault() {
  Clear();
  m_strName = "ステージ";
  m_nRuntime = 0;
  ResizeMap(20, 15);
  m_PutEnemy.clear();
  m_Events.clear();
  m_GroupPos.clear();
  m_GroupPos.resize(2);
  m_WinTexts.clear();
  m_LoseTexts.clear();
  m_OtherTexts.clear();
  m_nRewardType = 1;
  m_bRewardTurnCutPercent = 1;
  m_nRepeatRewardPercent = 50;
  m_nExpPercent = 100;
  m_nExpClearedPercent = 50;
  m_nMoneyPercent = 100;
  m_nMoneyClearedPercent = 50;
  m_nBack = 1;
  m_bAllGroupsAppear = 1;
  m_bShowClear = 1;
  m_bShowGameOver = 1;
}

void cStage::CheckReferences() {
  if (RepairsHeld()) return;
  ProjectContext& context = CurrentProject();
  // Set before the contained records are checked, since another stage may have left its own sizes
  // and group count in the context.
  context.stageWidth = m_nWidth;
  context.stageHeight = m_nHeight;
  context.stageGroupCount = m_GroupPos.count();

  if (IndexOutOfRange(m_nStartGroup, m_GroupPos.count())) m_nStartGroup = 0;
  if (IndexOutOfRange(m_nRewardType, context.partyVariableCount)) m_nRewardType = 1;
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      // Only cells inside the width are visited, not the padding up to the stride. The size test
      // covers a chip list shorter than the map: at stride 32, cell (3, 2) is chip 67.
      std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nStride) + static_cast<std::size_t>(x);
      if (index < m_Chips.size() && IndexOutOfRange(m_Chips[index], context.landCount)) m_Chips[index] = 0;
    }
  for (cPutEnemy& enemy : m_PutEnemy) {
    enemy.CheckReferences();
    // An enemy off the map is kept but loses its cell, while an event off the map is removed
    // below. On a map 20 wide, x = 20 is already outside. An enemy at -1 passes the test and stays
    // there.
    if (enemy.m_nX >= m_nWidth || enemy.m_nY >= m_nHeight) enemy.m_nX = enemy.m_nY = -1;
  }
  m_Events.erase(std::remove_if(m_Events.begin(), m_Events.end(),
                                [this](const cEvent& e) { return e.m_nX >= m_nWidth || e.m_nY >= m_nHeight; }),
                 m_Events.end());
  EventsChanged();
  for (cGroupPos& group : m_GroupPos) group.CheckReferences();
  for (auto* list : {&m_WinTexts, &m_LoseTexts, &m_OtherTexts})
    for (cEndCond& text : *list) text.CheckReferences();
  if (IndexOutOfRange(m_nBack, context.backCount)) m_nBack = 1;
  if (IndexOutOfRange(m_nBgm, context.bgmCount)) m_nBgm = 0;
}

void cStage::ResizeMap(int width, int height) {
  // The old chips are copied because a new stride moves nearly every cell: going from width 20 to
  // 40 changes the stride from 32 to 64, so cell (3, 2) moves from chip 67 to 131. Cells outside
  // the new size are lost and new ones get terrain 0. Enemies and events are left alone until
  // CheckReferences runs.
  VECTOR_CLASS<int> old = m_Chips;
  int oldWidth = m_nWidth, oldHeight = m_nHeight, oldStride = m_nStride;
  m_nWidth = width;
  m_nHeight = height;
  m_nShift = StageShiftForWidth(width);
  m_nStride = 1 << m_nShift;
  std::size_t cells = static_cast<std::size_t>(m_nStride) * static_cast<std::size_t>(std::max(height, 0));
  m_Chips.assign(cells, 0);
  if (old.empty()) return;
  for (int y = 0; y < std::min(oldHeight, height); ++y)
    for (int x = 0; x < std::min(oldWidth, width); ++x) {
      std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(oldStride) + static_cast<std::size_t>(x);
      if (from < old.size()) m_Chips[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nStride) + static_cast<std::size_t>(x)] = old[from];
    }
}

void cStage::ClearChips() { std::fill(m_Chips.begin(), m_Chips.end(), 0); }

namespace {

std::uint64_t CellKey(int x, int y) {
  // x fills the upper 32 bits and y the lower. Going through the unsigned 32-bit type keeps a
  // negative y from spreading its sign into the half of x.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

}  // namespace

std::unordered_map<std::uint64_t, int>& cStage::EventIndex() const {
  EventCellIndex& index = m_EventIndex;
  // Address and count reveal a list that was reallocated, grown or shrunk, but not an event moved
  // in place, which is why the valid flag exists too. Counts are kept because several events may
  // share a cell.
  if (!index.valid || index.data != m_Events.data() || index.count != m_Events.size()) {
    index.cells.clear();
    for (const cEvent& e : m_Events) ++index.cells[CellKey(e.m_nX, e.m_nY)];
    EventIndexFollowsList();
  }
  return index.cells;
}

void cStage::EventIndexFollowsList() const {
  m_EventIndex.data = m_Events.data();
  m_EventIndex.count = m_Events.size();
  m_EventIndex.valid = true;
}

int cStage::EventsAt(int x, int y) const {
  auto& index = EventIndex();
  auto it = index.find(CellKey(x, y));
  return it == index.end() ? 0 : it->second;
}

int cStage::HasEventAt(int x, int y) const { return EventsAt(x, y) > 0 ? 1 : 0; }

// The index rules out empty cells without a search; otherwise the first match in list order wins.
// The pointer leads into m_Events and may dangle once events are added or removed.
cEvent* cStage::FindEventAt(int x, int y) {
  if (EventsAt(x, y) == 0) return nullptr;
  for (cEvent& e : m_Events)
    if (e.m_nX == x && e.m_nY == y) return &e;
  return nullptr;
}

int cStage::RemoveEventsAt(int x, int y) {
  if (EventsAt(x, y) == 0) return 0;
  m_Events.erase(std::remove_if(m_Events.begin(), m_Events.end(),
                                [x, y](const cEvent& e) { return e.m_nX == x && e.m_nY == y; }),
                 m_Events.end());
  // EventsAt has just brought the index up to date, so dropping this one cell and restamping
  // avoids a full rebuild.
  m_EventIndex.cells.erase(CellKey(x, y));
  EventIndexFollowsList();
  return 1;
}

int cStage::RemoveEvent(const cEvent* event) {
  EventsChanged();
  return m_Events.EraseElement(event);
}

// The new event replaces whatever stood on the cell.
void cStage::PutEvent(const cEvent& event, int x, int y) {
  cEvent placed = event;  // the event may live in this very list
  RemoveEventsAt(x, y);
  placed.m_nX = x;
  placed.m_nY = y;
  EventIndex();  // current before the list grows
  m_Events.push_back(placed);
  ++m_EventIndex.cells[CellKey(x, y)];
  // push_back may have moved the list to a new address, which would otherwise force a rebuild at
  // the next lookup.
  EventIndexFollowsList();
}
