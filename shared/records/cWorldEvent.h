#pragma once
// An event of the world map standing on a world-map cell; the Game uses the first page whose
// conditions hold. Owned by the world map's event list (or its palette).

#include "shared/files/cSerial.h"
#include "shared/records/cWorldEventPage.h"

#include <string>

class cWorldEvent : public cSerial {
 public:
  int m_nX;
  int m_nY;
  std::string m_strName;
  VECTOR_CLASS<cWorldEventPage> m_Pages;

  cWorldEvent();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

  // Cleared, with exactly one default page.
  void ResetToDefault();
  // The pass over the pages that loading, saving and the world-map check run; it changes nothing.
  void UpdatePages();
};
