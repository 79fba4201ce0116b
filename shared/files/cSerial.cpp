/*
 * Carries out a record's field list in the different exchange modes. Load, Save, Clear, CopyFrom
 * and FixUp call the virtual Exchange with one mode, and the member steps apply that mode to one
 * field at a time; nested records go back through their own Load and Save. Read steps still answer
 * TRUE when reading fails: the failure stays on the file handle, and LoadFileAtMost looks at it
 * once after the whole record. The file's version reaches the fields through the shared
 * nFileVersion.
 */
#include "shared/files/cSerial.h"

#include "shared/files/bounded_load.h"
#include "shared/log/report_log.h"

#include <cstring>

namespace {

// Reads a fixed-size scalar; the member keeps its value when the file has failed.
template <class T>
void ReadScalar(HANDLE file, T& member) {
  T value;
  if (FileRead(file, &value, sizeof value)) member = value;
}

// Fix-up mode falls to the default branch and leaves numbers alone. Without another record, copy
// does nothing and compare finds no difference.
template <class T>
BOOL ExchangeScalar(int mode, T& member, const T* other, HANDLE file) {
  switch (mode) {
    case kExchangeClear: member = T(); break;
    case kExchangeCopy: if (other) member = *other; break;
    case kExchangeCompare: if (other && !(member == *other)) return FALSE; break;
    case kExchangeRead: ReadScalar(file, member); break;
    case kExchangeWrite: FileWrite(file, &member, sizeof member); break;
    default: break;
  }
  return TRUE;
}

// Reads a list of plain values (ints, bytes, cells): count, resize, entries.
template <class T>
void ReadPlainList(HANDLE file, VECTOR_CLASS<T>& list) {
  int count = 0;
  // A refused count leaves the list as it was.
  if (!cSerial::ReadCount(file, count, sizeof(T))) return;
  const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(count);
  const char* entries = count > 0 ? FileReadView(file, bytes) : nullptr;
  // A count of 0 comes here too and empties the list. If the view is refused, the list still gets
  // the stated length, filled with T(); ReadCount has already bounded that length by the bytes
  // left in the file.
  if (!entries) {
    list.assign(static_cast<std::size_t>(count), T());
    return;
  }
  // The old entries are overwritten below, so a list that is too small is replaced instead of
  // grown, which would first carry them over.
  const std::size_t size = static_cast<std::size_t>(count);
  if (list.capacity() < size)
    list = VECTOR_CLASS<T>(size);  // allocated at its size at once
  else
    list.resize(size);
  // Entries lie in the file exactly as in memory, so T must be a plain value without pointers or a
  // constructor that matters.
  std::memcpy(list.data(), entries, bytes);
}

template <class T>
BOOL ExchangePlainList(int mode, VECTOR_CLASS<T>& list, const VECTOR_CLASS<T>* other, HANDLE file) {
  switch (mode) {
    case kExchangeClear: list.clear(); break;
    case kExchangeCopy: if (other) list = *other; break;
    case kExchangeCompare: if (other && !(static_cast<const std::vector<T>&>(list) == *other)) return FALSE; break;
    case kExchangeRead: ReadPlainList(file, list); break;
    case kExchangeWrite:
      cSerial::WriteCount(file, list.count());
      if (!list.empty()) FileWrite(file, list.data(), sizeof(T) * list.size());
      break;
    default: break;
  }
  return TRUE;
}

}  // namespace

BOOL cSerial::Compare(int, const cSerial*, HANDLE, int) { return TRUE; }
BOOL cSerial::Reserved(int, const cSerial*, HANDLE, int) { return TRUE; }
BOOL cSerial::Exchange(int, const cSerial*, HANDLE, int) { return TRUE; }

void cSerial::Load(HANDLE file) {
  Exchange(kExchangeRead, nullptr, file, nFileVersion);
  // The pass uses nDataVersion because the record in memory has the current layout, whatever the
  // file's version was. A nested record is tidied by its own Load and again by the outer pass, so
  // a fix-up step must tolerate running twice.
  if (bStripCR) Exchange(kExchangeFixUp, nullptr, INVALID_HANDLE_VALUE, nDataVersion);
}

BOOL cSerial::Save(HANDLE file) { return Exchange(kExchangeWrite, nullptr, file, nDataVersion); }

void cSerial::Clear() { Exchange(kExchangeClear, nullptr, INVALID_HANDLE_VALUE, nDataVersion); }

