/*
 * Turns the keyboard and joystick states into direction bits, button bits and a keypad digit. The
 * configuration's mode decides whether PollDefault or Update fills the record; the other returns 0
 * and leaves it alone. RepeatDirections and TriggerButtons then filter that record in place, so
 * they belong after the poll, once per frame. Their counters, history and latch carry over from
 * frame to frame, as does the retry countdown that both polls share.
 */
#include "game/input/INPUT_CLASS.h"

#include <algorithm>

namespace {

// Axis values from 10001 to 55534 are neutral: 10000 already counts as left or up, 55535 as right
// or down.
constexpr std::uint32_t kStickLow = 10000;
constexpr std::uint32_t kStickHigh = 55534;
constexpr int kMaxJoysticks = 16;  // a configuration file cannot make a frame poll more

bool KeyDown(int vk) {
  const InputSource* source = GetInputSource();
  return source && source->IsKeyDown(vk);
}

bool StickHolds(const JoystickState& s, std::uint16_t code) {
  switch (code) {
    case kStickLeft: return s.x <= kStickLow;
    case kStickRight: return s.x > kStickHigh;
    case kStickUp: return s.y <= kStickLow;
    case kStickDown: return s.y > kStickHigh;
    default: return false;
  }
}

// ok stays false for a joystick not read on this poll, and its entries then count as not pressed.
struct JoyRead {
  bool ok = false;
  JoystickState state;
};

bool EntryPressed(const KeyConfigEntry& entry, const JoyRead* joys, int joyCount, bool stick) {
  // Tested before the joystick range, so kind 8 means the keyboard even when more than eight
  // joysticks are configured.
  if (entry.kind == 8) return KeyDown(entry.code);
  if (entry.kind < 0 || entry.kind >= joyCount || !joys[entry.kind].ok) return false;
  const JoystickState& s = joys[entry.kind].state;
  // Only direction entries treat 256 to 2048 as stick directions; for a button entry the same code
  // is purely a button mask. A direction entry whose stick is not held still falls through to the
  // mask test.
  if (stick && StickHolds(s, entry.code)) return true;
  return (s.buttons & entry.code) != 0;
}

}  // namespace

void INPUT_CLASS::ResetButtonMasks() {
  for (int i = 0; i < 8; ++i) m_JoyMasks[i] = static_cast<std::uint16_t>(1u << i);
}

void INPUT_CLASS::SetRepeat(int delay, int interval) {
  m_nRepeatDelay = delay;
  // At least 1, because RepeatDirections divides the hold count by it.
  m_nRepeatInterval = interval < 1 ? 1 : interval;
}

bool INPUT_CLASS::ReadJoystick(int id, int retryFactor, JoystickState& state) {
  if (m_nJoyRetry > 0) {
    --m_nJoyRetry;
    return false;
  }
  const InputSource* source = GetInputSource();
  if (source && source->ReadJoystick(id, state)) {
    m_bJoyOk = 1;
    return true;
  }
  m_bJoyOk = 0;
  // With a retryFactor of 30, the next 60 polls return without touching the joystick.
  m_nJoyRetry = 2 * retryFactor;
  return false;
}

void INPUT_CLASS::ApplyStick(const JoystickState& s) {
  // The digit moves by 1 across and by 3 up or down, so left and up together give 5 - 1 - 3 = 1,
  // the top left key.
  if (s.x <= kStickLow) { m_wDir |= kDirLeft; m_nKeypad -= 1; }
  if (s.x > kStickHigh) { m_wDir |= kDirRight; m_nKeypad += 1; }
  if (s.y <= kStickLow) { m_wDir |= kDirUp; m_nKeypad -= 3; }
  if (s.y > kStickHigh) { m_wDir |= kDirDown; m_nKeypad += 3; }
}

int INPUT_CLASS::PollDefault(const KeyConfig& config, int joystick, int sources, int retryFactor) {
  if (config.mode != 0) return 0;
  m_wDir = 0;
  m_wButton = 0;
  m_nKeypad = 5;
  bool stickDirection = false, stickButtons = false;
  JoystickState joy;
  if ((sources & 1) && ReadJoystick(joystick, retryFactor, joy)) {
    ApplyStick(joy);
    for (int k = 0; k < 8; ++k)
      if (joy.buttons & m_JoyMasks[k]) m_wButton |= static_cast<std::uint16_t>(1u << k);
    // Stick and joystick buttons each shut out only their own keyboard half: with the stick held
    // left and no joystick button down, Z still works while the arrows are ignored.
    stickDirection = m_nKeypad != 5;
    stickButtons = m_wButton != 0;
  }
  if (sources & 2) {
    if (!stickDirection) {
      // Opposite arrows held together set both bits, while the digit cancels back to 5.
      if (KeyDown(VK_LEFT)) { m_wDir |= kDirLeft; m_nKeypad -= 1; }
      if (KeyDown(VK_RIGHT)) { m_wDir |= kDirRight; m_nKeypad += 1; }
      if (KeyDown(VK_UP)) { m_wDir |= kDirUp; m_nKeypad -= 3; }
      if (KeyDown(VK_DOWN)) { m_wDir |= kDirDown; m_nKeypad += 3; }
    }
    if (!stickButtons) {
      const char keys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
      for (int k = 0; k < 8; ++k)
        if (KeyDown(keys[k])) m_wButton |= static_cast<std::uint16_t>(1u << k);
    }
  }
  return 1;
}

