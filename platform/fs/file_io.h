#pragma once
// Open files of the programs. A file opened for reading is taken into memory whole and read
// from there; a read that would pass its end fails and marks the file as failed. A file opened
// for writing is written beside its target under a temporary name and only replaces the target
// when it is closed with every write intact (write, flush, sync, rename, sync the folder), so a
// failed or interrupted save never loses the previous file. Memory streams behave the same way
// without touching the disk.

#include "platform/core/win_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <cstdio>

// Why the calling thread's last open failed.
enum class FileOpenFailure {
  None,
  Missing,     // nothing of that name
  NotRegular,  // a folder, a named pipe, a device: never opened for its content
  ReadOnly,    // a writer's target without write permission
  Outside,     // a writer's target (links followed) outside the folder writes are kept in
  TooLarge,    // larger than a file of its kind can be
  Other,       // no permission, a missing folder, no space ...
};
FileOpenFailure LastFileOpenFailure();
// The system's error number (errno) of the calling thread's last failed open, create, write or
// commit of a file, for telling a missing folder from a full disk; 0 when that failure had none
// (a refusal of the layer's own, such as a file outside the write root).
int LastFileError();
// A short English phrase for a failure ("is not a regular file", ...).
const char* FileOpenFailureText(FileOpenFailure failure);

// Keeps every writer inside one folder (a host path, made canonical here; empty lifts the
// limit): FileCreateWrite then refuses a target whose resolved path, symbolic links followed,
// lies outside it (FileOpenFailure::Outside), and CreateFolder and CopyTree such a folder.
void SetWriteRoot(const std::string& hostFolder);
// A second folder the writers may write into beside the write root (the Editor's recovery copies
// when the project cannot hold them); empty takes it away.
void SetSecondWriteRoot(const std::string& hostFolder);
// Whether a program path, links followed, lies inside the write root (always, with none set).
bool InsideWriteRoot(std::string_view programPath);

// The largest size a file may have to be read, by its program path (0: no limit). Readers
// refuse a larger file before reading any of it (FileOpenFailure::TooLarge).
using FileSizeBound = std::uint64_t (*)(std::string_view programPath);
void SetFileSizeBound(FileSizeBound bound);

// What a file on disk is: a save (a rename) or any change gives another stamp.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
  }
};
// With tracking on, every file read and every file saved keeps its stamp, and
// ChangedOnDiskSinceRead tells whether the file was changed on disk since (by another program):
// false for a file never read nor saved here, and for one that is gone.
void TrackFileStamps(bool track);
bool ChangedOnDiskSinceRead(std::string_view programPath);
// How many files this process has put in place (each commit of a writer, alone or in a save
// set), from any thread: a changed count tells that a save happened.
std::uint64_t FilesCommitted();
// With tracking on, the content of every file saved, and of each file read that the program
// may write back (KeepReadContent on its reader), is kept as a digest: SameAsKnownContent then
// tells whether `bytes` are what the file held when this program last read or saved it, and
// the file is still there; a save can then leave the file alone, and with it another program's
// change made since.
void KeepReadContent(HANDLE reader);
bool SameAsKnownContent(std::string_view programPath, std::string_view bytes);

// Opens an existing regular file for reading; answers INVALID_HANDLE_VALUE when it cannot be
// read. Anything else (a named pipe, a folder, a device) is refused without blocking.
HANDLE FileOpenRead(std::string_view programPath);

// The same check for readers that need a C stream (libraries reading by FILE*); null on
// failure. The caller closes the stream.
std::FILE* FileOpenStream(std::string_view programPath);

// Creates (or will replace) a file for writing; answers INVALID_HANDLE_VALUE when the file
// cannot be created (a missing or read-only folder, say) or when the target is a read-only
// file (its permission bits are checked, so that a privileged user does not overwrite it
// either). A symbolic link is written through: the file it names is replaced, the link stays.
// A replaced file keeps its permissions. Temporary files that an interrupted save of the same
// target left behind are removed.
HANDLE FileCreateWrite(std::string_view programPath);

// Reads a whole regular file by host path, for the small files a program keeps or is given
// outside any project (its state, a script named in the environment), when it holds at most
// `limit` bytes; a larger one is refused before any of it is read.
enum class BoundedRead { Read, Failed, TooLarge };
BoundedRead ReadHostFileBounded(const std::string& hostPath, std::uint64_t limit, std::string& bytes);

// A memory stream for writing, and one for reading the given bytes.
HANDLE MemoryCreateWrite();
HANDLE MemoryOpenRead(std::string bytes);

// The reading position that every open file begins with (a handle points at it), so that the
// record readers step through a reader's bytes inline, without a call per field.
struct FileCursor {
  const char* in = nullptr;  // a reader's bytes; null for a writer
  std::uint64_t inSize = 0;
  std::uint64_t pos = 0;  // next read or write
  bool failed = false;
};

// The failing and non-reader cases of FileRead and FileReadView.
bool FileReadOther(HANDLE file, void* buffer, std::size_t n);
const char* FileReadViewOther(HANDLE file, std::size_t n);

// The cursor of a reader that can still read n bytes, else null.
inline FileCursor* ReadableCursor(HANDLE file, std::size_t n) {
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return nullptr;
  FileCursor* c = static_cast<FileCursor*>(file);
  return c->in && !c->failed && n <= c->inSize - c->pos ? c : nullptr;
}

// Reads n bytes; on a short read nothing is copied, the buffer is zero-filled, the file is
// marked failed and the answer is false. A failed file reads nothing more.
inline bool FileRead(HANDLE file, void* buffer, std::size_t n) {
  FileCursor* c = ReadableCursor(file, n);
  if (!c) return FileReadOther(file, buffer, n);
  if (n) std::memcpy(buffer, c->in + c->pos, n);
  c->pos += n;
  return true;
}

// Reads n bytes in place: the answer points at them inside the reader's own bytes (valid until
// the file is closed), or is null as a short read fails the file.
inline const char* FileReadView(HANDLE file, std::size_t n) {
  FileCursor* c = ReadableCursor(file, n);
  if (!c) return FileReadViewOther(file, n);
  const char* at = c->in + c->pos;
  c->pos += n;
  return at;
}

// Writes n bytes; false (and the file marked failed) when they cannot be written.
bool FileWrite(HANDLE file, const void* buffer, std::size_t n);

bool FileSeekBegin(HANDLE file);
bool FileSeekEnd(HANDLE file);

// Position of the next read or write, and for a reader the bytes left after it.
std::uint64_t FileOffset(HANDLE file);
inline std::uint64_t FileRemaining(HANDLE file) {
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return 0;
  const FileCursor* c = static_cast<const FileCursor*>(file);
  return c->in ? c->inSize - c->pos : 0;
}

// A read that ran past the end, a bad value found by a reader, or a failed write.
inline bool FileFailed(HANDLE file) {
  return file == nullptr || file == INVALID_HANDLE_VALUE || static_cast<const FileCursor*>(file)->failed;
}
void FileMarkFailed(HANDLE file);

// The program path the file was opened with ("" for a memory stream).
std::string FilePath(HANDLE file);

// The bytes written so far to a memory stream.
std::string MemoryBytes(HANDLE file);

// Closes the file. For a writer this commits: the answer is true only when every write
// succeeded and the file replaced its target. A writer that failed leaves the target as it was.
bool FileClose(HANDLE file);

// Lets go of the bytes the last reader closed left for the next one.
void FileReleaseSpareBuffer();

// Closes a writer without committing; the target keeps its old content.
void FileAbandon(HANDLE file);
