/*
 * Turns registered accelerator templates into handles and matches keyboard messages against their
 * entries. A handle holds no pointer: loading packs the template id into it, and each translation
 * unpacks the id and looks the template up again, so nothing has to be freed.
 */
#include "platform/ui/accelerators.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"

#include <cstdint>

namespace {

// Marks a value as an accelerator handle: id 5 becomes 0x10005, and TableOf takes the 5 back out
// only when the bits above the low 16 equal this tag.
constexpr std::uintptr_t kAccelTag = 0x10000;

const AccelTemplate* TableOf(HACCEL table) {
  std::uintptr_t value = reinterpret_cast<std::uintptr_t>(table);
  if ((value & ~std::uintptr_t{0xFFFF}) != kAccelTag) return nullptr;
  return FindAccelTemplate(static_cast<WORD>(value & 0xFFFF));
}

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool Matches(const AccelEntry& entry, const MSG& message) {
  bool keyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  if (entry.fVirt & FVIRTKEY) {
    if (!keyDown || message.wParam != entry.key) return false;
    return Held(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) && Held(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
           Held(VK_MENU) == ((entry.fVirt & FALT) != 0);
  }
  bool character = message.message == WM_CHAR || message.message == WM_SYSCHAR;
  // Shift and Control are not compared here, as the character itself already reflects them.
  return character && message.wParam == entry.key && Held(VK_MENU) == ((entry.fVirt & FALT) != 0);
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE, const char* name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  if (!FindAccelTemplate(id)) return nullptr;
  return reinterpret_cast<HACCEL>(kAccelTag | id);
}

int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message) {
  const AccelTemplate* accel = TableOf(table);
  if (!accel || !message || !IsWindow(window)) return 0;
  for (const AccelEntry& entry : accel->entries) {
    if (!Matches(entry, *message)) continue;
    // Sent, not posted: the command handler has finished before 1 is returned. The first matching
    // entry ends the search.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
