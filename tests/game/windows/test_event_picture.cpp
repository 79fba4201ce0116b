// Event pictures: beside their message window for every face position, at an anchor with a
// scale and mirrors, the timed duration (fixed in 60ths of a second), replacement by ID, and
// pictures whose image is missing or whose path is refused.

#include "tests/game/windows/event_window_fixture.h"

#include "game/windows/picture_path.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/project_objects.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kRed = 0xFFC03030u;
constexpr std::uint32_t kBlue = 0xFF3030C0u;

// A framed message at screen cell (3, 6) + (4, 8) = (100, 200), ten cells wide: 166 x 23 (162 x
// 18 and the window margin). The 40 x 30 picture goes to each face position.
TEST_F(EventWindowTest, PictureBesideItsWindowAtEachFacePosition) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  const int expected[9][2] = {
      {163, 170}, {121, 170}, {203, 170},  // above: centred, left quarter, right quarter
      {163, 223}, {121, 223}, {203, 223},  // below
      {60, 196},  {266, 196},              // left, right: centred on the window's height
      {5, 6},                              // by coordinates: the offsets alone
  };
  for (int face = 0; face < 9; ++face) {
    cEventAct act = Message("ABCDEFGHIJ");
    act.m_Params[0] = 9;
    act.m_Params[1] = 3;
    act.m_Params[2] = 6;
    act.m_Params[3] = 4;
    act.m_Params[4] = 8;
    act.m_Params[7] = kUntilStageEnds;
    act.m_Params[16] = 1;
    act.m_Params[17] = red;
    act.m_Params[18] = face;
    act.m_Params[19] = face == 8 ? 5 : 0;
    act.m_Params[20] = face == 8 ? 6 : 0;
    ASSERT_EQ(RunAction(act, 1), 1);
    ASSERT_EQ(map.windows.PictureList.count(), 1);
    EventPicture* picture = map.windows.PictureAt(0);
    int x = 0, y = 0;
    picture->CalcPosition(map.View(), x, y);
    EXPECT_EQ(x, expected[face][0]) << "face " << face;
    EXPECT_EQ(y, expected[face][1]) << "face " << face;
    EXPECT_EQ(Screen(x, y), kRed) << "face " << face;
    EXPECT_EQ(Screen(x + 39, y + 29), kRed) << "face " << face;
    EXPECT_NE(Screen(x + 40, y + 29), kRed) << "face " << face;
    if (x > 0) {
      EXPECT_NE(Screen(x - 1, y), kRed) << "face " << face;
    }
    map.windows.Clear();
  }
}

// The quarter points are bounded: never left of the window, never past centred on it.
TEST_F(EventWindowTest, QuarterPointsOfANarrowWindow) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  struct {
    int face;
    const char* text;
    int x;
  } cases[] = {
      {1, "AB", 99},           // window 38 wide at 100: the centred position wins
      {2, "AB", 99},
      {1, "ABC", 100},         // window 54: not left of the window's left edge
      {2, "ABC", 114},         // nor past its right edge
      {1, "ABCDEFGHIJ", 121},  // window 166: the quarter points
      {2, "ABCDEFGHIJ", 203},
  };
  for (const auto& c : cases) {
    cEventAct act = Message(c.text);
    act.m_Params[0] = 9;
    act.m_Params[3] = 100;
    act.m_Params[4] = 200;
    act.m_Params[7] = kUntilStageEnds;
    act.m_Params[16] = 1;
    act.m_Params[17] = red;
    act.m_Params[18] = c.face;
    ASSERT_EQ(RunAction(act, 1), 1);
    int x = 0, y = 0;
    map.windows.PictureAt(0)->CalcPosition(map.View(), x, y);
    EXPECT_EQ(x, c.x) << c.text << " face " << c.face;
    map.windows.Clear();
  }
}

TEST_F(EventWindowTest, TheWindowsPictureGoesWithIt) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  cEventAct act = Message("顔つき");
  act.m_Params[7] = kUntilKey;
  act.m_Params[16] = 1;
  act.m_Params[17] = red;
  harness->keys().Tap(4, 'Z');
  EXPECT_EQ(RunAction(act, 10), 5);
  EXPECT_EQ(map.windows.MessageList.count(), 0);
  EXPECT_EQ(map.windows.PictureList.count(), 0);
  EXPECT_EQ(map.windows.PictureSurfaces.count(), 0);
}

