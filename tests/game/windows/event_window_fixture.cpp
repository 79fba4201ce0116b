/*
 * Runs message and picture actions against a fake map, one call a frame, and builds the actions
 * and images they need. RunAction passes the map to the action code as its host; the windows that
 * code opens live in the map and are painted by DrawMapFrame. Pictures are found by their index in
 * the global project database, so that list is emptied before and after each test.
 */
#include "tests/game/windows/event_window_fixture.h"

#include "game/input/INPUT_CLASS.h"
#include "game/render/draw_fill.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/project_objects.h"
#include "tests/support/image_files.h"

int FakeMap::CommonVariable(int number) const {
  auto it = variables.find(number);
  return it == variables.end() ? 0 : it->second;
}

// The copy points back at this map for its texts, so it must not outlive the map.
EVENT_VIEW FakeMap::View() const {
  EVENT_VIEW v = view;
  v.pText = this;
  return v;
}

bool FakeMap::DecidePressed() const { return (GameInput().m_wButton & 1) != 0; }

void FakeMap::DrawMapFrame() {
  ++framesDrawn;
  DDFillRect(&g_DD.sdBackBuffer, 0, 0, 640, 480, ground);
  windows.Draw(&g_DD.sdBackBuffer, View());
}

void EventWindowTest::SetUp() {
  TextTest::SetUp();
  harness = std::make_unique<SceneHarness>(60);
  ProjectDatabase().m_Pictures.clear();
}

void EventWindowTest::TearDown() {
  // The windows are emptied before the base fixture is torn down.
  map.windows.Clear();
  ProjectDatabase().m_Pictures.clear();
  harness.reset();
  TextTest::TearDown();
}

cEventAct EventWindowTest::Message(const std::string& text) {
  cEventAct act;
  act.m_nKind = 1;
  // Slots not set below stay 0; tests fill in 7 for the duration and 16 onwards for the picture.
  act.m_Params.assign(26, 0);
  act.m_Params[0] = 3;
  act.m_Params[5] = 1;
  act.m_Params[6] = 1;
  act.m_Params[8] = 30;
  act.m_Params[10] = 1;
  act.m_Params[12] = 1;
  act.m_Params[17] = 1;
  act.m_Params[23] = 255;
  act.m_Params[24] = 1;
  act.m_Params[25] = 100;
  act.m_Texts.assign(1, text);
  return act;
}

cEventAct EventWindowTest::Picture(int number) {
  cEventAct act;
  act.m_nKind = 2;
  act.m_Params.assign(18, 0);
  act.m_Params[0] = number;
  act.m_Params[11] = 255;
  act.m_Params[12] = 1;
  act.m_Params[13] = 1;
  act.m_Params[14] = 100;
  act.m_Params[16] = 30;
  return act;
}

int EventWindowTest::AddPicture(const std::string& path, int w, int h, std::uint32_t colour,
                                const std::vector<std::uint32_t>& pixels) {
  // A non-empty pixels must hold w * h values, and colour is then ignored.
  WriteFile(path, MakeBmp(w, h, 24, pixels.empty() ? std::vector<std::uint32_t>(w * h, colour) : pixels));
  cEdPicture record;
  record.m_strPath = path;
  ProjectDatabase().m_Pictures.push_back(record);
  return ProjectDatabase().m_Pictures.count() - 1;
}

int EventWindowTest::RunAction(const cEventAct& act, int limit) {
  // The step persists between frames, so each run has to start it from 0.
  actionStep = 0;
  int calls = 0;
  bool ended = false;
  // Returning false stops the harness early. Frames count from 0, so an action ended by a key
  // tapped at frame 4 answers 5 calls.
  harness->Run(limit, [&](int) {
    ++calls;
    int done = act.m_nKind == 2 ? ActPicture(map.windows, act, actionStep, map)
                                : ActMessage(map.windows, act, actionStep, map);
    ended = done != 0;
    return !ended;
  });
  return ended ? calls : -1;
}

std::vector<std::uint32_t> EventWindowTest::FacePixels() {
  std::vector<std::uint32_t> px(48 * 48, kKey);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      int dx = x - 24, dy = y - 24;
      if (dx * dx + dy * dy > 20 * 20) continue;
      px[y * 48 + x] = y < 16 ? 0xFF5A3A1Au : 0xFFF0C8A0u;  // hair, skin
    }
  }
  for (int y = 22; y < 26; ++y)
    for (int x : {16, 17, 18, 29, 30, 31}) px[y * 48 + x] = 0xFF000000u;  // eyes
  for (int x = 19; x < 30; ++x) px[34 * 48 + x] = 0xFFC02020u;            // mouth
  // Drawn on one side only: column 5 is ribbon, and in a mirrored picture it shows at 47 - 5 = 42.
  for (int y = 4; y < 14; ++y)
    for (int x = 2; x < 10; ++x) px[y * 48 + x] = 0xFFE03060u;  // a ribbon on the left
  return px;
}
