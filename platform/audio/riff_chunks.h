#pragma once
// Little pieces of RIFF reading shared by the WAV readers: little-endian fields, a whole file in
// memory, the chunk walk and the PCM format block.

#include "platform/audio/PcmVoice.h"

#include <cstddef>
#include <string>

namespace riff {

DWORD Le32(const unsigned char* p);
WORD Le16(const unsigned char* p);

// Reads a whole file (a program path); false when it cannot be read.
bool ReadWholeFile(const char* fileName, std::string& bytes);

// True for a file that starts "RIFF" .... "WAVE"; `end` is then where its RIFF body ends (never past
// the file).
bool IsWave(const std::string& bytes, std::size_t& end);

struct Chunk {
  std::size_t body = 0;
  std::size_t size = 0;  // as stored; may run past the end of its parent
};

// Finds the chunk `id` in [from, end), stepping over the others (padded to even sizes); false when
// it is missing or a chunk before it runs past `end`.
bool FindChunk(const unsigned char* p, std::size_t from, std::size_t end, const char* id, Chunk& chunk);

// The first 16 bytes of a "fmt " chunk.
void DecodeWaveFormat(const unsigned char* body, WaveFormat& format);

}  // namespace riff