void cSerial::CopyFrom(const cSerial& other) {
  Exchange(kExchangeCopy, &other, INVALID_HANDLE_VALUE, nDataVersion);
}

BOOL cSerial::IsEqual(const cSerial& other) {
  return Compare(kExchangeCompare, &other, INVALID_HANDLE_VALUE, nDataVersion);
}

void cSerial::FixUp() { Exchange(kExchangeFixUp, nullptr, INVALID_HANDLE_VALUE, nDataVersion); }

BOOL cSerial::LoadFile(const std::string& path) { return LoadFileAtMost(*this, path, 0); }

// Reads straight into the live record and relies on a serialized copy in memory to undo a failed
// read. The copy is made after the file has opened, so a file that cannot be opened costs nothing
// and changes nothing.
BOOL LoadFileAtMost(cSerial& record, const std::string& path, std::uint64_t maxBytes) {
  HANDLE file = OpenDataFileAtMost(path, maxBytes);
  if (file == INVALID_HANDLE_VALUE) return 0;
  int fileVersion = nFileVersion;

  // Keep the record as it is, so that a damaged file can leave it unchanged.
  HANDLE backup = MemoryCreateWrite();
  record.Save(backup);
  std::string saved = MemoryBytes(backup);
  FileClose(backup);

  record.Load(file);
  // Comes before the FileFailed test so that a failure marked here still leads to the restore.
  CheckNothingLeft(file, path);
  if (!FileFailed(file)) {
    CloseDataFile(file);
    return 1;
  }
  // The report takes the offset from the handle, so it must precede the close.
  ReportDamagedFile(file, path);
  CloseDataFile(file);

  HANDLE restore = MemoryOpenRead(std::move(saved));
  nFileVersion = nDataVersion;  // the saved copy is in the current layout
  // Calls Exchange and not Load, because Load would run the overrides' upgrades and the fix-up on
  // values that only need putting back.
  record.Exchange(kExchangeRead, nullptr, restore, nDataVersion);
  FileClose(restore);
  nFileVersion = fileVersion;
  return 0;
}

BOOL cSerial::SaveFile(const std::string& path) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFile(file, path)) return 0;
  Save(file);
  // Save's own answer is not used; the result of closing the file decides.
  return CloseDataFile(file);
}

std::string cSerial::FileBytes() {
  HANDLE file = MemoryCreateWrite();
  const std::uint32_t version = static_cast<std::uint32_t>(nDataVersion);
  // The memory stream starts without a version word, so it is written here ahead of the record.
  FileWrite(file, &version, sizeof version);
  Save(file);
  std::string bytes = MemoryBytes(file);
  FileClose(file);
  return bytes;
}

bool cSerial::ReadCount(HANDLE file, int& count, unsigned minBytes) {
  int value = 0;
  if (!FileRead(file, &value, sizeof value)) return false;
  // The product is taken in 64 bits: a count of 0x40000000 with minBytes 4 would wrap to 0 in 32
  // bits and pass. With 10 bytes left and minBytes 4, a count of 2 passes and 3 fails.
  if (value < 0 || static_cast<std::uint64_t>(value) * minBytes > FileRemaining(file)) {
    FileMarkFailed(file);
    return false;
  }
  count = value;
  return true;
}

void cSerial::WriteCount(HANDLE file, int count) { FileWrite(file, &count, sizeof count); }

BOOL cSerial::ExchangeInt(int mode, int& member, const int* other, HANDLE file) {
  return ExchangeScalar(mode, member, other, file);
}

BOOL cSerial::ExchangeDouble(int mode, double& member, const double* other, HANDLE file) {
  return ExchangeScalar(mode, member, other, file);
}

BOOL cSerial::ExchangeShort(int mode, short& member, const short* other, HANDLE file) {
  return ExchangeScalar(mode, member, other, file);
}

BOOL cSerial::ExchangeChar(int mode, char& member, const char* other, HANDLE file) {
  return ExchangeScalar(mode, member, other, file);
}

