#pragma once
// The music of the sample project: four standard MIDI files (title, world map, stage, battle)
// written note by note from chord progressions, and one Ogg Vorbis piece (the options scene)
// synthesised and encoded with libvorbisenc.

#include <string>
#include <vector>

struct SampleMusic {
  const char* path;
  const char* name;
};

// The media list's music entries 1, 2, ... in scene order (title, world map, stage, battle,
// options).
const std::vector<SampleMusic>& SampleMusicList();

std::string MakeMidi(int piece);  // piece 0..3
// The Ogg Vorbis bytes, or empty when encoding failed.
std::string MakeOgg();
bool WriteSampleMusic(const std::string& root);
