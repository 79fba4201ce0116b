// Window longs, properties, texts and the default window procedure.

#include "platform/core/window_table.h"

#include "platform/core/WindowBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_entry.h"

#include <cstring>

namespace {

// Reads or writes `size` bytes of the extra window bytes; false when out of range.
bool AccessExtra(WindowEntry& entry, int index, void* value, std::size_t size, bool write) {
  // The negative test comes first because the cast would turn -1 into a huge offset. With 8 extra
  // bytes, a 4-byte access at index 4 just fits (4 + 4 = 8), while an 8-byte one there is refused
  // and copies nothing.
  if (index < 0 || static_cast<std::size_t>(index) + size > entry.extra.size()) return false;
  if (write)
    std::memcpy(entry.extra.data() + index, value, size);
  else
    std::memcpy(value, entry.extra.data() + index, size);
  return true;
}

// The caller holds the table lock. Named slots map to fields of the entry; other indexes are byte
// offsets into the extra bytes, and one that is out of range reads as 0.
LONG_PTR ReadLong(WindowEntry& entry, int index, std::size_t size) {
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(entry.procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(entry.instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(entry.parent);
    case GWLP_ID: return reinterpret_cast<LONG_PTR>(entry.menu);
    case GWL_STYLE: return static_cast<LONG>(entry.style);
    case GWL_EXSTYLE: return static_cast<LONG>(entry.exStyle);
    case GWLP_USERDATA: return entry.userData;
    default: break;
  }
  if (size == sizeof(LONG)) {
    LONG value = 0;
    AccessExtra(entry, index, &value, size, false);
    return value;
  }
  LONG_PTR value = 0;
  AccessExtra(entry, index, &value, size, false);
  return value;
}

// Stores the value and answers the previous one.
LONG_PTR WriteLong(WindowEntry& entry, int index, LONG_PTR value, std::size_t size) {
  LONG_PTR previous = ReadLong(entry, index, size);
  switch (index) {
    case GWLP_WNDPROC: entry.procedure = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: entry.instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT: entry.parent = reinterpret_cast<HWND>(value); break;
    case GWLP_ID: entry.menu = reinterpret_cast<HMENU>(value); break;
    case GWL_STYLE: entry.style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: entry.exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: entry.userData = value; break;
    default:
      // Narrowed first, so that the bytes copied are those of the LONG value whatever the byte
      // order. An index out of range answers 0, which a caller cannot tell from a previous value
      // of 0.
      if (size == sizeof(LONG)) {
        LONG narrow = static_cast<LONG>(value);
        if (!AccessExtra(entry, index, &narrow, size, true)) return 0;
      } else if (!AccessExtra(entry, index, &value, size, true)) {
        return 0;
      }
  }
  return previous;
}

LONG_PTR GetLong(HWND window, int index, std::size_t size) {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  return entry ? ReadLong(*entry, index, size) : 0;
}

// The back-end is told only after the lock is released: std::mutex is not recursive, so a back-end
// asking this table for anything would otherwise deadlock. Both styles are therefore copied out
// while the entry pointer is still valid.
LONG_PTR SetLong(HWND window, int index, LONG_PTR value, std::size_t size) {
  DWORD oldStyle = 0, newStyle = 0;
  LONG_PTR previous;
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    if (!entry) return 0;
    oldStyle = entry->style;
    previous = WriteLong(*entry, index, value, size);
    newStyle = entry->style;
  }
  if (index == GWL_STYLE && oldStyle != newStyle) {
    if (WindowBackend* backend = GetWindowBackend()) backend->StyleChanged(window, oldStyle, newStyle);
  }
  return previous;
}

}  // namespace

LONG_PTR GetWindowLongPtrA(HWND window, int index) { return GetLong(window, index, sizeof(LONG_PTR)); }

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  return SetLong(window, index, value, sizeof(LONG_PTR));
}

LONG GetWindowLongA(HWND window, int index) {
  return static_cast<LONG>(GetLong(window, index, sizeof(LONG)));
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  return static_cast<LONG>(SetLong(window, index, value, sizeof(LONG)));
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

BOOL SetPropA(HWND window, const char* name, HANDLE data) {
  if (!name) return FALSE;
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry) return FALSE;
  // Names are folded here and in the lookups, so "Data" and "DATA" are one property; setting it
  // again replaces the handle.
  entry->props[FoldName(name)] = data;
  return TRUE;
}

HANDLE GetPropA(HWND window, const char* name) {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry || !name) return nullptr;
  auto it = entry->props.find(FoldName(name));
  return it == entry->props.end() ? nullptr : it->second;
}

HANDLE RemovePropA(HWND window, const char* name) {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry || !name) return nullptr;
  auto it = entry->props.find(FoldName(name));
  if (it == entry->props.end()) return nullptr;
  HANDLE data = it->second;
  entry->props.erase(it);
  return data;
}

// Changes the text without sending a message; DefWindowProcA ends up here for WM_SETTEXT. Null is
// stored as empty text, and a stale handle returns before the back-end hears of it.
void StoreWindowText(HWND window, const char* text) {
  std::string value = text ? text : "";
  {
    std::lock_guard<std::mutex> guard(WindowTableLock());
    WindowEntry* entry = FindEntryLocked(window);
    if (!entry) return;
    entry->text = value;
  }
  if (WindowBackend* backend = GetWindowBackend()) backend->SetTextNative(window, value);
}

std::string LoadWindowText(HWND window) {
  std::lock_guard<std::mutex> guard(WindowTableLock());
  WindowEntry* entry = FindEntryLocked(window);
  return entry ? entry->text : std::string();
}

// The text travels as a message, so the window's own procedure can intercept it; it reaches the
// table only if that procedure passes WM_SETTEXT on to DefWindowProcA.
BOOL SetWindowTextA(HWND window, const char* text) {
  if (!IsWindow(window)) return FALSE;
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated before the handle is checked, so a stale window still leaves the caller an empty
  // string.
  buffer[0] = '\0';
  if (!IsWindow(window)) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
  if (!IsWindow(window)) return 0;
  return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // CreateWindowExA takes 0 from WM_NCCREATE as a refusal, so this cannot fall to the default
    // answer; WM_CREATE can, as only -1 fails there.
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command: 0xF062 is handled as SC_CLOSE (0xF060).
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 asks the top-level window to close, from whichever of its controls has the focus.
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (LPARAM(1) << 29))) {
        HWND top = window;
        // The parent field also holds the owner of a popup, so the climb stops at the first window
        // without WS_CHILD instead of closing the owner. The depth limit ends the walk if parents
        // set through GWLP_HWNDPARENT form a loop.
        for (int depth = 0; depth < 64 && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD) && GetParent(top); ++depth)
          top = GetParent(top);
        SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_CONTEXTMENU:
      // A control that has no menu of its own leaves the right click to its parent.
      if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) && GetParent(window))
        return SendMessageA(GetParent(window), WM_CONTEXTMENU, wParam, lParam);
      return 0;
    case WM_SETTEXT: StoreWindowText(window, reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::string text = LoadWindowText(window);
      // wParam counts the terminator: with room for 4, "Hello" gives "Hel" and the answer 3. The
      // test for 0 above keeps wParam - 1 from wrapping to a huge length.
      std::size_t length = text.size() < wParam - 1 ? text.size() : wParam - 1;
      std::memcpy(buffer, text.data(), length);
      buffer[length] = '\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(LoadWindowText(window).size());
    default: return 0;
  }
}
