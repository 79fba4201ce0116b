// The progress bar: a QProgressBar that shows where a long piece of work is. PBM_SETRANGE32 sets
// its ends, PBM_SETPOS its position (answering the previous one); it notifies nobody.

#include "platform/ui/controls.h"

#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/ui_types.h"

#include <QProgressBar>

namespace {

QProgressBar* WidgetOf(HWND window) { return qobject_cast<QProgressBar*>(NativeWidget(window)); }

LRESULT ProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QProgressBar* bar = WidgetOf(window);
  if (!bar) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case PBM_SETRANGE32:
      bar->setRange(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case PBM_SETPOS: {
      const int previous = bar->value();
      bar->setValue(static_cast<int>(wParam));
      return previous;
    }
    case PBM_GETPOS: return bar->value();
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateProgress(HWND, const CREATESTRUCTA&, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

}  // namespace

void RegisterProgressClass(QtWindowBackend* backend) {
  RegisterControl(backend, kProgressClass, ProgressProc, CreateProgress);
}
