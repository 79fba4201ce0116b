/*
 * Keeps one bounding rectangle for each window that waits to be painted. InvalidateRect grows it
 * and posts WM_PAINT only for the first mark; BeginPaint or a full ValidateRect removes the entry,
 * after which the next mark posts again. UpdateWindow sends the message directly and then clears
 * the queued one if the window was painted.
 */
#include "platform/ui/paint.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/picture.h"

#include <algorithm>
#include <map>

namespace {

struct Update {
  RECT area;
  bool erase;
};

std::map<HWND, Update> gUpdates;

RECT ClientArea(HWND window) {
  RECT client{0, 0, 0, 0};
  GetClientRect(window, &client);
  return client;
}

bool Empty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Forgets windows that are gone.
Update* Find(HWND window) {
  auto it = gUpdates.find(window);
  if (it == gUpdates.end()) return nullptr;
  // Entries of destroyed windows are dropped here, on the next lookup.
  if (!IsWindow(window)) {
    gUpdates.erase(it);
    return nullptr;
  }
  return &it->second;
}

// The WM_PAINT posted when the window was first marked, once nothing is left to paint.
void DropQueuedPaint(HWND window) {
  MSG message;
  while (PeekMessageA(&message, window, WM_PAINT, WM_PAINT, PM_REMOVE)) {
  }
}

}  // namespace

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!IsWindow(window)) return FALSE;
  RECT area = Intersect(rect ? *rect : ClientArea(window), ClientArea(window));
  if (Empty(area)) return TRUE;
  if (Update* update = Find(window)) {
    // The WM_PAINT already posted will cover the larger area. The result is a bounding box:
    // (0,0,10,10) and (20,20,30,30) become (0,0,30,30). An erase request, once made, stays until
    // painting.
    update->area = Union(update->area, area);
    update->erase = update->erase || erase;
    return TRUE;
  }
  gUpdates[window] = Update{area, erase != FALSE};
  PostMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  if (!IsWindow(window)) return FALSE;
  Update* update = Find(window);
  if (!update) return TRUE;
  // A part validated leaves the bounding area marked; the whole of it unmarks the window.
  if (!rect || (rect->left <= update->area.left && rect->top <= update->area.top &&
                rect->right >= update->area.right && rect->bottom >= update->area.bottom)) {
    gUpdates.erase(window);
    DropQueuedPaint(window);
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  Update* update = Find(window);
  if (rect) *rect = update ? update->area : RECT{0, 0, 0, 0};
  return update ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  if (!Find(window)) return TRUE;
  SendMessageA(window, WM_PAINT, 0, 0);
  // A window procedure that did not call BeginPaint leaves the mark, and then the queued message
  // must stay too.
  if (!Find(window)) DropQueuedPaint(window);
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (!paint || !IsWindow(window)) return nullptr;
  *paint = PAINTSTRUCT{};
  Update* update = Find(window);
  paint->rcPaint = update ? update->area : RECT{0, 0, 0, 0};
  paint->fErase = update && update->erase ? TRUE : FALSE;
  // Unmarked before any drawing, so that an InvalidateRect made while painting counts as a first
  // mark and posts a new WM_PAINT. `update` points into the erased entry and must not be used from
  // here on.
  gUpdates.erase(window);
  paint->hdc = GetDC(window);
  return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  if (paint->hdc) ReleaseDC(window, paint->hdc);
  return TRUE;
}
