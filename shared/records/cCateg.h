#pragma once
// One skill category of a skill list: its symbol, its one-character name and its weight in
// random sense increases.

#include "shared/files/cSerial.h"

#include <string>

class cCateg : public cSerial {
 public:
  int m_nSymbol;
  std::string m_strName;
  double m_dRate;

  cCateg();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the category; files older than 122 get the rate 1.0.
  void Load(HANDLE file) override;
};
