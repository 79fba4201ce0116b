#pragma once
// A named set of move-AI entries that the Editor keeps for reuse.

#include "shared/files/cSerial.h"
#include "shared/records/cMoveAI.h"

#include <string>

class cMoveAITemplate : public cSerial {
 public:
  std::string m_strName;
  std::string m_strHelp;
  VECTOR_CLASS<cMoveAI> m_MoveAI;

  cMoveAITemplate();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
};
