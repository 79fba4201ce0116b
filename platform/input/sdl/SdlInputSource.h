#pragma once
// The Game's keyboard and joystick state over SDL2: the UI thread takes a snapshot after it has
// pumped SDL's events; the game and event threads read the snapshot through InputSource.

#include "platform/input/input_state.h"

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

// The SDL scancode of a virtual-key code, or 0 (SDL_SCANCODE_UNKNOWN) when none matches.
int ScancodeForVirtualKey(int virtualKey);

class SdlInputSource : public InputSource {
 public:
  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // UI thread: copies SDL's keyboard state and polls the joysticks (opening new ones).
  void Snapshot();
  // Tests: the snapshot from a scancode table of SDL's layout.
  void SnapshotFrom(const unsigned char* scancodeStates, int count);

  bool IsKeyDown(int virtualKey) const override;
  bool ReadJoystick(int id, JoystickState& state) const override;

 private:
  std::array<std::atomic<bool>, 256> m_Keys;  // by virtual-key code
  mutable std::mutex m_JoyLock;
  std::vector<JoystickState> m_Joysticks;
  std::vector<void*> m_Opened;  // SDL_Joystick handles, owned
};
