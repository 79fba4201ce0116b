#pragma once
// The lists of the skill dialogs and pages over a vector of an edit record or a dialog's copy:
// numbered rows, multi-selection and an end row, no edit record of their own.

#include "editor/framework/CTRL_LIST_CLASS.h"

template <class T>
LIST_PARAM<T> NumberedListParam(WORD id, VECTOR_CLASS<T>* rows, int min, int max, LIST_TEXT_PROC<T> text) {
  LIST_PARAM<T> param;
  param.nID = id;
  param.bMultiSel = 1;
  param.lpVector = rows;
  param.bNumbering = 1;
  param.nMin = min;
  param.nMax = max;
  param.bEndRow = 1;
  param.lpfnText = text;
  return param;
}
