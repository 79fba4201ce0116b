#pragma once
// An entry of the Editor's action palette: a named, described list of actions.

#include "shared/files/cSerial.h"
#include "shared/records/cEventAct.h"

#include <string>

class cEventActPlt : public cSerial {
 public:
  std::string m_strName;
  std::string m_strExplain;
  VECTOR_CLASS<cEventAct> m_Acts;

  cEventActPlt();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
