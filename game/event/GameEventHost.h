#pragma once
// The event engine's host in the running game: the game window's activity, the event thread's
// frame (the input read as the game frame reads it, the present that paces the frames), the
// message and picture actions over the stage's event windows, the error boxes of a test play,
// sound effects and the stage music. The map scene derives from it, adds its map frame and its
// phase changes, and hands it to the stage's event engine.

#include "game/rules/event/EventHost.h"

class EVENT_WINDOWS;
class EventWindowHost;

class GameEventHost : public EventHost {
 public:
  // Both outlive the host: the stage's event windows and what their actions need of the map.
  GameEventHost(EVENT_WINDOWS& windows, EventWindowHost& windowHost)
      : m_Windows(windows), m_WindowHost(windowHost) {}

  bool IsActive() override;
  void WaitFrame() override;
  void DrawMapFrame() override;
  void Present() override;
  int FrameRate() const override;

  int ActMessage(const cEventAct& act, int& actionStep) override;
  int ActPicture(const cEventAct& act, int& actionStep) override;

  bool IsTestPlay() const override;
  void ShowError(const char* text) override;
  // Database sound n is entry n + 17 of the sound table (0 to 17 are the system's).
  void PlayDatabaseSe(int number) override;

  void RequestStageMusic() override;
  void PlaySoundEntry(int entry) override;
  void RequestScene(int scene) override;

 private:
  EVENT_WINDOWS& m_Windows;
  EventWindowHost& m_WindowHost;
};
