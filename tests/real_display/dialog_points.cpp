#include "tests/real_display/dialog_points.h"

#include "platform/ui/dialog_template.h"

ScreenPoint ItemCentre(const ScreenRect& inside, WORD dialog, WORD item) {
  const DlgTemplate* found = FindDialogTemplate(dialog);
  if (!found) return {-1, -1};
  for (const DlgItemTemplate& entry : found->items)
    if (entry.id == item)
      return {inside.x + (entry.x + entry.cx / 2) * kDialogBaseX / 4,
              inside.y + (entry.y + entry.cy / 2) * kDialogBaseY / 8};
  return {-1, -1};
}
