// The sample exported as a player gets it: `dravenfold-editor --export-game`, the archive
// unpacked in a fresh folder, the game started there by its launcher with the test's own home
// and data folders and no library path of the build, on the test's X server (with openbox and
// without a window manager), and played by real key events: Z on the title's 初めから, X from
// the formation to the world map, the walk along the road onto the first stage's site (4 x up,
// 2 x right: stepping onto it reads the stage file and asks), up and Z on 挑戦する, to the first
// stage's map. The screen must change at each scene, the stage file must be read from the
// unpacked folder, and the game must still run on the stage map.
// The same bundle played by a key script (DRAVENFOLD_KEY_SCRIPT, passed through play.sh) from
// the title to the first stage's first battle: the report in the player's data folder names
// the battle, the battle opens its background from the unpacked folder, and the running game
// maps no file of the build.
// Pictures: build/test_output/exported_game_{title,first_stage,battle}_{openbox,bare}.png.

#include "tests/real_display/editor_session.h"

#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/image_files.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sample's game name, the window's title.
constexpr const char* kTitle = u8"エンバークラウン";
// The Game reads the keyboard once a frame: a key is held for a few frames.
constexpr int kHoldMs = 150;
// The party walks one cell a tap; it stands still again well within this.
constexpr int kStepMs = 1000;

// The title to the first battle of the sample's first stage, by frames (60 a second): 初めから
// (the title's menu takes keys after about two seconds), the formation left, the walk to the
// first stage's site and 挑戦する, the opening message, then the preparation: 配置, the leader,
// his start cell, back twice, 攻略開始 and its confirmation (it starts on "no"). Each turn the
// cursor steps off the leader, 'decide' on the empty cell opens the map menu and its fourth row,
// ターン終了, is confirmed; the bandits walk up the road and the first reaches the leader in the
// enemies' third turn, where the battle scene waits for a command.
std::string FirstBattleScript() {
  std::string script = "wait 240\npress Z\nwait 60\npress X\nwait 90\n";
  for (const char* step : {"Up", "Up", "Up", "Up", "Right", "Right"}) script += std::string("press ") + step + "\nwait 30\n";
  script += "press Up\nwait 10\npress Z\nwait 200\npress Z\nwait 240\n";
  for (const char* key : {"Z", "Z", "Z", "X", "X"}) script += std::string("press ") + key + "\nwait 20\n";
  for (int i = 0; i < 5; ++i) script += "press Down\nwait 10\n";
  script += "press Z\nwait 20\npress Up\nwait 10\npress Z\nwait 200\n";
  for (int turn = 0; turn < 3; ++turn) {
    script += "press Right\nwait 10\npress Z\nwait 20\n";
    for (int i = 0; i < 3; ++i) script += "press Down\nwait 10\n";
    script += "press Z\nwait 20\npress Up\nwait 10\npress Z\nwait 900\n";
  }
  return script;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of the Game's report that note the play ("play: frame 608: stage map ...").
std::vector<std::string> PlayLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(ReadText(report));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("play: ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The files opened in the watched folders, by name (inotify, in the order they were opened).
class OpenedFiles {
 public:
  OpenedFiles() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~OpenedFiles() {
    if (m_fd >= 0) close(m_fd);
  }
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;

  bool Watch(const std::string& folder) { return m_fd >= 0 && inotify_add_watch(m_fd, folder.c_str(), IN_OPEN) >= 0; }
  // The names opened since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(m_fd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) names.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int m_fd;
};

// The share of the pixels two pictures of the same size do not have alike (1 when the sizes differ).
double ChangedShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i] ? 1 : 0;
  return static_cast<double>(changed) / static_cast<double>(a.size());
}

