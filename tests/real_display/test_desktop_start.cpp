// The programs installed into a prefix of the test's own and started as a desktop menu starts
// them: no project folder named, and the current folder (the test's own) holding none. With a
// real mouse and keyboard on the test's X server, with openbox and without a window manager:
// - the Editor asks for a project; 新しいプロジェクトを作る and the folder dialog (a path typed,
//   Return) copy the installed sample into the chosen empty folder, and the Editor opens it;
//   a painted cell marks the title with "*", Ctrl+S clears the mark, F5 starts the installed
//   Game (without the Qt platform the Editor chose for itself); started again, the Editor
//   offers that folder as the last one and opens it;
// - with an Editor running, a second start without a project asks 二重起動 before the choice;
// - another project chosen from the file menu's recent list is opened by a new start;
// - a typed new folder name is made for a new project;
// - a folder without a project named to the Editor is refused in a box, and the exit status is 1;
// - the Game started without a project shows its own choice: 終了 ends it, the last game played
//   is started by a click, a folder that is not a game is entered, never started;
// - the Game's start-failure box ends with the Game on SIGTERM.
// Pictures: build/test_output/real_display_desktop_*.png.

#include "tests/real_display/editor_session.h"

#include "tests/support/child_processes.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kChoiceTitle = u8"プロジェクトを開く";
constexpr const char* kNewFolderTitle = u8"新しいプロジェクトを作る空のフォルダを選んでください";
// The choice box's buttons without a last folder; with one, 前回のフォルダを開く comes first.
constexpr int kMakeNewButton = 1, kOpenLastButton = 0;
// The folder dialog's name field runs along its bottom, above the file type.
constexpr int kFolderNameFromBottom = 54;
// The river chip is the fourth of the chip palette's first row; a grass cell away from units.
constexpr int kWater = 3, kPaintX = 6, kPaintY = 2;
// The Game's choice screen: the middle of the last game's row and of 終了, from the window's top.
constexpr int kGameLastRowY = 54, kGameQuitY = 444;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DesktopStart : public RealDisplayTest {
 protected:
  void SetUp() override {
    StartDisplayOnly();
    if (HasFatalFailure()) return;
    prefix = (fs::path(folder->path()) / "prefix").string();
    const ProgramRun install = RunProgram(DRAVENFOLD_CMAKE, {"--install", DRAVENFOLD_BINARY_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }

  // The installed `program` started with `arguments` in the test's folder, which holds no project,
  // in the session's environment with `extra` added or replacing same-named entries.
  void StartInstalled(OwnedChild& child, const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extra = {}) {
    ASSERT_EQ(fs::current_path(), fs::path(folder->path()));
    auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (const std::string& entry : SessionEnvironment()) {
      bool replaced = false;
      for (const std::string& added : extra) replaced = replaced || name(added) == name(entry);
      if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::string error;
    ASSERT_TRUE(child.Start(prefix + "/bin/" + program, arguments, environment, false, &error)) << error;
  }

  // The folder dialog titled `title`: `path` typed into its name field, then Return until it goes.
  void AnswerFolderDialog(const std::string& title, const std::string& path) {
    const XWindow dialog = x.WaitForWindow(title, kReadyMs);
    ASSERT_NE(dialog, 0u) << "no folder dialog; shown: " << ShownTitles();
    WaitUntilReady(dialog, true, "the folder dialog");
    if (HasFatalFailure()) return;
    const ScreenRect inside = x.Rect(dialog);
    x.Click(inside.x + inside.width / 2, inside.bottom() - kFolderNameFromBottom);
    WaitUntilReady(dialog, true, "the folder dialog's name field");
    if (HasFatalFailure()) return;
    int width = 0, height = 0;
    const std::vector<std::uint32_t> before = x.Pixels(dialog, &width, &height);
    x.Type(path);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(dialog, &width, &height) != before; }) &&
                x.WaitUntilDrawn(dialog, kReadyMs))
        << "the typed path never showed; shown: " << ShownTitles();
    SaveScreen("real_display_desktop_folder_dialog_" + WindowManagerName({GetParam(), 0}) + ".png");
    // A completion list may take the first Return.
    for (int i = 0; i < 3 && !x.WaitUntilGone(title, 2000); ++i) x.Key(XK_Return);
    ASSERT_TRUE(x.WaitUntilGone(title, kReadyMs)) << "the folder dialog stayed; shown: " << ShownTitles();
  }

  // The river chip picked in the chip palette, then a click on the paint cell of the map.
  void PaintWater() { PaintCell(kWater, kPaintX, kPaintY); }

  // The installed Game started without a project: its choice window once drawn; 0 (a failure
  // said) when none came.
  XWindow StartGameChoice(OwnedChild& game) {
    StartInstalled(game, "dravenfold-game", {});
    if (HasFatalFailure()) return 0;
    const XWindow window = x.WaitForWindow(u8"ドラベンフォルド2", kReadyMs);
    EXPECT_NE(window, 0u) << "the Game showed no window; shown: " << ShownTitles();
    if (window == 0) return 0;
    EXPECT_TRUE(x.WaitUntilDrawn(window, kReadyMs));
    return window;
  }

  // Waits until the main window's title is `title` exactly.
  bool WaitForMainTitle(const std::string& title) {
    return WaitUntil(kReadyMs, [&] {
      const XWindow main = x.WaitForWindow(kMainTitle, 0);
      return main != 0 && x.Title(main) == title;
    });
  }

  std::string prefix;
};

}  // namespace

