// The Editor's windows under a person's window frame, on an X server of the test's own with
// openbox and without a window manager, driven by real pointer events: the window-frame family
// of the standard behaviours (moving, resizing, maximising, minimising and closing through the
// frame), a palette moved by hand kept where it stands, a stored placement of no size, the
// status bars shown whole, and a world event placed by a click leaving the report clean.
// Without a window manager no one draws a frame or serves a client's requests (maximise,
// minimise, activation): there the test moves and sizes the windows itself, as a window manager
// would, and closes them with the close message a window manager sends.
// Pictures: build/test_output/real_display_frame_*.png.

#include "tests/real_display/editor_session.h"

#include "shared/records/cEditConfig.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kChipPaletteTitle = u8"マップチップパレット";
constexpr const char* kEnemyPaletteTitle = u8"敵パレット";
constexpr const char* kEventPaletteTitle = u8"イベントパレット";
// The palette menu and its items; the project menu's world map.
constexpr int kPaletteMenu = 2, kChipItem = 0, kEnemyItem = 1, kEventItem = 2;
constexpr int kProjectMenu = 4, kWorldMapItem = 1;
// The world map window: its tool bar's event palette button and a grass cell of the sample's map
// (from the window's inside), and its event editor's OK (the third button along its bottom).
constexpr const char* kWorldMapTitle = u8"ワールドマップ";
constexpr const char* kWorldEventTitle = u8"ワールドマップイベントの設定";
constexpr int kWorldEventButtonX = 121, kWorldEventButtonY = 34;
constexpr int kWorldCellX = 246, kWorldCellY = 223;
constexpr std::size_t kWorldEventOk = 2;
// The main window's bars: the status bar along the bottom, the scroll bars along the view.
constexpr int kStatusHeight = 20, kScrollBreadth = 17;
// openbox's frame: its buttons this far left of the frame's right edge, in the title bar.
constexpr int kCloseFromRight = 12, kIconifyFromRight = 43;

// A pixel of a bar or a window's plain ground: a light grey, no colour.
bool Grey(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return std::abs(r - g) < 16 && std::abs(g - b) < 16 && std::abs(r - b) < 16 && r > 150;
}

