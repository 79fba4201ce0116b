// The export of the sample as a game for players, the whole way: the project's checks, the
// copies of its files, the Game and its libraries (the loader's listing included), the font and
// the small sound font, the player files and the archive. Goal: under 5 s.

#include "editor/export/game_export.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "shared/files/data_version.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

void BM_ExportSample(benchmark::State& state) {
  const fs::path work = fs::temp_directory_path() / ("dravenfold_bench_export_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, work / "project", fs::copy_options::recursive);
  SetCurrentFolder(FromHostPath((work / "project").string()));
  InitDataVersionState(0);
  GameExportOptions options;
  options.targetFolder = (work / "out").string();
  options.gameProgram = DRAVENFOLD_GAME_PROGRAM;
  options.soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  options.replaceEarlier = true;  // each run replaces the one before
  for (auto _ : state) {
    const GameExportResult result = ExportGame(options);
    if (!result.ok) state.SkipWithError("the export failed");
    state.counters["MB"] = static_cast<double>(result.bundleBytes) / 1e6;
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(result.archive)) / 1e6;
  }
  SetCurrentFolder(FromHostPath(work.parent_path().string()));
  fs::remove_all(work);
}
BENCHMARK(BM_ExportSample)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
