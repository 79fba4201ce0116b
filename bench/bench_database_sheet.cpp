// Opening the database sheet on a project of 999 classes: the whole opening (25 page objects,
// the sheet window and the class page with its list filled), and refilling the class list
// alone. OpenSheetOnPage/N: the sheet opened on a project whose every list holds 999 records
// (the most a list file holds; 999 skills in the second skill group, 999 common variables; two
// skill groups, see kBenchSkillGroups),
// then tab N chosen and its page shown; the time is the opening and the page. The friend and
// enemy pages (1, 2) copy their units without the tables and slot sets, which the working copy
// shares with the project's units until the page changes them: a whole copy of 999 units is
// some 60 MB of fresh memory, 100 to 650 ms on a cold heap here. Runs on Qt's offscreen
// platform over an in-memory project.

#include "editor/database/DLG_DBCLASS.h"
#include "editor/database/PROP_DATABASE.h"
#include "editor/shell/editor_data.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/files/data_version.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"

#include <QApplication>
#include <QByteArray>
#include <QTabBar>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace {

void MakeProject() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  InstallQtWindowBackend();
  InitDataVersionState(0);
  RefreshProjectContext();
  ClassList().clear();
  ClassList().resize(1000);
  for (int i = 1; i < 1000; ++i) ClassList()[static_cast<std::size_t>(i)].m_strName = "クラス" + std::to_string(i);
  RefreshProjectContext();
}

template <class T, class = void>
struct HasName : std::false_type {};
template <class T>
struct HasName<T, std::void_t<decltype(std::declval<T&>().m_strName)>> : std::true_type {};

// Entry 0 and 999 named records.
template <class T>
void Fill999(VECTOR_CLASS<T>& list, const char* stem) {
  list.clear();
  list.resize(1000);
  if constexpr (HasName<T>::value)
    for (int i = 1; i < 1000; ++i) list[static_cast<std::size_t>(i)].m_strName = stem + std::to_string(i);
}

bool gLargest = false;

// Skill groups: two, as the sample has, made before the units so that every unit holds its slot
// sets for them. A unit keeps an equipped set per group (200 slots in a group as a new one makes
// it) and a reserve of 200, each slot with its own slot definition, and the list files write
// them all: 999 friends and 999 enemies take some 60 MB each at 2 groups and 468 MB each at 16,
// the most the skill-group page makes (files of 208 KB a unit); 999 groups would need about
// 29 GB each and files of 13 GB. UnitListsAtGroups measures it.
constexpr int kBenchSkillGroups = 2;

void MakeLargestProject() {
  if (gLargest) return;
  MakeProject();
  gLargest = true;
  SkillLists().resize(kBenchSkillGroups);
  Fill999(SkillLists()[1].m_Skills, "スキル");
  RefreshProjectContext();
  Fill999(ClassList(), "クラス");
  Fill999(FriendList(), "味方");
  Fill999(EnemyList(), "敵");
  Fill999(LandList(), "地形");
  cDatabase& db = ProjectDatabase();
  Fill999(db.m_CompatiTypes, "相性");
  Fill999(db.m_PartyVals, "変数");
  Fill999(db.m_CharaAnims, "キャラアニメ");
  Fill999(db.m_EffectAnims, "エフェクト");
  Fill999(db.m_Pictures, "ピクチャ");
  Fill999(db.m_Backs, "背景");
  Fill999(db.m_Sounds, "効果音");
  Fill999(db.m_Bgms, "BGM");
  Fill999(db.m_Helps, "ヘルプ");
  Fill999(ProjectWorldMap().m_WorldChips, "ワールドチップ");
  Fill999(CommonVariableList(), "共通");
  RefreshProjectContext();
}

void Pump() {
  MSG message;
  for (int round = 0; round < 20; ++round) {
    bool any = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (!any && round > 1) break;
  }
}

