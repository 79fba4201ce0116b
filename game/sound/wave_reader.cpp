#include "game/sound/wave_reader.h"

#include "platform/fs/file_io.h"
#include "shared/log/report_log.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMaxFormatBytes = 18;
constexpr std::size_t kPcmFormatBytes = 16;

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

struct Chunk {
  std::size_t body = 0;
  std::size_t size = 0;  // as stored; may run past the end of its parent
};

// Finds the chunk `id` in [from, end), stepping over the others (padded to even sizes).
bool FindChunk(const unsigned char* p, std::size_t from, std::size_t end, const char* id, Chunk& chunk) {
  for (std::size_t at = from; at + 8 <= end;) {
    std::size_t size = Le32(p + at + 4);
    if (std::memcmp(p + at, id, 4) == 0) {
      chunk.body = at + 8;
      chunk.size = size;
      return true;
    }
    if (size > end - at - 8) return false;
    at += 8 + size + (size & 1);
  }
  return false;
}

void DecodeFormat(const std::vector<unsigned char>& b, WaveFormat& f) {
  f.wFormatTag = Le16(&b[0]);
  f.nChannels = Le16(&b[2]);
  f.nSamplesPerSec = Le32(&b[4]);
  f.nAvgBytesPerSec = Le32(&b[8]);
  f.nBlockAlign = Le16(&b[12]);
  f.wBitsPerSample = Le16(&b[14]);
}

}  // namespace

bool ReadWave(const char* fileName, WaveData& wave) {
  std::string bytes;
  if (!fileName || !ReadWhole(fileName, bytes)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    WriteReportEC("%s の読み込みに失敗しました…\n不正なファイルです。", fileName);
    return false;
  }
  const std::size_t end = std::min<std::size_t>(size, 8 + static_cast<std::size_t>(Le32(p + 4)));
  Chunk fmt;
  if (!FindChunk(p, 12, end, "fmt ", fmt)) return false;
  if (fmt.size > kMaxFormatBytes || fmt.size < kPcmFormatBytes || fmt.size > end - fmt.body) {
    WriteReportEC("%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。",
                  fileName);
    return false;
  }
  WaveData read;
  read.formatBytes.assign(p + fmt.body, p + fmt.body + fmt.size);
  DecodeFormat(read.formatBytes, read.format);
  if (read.format.wFormatTag != WAVE_FORMAT_PCM) {
    WriteReportEC("%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。", fileName);
    return false;
  }
  Chunk data;
  if (!FindChunk(p, fmt.body + fmt.size + (fmt.size & 1), end, "data", data)) return false;
  // A stored size past the end of the file would read beyond what exists.
  if (data.size > end - data.body) {
    WriteReportEC("%s の読み込みに失敗しました…\n不正なファイルです。", fileName);
    return false;
  }
  read.samples.assign(p + data.body, p + data.body + data.size);
  wave = std::move(read);
  return true;
}
