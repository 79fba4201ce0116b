/*
 * Passes messages to the base handler first, so OnCreate finds m_hWnd set.
 */
#include "shared/window/VIEW_CLASS.h"

int VIEW_CLASS::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int result = WND_CLASS::OnMessage(window, message, wParam, lParam);
  if (message == WM_CREATE) OnCreate(wParam, lParam);
  return result;
}
