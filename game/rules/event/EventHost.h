#pragma once
// What the event engine asks of the scene that runs it: the frame of the event thread (waiting,
// drawing, presenting), the message and picture actions that draw, the game thread's music and
// sound, the error boxes of a test play and the map scene's phase. Every operation has a
// harmless default, so this class itself is the null host that tests and a run without a window
// use. The scene owns its host; the engine keeps a pointer.

class cEventAct;

class EventHost {
 public:
  virtual ~EventHost() = default;

  // ---- Event thread, once per frame ----
  // The game window is active (an inactive one pauses the event thread between frames).
  virtual bool IsActive() { return true; }
  // Waits for the frame when the game waits for frames, then reads the input as a frame does.
  virtual void WaitFrame() {}
  // Draws one map frame with its overlays (the wait action draws it itself).
  virtual void DrawMapFrame() {}
  // Presents the frame the event thread drew.
  virtual void Present() {}
  // Frames per second of the game (60 or 30).
  virtual int FrameRate() const { return 60; }

  // ---- Actions that draw (kinds 1 and 2) ----
  // One frame of the message or picture action; non-zero ends it. The null host shows nothing.
  virtual int ActMessage(const cEventAct&, int& /*actionStep*/) { return 1; }
  virtual int ActPicture(const cEventAct&, int& /*actionStep*/) { return 1; }

  // ---- Requests of the actions ----
  // The game runs as a test play: refused actions show their error box.
  virtual bool IsTestPlay() const { return false; }
  virtual void ShowError(const char* /*text*/) {}
  // The database sound effect `number` (0 none), sent to the game window.
  virtual void PlayDatabaseSe(int /*number*/) {}
  // The map cursor goes to the cell and the view is centred on it.
  virtual void MoveCursorTo(int /*x*/, int /*y*/) {}

  // ---- Game thread, while a page runs ----
  // Work item 0: the stage music of the party's table, unless it is already the last request.
  virtual void RequestStageMusic() {}
  // Work item 1: the sound-effect entry `entry`, played at once.
  virtual void PlaySoundEntry(int /*entry*/) {}

  // ---- Game thread, after a firing ----
  // The map scene's next phase (sub-state 0) and the next scene.
  virtual void SetPhase(int /*phase*/) {}
  virtual void RequestScene(int /*scene*/) {}
};
