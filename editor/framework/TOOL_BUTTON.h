#pragma once
// The Editor's tool-bar button record: the platform's button description followed by the
// button's tool-tip text (CP932, not owned; the records are static tables).

#include "platform/ui/toolbar.h"

struct TOOL_BUTTON {
  TBBUTTON button;
  const char* lpszTip;
};

// The tip registered for button `id` of tool bar `toolbar` by WND_CLASS::AddToolTip; null when none.
const char* FindToolTip(HWND toolbar, int id);
