#pragma once
// Reads the PCM WAV files of the sound effects: the "fmt " block as stored and the sample data.

#include "platform/audio/PcmVoice.h"

#include <string>
#include <vector>

struct WaveData {
  std::vector<unsigned char> formatBytes;  // the "fmt " chunk as stored, at most 18 bytes
  WaveFormat format;
  std::vector<unsigned char> samples;
};

// True when the file is a PCM WAV file whose chunks all lie inside it. Format problems are
// written to the report and error-capture logs; a missing file or chunk answers false quietly.
// `wave` is replaced only on success.
bool ReadWave(const char* fileName, WaveData& wave);
