#pragma once
// A picture of the media database: a name and an image file path relative to the project.

#include "shared/files/cSerial.h"

#include <string>

class cEdPicture : public cSerial {
 public:
  std::string m_strName;
  int m_bNameIsFileName;  // the Editor keeps the name equal to the file's name
  std::string m_strPath;

  cEdPicture();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