class FrameBehaviours : public RealDisplayTest {
 protected:
  bool Framed() const { return GetParam(); }
  std::string Picture(const std::string& what) const {
    return "real_display_frame_" + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
  // The window's title bar (openbox's frame above its inside); y is its middle.
  ScreenPoint TitleBar(XWindow window, int fromRight) {
    const ScreenRect inside = x.Rect(window);
    const ScreenRect outer = x.Rect(x.TopLevelOf(window));
    return {outer.right() - fromRight, outer.y + (inside.y - outer.y) / 2};
  }
  // A click on the frame's close box under openbox; without a window manager, which draws no
  // frame, the close request the box would send.
  void CloseByItsBox(XWindow window) {
    if (!Framed()) {
      x.AskToClose(window);
      return;
    }
    WaitUntilSettled(window);
    if (HasFatalFailure()) return;
    const ScreenPoint close = TitleBar(window, kCloseFromRight);
    x.Click(close.x, close.y);
  }
  // Waits until the window's inside and its frame stand still (alike over 200 ms): a window
  // manager sets a window's state, then sizes and moves its frame in steps of its own, and a
  // click on a frame button lands where the frame stands then.
  void WaitUntilSettled(XWindow window) {
    auto where = [&] {
      const ScreenRect inside = x.Rect(window), outer = x.Rect(x.TopLevelOf(window));
      return std::vector<int>{inside.x, inside.y, inside.width, inside.height,
                              outer.x, outer.y, outer.width, outer.height};
    };
    std::vector<int> last = where();
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const std::vector<int> now = where();
      const bool still = now == last;
      last = now;
      return still;
    })) << "the window kept moving; shown: " << ShownTitles();
  }
  // Moves the window by (dx, dy): under openbox by a drag of its title bar, without a window
  // manager as one would move it.
  void MoveBy(XWindow window, int dx, int dy) {
    const ScreenRect inside = x.Rect(window);
    if (Framed()) {
      const ScreenPoint bar = TitleBar(window, inside.width / 2);
      x.Drag(bar.x, bar.y, bar.x + dx, bar.y + dy);
    } else {
      x.MoveResize(window, inside.x + dx, inside.y + dy, inside.width, inside.height);
    }
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      const ScreenRect now = x.Rect(window);
      return std::abs(now.x - inside.x - dx) <= 2 && std::abs(now.y - inside.y - dy) <= 2;
    })) << "the window did not move; shown: " << ShownTitles();
  }
  // Gives the window's inside the size: under openbox by a drag of its frame's bottom right
  // corner, without a window manager as one would size it.
  void ResizeTo(XWindow window, int width, int height) {
    const ScreenRect inside = x.Rect(window);
    if (Framed()) {
      const ScreenRect outer = x.Rect(x.TopLevelOf(window));
      x.Drag(outer.right() - 2, outer.bottom() - 2, outer.right() - 2 + width - inside.width,
             outer.bottom() - 2 + height - inside.height);
    } else {
      x.MoveResize(window, inside.x, inside.y, width, height);
    }
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      const ScreenRect now = x.Rect(window);
      return std::abs(now.width - width) <= 2 && std::abs(now.height - height) <= 2;
    })) << "the window was not sized to " << width << "x" << height << "; shown: " << ShownTitles();
  }
  // The main window laid out for its inside: the status bar along its bottom, the scroll bars
  // along the view's bottom and right edges, and the map up to them.
  ::testing::AssertionResult LaidOut(XWindow window) {
    if (!x.WaitUntilDrawn(window, kReadyMs)) return ::testing::AssertionFailure() << "never drawn whole";
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = x.Pixels(window, &width, &height);
    if (pixels.empty()) return ::testing::AssertionFailure() << "no picture";
    auto at = [&](int px, int py) { return pixels[static_cast<std::size_t>(py) * width + px]; };
    const int statusY = height - kStatusHeight / 2, barY = height - kStatusHeight - kScrollBreadth / 2;
    const int barX = width - kScrollBreadth / 2;
    if (!Grey(at(width / 2, statusY))) return ::testing::AssertionFailure() << "no status bar along the bottom";
    if (!Grey(at(width / 3, barY))) return ::testing::AssertionFailure() << "no horizontal scroll bar above it";
    if (!Grey(at(barX, height / 2))) return ::testing::AssertionFailure() << "no vertical scroll bar at the right";
    // The map reaches the bars: some cell colour just inside the view's bottom right corner.
    const int viewRight = width - kScrollBreadth, viewBottom = height - kStatusHeight - kScrollBreadth;
    for (int py = viewBottom - 12; py < viewBottom; ++py)
      for (int px = viewRight - 12; px < viewRight; ++px)
        if (!Grey(at(px, py))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the view's bottom right corner is blank";
  }
  // Ends the Editor as a stop request does (its quit question, when asked, answered はい).
  void Quit() {
    kill(editor.Pid(), SIGTERM);
    WaitUntil(kReadyMs, [&] { return editor.Poll() || !x.ShownWindows(u8"終了確認").empty(); });
    if (editor.Running() && !x.ShownWindows(u8"終了確認").empty())
      ClickBoxButton(u8"終了確認", 0, "real_display_frame_quit_box.png");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end; shown: " << ShownTitles();
  }
};

