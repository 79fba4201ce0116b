/*
 * Streams the party record, brings it into line with the loaded database and stamps local time.
 * Exchange walks the fields in one fixed order for clearing, copying and the file, with version
 * tests for fields that older files lack. Load runs that list, reads the save time behind it,
 * fills old-file defaults and ends in FixUp; Save runs FixUp first. GameParty holds the single
 * shared record.
 */
#include "game/rules/party/cParty.h"

#include "game/rules/unit/acquired_skills.h"
#include "platform/fs/file_io.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"

#include <ctime>
#include <sys/time.h>

namespace {

// First file version with the 16-byte save time behind the field list.
constexpr int kSaveTimeSince = 32;
// Last file version without m_bSkillOverlay; it must agree with the version test in Exchange.
constexpr int kOverlayDefaultUntil = 60;

// Both levels are resized: surplus lists and rows are dropped, new rows are default entries.
void FitStockShape(StockLists& stock) {
  int lists = SkillListCount();
  stock.resize(static_cast<std::size_t>(lists));
  for (int i = 0; i < lists; ++i)
    stock[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(SkillCount(i)));
}

// A remembered list beyond the stock lists becomes 0; then a row beyond that list, 0.
void FitCursor(const StockLists& stock, int& list, int& row) {
  // The list is settled first because the row is measured against it: list 7 of 5 becomes 0, and
  // the row is then checked against list 0.
  if (IndexOutOfRange(list, stock.count())) list = 0;
  int rows = stock.empty() ? 0 : stock[static_cast<std::size_t>(list)].count();
  if (IndexOutOfRange(row, rows)) row = 0;
}

}  // namespace

SaveTimeStamp LocalSaveTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  SaveTimeStamp stamp;
  // tm_year counts from 1900 and tm_mon from 0, so 100 is stored as 2000 and month 0 as 1.
  stamp.wYear = static_cast<std::uint16_t>(local.tm_year + 1900);
  stamp.wMonth = static_cast<std::uint16_t>(local.tm_mon + 1);
  stamp.wDayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  stamp.wDay = static_cast<std::uint16_t>(local.tm_mday);
  stamp.wHour = static_cast<std::uint16_t>(local.tm_hour);
  stamp.wMinute = static_cast<std::uint16_t>(local.tm_min);
  stamp.wSecond = static_cast<std::uint16_t>(local.tm_sec);
  // Microseconds are cut to whole milliseconds: 999999 gives 999, so the value stays below 1000.
  stamp.wMilliseconds = static_cast<std::uint16_t>(now.tv_usec / 1000);
  return stamp;
}

cParty::cParty() { Clear(); }

