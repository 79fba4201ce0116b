// Loading and saving a project of realistic size: a 64 x 64 stage (the largest the Editor
// makes) with 500 events and 200 placed enemies, and a skill database of 1,000 skills; and the
// cost of placing events as a stage fills up.

#include "shared/records/ProjectContext.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

std::string Path(const char* name) {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "dravenfold_bench_project";
    std::filesystem::create_directories(d);
    return d;
  }();
  return (dir / name).string();
}

cStage MakeStage() {
  CurrentProject().landCount = 5;  // the chips below stay valid through the save's check
  cStage stage;
  stage.ResizeMap(64, 64);
  for (std::size_t i = 0; i < stage.m_Chips.size(); ++i) stage.m_Chips[i] = static_cast<int>(i % 5);
  cEvent event;
  event.m_strName = "宝箱のイベント";
  event.m_Pages.resize(3);
  for (int i = 0; i < 500; ++i) stage.PutEvent(event, i % 64, i / 64);
  stage.m_PutEnemy.resize(200);
  for (int i = 0; i < 200; ++i) {
    stage.m_PutEnemy[static_cast<std::size_t>(i)].m_nX = i % 64;
    stage.m_PutEnemy[static_cast<std::size_t>(i)].m_nY = 40 + i / 64;
  }
  return stage;
}

VECTOR_CLASS<cSkillList> MakeSkills() {
  VECTOR_CLASS<cSkillList> lists(4);
  for (cSkillList& list : lists) {
    list.m_Skills.resize(250);
    for (cSkill& skill : list.m_Skills) skill.m_strName = "ファイアボール";
  }
  return lists;
}

void BM_SaveStage64x64(benchmark::State& state) {
  cStage stage = MakeStage();
  for (auto _ : state) benchmark::DoNotOptimize(stage.SaveFile(Path("bench.stg2")));
}

void BM_LoadStage64x64(benchmark::State& state) {
  cStage stage = MakeStage();
  stage.SaveFile(Path("bench.stg2"));
  for (auto _ : state) {
    cStage loaded;
    benchmark::DoNotOptimize(loaded.LoadFile(Path("bench.stg2")));
  }
}

void BM_SaveSkills1000(benchmark::State& state) {
  auto lists = MakeSkills();
  for (auto _ : state) benchmark::DoNotOptimize(SaveVectorFile(lists, Path("Skill.dat")));
}

void BM_LoadSkills1000(benchmark::State& state) {
  SaveVectorFile(MakeSkills(), Path("Skill.dat"));
  for (auto _ : state) {
    VECTOR_CLASS<cSkillList> lists;
    benchmark::DoNotOptimize(LoadVectorFile(lists, Path("Skill.dat")));
  }
}

BENCHMARK(BM_SaveStage64x64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStage64x64)->Unit(benchmark::kMillisecond);
// Builds a stage of state.range(0) events, one per cell: the time per event stays flat as
// the count grows.
void BM_PutEvents(benchmark::State& state) {
  cEvent event;
  event.m_Pages.resize(1);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    cStage stage;
    for (int i = 0; i < count; ++i) stage.PutEvent(event, i % 128, i / 128);
    benchmark::DoNotOptimize(stage.m_Events.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_PutEvents)->Arg(500)->Arg(12500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSkills1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSkills1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