TEST_F(EventWindowTest, ScaledPictureIsCentredOnItsAnchor) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  struct {
    int scale;
    int x, y, w, h;
  } cases[] = {{100, 300, 225, 40, 30}, {50, 310, 233, 20, 15}, {200, 280, 210, 80, 60}};
  for (const auto& c : cases) {
    cEventAct act = Picture(red);
    act.m_Params[14] = c.scale;
    act.m_Params[15] = kUntilStageEnds;
    ASSERT_EQ(RunAction(act, 1), 1);
    EventPicture* picture = map.windows.PictureAt(0);
    EXPECT_EQ(picture->m_bTransform != 0, c.scale != 100);
    EXPECT_EQ(Screen(c.x, c.y), kRed) << c.scale;
    EXPECT_EQ(Screen(c.x + c.w - 1, c.y + c.h - 1), kRed) << c.scale;
    EXPECT_EQ(Screen(c.x - 1, c.y), kGround) << c.scale;
    EXPECT_EQ(Screen(c.x + c.w, c.y + c.h - 1), kGround) << c.scale;
    EXPECT_EQ(Screen(c.x, c.y + c.h), kGround) << c.scale;
    EXPECT_EQ(Ink(0, 0, 640, 480), c.w * c.h) << c.scale;
    map.windows.Clear();
  }
}

TEST_F(EventWindowTest, MirroredPictures) {
  std::vector<std::uint32_t> quarters(40 * 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) quarters[y * 40 + x] = x < 20 ? (y < 15 ? kRed : kBlue) : kGround | 0x00FF00;
  int pic = AddPicture("image\\picture\\Q.bmp", 40, 30, 0, quarters);
  struct {
    int mx, my;
    std::uint32_t topLeft, bottomLeft, topRight;
  } cases[] = {
      {0, 0, kRed, kBlue, 0xFF00FF00u},
      {1, 0, 0xFF00FF00u, 0xFF00FF00u, kRed},
      {0, 1, kBlue, kRed, 0xFF00FF00u},
      {1, 1, 0xFF00FF00u, 0xFF00FF00u, kBlue},
  };
  for (const auto& c : cases) {
    cEventAct act = Picture(pic);
    act.m_Params[9] = c.mx;
    act.m_Params[10] = c.my;
    act.m_Params[15] = kUntilStageEnds;
    ASSERT_EQ(RunAction(act, 1), 1);
    EXPECT_EQ(Screen(302, 227), c.topLeft) << c.mx << c.my;
    EXPECT_EQ(Screen(302, 252), c.bottomLeft) << c.mx << c.my;
    EXPECT_EQ(Screen(337, 227), c.topRight) << c.mx << c.my;
    map.windows.Clear();
  }
}

TEST_F(EventWindowTest, OpacityBlendsThePictureWithTheMap) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  cEventAct act = Picture(red);
  act.m_Params[11] = 0x180;  // only the low 8 bits count: 128
  act.m_Params[15] = kUntilStageEnds;
  ASSERT_EQ(RunAction(act, 1), 1);
  std::uint32_t c = Screen(310, 235);
  EXPECT_NE(c, kRed);
  EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 0xC0 / 2, 3);
}

// p16 is in tenths of a second at 60 frames a second whatever the frame rate: 30 keeps the
// picture 180 frames, three seconds at 60 and six at 30.
TEST_F(EventWindowTest, TimedPictureCountsSixtiethsOfASecond) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  for (int fps : {60, 30}) {
    harness.reset();
    harness = std::make_unique<SceneHarness>(fps);
    cEventAct act = Picture(red);
    act.m_Params[15] = kForATime;
    map.framesDrawn = 0;
    DWORD start = harness->now();
    EXPECT_EQ(RunAction(act, 1000), 181) << fps;
    EXPECT_EQ(map.framesDrawn, 180);
    EXPECT_EQ(map.windows.PictureList.count(), 0);
    EXPECT_NEAR(static_cast<double>(harness->now() - start), 180000.0 / fps, 40.0) << fps;
  }
  EXPECT_TRUE(map.items.empty());
}