TEST_P(DesktopStart, NewProjectFromTheSampleTheUnsavedMarkTestPlayAndTheLastFolder) {
  const std::string wm = WindowManagerName({GetParam(), 0});
  const fs::path made = fs::path(folder->path()) / "mygame";
  fs::create_directory(made);  // as the dialog's new-folder button makes it
  // As a desktop menu starts it: no Qt platform named (the Editor takes X itself).
  StartInstalled(editor, "dravenfold-editor", {}, {"QT_QPA_PLATFORM="});
  if (HasFatalFailure()) return;
  ClickBoxButton(kChoiceTitle, kMakeNewButton, "real_display_desktop_choice_" + wm + ".png");
  if (HasFatalFailure()) return;
  // The dialog opens in the home folder, beside the new one; the path is typed relative to it.
  AnswerFolderDialog(kNewFolderTitle, "../mygame/");
  if (HasFatalFailure()) return;
  ASSERT_NE(MainWindow(60000), 0u) << "no main window on the new project; shown: " << ShownTitles();
  EXPECT_TRUE(fs::is_directory(made / "data" / "database"));
  EXPECT_EQ(ReadText(made / "data/database/Class.dat"), ReadText(prefix + "/share/dravenfold/sample/data/database/Class.dat"));
  EXPECT_EQ(ReadText(fs::path(folder->path()) / "state/dravenfold/last-project"), made.string() + "\n");

  const std::string clean = std::string(kMainTitle) + u8"  data¥stg¥Stage01.stg2";
  ASSERT_TRUE(WaitForMainTitle(clean)) << "shown: " << ShownTitles();
  PaintWater();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitForMainTitle(std::string(kMainTitle) + u8"  *data¥stg¥Stage01.stg2"))
      << "no unsaved mark after a painted cell; shown: " << ShownTitles();
  SaveScreen("real_display_desktop_unsaved_mark_" + wm + ".png");
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitForMainTitle(clean)) << "Ctrl+S left the mark; shown: " << ShownTitles();

  // Test play starts the Game installed beside the Editor.
  x.Key(XK_F5);
  pid_t game = 0;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return (game = ChildRunning(editor.Pid(), "dravenfold-game", false)) != 0; }))
      << "F5 started no Game; shown: " << ShownTitles();
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(game) + "/exe"), fs::path(prefix) / "bin/dravenfold-game");
  // The Editor's own choice of X is not passed on to the programs it starts.
  const std::string gameEnvironment = '\0' + ReadText("/proc/" + std::to_string(game) + "/environ");
  EXPECT_EQ(gameEnvironment.find(std::string("\0QT_QPA_PLATFORM=xcb", 20)), std::string::npos);

  EndEditor();
  StartInstalled(editor, "dravenfold-editor", {});
  if (HasFatalFailure()) return;
  ClickBoxButton(kChoiceTitle, kOpenLastButton, "real_display_desktop_choice_last_" + wm + ".png");
  if (HasFatalFailure()) return;
  ASSERT_NE(MainWindow(60000), 0u) << "the last folder did not open; shown: " << ShownTitles();
  EXPECT_TRUE(WaitForMainTitle(clean)) << "shown: " << ShownTitles();
}

