#pragma once
// A help page of the media database: its parent heading, heading and body texts.

#include "shared/files/cSerial.h"
#include "shared/records/cEdHelpText.h"

#include <string>

class cEdHelp : public cSerial {
 public:
  std::string m_strParent;
  std::string m_strHeading;
  VECTOR_CLASS<cEdHelpText> m_vText;

  cEdHelp();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Cleared, with exactly one empty body text.
  void ResetToDefault();
};
