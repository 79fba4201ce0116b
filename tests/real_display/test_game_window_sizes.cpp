// The Game's window on an X server of the test's own with openbox: in WindowMode 2 the window
// manager resizes and maximises it, the 640 x 480 picture fills the client area in proportion
// with black bars (read back from the server), and Window.dat brings the size and the
// maximised state back at the next start. WindowMode 1 stays 640 x 480; full screen shows the
// picture scaled the same way on the whole screen.
// Pictures: build/test_output/game_window_*.png.

#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/real_display/box_buttons.h"
#include "tests/real_display/x_client.h"
#include "tests/real_display/x_server.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFirstDisplay = 70, kLastDisplay = 79;
// The sample's game name, the window's title.
constexpr const char* kTitle = u8"エンバークラウン";
constexpr int kReadyMs = 30000;
constexpr std::uint32_t kBlack = 0xFF000000u;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Placement {
  std::int32_t version = 0, x = 0, y = 0, width = 0, height = 0, zoomed = 0;
};

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

int Difference(std::uint32_t a, std::uint32_t b) {
  return std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) +
         std::abs(Channel(a, 0) - Channel(b, 0));
}

// How far the shown picture is from the 640 x 480 original scaled into `area` (x, y, width,
// height inside the shown picture): the mean difference of the three channels, pixel for pixel,
// against the original's pixel each one stands for.
double MeanDifference(const Picture& shown, const ScreenRect& area, const Picture& original) {
  long long total = 0;
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x)
      total += Difference(shown.at(area.x + x, area.y + y),
                          original.at(x * original.width / area.width, y * original.height / area.height));
  return static_cast<double>(total) / (3.0 * area.width * area.height);
}

// Whether every pixel of the rectangle is black.
bool AllBlack(const Picture& shown, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (shown.at(x, y) != kBlack) return false;
  return true;
}