// With an Editor running, a second start without a project asks 二重起動 before the project
// choice; いいえ ends it with no choice shown.
TEST_P(DesktopStart, ASecondStartAsksFirstWhetherToStartTwice) {
  const fs::path game = fs::path(folder->path()) / "game";
  fs::copy(prefix + "/share/dravenfold/sample", game, fs::copy_options::recursive);
  StartInstalled(editor, "dravenfold-editor", {game.string()});
  if (HasFatalFailure()) return;
  ASSERT_NE(MainWindow(60000), 0u) << "no main window of the first Editor; shown: " << ShownTitles();
  OwnedChild second;
  StartInstalled(second, "dravenfold-editor", {});
  if (HasFatalFailure()) return;
  const XWindow box = x.WaitForWindow(u8"二重起動", kReadyMs);
  ASSERT_NE(box, 0u) << "no second-start question; shown: " << ShownTitles();
  EXPECT_EQ(x.WaitForWindow(kChoiceTitle, 0), 0u) << "the project choice came first";
  ClickBoxButton(u8"二重起動", 1, "real_display_desktop_second_start_" + WindowManagerName({GetParam(), 0}) + ".png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(second.WaitFor(kReadyMs)) << "the second Editor did not end after いいえ; shown: " << ShownTitles();
  EXPECT_TRUE(WIFEXITED(second.Status()) && WEXITSTATUS(second.Status()) == 0) << second.Status();
  EXPECT_EQ(x.WaitForWindow(kChoiceTitle, 0), 0u);
}

// Another project chosen from the file menu's recent list (a click on the menu, then its number): the Editor
// closes (nothing unsaved, so nothing is asked) and the same process starts again on that
// project, which becomes the last folder and the first of the list.
TEST_P(DesktopStart, AProjectChosenFromTheRecentListIsOpenedByANewStart) {
  const fs::path first = fs::path(folder->path()) / "first";
  const fs::path other = fs::path(folder->path()) / "other";
  for (const fs::path& game : {first, other})
    fs::copy(prefix + "/share/dravenfold/sample", game, fs::copy_options::recursive);
  fs::create_directories(fs::path(folder->path()) / "state/dravenfold");
  std::ofstream(fs::path(folder->path()) / "state/dravenfold/recent-files") << "project\t" << other.string() << "\n";
  StartInstalled(editor, "dravenfold-editor", {first.string()});
  if (HasFatalFailure()) return;
  ASSERT_NE(MainWindow(60000), 0u) << "no main window; shown: " << ShownTitles();
  FocusMainWindow();
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadText(fs::path(folder->path()) / "state/dravenfold/last-project"), first.string() + "\n");
  const ScreenRect main = x.Rect(mainWindow);
  x.Click(main.x + 36, main.y + 10);  // the file menu's title
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    const XWindow top = x.TopWindowAt(main.x + 56, main.y + 40);
    return top != 0 && x.IsPopup(top) && x.WaitUntilDrawn(top, kReadyMs);
  })) << "the file menu did not open; shown: " << ShownTitles();
  SaveScreen("real_display_desktop_recent_menu_" + WindowManagerName({GetParam(), 0}) + ".png");
  x.Key(XK_1);
  ASSERT_TRUE(WaitUntil(60000, [&] {
    return ReadText(fs::path(folder->path()) / "state/dravenfold/last-project") == other.string() + "\n";
  })) << "the Editor did not start again on the other project; shown: " << ShownTitles();
  ASSERT_TRUE(WaitUntil(60000, [&] { return !x.WindowsOf(editor.Pid()).empty(); }))
      << "the new start showed no window; shown: " << ShownTitles();
  // The other project heads the list, after only the stage its new start opened.
  const std::string list = ReadText(fs::path(folder->path()) / "state/dravenfold/recent-files");
  std::istringstream lines(list);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line)) << list;
  if (line.rfind("stage\t", 0) == 0) {
    EXPECT_EQ(line.rfind("stage\t" + other.string() + "/", 0), 0u) << list;
    ASSERT_TRUE(std::getline(lines, line)) << list;
  }
  EXPECT_EQ(line, "project\t" + other.string()) << list;
}