// A negative count is treated as 0, so no mode touches the array then.
BOOL cSerial::ExchangeIntArray(int mode, int* first, const int* otherFirst, int count, HANDLE file) {
  std::size_t bytes = sizeof(int) * static_cast<std::size_t>(count > 0 ? count : 0);
  switch (mode) {
    case kExchangeClear: std::memset(first, 0, bytes); break;
    case kExchangeCopy: if (otherFirst && bytes) std::memmove(first, otherFirst, bytes); break;
    case kExchangeCompare: if (otherFirst && bytes && std::memcmp(first, otherFirst, bytes) != 0) return FALSE; break;
    case kExchangeRead:
      // The array is read whole or not at all: 4 ints need 16 bytes, and with 12 left the file is
      // marked failed and the old values stay.
      if (FileRemaining(file) >= bytes && !FileFailed(file)) {
        if (bytes) FileRead(file, first, bytes);
      } else {
        FileMarkFailed(file);
      }
      break;
    case kExchangeWrite: if (bytes) FileWrite(file, first, bytes); break;
    default: break;
  }
  return TRUE;
}

BOOL cSerial::ExchangeString(int mode, std::string& member, const std::string* other, HANDLE file) {
  switch (mode) {
    case kExchangeClear: member.clear(); break;
    case kExchangeCopy: if (other) AssignString(member, *other); break;
    case kExchangeCompare: if (other && member != *other) return FALSE; break;
    case kExchangeRead: ReadString(file, member); break;
    case kExchangeWrite: WriteString(file, member); break;
    case kExchangeFixUp: StripCR(member); break;
    default: break;
  }
  return TRUE;
}

// Goes through the member's virtual Load and Save, so a nested record's own upgrades and checks
// run as they do for a record at the top level.
BOOL cSerial::ExchangeRecord(int mode, cSerial& member, const cSerial* other, HANDLE file) {
  switch (mode) {
    case kExchangeClear: member.Clear(); break;
    case kExchangeCopy: if (other) member.CopyFrom(*other); break;
    case kExchangeCompare: if (other) return member.IsEqual(*other); break;
    case kExchangeRead: member.Load(file); break;
    case kExchangeWrite: member.Save(file); break;
    case kExchangeFixUp: member.FixUp(); break;
    default: break;
  }
  return TRUE;
}

BOOL cSerial::ExchangeIntVector(int mode, VECTOR_CLASS<int>& list, const VECTOR_CLASS<int>* other,
                                HANDLE file) {
  return ExchangePlainList(mode, list, other, file);
}

BOOL cSerial::ExchangeByteVector(int mode, VECTOR_CLASS<BYTE>& list,
                                 const VECTOR_CLASS<BYTE>* other, HANDLE file) {
  return ExchangePlainList(mode, list, other, file);
}

BOOL cSerial::ExchangeCellVector(int mode, VECTOR_CLASS<MapPos>& list,
                                 const VECTOR_CLASS<MapPos>* other, HANDLE file) {
  // Cells are written and read as raw memory, so another size would silently change the file
  // layout.
  static_assert(sizeof(MapPos) == 8, "a cell is two 32-bit integers");
  return ExchangePlainList(mode, list, other, file);
}

BOOL cSerial::ExchangeStringVector(int mode, VECTOR_CLASS<std::string>& list,
                                   const VECTOR_CLASS<std::string>* other, HANDLE file) {
  switch (mode) {
    case kExchangeClear: list.clear(); break;
    case kExchangeCopy: if (other) list = *other; break;
    case kExchangeCompare: if (other && !(static_cast<const std::vector<std::string>&>(list) == *other)) return FALSE; break;
    case kExchangeRead: {
      int count = 0;
      // Counts at least 4 bytes per string, so 40 bytes left allow 10 strings at most. The list is
      // cleared only once the count is accepted.
      if (!ReadCount(file, count, 4)) break;
      list.clear();
      // Stops at the first failure, so a damaged file leaves a shorter list here; restoring the
      // old one is left to the caller that loads the whole file.
      for (int i = 0; i < count && !FileFailed(file); ++i) {
        list.emplace_back();
        ReadString(file, list.back());
      }
      break;
    }
    case kExchangeWrite:
      WriteCount(file, list.count());
      for (auto& text : list) WriteString(file, text);
      break;
    case kExchangeFixUp:
      for (auto& text : list) StripCR(text);
      break;
    default: break;
  }
  return TRUE;
}

// Needs the handle still open. The offset is where reading stood when the damage was reported,
// which need not be where the bad bytes begin.
void ReportDamagedFile(HANDLE file, const std::string& path) {
  MarkNotReadWhole(path);
  WriteReport("%s : damaged or truncated record file (at byte %llu of the data)", path.c_str(),
              static_cast<unsigned long long>(FileOffset(file)));
}