class GameWindowSizes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/openbox"))
      GTEST_SKIP() << "Xvfb or openbox is not installed (apt-get install xvfb openbox): no X server to test on";
    folder = std::make_unique<TempFolder>();
    project = (fs::path(folder->path()) / "project").string();
    for (const char* own : {"home", "runtime"}) fs::create_directories(fs::path(folder->path()) / own);
    fs::permissions(fs::path(folder->path()) / "runtime", fs::perms::owner_all);
    CopySampleProject(project);
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(server.Start(kFirstDisplay, kLastDisplay, WithWindowManager(), &error)) << error;
    ASSERT_TRUE(x.Open(server.name())) << "cannot open " << server.name();
  }

  void TearDown() override {
    if (HasFailure() && x.display()) SaveScreen(std::string("game_window_failed_") +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    game.End(2000);
    x.Close();
    server.Stop();
    folder.reset();
  }

  virtual bool WithWindowManager() const { return true; }

  // The window with the window manager's frame around it, as the person sees it.
  ScreenRect Outer(XWindow window) const {
    const ScreenRect client = x.Rect(window), frame = x.FrameExtents(window);
    return ScreenRect{client.x - frame.x, client.y - frame.y, frame.x + client.width + frame.width,
                      frame.y + client.height + frame.height};
  }

  // Whether the whole window, frame included, stands on the screen (openbox alone leaves the
  // whole screen as the work area).
  bool OnTheScreen(XWindow window) const {
    const ScreenRect outer = Outer(window);
    return outer.x >= 0 && outer.y >= 0 && outer.right() <= XServer::kWidth && outer.bottom() <= XServer::kHeight;
  }

  void WriteSystemIni(int windowMode) {
    std::ofstream(fs::path(project) / "System.ini", std::ios::binary)
        << "WindowMode=" << windowMode << "\r\nColor=0\r\nVSync=1\r\nFrameRate=60\r\nShowFps=0\r\nExit\r\n";
  }

  // Starts the Game on the project and waits until its window is shown and drawn.
  XWindow StartGame() {
    const fs::path own(folder->path());
    std::string error;
    EXPECT_TRUE(game.Start(DRAVENFOLD_GAME_PROGRAM, {project},
                           {"DISPLAY=" + server.name(), "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
                            "SDL_AUDIODRIVER=dummy",
                            // In the sanitizer build: the system's message-bus library keeps a
                            // buffer to the end, which the leak check would report as ours (and
                            // the Game would end with status 1).
                            "LSAN_OPTIONS=print_suppressions=0:suppressions=" DRAVENFOLD_LEAK_SUPPRESSIONS,
                            "HOME=" + (own / "home").string(),
                            "XDG_RUNTIME_DIR=" + (own / "runtime").string(), NoSessionBus(own.string())},
                           true, &error))
        << error;
    // SDL may make the native window anew for its renderer: the window is the one drawn.
    XWindow window = 0;
    const bool drawn = WaitUntil(kReadyMs, [&] {
      window = x.WaitForWindow(kTitle, 1000);
      return window && x.WaitUntilDrawn(window, 1000);
    });
    EXPECT_TRUE(drawn) << "the Game's window did not come" << (game.Poll() ? "; the Game has ended" : "");
    return drawn ? window : 0;
  }

  // Closes the Game as the close box does (the title asks nothing) and waits for its end.
  void CloseGame(XWindow window) {
    x.AskToClose(window);
    ASSERT_TRUE(game.WaitFor(kReadyMs)) << "the Game did not end";
    ASSERT_TRUE(WIFEXITED(game.Status()));
    EXPECT_EQ(WEXITSTATUS(game.Status()), 0);
  }

  // Waits until the window's client area has the size and the window shows a whole picture.
  bool WaitForSize(XWindow window, int width, int height) {
    const bool sized = WaitUntil(kReadyMs, [&] {
      const ScreenRect rect = x.Rect(window);
      return rect.width == width && rect.height == height;
    });
    return sized && x.WaitUntilDrawn(window, kReadyMs);
  }

  Picture Read(XWindow window) const {
    Picture picture;
    picture.pixels = x.Pixels(window, &picture.width, &picture.height);
    return picture;
  }

  Placement ReadPlacement() const {
    std::ifstream in(fs::path(project) / "user_data" / "Window.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Placement placement;
    if (bytes.size() == sizeof placement) std::memcpy(&placement, bytes.data(), sizeof placement);
    return placement;
  }

  void WritePlacement(const Placement& placement) const {
    fs::create_directories(fs::path(project) / "user_data");
    std::ofstream(fs::path(project) / "user_data" / "Window.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(&placement), sizeof placement);
  }

  void SaveScreen(const std::string& name) {
    const fs::path output = fs::path(DRAVENFOLD_BINARY_DIR) / "test_output";
    fs::create_directories(output);
    EXPECT_TRUE(x.SaveScreen((output / name).string())) << name;
  }

  // Drags the frame's bottom-right corner so that the client area grows by (dx, dy).
  void DragCorner(XWindow window, int dx, int dy) {
    const ScreenRect client = x.Rect(window);
    const ScreenRect frame = x.FrameExtents(window);  // width: right edge, height: bottom edge
    const int cornerX = client.right() + frame.width - 2, cornerY = client.bottom() + frame.height - 2;
    x.Drag(cornerX, cornerY, cornerX + dx, cornerY + dy);
  }

  std::unique_ptr<TempFolder> folder;
  std::string project;
  XServer server;
  XClient x;
  OwnedChild game;
};

// WindowMode 2, the whole way: the window opens at 640 x 480 and may be made smaller than that
// by nobody; dragged larger, the picture keeps its proportions between black bars at the sides;
// maximised, it is exactly twice its size between bars above and below; each size and the
// maximised state are in Window.dat after the close and come back at the next start, and a
// window that starts maximised is restored to the size and place it had before the maximise.
TEST_F(GameWindowSizes, ResizableWindowScalesThePictureAndComesBackAsItWasLeft) {
  WriteSystemIni(2);
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(WaitForSize(window, 640, 480));
  const Picture original = Read(window);
  ASSERT_EQ(original.width, 640);
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  ASSERT_TRUE(x.SizeHints(window, &minWidth, &minHeight, &maxWidth, &maxHeight));
  EXPECT_EQ(minWidth, 640);
  EXPECT_EQ(minHeight, 480);
  EXPECT_TRUE(maxWidth == 0 || maxWidth >= XServer::kWidth) << "no largest size below the screen's: " << maxWidth;

  // Smaller than the picture: the window manager keeps the smallest size.
  DragCorner(window, -200, -150);
  EXPECT_FALSE(WaitUntil(1000, [&] { return x.Rect(window).width < 640 || x.Rect(window).height < 480; }));
  EXPECT_EQ(x.Rect(window).width, 640);
  EXPECT_EQ(x.Rect(window).height, 480);

  // Larger: 900 x 600 holds the picture at 800 x 600 with bars of 50 at either side.
  DragCorner(window, 260, 120);
  ASSERT_TRUE(WaitForSize(window, 900, 600)) << "the client area is " << x.Rect(window).width << " x "
                                              << x.Rect(window).height;
  Picture resized = Read(window);
  SaveScreen("game_window_resized.png");
  EXPECT_TRUE(AllBlack(resized, 0, 0, 50, 600)) << "the left bar";
  EXPECT_TRUE(AllBlack(resized, 850, 0, 900, 600)) << "the right bar";
  const double scaled = MeanDifference(resized, ScreenRect{50, 0, 800, 600}, original);
  EXPECT_LT(scaled, 6.0) << "the picture scaled smoothly into 800 x 600";
  EXPECT_GT(MeanDifference(resized, ScreenRect{0, 0, 900, 600}, original), 3 * scaled + 5)
      << "a picture stretched over the whole window would match as well";

  CloseGame(window);
  Placement placement = ReadPlacement();
  EXPECT_EQ(placement.version, 240);
  EXPECT_EQ(placement.width, 900);
  EXPECT_EQ(placement.height, 600);
  EXPECT_EQ(placement.zoomed, 0);

  // The next start: the stored size; then the window manager maximises it.
  window = StartGame();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(WaitForSize(window, 900, 600));
  x.RequestMaximised(window, true);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Maximised(window) && x.Rect(window).width == XServer::kWidth; }));
  ASSERT_TRUE(x.WaitUntilDrawn(window, kReadyMs));
  Picture maximised = Read(window);
  SaveScreen("game_window_maximised.png");
  ASSERT_GE(maximised.height, 960) << "the work area holds twice the picture";
  const int bar = (maximised.height - 960) / 2;
  EXPECT_TRUE(AllBlack(maximised, 0, 0, maximised.width, bar)) << "the top bar";
  EXPECT_TRUE(AllBlack(maximised, 0, bar + 960, maximised.width, maximised.height)) << "the bottom bar";
  // Twice the size, a whole multiple: every pixel a sharp 2 x 2 block of the original's.
  int wrong = 0;
  for (int y = 0; y < 960; ++y)
    for (int x2 = 0; x2 < 1280; ++x2)
      if (maximised.at(x2, bar + y) != original.at(x2 / 2, y / 2)) ++wrong;
  EXPECT_EQ(wrong, 0) << "pixels that are not their original's";
  const int maximisedHeight = maximised.height;
  CloseGame(window);
  // Maximised, the file keeps the window it is restored to.
  const Placement normal = placement;
  placement = ReadPlacement();
  EXPECT_EQ(placement.version, 240);
  EXPECT_EQ(placement.width, 900);
  EXPECT_EQ(placement.height, 600);
  EXPECT_EQ(placement.x, normal.x);
  EXPECT_EQ(placement.y, normal.y);
  EXPECT_EQ(placement.zoomed, 1);

  // The next start is maximised again; restored, it is the 900 x 600 window where it stood.
  window = StartGame();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.Maximised(window); }));
  EXPECT_TRUE(WaitForSize(window, XServer::kWidth, maximisedHeight));
  x.RequestMaximised(window, false);
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Maximised(window); }));
  EXPECT_TRUE(WaitForSize(window, 900, 600)) << "restored to " << x.Rect(window).width << " x " << x.Rect(window).height;
  EXPECT_EQ(Outer(window).x, normal.x);
  EXPECT_EQ(Outer(window).y, normal.y);
  SaveScreen("game_window_restored.png");
  CloseGame(window);
  placement = ReadPlacement();
  EXPECT_EQ(placement.width, 900);
  EXPECT_EQ(placement.height, 600);
  EXPECT_EQ(placement.zoomed, 0);
}

