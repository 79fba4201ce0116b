/*
 * Takes one time from each contender per round, so that a slow spell of the machine falls on all
 * of them, then reduces the times to medians. The last contender's median is the divisor, so
 * `contenders` must not be empty and `rounds` must be at least 1.
 */
#include "bench/side_by_side.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Sorts its own copy; an even count gives the upper middle, so {4, 1, 3, 2} gives 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

std::string BaselineProgram(const std::string& file) {
  const char* folder = std::getenv("DRAVENFOLD_BENCH_BASELINE");
  if (!folder || !*folder) return "";
  std::string path = std::string(folder) + "/" + file;
  return std::filesystem::exists(path) ? path : "";
}

bool RunSideBySide(benchmark::State& state, const std::vector<Contender>& contenders, int rounds) {
  std::vector<std::vector<double>> times(contenders.size());
  for (int round = 0; round < rounds; ++round)
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      double ms = contenders[i].run();
      if (ms < 0) {
        state.SkipWithError((contenders[i].name + " showed nothing").c_str());
        return false;
      }
      times[i].push_back(ms);
    }
  const double limit = Median(times.back());
  for (std::size_t i = 0; i < contenders.size(); ++i) {
    const double median = Median(times[i]);
    state.counters[contenders[i].name + "_ms"] = median;
    // Medians of 220 and 200 ms give a ratio of 1.1.
    if (i + 1 < contenders.size()) state.counters[contenders[i].name + "_ratio"] = median / limit;
  }
  // Google Benchmark takes seconds here, and uses them when the benchmark is registered with
  // UseManualTime().
  state.SetIterationTime(Median(times.front()) / 1e3);
  return true;
}
