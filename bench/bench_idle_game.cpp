// The Game program waiting for input on the title of the generated sample: its share of one
// core over five seconds, measured from the outside (/proc, user and system time over
// wall-clock time) on SDL's dummy drivers. The goal is under 3 % of a core; a loaded machine
// raises the figure, so it is a benchmark's, not a test's.

#include "tests/game/app/game_process.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

void BM_WaitingGameCoreShare(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::path folder = fs::temp_directory_path() / ("dravenfold_bench_idle_" + std::to_string(getpid()));
  const std::string project = (folder / "project").string();
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  if (!CopySampleProject(project)) {
    state.SkipWithError("the sample project cannot be copied");
    return;
  }
  for (auto _ : state) {
    GameProcess game;
    const std::string phases = (folder / "phases.txt").string();
    if (!game.Start(project, false, {"DRAVENFOLD_START_PHASES=1"}, phases) ||
        !game.WaitForEcLine("bActive = 1", 20000)) {
      state.SkipWithError("the Game did not start");
      break;
    }
    // The start goes on behind the title: the pictures it does not show yet decode on worker
    // threads. Only then is the Game waiting.
    if (!WaitForFileText(phases, "phase pictures-made ", 20000)) {
      state.SkipWithError("the Game's start-up did not end");
      break;
    }
    double share = game.CoreShareOver(5000);
    game.Close(10000);
    state.SetIterationTime(5.0);
    state.counters["core_percent"] = share * 100;
  }
  fs::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(BM_WaitingGameCoreShare)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
