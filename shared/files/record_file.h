#pragma once
// The file functions of the record files: open, create and close, one read or write of n bytes,
// seeks, and the strings of the record streams. Reading never passes the end of a file: a short
// read fails the file (FileFailed) and the loaders then refuse it. Writing goes through a
// temporary file that replaces the target only when the file is closed intact.

#include "platform/core/win_types.h"
#include "platform/fs/file_io.h"

#include <string>

// Opens a record file for reading and reads its version word into nFileVersion. A version
// newer than nDataVersion (compared unsigned) sets bNewerFile and answers INVALID_HANDLE_VALUE;
// an accepted one clears it. An empty path opens "err".
HANDLE OpenDataFile(const std::string& path);

// A program that writes its project back (the Editor) requires record files to be read whole:
// bytes left after the last record then fail the file as damage does.
void RequireWholeRecordFiles(bool require);
// Fails a reader that has bytes left when files must be read whole (with a report line).
void CheckNothingLeft(HANDLE file, const std::string& path);

// Files that exist but were not read whole (damaged, cut, of a newer version, too large): a
// later writer of the same path first asks the overwrite guard, when one is set, and writes
// only when it answers true. A whole read of the path clears the mark.
using OverwriteGuard = bool (*)(const std::string& path);
void SetOverwriteGuard(OverwriteGuard guard);
void MarkNotReadWhole(const std::string& path);
bool WasNotReadWhole(const std::string& path);

// A file changed on disk by another program since this one read or saved it (a second Editor
// on the same project, say; platform/fs tracks the stamps when asked to): a later writer of the
// same path first asks the changed-file guard, when one is set, and writes only when it
// answers true.
void SetChangedOnDiskGuard(OverwriteGuard guard);
OverwriteGuard ChangedOnDiskGuard();

// Creates a record file and writes nDataVersion as its version word; 0 when it cannot be
// created, or when its target was not read whole or was changed on disk and a guard refuses.
BOOL CreateDataFile(HANDLE& handle, const std::string& path);

// Writes a record file whose whole bytes (version word included, as RecordFileBytes and
// VectorFileBytes make them) are `bytes`, through CreateDataFile and its guards.
bool SaveRecordFileBytes(const std::string& path, const std::string& bytes);

// Closes a record file. For a file being written this is where it replaces its target: the
// answer is 0 when any write failed (the old file then stays as it was).
BOOL CloseDataFile(HANDLE handle);

BOOL OpenFileForRead(HANDLE& handle, const std::string& path);
BOOL CreateFileForWrite(HANDLE& handle, const std::string& path);
BOOL ReadFileBytes(HANDLE handle, void* buffer, DWORD n);
BOOL WriteFileBytes(HANDLE handle, const void* buffer, DWORD n);
BOOL SeekFileBegin(HANDLE handle);
BOOL SeekFileEnd(HANDLE handle);
// Closes the handle (committing a writer) and sets it to INVALID_HANDLE_VALUE.
BOOL CloseFile(HANDLE& handle);

// Strings of the record streams: a 32-bit length counting the terminating NUL, then the bytes.
// A length of 0, or one longer than what is left of the file, fails the file.
BOOL ReadString(HANDLE handle, std::string& text);
BOOL WriteString(HANDLE handle, std::string& text);

// Deletes every carriage return (byte 13).
void StripCR(std::string& text);
std::string& AssignString(std::string& destination, const std::string& source);
const char* AssignCString(std::string& destination, const char* text);
// Cuts the text at its first NUL; answers the new length.
std::size_t TruncateAtNul(std::string& text);
