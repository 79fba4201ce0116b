#pragma once
// One menu command: its text and whether the Game shows it. Menus are lists of commands; rows of
// a menu count only the shown ones.

#include "shared/files/cSerial.h"

#include <string>

class cCmd : public cSerial {
 public:
  std::string m_strText;
  int m_bShow;

  cCmd();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
