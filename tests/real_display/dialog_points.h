#pragma once
// Where a dialog's item stands on the screen: the item's rectangle of the Editor's own dialog
// template (dialog units), turned into pixels as the window layer turns it, from the top left of
// the dialog window's inside.

#include "platform/core/win_types.h"
#include "tests/real_display/x_client.h"

struct ScreenPoint {
  int x = 0, y = 0;
};

// The centre of item `item` of dialog `dialog` whose inside's top left stands at `inside` (a
// page of a sheet: the page's top left); (-1, -1) when the template or the item is not
// registered.
ScreenPoint ItemCentre(const ScreenRect& inside, WORD dialog, WORD item);
// The item's rectangle on the screen; width 0 when not registered.
ScreenRect ItemRect(const ScreenRect& inside, WORD dialog, WORD item);
// The closed box of drop-down list `item` (its template's height holds the open list too):
// the middle of its text line, kDropDownBoxHeight pixels high at most.
constexpr int kDropDownBoxHeight = 16;
ScreenPoint DropDownBoxCentre(const ScreenRect& inside, WORD dialog, WORD item);
