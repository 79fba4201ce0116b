// The real Game program on a copy of the sample, as a player meets it, under SDL's dummy drivers
// unless the caller's environment names others:
// - BM_GameToFirstFrame: from the spawn to the first frame on screen (the program reports that
//   moment and closes itself). The benchmark's time is that span; "process_cpu_ms" is the whole
//   process's processor time up to its exit, "process_wall_ms" its whole run; "at:NAME" the
//   moment of each step of the start the program marks, from the spawn (main, records, pictures,
//   fonts, init-done, first-frame-start: the game thread's first frame begins).
// - BM_GameToAllPictures: from the spawn to the moment every start-up picture is made (they
//   decode in the background once the title is on screen, and are made between its frames);
//   "first_frame_ms" is the first frame's moment in the same runs. The title takes keys about two
//   seconds after its first frame: the pictures must be in before then.
// - BM_GameVsMinimalSdl: the same span for the Game and for a minimal SDL program that opens a
//   window and presents once, launched in turn fifteen times each; "game_ms" and "minimal_ms" are
//   the medians, "game_ratio" the first over the second, from one run, so that it survives a busy
//   machine better than either time.
// - BM_GameVsMinimalSdlOnXServer: the same on an X server of the benchmark's own (Xvfb on a free
//   display from :40 to :69, no window manager), SDL's x11 driver showing the windows. The
//   server offers no GL, so both programs take SDL's software renderer.
// - BM_GameVsMinimalSdlOnXServerWithGl: the same on a server that offers GL as a desktop's does
//   (here the system's software GL), where both programs take SDL's GL renderer.
// Both add "baseline_ms" and "baseline_ratio" for an earlier build's Game when
// DRAVENFOLD_BENCH_BASELINE names its folder.
// - BM_TitleWaiting: the title waiting for a key with its music playing, once the music's
//   synthesizer is loaded; "core_share" is the process's processor time over three seconds of
//   real time (1.0 = one core busy).
// - BM_FormationWaiting: the same share on the formation menu with no input, reached from the
//   title by a key script (a new game).
// - BM_StageMessageWaiting: the same share on the first stage's map with its opening message
//   waiting for a key, reached by a key script through the formation and the world map.
// - BM_PreparationWaiting: the same on that stage's preparation menu, the message taken.
// The waiting benchmarks read the share from each thread's nanoseconds on a processor, and add
// "core_share_ticks" (the same in clock ticks, steps of 0.33 %), each thread's share
// ("cpu:NAME") and wakes a second ("wakes:NAME"), threads of one name added up. With
// DRAVENFOLD_BENCH_BASELINE they watch an earlier build's Game after each watch of this one, the
// same way, its counters named "baseline:...".
// Run with --benchmark_repetitions=N and quote the medians.

#include "bench/side_by_side.h"
#include "platform/audio/ggs4_library.h"
#include "bench/x_map_watch.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/process_cpu.h"
#include "tests/support/process_threads.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

bool CopySample(const std::string& target) {
  std::error_code error;
  std::filesystem::copy(DRAVENFOLD_SAMPLE_FOLDER, target, std::filesystem::copy_options::recursive, error);
  for (const char* left : {"user_data", "Report_Game.txt", "EC_Game.txt"})
    std::filesystem::remove_all(std::filesystem::path(target) / left, error);
  return !error;
}

long long SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The Game as a child, its standard output on a pipe.
struct Child {
  pid_t pid = -1;
  int output = -1;

  bool askPhases = false;  // the step marks asked for without the exit after the first frame

