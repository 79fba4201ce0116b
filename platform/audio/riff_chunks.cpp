/*
 * Reads a file into memory, recognises a RIFF WAVE header and finds chunks and format fields in
 * the bytes. IsWave gives the `end` that bounds FindChunk's walk.
 */
#include "platform/audio/riff_chunks.h"

#include "platform/fs/file_io.h"

#include <algorithm>
#include <cstring>

namespace riff {

DWORD Le32(const unsigned char* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD Le16(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

bool ReadWholeFile(const char* fileName, std::string& bytes) {
  if (!fileName) return false;
  HANDLE file = FileOpenRead(fileName);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.resize(FileRemaining(file));
  // An empty file counts as read.
  bool ok = bytes.empty() || FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  return ok;
}

bool IsWave(const std::string& bytes, std::size_t& end) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
  // A stored size of 36 ends the body at 44, or at the file's end if that comes sooner.
  end = std::min<std::size_t>(bytes.size(), 8 + static_cast<std::size_t>(Le32(p + 4)));
  return true;
}

bool FindChunk(const unsigned char* p, std::size_t from, std::size_t end, const char* id, Chunk& chunk) {
  for (std::size_t at = from; at + 8 <= end;) {
    std::size_t size = Le32(p + at + 4);
    if (std::memcmp(p + at, id, 4) == 0) {
      chunk.body = at + 8;
      chunk.size = size;
      return true;
    }
    // Comparing with what is left keeps `at` from running past `end` below.
    if (size > end - at - 8) return false;
    // A 5-byte chunk advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return false;
}

void DecodeWaveFormat(const unsigned char* b, WaveFormat& f) {
  f.wFormatTag = Le16(b);
  f.nChannels = Le16(b + 2);
  f.nSamplesPerSec = Le32(b + 4);
  f.nAvgBytesPerSec = Le32(b + 8);
  f.nBlockAlign = Le16(b + 12);
  f.wBitsPerSample = Le16(b + 14);
}

}  // namespace riff