void OpenSheetOnPage(benchmark::State& state) {
  MakeLargestProject();
  const int tab = static_cast<int>(state.range(0));
  WND_MANAGER registry;
  PROP_DATABASE* sheet = nullptr;
  for (auto _ : state) {
    OpenDatabaseSheet(nullptr, &registry, &sheet);
    auto* bar = qobject_cast<QTabBar*>(NativeWidget(reinterpret_cast<HWND>(SendMessageA(sheet->m_hSheet, PSM_GETTABCONTROL, 0, 0))));
    if (!bar) {
      state.SkipWithError("the sheet has no tab bar");
      break;
    }
    bar->setCurrentIndex(tab);
    Pump();
    if (sheet->GetActivePage() != tab) state.SkipWithError("the tab was not chosen");
    state.PauseTiming();
    SafeDeleteWnd(sheet);
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenSheetOnPage)->DenseRange(0, kDatabasePageCount - 1)->Iterations(3)->Unit(benchmark::kMillisecond);

// 50 open-and-close cycles of the sheet on the largest project, every page shown in each: the
// mean of the first and of the last five cycles, and what is left after the first and the last
// cycle (Qt widgets, registered windows and sheets, the heap in use); a leak shows as growth.
void OpenSheetFiftyTimes(benchmark::State& state) {
  MakeLargestProject();
  WND_MANAGER registry;
  PROP_DATABASE* sheet = nullptr;
  constexpr int kCycles = 50;
  std::vector<double> ms;
  int widgetsFirst = 0, widgetsLast = 0, registeredLast = 0;
  std::size_t heapFirst = 0, heapLast = 0;
  for (auto _ : state) {
    ms.clear();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      auto start = std::chrono::steady_clock::now();
      OpenDatabaseSheet(nullptr, &registry, &sheet);
      auto* bar = qobject_cast<QTabBar*>(NativeWidget(reinterpret_cast<HWND>(SendMessageA(sheet->m_hSheet, PSM_GETTABCONTROL, 0, 0))));
      for (int tab = 0; bar && tab < kDatabasePageCount; ++tab) {
        bar->setCurrentIndex(tab);
        Pump();
      }
      SafeDeleteWnd(sheet);
      Pump();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      int widgets = static_cast<int>(QApplication::allWidgets().size());
      if (cycle == 0) widgetsFirst = widgets;
      widgetsLast = widgets;
      registeredLast = registry.m_Windows.count() + registry.m_Sheets.count();
      if (cycle == 0) heapFirst = mallinfo2().uordblks;
      heapLast = mallinfo2().uordblks;
    }
  }
  auto mean = [&](int from) {
    double sum = 0;
    for (int i = from; i < from + 5; ++i) sum += ms[static_cast<std::size_t>(i)];
    return sum / 5;
  };
  state.counters["first5_ms"] = mean(0);
  state.counters["last5_ms"] = mean(kCycles - 5);
  state.counters["widgets_first"] = widgetsFirst;
  state.counters["widgets_last"] = widgetsLast;
  state.counters["registered_last"] = registeredLast;
  state.counters["heap_kept_kb_per_cycle"] =
      (static_cast<double>(heapLast) - static_cast<double>(heapFirst)) / 1024.0 / (kCycles - 1);
}
BENCHMARK(OpenSheetFiftyTimes)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the unit lists hold at a count of skill groups, each group as a new one makes it (200
// fixed slots, a reserve of 200): the heap that 999 friends and 999 enemies take, and the bytes
// one friend and one enemy take in their list files. Every unit keeps an equipped set per group
// and a friend a reserve per group, each slot with its own slot definition, and the list files
// write them all; the Editor's skill-group page allows 16 groups.
void UnitListsAtGroups(benchmark::State& state) {
  MakeProject();
  const int groups = static_cast<int>(state.range(0));
  VECTOR_CLASS<cSkillList> saved = SkillLists();
  SkillLists().resize(static_cast<std::size_t>(groups));
  RefreshProjectContext();
  double friendBytes = 0, enemyBytes = 0;
  for (auto _ : state) {
    std::size_t before = mallinfo2().uordblks;
    VECTOR_CLASS<cFriend> friends(999);
    std::size_t withFriends = mallinfo2().uordblks;
    VECTOR_CLASS<cEnemy> enemies(999);
    std::size_t withEnemies = mallinfo2().uordblks;
    friendBytes = static_cast<double>(withFriends - before);
    enemyBytes = static_cast<double>(withEnemies - withFriends);
  }
  auto fileBytes = [](const auto& list, const char* path) {
    SaveVectorFile(list, path);
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    std::filesystem::remove(path, error);
    return error ? 0.0 : static_cast<double>(size) - 8;  // the version word and the count
  };
  const std::string folder = std::filesystem::temp_directory_path().string();
  state.counters["friends_MB"] = friendBytes / 1e6;
  state.counters["enemies_MB"] = enemyBytes / 1e6;
  state.counters["file_bytes_per_friend"] = fileBytes(VECTOR_CLASS<cFriend>(1), (folder + "/bench_friend.dat").c_str());
  state.counters["file_bytes_per_enemy"] = fileBytes(VECTOR_CLASS<cEnemy>(1), (folder + "/bench_enemy.dat").c_str());
  SkillLists() = saved;
  RefreshProjectContext();
}
BENCHMARK(UnitListsAtGroups)->Arg(2)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

void OpenSheetOn999Classes(benchmark::State& state) {
  MakeProject();
  WND_MANAGER registry;
  PROP_DATABASE* sheet = nullptr;
  for (auto _ : state) {
    OpenDatabaseSheet(nullptr, &registry, &sheet);
    state.PauseTiming();
    SafeDeleteWnd(sheet);
    state.ResumeTiming();
  }
}
BENCHMARK(OpenSheetOn999Classes)->Unit(benchmark::kMillisecond);

void FillClassListOf999(benchmark::State& state) {
  MakeProject();
  WND_MANAGER registry;
  PROP_DATABASE* sheet = nullptr;
  OpenDatabaseSheet(nullptr, &registry, &sheet);
  auto* page = static_cast<DLG_DBCLASS*>(sheet->m_pPages[0]);
  for (auto _ : state) {
    page->m_List.FillList();
    page->m_List.EndUpdate();
  }
  state.counters["rows"] = page->m_List.GetCount();
  SafeDeleteWnd(sheet);
}
BENCHMARK(FillClassListOf999)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