  bool Start(const std::string& folder, bool exitAfterFirstFrame, const std::string& keyScript = "",
             const std::string& path = DRAVENFOLD_GAME_PROGRAM) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "DRAVENFOLD_", 11) != 0) env.push_back(*e);
    if (!std::getenv("SDL_VIDEODRIVER")) env.push_back("SDL_VIDEODRIVER=dummy");
    if (!std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
    if (exitAfterFirstFrame) env.push_back("DRAVENFOLD_FIRST_FRAME_EXIT=1");
    if (askPhases) env.push_back("DRAVENFOLD_START_PHASES=1");
    if (!keyScript.empty()) env.push_back("DRAVENFOLD_KEY_SCRIPT=" + keyScript);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = path;
    std::string where = folder;
    std::vector<char*> argv{program.data(), where.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    output = fds[0];
    return started;
  }

  // The time on the first line the program writes that starts with `key` ("first-frame ",
  // "phase pictures-made "); -1 when it ends without one. The step marks read on the way are kept.
  long long TimeOf(const std::string& key) {
    char buffer[256];
    for (;;) {
      std::size_t at = text.find(key);
      if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
        ReadPhases();
        return std::atoll(text.c_str() + at + key.size());
      }
      ssize_t n = read(output, buffer, sizeof buffer);
      if (n <= 0) return -1;
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  long long FirstFrame() { return TimeOf("first-frame "); }

  // The "phase NAME <microseconds>" lines read so far.
  void ReadPhases() {
    std::size_t at = 0;
    while ((at = text.find("phase ", at)) != std::string::npos) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) break;
      char name[64];
      long long when = 0;
      if (std::sscanf(text.c_str() + at, "phase %63s %lld", name, &when) == 2) phases[name] = when;
      at = end;
    }
  }

  std::string text;
  std::map<std::string, long long> phases;

  // Processor time of the finished process in milliseconds; -1 when it did not end well.
  double Reap() {
    int status = 0;
    rusage usage{};
    pid_t got = wait4(pid, &status, 0, &usage);
    close(output);
    pid = -1;
    if (got <= 0) return -1;
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  }
};

// The sample copied into the folder; empty (and the benchmark skipped) when it cannot be.
std::string SampleCopy(benchmark::State& state, const TempFolder& folder) {
  std::string project = folder.path() + "/project";
  if (CopySample(project)) return project;
  state.SkipWithError("the sample could not be copied");
  return "";
}

