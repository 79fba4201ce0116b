#pragma once
// The generated sample project copied into the test's own folder and loaded as the Game's
// start-up loads it (database, system, unit lists, world map, opening event, start-up images,
// fonts), with the title, option and world-map scenes registered. Sound-effect requests and
// message boxes are recorded; frames run through the scene harness.

#include "shared/boxes/message_box.h"
#include "shared/records/cEvent.h"
#include "tests/game/renderer_fixture.h"
#include "tests/support/scene_harness.h"

#include <memory>
#include <string>
#include <vector>

class BoxLog : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string& text, const std::string&, UINT type) override {
    texts.push_back(text);
    return DefaultBoxAnswer(type);
  }
  std::vector<std::string> texts;
};

class SampleSceneTest : public RendererTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the harness with scene `id` current.
  SceneHarness& Start(int id);
  // Taps a key at the harness's next frame and runs `frames` frames.
  void Tap(int virtualKey, int frames = 2);
  // Runs frames until the current scene id is `id` (at most `limit`); true when reached.
  bool RunUntilScene(int id, int limit = 200);
  // Sound effects requested since the last call.
  std::vector<int> TakeSounds();
  // The PNG path in the build tree for a picture the report looks at.
  static std::string OutputPng(const std::string& name);

  cEvent startEvent;
  BoxLog boxes;
  std::unique_ptr<SceneHarness> harness;
  std::vector<int> sounds;

 private:
  MessageBoxBackend* m_previousBoxes = nullptr;
};
