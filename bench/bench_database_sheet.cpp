// Opening the database sheet on a project of 999 classes: the whole opening (25 page objects,
// the sheet window and the class page with its list filled), and refilling the class list
// alone. Runs on Qt's offscreen platform over an in-memory project.

#include "editor/database/DLG_DBCLASS.h"
#include "editor/database/PROP_DATABASE.h"
#include "platform/ui/QtWindowBackend.h"
#include "shared/files/data_version.h"
#include "shared/records/cClass.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <string>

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
