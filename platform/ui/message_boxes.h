#pragma once
// The Editor's message boxes, beep and mouse cursors. A box is modal: it runs its own loop, in
// which the thread's queue keeps being served. Tests install an answerer in place of the
// widget.

#include "platform/core/win_types.h"
#include "platform/ui/ui_types.h"

#include <functional>
#include <string>

// OK, OK/Cancel, Yes/No and Yes/No/Cancel boxes; answers IDOK, IDCANCEL, IDYES or IDNO. The
// close box answers IDCANCEL, or IDNO for a Yes/No box. The owner is disabled while it shows.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
inline int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBoxA(owner, text, caption, type);
}

// Answers boxes instead of showing them (text and caption in CP932); empty shows the widget.
using MessageBoxAnswerer = std::function<int(const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

// Boxes whose own loop is running now (nested boxes count each); UI thread only.
int OpenMessageBoxCount();

BOOL MessageBeep(UINT type);
// Number of MessageBeep calls so far (the refusal signal of list commands).
int MessageBeepCount();

inline const char* const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const char* const IDC_WAIT = MAKEINTRESOURCEA(32514);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
// Shows the cursor over every window of the program; answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