// WindowMode 1: a fixed 640 x 480 window that neither a drag nor a maximise request changes,
// even when Window.dat holds a larger, maximised placement.
TEST_F(GameWindowSizes, FixedWindowStaysAtThePicturesSize) {
  WriteSystemIni(1);
  WritePlacement({240, 10, 10, 1000, 700, 1});
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(WaitForSize(window, 640, 480));
  EXPECT_FALSE(x.Maximised(window));
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
  ASSERT_TRUE(x.SizeHints(window, &minWidth, &minHeight, &maxWidth, &maxHeight));
  EXPECT_EQ(maxWidth, 640);
  EXPECT_EQ(maxHeight, 480);
  DragCorner(window, 200, 100);
  x.RequestMaximised(window, true);
  EXPECT_FALSE(WaitUntil(1500, [&] { return x.Rect(window).width != 640 || x.Rect(window).height != 480; }))
      << "the fixed window changed to " << x.Rect(window).width << " x " << x.Rect(window).height;
  CloseGame(window);
  const Placement placement = ReadPlacement();
  EXPECT_EQ(placement.width, 640);
  EXPECT_EQ(placement.height, 480);
  EXPECT_EQ(placement.zoomed, 0);
}

// A Window.dat from a larger screen (or a damaged one) never opens a window past this screen.
TEST_F(GameWindowSizes, AStoredSizeLargerThanTheScreenIsCutToIt) {
  WriteSystemIni(2);
  WritePlacement({240, 0, 0, 5000, 4000, 0});
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  const ScreenRect client = x.Rect(window), frame = x.FrameExtents(window);
  SaveScreen("game_window_cut_to_screen.png");
  EXPECT_GE(client.width, 640);
  EXPECT_GE(client.height, 480);
  EXPECT_LE(frame.x + client.width + frame.width, XServer::kWidth);
  EXPECT_LE(frame.y + client.height + frame.height, XServer::kHeight);
  CloseGame(window);
  EXPECT_LE(ReadPlacement().width, XServer::kWidth);
  EXPECT_LE(ReadPlacement().height, XServer::kHeight);
}

