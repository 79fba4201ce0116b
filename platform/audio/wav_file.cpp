/*
 * Loads the whole file into memory, then finds the format chunk, decodes it, and copies out the
 * sample bytes that follow.
 */
#include "platform/audio/wav_file.h"

#include "platform/audio/riff_chunks.h"

bool ReadWavFile(const char* fileName, WaveFormat& format, std::vector<unsigned char>& data, std::string& error) {
  std::string bytes;
  if (!riff::ReadWholeFile(fileName, bytes)) {
    error = "cannot be read";
    return false;
  }
  std::size_t end = 0;
  if (!riff::IsWave(bytes, end)) {
    error = "not a RIFF WAVE file";
    return false;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  riff::Chunk fmt, body;
  // The search starts past "RIFF", the size and "WAVE": 4 + 4 + 4 = 12.
  if (!riff::FindChunk(p, 12, end, "fmt ", fmt)) {
    error = "no format chunk";
    return false;
  }
  if (fmt.size > end - fmt.body) {
    error = "chunk runs past the end of the file";
    return false;
  }
  if (fmt.size < 16) {
    error = "format chunk too short";
    return false;
  }
  riff::DecodeWaveFormat(p + fmt.body, format);
  // Chunks are padded to an even length: a size of 17 moves the search on by 18. `format` is
  // already overwritten if this fails.
  if (!riff::FindChunk(p, fmt.body + fmt.size + (fmt.size & 1), end, "data", body)) {
    error = "no data chunk";
    return false;
  }
  if (body.size > end - body.body) {
    error = "chunk runs past the end of the file";
    return false;
  }
  data.assign(p + body.body, p + body.body + body.size);
  return true;
}
