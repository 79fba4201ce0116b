#pragma once
// The window table's private records, shared by the files of the window layer's core.

#include "platform/core/win_types.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

struct WindowEntry {
  bool used = false;
  WORD generation = 0;
  std::string className;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  HWND parent = nullptr;
  DWORD thread = 0;
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;
  LONG_PTR userData = 0;
  // Outer rectangle: screen coordinates, or the parent's client coordinates for a child.
  int x = 0, y = 0, width = 0, height = 0;
  // The rectangle to go back to from minimised or maximised.
  int normalX = 0, normalY = 0, normalWidth = 0, normalHeight = 0;
  std::vector<unsigned char> extra;
  std::map<std::string, HANDLE> props;
  bool destroying = false;
  unsigned serial = 0;  // creation order
};

struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The table's lock. Never held while a window procedure or the back-end runs.
std::mutex& WindowTableLock();
// The entry of a live handle, or null; the caller holds the lock.
WindowEntry* FindEntryLocked(HWND window);
// The frame around the client area for a style (and a menu bar).
FrameInsets ComputeInsets(DWORD style, bool hasMenu);
// Client origin of an entry in screen coordinates; the caller holds the lock.
POINT ClientOriginLocked(const WindowEntry& entry);
// Stores the window's text (DefWindowProc's WM_SETTEXT).
void StoreWindowText(HWND window, const char* text);
std::string LoadWindowText(HWND window);
// Lower-case ASCII copy: class and property names compare without case.
std::string FoldName(const char* name);
// A top-level window leaving the screen (hidden or destroyed) while active hands the activation
// and the keyboard to its owner, when the owner is shown and enabled.
void PassActivationToOwner(HWND window);
