#pragma once
// One menu command: its text and whether it is shown. Skill lists and the system record own
// lists of them; menus count only the shown commands as rows.

#include "shared/files/cSerial.h"

#include <string>

class cCmd : public cSerial {
 public:
  std::string m_strText;
  int m_bShow;

  cCmd();
  // A shown command with the given text.
  explicit cCmd(const std::string& text);

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
