#pragma once
// The Game played from a key script (a test switch): the script's keys are the only input, and
// the clock is the frame count, one fixed step a frame, so a run is the same every time (the
// random seeds are taken from this clock too). The play is written to the report: each scene
// as it comes up, the stage entered, a stage message waiting for a key and the stage cleared,
// with the frame.

#include "game/app/key_script.h"
#include "platform/core/win_types.h"
#include "platform/input/input_state.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

class ScriptedPlay : public InputSource {
 public:
  // The clock at frame 0.
  static constexpr DWORD kStartMs = 1000;

  explicit ScriptedPlay(const KeyScript& script);

  bool IsKeyDown(int virtualKey) const override;
  bool ReadJoystick(int, JoystickState&) const override { return false; }

  // Frames shown so far; the next frame drawn reads the keys of this frame.
  int frame() const { return m_nFrame.load(); }
  DWORD Now() const { return kStartMs + static_cast<DWORD>(m_nFrame.load()) * m_dwFrameMs.load(); }
  // One frame of the clock: a frame of `frameRate` rounded up to whole milliseconds (17 at 60
  // frames a second), so the frame pacer finds every frame due and never waits on this clock.
  void SetFrameRate(int frameRate);
  // A frame was shown: notes the play in the report, then moves to the next frame.
  void FrameShown();
  // Puts the play at `frame` without noting it (the frames a screen before the game took).
  void SetFrame(int frame) { m_nFrame = frame; }
  // Whether a key changes at a frame after this one: the frames must go on to reach it.
  bool HasKeysAhead() const;

  // Makes this play the program's input and clock, and lets the game thread rest only once no
  // key is ahead; Uninstall puts the real ones back.
  void Install();
  static void Uninstall();

 private:
  void NotePlay();

  // Per key, its changes in frame order.
  std::map<int, std::vector<KeyScriptEvent>> m_Keys;
  std::atomic<int> m_nFrame{0};
  std::atomic<DWORD> m_dwFrameMs{17};
  int m_nScene = -1;
  bool m_bClearNoted = false;
  bool m_bMessageNoted = false;
};

// Reads the key script the environment names (DRAVENFOLD_KEY_SCRIPT, a host path). Answers
// false with `error` when the variable is set but the file cannot be read or is malformed;
// `script` stays empty and `named` false when the variable is not set.
bool ReadKeyScriptFromEnvironment(KeyScript& script, bool& named, std::string& error);