TEST_F(EventWindowTest, PictureUntilTheKeyPlaysTheMessageSound) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  cEventAct act = Picture(red);
  act.m_Params[15] = kUntilKey;
  harness->keys().Tap(2, 'Z');
  EXPECT_EQ(RunAction(act, 10), 3);
  EXPECT_EQ(map.items.size(), 2u);
  EXPECT_EQ(map.windows.PictureList.count(), 0);
}

TEST_F(EventWindowTest, PictureReplacementAndErasureById) {
  int red = AddPicture("image\\picture\\Red.bmp", 40, 30, kRed);
  int blue = AddPicture("image\\picture\\Blue.bmp", 20, 20, kBlue);
  auto withId = [](cEventAct act, int id, int erase) {
    act.m_Params[1] = 1;
    act.m_Params[2] = id;
    act.m_Params[3] = erase;
    act.m_Params[15] = kUntilStageEnds;
    return act;
  };
  ASSERT_EQ(RunAction(withId(Picture(red), 3, 0), 1), 1);
  ASSERT_EQ(RunAction(withId(Picture(red), 4, 0), 1), 1);
  ASSERT_EQ(RunAction(withId(Picture(blue), 3, 0), 1), 1);
  EVENT_WINDOWS& w = map.windows;
  ASSERT_EQ(w.PictureList.count(), 2);
  EXPECT_EQ(w.PictureAt(0)->m_nPicture, blue);  // in the first one's place
  EXPECT_EQ(w.PictureAt(0)->m_pSurface->nWidth, 20);
  EXPECT_EQ(w.PictureAt(1)->m_nId, 4);
  EXPECT_EQ(w.CurrentPicture, 0);
  EXPECT_EQ(w.PictureSurfaces.count(), 2);
  EXPECT_EQ(w.PictureParams.count(), 2);
  EXPECT_EQ(w.PictureParams.front().szFileName, "image\\picture\\Blue.bmp");
  EXPECT_EQ(BeginPicture(w, withId(Picture(0), 3, 1), map), 0);
  ASSERT_EQ(w.PictureList.count(), 1);
  EXPECT_EQ(w.PictureAt(0)->m_nId, 4);
  EXPECT_EQ(RunAction(withId(Picture(0), 9, 1), 5), 1);  // no such ID: nothing happens
  EXPECT_EQ(w.PictureList.count(), 1);
}