int INPUT_CLASS::Update(const KeyConfig& config, int players, int retryFactor) {
  if (config.mode == 0) return 0;
  // The clamp also keeps the reads within the joys array.
  int joyCount = std::clamp(config.joysticks, 0, kMaxJoysticks);
  JoyRead joys[kMaxJoysticks];
  if (m_nJoyRetry > 0) {
    --m_nJoyRetry;
  } else {
    for (int id = 0; id < joyCount; ++id) {
      const InputSource* source = GetInputSource();
      joys[id].ok = source && source->ReadJoystick(id, joys[id].state);
      // One failed read makes all joysticks wait on the following polls, though those read
      // successfully now still count for this one. Keyboard entries go on working during the wait.
      if (!joys[id].ok) m_nJoyRetry = 2 * retryFactor;
    }
    m_bJoyOk = joyCount > 0 && m_nJoyRetry == 0;
  }
  // One configuration block is held; it serves the first player.
  if (players < 1) return 1;
  int used = std::clamp(config.used, 0, KeyConfig::kEntries);
  m_wDir = 0;
  m_wButton = 0;
  m_nKeypad = 5;
  auto pressed = [&](int entry, bool stick) {
    return entry < used && EntryPressed(config.entries[entry], joys, joyCount, stick);
  };
  // The first of two opposite directions wins, unlike in PollDefault: left and right together give
  // left alone and digit 4.
  if (pressed(0, true)) { m_wDir |= kDirLeft; m_nKeypad -= 1; }
  else if (pressed(1, true)) { m_wDir |= kDirRight; m_nKeypad += 1; }
  if (pressed(2, true)) { m_wDir |= kDirUp; m_nKeypad -= 3; }
  else if (pressed(3, true)) { m_wDir |= kDirDown; m_nKeypad += 3; }
  for (int entry = 4; entry < used && entry - 4 < 16; ++entry)
    if (pressed(entry, false)) m_wButton |= static_cast<std::uint16_t>(1u << (entry - 4));
  return 1;
}

void INPUT_CLASS::RepeatDirections() {
  std::uint16_t previous = static_cast<std::uint16_t>((m_wDirHistory & 0x0F));
  // The history takes the directions before the filter clears them; otherwise a held direction
  // would look newly pressed on the next frame.
  m_wDirHistory = static_cast<std::uint16_t>((m_wDirHistory << 4) | (m_wDir & 0x0F));
  // Each axis counts the frames since its bits last changed. With the defaults of 18 and 6, a
  // press passes at once, then again at counts 18, 24, 30 and so on. With a delay of 20 the first
  // repeat would come at 24, the next multiple of the interval.
  auto filter = [this, previous](std::uint16_t bits, int& count) {
    if ((m_wDir & bits) != (previous & bits)) {
      count = 0;
      return;
    }
    ++count;
    if (!(count >= m_nRepeatDelay && m_nRepeatInterval > 0 && count % m_nRepeatInterval == 0))
      m_wDir = static_cast<std::uint16_t>(m_wDir & ~bits);
  };
  filter(kDirLeft | kDirRight, m_nRepeatH);
  filter(kDirUp | kDirDown, m_nRepeatV);
}

void INPUT_CLASS::TriggerButtons(std::uint16_t mask) {
  if (mask == 0) mask = 0xFF;
  std::uint16_t held = static_cast<std::uint16_t>(m_wButton & mask);
  if (!m_bLatch && held) {
    // A press while nothing masked was held: reported, with every held button, on this frame.
    m_bLatch = 1;
    return;
  }
  // The latch opens only when every masked button is up, so pressing X while Z is held reports
  // nothing. Buttons outside the mask pass unchanged.
  if (!held) m_bLatch = 0;
  m_wButton = static_cast<std::uint16_t>(m_wButton & ~mask);
}

KeyConfig& GameKeyConfig() {
  static KeyConfig config;
  return config;
}

INPUT_CLASS& GameInput() {
  static INPUT_CLASS input;
  return input;
}
