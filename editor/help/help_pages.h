#pragma once
// Where the manual tells about each window: a page file of the manual and an anchor on it, by
// the dialog template a window is made from. Windows without an entry of their own take their
// owner's page; a window with none takes the manual's first page.

#include "platform/core/win_types.h"

#include <vector>

struct HelpPage {
  const char* file;    // "stage.html", relative to the manual's language folder
  const char* anchor;  // "" for the page's top
};

// The page of windows made from template `dialogId`; the first page for an id with no entry.
HelpPage HelpPageForDialog(WORD dialogId);
// Every page the table names, once per entry.
std::vector<HelpPage> HelpPagesInTable();
// The page of the window that has the keyboard: a property sheet by its current page, a dialog
// by its template, any other window by the nearest parent that has an entry.
HelpPage HelpPageForWindow(HWND window);
