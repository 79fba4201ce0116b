#pragma once
// A stage event: a cell, an optional holder and the pages the Game tries in order. Also the
// initial event and the entries of the event palette. Owned by the stage's event list.

#include "shared/files/cSerial.h"
#include "shared/records/cEventPage.h"

#include <string>

class cEvent : public cSerial {
 public:
  int m_nX;
  int m_nY;
  int m_bHeld;        // given at stage start to the unit standing on its cell
  // Run-time state of the Game. The stream carries both as ints that files always hold as 0;
  // they are never read from a file.
  int m_nHolder;      // index of the holding unit; -1 none
  int m_nVariable;    // the event's own variable
  int m_bRan;         // a page ran during the current trigger
  std::string m_strName;
  VECTOR_CLASS<cEventPage> m_Pages;

  cEvent();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;

  // Cleared, with exactly one default page.
  void ResetToDefault();
};
