#pragma once
// Asking the user for one value in a small modal dialog centred on a control of the calling
// dialog. Both answer 1 when the user pressed OK (the variable has been written) and 0 when the
// user cancelled or closed the dialog (the variable is untouched).

#include <string>

class CTRL_CLASS;
class DLG_CLASS;
class WND_MANAGER;

// A whole number, limited to [min, max] by the edit.
int InputValue(DLG_CLASS* parent, WND_MANAGER* registry, int* value, int min, int max, const char* title,
               CTRL_CLASS* anchor, int anchorFlag);
// A line of text of at most `limit` bytes, or `limit` displayed characters with countChars 1.
int InputText(DLG_CLASS* parent, WND_MANAGER* registry, std::string* text, int limit, int countChars,
              const char* title, CTRL_CLASS* anchor, int anchorFlag);
