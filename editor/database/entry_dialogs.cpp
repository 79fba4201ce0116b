/*
 * Fills combo creation records from either a text vector or a fixed array, and passes a modal
 * dialog's messages to its handlers. The records hold the caller's pointers, not copies.
 */
#include "editor/database/entry_dialogs.h"

#include "editor/framework/DLG_CLASS.h"

COMBO_PARAM<int> ChoiceParam(WORD id, int* value, const std::vector<std::string>* texts, int base) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemVector = texts;
  param.nBase = base;
  return param;
}

COMBO_PARAM<int> ChoiceParam(WORD id, int* value, const char* const* items) {
  COMBO_PARAM<int> param;
  param.nID = id;
  param.lpValue = value;
  param.lpItemArray = items;
  return param;
}

LRESULT EntryDialogProc(DLG_CLASS& dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers see WM_CLOSE too, before the dialog ends, but their answer to it is dropped.
  int handled = dialog.OnMessage(window, message, wParam, lParam);
  if (message == WM_CLOSE) {
    dialog.Close(0);
    return 1;
  }
  return handled ? 1 : 0;
}