// The quit question (Escape outside the title) is the platform box with はい and いいえ, over
// the Game's window with its class and icon: いいえ, clicked, keeps the Game; はい ends it.
// Picture: game_window_quit_question.png (the box alone).
TEST_F(GameWindowSizes, QuitQuestionsButtonsAnswerAsTheyRead) {
  WriteSystemIni(2);
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  const Picture title = Read(window);
  // The Game reads the keyboard once a frame: keys are held for a few frames, into the window
  // that has the keyboard.
  constexpr int kHoldMs = 150;
  if (!x.HasFocus(window)) x.Click(x.Rect(window).x + 320, x.Rect(window).y + 240);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(window); })) << "the Game never had the keyboard";
  x.Key(XK_z, {}, kHoldMs);  // NEW GAME: the title gives way to the formation
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    const Picture now = Read(window);
    return !now.pixels.empty() && MeanDifference(now, ScreenRect{0, 0, 640, 480}, title) > 10;
  })) << "the title stayed";
  ASSERT_TRUE(x.WaitUntilDrawn(window, kReadyMs));
  const char* const question = u8"終了確認";
  for (std::size_t answer : {std::size_t{1}, std::size_t{0}}) {  // いいえ, then はい
    x.Key(XK_Escape, {}, kHoldMs);
    const XWindow box = x.WaitForWindow(question, kReadyMs);
    ASSERT_NE(box, 0u) << "no quit question";
    Picture shown;
    std::vector<ScreenRect> buttons;
    WaitUntil(kReadyMs, [&] {
      shown = Read(box);
      buttons = FindBottomButtons(shown.pixels, shown.width, shown.height);
      return buttons.size() == 2;
    });
    ASSERT_EQ(buttons.size(), 2u) << "the question's buttons";
    if (answer == 1) {
      // The box stands over the Game's window, with its class and icon: a task bar shows it as
      // the Game's.
      EXPECT_EQ(x.TransientFor(box), window);
      std::string instance, windowClass, boxInstance, boxClass;
      ASSERT_TRUE(x.ClassHint(window, &instance, &windowClass));
      EXPECT_TRUE(x.ClassHint(box, &boxInstance, &boxClass)) << "the box has no WM_CLASS";
      EXPECT_EQ(boxClass, windowClass);
      EXPECT_EQ(boxInstance, instance);
      const std::vector<WindowIcon> icons = x.Icons(window), boxIcons = x.Icons(box);
      ASSERT_FALSE(icons.empty());
      ASSERT_EQ(boxIcons.size(), icons.size()) << "the box's icons";
      for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_TRUE(boxIcons[i].pixels == icons[i].pixels) << i;
      SaveScreen("game_window_quit_question_screen.png");
      std::ofstream(fs::path(DRAVENFOLD_BINARY_DIR) / "test_output" / "game_window_quit_question.png",
                    std::ios::binary)
          << MakePng(shown.width, shown.height, 24, shown.pixels);
    }
    const ScreenRect inside = x.Rect(box);
    x.Click(inside.x + buttons[answer].x + buttons[answer].width / 2,
            inside.y + buttons[answer].y + buttons[answer].height / 2);
    ASSERT_TRUE(x.WaitUntilGone(question, kReadyMs));
    if (answer == 1) {
      EXPECT_FALSE(game.WaitFor(1500)) << "いいえ ended the Game";
      ASSERT_TRUE(x.Shown(window));
    }
  }
  ASSERT_TRUE(game.WaitFor(kReadyMs)) << "はい did not end the Game";
  ASSERT_TRUE(WIFEXITED(game.Status()));
  EXPECT_EQ(WEXITSTATUS(game.Status()), 0);
}

