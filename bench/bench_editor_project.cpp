// Opening the generated sample project in the Editor: every record file, the 38 images and the
// overview sheets, as start-up loads them (the report's figure: the median of the repetitions).

#include "editor/shell/project_load.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A copy of the sample in a temporary folder, made the current directory once.
void EnterSampleCopy() {
  static bool done = [] {
    const fs::path copy = fs::temp_directory_path() / "dravenfold_bench_editor_project";
    fs::remove_all(copy);
    fs::copy(DRAVENFOLD_SAMPLE_FOLDER, copy, fs::copy_options::recursive);
    fs::current_path(copy);
    return true;
  }();
  (void)done;
}

void BM_OpenSampleProject(benchmark::State& state) {
  EnterSampleCopy();
  if (!PrepareProjectFolder()) {
    state.SkipWithError("the sample has no data folder");
    return;
  }
  for (auto _ : state) {
    if (!LoadConfigAndProject()) {
      state.SkipWithError("the sample did not load");
      return;
    }
  }
}
BENCHMARK(BM_OpenSampleProject)->Unit(benchmark::kMillisecond)->Repetitions(9)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