class ExportedGamePlay : public RealDisplayTest {
 protected:
  void SetUp() override {
    StartDisplayOnly();
    if (HasFatalFailure()) return;
    CopySampleProject(project);
    if (HasFatalFailure()) return;
    const ProgramRun exported =
        RunProgram(DRAVENFOLD_EDITOR_PROGRAM, {"--export-game", folder->path() + "/out", project});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::istringstream lines(exported.out);
    std::string bundle, archive;
    std::getline(lines, bundle);
    std::getline(lines, archive);
    const std::string unpacked = folder->path() + "/player";
    fs::create_directories(unpacked);
    const ProgramRun tar = RunProgram("/usr/bin/tar", {"-xzf", archive, "-C", unpacked});
    ASSERT_EQ(tar.exitCode, 0) << tar.err;
    player = unpacked + "/" + fs::path(bundle).filename().string();
    ASSERT_TRUE(fs::is_regular_file(player + "/play.sh"));
    // The export is the only copy the game may read.
    fs::remove_all(project);
    fs::remove_all(folder->path() + "/out");
  }
  void TearDown() override {
    game.End(2000);
    RealDisplayTest::TearDown();
  }

  std::string Picture(const char* scene) const {
    return std::string("exported_game_") + scene + "_" + (GetParam() ? "openbox" : "bare") + ".png";
  }
  void SaveWindow(XWindow window, const char* scene) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = x.Pixels(window, &width, &height);
    const fs::path output = fs::path(DRAVENFOLD_BINARY_DIR) / "test_output";
    fs::create_directories(output);
    std::ofstream(output / Picture(scene), std::ios::binary) << MakePng(width, height, 24, pixels);
  }
  // A key, then the wait until most of the window's picture is another than `before`.
  bool KeyChangesTheScene(XWindow window, unsigned long key, const std::vector<std::uint32_t>& before) {
    x.Key(key, {}, kHoldMs);
    return WaitUntil(kReadyMs, [&] {
      int width = 0, height = 0;
      return ChangedShare(x.Pixels(window, &width, &height), before) > 0.3;
    });
  }
  // The test's own environment for the player: its data folder, no library path or preloads of
  // the build, no sound device.
  std::vector<std::string> PlayerEnvironment(const std::string& data) const {
    std::vector<std::string> environment = SessionEnvironment();
    for (const std::string& own : {"XDG_DATA_HOME=" + data, std::string("LD_LIBRARY_PATH="), std::string("LD_PRELOAD="),
                                   std::string("SDL_AUDIODRIVER=dummy")})
      environment.push_back(own);
    return environment;
  }
  std::vector<std::uint32_t> Shown(XWindow window) const {
    int width = 0, height = 0;
    return x.Pixels(window, &width, &height);
  }

  std::string player;
  OwnedChild game;
};

TEST_P(ExportedGamePlay, UnpackedGameIsPlayedFromTheTitleToTheFirstStagesMap) {
  OpenedFiles opened;
  ASSERT_TRUE(opened.Watch(player + "/data/stg"));
  const std::string data = folder->path() + "/data";
  std::string error;
  ASSERT_TRUE(game.Start(player + "/play.sh", {}, PlayerEnvironment(data), true, &error)) << error;
  XWindow window = 0;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    window = x.WaitForWindow(kTitle, 1000);
    return window && x.WaitUntilDrawn(window, 1000);
  })) << "the title did not come" << (game.Poll() ? "; the game has ended" : "");
  SaveWindow(window, "title");
  // Without a window manager the keyboard goes where the pointer is.
  const ScreenRect rect = x.Rect(window);
  x.Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(window); })) << "the game never had the keyboard";
  EXPECT_TRUE(opened.Take().empty()) << "no stage is read at the title";

  ASSERT_TRUE(KeyChangesTheScene(window, XK_z, Shown(window))) << "初めから: the title stayed";
  ASSERT_TRUE(x.WaitUntilDrawn(window, kReadyMs));
  ASSERT_TRUE(KeyChangesTheScene(window, XK_x, Shown(window))) << "the formation stayed";
  // The world map's water moves: it is given time to fade in, not waited for to stand still.
  std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  for (unsigned long key : {XK_Up, XK_Up, XK_Up, XK_Up, XK_Right, XK_Right}) {
    x.Key(key, {}, kHoldMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
  }
  const std::vector<std::string> read = opened.Take();
  ASSERT_EQ(std::set<std::string>(read.begin(), read.end()), std::set<std::string>{"Stage01.stg2"})
      << "the first stage's file was not read from the unpacked game on stepping onto its site";
  const std::vector<std::uint32_t> worldMap = Shown(window);
  x.Key(XK_Up, {}, kHoldMs);
  ASSERT_TRUE(KeyChangesTheScene(window, XK_z, worldMap)) << "挑戦する: the world map stayed";
  x.WaitUntilDrawn(window, 5000);  // after its fade-in; the map's units may move
  SaveWindow(window, "first_stage");
  EXPECT_FALSE(game.Poll()) << "the game ended on the stage map";
  EXPECT_TRUE(fs::is_directory(data + "/" + fs::path(player).filename().string())) << "the player's data folder";
}