void BM_GameToFirstFrame(benchmark::State& state) {
  PrivateRuntimeFolder runtime;  // no other Game on the machine counts as already running
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  double cpu = 0, wall = 0;
  std::map<std::string, double> at;
  for (auto _ : state) {
    Child child;
    long long start = SteadyMicros();
    if (!child.Start(project, true)) {
      state.SkipWithError("the Game did not start");
      return;
    }
    long long first = child.FirstFrame();
    double used = child.Reap();
    long long end = SteadyMicros();
    if (first < 0 || used < 0) {
      state.SkipWithError("the Game ended without a frame");
      return;
    }
    state.SetIterationTime(static_cast<double>(first - start) / 1e6);
    cpu += used;
    wall += static_cast<double>(end - start) / 1e3;
    for (const char* phase : {"main", "records", "pictures", "fonts", "init-done", "first-frame-start"}) {
      auto mark = child.phases.find(phase);
      if (mark != child.phases.end()) at[std::string("at:") + phase] += static_cast<double>(mark->second - start) / 1e3;
    }
  }
  state.counters["process_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["process_wall_ms"] = benchmark::Counter(wall, benchmark::Counter::kAvgIterations);
  for (const auto& mark : at) state.counters[mark.first] = benchmark::Counter(mark.second, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GameToAllPictures(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  double firstFrames = 0;
  for (auto _ : state) {
    Child child;
    child.askPhases = true;
    long long start = SteadyMicros();
    if (!child.Start(project, false)) {
      state.SkipWithError("the Game did not start");
      return;
    }
    long long made = child.TimeOf("phase pictures-made ");
    kill(child.pid, SIGTERM);
    child.Reap();
    auto first = child.phases.find("first-frame-start");
    if (made < 0 || first == child.phases.end()) {
      state.SkipWithError("the Game ended before its pictures were made");
      return;
    }
    state.SetIterationTime(static_cast<double>(made - start) / 1e6);
    firstFrames += static_cast<double>(first->second - start) / 1e3;
  }
  state.counters["first_frame_ms"] = benchmark::Counter(firstFrames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameToAllPictures)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Spawn to first frame of a program, in milliseconds; -1 when it ended without one.
double FirstFrameAfter(const std::string& project, const std::string& program) {
  Child child;
  long long start = SteadyMicros();
  if (!child.Start(project, true, "", program)) return -1;
  long long first = child.FirstFrame();
  double used = child.Reap();
  return first < 0 || used < 0 ? -1 : static_cast<double>(first - start) / 1e3;
}

// The Game (and the baseline's) on `project`, then the minimal SDL program, to their first frame.
std::vector<Contender> GameBesideMinimalSdl(const std::string& project) {
  std::vector<Contender> contenders{{"game", [=] { return FirstFrameAfter(project, DRAVENFOLD_GAME_PROGRAM); }}};
  const std::string baseline = BaselineProgram("dravenfold-game");
  if (!baseline.empty()) contenders.push_back({"baseline", [=] { return FirstFrameAfter(project, baseline); }});
  contenders.push_back({"minimal", [=] { return FirstFrameAfter(project, DRAVENFOLD_MINIMAL_SDL_PROGRAM); }});
  return contenders;
}

// The turns of the Game and the minimal program on a copy of the sample.
void RunGameBesideMinimalSdl(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  for (auto _ : state)
    if (!RunSideBySide(state, GameBesideMinimalSdl(project), kStartupRounds)) return;
}

void BM_GameVsMinimalSdl(benchmark::State& state) { RunGameBesideMinimalSdl(state); }
BENCHMARK(BM_GameVsMinimalSdl)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// An environment variable set for the benchmark's children while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    m_bHad = old != nullptr;
    if (old) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_bHad)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_bHad = false;
  std::string m_old;
};

void RunGameBesideMinimalSdlOnXServer(benchmark::State& state, bool offerGl) {
  XServer server;
  if (!StartBenchXServer(state, server, offerGl)) return;
  ScopedEnv display("DISPLAY", server.name());
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  RunGameBesideMinimalSdl(state);
}

void BM_GameVsMinimalSdlOnXServer(benchmark::State& state) { RunGameBesideMinimalSdlOnXServer(state, false); }
BENCHMARK(BM_GameVsMinimalSdlOnXServer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameVsMinimalSdlOnXServerWithGl(benchmark::State& state) { RunGameBesideMinimalSdlOnXServer(state, true); }
BENCHMARK(BM_GameVsMinimalSdlOnXServerWithGl)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's share of a core over three seconds of real time (negative when it ended), read
// from each thread's nanoseconds on a processor, the same in clock ticks (10 ms, steps of 0.33 %
// over three seconds), and each thread's share and wakes.
struct Watch {
  double share = -1;
  double tickShare = -1;
  double seconds = 0;
  std::vector<ThreadUse> threads;
};

Watch WatchThreeSeconds(pid_t pid) {
  Watch watch;
  const double ticksBefore = ProcessCpuSeconds(pid);
  const double before = ProcessScheduledSeconds(pid);
  std::vector<ThreadSample> threadsBefore = SampleThreads(pid);
  auto from = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double ticksAfter = ProcessCpuSeconds(pid);
  const double after = ProcessScheduledSeconds(pid);
  std::vector<ThreadSample> threadsAfter = SampleThreads(pid);
  watch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
  if (before <= 0 || after <= 0 || ticksAfter <= 0) return watch;  // the process could not be read: it ended
  watch.share = (after - before) / watch.seconds;
  watch.tickShare = (ticksAfter - ticksBefore) / watch.seconds;
  watch.threads = ThreadUseBetween(threadsBefore, threadsAfter, watch.seconds);
  return watch;
}

// Adds a watch to the counters, each name after `prefix`: "core_share" for the process,
// "core_share_ticks" for the same in clock ticks, "cpu:NAME" and "wakes:NAME" (per second) for
// its threads by name.
void AddWatch(std::map<std::string, double>& sums, const Watch& watch, const std::string& prefix = "") {
  sums[prefix + "core_share"] += watch.share;
  sums[prefix + "core_share_ticks"] += watch.tickShare;
  for (const ThreadUse& use : watch.threads) {
    sums[prefix + "cpu:" + use.name] += use.coreShare;
    sums[prefix + "wakes:" + use.name] += use.wakesPerSecond;
  }
}

void SetCounters(benchmark::State& state, const std::map<std::string, double>& sums) {
  for (const auto& sum : sums) state.counters[sum.first] = benchmark::Counter(sum.second, benchmark::Counter::kAvgIterations);
}

// One watch of the title waiting for a key (see BM_TitleWaiting); empty, or the reason it failed.
std::string WatchTitle(const std::string& program, const std::string& project, Watch* watch) {
  Child child;
  child.askPhases = true;
  if (!child.Start(project, false, "", program)) return "the Game did not start";
  // The start-up ends behind the title once its pictures are made; the music's synthesizer may
  // then still load its sound font in the background (the sample's title music needs none).
  if (child.TimeOf("phase pictures-made ") < 0) return "the Game ended before its pictures were made";
  for (int waited = 0; waited < 30000 && HasThreadNamed(child.pid, kGgs4LoaderThreadName); waited += 20)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  *watch = WatchThreeSeconds(child.pid);
  kill(child.pid, SIGTERM);
  child.Reap();
  return watch->share < 0 ? "the Game ended early" : "";
}

void BM_TitleWaiting(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  const std::string baseline = BaselineProgram("dravenfold-game");
  std::map<std::string, double> sums;
  for (auto _ : state) {
    Watch watch;
    std::string failure = WatchTitle(DRAVENFOLD_GAME_PROGRAM, project, &watch);
    Watch before;
    if (failure.empty() && !baseline.empty()) failure = WatchTitle(baseline, project, &before);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    AddWatch(sums, watch);
    if (!baseline.empty()) AddWatch(sums, before, "baseline:");
    state.SetIterationTime(watch.seconds);
  }
  SetCounters(state, sums);
}
BENCHMARK(BM_TitleWaiting)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

bool ReportHas(const std::string& project, const std::string& part) {
  std::ifstream in(project + "/Report_Game.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// One watch of a scene waiting for input, reached by a key script: `program` is started with the
// script, the report line holding `reached` is waited for, then the rest of the script and a
// settled scene, then three seconds are measured. Empty with the reason when it failed.
std::string WatchScene(const std::string& program, const std::string& project, const std::string& script,
                       const std::string& reached, int settleMs, Watch* watch) {
  std::error_code error;
  for (const char* left : {"user_data", "Report_Game.txt", "EC_Game.txt"})
    std::filesystem::remove_all(std::filesystem::path(project) / left, error);
  Child child;
  if (!child.Start(project, false, script, program)) return "the Game did not start";
  bool seen = false;
  for (int waited = 0; waited < 60000 && !seen; waited += 100) {
    seen = ReportHas(project, reached);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  *watch = seen ? WatchThreeSeconds(child.pid) : Watch();
  kill(child.pid, SIGTERM);
  child.Reap();
  if (watch->share < 0) return seen ? "the Game ended early" : "the scene was not reached";
  return "";
}

// The share of a scene waiting for input (see WatchScene). With DRAVENFOLD_BENCH_BASELINE, the
// earlier build's Game is watched after each watch of this one on the same script, its counters
// named "baseline:...".
void SceneWaiting(benchmark::State& state, const std::string& keys, const std::string& reached,
                  int settleMs) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  std::string project = SampleCopy(state, folder);
  if (project.empty()) return;
  const std::string script = folder.path() + "/scene.keys";
  std::ofstream(script, std::ios::binary) << keys;
  const std::string baseline = BaselineProgram("dravenfold-game");
  std::map<std::string, double> sums;
  for (auto _ : state) {
    Watch watch;
    std::string failure = WatchScene(DRAVENFOLD_GAME_PROGRAM, project, script, reached, settleMs, &watch);
    Watch before;
    if (failure.empty() && !baseline.empty())
      failure = WatchScene(baseline, project, script, reached, settleMs, &before);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    AddWatch(sums, watch);
    if (!baseline.empty()) AddWatch(sums, before, "baseline:");
    state.SetIterationTime(watch.seconds);
  }
  SetCounters(state, sums);
}

// The title menu takes keys after about two seconds; its first row starts a new game, whose
// opening leads to the formation.
constexpr const char* kToFormation = "wait 240\npress Z\nwait 60\n";

void BM_FormationWaiting(benchmark::State& state) { SceneWaiting(state, kToFormation, ": formation", 2000); }
BENCHMARK(BM_FormationWaiting)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// From the formation to the world map, the walk from the party's start (3, 8) along the road to
// the first stage's site (5, 4), 'enter': the stage map fades in and its opening message comes
// up, waiting for a key.
std::string ToFirstStage() {
  std::string keys = std::string(kToFormation) + "press X\nwait 90\n";
  for (const char* step : {"Up", "Up", "Up", "Up", "Right", "Right"}) keys += std::string("press ") + step + "\nwait 30\n";
  return keys + "press Up\nwait 10\npress Z\nwait 200\n";
}

constexpr const char* kMessageWaiting = ": message waiting for a key";

void BM_StageMessageWaiting(benchmark::State& state) { SceneWaiting(state, ToFirstStage(), kMessageWaiting, 1000); }
BENCHMARK(BM_StageMessageWaiting)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The opening message taken by a key: the stage's preparation menu (about 200 frames after the
// message came up).
void BM_PreparationWaiting(benchmark::State& state) {
  SceneWaiting(state, ToFirstStage() + "press Z\nwait 30\n", kMessageWaiting, 6000);
}
BENCHMARK(BM_PreparationWaiting)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
