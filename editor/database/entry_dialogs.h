#pragma once
// What the character pages and their modal entry dialogs share: the creation records of their
// combos and the window procedure body of the small modal dialogs.

#include "editor/framework/CTRL_COMBO_CLASS.h"

#include <string>
#include <vector>

class DLG_CLASS;

// A combo over `texts` whose value is the choice index plus `base`.
COMBO_PARAM<int> ChoiceParam(WORD id, int* value, const std::vector<std::string>* texts, int base);
// A combo over a fixed choice table ended by an empty text; the value is the choice index.
COMBO_PARAM<int> ChoiceParam(WORD id, int* value, const char* const* items);

// The message to the dialog's handlers; the close box ends the dialog with 0.
LRESULT EntryDialogProc(DLG_CLASS& dialog, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
