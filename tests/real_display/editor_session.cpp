#include "tests/real_display/editor_session.h"

#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/real_display/box_buttons.h"
#include "tests/support/child_processes.h"
#include "tests/support/image_files.h"

#include <X11/keysym.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

const char* const kMainTitle = u8"ドラベンフォルド2";
const char* const kPaletteWindowTitles[3] = {u8"マップチップパレット", u8"敵パレット", u8"イベントパレット"};
const char* const kDatabaseSheetTitle = u8"データベースの設定";

namespace {

// The display numbers set aside for these tests.
constexpr int kFirstDisplay = 70, kLastDisplay = 79;
constexpr int kFileNameFromBottom = 54;
// The main window's menu bar: the middle of each menu's title, and the height of a menu item.
constexpr int kMenuTitleX[] = {36, 100, 160, 230, 300, 380};
constexpr int kMenuBarHeight = 20, kMenuItemHeight = 23;
// The palette menu's and the project menu's places in the bar.
constexpr int kPaletteMenu = 2, kProjectMenu = 4;

// The Games started by the process `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state;
    long parentPid = 0;
    if (stat >> pid >> name >> state >> parentPid && parentPid == parent)
      children.push_back(static_cast<pid_t>(std::stol(pid)));
  }
  return children;
}

}  // namespace

std::string WindowManagerName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "openbox" : "bare";
}

void RealDisplayTest::SetUp() {
  StartDisplayOnly();
  if (HasFatalFailure()) return;
  CopySampleProject(project);
  if (HasFatalFailure()) return;
  ChangeProject();
  if (HasFatalFailure()) return;
  StartEditor();
}

void RealDisplayTest::TearDown() {
  // What the screen showed when the scenario failed.
  if (HasFailure() && x.display()) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    SaveScreen("real_display_failed_" + name + ".png");
  }
  EndEditor();
  ExpectNoSanitizerReport();
  x.Close();
  server.Stop();
  folder.reset();
}

void RealDisplayTest::StartEditor() {
  LaunchEditor();
  if (HasFatalFailure()) return;
  mainWindow = x.WaitForWindow(kMainTitle, 60000);
  ASSERT_NE(mainWindow, 0u) << "the main window did not come; shown: " << ShownTitles()
                            << "; main windows shown or not: " << x.AllWindows(kMainTitle).size()
                            << (editor.Poll() ? "; the Editor has ended" : "; its threads: " + editor.Threads())
                            << "; the window manager's: " << server.WindowManagerThreads();
}

void RealDisplayTest::LaunchEditor() {
  std::string error;
  ASSERT_TRUE(editor.Start(DRAVENFOLD_EDITOR_PROGRAM, {project}, SessionEnvironment(), false, &error)) << error;
}

std::vector<std::string> RealDisplayTest::SessionEnvironment() const {
  const fs::path own(folder->path());
  std::vector<std::string> environment{"DISPLAY=" + server.name(), "QT_QPA_PLATFORM=xcb",
          // A test play's Game shows its window on the same server, drawn without GL (the
          // server has none; the sanitizer build's Game fell in the GL library there).
          "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
          // In the sanitizer build: the system's message-bus library keeps a buffer to the end,
          // which the leak check would report as ours.
          "LSAN_OPTIONS=print_suppressions=0:suppressions=" DRAVENFOLD_LEAK_SUPPRESSIONS,
          // The sanitizer build's reports (also of a test play's Game, and those made while the
          // Editor ends) go to files the test reads.
          "ASAN_OPTIONS=log_path=" + SanitizerLogPrefix(),
          "UBSAN_OPTIONS=print_stacktrace=1:log_path=" + SanitizerLogPrefix(),
          "HOME=" + (own / "home").string(),
          "XDG_CONFIG_HOME=" + (own / "config").string(),
          "XDG_STATE_HOME=" + (own / "state").string(),
          "XDG_RUNTIME_DIR=" + (own / "runtime").string(),
          NoSessionBus(own.string())};
  if (scale != 1) {
    std::ostringstream factor;
    factor << scale;
    environment.push_back("QT_SCALE_FACTOR=" + factor.str());
  }
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  return environment;
}

void RealDisplayTest::StartDisplayOnly() {
  folder = std::make_unique<TempFolder>();
  project = (fs::path(folder->path()) / "project").string();
  for (const char* own : {"home", "config", "runtime"}) fs::create_directories(fs::path(folder->path()) / own);
  fs::permissions(fs::path(folder->path()) / "runtime", fs::perms::owner_all);
  std::string error;
  ASSERT_TRUE(server.Start(kFirstDisplay, kLastDisplay, GetParam(), &error)) << error;
  ASSERT_TRUE(x.Open(server.name())) << "cannot open " << server.name() << " with XTest";
}

