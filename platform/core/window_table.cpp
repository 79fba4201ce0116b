/*
 * Keeps the registered classes and the table of windows, and runs a window's life from creation to
 * destruction. Handles pack a slot number and a generation; FindEntryLocked turns one back into an
 * entry, and the other functions go through it to reject stale handles. One mutex guards the
 * tables and counters, and entry pointers are valid only while it is held. Window procedures and
 * the back-end are called with it released, so code that continues after such a call must look its
 * window up again.
 */
#include "platform/core/window_table.h"

#include "platform/core/WindowBackend.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_entry.h"
#include "platform/sys/thread.h"

#include <cstring>

namespace {

struct ClassRecord {
  std::string name;  // folded
  std::string menuName;
  WNDCLASSEXA info{};
  ATOM atom = 0;
};

std::mutex gLock;
std::vector<WindowEntry> gEntries;
std::vector<ClassRecord> gClasses;
ATOM gNextAtom = 0xC000;
unsigned gNextSerial = 1;

constexpr std::uintptr_t kIndexMask = 0xFFFF;
constexpr std::size_t kMaxWindows = 0xFFFD;
// Generation 0 is never handed out; the desktop is a generation-0 value no entry can match.
constexpr std::uintptr_t kDesktopValue = 0xFFFF;

// Slot 4 in generation 2 becomes 0x20005. Adding 1 to the index keeps the low half nonzero, so
// slot 0 has a handle distinct from an empty one.
HWND MakeHandle(std::size_t index, WORD generation) {
  return reinterpret_cast<HWND>((static_cast<std::uintptr_t>(generation) << 16) | (index + 1));
}

ClassRecord* FindClassLocked(const std::string& folded) {
  for (ClassRecord& record : gClasses)
    if (record.name == folded) return &record;
  return nullptr;
}

// Takes a free slot; the caller holds the lock.
std::size_t AllocateEntryLocked() {
  for (std::size_t i = 0; i < gEntries.size(); ++i)
    if (!gEntries[i].used) return i;
  // kMaxWindows doubles as the "table full" answer; CreateWindowExA tests for it before touching a
  // slot.
  if (gEntries.size() >= kMaxWindows) return kMaxWindows;
  gEntries.emplace_back();
  return gEntries.size() - 1;
}

void ReleaseEntry(HWND window) {
  std::lock_guard<std::mutex> guard(gLock);
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry) return;
  WORD generation = entry->generation;
  *entry = WindowEntry();
  entry->generation = generation;
}

// The procedure is looked up for each message, so one replaced during WM_NCCREATE already receives
// WM_CREATE. For a window that is gone the lookup gives 0 and nothing is called.
LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Collects handles rather than entries, because the caller destroys them with the lock released,
// when slots may be cleared or moved. Owned popups are found as well as children.
std::vector<HWND> DependentsOf(HWND window) {
  std::vector<HWND> found;
  std::lock_guard<std::mutex> guard(gLock);
  for (std::size_t i = 0; i < gEntries.size(); ++i)
    if (gEntries[i].used && gEntries[i].parent == window) found.push_back(MakeHandle(i, gEntries[i].generation));
  return found;
}

}  // namespace

std::mutex& WindowTableLock() { return gLock; }

WindowEntry* FindEntryLocked(HWND window) {
  auto value = reinterpret_cast<std::uintptr_t>(window);
  std::size_t index = (value & kIndexMask);
  std::uintptr_t generation = value >> 16;
  if (index == 0 || generation == 0 || generation > 0xFFFF) return nullptr;
  --index;
  if (index >= gEntries.size()) return nullptr;
  WindowEntry& entry = gEntries[index];
  // A freed slot keeps its last generation, so the generation alone would still match a destroyed
  // window; `used` is what rejects it.
  if (!entry.used || entry.generation != generation) return nullptr;
  return &entry;
}

