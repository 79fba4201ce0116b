/*
 * Tags the control as a label and keeps its id in m_Param, which Create later uses to find the
 * window.
 */
#include "editor/framework/CTRL_LABEL_CLASS.h"

CTRL_LABEL_CLASS::CTRL_LABEL_CLASS() { m_nType = CTRL_TYPE_LABEL; }

CTRL_LABEL_CLASS::CTRL_LABEL_CLASS(WORD id) : CTRL_LABEL_CLASS() { m_Param.nID = id; }

CTRL_LABEL_CLASS& CTRL_LABEL_CLASS::operator=(const CTRL_LABEL_CLASS& other) {
  CTRL_CLASS::operator=(other);
  m_Param = other.m_Param;
  return *this;
}

CTRL_LABEL_CLASS::~CTRL_LABEL_CLASS() = default;