// Full screen: the whole screen, the picture twice its size between bars above and below.
TEST_F(GameWindowSizes, FullScreenShowsThePictureScaledOnTheWholeScreen) {
  WriteSystemIni(0);
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(WaitForSize(window, XServer::kWidth, XServer::kHeight));
  const Picture shown = Read(window);
  SaveScreen("game_window_full_screen.png");
  const int bar = (XServer::kHeight - 960) / 2;
  EXPECT_TRUE(AllBlack(shown, 0, 0, XServer::kWidth, bar)) << "the top bar";
  EXPECT_TRUE(AllBlack(shown, 0, bar + 960, XServer::kWidth, XServer::kHeight)) << "the bottom bar";
  // Each 2 x 2 block is one colour: the picture is scaled by whole pixels, not smoothed.
  int uneven = 0;
  for (int y = bar; y < bar + 960; y += 2)
    for (int x2 = 0; x2 < XServer::kWidth; x2 += 2) {
      const std::uint32_t p = shown.at(x2, y);
      if (shown.at(x2 + 1, y) != p || shown.at(x2, y + 1) != p || shown.at(x2 + 1, y + 1) != p) ++uneven;
    }
  EXPECT_EQ(uneven, 0);
  EXPECT_FALSE(AllBlack(shown, 0, bar, XServer::kWidth, bar + 960)) << "a picture is shown";
  CloseGame(window);
  EXPECT_FALSE(fs::exists(fs::path(project) / "user_data" / "Window.dat")) << "full screen saves no placement";
}

// A window opens where it was left, the outer corner of the frame where the person put it:
// dragged by its title bar, then three restarts, each start's frame where the first was left
// and Window.dat holding that corner (it crept 1 px right and 20 px down at every start).
TEST_F(GameWindowSizes, TheWindowComesBackWhereItWasLeftOverRestarts) {
  for (int mode : {2, 1}) {
    SCOPED_TRACE("WindowMode " + std::to_string(mode));
    WriteSystemIni(mode);
    fs::remove(fs::path(project) / "user_data" / "Window.dat");
    XWindow window = StartGame();
    ASSERT_NE(window, 0u);
    const ScreenRect opened = Outer(window);
    const int titleY = opened.y + x.FrameExtents(window).y / 2;
    x.Drag(opened.x + 200, titleY, opened.x + 200 - 123, titleY - 77);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return Outer(window).x == opened.x - 123; }))
        << "the drag did not move the window: " << Outer(window).x << "," << Outer(window).y;
    const ScreenRect left = Outer(window);
    CloseGame(window);
    for (int restart = 1; restart <= 3; ++restart) {
      SCOPED_TRACE("restart " + std::to_string(restart));
      const Placement stored = ReadPlacement();
      EXPECT_EQ(stored.x, left.x);
      EXPECT_EQ(stored.y, left.y);
      window = StartGame();
      ASSERT_NE(window, 0u);
      WaitUntil(2000, [&] { return Outer(window).x == left.x && Outer(window).y == left.y; });
      const ScreenRect shown = Outer(window);
      if (mode == 2 && restart == 3) SaveScreen("game_window_third_restart.png");
      EXPECT_EQ(shown.x, left.x);
      EXPECT_EQ(shown.y, left.y);
      EXPECT_EQ(shown.width, left.width);
      EXPECT_EQ(shown.height, left.height);
      CloseGame(window);
    }
  }
}

