// The trackbar: a QSlider. Each user move sends WM_HSCROLL (WM_VSCROLL with TBS_VERT) to the
// parent with the trackbar as lParam; TBM_SETPOS and the other messages notify nobody.
// TBM_SETRANGE packs both ends in 16 bits; TBM_SETRANGEMIN and TBM_SETRANGEMAX take 32.

#include "platform/ui/controls.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/ui_types.h"

#include <QSignalBlocker>
#include <QSlider>

namespace {

// Gives null when the window has no widget or its widget is not a QSlider, so the callers below
// test the result before using it.
QSlider* WidgetOf(HWND window) { return qobject_cast<QSlider*>(NativeWidget(window)); }

// Only the two thumb codes carry a position, packed in the high word, so just its low 16 bits
// travel: 70000 arrives as 4464. For the other codes the high word is 0 and the parent asks with
// TBM_GETPOS, which returns the full int.
void SendScroll(HWND window, WORD code, int position) {
  UINT message = (GetWindowLongA(window, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  WPARAM wParam = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? MAKEWPARAM(code, position) : code;
  if (HWND parent = GetParent(window)) SendMessageA(parent, message, wParam, reinterpret_cast<LPARAM>(window));
}

// Adding a step moves toward the maximum and is reported as "down", subtracting as "up", whatever
// the orientation. A drag arrives as SliderMove and falls to the default.
WORD CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return TB_TOP;
    case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
    default: return TB_THUMBTRACK;
  }
}

// A user action: the slider takes its new position first, then the parent hears of it.
void UserAction(HWND window, int action) {
  QSlider* slider = WidgetOf(window);
  if (!slider || action == QAbstractSlider::SliderNoAction) return;
  // Qt emits actionTriggered after moving sliderPosition but before updating value, so value()
  // would still give the old position here.
  int position = slider->sliderPosition();
  {
    // Committing the position now lets a parent that sends TBM_GETPOS from its scroll handler read
    // the new one. The blocker keeps this early setValue from emitting signals of its own.
    QSignalBlocker block(slider);
    slider->setValue(position);
  }
  WORD code = CodeOf(action);
  SendScroll(window, code, position);
  // Key and page steps have no release, so the end of tracking is sent at once; a drag gets its
  // TB_ENDTRACK from Released.
  if (code != TB_THUMBTRACK) SendScroll(window, TB_ENDTRACK, 0);
}

void Released(HWND window) {
  QSlider* slider = WidgetOf(window);
  if (!slider) return;
  SendScroll(window, TB_THUMBPOSITION, slider->value());
  SendScroll(window, TB_ENDTRACK, 0);
}

LRESULT TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QSlider* slider = WidgetOf(window);
  if (!slider) return DefWindowProcA(window, message, wParam, lParam);
  // Held for the whole message, so that changes made by the program, including a value clamped by
  // a new range, emit no slider signals.
  QSignalBlocker block(slider);
  int value = static_cast<int>(static_cast<LONG>(lParam));
  switch (message) {
    case TBM_SETRANGE:
      // Each half is sign-extended through SHORT: a low word of 0xFFF6 becomes a minimum of -10,
      // not 65526. QSlider raises a maximum that lies below the minimum to the minimum.
      slider->setRange(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                       static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
      return 0;
    case TBM_SETRANGEMIN: slider->setMinimum(value); return 0;
    case TBM_SETRANGEMAX: slider->setMaximum(value); return 0;
    case TBM_GETRANGEMIN: return slider->minimum();
    case TBM_GETRANGEMAX: return slider->maximum();
    case TBM_SETPOS: slider->setValue(value); return 0;
    case TBM_GETPOS: return slider->value();
    case TBM_SETPAGESIZE: {
      int previous = slider->pageStep();
      slider->setPageStep(value);
      return previous;
    }
    case TBM_GETPAGESIZE: return slider->pageStep();
    case TBM_SETLINESIZE: {
      int previous = slider->singleStep();
      slider->setSingleStep(value);
      return previous;
    }
    case TBM_GETLINESIZE: return slider->singleStep();
    case WM_KEYDOWN:
      // The replayed key must reach UserAction through actionTriggered, which the blocker would
      // otherwise silence.
      block.unblock();
      QtBackend()->ReplayKey(window, message, wParam);
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateTrackbar(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  auto* slider = new QSlider((create.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  slider->setRange(0, 100);
  slider->setPageStep(20);
  slider->setSingleStep(1);
  // By default Qt's Up key adds a step. Inverting the controls of a vertical slider makes Up
  // subtract, so the parent gets TB_LINEUP for it.
  slider->setInvertedControls((create.style & TBS_VERT) != 0);
  QObject::connect(slider, &QSlider::actionTriggered, slider, [window](int action) { UserAction(window, action); });
  QObject::connect(slider, &QSlider::sliderReleased, slider, [window] { Released(window); });
  return slider;
}

}  // namespace

void RegisterTrackbarClass(QtWindowBackend* backend) {
  RegisterControl(backend, kTrackbarClass, TrackbarProc, CreateTrackbar);
}
