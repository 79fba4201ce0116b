#pragma once
// A party variable: a common variable shown to the player as a party value, with its bounds.
// The media database owns the list ("data\database\PartyVal.dat").

#include "shared/files/cSerial.h"

#include <string>

class cPtVal : public cSerial {
 public:
  std::string m_strName;
  std::string m_strUnit;  // shown after the value
  int m_nGVal;            // common variable that holds the value, 1 to 999
  int m_nMin;
  int m_nMax;
  int m_bShowReady;       // shown in the formation screen's lower window
  int m_bShowSave;        // shown as save-slot information
  // The Game's run-time link to the value: the common-variable number once linked, 0 before.
  // The stream carries an int here that files hold as 0; it is never read from a file.
  int m_nValueLink;

  cPtVal();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void ResetToDefault();
};
