#pragma once
// A stand-in for the stage map around the event windows: the party's variables and keywords, a
// map view, the work items posted, and a map frame that fills the screen and draws the windows.
// Frames run through the scene harness (fake clock, scripted keys, no window, no sound).

#include "game/windows/EVENT_WINDOWS.h"
#include "game/windows/message_text.h"
#include "shared/records/cEventAct.h"
#include "tests/game/text_fixture.h"
#include "tests/support/scene_harness.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeMap : public EventWindowHost, public MessageTextSource {
 public:
  int CommonVariable(int number) const override;
  std::string Keyword(int index) const override { return keywords[index]; }
  const MessageTextSource& TextSource() const override { return *this; }
  EVENT_VIEW View() const override;
  bool DecidePressed() const override;
  void DrawMapFrame() override;
  void PostWorkItem(int kind, int value, int extra) override {
    items.push_back({kind, value, extra});
  }

  std::map<int, int> variables;
  std::string keywords[11];
  EVENT_VIEW view;
  EVENT_WINDOWS windows;
  std::vector<std::array<int, 3>> items;
  int framesDrawn = 0;
  std::uint32_t ground = kGround;
};

class EventWindowTest : public TextTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A message action with the editor's defaults for a new one, text `text`.
  static cEventAct Message(const std::string& text);
  // A picture action with the editor's defaults, picture `number`.
  static cEventAct Picture(int number);
  // Adds a picture record of the database whose file is a w x h BMP of `pixels` (empty: one
  // colour) at `path`; answers its number.
  int AddPicture(const std::string& path, int w, int h, std::uint32_t colour,
                 const std::vector<std::uint32_t>& pixels = {});
  // A 48 x 48 face on the transparent colour, with a ribbon on its left (so mirrors show).
  static std::vector<std::uint32_t> FacePixels();
  // Runs the action once a frame through the harness until it ends (at most `limit` frames);
  // answers the number of calls, the ending one included, or -1 when it did not end.
  int RunAction(const cEventAct& act, int limit);
  std::unique_ptr<SceneHarness> harness;
  FakeMap map;
  int actionStep = 0;
};
