// Reading and writing list files of records of mixed members (10,000 and 100,000 of them).

#include "platform/fs/file_io.h"
#include "platform/sys/memory_hint.h"
#include "shared/files/cSerial.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

class cBenchRecord : public cSerial {
 public:
  int m_nA = 0, m_nB = 0;
  double m_dRate = 0;
  int m_aParams[9] = {};
  std::string m_strName, m_strHelp;
  VECTOR_CLASS<int> m_Values;

  cBenchRecord() { Clear(); }
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int) override {
    const cBenchRecord* o = SameClass<cBenchRecord>(other);
    EXCHANGE_MEMBER(ExchangeInt, m_nA);
    EXCHANGE_MEMBER(ExchangeInt, m_nB);
    EXCHANGE_MEMBER(ExchangeDouble, m_dRate);
    EXCHANGE_ARRAY(ExchangeIntArray, m_aParams, 9);
    EXCHANGE_MEMBER(ExchangeString, m_strName);
    EXCHANGE_MEMBER(ExchangeString, m_strHelp);
    EXCHANGE_MEMBER(ExchangeIntVector, m_Values);
    return TRUE;
  }
};

VECTOR_CLASS<cBenchRecord> MakeList(int count = 10000) {
  VECTOR_CLASS<cBenchRecord> list(static_cast<std::size_t>(count));
  for (int i = 0; i < list.count(); ++i) {
    list[i].m_nA = i;
    list[i].m_strName = "ブロードソード" + std::to_string(i);
    list[i].m_strHelp = "A sword of the bench, with a help text of a few dozen bytes.";
    list[i].m_Values.assign(8, i);
  }
  return list;
}

std::string BenchPath() {
  // One file per run: benchmarks run side by side must not read each other's files.
  static std::string path =
      (std::filesystem::temp_directory_path() / ("dravenfold_bench_" + std::to_string(getpid()) + ".dat")).string();
  return path;
}

void BM_SaveVectorFile10k(benchmark::State& state) {
  auto list = MakeList();
  for (auto _ : state) benchmark::DoNotOptimize(SaveVectorFile(list, BenchPath()));
}
BENCHMARK(BM_SaveVectorFile10k)->Unit(benchmark::kMillisecond);

// Writes a list file of `count` records; answers its size in bytes.
std::int64_t SaveBenchFile(int count) {
  SaveVectorFile(MakeList(count), BenchPath());
  return static_cast<std::int64_t>(std::filesystem::file_size(BenchPath()));
}

// Reading a list file of state.range(0) records; the rate is the file's bytes read per second.
void BM_LoadVectorFile(benchmark::State& state) {
  const std::int64_t bytes = SaveBenchFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    VECTOR_CLASS<cBenchRecord> list;
    if (!LoadVectorFile(list, BenchPath())) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_LoadVectorFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same read into memory fresh from the system, as in a program just started (where each
// first touch of a page costs a fault): between runs, untimed, the list's memory and the reader's
// kept bytes go back to the system.
void BM_LoadVectorFileFirstRead(benchmark::State& state) {
  const std::int64_t bytes = SaveBenchFile(static_cast<int>(state.range(0)));
  auto returnMemory = [] {
    FileReleaseSpareBuffer();
    ReturnFreeMemoryToSystem();
  };
  returnMemory();
  for (auto _ : state) {
    auto list = std::make_unique<VECTOR_CLASS<cBenchRecord>>();
    if (!LoadVectorFile(*list, BenchPath())) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(list->data());
    state.PauseTiming();
    list.reset();
    returnMemory();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_LoadVectorFileFirstRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same file opened and read whole, no record decoded: the machine's copying rate beside the
// reading rates above (a loose reference only: the two do not always slow down together).
void BM_ReadFileBytes(benchmark::State& state) {
  const std::int64_t bytes = SaveBenchFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    HANDLE file = OpenDataFile(BenchPath());
    if (file == INVALID_HANDLE_VALUE) state.SkipWithError("the file did not open");
    CloseDataFile(file);
  }
  state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadFileBytes)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(BenchPath().c_str());
  return 0;
}
