// The Editor program's quit with nothing to save, on a copy of the sample (offscreen): the
// Editor is started, left until it listens for test-play notices and its put-off pictures are
// in, then asked to stop (SIGTERM, which closes it as its close box does). The benchmark's time
// is the request to the process's end. Quitting writes the Editor's settings and the common
// variable names, each durably (written beside, synced, renamed, the folder synced): "writes_ms"
// is what those two writes cost when made alone just before, in the same folders, and
// "over_writes_ms" the quit's time over them, the part of the quit that is the Editor's own.
// Run with --benchmark_repetitions=N and quote the medians.

#include "platform/fs/file_io.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/copy_data.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

double MillisSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The files the quit writes, as the Editor names them.
constexpr const char* kQuitWrites[] = {"e_data\\EditConfig.dat", "data\\GValInfo.dat"};

// Writes the bytes of each file the quit writes durably under a name of its own beside it, as the
// Editor's safe save does; the time in milliseconds, negative when a write failed.
double DurableWritesAlone(const std::string& project) {
  const fs::path before = fs::current_path();
  fs::current_path(project);
  double ms = 0;
  for (const char* file : kQuitWrites) {
    std::string host = file;
    for (char& c : host)
      if (c == '\\') c = '/';
    std::ifstream in(host, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = std::chrono::steady_clock::now();
    HANDLE out = FileCreateWrite(std::string(file) + ".bench");
    bool ok = out && FileWrite(out, bytes.data(), bytes.size());
    ok = out && FileClose(out) && ok;
    ms += MillisSince(start);
    if (!ok) ms = -1e9;
  }
  fs::current_path(before);
  return ms;
}

void BM_EditorQuitNothingToSave(benchmark::State& state) {
  PrivateRuntimeFolder runtime;
  TempFolder folder;
  const std::string project = folder.path() + "/project";
  std::error_code error;
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, project, fs::copy_options::recursive, error);
  if (error) {
    state.SkipWithError("the sample could not be copied");
    return;
  }
  double writes = 0, quits = 0;
  for (auto _ : state) {
    ChildProcess editor;
    std::string reason;
    if (!editor.Start(DRAVENFOLD_EDITOR_PROGRAM, {project}, {"QT_QPA_PLATFORM=offscreen"}, &reason)) {
      state.SkipWithError(reason.c_str());
      return;
    }
    const std::string socket = CopyDataSocketPath("DravenfoldWorkbench2_Editor");
    for (int i = 0; i < 600 && !fs::exists(socket) && !editor.Poll(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double alone = DurableWritesAlone(project);
    const auto start = std::chrono::steady_clock::now();
    kill(editor.Pid(), SIGTERM);
    const bool ended = editor.WaitFor(60000);
    const double quit = MillisSince(start);
    if (!ended || alone < 0) {
      kill(editor.Pid(), SIGKILL);
      editor.WaitFor(5000);
      state.SkipWithError(ended ? "the durable writes failed" : "the Editor did not end");
      return;
    }
    state.SetIterationTime(quit / 1e3);
    writes += alone;
    quits += quit;
  }
  state.counters["writes_ms"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
  state.counters["over_writes_ms"] = benchmark::Counter(quits - writes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EditorQuitNothingToSave)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