std::string FoldName(const char* name) {
  std::string folded = name ? name : "";
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  std::string folded = FoldName(windowClass->lpszClassName);
  // A negative count would become an enormous size when CreateWindowExA allocates the extra bytes.
  if (folded.empty() || windowClass->cbWndExtra < 0) return 0;
  std::lock_guard<std::mutex> guard(gLock);
  if (FindClassLocked(folded)) return 0;
  ClassRecord record;
  record.name = folded;
  record.info = *windowClass;
  record.menuName = windowClass->lpszMenuName ? windowClass->lpszMenuName : "";
  // The caller's strings may not outlive the call, so the record keeps its own copies and drops
  // the pointers.
  record.info.lpszClassName = nullptr;
  record.info.lpszMenuName = nullptr;
  record.atom = gNextAtom++;
  gClasses.push_back(record);
  return record.atom;
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
  std::string folded = FoldName(className);
  std::lock_guard<std::mutex> guard(gLock);
  for (const WindowEntry& entry : gEntries)
    if (entry.used && entry.className == folded) return FALSE;
  for (auto it = gClasses.begin(); it != gClasses.end(); ++it) {
    if (it->name == folded) {
      gClasses.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE, const char* className, WNDCLASSEXA* windowClass) {
  std::lock_guard<std::mutex> guard(gLock);
  ClassRecord* record = FindClassLocked(FoldName(className));
  if (!record || !windowClass) return FALSE;
  *windowClass = record->info;
  windowClass->lpszClassName = className;
  windowClass->lpszMenuName = record->menuName.empty() ? nullptr : record->menuName.c_str();
  return TRUE;
}

int GetClassNameA(HWND window, char* buffer, int size) {
  std::lock_guard<std::mutex> guard(gLock);
  WindowEntry* entry = FindEntryLocked(window);
  if (!entry || !buffer || size <= 0) return 0;
  int length = static_cast<int>(entry->className.size());
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, entry->className.data(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param) {
  HasMessageQueue();
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> guard(gLock);
    ClassRecord* record = FindClassLocked(FoldName(className));
    if (!record) return nullptr;
    if (parent && !FindEntryLocked(parent)) return nullptr;
    std::size_t index = AllocateEntryLocked();
    if (index >= kMaxWindows) return nullptr;
    WindowEntry& entry = gEntries[index];
    // Each reuse of a slot raises its generation, so older handles to it stop matching. After
    // 0x7FFF it starts again at 1, skipping 0.
    WORD generation = static_cast<WORD>(entry.generation + 1);
    if (generation == 0 || generation > 0x7FFF) generation = 1;
    entry = WindowEntry();
    entry.used = true;
    entry.generation = generation;
    entry.className = record->name;
    entry.procedure = record->info.lpfnWndProc;
    entry.style = style & ~WS_VISIBLE;
    entry.exStyle = exStyle;
    entry.text = windowName ? windowName : "";
    entry.parent = parent;
    entry.thread = GetCurrentThreadId();
    entry.instance = instance;
    entry.menu = menu;
    entry.x = x == CW_USEDEFAULT ? 0 : x;
    entry.y = y == CW_USEDEFAULT ? 0 : y;
    // CW_USEDEFAULT is itself negative, so it is tested first: it gives 640, while a width of -5
    // gives 0.
    entry.width = width == CW_USEDEFAULT ? 640 : (width < 0 ? 0 : width);
    entry.height = height == CW_USEDEFAULT ? 480 : (height < 0 ? 0 : height);
    entry.normalX = entry.x, entry.normalY = entry.y;
    entry.normalWidth = entry.width, entry.normalHeight = entry.height;
    entry.extra.assign(static_cast<std::size_t>(record->info.cbWndExtra), 0);
    entry.serial = gNextSerial++;
    window = MakeHandle(index, generation);
  }
  // Handlers see the arguments as passed, including CW_USEDEFAULT and WS_VISIBLE, not the adjusted
  // values in the entry.
  CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x,
                       static_cast<LONG>(style), windowName, className, exStyle};
  // The native window exists before the first message. If it cannot be made, the slot is released
  // without WM_DESTROY, as the procedure has seen nothing yet.
  if (WindowBackend* backend = GetWindowBackend()) {
    if (!backend->CreateNative(window, create)) {
      ReleaseEntry(window);
      return nullptr;
    }
  }
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  if (!CallProcedure(window, WM_NCCREATE, 0, createParam) ||
      CallProcedure(window, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  if (!IsWindow(window)) return nullptr;  // destroyed by its own handler
  RECT client{};
  GetClientRect(window, &client);
  CallProcedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  // WM_MOVE carries the screen position of the client area's corner, not that of the outer
  // rectangle.
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  CallProcedure(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

BOOL DestroyWindow(HWND window) {
  {
    std::lock_guard<std::mutex> guard(gLock);
    WindowEntry* entry = FindEntryLocked(window);
    if (!entry || entry->destroying) return FALSE;
    if (entry->thread != GetCurrentThreadId()) return FALSE;
    // A DestroyWindow call from the WM_DESTROY handler now returns FALSE instead of recursing,
    // while the handle stays valid for the handler's other calls.
    entry->destroying = true;
  }
  CallProcedure(window, WM_DESTROY, 0, 0);
  // Listed after WM_DESTROY has been handled, so windows the handler created or destroyed are
  // accounted for.
  for (HWND dependent : DependentsOf(window)) DestroyWindow(dependent);
  PassActivationToOwner(window);
  if (WindowBackend* backend = GetWindowBackend()) backend->DestroyNative(window);
  {
    std::lock_guard<std::mutex> guard(gLock);
    // Looked up afresh, since handlers may have created windows and moved the vector's storage.
    if (WindowEntry* entry = FindEntryLocked(window)) {
      WORD generation = entry->generation;
      *entry = WindowEntry();
      entry->generation = generation;
    }
  }
  return TRUE;
}

BOOL IsWindow(HWND window) {
  std::lock_guard<std::mutex> guard(gLock);
  return FindEntryLocked(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  std::lock_guard<std::mutex> guard(gLock);
  WindowEntry* entry = FindEntryLocked(window);
  return entry ? entry->parent : nullptr;
}

BOOL IsChild(HWND parent, HWND window) {
  std::lock_guard<std::mutex> guard(gLock);
  WindowEntry* entry = FindEntryLocked(window);
  // Climbs through WS_CHILD windows only, so a popup is not a child of its owner, nor a window of
  // itself.
  for (int depth = 0; entry && depth < 64; ++depth) {
    if (!(entry->style & WS_CHILD)) return FALSE;
    if (entry->parent == parent) return TRUE;
    entry = FindEntryLocked(entry->parent);
  }
  return FALSE;
}

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(kDesktopValue); }

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  std::lock_guard<std::mutex> guard(gLock);
  WindowEntry* entry = FindEntryLocked(window);
  if (processId) *processId = entry ? 1 : 0;
  return entry ? entry->thread : 0;
}

HWND FindWindowA(const char* className, const char* windowName) {
  std::string folded = FoldName(className);
  std::lock_guard<std::mutex> guard(gLock);
  HWND best = nullptr;
  unsigned bestSerial = 0;
  for (std::size_t i = 0; i < gEntries.size(); ++i) {
    const WindowEntry& entry = gEntries[i];
    if (!entry.used || entry.destroying) continue;
    if (className && entry.className != folded) continue;
    if (windowName && entry.text != windowName) continue;
    // Slots are reused, so table order is not creation order: a window with serial 3 in slot 0
    // loses to serial 2 in slot 1.
    if (!best || entry.serial < bestSerial) {
      best = MakeHandle(i, entry.generation);
      bestSerial = entry.serial;
    }
  }
  return best;
}