TEST_F(EventWindowTest, ProjectFolderPaths) {
  struct {
    const char* path;
    bool inside;
  } cases[] = {
      {"image\\picture\\a.png", true},
      {"image/picture/a.png", true},
      {".\\a.png", true},
      {"image\\..\\image\\a.png", true},
      {"ソ\\..\\a.png", true},  // 0x83 0x5C: the trail byte is no separator
      {"..\\a.png", false},
      {"image\\..\\..\\a.png", false},
      {"表\\..\\..\\a.png", false},
      {"\\etc\\passwd", false},
      {"/etc/passwd", false},
      {"C:\\a.png", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInsideProjectFolder(c.path), c.inside) << c.path;
}

// Missing and refused images: each is reported, nothing is drawn, and the game goes on.
TEST_F(EventWindowTest, MissingOrRefusedImagesDrawNothing) {
  std::string folder = "image\\" + std::string(200, 'a') + "\\";
  std::string fits = folder + std::string(88, 'b') + ".bmp";   // 299 bytes
  std::string tooLong = folder + std::string(89, 'b') + ".bmp";  // 300 bytes
  int fitting = AddPicture(fits, 8, 8, kRed);
  int longer = AddPicture(tooLong, 8, 8, kRed);
  cEdPicture missing;
  missing.m_strPath = "image\\picture\\None.png";
  ProjectDatabase().m_Pictures.push_back(missing);
  int none = ProjectDatabase().m_Pictures.count() - 1;
  cEdPicture outside;
  outside.m_strPath = "..\\Outside.png";
  ProjectDatabase().m_Pictures.push_back(outside);
  int out = ProjectDatabase().m_Pictures.count() - 1;

  auto show = [&](int number) {
    cEventAct act = Picture(number);
    act.m_Params[15] = kUntilStageEnds;
    EXPECT_EQ(RunAction(act, 1), 1);
    return map.windows.PictureList.back().HasImage();
  };
  EXPECT_TRUE(show(fitting));
  map.windows.Clear();
  EXPECT_FALSE(show(longer));
  EXPECT_FALSE(show(none));
  auto mentions = [this](const char* part) {
    auto lines = report->Lines();
    return std::count_if(lines.begin(), lines.end(),
                         [part](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  auto missingLines = mentions("None.png");
  EXPECT_GE(missingLines, 1);
  EXPECT_FALSE(show(out));
  EXPECT_FALSE(show(50));
  EXPECT_FALSE(show(-1 & 0xFFFF));
  for (int i = 0; i < 3; ++i) map.DrawMapFrame();
  EXPECT_EQ(Ink(0, 0, 640, 480), 0);
  EXPECT_TRUE(ReportHas("image\\picture\\None.png 読み込み失敗！"));
  EXPECT_TRUE(ReportHas("picture path outside the project folder refused: ..\\Outside.png"));
  EXPECT_TRUE(ReportHas("picture 50 is not in the picture list; nothing is shown"));
  EXPECT_TRUE(ReportHas("picture 65535 is not in the picture list; nothing is shown"));
  auto lines = report->Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.rfind("picture path longer than 299 bytes refused", 0) == 0;
                          }),
            1);
  EXPECT_EQ(mentions("None.png"), missingLines);  // reported at set-up, not by the frames
}

// A screen of event pictures (plain, doubled, mirrored, half transparent, beside a window),
// saved for a person to look at.
TEST_F(EventWindowTest, SavesAScreenOfPictures) {
  map.ground = 0xFF306030u;
  int face = AddPicture("image\\picture\\Face.bmp", 48, 48, 0, FacePixels());
  struct {
    int anchor, scale, mirror, opacity;
  } shown[] = {{1, 100, 0, 255}, {0, 200, 0, 255}, {2, 100, 1, 255}, {4, 150, 0, 128}};
  for (const auto& c : shown) {
    cEventAct act = Picture(face);
    act.m_Params[4] = c.anchor;
    act.m_Params[14] = c.scale;
    act.m_Params[9] = c.mirror;
    act.m_Params[11] = c.opacity;
    act.m_Params[15] = kUntilStageEnds;
    ASSERT_EQ(RunAction(act, 1), 1);
  }
  cEventAct message = Message("ピクチャーは窓の上にも出せます。");
  message.m_Params[0] = 5;
  message.m_Params[7] = kUntilStageEnds;
  message.m_Params[16] = 1;
  message.m_Params[17] = face;
  message.m_Params[18] = kFaceAboveRight;
  ASSERT_EQ(RunAction(message, 1), 1);
  std::string path = std::string(DRAVENFOLD_TEST_OUTPUT) + "/event_pictures.png";
  harness->SaveAt(harness->frame(), path);
  harness->Run(1, [&](int) {
    map.DrawMapFrame();
    return true;
  });
  EXPECT_EQ(harness->saved(), std::vector<std::string>{path});
  // Plain at (136, 216); doubled at (272, 192); mirrored at (456, 216): the ribbon on the right.
  EXPECT_EQ(Screen(136 + 5, 216 + 8), 0xFFE03060u);
  EXPECT_EQ(Screen(272 + 10, 192 + 16), 0xFFE03060u);
  EXPECT_EQ(Screen(456 + 42, 216 + 8), 0xFFE03060u);
  EXPECT_EQ(Screen(456 + 5, 216 + 8), map.ground);
  // Half transparent: between the face and the ground.
  std::uint32_t half = Screen(160 - 36 + 36, 360 - 36 + 50);
  EXPECT_NE(half, 0xFFF0C8A0u);
  EXPECT_NE(half, map.ground);
}

}  // namespace
