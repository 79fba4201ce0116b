#pragma once
// The cut, copy, paste and delete commands of a record list that edits in place (the palettes,
// the move-AI entries): the list keys (table 117) on the list box and the list's context menu 116.

#include "editor/framework/DLG_CLASS.h"
#include "resources/list_commands.h"

template <class List>
void AttachListEditKeys(DLG_CLASS& dialog, List& list) {
  dialog.AddAccelerator(list.m_hWnd, IDR_LIST_ACCEL);
  list.SetKeyCommands(ID_LIST_KEY_CUT, ID_LIST_KEY_COPY, ID_LIST_KEY_PASTE, 0, 0, 0, ID_LIST_KEY_DELETE);
  list.SetMenuCommands(IDR_LIST_MENU, ID_LIST_MENU_CUT, ID_LIST_MENU_COPY, ID_LIST_MENU_PASTE, 0, 0, 0,
                       ID_LIST_MENU_DELETE);
}