void RealDisplayTest::EndEditor() {
  if (!editor.Running()) return;
  for (pid_t game : ChildrenOf(editor.Pid())) kill(game, SIGKILL);
  // The close question would wait for an answer: a short grace, then the end.
  editor.End(2000);
}

std::string RealDisplayTest::SanitizerLogPrefix() const {
  return (fs::path(folder->path()) / "sanitizer").string();
}

void RealDisplayTest::ExpectNoSanitizerReport() {
  // Each process writes "sanitizer.<pid>" once it reports.
  for (const auto& entry : fs::directory_iterator(folder->path())) {
    if (entry.path().filename().string().rfind("sanitizer.", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    ADD_FAILURE() << "a sanitizer report, " << entry.path().filename().string() << ":\n"
                  << std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
}

std::string RealDisplayTest::ProjectPath(const std::string& relative) const {
  return (fs::path(project) / relative).string();
}

std::string RealDisplayTest::ReadProjectFile(const std::string& relative) const {
  std::ifstream in(ProjectPath(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RealDisplayTest::SaveScreen(const std::string& name) {
  const fs::path output = fs::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  fs::create_directories(output);
  EXPECT_TRUE(x.SaveScreen((output / name).string())) << name;
}

XWindow RealDisplayTest::DrawnWindowTitled(const std::string& title) {
  const XWindow found = WindowTitled(title);
  EXPECT_NE(found, 0u) << "no window " << title << "; shown: " << ShownTitles();
  if (found) WaitUntilReady(found, false, title);
  return found;
}

std::string RealDisplayTest::ShownTitles() const {
  std::string titles;
  for (XWindow window : x.ShownWindows("")) {
    const ScreenRect rect = x.Rect(window);
    titles += "[" + x.Title(window) + " at " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
              std::to_string(rect.width) + "x" + std::to_string(rect.height) + "]";
  }
  return titles;
}

std::string RealDisplayTest::ScaleName() const {
  if (scale == 1) return "";
  std::ostringstream name;
  name << "scale" << scale << "_";
  std::string text = name.str();
  std::replace(text.begin(), text.end(), '.', '_');
  return text;
}

void RealDisplayTest::ExpectBesideTheMainWindow(const ScreenRect& palette, const ScreenRect& main) const {
  for (const ScreenRect& shown : {palette, main}) {
    EXPECT_GE(shown.x, 0);
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.right(), XServer::kWidth);
    EXPECT_LE(shown.bottom(), XServer::kHeight);
  }
  const bool overMain = palette.x < main.right() && palette.right() > main.x && palette.y < main.bottom() &&
                        palette.bottom() > main.y;
  EXPECT_FALSE(overMain) << "the palette at " << palette.x << "," << palette.y << " " << palette.width << "x"
                         << palette.height << " stands over the main window at " << main.x << "," << main.y << " "
                         << main.width << "x" << main.height;
}

XWindow RealDisplayTest::MainWindow(int timeoutMs) {
  mainWindow = x.WaitForWindow(kMainTitle, timeoutMs);
  return mainWindow;
}

void RealDisplayTest::PaintCell(int chip, int column, int row) {
  // Chips of 32 pixels below the palette's pen bar; the map below the menu and tool bars.
  constexpr int kCell = 32, kPenBar = 28, kMapTop = 48;
  const XWindow palette = x.WaitForWindow(kPaletteWindowTitles[0], kReadyMs);
  ASSERT_NE(palette, 0u) << "no chip palette; shown: " << ShownTitles();
  WaitUntilReady(palette, false, "the chip palette");
  if (HasFatalFailure()) return;
  const ScreenRect chips = x.Rect(palette);
  x.Click(chips.x + chip * kCell + kCell / 2, chips.y + kPenBar + kCell / 2);
  ASSERT_NE(MainWindow(), 0u);
  const ScreenRect main = x.Rect(mainWindow);
  x.Click(main.x + column * kCell + kCell / 2, main.y + kMapTop + row * kCell + kCell / 2);
}

void RealDisplayTest::FocusMainWindow() {
  ASSERT_NE(MainWindow(), 0u);
  const ScreenRect main = x.Rect(mainWindow);
  x.Click(main.x + Scaled(120), main.bottom() - Scaled(6));
  WaitUntilReady(mainWindow, true, "the main window");
}

void RealDisplayTest::WaitUntilReady(XWindow window, bool takesKeys, const std::string& what) {
  if (takesKeys) {
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(window); }))
        << what << " never took the keyboard; shown: " << ShownTitles();
  }
  ASSERT_TRUE(x.WaitUntilDrawn(window, kReadyMs)) << what << " was never drawn whole; shown: " << ShownTitles();
}

namespace {

// Longer than Qt's wait before it deactivates a program whose window lost the keyboard to
// another program's (400 ms).
constexpr int kSettleAfterTestPlayMs = 1000;

}  // namespace

pid_t RealDisplayTest::RunningGame() const { return ChildRunning(editor.Pid(), "dravenfold-game", false); }

RealDisplayTest::TestPlay RealDisplayTest::WaitForTestPlay() {
  TestPlay play;
  const bool drawn = WaitUntil(2 * kReadyMs, [&] {
    play.pid = RunningGame();
    const std::vector<XWindow> windows = play.pid ? x.WindowsOf(play.pid) : std::vector<XWindow>();
    play.window = windows.empty() ? 0 : windows.front();
    if (!play.window) return false;
    // A window manager may place it partly off the screen.
    const std::vector<std::uint32_t> pixels = x.ScreenArea(x.Rect(play.window));
    return std::any_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p != pixels.front(); });
  });
  EXPECT_TRUE(drawn) << (play.pid ? "the Game never drew its window" : "no test play started")
                     << "; shown: " << ShownTitles();
  if (!drawn) play = TestPlay{RunningGame(), 0};
  return play;
}

