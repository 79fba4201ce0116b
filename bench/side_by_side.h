#pragma once
// Start-up benchmarks that measure a program beside its limit (a bare program doing the least of
// the same) in one run, launched in turn, so that the ratio survives a busy machine better than
// either time. With DRAVENFOLD_BENCH_BASELINE naming a folder that holds an earlier build's
// programs, those are launched in the same turns too.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

// One program of the turns: `name` for the counters; `run` launches it once and answers its time
// in milliseconds, negative when it failed.
struct Contender {
  std::string name;
  std::function<double()> run;
};

// The earlier build's program `file` ("dravenfold-editor"), or empty without one.
std::string BaselineProgram(const std::string& file);

// The turns of a start-up benchmark: a single start moves by several milliseconds on this machine,
// and the medians of fifteen move a ratio less than those of five.
constexpr int kStartupRounds = 15;

// Runs the contenders in turn `rounds` times. Sets "<name>_ms" to each one's median and, for all
// but the last (the limit), "<name>_ratio" to its median over the limit's; the iteration time is
// the first one's median. False, with the benchmark skipped naming the contender, when a run
// failed.
bool RunSideBySide(benchmark::State& state, const std::vector<Contender>& contenders, int rounds);
