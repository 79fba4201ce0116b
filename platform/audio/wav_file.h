#pragma once
// Reads a RIFF WAVE file: its format block and its sample data. Every chunk is checked
// against the file's size.

#include "platform/audio/PcmVoice.h"

#include <string>
#include <vector>

// False when the file cannot be read, is not RIFF "WAVE", or lacks a "fmt " or "data" chunk;
// `error` then says which.
bool ReadWavFile(const char* fileName, WaveFormat& format, std::vector<unsigned char>& data, std::string& error);
