#pragma once
// One skill category of a skill list (the system record holds a list of the same class): its
// symbol cell, its one-character name and its weight in random sense increases.

#include "shared/files/cSerial.h"

#include <string>

class cCateg : public cSerial {
 public:
  int m_nSymbol;
  std::string m_strName;
  double m_dRate;  // 0 excludes the category from random sense increases

  cCateg();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // Reads the record; files older than 122 get the rate 1.0.
  void Load(HANDLE file) override;
};
