// Reading and writing a list file of 10,000 records of mixed members.

#include "shared/files/cSerial.h"

#include <benchmark/benchmark.h>

#include <filesystem>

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

VECTOR_CLASS<cBenchRecord> MakeList() {
  VECTOR_CLASS<cBenchRecord> list(10000);
  for (int i = 0; i < list.count(); ++i) {
    list[i].m_nA = i;
    list[i].m_strName = "ブロードソード" + std::to_string(i);
    list[i].m_strHelp = "A sword of the bench, with a help text of a few dozen bytes.";
    list[i].m_Values.assign(8, i);
  }
  return list;
}

std::string BenchPath() {
  static std::string path = (std::filesystem::temp_directory_path() / "dravenfold_bench.dat").string();
  return path;
}

void BM_SaveVectorFile10k(benchmark::State& state) {
  auto list = MakeList();
  for (auto _ : state) benchmark::DoNotOptimize(SaveVectorFile(list, BenchPath()));
}
BENCHMARK(BM_SaveVectorFile10k)->Unit(benchmark::kMillisecond);

void BM_LoadVectorFile10k(benchmark::State& state) {
  SaveVectorFile(MakeList(), BenchPath());
  for (auto _ : state) {
    VECTOR_CLASS<cBenchRecord> list;
    benchmark::DoNotOptimize(LoadVectorFile(list, BenchPath()));
  }
}
BENCHMARK(BM_LoadVectorFile10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