TEST_P(ExportedGamePlay, UnpackedGameIsPlayedByAKeyScriptToTheFirstBattle) {
  OpenedFiles opened;
  ASSERT_TRUE(opened.Watch(player + "/image/back"));
  const std::string script = folder->path() + "/first_battle.keys";
  std::ofstream(script, std::ios::binary) << FirstBattleScript();
  const std::string data = folder->path() + "/data";
  std::vector<std::string> environment = PlayerEnvironment(data);
  environment.push_back("DRAVENFOLD_KEY_SCRIPT=" + script);
  std::string error;
  ASSERT_TRUE(game.Start(player + "/play.sh", {}, environment, true, &error)) << error;
  XWindow window = 0;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    window = x.WaitForWindow(kTitle, 1000);
    return window && x.WaitUntilDrawn(window, 1000);
  })) << "the title did not come" << (game.Poll() ? "; the game has ended" : "");
  const std::string report = data + "/" + fs::path(player).filename().string() + "/Report_Game.txt";
  // The script's keys run at the frame rate: the battle comes about a minute in.
  std::vector<std::string> play;
  const bool battle = WaitUntil(180000, [&] {
    play = PlayLines(report);
    return game.Poll() || (!play.empty() && EndsWith(play.back(), ": battle"));
  });
  std::string noted;
  for (const std::string& line : play) noted += "\n  " + line;
  ASSERT_TRUE(battle && !game.Poll()) << "no battle in the report, or the game ended; the play:" << noted;
  ASSERT_GE(play.size(), 5u) << noted;
  EXPECT_TRUE(EndsWith(play[1], ": title")) << noted;
  EXPECT_TRUE(EndsWith(play[2], ": formation")) << noted;
  EXPECT_TRUE(EndsWith(play[3], ": world map")) << noted;
  EXPECT_NE(play[4].find(": stage map \""), std::string::npos) << noted;
  // The scene is noted as it comes; its pictures load just after.
  std::vector<std::string> backs;
  WaitUntil(10000, [&] {
    for (std::string& name : opened.Take()) backs.push_back(std::move(name));
    return !backs.empty();
  });
  EXPECT_EQ(std::set<std::string>(backs.begin(), backs.end()), std::set<std::string>{"Back_Grass.png"})
      << "the battle's background was not read from the unpacked game";
  // The battle's command menu waits for a key: the picture stands still.
  x.WaitUntilDrawn(window, 5000);
  SaveWindow(window, "battle");
  const std::string maps = ReadText("/proc/" + std::to_string(game.Pid()) + "/maps");
  ASSERT_NE(maps.find(player + "/lib/libSDL2-2.0.so.0"), std::string::npos) << "SDL2 not mapped from the bundle";
  // The test's folders lie in the build tree: only the unpacked game's own files may be mapped from it.
  std::istringstream mapped(maps);
  for (std::string line; std::getline(mapped, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.rfind(player + "/", 0) == 0) continue;
    EXPECT_NE(path.rfind(DRAVENFOLD_BINARY_DIR, 0), 0u) << path << " of the build is mapped";
    EXPECT_NE(path.rfind(DRAVENFOLD_SOURCE_DIR, 0), 0u) << path << " of the sources is mapped";
  }
  EXPECT_FALSE(game.Poll()) << "the game ended in the battle";
}

