// A waiting Editor's share of one core: the Editor program on a copy of the sample project
// (offscreen), left alone after start-up while its CPU time is sampled from /proc.

#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/copy_data.h"
#include "tests/support/process_cpu.h"

#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

void BM_WaitingEditorCoreShare(benchmark::State& state) {
  const fs::path copy = fs::temp_directory_path() / "dravenfold_bench_editor_idle";
  const fs::path runtime = copy.string() + "-runtime";
  fs::remove_all(copy);
  fs::remove_all(runtime);
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, copy, fs::copy_options::recursive);
  fs::create_directories(runtime);
  // The XDG specification asks for a runtime folder that only its owner can use. The variable is
  // set before the Editor is started and before the socket path is asked for.
  fs::permissions(runtime, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const double seconds = static_cast<double>(state.range(0));
  for (auto _ : state) {
    ChildProcess editor;
    std::string error;
    if (!editor.Start(DRAVENFOLD_EDITOR_PROGRAM, {copy.string()}, {"QT_QPA_PLATFORM=offscreen"}, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const std::string socket = CopyDataSocketPath("DravenfoldWorkbench2_Editor");
    // Polls every 50 ms for at most 600 rounds, about 30 s, and stops early when the socket
    // appears or the Editor has ended.
    for (int i = 0; i < 600 && !fs::exists(socket) && !editor.Poll(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Gives the remaining start-up work time to settle before the first sample.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double before = ProcessCpuSeconds(editor.Pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double used = ProcessCpuSeconds(editor.Pid()) - before;
    // With 0.05 s used in 10 s the share is 0.5 percent.
    state.counters["core_share_percent"] = 100.0 * used / seconds;
    // Asks for an orderly end first; only if that does not come within the wait is the process
    // killed, then waited for again.
    kill(editor.Pid(), SIGTERM);
    if (!editor.WaitFor(20000)) {
      kill(editor.Pid(), SIGKILL);
      editor.WaitFor(5000);
    }
  }
  fs::remove_all(copy);
  fs::remove_all(runtime);
}
BENCHMARK(BM_WaitingEditorCoreShare)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
