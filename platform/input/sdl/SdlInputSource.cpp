/*
 * Turns SDL's keyboard and joystick state into a snapshot indexed by virtual-key code and joystick
 * number. Snapshot passes SDL's key table to SnapshotFrom, which resolves each of the 256 codes
 * through Lookup, then reads the joysticks under m_JoyLock. IsKeyDown and ReadJoystick answer from
 * that stored copy without calling SDL, so a reader sees the state as of the last Snapshot. Keys
 * are separate atomics and take no lock, so a reader may meet a half-updated set.
 */
#include "platform/input/sdl/SdlInputSource.h"

#include <SDL.h>

namespace {

// Virtual-key codes of the keys a configuration can name, with their SDL scancodes.
int Lookup(int vk) {
  if (vk >= 'A' && vk <= 'Z') return SDL_SCANCODE_A + (vk - 'A');
  if (vk >= '1' && vk <= '9') return SDL_SCANCODE_1 + (vk - '1');
  // SDL numbers its digits 1 to 9 and then 0, so zero can't join the range above, where '3' gives
  // SDL_SCANCODE_1 + 2.
  if (vk == '0') return SDL_SCANCODE_0;
  if (vk >= VK_F1 && vk <= VK_F12) return SDL_SCANCODE_F1 + (vk - VK_F1);
  if (vk >= VK_NUMPAD0 + 1 && vk <= VK_NUMPAD0 + 9) return SDL_SCANCODE_KP_1 + (vk - VK_NUMPAD0 - 1);
  switch (vk) {
    case VK_NUMPAD0: return SDL_SCANCODE_KP_0;
    case VK_LEFT: return SDL_SCANCODE_LEFT;
    case VK_RIGHT: return SDL_SCANCODE_RIGHT;
    case VK_UP: return SDL_SCANCODE_UP;
    case VK_DOWN: return SDL_SCANCODE_DOWN;
    case VK_RETURN: return SDL_SCANCODE_RETURN;
    case VK_ESCAPE: return SDL_SCANCODE_ESCAPE;
    case VK_SPACE: return SDL_SCANCODE_SPACE;
    case VK_BACK: return SDL_SCANCODE_BACKSPACE;
    case VK_TAB: return SDL_SCANCODE_TAB;
    case VK_SHIFT: return SDL_SCANCODE_LSHIFT;
    case VK_CONTROL: return SDL_SCANCODE_LCTRL;
    case VK_MENU: return SDL_SCANCODE_LALT;
    case VK_PAUSE: return SDL_SCANCODE_PAUSE;
    case VK_PRIOR: return SDL_SCANCODE_PAGEUP;
    case VK_NEXT: return SDL_SCANCODE_PAGEDOWN;
    case VK_END: return SDL_SCANCODE_END;
    case VK_HOME: return SDL_SCANCODE_HOME;
    case VK_INSERT: return SDL_SCANCODE_INSERT;
    case VK_DELETE: return SDL_SCANCODE_DELETE;
    case VK_MULTIPLY: return SDL_SCANCODE_KP_MULTIPLY;
    case VK_ADD: return SDL_SCANCODE_KP_PLUS;
    case VK_SUBTRACT: return SDL_SCANCODE_KP_MINUS;
    case VK_DECIMAL: return SDL_SCANCODE_KP_PERIOD;
    case VK_DIVIDE: return SDL_SCANCODE_KP_DIVIDE;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

// SDL's axes run from -32768 to 32767; the Game's from 0 to 65535.
std::uint32_t Axis(Sint16 value) { return static_cast<std::uint32_t>(static_cast<int>(value) + 32768); }

}  // namespace

int ScancodeForVirtualKey(int virtualKey) { return Lookup(virtualKey); }

SdlInputSource::SdlInputSource() {
  for (auto& key : m_Keys) key = false;
}

SdlInputSource::~SdlInputSource() {
  for (void* joystick : m_Opened)
    if (joystick) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick));
}

void SdlInputSource::SnapshotFrom(const unsigned char* states, int count) {
  for (int vk = 0; vk < 256; ++vk) {
    int scancode = Lookup(vk);
    // The count check comes before the index, so a table shorter than SDL's full one gives
    // released keys instead of a read past its end.
    bool down = scancode != SDL_SCANCODE_UNKNOWN && scancode < count && states[scancode] != 0;
    // Either shift, control or alt key counts for the generic virtual key.
    if (!down && vk == VK_SHIFT) down = SDL_SCANCODE_RSHIFT < count && states[SDL_SCANCODE_RSHIFT];
    if (!down && vk == VK_CONTROL) down = SDL_SCANCODE_RCTRL < count && states[SDL_SCANCODE_RCTRL];
    if (!down && vk == VK_MENU) down = SDL_SCANCODE_RALT < count && states[SDL_SCANCODE_RALT];
    m_Keys[static_cast<std::size_t>(vk)] = down;
  }
}

void SdlInputSource::Snapshot() {
  int count = 0;
  const Uint8* states = SDL_GetKeyboardState(&count);
  // Without a table the previous key snapshot stays in place.
  if (states) SnapshotFrom(states, count);
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  SDL_JoystickUpdate();
  int present = SDL_NumJoysticks();
  std::lock_guard<std::mutex> lock(m_JoyLock);
  if (present < 0) present = 0;
  m_Opened.resize(static_cast<std::size_t>(present), nullptr);
  // Fresh states clear the buttons of the last snapshot, since the loop below only sets bits; the
  // resize above keeps handles already open.
  m_Joysticks.assign(static_cast<std::size_t>(present), JoystickState());
  for (int id = 0; id < present; ++id) {
    auto*& handle = reinterpret_cast<SDL_Joystick*&>(m_Opened[static_cast<std::size_t>(id)]);
    if (!handle) handle = SDL_JoystickOpen(id);
    // A failed open leaves the handle null: ReadJoystick then returns false for this id, and the
    // next Snapshot tries again.
    if (!handle) continue;
    JoystickState& s = m_Joysticks[static_cast<std::size_t>(id)];
    s.x = Axis(SDL_JoystickGetAxis(handle, 0));
    s.y = Axis(SDL_JoystickGetAxis(handle, 1));
    int buttons = SDL_JoystickNumButtons(handle);
    // The mask has 32 bits, so further buttons are ignored; button index 2 sets 1u << 2, that is
    // 4.
    for (int b = 0; b < buttons && b < 32; ++b)
      if (SDL_JoystickGetButton(handle, b)) s.buttons |= 1u << b;
  }
}

bool SdlInputSource::IsKeyDown(int virtualKey) const {
  return virtualKey >= 0 && virtualKey < 256 && m_Keys[static_cast<std::size_t>(virtualKey)];
}

bool SdlInputSource::ReadJoystick(int id, JoystickState& state) const {
  std::lock_guard<std::mutex> lock(m_JoyLock);
  // m_Opened and m_Joysticks get the same size under the lock, so one bound check serves both.
  if (id < 0 || static_cast<std::size_t>(id) >= m_Joysticks.size() || !m_Opened[static_cast<std::size_t>(id)])
    return false;
  state = m_Joysticks[static_cast<std::size_t>(id)];
  return true;
}
