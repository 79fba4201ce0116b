// The real Editor program on a copy of the sample, from the spawn to its first window painted:
// - BM_EditorToFirstPaint: the Editor started with DRAVENFOLD_FIRST_PAINT_EXIT=1 (it marks its
//   steps on standard output and quits after the first paint), on Qt's offscreen platform unless
//   QT_QPA_PLATFORM names another. The benchmark's time is spawn to first paint; the counters
//   split it: "to_main_ms" (loading the program), "qapplication_ms" (Qt's set-up),
//   "before_load_ms" (logs, lock, menus, sound), "project_load_ms", "windows_ms" (the frame and
//   the main dialog made and shown), "to_paint_ms" (until the paint has been delivered);
//   "process_cpu_ms" is the process's processor time up to its exit.
// - BM_WindowMappedEditorVsMapEditor: only with DISPLAY set and DRAVENFOLD_BENCH_MAP_EDITOR
//   naming another map editor's program (one that opens a .tmx file given as its argument):
//   both are launched in turn, five times each, from exec to their first top-level window
//   mapped on that X server and lying on its screen (seen through the root window's map
//   notices; the Editor's frame window, parked outside the screen, does not count); each process is then
//   ended. "editor_ms" and "other_ms" are the medians, "ratio" the first over the second, all
//   from the same run. The other program opens a 64 x 64 map on the sample's map chips.
// - BM_EditorVsBareQt: the Editor to its first paint (as above) beside a bare Qt widget program
//   showing a 640 x 480 window to its own first paint (bench/minimal_qt_window), offscreen,
//   launched in turn fifteen times each: "editor_ms" and "bare_qt_ms" are the medians,
//   "editor_ratio" the first over the second.
// - BM_WindowMappedEditorVsBareQt: the same two from exec to their first top-level window mapped
//   on an X server of the benchmark's own (Xvfb on a free display from :40 to :69, no window
//   manager), each process then ended.
// Both add "baseline_ms" and "baseline_ratio" for an earlier build's Editor when
// DRAVENFOLD_BENCH_BASELINE names its folder, and run the bare program with --menu-bar in the
// same turns: the same window under the Editor's menu titles and a status line, the least a
// window with Japanese text does ("text_floor_ms"; "text_floor_ratio" over the bare window,
// "editor_over_text_floor" the Editor's median over it).
// Run with --benchmark_repetitions=N on a busy machine and quote the medians.

#include "bench/piped_child.h"
#include "bench/side_by_side.h"
#include "bench/x_map_watch.h"
#include "tests/real_display/x_server.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>


namespace {

// The copy's path; empty, with the benchmark skipped, when the sample could not be copied.
std::string SampleCopy(benchmark::State& state, const TempFolder& folder) {
  std::string target = folder.path() + "/project";
  std::error_code error;
  std::filesystem::copy(DRAVENFOLD_SAMPLE_FOLDER, target, std::filesystem::copy_options::recursive, error);
  for (const char* left : {"user_data", "Report_Editor.txt", "EC_Editor.txt"})
    std::filesystem::remove_all(std::filesystem::path(target) / left, error);
  if (!error) return target;
  state.SkipWithError("the sample could not be copied");
  return "";
}

// The marks "NAME <micros>" of the Editor's output.
std::map<std::string, long long> Marks(const std::string& text) {
  std::map<std::string, long long> marks;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    std::size_t space = line.rfind(' ');
    if (space != std::string::npos) marks[line.substr(0, space)] = std::atoll(line.c_str() + space + 1);
    at = end + 1;
  }
  return marks;
}

