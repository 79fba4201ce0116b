// The sample exported as a player gets it: `dravenfold-editor --export-game`, the archive
// unpacked in a fresh folder, the game started there by its launcher with the test's own home
// and data folders and no library path of the build, on the test's X server (with openbox and
// without a window manager), and played by real key events: Z on the title's 初めから, X from
// the formation to the world map, the walk along the road onto the first stage's site (4 x up,
// 2 x right: stepping onto it reads the stage file and asks), up and Z on 挑戦する, to the first
// stage's map. The screen must change at each scene, the stage file must be read from the
// unpacked folder, and the game must still run on the stage map.
// Pictures: build/test_output/exported_game_{title,first_stage}_{openbox,bare}.png.

#include "tests/real_display/editor_session.h"

#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/support/image_files.h"
#include "tests/support/program_run.h"

#include <X11/keysym.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
  std::vector<std::string> environment = SessionEnvironment();
  const std::string data = folder->path() + "/data";
  for (const std::string& own : {"XDG_DATA_HOME=" + data, std::string("LD_LIBRARY_PATH="), std::string("LD_PRELOAD="),
                                 std::string("SDL_AUDIODRIVER=dummy")})
    environment.push_back(own);
  std::string error;
  ASSERT_TRUE(game.Start(player + "/play.sh", {}, environment, true, &error)) << error;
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

INSTANTIATE_TEST_SUITE_P(, ExportedGamePlay, ::testing::Bool(), WindowManagerName);

}  // namespace
