#pragma once
// The fixture of the real-display scenarios: an X server of the test's own (with openbox or
// without a window manager, the test's parameter), the Editor program started on it on a copy
// of the sample project with its own home, configuration and runtime folders, and the test's
// connection that drives it with real pointer and key events. Everything it starts is ended
// when the test ends, also when it fails.

#include "tests/real_display/x_client.h"
#include "tests/real_display/x_server.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

// The main window's title starts so; an opened stage's path follows it.
extern const char* const kMainTitle;
// The palettes' window titles, in the palette menu's order (chips, enemies, events).
extern const char* const kPaletteWindowTitles[3];
// How long a window may take to come, take the keyboard and be drawn, and a file to be written:
// generous, for the sanitizer build's much slower Editor. Waits end as soon as the thing is there.
constexpr int kReadyMs = 30000;
// The database sheet's title, and the top left of its pages (below the tab row) in its inside.
extern const char* const kDatabaseSheetTitle;
constexpr int kSheetPageLeft = 11, kSheetPageTop = 32;

class RealDisplayTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs in SetUp after the sample was copied and before the Editor starts.
  virtual void ChangeProject() {}
  // Starts the Editor and waits for its main window (fatal failure when it does not come).
  void StartEditor();
  // The environment the Editor runs in: the test's X server, its own home, configuration, state
  // and runtime folders, the sanitizer build's report files.
  std::vector<std::string> SessionEnvironment() const;
  // What SetUp does before it starts the Editor: the folders, the X server and the connection;
  // for scenarios that start a program their own way.
  void StartDisplayOnly();
  // Starts the Editor without waiting for anything (a start that asks first).
  void LaunchEditor();
  // Ends the Editor (SIGTERM, then SIGKILL) and any Game it started.
  void EndEditor();
  // Where the sanitizer build's Editor and Game write their reports ("<prefix>.<pid>").
  std::string SanitizerLogPrefix() const;
  // A failure holding each report written so far (none in a build without the sanitizers).
  void ExpectNoSanitizerReport();
  // The host path of a project file given with '/' separators.
  std::string ProjectPath(const std::string& relative) const;
  std::string ReadProjectFile(const std::string& relative) const;
  // A picture of the whole screen in build/test_output/.
  void SaveScreen(const std::string& name);

  // The main window, found again by its title (the Editor makes it anew for each stage).
  XWindow MainWindow(int timeoutMs = 10000);
  // Ctrl+O on the main window, the stage's file name typed into the file dialog, Return; waits
  // until the main window's title names the stage and the chip palette is shown.
  void OpenStage(const std::string& fileName);
  // Ctrl+O on the main window, the file name typed into the file dialog, Return.
  void ChooseInTheStageDialog(const std::string& fileName);
  // The message box whose title holds `title`, answered by a click on its button `index` (left
  // to right); a picture of it is saved under `picture`. Fatal failure when it does not come.
  // A window whose picture moves (an animation preview) is not waited for to stand still.
  void ClickBoxButton(const std::string& title, std::size_t index, const std::string& picture,
                      bool stillPicture = true);
  // A click on menu `menu` of the main window's menu bar (from 0 for ファイル), then on its item
  // `item` (from 0).
  void ChooseMenuItem(int menu, int item);
  // Item `item` of menu `menu` chosen, then the window titled `title` it opens, once drawn (0 with
  // a failure when it does not come).
  XWindow OpenFromMenu(int menu, int item, const char* title);
  // Palette `palette` (from 0, as kPaletteWindowTitles) chosen from the palette menu; its window
  // once drawn (0 with a failure when it does not come).
  XWindow ShowPalette(int palette);
  // The popup menu standing over the first item's place of menu `menu` (from 0 for ファイル) of
  // the main window's menu bar; 0 when none is open there.
  XWindow PopupOverMenu(int menu);
  // The shown window titled exactly `title` (a title may hold another's, as 敵パレット holds 敵);
  // 0 after the time.
  XWindow WindowTitled(const std::string& title, int timeoutMs = kReadyMs);
  // The same window once drawn; 0 with a failure when none comes.
  XWindow DrawnWindowTitled(const std::string& title);
  // The database sheet opened from the project menu, once drawn (0 with a failure when it does
  // not come).
  XWindow OpenDatabaseSheet();
  // Starts the Editor again with a stand-in browser first on its PATH, which writes down each
  // address it is asked to open: AskedAddresses in order, LastAskedAddress the last ("" when none).
  void RestartWithStandInBrowser();
  std::vector<std::string> AskedAddresses() const;
  std::string LastAskedAddress() const;
  // The shown windows' titles and places, for failure messages.
  std::string ShownTitles() const;
  // Chip `chip` of the stage's chip palette (shown) put on cell (column, row) of the main
  // window's map, at the map's first zoom (32 pixels a cell).
  void PaintCell(int chip, int column, int row);
  // A click in the main window's status bar, which gives the main window the keyboard; waits
  // until it has it.
  void FocusMainWindow();
  // Waits until `window` is drawn whole and, when it `takesKeys`, has the keyboard (fatal
  // failure naming `what` after the time).
  void WaitUntilReady(XWindow window, bool takesKeys, const std::string& what);

  // A test play's Game (the Editor's child) and its window.
  struct TestPlay {
    pid_t pid = 0;
    XWindow window = 0;
  };
  // The Editor's running Game; 0 when none.
  pid_t RunningGame() const;
  // The Game that a test play started, once its window shows a picture of more than one colour
  // (SDL may make the window anew before that); a failure and 0 after the time.
  TestPlay WaitForTestPlay();
  // Stops the Game, as its close box does, and waits until it has ended and the X server has
  // closed its connection (its window destroyed: the server may still carry out what the Game
  // sent before its end); then until the Editor has settled. The Game's window took the keyboard,
  // and Qt deactivates the Editor 400 ms after that unless a window of its own has taken it
  // first, closing a menu that a click opened in between.
  void EndTestPlay(const TestPlay& play);

  // The Editor's scale factor (QT_SCALE_FACTOR); the helpers' clicks scale with it. Set before SetUp.
  double scale = 1;
  // More of the Editor's environment ("NAME=value"), for the next start.
  std::vector<std::string> extraEnvironment;
  // `pixels` of the Editor's own at its scale factor, in the screen's.
  int Scaled(int pixels) const { return static_cast<int>(pixels * scale + 0.5); }
  // "" at scale 1, else "scale2_" or "scale1_5_": a part of the pictures' names.
  std::string ScaleName() const;
  // Fails when the palette stands over the main window or either is not wholly on the screen.
  void ExpectBesideTheMainWindow(const ScreenRect& palette, const ScreenRect& main) const;
  std::unique_ptr<TempFolder> folder;
  std::string project;
  XServer server;
  XClient x;
  OwnedChild editor;
  XWindow mainWindow = 0;
};

// "openbox" or "bare", for the test names.
std::string WindowManagerName(const ::testing::TestParamInfo<bool>& info);
