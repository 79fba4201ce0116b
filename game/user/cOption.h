#pragma once
// The player's options, kept in "user_data\Option.dat": music on or off and the sound-effect
// volume level. One program-wide object (GameOption()), read at start-up, edited and saved by
// the option scene.

#include "shared/files/cSerial.h"

class cOption : public cSerial {
 public:
  int m_bMusicOn;
  int m_nSeVolume;  // level 0 (silent) .. 10 (full)

  cOption();
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // The attenuation of the stored level in hundredths of a decibel; a level outside 0 .. 10
  // is taken as the nearest end.
  int GetSeVolume() const;
};

// The attenuation of a volume level (clamped to 0 .. 10).
int SeVolumeOfLevel(int level);

cOption& GameOption();
