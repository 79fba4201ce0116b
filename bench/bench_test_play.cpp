// A test play's start beside the Game's own, on an X server of the benchmark's own (Xvfb on a free
// display from :40 to :69, no window manager):
// - BM_TestPlayVsGameOnXServer: the Editor runs on a copy of the sample with its last stage open;
//   in each turn F5 is pressed on its main window (a real key event), and the time is the press to
//   the started Game's first frame, which saves the stage and starts the Game; then this build's
//   Game is started on the same project by itself, exec to its first frame. Fifteen turns each:
//   "test_play_ms" and "game_ms" are the medians, "test_play_ratio" the first over the second
//   (the goal is at most 1.1); "to_game_main_ms" is the median of the press to the started Game's
//   main(), the Editor's part (the stage saved durably, the Game spawned) with the Game's loading.
//   Both Games run with DRAVENFOLD_FIRST_FRAME_EXIT=1 and so end after their first frame.

#include "bench/piped_child.h"
#include "bench/side_by_side.h"
#include "bench/x_map_watch.h"
#include "tests/real_display/x_client.h"
#include "tests/real_display/x_server.h"
#include "tests/support/child_processes.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kReadyMs = 30000;

// Each test play's time from the key press to the started Game's main(): the Editor's part.
std::vector<double> gHandOverMs;

// Copies the sample into `folder` without what a run leaves beside it; empty, with the benchmark
// skipped, when it could not.
std::string SampleCopy(benchmark::State& state, const TempFolder& folder) {
  const std::string project = folder.path() + "/project";
  std::error_code error;
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, project, fs::copy_options::recursive, error);
  for (const char* left : {"Report_Editor.txt", "EC_Editor.txt", "Report_Game.txt", "EC_Game.txt"})
    fs::remove_all(fs::path(project) / left, error);
  if (fs::exists(fs::path(project) / "data/stg/Stage01.stg2")) return project;
  state.SkipWithError("the sample could not be copied");
  return "";
}

// F5 on the Editor's main window to the started Game's first frame, in milliseconds; -1 when no
// frame came. Waits until the Editor has seen that Game end, so that the next F5 starts another.
double TestPlayOnce(XClient& x, XWindow main, PipedChild& editor) {
  const ScreenRect rect = x.Rect(main);
  // A click in the status bar gives the main window the keyboard.
  x.Click(rect.x + 120, rect.bottom() - 6);
  if (!WaitUntil(kReadyMs, [&] { return x.HasFocus(main); })) return -1;
  const long long pressed = SteadyMicros();
  x.Key(XK_F5);
  const long long gameMain = editor.NextMark("phase main ", 60000);
  const long long first = editor.NextMark("first-frame ", 60000);
  if (gameMain > 0) gHandOverMs.push_back(static_cast<double>(gameMain - pressed) / 1e3);
  if (first < 0) return -1;
  if (!WaitUntil(kReadyMs, [&] { return ChildRunning(editor.pid(), "dravenfold-game", true) == 0; })) return -1;
  return static_cast<double>(first - pressed) / 1e3;
}

// Exec of this build's Game on `project` to its first frame, in milliseconds; -1 without one.
double GameOnce(const std::string& project, const std::vector<std::string>& env) {
  PipedChild game;
  const long long start = SteadyMicros();
  if (!game.Start({DRAVENFOLD_GAME_PROGRAM, project}, env)) return -1;
  const long long first = game.NextMark("first-frame ", 60000);
  game.End();
  return first < 0 ? -1 : static_cast<double>(first - start) / 1e3;
}

void BM_TestPlayVsGameOnXServer(benchmark::State& state) {
  XServer server;
  if (!StartBenchXServer(state, server)) return;
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  const std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  std::error_code error;
  fs::create_directories(folder.path() + "/home", error);
  XClient x;
  if (!x.Open(server.name())) {
    state.SkipWithError("the display could not be opened");
    return;
  }
  const std::vector<std::string> env{"DISPLAY=" + server.name(),
                                     "QT_QPA_PLATFORM=xcb",
                                     "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy",
                                     "HOME=" + folder.path() + "/home",
                                     "XDG_CONFIG_HOME=" + folder.path() + "/home/config",
                                     "XDG_CACHE_HOME=" + folder.path() + "/home/cache",
                                     "DRAVENFOLD_FIRST_FRAME_EXIT=1", "DRAVENFOLD_START_PHASES=1"};
  PipedChild editor;
  if (!editor.Start({DRAVENFOLD_EDITOR_PROGRAM, project}, env)) {
    state.SkipWithError("the Editor did not start");
    return;
  }
  // The sample's settings open its first stage.
  const XWindow main = x.WaitForWindow("Stage01", kReadyMs);
  if (!main || !x.WaitUntilDrawn(main, kReadyMs)) {
    state.SkipWithError("the Editor showed no stage");
    return;
  }
  editor.SkipOutput();  // the Editor's own start marks
  const std::vector<Contender> contenders{{"test_play", [&] { return TestPlayOnce(x, main, editor); }},
                                          {"game", [&] { return GameOnce(project, env); }}};
  for (auto _ : state)
    if (!RunSideBySide(state, contenders, kStartupRounds)) return;
  if (!gHandOverMs.empty()) {
    std::sort(gHandOverMs.begin(), gHandOverMs.end());
    state.counters["to_game_main_ms"] = gHandOverMs[gHandOverMs.size() / 2];
  }
}
BENCHMARK(BM_TestPlayVsGameOnXServer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
