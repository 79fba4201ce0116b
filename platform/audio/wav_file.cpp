#include "platform/audio/wav_file.h"

#include "platform/fs/file_io.h"

#include <cstring>

namespace {

DWORD Le32(const unsigned char* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD Le16(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

bool ReadWhole(const char* fileName, std::string& bytes) {
  HANDLE file = FileOpenRead(fileName);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.resize(FileRemaining(file));
  bool ok = bytes.empty() || FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  return ok;
}

}  // namespace

bool ReadWavFile(const char* fileName, WaveFormat& format, std::vector<unsigned char>& data, std::string& error) {
  std::string bytes;
  if (!fileName || !ReadWhole(fileName, bytes)) {
    error = "cannot be read";
    return false;
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  std::size_t end = std::min<std::size_t>(size, 8 + static_cast<std::size_t>(Le32(p + 4)));
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= end;) {
    std::size_t length = Le32(p + at + 4);
    std::size_t body = at + 8;
    if (length > end - body) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (length < 16) {
        error = "format chunk too short";
        return false;
      }
      format.wFormatTag = Le16(p + body);
      format.nChannels = Le16(p + body + 2);
      format.nSamplesPerSec = Le32(p + body + 4);
      format.nAvgBytesPerSec = Le32(p + body + 8);
      format.nBlockAlign = Le16(p + body + 12);
      format.wBitsPerSample = Le16(p + body + 14);
      haveFormat = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      if (!haveFormat) break;
      data.assign(p + body, p + body + length);
      return true;
    }
    at = body + length + (length & 1);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}