// The window-frame family, one row per thing a person does to the main window's frame, in turn
// on one Editor: each reaches the window procedure, which lays the window out again or acts.
// Without a window manager the rows that need one (maximise, minimise, whose requests no one
// serves) are left out; moves and sizes come from the test as a window manager's would, and the
// close message is the one a window manager sends.
TEST_P(FrameBehaviours, WindowFrameFamily) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  struct Row {
    const char* name;
    bool needsWindowManager;
    std::function<void()> act;
  };
  const ScreenRect first = x.Rect(mainWindow);
  const Row rows[] = {
      {"move by the title bar", false,
       [&] {
         MoveBy(mainWindow, 40, 30);
         if (HasFatalFailure()) return;
         // A palette opened for the first time stands beside the main window where it is now.
         const XWindow events = OpenFromMenu(kPaletteMenu, kEventItem, kEventPaletteTitle);
         if (HasFatalFailure() || !events) return;
         const ScreenRect main = x.Rect(mainWindow), palette = x.Rect(events);
         EXPECT_GE(palette.x, main.right()) << "the palette opened beside where the main window was";
         EXPECT_LE(palette.x, main.right() + 40);
         EXPECT_NEAR(palette.y, main.y, 40);
       }},
      {"resize smaller by the frame's corner", false,
       [&] {
         ResizeTo(mainWindow, first.width - 160, first.height - 120);
         if (HasFatalFailure()) return;
         EXPECT_TRUE(LaidOut(mainWindow));
       }},
      {"resize larger by the frame's corner", false,
       [&] {
         ResizeTo(mainWindow, first.width, first.height);
         if (HasFatalFailure()) return;
         EXPECT_TRUE(LaidOut(mainWindow));
       }},
      {"maximise by a double click on the title bar", true,
       [&] {
         ResizeTo(mainWindow, first.width - 160, first.height - 120);
         if (HasFatalFailure()) return;
         WaitUntilSettled(mainWindow);
         if (HasFatalFailure()) return;
         const ScreenRect before = x.Rect(mainWindow);
         const ScreenPoint bar = TitleBar(mainWindow, first.width / 2);
         x.DoubleClick(bar.x, bar.y);
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Maximised(mainWindow); })) << "not maximised";
         // The window grows past its first layout to the screen, the map view taking the space.
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Rect(mainWindow).width > first.width; }))
             << "maximised to " << x.Rect(mainWindow).width << " wide, its first width is " << first.width;
         EXPECT_GT(x.Rect(mainWindow).height, first.height);
         EXPECT_TRUE(LaidOut(mainWindow));
         SaveScreen(Picture("maximised"));
         const ScreenPoint moved = TitleBar(mainWindow, first.width / 2);
         x.DoubleClick(moved.x, moved.y);
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Maximised(mainWindow); })) << "not restored";
         // The window manager sets the state before it sizes and moves the frame back: the
         // next row's button is where the restored frame stands.
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
           const ScreenRect now = x.Rect(mainWindow);
           return now.x == before.x && now.y == before.y && now.width == before.width &&
                  now.height == before.height;
         })) << "not restored to its place and size before";
       }},
      {"minimise by the frame's button, back by the task list", true,
       [&] {
         // The palette the move row opened.
         const XWindow palette = x.WaitForWindow(kEventPaletteTitle, kReadyMs);
         ASSERT_NE(palette, 0u);
         WaitUntilSettled(mainWindow);
         if (HasFatalFailure()) return;
         const ScreenPoint button = TitleBar(mainWindow, kIconifyFromRight);
         x.Click(button.x, button.y);
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(mainWindow); })) << "the main window stayed";
         EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(palette); })) << "the palette stayed";
         EXPECT_TRUE(editor.Running() && !editor.Poll());
         // The Editor's task-bar entry is its frame window, off the screen and minimised with it.
         // (Qt's group leader of the program's windows looks alike: both are asked.) The window
         // manager hides the main window itself; the entry is clicked once it shows minimised.
         std::vector<XWindow> frames;
         for (XWindow window : x.AllWindows(kMainTitle))
           if (x.Title(window) == kMainTitle && x.Rect(window).width <= 2) frames.push_back(window);
         ASSERT_FALSE(frames.empty()) << "no frame window";
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
           return std::any_of(frames.begin(), frames.end(), [&](XWindow frame) { return x.Minimised(frame); });
         })) << "the task-bar entry never showed minimised";
         for (XWindow frame : frames) x.AskToActivate(frame);
         EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.Shown(mainWindow); })) << "the main window never came back";
         EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.Shown(palette); })) << "the palette never came back";
       }},
      {"close by the frame's close box", false,
       [&] {
         CloseByItsBox(mainWindow);
         if (HasFatalFailure()) return;
         ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
           if (!x.ShownWindows(u8"終了確認").empty()) ClickBoxButton(u8"終了確認", 0, Picture("quit_box"));
           return editor.Poll();
         })) << "the Editor did not end; shown: " << ShownTitles();
         EXPECT_TRUE(WIFEXITED(editor.Status()) && WEXITSTATUS(editor.Status()) == 0) << "status " << editor.Status();
       }},
  };
  for (const Row& row : rows) {
    if (row.needsWindowManager && !Framed()) continue;
    SCOPED_TRACE(row.name);
    ASSERT_NE(MainWindow(kReadyMs), 0u) << "no main window before: " << row.name;
    row.act();
    if (HasFatalFailure()) return;
    if (editor.Running()) SaveScreen(Picture(std::string(row.name).substr(0, std::string(row.name).find(' '))));
  }
}

// A palette moved by a person stands where it was put after a palette switch and after a restart.
TEST_P(FrameBehaviours, AMovedPaletteStaysWhereItWasPut) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  XWindow chips = x.WaitForWindow(kChipPaletteTitle, kReadyMs);
  ASSERT_NE(chips, 0u);
  MoveBy(chips, 60, 90);
  if (HasFatalFailure()) return;
  const ScreenRect moved = x.Rect(chips);
  OpenFromMenu(kPaletteMenu, kEnemyItem, kEnemyPaletteTitle);
  chips = OpenFromMenu(kPaletteMenu, kChipItem, kChipPaletteTitle);
  if (HasFatalFailure() || !chips) return;
  const ScreenRect afterSwitch = x.Rect(chips);
  EXPECT_NEAR(afterSwitch.x, moved.x, 2) << "after a palette switch";
  EXPECT_NEAR(afterSwitch.y, moved.y, 2) << "after a palette switch";
  Quit();
  if (HasFatalFailure()) return;
  StartEditor();
  if (HasFatalFailure()) return;
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  chips = x.WaitForWindow(kChipPaletteTitle, kReadyMs);
  ASSERT_NE(chips, 0u);
  SaveScreen(Picture("moved_palette_restart"));
  const ScreenRect afterRestart = x.Rect(chips);
  EXPECT_NEAR(afterRestart.x, moved.x, 2) << "after a restart";
  EXPECT_NEAR(afterRestart.y, moved.y, 2) << "after a restart";
}

