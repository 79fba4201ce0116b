/*
 * Reads and writes record files on top of the platform file layer: a 32-bit version word, then the
 * records. A file refused on opening for its size, kind or version is marked by its path, and a
 * later CreateDataFile on that path asks the overwrite guard before replacing it. A writer's
 * target changes only at the close, so the answer of CloseDataFile tells whether a save worked.
 * The marks are shared between threads under a mutex; the guards and the whole-file switch are
 * plain globals without a lock.
 */
#include "shared/files/record_file.h"

#include "platform/fs/file_open_bounded.h"
#include "shared/files/bounded_load.h"
#include "shared/files/data_version.h"
#include "shared/log/report_log.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>

namespace {

bool gWholeFiles = false;
OverwriteGuard gOverwriteGuard = nullptr;
OverwriteGuard gChangedGuard = nullptr;
std::mutex gMarksMutex;
// Paths are compared as exact strings, so reader and writer must spell a path alike: "a.dat" and
// "./a.dat" are two entries.
std::set<std::string> gNotReadWhole;

void ClearNotReadWhole(const std::string& path) {
  std::lock_guard<std::mutex> lock(gMarksMutex);
  gNotReadWhole.erase(path);
}

}  // namespace

void RequireWholeRecordFiles(bool require) { gWholeFiles = require; }

void CheckNothingLeft(HANDLE file, const std::string& path) {
  // A file that has already failed is left alone, so damage is not reported a second time as
  // leftover bytes.
  if (!gWholeFiles || FileFailed(file) || FileRemaining(file) == 0) return;
  WriteReport("%s : %llu bytes left after the last record (a count lowered or records of another layout)",
              path.c_str(), static_cast<unsigned long long>(FileRemaining(file)));
  FileMarkFailed(file);
}

void SetOverwriteGuard(OverwriteGuard guard) { gOverwriteGuard = guard; }

void SetChangedOnDiskGuard(OverwriteGuard guard) { gChangedGuard = guard; }

OverwriteGuard ChangedOnDiskGuard() { return gChangedGuard; }

// The version word in `bytes` is skipped because CreateDataFile writes its own: of 100 bytes, 96
// are written here after the 4 from nDataVersion. Fewer than 4 bytes are refused before the disk
// is touched.
bool SaveRecordFileBytes(const std::string& path, const std::string& bytes) {
  if (bytes.size() < sizeof(std::uint32_t)) return false;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!CreateDataFile(file, path)) return false;
  FileWrite(file, bytes.data() + sizeof(std::uint32_t), bytes.size() - sizeof(std::uint32_t));
  // The write above needs no test of its own, since a failed write makes the close answer 0.
  return CloseDataFile(file) != 0;
}

void MarkNotReadWhole(const std::string& path) {
  std::lock_guard<std::mutex> lock(gMarksMutex);
  gNotReadWhole.insert(path);
}

bool WasNotReadWhole(const std::string& path) {
  std::lock_guard<std::mutex> lock(gMarksMutex);
  return gNotReadWhole.count(path) != 0;
}

HANDLE OpenDataFile(const std::string& path) { return OpenDataFileAtMost(path, 0); }

HANDLE OpenDataFileAtMost(const std::string& path, std::uint64_t maxBytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  if (!OpenFileForReadAtMost(file, path.empty() ? std::string("err") : path, maxBytes)) return INVALID_HANDLE_VALUE;
  std::uint32_t version = 0;
  if (!FileRead(file, &version, sizeof version)) {
    // Too short to hold a version word: not a record file.
    WriteReport("%s : too short for a record file (%llu bytes)", path.c_str(),
                static_cast<unsigned long long>(FileRemaining(file)));
    MarkNotReadWhole(path);
    FileClose(file);
    return INVALID_HANDLE_VALUE;
  }
  nFileVersion = static_cast<int>(version);
  // The unsigned comparison also refuses a damaged word such as 0xFFFFFFFF, which as an int would
  // be -1 and pass as older than 240.
  if (version > static_cast<std::uint32_t>(nDataVersion)) {
    bNewerFile = 1;
    WriteReport("%s : version %u is newer than this program reads (%d)", path.c_str(), version, nDataVersion);
    MarkNotReadWhole(path);
    FileClose(file);
    return INVALID_HANDLE_VALUE;
  }
  bNewerFile = 0;
  // The mark goes as soon as the version is accepted, before any record is read. A loader that
  // meets damage further on has to call MarkNotReadWhole itself.
  ClearNotReadWhole(path);
  KeepReadContent(file);
  return file;
}

BOOL CreateDataFile(HANDLE& handle, const std::string& path) {
  // Both guards are asked before the file is created, so a refusal leaves the disk untouched. With
  // no guard set, the mark does not stop the save.
  if (gOverwriteGuard && WasNotReadWhole(path)) {
    if (!gOverwriteGuard(path)) {
      WriteReport("%s : not saved, the file on disk was not read whole and is kept", path.c_str());
      handle = INVALID_HANDLE_VALUE;
      return 0;
    }
    // The consent uses up the mark: the next save of this path does not ask again.
    ClearNotReadWhole(path);
  }
  if (gChangedGuard && ChangedOnDiskSinceRead(path) && !gChangedGuard(path)) {
    WriteReport("%s : not saved, the file was changed on disk by another program and is kept", path.c_str());
    handle = INVALID_HANDLE_VALUE;
    return 0;
  }
  if (!CreateFileForWrite(handle, path)) return 0;
  std::uint32_t version = static_cast<std::uint32_t>(nDataVersion);
  WriteFileBytes(handle, &version, sizeof version);
  return 1;
}

