// The Editor program's quit on a copy of the sample, each beside its goal in the same run:
// - BM_EditorQuitNothingToSave (offscreen): the Editor is started, left until it listens for
//   test-play notices and its put-off pictures are in, then asked to stop (SIGTERM, which closes
//   it as its close box does). The benchmark's time is the request to the process's end.
//   Quitting writes the Editor's settings and the common variable names, each durably (written
//   beside, synced, renamed, the folder synced): "writes_ms" is what those two writes cost when
//   made alone just before, in the same folders, and "over_writes_ms" the quit's time over them,
//   the part of the quit that is the Editor's own; "goal_ms" is its goal and "margin_ms" the goal
//   less it.
// - BM_EditorQuitWithStageToSave (on an X server of the benchmark's own, Xvfb on a free display
//   from :40 to :69): a chip is put on the open stage with the pointer, the Editor is asked to
//   stop, and its save question is answered はい with a click. The benchmark's time is the
//   button's release to the process's end; the durable writes are the stage's file beside the two
//   above, and "question_ms" is the request to the answer (not counted).
// With DRAVENFOLD_BENCH_BASELINE naming a folder holding an earlier build's dravenfold-editor,
// each iteration quits that one the same way too: "baseline_ms" and "baseline_over_writes_ms".
// Run with --benchmark_repetitions=N and quote the medians.

#include "platform/fs/file_io.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/copy_data.h"
#include "tests/real_display/box_buttons.h"
#include "tests/real_display/x_client.h"
#include "tests/real_display/x_server.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

double MillisSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The files every quit writes, as the Editor names them; a quit that saves the stage writes its
// file too.
const std::vector<std::string> kQuitWrites = {"e_data\\EditConfig.dat", "data\\GValInfo.dat"};
constexpr const char* kStageFile = "data\\stg\\Stage01.stg2";
constexpr double kGoalMs = 100, kGoalWithStageMs = 150;

// Writes the bytes of each of `files` durably under a name of its own beside it, as the Editor's
// safe save does; the time in milliseconds, negative when a write failed.
double DurableWritesAlone(const std::string& project, const std::vector<std::string>& files) {
  const fs::path before = fs::current_path();
  fs::current_path(project);
  double ms = 0;
  for (const std::string& file : files) {
    std::string host = file;
    for (char& c : host)
      if (c == '\\') c = '/';
    std::ifstream in(host, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = std::chrono::steady_clock::now();
    HANDLE out = FileCreateWrite(file + ".bench");
    bool ok = out && FileWrite(out, bytes.data(), bytes.size());
    ok = out && FileClose(out) && ok;
    ms += MillisSince(start);
    if (!ok) ms = -1e9;
  }
  fs::current_path(before);
  return ms;
}

// One quit: the durable writes alone, the quit's time and the time to its question (none: 0);
// `failure` names what went wrong, or is null.
struct QuitRun {
  double writes = 0;
  double quit = 0;
  double question = 0;
  const char* failure = nullptr;
};

// The sums of a program's quits over the iterations.
struct QuitSums {
  double writes = 0, quits = 0, questions = 0;
  void Add(const QuitRun& run) {
    writes += run.writes;
    quits += run.quit;
    questions += run.question;
  }
};

// The Editor under test, then the earlier build's (DRAVENFOLD_BENCH_BASELINE) when named.
std::vector<std::string> EditorPrograms() {
  std::vector<std::string> programs{DRAVENFOLD_EDITOR_PROGRAM};
  if (const char* folder = std::getenv("DRAVENFOLD_BENCH_BASELINE"))
    if (*folder && fs::exists(fs::path(folder) / "dravenfold-editor")) programs.push_back((fs::path(folder) / "dravenfold-editor").string());
  return programs;
}

// The averages of the Editor's quits, its own part over the writes beside the goal, and the
// baseline's quit and own part when it ran.
void SetQuitCounters(benchmark::State& state, const std::vector<QuitSums>& sums, double goalMs) {
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  const double own = (sums[0].quits - sums[0].writes) / n;
  state.counters["writes_ms"] = sums[0].writes / n;
  state.counters["over_writes_ms"] = own;
  state.counters["goal_ms"] = goalMs;
  state.counters["margin_ms"] = goalMs - own;
  if (sums[0].questions > 0) state.counters["question_ms"] = sums[0].questions / n;
  if (sums.size() < 2) return;
  state.counters["baseline_ms"] = sums[1].quits / n;
  state.counters["baseline_over_writes_ms"] = (sums[1].quits - sums[1].writes) / n;
}

// Each iteration quits the Editor, then the baseline's, by `quit`; the iteration's time is the
// Editor's quit. The first failure skips the benchmark.
void RunQuits(benchmark::State& state, double goalMs, const std::function<QuitRun(const std::string&)>& quit) {
  const std::vector<std::string> programs = EditorPrograms();
  std::vector<QuitSums> sums(programs.size());
  for (auto _ : state) {
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const QuitRun run = quit(programs[k]);
      if (run.failure) {
        state.SkipWithError(run.failure);
        return;
      }
      if (k == 0) state.SetIterationTime(run.quit / 1e3);
      sums[k].Add(run);
    }
  }
  SetQuitCounters(state, sums, goalMs);
}

// Copies the sample into `folder`; empty, with the benchmark skipped, when it could not.
std::string SampleCopy(benchmark::State& state, const TempFolder& folder) {
  const std::string project = folder.path() + "/project";
  std::error_code error;
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, project, fs::copy_options::recursive, error);
  if (!error) return project;
  state.SkipWithError("the sample could not be copied");
  return "";
}

// Ends a program that did not end by itself.
QuitRun Failed(ChildProcess& editor, const char* failure) {
  kill(editor.Pid(), SIGKILL);
  editor.WaitFor(5000);
  QuitRun run;
  run.failure = failure;
  return run;
}