// The chip palette's close box (openbox shows one on every window; without a window manager the
// close request stands for it) hides the palette and leaves the keyboard with the main window;
// パレット > マップチップ shows it again where it stood.
TEST_P(FrameBehaviours, APaletteClosedByItsCloseBoxComesBackFromTheMenu) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  XWindow chips = x.WaitForWindow(kChipPaletteTitle, kReadyMs);
  ASSERT_NE(chips, 0u);
  const ScreenRect before = x.Rect(chips);
  CloseByItsBox(chips);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(chips); })) << "the close box left the palette shown";
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(mainWindow); }))
      << "the main window never took the keyboard; shown: " << ShownTitles();
  SaveScreen(Picture("palette_closed"));
  chips = OpenFromMenu(kPaletteMenu, kChipItem, kChipPaletteTitle);
  if (HasFatalFailure() || !chips) return;
  const ScreenRect after = x.Rect(chips);
  EXPECT_NEAR(after.x, before.x, 2);
  EXPECT_NEAR(after.y, before.y, 2);
  SaveScreen(Picture("palette_back"));
}

// A configuration holding a chip palette placement of no size at the screen's corner: the palette
// opens beside the main window, clear of its menus, as without a placement.
TEST_P(FrameBehaviours, AStoredPlacementOfNoSizeIsNoPlacement) {
  Quit();
  if (HasFatalFailure()) return;
  const std::string config = ProjectPath("e_data/EditConfig.dat");
  cEditConfig edit;
  ASSERT_TRUE(edit.LoadFile(config)) << config;
  edit.m_WndPos[cEditConfig::kChipPalette].Set(0, 0, 0, 0);
  ASSERT_TRUE(edit.SaveFile(config));
  StartEditor();
  if (HasFatalFailure()) return;
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow chips = x.WaitForWindow(kChipPaletteTitle, kReadyMs);
  ASSERT_NE(chips, 0u);
  SaveScreen(Picture("no_size_placement"));
  const ScreenRect main = x.Rect(mainWindow), palette = x.Rect(chips);
  const bool overMenus =
      palette.x < main.right() && palette.right() > main.x && palette.y < main.y + 20 && palette.bottom() > main.y;
  EXPECT_FALSE(overMenus) << "the palette at " << palette.x << "," << palette.y << " covers the menus";
  EXPECT_GE(palette.x, main.right());
}

// World events placed and edited by clicks on the world map (the event palette's options: edit
// just before placing, edit a placed event when clicked): each click opens one event editor, and
// the report holds no line about dialogs that were never asked for.
TEST_P(FrameBehaviours, PlacingAWorldEventByClicksLeavesTheReportClean) {
  ChooseMenuItem(kProjectMenu, kWorldMapItem);
  if (HasFatalFailure()) return;
  const XWindow world = x.WaitForWindow(kWorldMapTitle, kReadyMs);
  ASSERT_NE(world, 0u) << "no world map; shown: " << ShownTitles();
  WaitUntilReady(world, false, kWorldMapTitle);
  if (HasFatalFailure()) return;
  const ScreenRect inside = x.Rect(world);
  x.Click(inside.x + kWorldEventButtonX, inside.y + kWorldEventButtonY);
  const XWindow palette = x.WaitForWindow(kEventPaletteTitle, kReadyMs);
  ASSERT_NE(palette, 0u) << "no world event palette; shown: " << ShownTitles();
  WaitUntilReady(palette, false, kEventPaletteTitle);
  if (HasFatalFailure()) return;
  const std::string before = ReadProjectFile("Report_Editor.txt");
  // The first click places a new event, the others edit it; quick clicks and slower ones.
  for (int click = 0; click < 6; ++click) {
    SCOPED_TRACE("click " + std::to_string(click));
    if (click % 2)
      x.QuickClick(inside.x + kWorldCellX, inside.y + kWorldCellY);
    else
      x.Click(inside.x + kWorldCellX, inside.y + kWorldCellY);
    ClickBoxButton(kWorldEventTitle, kWorldEventOk, Picture("world_event"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x.WaitUntilGone(kWorldEventTitle, kReadyMs)) << "the event editor stayed";
  }
  const std::string report = ReadProjectFile("Report_Editor.txt");
  const std::string added = report.size() >= before.size() ? report.substr(before.size()) : report;
  EXPECT_EQ(added.find("ダイアログ"), std::string::npos) << "the report gained: " << added.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(, FrameBehaviours, ::testing::Bool(), WindowManagerName);

}  // namespace
