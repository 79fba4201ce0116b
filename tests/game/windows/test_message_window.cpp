// Message windows of the event action: sizes, positions for every anchor and the follow rules,
// keeping inside the screen, replacement and erasure by ID, the three durations at 60 and 30
// frames a second, the advance key, automatic updates, a window whose surface cannot be made, and
// a framed window's "_" and descenders drawn whole inside its margin.
// Frames run through the scene harness; the canvas is read back.

#include "tests/game/windows/event_window_fixture.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_fill.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFrameColour = 0xFFFAFAFAu;

TEST_F(EventWindowTest, SizeFollowsTheSizeSetting) {
  struct {
    int fixed;
    int frame;
    const char* text;
    int w, h;
  } cases[] = {
      {0, 0, "ABC", 50, 18},
      {0, 0, "AB\nあいう", 50, 34},
      {0, 0, "#P1.x", 34, 18},  // a picture code is one cell
      {0, 0, "", 2, 2},
      {1, 0, "Hi", 482, 66},
      {1, 0, "一\n二\n三\n四\n五\n六", 482, 66},
      // A frame keeps the window margin around the text: 2 dots, 3 below.
      {0, 1, "ABC", 54, 23},
      {1, 1, "Hi", 486, 71},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    MessageWindow::CalcSize(c.fixed, c.frame, c.text, w, h);
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
}

// Each anchor with X cell 2, Y cell 3, offsets (3, 4), a framed 54 x 23 window (50 x 18 and the
// margin); anchor 10 seen from the view (1, 2). The window is drawn where it is placed: its frame
// is its outermost pixel ring.
TEST_F(EventWindowTest, PositionOfEachAnchor) {
  const int expected[11][2] = {
      {296, 233}, {136, 233}, {456, 233}, {296, 353}, {136, 353}, {456, 353},
      {296, 113}, {136, 113}, {456, 113}, {67, 100},  {35, 36},
  };
  map.view.nViewX = 1;
  map.view.nViewY = 2;
  for (int anchor = 0; anchor <= 10; ++anchor) {
    cEventAct act = Message("ABC");
    act.m_Params[0] = anchor;
    act.m_Params[1] = 2;
    act.m_Params[2] = 3;
    act.m_Params[3] = 3;
    act.m_Params[4] = 4;
    act.m_Params[7] = kUntilStageEnds;
    ASSERT_EQ(RunAction(act, 1), 1);
    MessageWindow* window = map.windows.MessageAt(0);
    ASSERT_NE(window, nullptr);
    int x = 0, y = 0;
    window->CalcPosition(map.View(), x, y);
    EXPECT_EQ(x, expected[anchor][0]) << "anchor " << anchor;
    EXPECT_EQ(y, expected[anchor][1]) << "anchor " << anchor;
    EXPECT_EQ(Screen(x, y), kFrameColour) << "anchor " << anchor;
    EXPECT_EQ(Screen(x - 1, y), kGround) << "anchor " << anchor;
    EXPECT_EQ(Screen(x + 53, y + 22), kFrameColour) << "anchor " << anchor;
    EXPECT_EQ(Screen(x + 54, y + 22), kGround) << "anchor " << anchor;
    EXPECT_EQ(Screen(x + 1, y + 1), kSkin) << "anchor " << anchor;
    map.windows.Clear();
  }
}

// Without the follow flag a window moves with the map; with it, anchors 0-9 keep their screen
// position, and anchor 10 stays where it first appeared.
TEST_F(EventWindowTest, FollowRulesWhenTheMapScrolls) {
  struct {
    int anchor, follow;
    int before[2], after[2];
  } cases[] = {
      {0, 0, {293, 229}, {229, 197}},
      {0, 1, {293, 229}, {293, 229}},
      {9, 0, {160, 160}, {96, 128}},
      {9, 1, {160, 160}, {160, 160}},
      {10, 0, {160, 160}, {96, 128}},
      {10, 1, {160, 160}, {160, 160}},
  };
  for (const auto& c : cases) {
    map.view.nViewX = map.view.nViewY = 0;
    cEventAct act = Message("ABC");
    act.m_Params[0] = c.anchor;
    act.m_Params[1] = act.m_Params[2] = 5;
    act.m_Params[6] = c.follow;
    act.m_Params[7] = kUntilStageEnds;
    ASSERT_EQ(RunAction(act, 1), 1);
    MessageWindow* window = map.windows.MessageAt(0);
    int x = 0, y = 0;
    window->CalcPosition(map.View(), x, y);
    EXPECT_EQ(x, c.before[0]);
    EXPECT_EQ(y, c.before[1]);
    map.view.nViewX = 2;
    map.view.nViewY = 1;
    window->CalcPosition(map.View(), x, y);
    EXPECT_EQ(x, c.after[0]) << "anchor " << c.anchor << " follow " << c.follow;
    EXPECT_EQ(y, c.after[1]) << "anchor " << c.anchor << " follow " << c.follow;
    map.windows.Clear();
  }
}

// The screen's real edges: a window ending at the last column or row stays, one beyond moves in.
TEST_F(EventWindowTest, KeptInsideTheScreen) {
  struct {
    int anchor, ox, oy;
    const char* text;
    int x, y;
  } cases[] = {
      {9, 586, 0, "ABC", 586, 0},         // ends at column 639
      {9, 585, 0, "ABC", 585, 0},
      {9, 600, 0, "ABC", 586, 0},
      {9, -5, -7, "ABC", 0, 0},
      {9, 0, 457, "ABC", 0, 457},         // ends at row 479
      {9, 0, 470, "ABC", 0, 457},
      {2, 300, 0, "ABCDEFGHIJKL", 442, 229},  // right anchor pushed 300 pixels out
  };
  for (const auto& c : cases) {
    cEventAct act = Message(c.text);
    act.m_Params[0] = c.anchor;
    act.m_Params[3] = c.ox;
    act.m_Params[4] = c.oy;
    act.m_Params[5] = 0;  // the editor's option: the window stays inside whatever it says
    act.m_Params[7] = kUntilStageEnds;
    ASSERT_EQ(RunAction(act, 1), 1);
    int x = 0, y = 0;
    map.windows.MessageAt(0)->CalcPosition(map.View(), x, y);
    EXPECT_EQ(x, c.x) << c.ox << "," << c.oy;
    EXPECT_EQ(y, c.y) << c.ox << "," << c.oy;
    map.windows.Clear();
  }
}

cEventAct WithId(cEventAct act, int id, int erase = 0) {
  act.m_Params[7] = kUntilStageEnds;
  act.m_Params[13] = 1;
  act.m_Params[14] = id;
  act.m_Params[15] = erase;
  return act;
}

TEST_F(EventWindowTest, ReplacementAndErasureById) {
  ASSERT_EQ(RunAction(WithId(Message("AAAA"), 5), 1), 1);
  ASSERT_EQ(RunAction(WithId(Message("ZZ"), 6), 1), 1);
  EVENT_WINDOWS& w = map.windows;
  MessageWindow* first = w.MessageAt(0);
  DD_SURFACE* surface = first->m_pSurface;

  // The same size: the same window and surface, the new text.
  ASSERT_EQ(RunAction(WithId(Message("BBBB"), 5), 1), 1);
  ASSERT_EQ(w.MessageList.count(), 2);
  EXPECT_EQ(w.MessageAt(0), first);
  EXPECT_EQ(w.MessageAt(0)->m_pSurface, surface);
  EXPECT_EQ(w.MessageAt(0)->m_strText, "BBBB");
  EXPECT_EQ(w.CurrentMessage, 0);

  // Another size: a new window in the old one's place in the drawing order.
  ASSERT_EQ(RunAction(WithId(Message("CC"), 5), 1), 1);
  ASSERT_EQ(w.MessageList.count(), 2);
  EXPECT_EQ(w.MessageAt(0)->m_strText, "CC");
  EXPECT_EQ(w.MessageAt(0)->m_nWidth, 34 + 2 * kWindowMargin);
  EXPECT_EQ(w.MessageAt(0)->m_pSurface->nWidth, 34 + 2 * kWindowMargin);
  EXPECT_EQ(w.MessageAt(1)->m_strText, "ZZ");
  EXPECT_EQ(w.CurrentMessage, 0);
  EXPECT_EQ(w.MessageSurfaces.count(), 2);
  EXPECT_EQ(w.MessageParams.count(), 2);

  // A new size setting is honoured even when the old setting would give the same size.
  cEventAct fixedSame = WithId(Message("CC"), 5);
  fixedSame.m_Params[11] = 1;
  ASSERT_EQ(RunAction(fixedSame, 1), 1);
  EXPECT_EQ(w.MessageAt(0)->m_nWidth, kFixedMessageWidth + 2 * kWindowMargin);
  EXPECT_EQ(w.MessageAt(0)->m_pSurface->nWidth, kFixedMessageWidth + 2 * kWindowMargin);

  // Erase: the window and its surface go; the action shows nothing.
  EXPECT_EQ(BeginMessage(w, WithId(Message(""), 5, 1), map), 0);
  ASSERT_EQ(w.MessageList.count(), 1);
  EXPECT_EQ(w.MessageAt(0)->m_strText, "ZZ");
  EXPECT_EQ(w.MessageSurfaces.count(), 1);
  // Erasing an ID no window has does nothing and ends at once.
  EXPECT_EQ(RunAction(WithId(Message(""), 77, 1), 5), 1);
  EXPECT_EQ(w.MessageList.count(), 1);
  // An erase without an ID shows nothing either.
  cEventAct plainErase = Message("X");
  plainErase.m_Params[15] = 1;
  EXPECT_EQ(RunAction(plainErase, 5), 1);
  EXPECT_EQ(w.MessageList.count(), 1);
  EXPECT_TRUE(map.items.empty());  // no window of duration 0 was shown
}

TEST_F(EventWindowTest, ReplacingAWindowTakesItsPictureAway) {
  int crest = AddPicture("image\\picture\\Crest.bmp", 20, 20, 0xFFC03030u);
  cEventAct act = WithId(Message("AAAA"), 5);
  act.m_Params[16] = 1;
  act.m_Params[17] = crest;
  ASSERT_EQ(RunAction(act, 1), 1);
  ASSERT_EQ(map.windows.PictureList.count(), 1);
  ASSERT_EQ(RunAction(act, 1), 1);
  EXPECT_EQ(map.windows.PictureList.count(), 1);
  EXPECT_EQ(map.windows.PictureSurfaces.count(), 1);
  EXPECT_EQ(map.windows.MessageAt(0)->m_pPicture, map.windows.PictureAt(0));
  EXPECT_EQ(BeginMessage(map.windows, WithId(Message(""), 5, 1), map), 0);
  EXPECT_EQ(map.windows.PictureList.count(), 0);
  EXPECT_EQ(map.windows.MessageList.count(), 0);
}

// A timed window: p8 tenths of a second at the configured frame rate. The action ends on the
// call after the last shown frame; the fake clock has moved on three seconds either way.
TEST_F(EventWindowTest, TimedWindowAt60And30FramesASecond) {
  struct {
    int fps, tenths, framesShown;
  } cases[] = {{60, 30, 180}, {30, 30, 90}, {30, 1, 3}, {60, 1, 6}};
  for (const auto& c : cases) {
    harness.reset();
    harness = std::make_unique<SceneHarness>(c.fps);
    cEventAct act = Message("待て");
    act.m_Params[7] = kForATime;
    act.m_Params[8] = c.tenths;
    map.framesDrawn = 0;
    DWORD start = harness->now();
    EXPECT_EQ(RunAction(act, 2000), c.framesShown + 1) << c.fps << " fps";
    EXPECT_EQ(map.framesDrawn, c.framesShown);
    EXPECT_EQ(map.windows.MessageList.count(), 0);
    EXPECT_EQ(map.windows.MessageSurfaces.count(), 0);
    if (c.tenths == 30) {
      EXPECT_GE(harness->now() - start, 2990u);
      EXPECT_LE(harness->now() - start, 3050u);
    }
  }
  EXPECT_TRUE(map.items.empty());
}

TEST_F(EventWindowTest, AdvanceKeyClosesTheWindow) {
  cEventAct act = Message("ボタンを押してね");
  act.m_Params[7] = kUntilKey;
  harness->keys().Tap(3, 'X');     // cancel does not close it
  harness->keys().Press(10, 'Z');  // held from frame 10 on: one press
  bool shownMidway = false;
  actionStep = 0;
  int calls = 0, result = 0;
  harness->Run(30, [&](int frame) {
    ++calls;
    result = ActMessage(map.windows, act, actionStep, map);
    if (frame == 9) shownMidway = map.windows.MessageList.count() == 1;
    return result == 0;
  });
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(shownMidway);
  EXPECT_EQ(map.windows.MessageList.count(), 0);
  // "メッセージ進行" when it was shown and again when the key closed it.
  std::vector<std::array<int, 3>> expected{{1, 13, 0}, {1, 13, 0}};
  EXPECT_EQ(map.items, expected);
}

TEST_F(EventWindowTest, UntilTheStageEndsAndTheTerrainSwitch) {
  cEventAct act = Message("地形");
  act.m_Params[7] = kUntilStageEnds;
  act.m_Params[9] = 1;
  ASSERT_EQ(RunAction(act, 5), 1);
  ASSERT_EQ(map.windows.MessageList.count(), 1);
  map.DrawMapFrame();
  CanvasRegion hidden = SceneHarness::Capture(0, 300, 640, 120);
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
  map.view.bTerrainInfo = true;
  map.DrawMapFrame();
  EXPECT_GT(SceneHarness::Capture(0, 300, 640, 120).Differences(hidden), 100);
  // The terrain switch only counts for a window that stays until the stage ends.
  map.windows.Clear();
  map.view.bTerrainInfo = false;
  act.m_Params[7] = kForATime;
  act.m_Params[8] = 1;
  actionStep = 0;
  ASSERT_EQ(ActMessage(map.windows, act, actionStep, map), 0);
  EXPECT_GT(Ink(0, 300, 640, 120), 100);
}

TEST_F(EventWindowTest, AutomaticUpdateRedrawsAndResizes) {
  map.variables[1] = 7;
  cEventAct act = Message("HP#C1.");
  act.m_Params[0] = 9;
  act.m_Params[7] = kUntilStageEnds;
  ASSERT_EQ(RunAction(act, 1), 1);
  MessageWindow* window = map.windows.MessageAt(0);
  map.DrawMapFrame();
  CanvasRegion seven = SceneHarness::Capture(0, 0, 200, 20);
  EXPECT_EQ(window->m_nWidth, 50 + 2 * kWindowMargin);
  map.variables[1] = 8;
  map.DrawMapFrame();
  EXPECT_EQ(window->m_strText, "HP8");
  EXPECT_GT(SceneHarness::Capture(0, 0, 200, 20).Differences(seven), 10);
  map.variables[1] = 12345;
  map.DrawMapFrame();
  EXPECT_EQ(window->m_nWidth, 7 * 16 + 2 + 2 * kWindowMargin);
  EXPECT_EQ(window->m_pSurface->nWidth, 7 * 16 + 2 + 2 * kWindowMargin);
  EXPECT_GT(Ink(60, 0, 50, 18), 50);  // the longer text reaches past the old width
  EXPECT_EQ(map.windows.MessageSurfaces.count(), 1);

  // A change of the height alone (a second line as wide as the first) resizes too.
  map.windows.Clear();
  map.keywords[5] = "abcd";
  cEventAct lines = Message("#LEADER.");
  lines.m_Params[0] = 9;
  lines.m_Params[7] = kUntilStageEnds;
  ASSERT_EQ(RunAction(lines, 1), 1);
  MessageWindow* two = map.windows.MessageAt(0);
  map.DrawMapFrame();
  int oneLine = two->m_nHeight, width = two->m_nWidth;
  map.keywords[5] = "abcd\nabcd";
  map.DrawMapFrame();
  EXPECT_EQ(two->m_nWidth, width);
  EXPECT_GT(two->m_nHeight, oneLine);
  EXPECT_EQ(two->m_pSurface->nHeight, two->m_nHeight);

  // Without the automatic update the first text stays.
  map.windows.Clear();
  act.m_Params[12] = 0;
  map.variables[1] = 7;
  ASSERT_EQ(RunAction(act, 1), 1);
  map.variables[1] = 12345;
  map.DrawMapFrame();
  EXPECT_EQ(map.windows.MessageAt(0)->m_strText, "HP7");
}

TEST_F(EventWindowTest, RedrawnAfterTheDeviceLostItsContent) {
  cEventAct act = Message("復元");
  act.m_Params[7] = kUntilStageEnds;
  ASSERT_EQ(RunAction(act, 1), 1);
  MessageWindow* window = map.windows.MessageAt(0);
  CanvasRegion shown = SceneHarness::Capture(0, 300, 640, 120);
  DDClear(window->m_pSurface, 0);
  window->m_pSurface->bContentLost = 1;
  map.DrawMapFrame();
  EXPECT_EQ(window->m_pSurface->bContentLost, 0);
  EXPECT_EQ(SceneHarness::Capture(0, 300, 640, 120).Differences(shown), 0);
}

// A window too large for any texture: no surface, one report line, nothing drawn, no crash.
TEST_F(EventWindowTest, WindowWithoutSurfaceDrawsNothingAndIsReportedOnce) {
  std::string line(730, 'W');
  std::string text;
  for (int i = 0; i < 730; ++i) text += (i ? "\n" : "") + line;
  cEventAct act = Message(text);
  act.m_Params[7] = kUntilStageEnds;
  act.m_Params[12] = 1;
  ASSERT_EQ(RunAction(act, 1), 1);
  ASSERT_EQ(map.windows.MessageList.count(), 1);
  EXPECT_FALSE(map.windows.MessageAt(0)->HasSurface());
  for (int i = 0; i < 3; ++i) map.DrawMapFrame();
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
  auto lines = report->Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.rfind("message window: no surface of 11686 x 11687", 0) == 0;
                          }),
            1);
  // Replacing it by a window of a normal size works.
  map.windows.Clear();
  ASSERT_EQ(RunAction(Message("小さい"), 1), -1);  // waits for the key
  EXPECT_TRUE(map.windows.MessageAt(0)->HasSurface());
}

