// The Game's units and save files: building 64 random friends from their records and levelling
// each to 50, and writing and reading a full save slot (64 members with skills), as the Game
// loads it (every member rebuilt from its database entry).

#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/rules/party/save_slots.h"
#include "game/rules/unit/game_unit_build.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "shared/files/data_version.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Fills the global project lists once per process; later benchmarks find `done` set and reuse
// them.
void SetUpProject() {
  static bool done = false;
  if (done) return;
  done = true;
  auto folder = std::filesystem::temp_directory_path() / "dravenfold_bench_unit_party";
  std::filesystem::create_directories(folder / "user_data");
  // The save files are reached through the relative path user_data/, so the process itself moves
  // into the temporary folder and stays there.
  if (chdir(folder.c_str()) != 0) return;
  InitDataVersionState(1);
  InstallGameUnitRules();
  cSystem& system = CurrentSystem();
  system.m_nRandomGrowthMin = 5;
  system.m_nRandomGrowthMax = 10;
  system.m_nGrowthStep = 1;
  for (double& rate : system.m_dParamRate) rate = 1.0;
  system.m_nGrowthTimingMin = -3;
  system.m_nGrowthTimingMax = 3;
  system.m_nRandomSenseMin = 1;
  system.m_nRandomSenseMax = 3;
  system.m_nSenseStep = 1;
  // Two lists of three categories, the same shape as each class's two m_SlotLists and its m_Sense
  // of two rows of three; change these sizes together.
  SkillLists().assign(2, cSkillList());
  for (cSkillList& list : SkillLists()) {
    list.m_Categories.assign(3, cCateg());
    for (cCateg& category : list.m_Categories) category.m_dRate = 1.0;
    list.m_nSlotType = 1;
    list.m_nFixedSlots = 8;
    list.m_bReserve = 0;
    list.m_Skills.resize(30);
    for (int s = 0; s < 30; ++s) {
      cSkill& skill = list.m_Skills[static_cast<std::size_t>(s)];
      skill.m_nIndex = s;
      // Ten skills to a category: 0, 3, 6 and so on up to 27 land in category 0.
      skill.m_nCategory = s % 3;
      skill.m_nNeedSense = 0;
      skill.m_nLearnRate = 20;
      skill.m_nLearnLvMin = 2;
      skill.m_nLearnLvMax = 45;
    }
  }
  ClassList().assign(4, cClass());
  for (cClass& unitClass : ClassList()) {
    // The same level that BuildMember raises each unit to.
    unitClass.m_nMaxLevel = 50;
    unitClass.m_SlotLists.resize(2);
    unitClass.m_Sense = {{3, 2, 1}, {1, 2, 3}};
    for (int k = 0; k < 9; ++k) {
      unitClass.m_nInitValue[k] = 10 + k;
      unitClass.m_nFinalValue[k] = 200 + 10 * k;
    }
  }
  FriendList().assign(10, cFriend());
  RefreshProjectContext();
  for (int i = 0; i < FriendList().count(); ++i) {
    cFriend& record = FriendList()[static_cast<std::size_t>(i)];
    record.m_nNumber = i;
    // Record 0 alone has class 0; records 1 to 9 share classes 1 to 3, three records each (1 gets
    // 2, 2 gets 3, 3 gets 1).
    record.m_nClass = i == 0 ? 0 : 1 + i % 3;
    record.m_bRandomName = 0;
    record.m_bRandomSense = 1;
    record.ApplyClass(0);
  }
  RefreshProjectContext();
}

// Builds a unit from record `number` and levels it to 50 (the Game's build and level replay).
void BuildMember(cFriend& unit, int number) {
  const cFriend& record = FriendList()[static_cast<std::size_t>(number)];
  // The benchmarks build into the same units again and again, so each build starts by assigning
  // the record over the levelled unit.
  unit = record;
  GameInitFromRecord(unit, 1, 0, 0, 0, record, GameDrawOptions());
  GameSetLevel(unit, 50, 0, 0, 1);
}

// Reseeding gives the save and load benchmarks the same random sequence to build their party from.
// 1 + i % 9 cycles through records 1 to 9 (slot 8 gets 9, slot 9 gets 1) and leaves record 0 out.
void FillParty() {
  VECTOR_CLASS<cFriend>& members = PartyMembers();
  crt::srand(1);
  for (int i = 0; i < kPartySlots; ++i) BuildMember(members[static_cast<std::size_t>(i)], 1 + i % 9);
  GameParty().m_CommonValues.assign(1000, 7);
}

void BM_Build64FriendsToLevel50(benchmark::State& state) {
  SetUpProject();
  // Seeded once, outside the loop: a run repeats the same sequence, while its iterations draw on
  // from where the previous one stopped.
  crt::srand(1);
  VECTOR_CLASS<cFriend> units(kPartySlots);
  for (auto _ : state) {
    for (int i = 0; i < kPartySlots; ++i) BuildMember(units[static_cast<std::size_t>(i)], 1 + i % 9);
    benchmark::DoNotOptimize(units.data());
  }
}
BENCHMARK(BM_Build64FriendsToLevel50)->Unit(benchmark::kMillisecond);

void BM_SaveFullSlot(benchmark::State& state) {
  SetUpProject();
  FillParty();
  for (auto _ : state) benchmark::DoNotOptimize(SaveGameToSlot(0));
  // Counted after the loop, so outside the measured time.
  int skills = 0;
  for (const cFriend& member : PartyMembers()) skills += CountAcqSkills(member);
  state.counters["held_skills"] = skills;
  // Slot 0 is the file numbered 01; this file_size throws when the file is missing.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("user_data/SaveData01.dat"));
}
BENCHMARK(BM_SaveFullSlot)->Unit(benchmark::kMillisecond);

void BM_LoadFullSlot(benchmark::State& state) {
  SetUpProject();
  FillParty();
  // Writes the slot itself, untimed, so that the benchmark also works when a filter runs it alone.
  SaveGameToSlot(0);
  SetCharaListsLoaded(true);
  for (auto _ : state) benchmark::DoNotOptimize(LoadGameFromSlot(0));
  SetCharaListsLoaded(false);
}
BENCHMARK(BM_LoadFullSlot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