void RealDisplayTest::EndTestPlay(const TestPlay& play) {
  if (!play.pid) return;
  // Its window ignores a close message sent by a client that is not its window manager.
  kill(play.pid, SIGTERM);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return RunningGame() == 0 && (!play.window || !x.Exists(play.window)); }))
      << "the Game did not end when stopped; shown: " << ShownTitles();
  WaitUntil(kSettleAfterTestPlayMs, [] { return false; });
}

void RealDisplayTest::ChooseInTheStageDialog(const std::string& fileName) {
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_o, {XK_Control_L});
  const XWindow dialog = x.WaitForWindow(u8"読み込むファイルの選択", kReadyMs);
  ASSERT_NE(dialog, 0u) << "Ctrl+O opened no file dialog; shown: " << ShownTitles();
  // Keys typed before the dialog has the keyboard and shows its folder go elsewhere or are
  // overwritten by the dialog's own start.
  WaitUntilReady(dialog, true, "the file dialog");
  if (HasFatalFailure()) return;
  // The file name field runs along the dialog's bottom, above the file type.
  const ScreenRect inside = x.Rect(dialog);
  x.Click(inside.x + inside.width / 2, inside.bottom() - Scaled(kFileNameFromBottom));
  WaitUntilReady(dialog, true, "the file dialog's name field");
  if (HasFatalFailure()) return;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> empty = x.Pixels(dialog, &width, &height);
  x.Type(fileName);
  // Return once the name shows in the field.
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(dialog, &width, &height) != empty; }) &&
              x.WaitUntilDrawn(dialog, kReadyMs))
      << "the typed name never showed; shown: " << ShownTitles();
  x.Key(XK_Return);
}

void RealDisplayTest::OpenStage(const std::string& fileName) {
  // A stage change makes the main window and its palette anew a moment after the title names
  // the stage: clicks and keys before that go to windows about to vanish.
  ASSERT_NE(MainWindow(), 0u);
  const XWindow before = mainWindow;
  ChooseInTheStageDialog(fileName);
  if (HasFatalFailure()) return;
  // The title shows the path separator as the yen sign, as the Editor's windows do.
  const std::string title = std::string(kMainTitle) + u8"  data¥stg¥" + fileName;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    const XWindow main = x.WaitForWindow(title, 0);
    return main != 0 && main != before;
  })) << "no new main window names " << fileName << "; shown: " << ShownTitles();
  ASSERT_NE(MainWindow(), 0u);
  const XWindow palette = x.WaitForWindow(u8"マップチップパレット", kReadyMs);
  ASSERT_NE(palette, 0u) << "no chip palette; shown: " << ShownTitles();
  WaitUntilReady(mainWindow, false, "the stage's main window");
  WaitUntilReady(palette, false, "the chip palette");
}