// A typed folder name that does not exist yet is taken by the new-project dialog, made, and the
// sample copied into it.
TEST_P(DesktopStart, ATypedNewFolderIsMadeForTheNewProject) {
  const fs::path made = fs::path(folder->path()) / "typedgame";
  StartInstalled(editor, "dravenfold-editor", {});
  if (HasFatalFailure()) return;
  ClickBoxButton(kChoiceTitle, kMakeNewButton, "real_display_desktop_choice_typed_" + WindowManagerName({GetParam(), 0}) + ".png");
  if (HasFatalFailure()) return;
  AnswerFolderDialog(kNewFolderTitle, "../typedgame");
  if (HasFatalFailure()) return;
  ASSERT_NE(MainWindow(60000), 0u) << "no main window on the new project; shown: " << ShownTitles();
  EXPECT_EQ(ReadText(made / "data/database/Class.dat"), ReadText(prefix + "/share/dravenfold/sample/data/database/Class.dat"));
}

TEST_P(DesktopStart, AFolderWithoutAProjectIsRefusedInABox) {
  const fs::path empty = fs::path(folder->path()) / "empty";
  fs::create_directory(empty);
  StartInstalled(editor, "dravenfold-editor", {empty.string()});
  if (HasFatalFailure()) return;
  ClickBoxButton(u8"エラー", 0, "real_display_desktop_editor_refused_" + WindowManagerName({GetParam(), 0}) + ".png");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(editor.WaitFor(kReadyMs)) << "the Editor did not end after the box; shown: " << ShownTitles();
  EXPECT_TRUE(WIFEXITED(editor.Status()) && WEXITSTATUS(editor.Status()) == 1) << editor.Status();
}

// The Game's choice screen by real clicks: 終了 ends it with 0 and nothing started; started again,
// a click on the last game played starts that game in the folder remembered.
TEST_P(DesktopStart, TheGameWithoutAProjectOffersTheLastGameInItsWindow) {
  const std::string wm = WindowManagerName({GetParam(), 0});
  const fs::path game = fs::path(folder->path()) / "game";
  fs::copy(prefix + "/share/dravenfold/sample", game, fs::copy_options::recursive);
  fs::create_directories(fs::path(folder->path()) / "state/dravenfold-game");
  std::ofstream(fs::path(folder->path()) / "state/dravenfold-game/last-game") << game.string() << "\n";
  for (const bool play : {false, true}) {
    SCOPED_TRACE(play ? "the last game" : "quit");
    OwnedChild choice;
    const XWindow window = StartGameChoice(choice);
    if (window == 0 || HasFailure()) return;
    if (!play) SaveScreen("real_display_desktop_game_choice_" + wm + ".png");
    const ScreenRect inside = x.Rect(window);
    // The last game's row runs across the top; 終了 stands centred near the bottom.
    x.Click(inside.x + inside.width / 2, play ? inside.y + kGameLastRowY : inside.y + kGameQuitY);
    if (!play) {
      ASSERT_TRUE(choice.WaitFor(kReadyMs)) << "the Game did not end by 終了; shown: " << ShownTitles();
      EXPECT_TRUE(WIFEXITED(choice.Status()) && WEXITSTATUS(choice.Status()) == 0) << choice.Status();
      EXPECT_FALSE(fs::exists(game / "Report_Game.txt"));
      continue;
    }
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadText(game / "Report_Game.txt").find("App : ver") != std::string::npos; }))
        << "the last game did not start; shown: " << ShownTitles();
    choice.End(10000);
  }
}

