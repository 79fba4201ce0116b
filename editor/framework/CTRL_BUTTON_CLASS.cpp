/*
 * Sets the button type code and the stored item id, and assigns a button's base part together with
 * its parameters.
 */
#include "editor/framework/CTRL_BUTTON_CLASS.h"

CTRL_BUTTON_CLASS::CTRL_BUTTON_CLASS() { m_nType = CTRL_TYPE_BUTTON; }

CTRL_BUTTON_CLASS::CTRL_BUTTON_CLASS(WORD id) : CTRL_BUTTON_CLASS() { m_Param.nID = id; }

CTRL_BUTTON_CLASS& CTRL_BUTTON_CLASS::operator=(const CTRL_BUTTON_CLASS& other) {
  CTRL_CLASS::operator=(other);
  m_Param = other.m_Param;
  return *this;
}

CTRL_BUTTON_CLASS::~CTRL_BUTTON_CLASS() = default;
