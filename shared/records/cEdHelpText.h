#pragma once
// One body text of a help page (several lines; may hold "#P" picture codes).

#include "shared/files/cSerial.h"

#include <string>

class cEdHelpText : public cSerial {
 public:
  std::string m_strText;

  cEdHelpText();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