QuitRun QuitWithNothingToSave(const std::string& program, const std::string& project) {
  ChildProcess editor;
  std::string reason;
  QuitRun run;
  if (!editor.Start(program, {project}, {"QT_QPA_PLATFORM=offscreen"}, &reason)) {
    run.failure = "the Editor did not start";
    return run;
  }
  const std::string socket = CopyDataSocketPath("DravenfoldWorkbench2_Editor");
  for (int i = 0; i < 600 && !fs::exists(socket) && !editor.Poll(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  run.writes = DurableWritesAlone(project, kQuitWrites);
  const auto start = std::chrono::steady_clock::now();
  kill(editor.Pid(), SIGTERM);
  const bool ended = editor.WaitFor(60000);
  run.quit = MillisSince(start);
  if (!ended) return Failed(editor, "the Editor did not end");
  if (run.writes < 0) return Failed(editor, "the durable writes failed");
  return run;
}

void BM_EditorQuitNothingToSave(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  const std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  RunQuits(state, kGoalMs, [&](const std::string& program) { return QuitWithNothingToSave(program, project); });
}
BENCHMARK(BM_EditorQuitNothingToSave)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Waits for the window whose title holds `part` and for its whole picture; 0 when none came.
XWindow DrawnWindow(const XClient& x, const std::string& part) {
  const XWindow window = x.WaitForWindow(part, 30000);
  return window && x.WaitUntilDrawn(window, 30000) ? window : 0;
}

// Clicks the first button of the box titled `title` once its buttons are drawn; `released` is
// when the button was let go, which the box answers.
bool ClickFirstButton(XClient& x, const std::string& title, std::chrono::steady_clock::time_point& released) {
  const XWindow box = x.WaitForWindow(title, 30000);
  if (!box) return false;
  std::vector<ScreenRect> buttons;
  WaitUntil(30000, [&] {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = x.Pixels(box, &width, &height);
    buttons = FindBottomButtons(pixels, width, height);
    return !buttons.empty();
  });
  if (buttons.empty()) return false;
  const ScreenRect inside = x.Rect(box);
  x.MoveTo(inside.x + buttons[0].x + buttons[0].width / 2, inside.y + buttons[0].y + buttons[0].height / 2);
  x.Button(1, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  released = std::chrono::steady_clock::now();
  x.Button(1, false);
  return true;
}

// Chip `chip` of the open stage's palette put on a cell of its map, the stage then marked unsaved
// in the main window's title (the cell must hold another chip).
bool ChangeTheStage(XClient& x, int chip) {
  constexpr int kCell = 32, kPaletteBar = 28, kMapTop = 48;
  const XWindow palette = DrawnWindow(x, u8"マップチップパレット");
  const XWindow main = DrawnWindow(x, "Stage01");
  if (!palette || !main) return false;
  const ScreenRect chips = x.Rect(palette), map = x.Rect(main);
  x.Click(chips.x + chip * kCell + kCell / 2, chips.y + kPaletteBar + kCell / 2);
  x.Click(map.x + 3 * kCell + kCell / 2, map.y + kMapTop + 2 * kCell + kCell / 2);
  return WaitUntil(30000, [&] { return x.Title(main).find("*data") != std::string::npos; });
}

QuitRun QuitWithStageToSave(const std::string& program, const std::string& project, XClient& x,
                            const std::vector<std::string>& env, int chip) {
  std::vector<std::string> writes = kQuitWrites;
  writes.push_back(kStageFile);
  const std::string stageHost = project + "/data/stg/Stage01.stg2";
  ChildProcess editor;
  std::string reason;
  QuitRun run;
  if (!editor.Start(program, {project}, env, &reason)) {
    run.failure = "the Editor did not start";
    return run;
  }
  if (!ChangeTheStage(x, chip)) return Failed(editor, "the stage could not be changed");
  // The put-off pictures are in well before this.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  run.writes = DurableWritesAlone(project, writes);
  std::error_code error;
  const auto stageBefore = fs::last_write_time(stageHost, error);
  const auto request = std::chrono::steady_clock::now();
  kill(editor.Pid(), SIGTERM);
  std::chrono::steady_clock::time_point start;
  if (!ClickFirstButton(x, u8"保存確認", start)) return Failed(editor, "no save question came");
  run.question = std::chrono::duration<double, std::milli>(start - request).count();
  const bool ended = editor.WaitFor(60000);
  run.quit = MillisSince(start);
  if (!ended) return Failed(editor, "the Editor did not end");
  if (run.writes < 0) return Failed(editor, "the durable writes failed");
  if (fs::last_write_time(stageHost, error) == stageBefore) return Failed(editor, "the stage was not saved");
  return run;
}

void BM_EditorQuitWithStageToSave(benchmark::State& state) {
  XServer server;
  std::string reason;
  if (!server.Start(40, 69, false, &reason)) {
    state.SkipWithError(("no X server: " + reason).c_str());
    return;
  }
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  const std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  XClient x;
  std::error_code error;
  fs::create_directories(folder.path() + "/home", error);
  if (!x.Open(server.name())) {
    state.SkipWithError("the display could not be opened");
    return;
  }
  const std::vector<std::string> env{"DISPLAY=" + server.name(), "QT_QPA_PLATFORM=xcb", "HOME=" + folder.path() + "/home",
                                     "XDG_CONFIG_HOME=" + folder.path() + "/home/config"};
  int round = 0;
  RunQuits(state, kGoalWithStageMs, [&](const std::string& program) {
    // Each quit saves another chip on the same cell.
    return QuitWithStageToSave(program, project, x, env, 1 + round++ % 4);
  });
}
BENCHMARK(BM_EditorQuitWithStageToSave)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
