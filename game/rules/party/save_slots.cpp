/*
 * Writes the running party and its members to numbered slot files, reads them back, and keeps a
 * summary line for each slot. Saving writes the party record, then a member count, then the
 * members, and loading reads in that same order, so both sides have to change together. Scanning
 * reads just the party record of each file into a temporary and raises a shared flag meanwhile,
 * which the skill check consults so that the running party stays untouched.
 */
#include "game/rules/party/save_slots.h"

#include "game/rules/party/cParty.h"
#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/party_members.h"
#include "game/rules/unit/game_unit_rules.h"
#include "platform/fs/file_io.h"
#include "shared/log/report_log.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cPtVal.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "shared/util/text_util.h"

#include <cstdio>
#include <utility>

namespace {

// The smallest stream a friend record can have; counts that cannot fit in the rest of the file
// are refused before anything is allocated.
constexpr unsigned kMinFriendBytes = 64;

// The members of a save file: `count` records, kept in exactly 64 slots.
bool ReadMembers(HANDLE file, VECTOR_CLASS<cFriend>& members) {
  int count = 0;
  if (!cSerial::ReadCount(file, count, kMinFriendBytes)) return false;
  VECTOR_CLASS<cFriend> loaded(static_cast<std::size_t>(count));
  // Loading stops at the first failed read, so a damaged file does not run through the remaining
  // records.
  for (int i = 0; i < count && !FileFailed(file); ++i) loaded[static_cast<std::size_t>(i)].Load(file);
  if (FileFailed(file)) return false;
  if (count > kPartySlots)
    WriteReport("save file: %d members, the first %d kept", count, kPartySlots);
  loaded.resize(kPartySlots);
  // With 10 members in the file, entries 10 to 63 come from the resize and get class 0 here; with
  // 64 or more the loop does nothing.
  for (int i = count; i < kPartySlots; ++i) loaded[static_cast<std::size_t>(i)].m_nClass = 0;
  // The swap comes last, so a failure above leaves the caller's members as they were.
  members.swap(loaded);
  return true;
}

}  // namespace

std::string MakeSaveFileName(int slot) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", slot + 1);
  return std::string("user_data\\SaveData") + number + ".dat";
}

VECTOR_CLASS<cSaveFileInfo>& SaveSlotList() {
  static VECTOR_CLASS<cSaveFileInfo> lines(kSaveSlotCount);
  return lines;
}

void ResetSaveSlotList() {
  // The list object itself stays in place, so a reference obtained earlier from SaveSlotList still
  // refers to it.
  SaveSlotList().assign(kSaveSlotCount, cSaveFileInfo());
}

bool SaveGameToSlot(int slot) {
  cParty& party = GameParty();
  // Stamped before writing, so the file and the slot line carry the same time. The stamp stays in
  // the party even when the save fails.
  party.m_SaveTime = LocalSaveTime();
  std::string path = MakeSaveFileName(slot);
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFile(file, path)) {
    WriteReport("%s : the save file could not be created", path.c_str());
    return false;
  }
  party.Save(file);
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  cSerial::WriteCount(file, members.count());
  for (cFriend& member : members) member.Save(file);
  // The writes above are not checked one by one; closing gives the verdict for the whole file.
  if (!CloseDataFile(file)) {
    WriteReport("%s : the save file could not be written; the previous file is kept", path.c_str());
    return false;
  }
  VECTOR_CLASS<cSaveFileInfo>& lines = SaveSlotList();
  if (!IndexOutOfRange(slot, lines.count())) lines[static_cast<std::size_t>(slot)].FromParty(party);
  return true;
}

bool LoadGameFromSlot(int slot) {
  std::string path = MakeSaveFileName(slot);
  HANDLE file = OpenDataFile(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The units loaded from the file forget misplaced skills into the party being loaded, so the
  // file is read into the program's records, which come back as they were when it fails.
  cParty& party = GameParty();
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  // Full copies, because the load below overwrites the program's own records in place.
  cParty previousParty = party;
  VECTOR_CLASS<cFriend> previousMembers = members;
  party = cParty();
  party.Load(file);
  // The members follow the party in the file, so they are not read once the party has failed.
  bool whole = !FileFailed(file) && ReadMembers(file, members);
  if (!whole) {
    ReportDamagedFile(file, path);
    CloseDataFile(file);
    party = previousParty;
    members = previousMembers;
    return false;
  }
  CloseDataFile(file);
  return true;
}

void ScanSaveSlots(VECTOR_CLASS<cSaveFileInfo>& lines) {
  SetScanningSaveSlots(true);
  for (int i = 0; i < lines.count(); ++i) {
    cSaveFileInfo& line = lines[static_cast<std::size_t>(i)];
    std::string path = MakeSaveFileName(i);
    HANDLE file = OpenDataFile(path);
    if (file == INVALID_HANDLE_VALUE) {
      // Only the flag is cleared; the line's other fields keep their earlier contents, so readers
      // must test the flag first.
      line.m_bExists = 0;
      continue;
    }
    cParty scanned;
    scanned.Load(file);
    if (FileFailed(file)) {
      ReportDamagedFile(file, path);
      line.m_bExists = 0;
    } else {
      line.FromParty(scanned);
    }
    CloseDataFile(file);
  }
  // Party variables are bound by number, so the scanned parties left nothing to re-bind.
  SetScanningSaveSlots(false);
}

std::string FormatSaveSlotLine(const cSaveFileInfo& line) {
  if (!line.m_bExists) return std::string();
  const SaveTimeStamp& t = line.m_SaveTime;
  std::string text;
  AppendFormat(text, "%04d/%02d/%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  const VECTOR_CLASS<cPtVal>& variables = ProjectDatabase().m_PartyVals;
  for (int v = 0; v < variables.count(); ++v) {
    const cPtVal& variable = variables[static_cast<std::size_t>(v)];
    if (!variable.m_bShowSave) continue;
    // A save may hold fewer values than the project now has variables; a variable beyond them
    // shows as 0.
    int value = IndexOutOfRange(variable.m_nGVal, line.m_Values.count())
                    ? 0
                    : line.m_Values[static_cast<std::size_t>(variable.m_nGVal)];
    std::string format;
    // The field width is built into a second format string: an upper bound of 999 gives " %3d%s",
    // which then takes the value and the unit text.
    AppendFormat(format, " %%%dd%%s", DigitCount(variable.m_nMax));
    AppendFormat(text, format.c_str(), value, GameParty().GetPtValUnit(v).c_str());
  }
  return text;
}
