#pragma once
// The sound effects of the sample project: short PCM WAV files (22050 Hz, 8 bits, mono, the
// format the Game's sound output uses) synthesised from tones and noise.

#include <string>
#include <vector>

// One sound: its program path and its name in the media list.
struct SampleSound {
  const char* path;
  const char* name;
};

// The eighteen system sounds in slot order.
const std::vector<SampleSound>& SystemSounds();
// The media list's sounds 1, 2, ... (entry 0 of the list stands for none).
const std::vector<SampleSound>& DatabaseSounds();
// The Editor's interface sounds.
const std::vector<SampleSound>& EditorSounds();

// The WAV bytes of the sound at `path` (the same bytes on every call).
std::string MakeSoundWav(const std::string& path);
bool WriteSampleSounds(const std::string& root);