// A screen of message windows of each kind, saved for a person to look at.
TEST_F(EventWindowTest, SavesAScreenOfMessageWindows) {
  map.ground = 0xFF101830u;
  map.keywords[5] = "アレス";
  map.variables[1] = 7;
  int face = AddPicture("image\\picture\\Face.bmp", 48, 48, 0, FacePixels());
  cEventAct framed = Message("ようこそ、#LEADER.！\nＨＰは#C1_3z.です。");
  framed.m_Params[0] = 7;
  cEventAct fixed = Message("固定の窓は四行まで書けます。\n#P1.剣と#P6.魔法の世界へ！\n三行目の文字\n四行目の文字");
  fixed.m_Params[11] = 1;
  cEventAct bare = Message("枠なしの文字");
  bare.m_Params[0] = 2;
  bare.m_Params[10] = 0;
  cEventAct withFace = Message("顔のとなりに出る窓");
  withFace.m_Params[0] = 8;
  withFace.m_Params[16] = 1;
  withFace.m_Params[17] = face;
  withFace.m_Params[18] = kFaceLeft;
  for (cEventAct* act : {&framed, &fixed, &bare, &withFace}) {
    act->m_Params[7] = kUntilStageEnds;
    ASSERT_EQ(RunAction(*act, 1), 1);
  }
  std::string path = std::string(DRAVENFOLD_TEST_OUTPUT) + "/message_windows.png";
  harness->SaveAt(harness->frame(), path);
  harness->Run(1, [&](int) {
    map.DrawMapFrame();
    return true;
  });
  EXPECT_EQ(harness->saved(), std::vector<std::string>{path});
  // Each window changed its own rectangle of the map.
  ASSERT_EQ(map.windows.MessageList.count(), 4);
  for (MessageWindow& window : map.windows.MessageList) {
    int x = 0, y = 0;
    window.CalcPosition(map.View(), x, y);
    CanvasRegion now = SceneHarness::Capture(x, y, window.m_nWidth, window.m_nHeight);
    CanvasRegion ground = now;
    std::fill(ground.pixels.begin(), ground.pixels.end(), map.ground);
    int changed = now.Differences(ground);
    EXPECT_GT(changed, window.m_bFrame ? window.m_nWidth * window.m_nHeight * 9 / 10 : 40)
        << window.m_strText;
    if (!window.m_bFrame) {  // only the letters: the map shows between them
      EXPECT_LT(changed, window.m_nWidth * window.m_nHeight / 2);
      EXPECT_EQ(Screen(x, y), map.ground);
    }
  }
  EXPECT_EQ(map.windows.MessageAt(0)->m_strText, "ようこそ、アレス！\nＨＰは007です。");
  int fx = 0, fy = 0;
  map.windows.PictureAt(0)->CalcPosition(map.View(), fx, fy);
  EXPECT_EQ(Screen(fx + 24, fy + 30), 0xFFF0C8A0u);
  CanvasRegion ground = SceneHarness::Capture(0, 0, 640, 480);
  std::fill(ground.pixels.begin(), ground.pixels.end(), map.ground);
  EXPECT_GT(SceneHarness::Capture(0, 0, 640, 480).Differences(ground), 40000);
}