// A player whose data folder cannot be written: the game says so in a box under its own title
// (its picture: exported_game_unwritable_*.png, naming the folder), ends with status 1 once the
// box is answered, and has written nothing into its own folder. The data folder lies under a
// plain file, which no user can write through, root included.
TEST_P(ExportedGamePlay, AnUnwritableDataFolderIsNamedInABoxAndNothingIsWrittenIntoTheGame) {
  std::ofstream(folder->path() + "/a-file") << "x";
  std::set<std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(player)) before.insert(entry.path().string());
  std::string error;
  ASSERT_TRUE(game.Start(player + "/play.sh", {}, PlayerEnvironment(folder->path() + "/a-file/data"), true, &error)) << error;
  ClickBoxButton(kTitle, 0, Picture("unwritable"));
  if (HasFatalFailure()) return;
  ASSERT_TRUE(game.WaitFor(kReadyMs)) << "the game did not end after its box";
  EXPECT_TRUE(WIFEXITED(game.Status()) && WEXITSTATUS(game.Status()) == 1) << game.Status();
  std::set<std::string> after;
  for (const auto& entry : fs::recursive_directory_iterator(player)) after.insert(entry.path().string());
  EXPECT_EQ(after, before) << "the game wrote into its own folder";
}

// The same game on a desktop whose X server offers GL but whose Mesa drivers cannot be loaded
// (LIBGL_DRIVERS_PATH names an empty folder): the game draws with SDL's software renderer, its
// title comes and takes keys. Picture: exported_game_no_gl_driver_*.png.
class ExportedGameWithoutGlDrivers : public ExportedGamePlay {
 protected:
  void SetUp() override {
    server.OfferGl();
    ExportedGamePlay::SetUp();
  }
};

TEST_P(ExportedGameWithoutGlDrivers, TheTitleIsDrawnAndTakesKeys) {
  const std::string drivers = folder->path() + "/no-drivers";
  fs::create_directories(drivers);
  std::vector<std::string> environment = PlayerEnvironment(folder->path() + "/data");
  environment.push_back("LIBGL_DRIVERS_PATH=" + drivers);
  // In the sanitizer build: SDL's GL renderer, refused by the driver, unloads the GL libraries with
  // a block of theirs still held, which the leak check then reports from an unknown module under
  // the Game's renderer set-up. Allocations are traced through that module's frames (the slow
  // unwinder) so that the set-up can be named; the leak check keeps watching everything else.
  const std::string suppressions = folder->path() + "/leak_suppressions_without_gl.txt";
  std::ofstream(suppressions) << ReadText(DRAVENFOLD_LEAK_SUPPRESSIONS)
                              << "leak:GameWindowBackend::CreateRenderer\n";
  for (std::string& variable : environment) {
    if (variable.rfind("LSAN_OPTIONS=", 0) == 0)
      variable = "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions;
    if (variable.rfind("ASAN_OPTIONS=", 0) == 0) variable += ":fast_unwind_on_malloc=0";
  }
  std::string error;
  ASSERT_TRUE(game.Start(player + "/play.sh", {}, environment, true, &error)) << error;
  XWindow window = 0;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
    window = x.WaitForWindow(kTitle, 1000);
    return game.Poll() || (window && x.WaitUntilDrawn(window, 1000));
  }));
  ASSERT_FALSE(game.Poll()) << "the game ended with status " << game.Status();
  ASSERT_NE(window, 0u);
  SaveWindow(window, "no_gl_driver");
  const ScreenRect rect = x.Rect(window);
  x.Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return x.HasFocus(window); })) << "the game never had the keyboard";
  EXPECT_TRUE(KeyChangesTheScene(window, XK_z, Shown(window))) << "初めから: the title stayed";
  EXPECT_FALSE(game.Poll()) << "the game ended with status " << game.Status();
}

INSTANTIATE_TEST_SUITE_P(, ExportedGameWithoutGlDrivers, ::testing::Bool(), WindowManagerName);

INSTANTIATE_TEST_SUITE_P(, ExportedGamePlay, ::testing::Bool(), WindowManagerName);

}  // namespace
