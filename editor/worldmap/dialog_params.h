#pragma once
// The creation record of a whole-number edit with its up-down, stepping by 1, as the world-map
// dialogs bind them.

#include "editor/framework/CTRL_EDITVAL_CLASS.h"

inline EDITVAL_PARAM<int> IntValueParam(WORD id, int* value, int min, int max, WORD spin) {
  EDITVAL_PARAM<int> p;
  p.nID = id;
  p.lpValue = value;
  p.Min = min;
  p.Max = max;
  p.nSpinID = spin;
  p.Step = 1;
  return p;
}
