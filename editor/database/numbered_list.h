#pragma once
// The second lists of the database pages and dialogs, over a vector of an edit record or a
// dialog's copy: multi-selection and an end row, no edit record of their own; numbered or not.

#include "editor/framework/CTRL_LIST_CLASS.h"

// Unnumbered; the rows shown begin at element `start`.
template <class T>
LIST_PARAM<T> TableListParam(WORD id, VECTOR_CLASS<T>* rows, int min, int max, LIST_TEXT_PROC<T> text, int start = 0) {
  LIST_PARAM<T> param;
  param.nID = id;
  param.bMultiSel = 1;
  param.lpVector = rows;
  param.nMin = min;
  param.nMax = max;
  param.nStart = start;
  param.bEndRow = 1;
  param.lpfnText = text;
  return param;
}

// Numbered rows, from element 0.
template <class T>
LIST_PARAM<T> NumberedListParam(WORD id, VECTOR_CLASS<T>* rows, int min, int max, LIST_TEXT_PROC<T> text) {
  LIST_PARAM<T> param = TableListParam(id, rows, min, max, text);
  param.bNumbering = 1;
  return param;
}
