#pragma once
// A background of the media database: tiled map chips, an image or a colour, with its
// transparent colour and scroll speeds.

#include "platform/core/win_types.h"
#include "shared/files/cSerial.h"

#include <string>

class cEdBack : public cSerial {
 public:
  std::string m_strName;
  int m_nDispType;    // BackDisplayNames
  int m_nChipWidth;
  int m_nChipHeight;
  std::string m_strPath;
  BYTE m_nColorR;     // transparent colour
  BYTE m_nColorG;
  BYTE m_nColorB;
  double m_dScrollX;  // dots per frame
  double m_dScrollY;

  cEdBack();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void ResetToDefault();
};
