// Costs of the record list on a designer's largest lists: filling a list of 10,000 events
// (one text callback and one line per record, numbered, with the terminator row) and pasting
// 1,000 records into it (insert, refill, selection). Runs on Qt's offscreen platform.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "shared/records/cEvent.h"
#include "shared/util/text_util.h"
#include "shared/window/WND_MANAGER.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

// Times refilling and pasting in the Editor's record list through a real dialog with one list box.
// DLG_BENCH owns the events, the list control and the parameter block that joins them, so records
// assigned to m_Events show up at the next FillList. OpenDialog installs the Qt backend on first
// use, so main creates the QApplication before it runs the benchmarks.
constexpr WORD kDialogId = 950;
constexpr WORD kListId = 1020;

const DlgTemplate kDialog{kDialogId,
                          "bench",
                          WS_POPUP | WS_CAPTION,
                          200,
                          200,
                          {{kListBoxClass, kListId, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL,
                            4, 4, 190, 190}}};

// Appends to the text already in the string, as in "イベント70 (6,1)"; the index goes unused.
void EventText(std::string* out, int, cEvent* event) {
  AppendFormat(*out, "%s (%d,%d)", event->m_strName.c_str(), event->m_nX, event->m_nY);
}

class DLG_BENCH : public DLG_CLASS {
 public:
  // Sets parameters alone; the control itself is made in OnInitDialog. The ID must match the list
  // box in kDialog.
  explicit DLG_BENCH(WND_MANAGER* registry) : DLG_CLASS(kDialogId, nullptr, 1, registry) {
    BindClass<DLG_BENCH>();
    m_Param.nID = kListId;
    m_Param.bMultiSel = 1;
    // Points at the dialog's own member, so benchmarks replace the contents and never the vector
    // object.
    m_Param.lpVector = &m_Events;
    m_Param.bNumbering = 1;
    m_Param.nMin = 1;
    // Leaves room for the 11,000 records that a paste makes.
    m_Param.nMax = 20000;
    m_Param.bEndRow = 1;
    m_Param.lpfnText = EventText;
  }
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    return OnMessage(window, message, wParam, lParam) ? 1 : 0;
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    m_List.Create(this, &m_Param);
    m_Ctrls.push_back(&m_List);
    m_bInit = 1;
  }

  VECTOR_CLASS<cEvent> m_Events;
  CTRL_LIST_CLASS<cEvent> m_List;
  LIST_PARAM<cEvent> m_Param;
};

// Positions run along rows of 64: event 70 lies at x 6, y 1.
VECTOR_CLASS<cEvent> MakeEvents(int count) {
  VECTOR_CLASS<cEvent> events(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    events[static_cast<std::size_t>(i)].m_strName = "イベント" + std::to_string(i);
    events[static_cast<std::size_t>(i)].m_nX = i % 64;
    events[static_cast<std::size_t>(i)].m_nY = i / 64;
  }
  return events;
}

DLG_BENCH* OpenDialog(WND_MANAGER* registry) {
  // Backend and template are set up once per process, though each benchmark call opens a new
  // dialog.
  static bool ready = false;
  if (!ready) {
    InstallQtWindowBackend();
    RegisterDialogTemplate(&kDialog);
    ready = true;
  }
  // The caller deletes the dialog, and must do so before its registry goes out of scope.
  auto* dlg = new DLG_BENCH(registry);
  dlg->CreateModeless(0, true);
  return dlg;
}

void FillTenThousand(benchmark::State& state) {
  WND_MANAGER registry;
  DLG_BENCH* dlg = OpenDialog(&registry);
  dlg->m_Events = MakeEvents(10000);
  for (auto _ : state) {
    dlg->m_List.FillList();
    dlg->m_List.EndUpdate();
  }
  state.counters["lines"] = dlg->m_List.GetCount();
  delete dlg;
}
BENCHMARK(FillTenThousand)->Unit(benchmark::kMillisecond);

void PasteThousandIntoTenThousand(benchmark::State& state) {
  WND_MANAGER registry;
  DLG_BENCH* dlg = OpenDialog(&registry);
  VECTOR_CLASS<cEvent> base = MakeEvents(10000);
  dlg->m_List.m_ClipVector = MakeEvents(1000);
  for (auto _ : state) {
    state.PauseTiming();
    // Puts back the 10,000 records untimed; otherwise each paste would work on a list 1,000
    // records longer than the last.
    dlg->m_Events = base;
    dlg->m_List.FillList();
    // Every paste starts from the same selection in the middle of the list.
    dlg->m_List.SelectSingle(5000, 0);
    dlg->m_List.EndUpdate();
    state.ResumeTiming();
    dlg->m_List.Paste(dlg->m_List.m_ClipVector);
  }
  state.counters["records"] = dlg->m_Events.count();
  delete dlg;
}
BENCHMARK(PasteThousandIntoTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which reads the variable when it is constructed. A platform
  // chosen by the user is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
