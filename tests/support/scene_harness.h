#pragma once
// Runs the Game's frames under test: a fake clock that the frame pacer advances, keys pressed and
// released at chosen frames through the input layer's source, and either the game's own frame
// (scene switch and the current scene's Main) or a drawing step of the test's own (one window).
// The renderer must be started (the renderer fixtures do); nothing opens a window or a sound
// device. The canvas can be saved as PNG and compared region by region.

#include "platform/core/win_types.h"
#include "platform/input/input_state.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Keys held by frame: a press at frame n holds the key from frame n on, a release at frame m
// lets it go from frame m on.
class ScriptedKeys : public InputSource {
 public:
  void Press(int frame, int virtualKey) { m_Events[frame].push_back({virtualKey, true}); }
  void Release(int frame, int virtualKey) { m_Events[frame].push_back({virtualKey, false}); }
  // Pressed at `frame`, released one frame later.
  void Tap(int frame, int virtualKey) {
    Press(frame, virtualKey);
    Release(frame + 1, virtualKey);
  }
  // Applies the events of `frame` to the held keys.
  void Advance(int frame);
  // The first frame at or after `from` with a press or release; -1 when none is scripted.
  int NextEventFrame(int from) const;

  bool IsKeyDown(int virtualKey) const override { return m_Held.count(virtualKey) != 0; }
  bool ReadJoystick(int, JoystickState&) const override { return false; }

 private:
  struct KEY_EVENT {
    int vk;
    bool down;
  };
  std::map<int, std::vector<KEY_EVENT>> m_Events;
  std::set<int> m_Held;
};

// A rectangle of the canvas copied out, for comparing before and after.
struct CanvasRegion {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  // Pixels that differ from `other` (a region of the same rectangle).
  int Differences(const CanvasRegion& other) const;
};

class SceneHarness {
 public:
  // Installs the fake clock (starting at 1000 ms), the scripted keys as the input source, the
  // default key configuration and the frame rate (scene manager and frame pacer), and switches
  // the frame-rate text off; the destructor puts the previous ones back.
  explicit SceneHarness(int frameRate = 60);
  ~SceneHarness();
  SceneHarness(const SceneHarness&) = delete;
  SceneHarness& operator=(const SceneHarness&) = delete;

  ScriptedKeys& keys() { return m_Keys; }
  // Frames run so far; the next frame to run has this number.
  int frame() const { return m_nFrame; }
  DWORD now() const { return m_dwNow; }

  // Runs `count` frames of the game's own frame (input, scene switch, scene Main, present).
  void RunScene(int count);
  // Runs the game's frames as the game loop does for a scene that never rests still (its
  // WaitsForInputOnly false): before each frame the rest through the frames the scene says stand
  // still (RestBeforeGameFrame), on the fake clock, which wakes it at the moment before the next
  // scripted key's frame as the window thread's message would. Stops once `count` frame numbers
  // have passed, run or left out; answers the frames run. Elsewhere the harness forbids rests.
  int RunSceneResting(int count);
  // Runs `count` frames of a test step: input (auto-repeat; the buttons of `singlePressMask`, 0
  // for all eight, report only the frame they are pressed in), `step(frame)`, then the present.
  // A step that answers false ends the run after its frame; answers the frames run.
  int Run(int count, const std::function<bool(int frame)>& step,
          std::uint16_t singlePressMask = 0);

  // Saves the canvas as PNG after the named frame has been drawn (before its present).
  void SaveAt(int frame, const std::string& hostPath) { m_Saves[frame].push_back(hostPath); }
  // Saves the canvas now; false when it cannot be read or written.
  static bool SavePng(const std::string& hostPath);
  static CanvasRegion Capture(int x, int y, int w, int h);
  static std::uint32_t Pixel(int x, int y);

  // Paths of the PNGs saved so far, and those that failed.
  const std::vector<std::string>& saved() const { return m_Saved; }
  const std::vector<std::string>& failedSaves() const { return m_Failed; }

 private:
  void BeginFrame();
  void EndFrame(bool present);
  // The rest's wait on the fake clock (see RunSceneResting).
  bool WaitOnFakeClock(DWORD ms);

  ScriptedKeys m_Keys;
  DWORD m_dwNow = 1000;
  int m_nFrame = 0;
  int m_nFrameRate = 60;
  int m_nSavedFrameRate = 60;
  int m_nSavedShowFps = 0;
  bool m_bResting = false;
  std::map<int, std::vector<std::string>> m_Saves;
  std::vector<std::string> m_Saved;
  std::vector<std::string> m_Failed;
};