BOOL CloseDataFile(HANDLE handle) { return FileClose(handle) ? 1 : 0; }

// A missing file is the caller's to report (many are optional); anything else is named here.
BOOL OpenFileForRead(HANDLE& handle, const std::string& path) { return OpenFileForReadAtMost(handle, path, 0); }

BOOL OpenFileForReadAtMost(HANDLE& handle, const std::string& path, std::uint64_t maxBytes) {
  handle = FileOpenReadAtMost(path, maxBytes);
  if (handle != INVALID_HANDLE_VALUE) return TRUE;
  FileOpenFailure failure = LastFileOpenFailure();
  if (failure == FileOpenFailure::NotRegular) WriteReport("%s : %s, not read", path.c_str(), FileOpenFailureText(failure));
  // Something does exist at the path in these two cases, and a save would replace it unseen.
  if (failure == FileOpenFailure::NotRegular || failure == FileOpenFailure::TooLarge) MarkNotReadWhole(path);
  if (failure == FileOpenFailure::Missing) ClearNotReadWhole(path);  // nothing there to keep
  return FALSE;
}

BOOL CreateFileForWrite(HANDLE& handle, const std::string& path) {
  handle = FileCreateWrite(path);
  if (handle != INVALID_HANDLE_VALUE) return TRUE;
  FileOpenFailure failure = LastFileOpenFailure();
  if (failure == FileOpenFailure::ReadOnly || failure == FileOpenFailure::NotRegular ||
      failure == FileOpenFailure::Outside)
    WriteReport("%s : cannot be saved, the file %s", path.c_str(), FileOpenFailureText(failure));
  return FALSE;
}

BOOL ReadFileBytes(HANDLE handle, void* buffer, DWORD n) { return FileRead(handle, buffer, n); }

BOOL WriteFileBytes(HANDLE handle, const void* buffer, DWORD n) {
  return FileWrite(handle, buffer, n);
}

BOOL SeekFileBegin(HANDLE handle) { return FileSeekBegin(handle); }
BOOL SeekFileEnd(HANDLE handle) { return FileSeekEnd(handle); }

BOOL CloseFile(HANDLE& handle) {
  BOOL ok = FileClose(handle);
  handle = INVALID_HANDLE_VALUE;
  return ok;
}

// Whenever this answers FALSE, `text` keeps its old value.
BOOL ReadString(HANDLE handle, std::string& text) {
  std::uint32_t length = 0;
  if (!FileRead(handle, &length, sizeof length)) return FALSE;
  // An empty string is its length word alone: WriteString puts no NUL after a length of 1, and
  // reading one here would shift everything that follows.
  if (length == 1) {
    text.clear();
    return TRUE;
  }
  // Checked before any byte is fetched, so a damaged length cannot ask for a huge block. No read
  // has failed yet, so the file is failed by hand.
  if (length == 0 || length > FileRemaining(handle)) {
    FileMarkFailed(handle);
    return FALSE;
  }
  const char* bytes = FileReadView(handle, length);
  if (!bytes) return FALSE;
  // The text ends at its first NUL (the stored one, or an earlier one).
  const void* nul = std::memchr(bytes, '\0', length);
  // The stored length is taken from the stream even when the text ends sooner: the 6 bytes "ab",
  // NUL, "cd", NUL give "ab".
  const std::size_t size = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : length;
  if (text.capacity() >= size) {
    text.assign(bytes, size);
  } else {
    text = std::string(bytes, size);  // built at its size, not grown from the old text
  }
  return TRUE;
}

// `text` is cut in place at its first NUL, so the caller's string can get shorter. "abc" is stored
// as the length 4 and four bytes, the last being the NUL that c_str() supplies.
BOOL WriteString(HANDLE handle, std::string& text) {
  TruncateAtNul(text);
  std::uint32_t length = static_cast<std::uint32_t>(text.size() + 1);
  BOOL ok = FileWrite(handle, &length, sizeof length);
  if (length > 1) ok = FileWrite(handle, text.c_str(), length) && ok;
  return ok;
}

void StripCR(std::string& text) {
  // Compacts in place: `out` never passes the character being read, so nothing unread is
  // overwritten. "a\r\nb" shrinks from 4 characters to 3.
  std::size_t out = 0;
  for (char c : text)
    if (c != '\r') text[out++] = c;
  text.resize(out);
}

std::string& AssignString(std::string& destination, const std::string& source) {
  destination = source;
  return destination;
}

// Null empties the destination and is answered as null, so a caller can still tell it from "".
// Otherwise the pointer belongs to `destination` and holds only until that string changes.
const char* AssignCString(std::string& destination, const char* text) {
  if (!text) {
    destination.clear();
    return nullptr;
  }
  destination = text;
  return destination.c_str();
}

std::size_t TruncateAtNul(std::string& text) {
  std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text.size();
}
