#pragma once
// Small sound files made by the tests: Standard MIDI Files from hand-written event bytes,
// PCM WAV files, and Ogg Vorbis files encoded here.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Bytes from a list of values 0..255.
std::string Bytes(std::initializer_list<int> values);

// "MTrk", the big-endian length and the events.
std::string SmfTrack(const std::string& events);
// "MThd" with length 6, the format, the number of tracks and the division, then the tracks.
std::string SmfFile(int format, int division, const std::vector<std::string>& tracks);

// A RIFF WAVE file of 16-bit PCM samples (interleaved when stereo).
std::string WavFile(int channels, int rate, const std::vector<std::int16_t>& samples);

// Writes an Ogg Vorbis file (host path) of a sine wave; false when encoding fails.
// `serial` numbers the logical stream; the links of a chained file (files written one after
// the other) need different ones.
bool WriteSineOgg(const std::string& hostPath, double seconds, double frequency, double amplitude,
                  int channels = 2, int rate = 44100, int serial = 1);
