/*
 * Reads a whole WAV file into memory, checks its format and data chunks against the end of the
 * RIFF block, and hands over the result by a move once everything has passed.
 */
#include "game/sound/wave_reader.h"

#include "platform/audio/riff_chunks.h"
#include "shared/log/report_log.h"

namespace {

// A PCM format block has 16 bytes, or 18 with the extra-size field of WAVEFORMATEX.
constexpr std::size_t kMaxFormatBytes = 18;
constexpr std::size_t kPcmFormatBytes = 16;

}  // namespace

bool ReadWave(const char* fileName, WaveData& wave) {
  std::string bytes;
  if (!riff::ReadWholeFile(fileName, bytes)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t end = 0;
  if (!riff::IsWave(bytes, end)) {
    WriteReportEC("%s の読み込みに失敗しました…\n不正なファイルです。", fileName);
    return false;
  }
  riff::Chunk fmt;
  // The chunks begin at byte 12, after "RIFF", the size and "WAVE".
  if (!riff::FindChunk(p, 12, end, "fmt ", fmt)) return false;
  if (fmt.size > kMaxFormatBytes || fmt.size < kPcmFormatBytes || fmt.size > end - fmt.body) {
    WriteReportEC("%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。",
                  fileName);
    return false;
  }
  WaveData read;
  read.formatBytes.assign(p + fmt.body, p + fmt.body + fmt.size);
  riff::DecodeWaveFormat(read.formatBytes.data(), read.format);
  if (read.format.wFormatTag != WAVE_FORMAT_PCM) {
    WriteReportEC("%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。", fileName);
    return false;
  }
  riff::Chunk data;
  // RIFF pads odd chunks to an even length, so a format chunk of 17 bytes is stepped over as 18.
  if (!riff::FindChunk(p, fmt.body + fmt.size + (fmt.size & 1), end, "data", data)) return false;
  // A stored size past the end of the file would read beyond what exists.
  if (data.size > end - data.body) {
    WriteReportEC("%s の読み込みに失敗しました…\n不正なファイルです。", fileName);
    return false;
  }
  read.samples.assign(p + data.body, p + data.body + data.size);
  wave = std::move(read);
  return true;
}