void RealDisplayTest::ClickBoxButton(const std::string& title, std::size_t index, const std::string& picture,
                                     bool stillPicture) {
  const XWindow box = x.WaitForWindow(title, kReadyMs);
  ASSERT_NE(box, 0u) << "no box " << title << "; shown: " << ShownTitles();
  if (stillPicture) WaitUntilReady(box, false, title);
  if (HasFatalFailure()) return;
  // The box is drawn after it is mapped.
  std::vector<ScreenRect> buttons;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  WaitUntil(kReadyMs, [&] {
    pixels = x.Pixels(box, &width, &height);
    buttons = FindBottomButtons(pixels, width, height);
    return buttons.size() > index;
  });
  const fs::path output = fs::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  fs::create_directories(output);
  std::ofstream(output / picture, std::ios::binary) << MakePng(width, height, 24, pixels);
  ASSERT_GT(buttons.size(), index) << "the box " << title << " shows " << buttons.size() << " buttons";
  const ScreenRect inside = x.Rect(box);
  const ScreenRect& button = buttons[index];
  x.Click(inside.x + button.x + button.width / 2, inside.y + button.y + button.height / 2);
}

void RealDisplayTest::ChooseMenuItem(int menu, int item) {
  ASSERT_NE(MainWindow(), 0u);
  const ScreenRect main = x.Rect(mainWindow);
  const int itemX = main.x + Scaled(kMenuTitleX[menu] + 20);
  const int itemY = main.y + Scaled(kMenuBarHeight + kMenuItemHeight * item + kMenuItemHeight / 2);
  // No menu is open before the click on its title (a click on the title of an open one closes it).
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.IsPopup(x.TopWindowAt(itemX, itemY)); }))
      << "a popup stands over menu " << menu << "'s items; shown: " << ShownTitles();
  x.Click(main.x + Scaled(kMenuTitleX[menu]), main.y + Scaled(kMenuBarHeight / 2));
  // The menu opens over the item's place as a popup window of its own.
  XWindow popup = 0;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    popup = x.TopWindowAt(itemX, itemY);
    return popup != 0 && x.IsPopup(popup);
  })) << "menu " << menu << " did not open; shown: " << ShownTitles() << "; the keyboard: " << x.FocusName();
  ASSERT_TRUE(x.WaitUntilDrawn(popup, kReadyMs)) << "menu " << menu << " was never drawn whole";
  x.Click(itemX, itemY);
  // The next step starts once the menu has closed: a menu still open takes the next click.
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.TopWindowAt(itemX, itemY) != popup; }))
      << "menu " << menu << " stayed open after the click on item " << item;
}

XWindow RealDisplayTest::PopupOverMenu(int menu) {
  if (!MainWindow()) return 0;
  const ScreenRect main = x.Rect(mainWindow);
  const XWindow top = x.TopWindowAt(main.x + kMenuTitleX[menu] + 20, main.y + kMenuBarHeight + kMenuItemHeight / 2);
  return top && x.IsPopup(top) ? top : 0;
}

XWindow RealDisplayTest::OpenFromMenu(int menu, int item, const char* title) {
  ChooseMenuItem(menu, item);
  XWindow window = 0;
  if (HasFatalFailure()) return window;
  window = x.WaitForWindow(title, kReadyMs);
  EXPECT_NE(window, 0u) << "no " << title << "; shown: " << ShownTitles();
  if (window) WaitUntilReady(window, false, title);
  return window;
}

XWindow RealDisplayTest::ShowPalette(int palette) {
  return OpenFromMenu(kPaletteMenu, palette, kPaletteWindowTitles[palette]);
}

XWindow RealDisplayTest::WindowTitled(const std::string& title, int timeoutMs) {
  XWindow found = 0;
  WaitUntil(timeoutMs, [&] {
    for (XWindow window : x.ShownWindows(title))
      if (x.Title(window) == title) found = window;
    return found != 0;
  });
  return found;
}

XWindow RealDisplayTest::OpenDatabaseSheet() { return OpenFromMenu(kProjectMenu, 0, kDatabaseSheetTitle); }

namespace {

fs::path StandInBrowserFolder(const TempFolder& folder) { return fs::path(folder.path()) / "fake-browser"; }

}  // namespace

void RealDisplayTest::RestartWithStandInBrowser() {
  const fs::path fake = StandInBrowserFolder(*folder);
  fs::create_directories(fake);
  {
    std::ofstream script(fake / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (fake / "asked.txt").string() << "'\n";
  }
  fs::permissions(fake / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  extraEnvironment.push_back("PATH=" + fake.string() + ":" + (path ? path : "/usr/bin:/bin"));
  EndEditor();
  StartEditor();
}

std::vector<std::string> RealDisplayTest::AskedAddresses() const {
  std::ifstream in(StandInBrowserFolder(*folder) / "asked.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string RealDisplayTest::LastAskedAddress() const {
  const std::vector<std::string> lines = AskedAddresses();
  return lines.empty() ? std::string() : lines.back();
}