// The Game's choice screen by real keys: a folder of HOME with a data folder but not the Game's
// files is no game. Return enters it, Escape comes back, and a click on 終了 ends the Game: the
// folder holds only what it held, and no last game is remembered.
TEST_P(DesktopStart, TheGameNeverStartsAFolderThatIsNoGame) {
  const fs::path home = fs::path(folder->path()) / "home";
  const fs::path bare = home / "aaa-bare";  // the first folder of HOME, selected at the start
  fs::create_directories(bare / "data");
  OwnedChild choice;
  const XWindow window = StartGameChoice(choice);
  if (window == 0 || HasFailure()) return;
  int width = 0, height = 0;
  const std::vector<std::uint32_t> home0 = x.Pixels(window, &width, &height);
  x.Key(XK_Return);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.Pixels(window, &width, &height) != home0; }))
      << "Return changed nothing; shown: " << ShownTitles();
  SaveScreen("real_display_desktop_game_no_game_" + WindowManagerName({GetParam(), 0}) + ".png");
  EXPECT_EQ(choice.WaitFor(500), false) << "the Game ended or started instead of entering the folder";
  x.Key(XK_Escape);
  const ScreenRect inside = x.Rect(window);
  x.Click(inside.x + inside.width / 2, inside.y + kGameQuitY);
  ASSERT_TRUE(choice.WaitFor(kReadyMs)) << "the Game did not end by 終了; shown: " << ShownTitles();
  EXPECT_TRUE(WIFEXITED(choice.Status()) && WEXITSTATUS(choice.Status()) == 0) << choice.Status();
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(bare)) entries.push_back(entry.path().string());
  EXPECT_EQ(entries, std::vector<std::string>{(bare / "data").string()});
  EXPECT_FALSE(fs::exists(fs::path(folder->path()) / "state/dravenfold-game/last-game"));
}

// The Game's start refused in a box (a folder without a project named), then SIGTERM: the box
// ends with the Game instead of staying on the screen.
TEST_P(DesktopStart, TheStartFailureBoxEndsWithTheGame) {
  const fs::path empty = fs::path(folder->path()) / "empty";
  fs::create_directory(empty);
  OwnedChild game;
  StartInstalled(game, "dravenfold-game", {empty.string()});
  if (HasFatalFailure()) return;
  const XWindow box = x.WaitForWindow(u8"ドラベンフォルド2", kReadyMs);
  ASSERT_NE(box, 0u) << "no start-failure box; shown: " << ShownTitles();
  ASSERT_TRUE(x.WaitUntilDrawn(box, kReadyMs));
  SaveScreen("real_display_desktop_game_refused_" + WindowManagerName({GetParam(), 0}) + ".png");
  ASSERT_EQ(::kill(game.Pid(), SIGTERM), 0);
  ASSERT_TRUE(game.WaitFor(kReadyMs)) << "the Game did not end by SIGTERM";
  EXPECT_TRUE(x.WaitUntilGone(u8"ドラベンフォルド2", 5000)) << "the box stayed after the Game ended; shown: " << ShownTitles();
}

INSTANTIATE_TEST_SUITE_P(, DesktopStart, ::testing::Bool(), WindowManagerName);
