/*
 * Opens the manual or the version box, either from F1 through a keyboard hook or from a menu
 * command. Both ways let HelpPageForWindow choose the page.
 */
#include "editor/help/help_key.h"

#include "editor/help/DLG_ABOUT.h"
#include "editor/help/help_pages.h"
#include "editor/help/manual_launcher.h"
#include "platform/core/window_table.h"
#include "platform/ui/keyboard_hook.h"
#include "platform/ui/ui_types.h"
#include "resources/help_menu.h"

#include <cstdint>

namespace {

HHOOK gHelpHook = nullptr;

LRESULT HelpKeyProc(int code, WPARAM key, LPARAM data) {
  const auto bits = static_cast<std::uintptr_t>(data);
  // Bit 30 is the key's previous state, set for auto-repeat and for release, so one press opens
  // the manual once.
  bool releaseOrRepeat = (bits >> 30) & 1;
  bool modified = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_SHIFT) & 0x8000) ||
                  (GetKeyState(VK_MENU) & 0x8000);
  if (code != HC_ACTION || static_cast<int>(key) != VK_F1 || modified) return CallNextHookEx(gHelpHook, code, key, data);
  if (!releaseOrRepeat) {
    HWND active = GetActiveWindow();
    OpenManualPage(active, HelpPageForWindow(active));
  }
  // Swallows repeats and the release as well, so no window sees half of a keystroke.
  return 1;
}

}  // namespace

void InstallHelpKey() {
  if (!gHelpHook) gHelpHook = SetWindowsHookExA(WH_KEYBOARD, HelpKeyProc, nullptr, 0);
}

bool RunHelpCommand(HWND window, UINT command) {
  switch (command) {
    case ID_HELP_MANUAL: OpenManualPage(window, HelpPageForWindow(window)); return true;
    case ID_HELP_ABOUT: ShowAboutBox(window); return true;
    default: return false;
  }
}
