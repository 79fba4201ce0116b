#pragma once
// The base of the Game's six scenes: a state machine whose constructor fills a table of handlers
// (state 0 runs FadeIn, the last state runs Exit). Scenes are owned by the scene manager.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class cScene {
 public:
  cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;
  virtual ~cScene() = default;

  virtual void Main() {}
  virtual void Init() {}
  virtual void FadeIn() {}
  virtual void Exit() {}
  // True while the scene only waits for input: its last frame changed nothing but what input
  // would change (no fade, timer, scroll or moving cursor), so frames that repeat the picture
  // may be left out until input arrives. The game loop asks after the frame.
  virtual bool WaitsForInputOnly() const { return false; }
  // While the scene waits for input and its picture changes only on a timer (a blink): the
  // frames after the last one that would repeat its picture if no input came; 0 when the next
  // frame may change it. The game loop may leave those frames out, and then calls
  // SkipStillFrames with the number left out.
  virtual int StillFramesAhead() const { return 0; }
  // Advances the scene's timers by `frames` frames that were left out (no input, nothing drawn),
  // so that the next frame shows what it would have shown.
  virtual void SkipStillFrames(int /*frames*/) {}

  int m_nState = -1;  // index into m_Handlers; -1 until Init has run
  int m_nFlag = 0;    // the scene's own use
  std::vector<std::function<void()>> m_Handlers;

 protected:
  // What every scene's Main does: the input filters of the frame (auto-repeat, then single
  // presses of the buttons in `buttonMask`), Init on the first frame (a thrown text goes to the
  // error handler and closes the window), then the handler of the current state.
  void RunFrame(std::uint16_t buttonMask);
};

// Where a text thrown by a scene's Init or by a scene switch goes: the Game installs the error
// box that closes its window.
void SetSceneErrorHandler(std::function<void(const std::string&)> handler);
void ReportSceneError(const std::string& text);