void BM_EditorToFirstPaint(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  std::vector<std::string> extra{"DRAVENFOLD_FIRST_PAINT_EXIT=1"};
  if (!std::getenv("QT_QPA_PLATFORM")) extra.push_back("QT_QPA_PLATFORM=offscreen");
  const char* steps[][2] = {{"to_main_ms", "phase main"},
                            {"qapplication_ms", "phase qapplication"},
                            {"before_load_ms", "phase project-load-start"},
                            {"project_load_ms", "phase project-loaded"},
                            {"windows_ms", "phase windows-made"},
                            {"to_paint_ms", "first-paint"}};
  std::map<std::string, double> sums;
  for (auto _ : state) {
    PipedChild child;
    long long start = SteadyMicros();
    if (!child.Start({DRAVENFOLD_EDITOR_PROGRAM, project}, extra, true)) {
      state.SkipWithError("the Editor did not start");
      return;
    }
    std::map<std::string, long long> marks = Marks(child.ReadAll());
    double cpu = child.Reap();
    long long before = start;
    for (const auto& step : steps) {
      auto found = marks.find(step[1]);
      if (found == marks.end() || cpu < 0) {
        state.SkipWithError((std::string("the Editor ended without the mark ") + step[1]).c_str());
        return;
      }
      sums[step[0]] += static_cast<double>(found->second - before) / 1e3;
      before = found->second;
    }
    state.SetIterationTime(static_cast<double>(marks["first-paint"] - start) / 1e6);
    sums["process_cpu_ms"] += cpu;
  }
  for (const auto& sum : sums) state.counters[sum.first] = benchmark::Counter(sum.second, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditorToFirstPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A 64 x 64 map of 32-pixel tiles on the sample's map chips (8 x 2 tiles).
std::string WriteMap(const std::string& folder) {
  std::string map = folder + "/map.tmx";
  std::ofstream out(map, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"64\" height=\"64\" "
         "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
         " <tileset firstgid=\"1\" name=\"chips\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"16\" columns=\"8\">\n"
         "  <image source=\"MapChip.png\" width=\"256\" height=\"64\"/>\n"
         " </tileset>\n"
         " <layer id=\"1\" name=\"ground\" width=\"64\" height=\"64\">\n"
         "  <data encoding=\"csv\">\n";
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      out << 1 + (x * 7 + y * 3) % 16;
      if (x < 63 || y < 63) out << ',';
    }
    out << '\n';
  }
  out << "</data>\n </layer>\n</map>\n";
  std::error_code error;
  std::filesystem::copy_file(std::string(DRAVENFOLD_SAMPLE_FOLDER) + "/image/MapChip.png", folder + "/MapChip.png", error);
  return error ? std::string() : map;
}

// Exec to the first top-level window mapped, in milliseconds; the process is then ended. -1
// when no window came within a minute.
double MappedAfter(MapWatch& watch, const std::vector<std::string>& args, const std::vector<std::string>& extra) {
  watch.Clear();
  PipedChild child;
  long long start = SteadyMicros();
  if (!child.Start(args, extra, true)) return -1;
  long long mapped = watch.NextTopLevelMap(60000);
  kill(child.pid(), SIGKILL);
  child.Reap();
  return mapped < 0 ? -1 : static_cast<double>(mapped - start) / 1e3;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_WindowMappedEditorVsMapEditor(benchmark::State& state) {
  const char* other = std::getenv("DRAVENFOLD_BENCH_MAP_EDITOR");
  if (!std::getenv("DISPLAY") || !other) {
    state.SkipWithError("needs DISPLAY and DRAVENFOLD_BENCH_MAP_EDITOR");
    return;
  }
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  std::string map = WriteMap(folder.path());
  MapWatch watch;
  if (project.empty() || map.empty() || !watch.ok()) {
    state.SkipWithError("the sample, the map or the display is missing");
    return;
  }
  // Each program with its own home, so that neither reads a person's settings.
  std::filesystem::create_directories(folder.path() + "/home");
  const std::vector<std::string> extra{"HOME=" + folder.path() + "/home", "XDG_CONFIG_HOME=" + folder.path() + "/home/config",
                                       "XDG_CACHE_HOME=" + folder.path() + "/home/cache", "QT_QPA_PLATFORM=xcb"};
  for (auto _ : state) {
    std::vector<double> editor, others;
    for (int round = 0; round < 5; ++round) {
      double a = MappedAfter(watch, {DRAVENFOLD_EDITOR_PROGRAM, project}, extra);
      double b = MappedAfter(watch, {other, map}, extra);
      if (a < 0 || b < 0) {
        state.SkipWithError(a < 0 ? "the Editor showed no window" : "the other program showed no window");
        return;
      }
      editor.push_back(a);
      others.push_back(b);
    }
    state.counters["editor_ms"] = Median(editor);
    state.counters["other_ms"] = Median(others);
    state.counters["ratio"] = Median(editor) / Median(others);
    state.SetIterationTime(Median(editor) / 1e3);
  }
}
BENCHMARK(BM_WindowMappedEditorVsMapEditor)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Spawn to the "first-paint" mark a program writes, in milliseconds; -1 without one.
double FirstPaintAfter(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
  PipedChild child;
  long long start = SteadyMicros();
  if (!child.Start(args, extra, true)) return -1;
  std::map<std::string, long long> marks = Marks(child.ReadAll());
  double cpu = child.Reap();
  auto paint = marks.find("first-paint");
  return paint == marks.end() || cpu < 0 ? -1 : static_cast<double>(paint->second - start) / 1e3;
}

// The Editor (and the baseline's) on `project`, the window with text, then the bare Qt window, each
// run by `launch`.
std::vector<Contender> EditorBesideBareQt(
    const std::string& project,
    const std::function<double(const std::vector<std::string>& args)>& launch) {
  std::vector<Contender> contenders{{"editor", [=] { return launch({DRAVENFOLD_EDITOR_PROGRAM, project}); }}};
  const std::string baseline = BaselineProgram("dravenfold-editor");
  if (!baseline.empty()) contenders.push_back({"baseline", [=] { return launch({baseline, project}); }});
  contenders.push_back({"text_floor", [=] { return launch({DRAVENFOLD_MINIMAL_QT_PROGRAM, "--menu-bar"}); }});
  contenders.push_back({"bare_qt", [=] { return launch({DRAVENFOLD_MINIMAL_QT_PROGRAM}); }});
  return contenders;
}

// The Editor's median over the window with text, once the turns have set both.
void SetEditorOverTextFloor(benchmark::State& state) {
  const double floor = state.counters["text_floor_ms"];
  if (floor > 0) state.counters["editor_over_text_floor"] = state.counters["editor_ms"] / floor;
}

void BM_EditorVsBareQt(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  const std::vector<std::string> extra{"DRAVENFOLD_FIRST_PAINT_EXIT=1", "QT_QPA_PLATFORM=offscreen"};
  for (auto _ : state)
    if (!RunSideBySide(
            state, EditorBesideBareQt(project, [&](const auto& args) { return FirstPaintAfter(args, extra); }),
            kStartupRounds))
      return;
  SetEditorOverTextFloor(state);
}
BENCHMARK(BM_EditorVsBareQt)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowMappedEditorVsBareQt(benchmark::State& state) {
  XServer server;
  if (!StartBenchXServer(state, server)) return;
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  MapWatch watch(server.name());
  if (!watch.ok()) {
    state.SkipWithError("the display cannot be watched");
    return;
  }
  std::filesystem::create_directories(folder.path() + "/home");
  const std::vector<std::string> extra{"DISPLAY=" + server.name(), "HOME=" + folder.path() + "/home",
                                       "XDG_CONFIG_HOME=" + folder.path() + "/home/config",
                                       "XDG_CACHE_HOME=" + folder.path() + "/home/cache", "QT_QPA_PLATFORM=xcb"};
  for (auto _ : state)
    if (!RunSideBySide(
            state, EditorBesideBareQt(project, [&](const auto& args) { return MappedAfter(watch, args, extra); }),
            kStartupRounds))
      return;
  SetEditorOverTextFloor(state);
}
BENCHMARK(BM_WindowMappedEditorVsBareQt)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