// A Window.dat whose place is at or past the screen's edge, or whose size is larger than the
// screen, opens the whole window, frame included, on the screen, and stores a place on it: the
// next start is on the screen too (it opened wholly off the screen at every start).
TEST_F(GameWindowSizes, AStoredPlaceOffTheScreenOpensTheWholeWindowOnIt) {
  struct Case {
    int mode;
    Placement stored;
  } cases[] = {
      {1, {240, XServer::kWidth, XServer::kHeight, 640, 480, 0}},
      {1, {240, 1283, 1050, 640, 480, 0}},
      {2, {240, XServer::kWidth, XServer::kHeight, 800, 600, 0}},
      {2, {240, 300, 500, 100000, 100000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("WindowMode " + std::to_string(c.mode) + " at " + std::to_string(c.stored.x) + "," +
                 std::to_string(c.stored.y) + " " + std::to_string(c.stored.width));
    WriteSystemIni(c.mode);
    WritePlacement(c.stored);
    for (int start = 0; start < 2; ++start) {
      XWindow window = StartGame();
      ASSERT_NE(window, 0u);
      const bool on = WaitUntil(2000, [&] { return OnTheScreen(window); });
      const ScreenRect outer = Outer(window);
      EXPECT_TRUE(on) << "the window stands at " << outer.x << "," << outer.y << " " << outer.width << " x "
                      << outer.height;
      if (c.stored.width == 100000 && start == 0) SaveScreen("game_window_large_stored_size.png");
      CloseGame(window);
      const Placement placement = ReadPlacement();
      EXPECT_GE(placement.x, 0);
      EXPECT_GE(placement.y, 0);
      EXPECT_LE(placement.x + outer.width, XServer::kWidth);
      EXPECT_LE(placement.y + outer.height, XServer::kHeight);
    }
  }
}

// A stored place on the screen but past the Game's own 640 x 480 (the screen here is 1280 x
// 1024) is kept: the place is checked against the display's size, not the picture's.
TEST_F(GameWindowSizes, AStoredPlacePastThePicturesSizeIsKeptOnALargerScreen) {
  WriteSystemIni(1);
  const Placement stored{240, 600, 500, 640, 480, 0};
  WritePlacement(stored);
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  WaitUntil(2000, [&] { return Outer(window).x == stored.x && Outer(window).y == stored.y; });
  const ScreenRect shown = Outer(window);
  ASSERT_TRUE(OnTheScreen(window)) << "the stored place does not fit this frame: " << shown.height;
  EXPECT_EQ(shown.x, stored.x);
  EXPECT_EQ(shown.y, stored.y);
  CloseGame(window);
  const Placement placement = ReadPlacement();
  EXPECT_EQ(placement.x, stored.x);
  EXPECT_EQ(placement.y, stored.y);
}

// Without a window manager, nobody answers the request for full screen: the window covers the
// screen by itself (it stood at 640 x 480 in the middle of a black screen).
class GameWindowBareX : public GameWindowSizes {
 protected:
  bool WithWindowManager() const override { return false; }
};

TEST_F(GameWindowBareX, FullScreenCoversTheScreen) {
  WriteSystemIni(0);
  XWindow window = StartGame();
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(WaitForSize(window, XServer::kWidth, XServer::kHeight))
      << "the window is " << x.Rect(window).width << " x " << x.Rect(window).height;
  SaveScreen("game_window_full_screen_bare_x.png");
  const ScreenRect rect = x.Rect(window);
  EXPECT_EQ(rect.x, 0);
  EXPECT_EQ(rect.y, 0);
  const Picture shown = Read(window);
  const int bar = (XServer::kHeight - 960) / 2;
  ASSERT_EQ(shown.width, XServer::kWidth);
  EXPECT_TRUE(AllBlack(shown, 0, 0, XServer::kWidth, bar)) << "the top bar";
  EXPECT_FALSE(AllBlack(shown, 0, bar, XServer::kWidth, bar + 960)) << "a picture is shown";
  CloseGame(window);
}

}  // namespace
