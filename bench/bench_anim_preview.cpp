// An open animation preview's share of one core: the Editor's own loop and idle step in this
// process, on a copy of the sample project (offscreen), with the database sheet showing the
// character-animation page, left alone while the process's CPU time is measured. Also counts
// the idle passes and preview ticks per second that the pacing gives.

#include "editor/database/PROP_DATABASE.h"
#include "editor/database/anim_preview.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_idle.h"
#include "editor/shell/editor_start.h"
#include "editor/shell/VIEW_MAIN.h"
#include "editor/shell/editor_state.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/property_sheet.h"
#include "shared/util/color_util.h"
#include "shared/window/WND_CLASS.h"
#include "shared/window/WND_MANAGER.h"

#include <QApplication>
#include <QTabBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Stands for the main window: registered, so the idle pass runs.
class IdleMain : public WND_CLASS {
 public:
  // Takes itself out of EditorWindows(), so that no pointer to the deleted object stays registered
  // there.
  ~IdleMain() override { EditorWindows().Remove(this); }
};

// Adds user and system time for the whole process, every thread included, so only the difference
// between two calls is of use. With 1 s and 2 s in the seconds fields and 300000 and 400000 in the
// microsecond fields the result is 3.7.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_OpenAnimationPreviewCoreShare(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench_anim_preview";
  static char* argv[] = {name, nullptr};
  // QApplication keeps a reference to argc and uses argv for its whole life, so both are static
  // like the pointer. The object is made once and is not deleted.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  InstallQtWindowBackend();
  // The process id keeps two runs at the same time out of each other's folder; the removal clears
  // what an earlier process with the same id left.
  const fs::path copy = fs::temp_directory_path() / ("dravenfold_bench_anim_preview_" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::copy(DRAVENFOLD_SAMPLE_FOLDER, copy, fs::copy_options::recursive);
  const fs::path before = fs::current_path();
  fs::current_path(copy);
  SetMainDialogFactory([](HWND, WND_MANAGER* registry) -> WND_CLASS* {
    auto* main = new IdleMain;
    registry->m_Windows.push_back(main);
    return main;
  });
  bAppActive = 1;
  bTestPlay = 0;
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!RegisterEditorFrameClass() || !InitEditor()) {
      state.SkipWithError("the Editor did not start");
      // Leaves the loop instead of returning, so that the factory, the current directory and the
      // copy are still put back below.
      break;
    }
    PROP_DATABASE* sheet = nullptr;
    OpenDatabaseSheet(nullptr, &EditorWindows(), &sheet);
    if (!sheet) {
      state.SkipWithError("the database sheet did not open");
      break;
    }
    auto tab = reinterpret_cast<HWND>(SendMessageA(sheet->m_hSheet, PSM_GETTABCONTROL, 0, 0));
    if (auto* bar = qobject_cast<QTabBar*>(NativeWidget(tab))) bar->setCurrentIndex(kCharaAnimPage);
    // Both hooks hold the variable by reference and read it at each call, hence the null tests.
    // They must be taken out before the variable goes out of scope at the end of the iteration.
    SetIdleSheetHooks({[&sheet] { return sheet && sheet->WantsFrames(); },
                       [&sheet] {
                         if (sheet) sheet->OnIdleTick(1);
                       }});
    const bool animating = sheet->WantsFrames();
    // The timer needs a running event loop, so it fires inside RunEditorLoop, and destroying the
    // frame there is what ends the measured stretch.
    QTimer::singleShot(seconds * 1000, [] {
      if (HWND frame = MainFrame().m_hWnd) DestroyWindow(frame);
    });
    const unsigned passes = IdleFrameCount();
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    RunEditorLoop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Divides by the measured wall time, not by the requested seconds, because the timer is armed
    // before the clock starts and the loop may end late. For example, 0.2 s of processor time in
    // 10 s gives 2.
    state.counters["core_share_percent"] = 100.0 * (ProcessCpuSeconds() - cpu) / wall;
    state.counters["paced_passes_per_s"] = (IdleFrameCount() - passes) / wall;
    state.counters["animation_page_current"] = animating ? 1 : 0;
    SetIdleSheetHooks({});
    SafeDeleteWnd(sheet);
  }
  SetMainDialogFactory(nullptr);
  // Steps out of the copy before it is deleted.
  fs::current_path(before);
  fs::remove_all(copy);
}
BENCHMARK(BM_OpenAnimationPreviewCoreShare)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
