#pragma once
// Creation records the stage dialogs bind their controls with: a one-line text edit limited to
// a number of displayed characters (a double-byte character counting as one), and a combo over
// item texts whose value is the item's position plus `base`.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"

#include <string>
#include <vector>

inline EDITSTR_PARAM TextLineParam(WORD id, std::string* value, int characters) {
  EDITSTR_PARAM param;
  param.nID = id;
  param.lpValue = value;
  param.nMaxLen = characters;
  param.nMaxLines = 1;
  param.bCountChars = 1;
  return param;
}

inline COMBO_PARAM<int> ItemComboParam(WORD id, int* value, const std::vector<std::string>* items, int base) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemVector = items;
  param.nBase = base;
  return param;
}
