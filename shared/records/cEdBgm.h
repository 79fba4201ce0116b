#pragma once
// A piece of music of the media database: a MIDI or Ogg Vorbis file and its volume. Entry 0
// of the list stands for no music.

#include "shared/files/cSerial.h"

#include <string>

class cEdBgm : public cSerial {
 public:
  std::string m_strName;
  int m_bNameIsFile;  // the Editor keeps the name equal to the file's name
  std::string m_strPath;
  int m_nVolume;      // percent

  cEdBgm();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // The Editor's clear command: also sets the name-is-file switch.
  void ResetToDefault();
};