// A framed window of a designer's "_" and descenders beside one of blanks of the same size:
// "_" is drawn (a one-row stroke under the baseline), every descender reaches below the
// baseline, and the window's margin inside its frame holds nothing but skin, the last line's
// lowest rows included. Picture: message_underscore.png.
TEST_F(EventWindowTest, AFramedMessageDrawsUnderscoreAndDescendersWholeInsideItsMargin) {
  map.ground = 0xFF101830u;
  const std::string text = "my_game jpqy\nname_2 gypsy";
  cEventAct written = Message(text);
  written.m_Params[0] = 7;
  cEventAct blank = Message(std::string(12, ' ') + "\n" + std::string(11, ' '));
  blank.m_Params[0] = 2;
  for (cEventAct* act : {&written, &blank}) {
    act->m_Params[7] = kUntilStageEnds;
    ASSERT_EQ(RunAction(*act, 1), 1);
  }
  const std::string path = std::string(DRAVENFOLD_TEST_OUTPUT) + "/message_underscore.png";
  harness->SaveAt(harness->frame(), path);
  harness->Run(1, [&](int) {
    map.DrawMapFrame();
    return true;
  });
  ASSERT_EQ(map.windows.MessageList.count(), 2);
  MessageWindow& a = *map.windows.MessageAt(0);
  MessageWindow& b = *map.windows.MessageAt(1);
  ASSERT_EQ(a.m_nWidth, b.m_nWidth);
  ASSERT_EQ(a.m_nHeight, b.m_nHeight);
  int ax = 0, ay = 0, bx = 0, by = 0;
  a.CalcPosition(map.View(), ax, ay);
  b.CalcPosition(map.View(), bx, by);
  // Pixels of the w x h block at (x, y) of the written window that differ from the blank one's.
  auto drawn = [&](int x, int y, int w, int h) {
    return SceneHarness::Capture(ax + x, ay + y, w, h).Differences(SceneHarness::Capture(bx + x, by + y, w, h));
  };
  const int left = 1 + kWindowMargin, top = 1 + kWindowMargin;  // the first cell of the text
  EXPECT_GE(drawn(left + 2 * 16, top, 16, 18), 6) << "the \"_\" of my_game";
  EXPECT_GE(drawn(left + 4 * 16, top + 16, 16, 18), 6) << "the \"_\" of name_2";
  for (int cell : {1, 3, 8, 9, 10, 11}) {  // y g j p q y: ink below the baseline
    SCOPED_TRACE(cell);
    EXPECT_GT(drawn(left + cell * 16, top + 13, 16, 5), 0);
  }
  for (int cell : {7, 8, 9, 11}) {  // g y p y of the last line
    SCOPED_TRACE(cell);
    EXPECT_GT(drawn(left + cell * 16, top + 16 + 13, 16, 5), 0);
  }
  // The frame (one dot in from the surface's edge) unbroken, and a bare row or column of skin
  // between it and the text on every side.
  const int w = a.m_nWidth - 2, h = a.m_nHeight - 2;
  EXPECT_EQ(drawn(1, 1, w, kWindowMargin), 0) << "the top margin";
  EXPECT_EQ(drawn(1, 1 + h - kWindowMargin, w, kWindowMargin), 0) << "the bottom margin";
  EXPECT_EQ(drawn(1, 1, kWindowMargin, h), 0) << "the left margin";
  EXPECT_EQ(drawn(1 + w - kWindowMargin, 1, kWindowMargin, h), 0) << "the right margin";
}

}  // namespace