BOOL cParty::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cParty* o = SameClass<cParty>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nWorldX);
  EXCHANGE_MEMBER(ExchangeInt, m_nWorldY);
  EXCHANGE_MEMBER(ExchangeInt, m_nStageEventNum);
  // The stage event is a run-time link: cleared and copied with the record, never stored.
  if (mode == kExchangeClear) m_nStageEvent = kNoStageEvent;
  if (mode == kExchangeCopy && o) m_nStageEvent = o->m_nStageEvent;
  // This word keeps its place in the stream; without it every later field would be read from the
  // wrong offset.
  int stageEventWord = 0;
  ExchangeInt(mode, stageEventWord, nullptr, file);
  EXCHANGE_MEMBER(ExchangeInt, m_nNewGame);
  EXCHANGE_MEMBER(ExchangeInt, m_nWorldSelection);
  EXCHANGE_MEMBER(ExchangeInt, m_bWentBack);
  EXCHANGE_MEMBER(ExchangeInt, m_nWorldCursorX);
  EXCHANGE_MEMBER(ExchangeInt, m_nWorldCursorY);
  EXCHANGE_MEMBER(ExchangeInt, m_bMessageToggle);
  if (version > 60) EXCHANGE_MEMBER(ExchangeInt, m_bSkillOverlay);
  if (version >= 110) EXCHANGE_MEMBER(ExchangeInt, m_bSecondOverlay);
  if (version > 62) {
    EXCHANGE_MEMBER(ExchangeInt, m_nWindowColor);
    EXCHANGE_MEMBER(ExchangeInt, m_nWindowBrightness);
    EXCHANGE_MEMBER(ExchangeInt, m_nWindowAlpha);
  }
  EXCHANGE_ARRAY(ExchangeIntArray, m_nCursorMemory, 4);
  EXCHANGE_MEMBER(ExchangeInt, m_nLastSaveSlot);
  EXCHANGE_MEMBER(ExchangeIntVector, m_Bgm);
  EXCHANGE_MEMBER(ExchangeVector, m_Scouts);
  EXCHANGE_MEMBER(ExchangeVector, m_Fallen);
  EXCHANGE_MEMBER(ExchangeVector, m_Stock);
  EXCHANGE_MEMBER(ExchangeVector, m_ShopGoods);
  EXCHANGE_MEMBER(ExchangeIntVector, m_Cleared);
  EXCHANGE_MEMBER(ExchangeIntVector, m_CommonValues);
  if (version > 102) EXCHANGE_MEMBER(ExchangeStringVector, m_Keywords);
  if (version > 103) EXCHANGE_MEMBER(ExchangeIntVector, m_EnemyFlags);
  EXCHANGE_MEMBER(ExchangeRecord, m_Training);
  // The save time lies outside the field list in the file, so clearing and copying handle it here,
  // and Load and Save move its bytes.
  if (mode == kExchangeClear) m_SaveTime = SaveTimeStamp();
  if (mode == kExchangeCopy && o) m_SaveTime = o->m_SaveTime;
  return TRUE;
}

void cParty::Load(HANDLE file) {
  int version = nFileVersion;
  cSerial::Load(file);
  if (version >= kSaveTimeSince) FileRead(file, &m_SaveTime, sizeof m_SaveTime);
  // A version 50 file, for example, has a save time but no overlay flag, so only the flag is set
  // to 1.
  if (version < 240) {
    if (version < kSaveTimeSince) m_SaveTime = SaveTimeStamp();
    if (version <= kOverlayDefaultUntil) m_bSkillOverlay = 1;
  }
  FixUp();
}

BOOL cParty::Save(HANDLE file) {
  // The record is fitted before writing, so the file holds bounded values and the current stock
  // shape. The save time is written as it stands; the caller sets it beforehand.
  FixUp();
  BOOL written = cSerial::Save(file);
  if (!FileWrite(file, &m_SaveTime, sizeof m_SaveTime)) return FALSE;
  return written;
}

void cParty::FixUp() {
  const cWorldMap& world = ProjectWorldMap();
  // Valid columns end at width - 1: with a width of 20, column 20 goes back to the start column.
  // Rows work the same way.
  if (m_nWorldX >= world.m_nWidth) m_nWorldX = world.m_nStartX;
  if (m_nWorldY >= world.m_nHeight) m_nWorldY = world.m_nStartY;
  BindPtVals(ProjectDatabase().m_PartyVals, m_CommonValues);
  // Enemies added to the database get flag 0; existing flags are kept.
  m_EnemyFlags.resize(static_cast<std::size_t>(EnemyCount()), 0);
  FitStockShape(m_Stock);
  for (VECTOR_CLASS<cFriend>* units : {&m_Scouts, &m_Fallen})
    for (cFriend& unit : *units) ValidateSkills(unit);
  // This must follow FitStockShape, since the cursors are checked against the final list and row
  // counts.
  FitCursor(m_Stock, m_nCursorMemory[0], m_nCursorMemory[1]);
  FitCursor(m_Stock, m_nCursorMemory[2], m_nCursorMemory[3]);
}

cParty& GameParty() {
  static cParty party;
  return party;
}
