#pragma once
// Accelerator tables from registered tables. A matching key-down (or character, for entries
// without FVIRTKEY) is sent to the window as WM_COMMAND (command, 1).

#include "platform/core/win_types.h"
#include "platform/ui/menu_template.h"

struct HACCEL__;
using HACCEL = HACCEL__*;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// `name` is MAKEINTRESOURCEA(id). Null when no accelerator table has the id.
HACCEL LoadAcceleratorsA(HINSTANCE instance, const char* name);
// Nonzero when the message was an accelerator of the table and its command was sent to `window`.
// The Shift, Control and Alt states must be exactly those of the entry.
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message);

inline HACCEL LoadAccelerators(HINSTANCE instance, const char* name) { return LoadAcceleratorsA(instance, name); }
inline int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  return TranslateAcceleratorA(window, table, message);
}
