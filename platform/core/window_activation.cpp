/*
 * Activation comes first, then focus, with the window as the fallback.
 */
#include "platform/core/window_activation.h"

#include "platform/core/window_table.h"

void ActivateAndFocus(HWND window, HWND focus) {
  if (!window || !IsWindow(window) || !IsWindowVisible(window)) return;
  SetActiveWindow(window);
  SetFocus(focus ? focus : window);
}
