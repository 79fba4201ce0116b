#pragma once
// A sound effect of the media database: a name and a WAV file path relative to the project.

#include "shared/files/cSerial.h"

#include <string>

class cEdSound : public cSerial {
 public:
  std::string m_strName;
  int m_bSameAsFileName;  // the Editor keeps the name equal to the file's name
  std::string m_strPath;

  cEdSound();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void ResetToDefault();
};
