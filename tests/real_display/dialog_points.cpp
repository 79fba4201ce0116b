/*
 * Looks an item up in the registered dialog templates and scales its dialog units to pixels, a
 * quarter of the base width across and an eighth of the base height down, before adding the
 * dialog's screen origin.
 */
#include "tests/real_display/dialog_points.h"

#include "platform/ui/dialog_template.h"

namespace {

// Null when either the dialog or the item is unknown; with duplicate ids the first entry wins. The
// result points into the template's own item list, not to a copy.
const DlgItemTemplate* FindItem(WORD dialog, WORD item) {
  const DlgTemplate* found = FindDialogTemplate(dialog);
  if (!found) return nullptr;
  for (const DlgItemTemplate& entry : found->items)
    if (entry.id == item) return &entry;
  return nullptr;
}

}  // namespace

ScreenPoint ItemCentre(const ScreenRect& inside, WORD dialog, WORD item) {
  const DlgItemTemplate* entry = FindItem(dialog, item);
  if (!entry) return {-1, -1};
  // The centre is taken in whole dialog units before scaling: x 10 and cx 15 give 10 + 7 = 17
  // units. Multiplying before dividing by 4 or 8 keeps the rounding loss below one pixel.
  return {inside.x + (entry->x + entry->cx / 2) * kDialogBaseX / 4,
          inside.y + (entry->y + entry->cy / 2) * kDialogBaseY / 8};
}

ScreenRect ItemRect(const ScreenRect& inside, WORD dialog, WORD item) {
  const DlgItemTemplate* entry = FindItem(dialog, item);
  if (!entry) return {-1, -1, 0, 0};
  return {inside.x + entry->x * kDialogBaseX / 4, inside.y + entry->y * kDialogBaseY / 8, entry->cx * kDialogBaseX / 4,
          entry->cy * kDialogBaseY / 8};
}

ScreenPoint DropDownBoxCentre(const ScreenRect& inside, WORD dialog, WORD item) {
  const DlgItemTemplate* entry = FindItem(dialog, item);
  if (!entry) return {-1, -1};
  // Only the top edge is scaled from dialog units; the half height, 16 / 2 = 8, is already in
  // pixels and is added afterwards.
  return {inside.x + (entry->x + entry->cx / 2) * kDialogBaseX / 4,
          inside.y + entry->y * kDialogBaseY / 8 + kDropDownBoxHeight / 2};
}
