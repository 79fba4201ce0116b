// Key-down messages to character messages.

#include "platform/core/message_queue.h"

#include "platform/core/WindowBackend.h"
#include "platform/core/window_table.h"

#include <string>

namespace {

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The characters that a key types on a plain keyboard layout; empty for none.
std::string KeyCharacters(int key) {
  bool shift = Down(VK_SHIFT);
  if (Down(VK_CONTROL)) {
    if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key - 'A' + 1));
    return std::string();
  }
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(shift ? key : key - 'A' + 'a'));
  if (key >= '0' && key <= '9' && !shift) return std::string(1, static_cast<char>(key));
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return std::string(1, static_cast<char>('0' + key - VK_NUMPAD0));
  switch (key) {
    case VK_SPACE: return " ";
    case VK_RETURN: return "\r";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_ESCAPE: return "\x1b";
    case VK_SUBTRACT: return "-";
    case VK_DECIMAL: return ".";
    case VK_ADD: return "+";
    case VK_MULTIPLY: return "*";
    case VK_DIVIDE: return "/";
    default: return std::string();
  }
}

}  // namespace

BOOL TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  std::string characters;
  WindowBackend* backend = GetWindowBackend();
  if (!backend || !backend->TranslateKey(*message, &characters))
    characters = KeyCharacters(static_cast<int>(message->wParam));
  UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The characters are served with the keys of the key that typed them, though later keys may
  // be queued before them.
  const KeyState keys = ThreadKeyState();
  for (char c : characters)
    PostMessageWithKeyState(message->hwnd, charMessage, static_cast<WPARAM>(static_cast<unsigned char>(c)),
                            message->lParam, keys);
  return TRUE;
}
