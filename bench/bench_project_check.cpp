// The project check: the generated sample, and a large project made from it (999 records in
// every list, media entries included, and 100 stages), each read from its files and checked
// with the Editor's media checks, as the command line and the list window run it. The goals:
// the sample under 200 ms, the large project under 2 s.

#include "editor/check/editor_check.h"
#include "shared/check/ProjectSnapshot.h"
#include "shared/files/cSerial.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cSkillList.h"
#include "shared/records/record_checks.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kLargeCount = 999;
constexpr int kLargeStages = 100;

fs::path CopySample(const char* name) {
  const fs::path copy = fs::temp_directory_path() / name;
  fs::remove_all(copy);
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, copy, fs::copy_options::recursive);
  return copy;
}

template <class T>
void Grow(VECTOR_CLASS<T>& list, int pathIndex) {
  while (list.count() < kLargeCount) list.push_back(list[list.size() - 1]);
  SaveVectorFile(list, ProjectPaths[pathIndex]);
}

// The sample's lists grown to 999 entries each, and 100 stages cycled from the sample's.
void MakeLargeProject() {
  HoldRepairs hold;
  ProjectSnapshot s;
  ReadProjectSnapshot(s);
  Grow(s.database.m_Pictures, kPathPicture);
  Grow(s.database.m_Backs, kPathBack);
  Grow(s.database.m_Sounds, kPathSound);
  Grow(s.database.m_Bgms, kPathBgm);
  Grow(s.database.m_CompatiTypes, kPathCompatiType);
  Grow(s.database.m_PartyVals, kPathPartyVal);
  Grow(s.classes, kPathClass);
  Grow(s.friends, kPathFriend);
  Grow(s.enemies, kPathEnemy);
  Grow(s.lands, kPathLand);
  VECTOR_CLASS<cSkillList> skillLists;
  LoadVectorFile(skillLists, ProjectPaths[kPathSkill]);
  for (cSkillList& list : skillLists)
    while (list.m_Skills.count() < kLargeCount) list.m_Skills.push_back(list.m_Skills[list.m_Skills.size() - 1]);
  Grow(skillLists, kPathSkill);
  for (int i = static_cast<int>(s.stages.size()); i < kLargeStages; ++i) {
    cStage stage = s.stages[static_cast<std::size_t>(i) % s.stages.size()].stage;
    stage.SaveFile("data\\stg\\Large" + std::to_string(i) + ".stg2");
  }
}

void Check(benchmark::State& state) {
  InitDataVersionState(0);
  std::size_t findings = 0;
  for (auto _ : state) findings = CheckCurrentProject().size();
  state.counters["findings"] = static_cast<double>(findings);
}

void BM_CheckSample(benchmark::State& state) {
  static const fs::path folder = CopySample("dravenfold_bench_check_sample");
  fs::current_path(folder);
  Check(state);
}
BENCHMARK(BM_CheckSample)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);

void BM_CheckLargeProject(benchmark::State& state) {
  static const fs::path folder = [] {
    fs::path copy = CopySample("dravenfold_bench_check_large");
    fs::current_path(copy);
    InitDataVersionState(0);
    MakeLargeProject();
    return copy;
  }();
  fs::current_path(folder);
  Check(state);
}
BENCHMARK(BM_CheckLargeProject)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
