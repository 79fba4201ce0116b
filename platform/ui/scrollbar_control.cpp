/*
 * Keeps the state of each scroll bar by window and bar number, and shows it in a QScrollBar.
 * SetScrollInfo changes the state, clamps it and passes it to the widget. In the other direction
 * the widget's signals reach UserAction and Released, which send WM_HSCROLL or WM_VSCROLL and
 * leave the new position to the program.
 */
#include "platform/ui/scroll_bars.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/controls.h"

#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <map>
#include <utility>

namespace {

struct BarState {
  int min = 0, max = 100;
  UINT page = 0;
  // `pos` is the position set by the program; `track` is where the user's last action put the
  // thumb.
  int pos = 0, track = 0;
  QPointer<QScrollBar> widget;
};

using BarKey = std::pair<HWND, int>;
std::map<BarKey, BarState> gBars;

// The highest position that still shows a full page. For 0 to 100 with page 10 it is 100 - 9 = 91;
// with page 0 it is 100. A page larger than the range gives `min`.
int Highest(const BarState& state) {
  int page = state.page > 0 ? static_cast<int>(state.page) - 1 : 0;
  int top = state.max - page;
  return top < state.min ? state.min : top;
}

void SendScroll(HWND window, int bar, WORD code, int position) {
  // MAKEWPARAM keeps only 16 bits of the position, so 70000 arrives as 4464; the full value can be
  // read through SIF_TRACKPOS.
  WPARAM wParam = MAKEWPARAM(code, (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) ? position : 0);
  if (bar == SB_CTL) {
    UINT message = (GetWindowLongA(window, GWL_STYLE) & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    if (HWND parent = GetParent(window)) SendMessageA(parent, message, wParam, reinterpret_cast<LPARAM>(window));
  } else {
    SendMessageA(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, wParam, 0);
  }
}

WORD CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    // What remains is the slider being moved, which is reported as a drag.
    default: return SB_THUMBTRACK;
  }
}

void ShowState(BarState& state) {
  if (!state.widget) return;
  // Changes made by the program must not come back as signals of the widget.
  QSignalBlocker block(state.widget);
  // The range goes first, because Qt clamps the value to the range in force.
  state.widget->setRange(state.min, Highest(state));
  state.widget->setPageStep(state.page > 0 ? static_cast<int>(state.page) : 1);
  state.widget->setValue(state.pos);
}

// The user acted on the bar: the thumb goes back to the stored position (the program moves
// it), except while it is dragged.
void UserAction(HWND window, int bar, int action) {
  auto it = gBars.find(BarKey(window, bar));
  if (it == gBars.end() || !it->second.widget || action == QAbstractSlider::SliderNoAction) return;
  BarState& state = it->second;
  WORD code = CodeOf(action);
  state.track = state.widget->sliderPosition();
  if (code != SB_THUMBTRACK) {
    QSignalBlocker block(state.widget);
    // Qt emits actionTriggered before it takes the slider position as its value, so restoring the
    // position here cancels the move. If the program sets a new one while handling the message
    // below, Qt takes that instead.
    state.widget->setSliderPosition(state.pos);
  }
  // The receiver may destroy the control, which erases its entry, so `state` must not be used
  // after this call.
  SendScroll(window, bar, code, state.track);
  if (code != SB_THUMBTRACK) SendScroll(window, bar, SB_ENDSCROLL, 0);
}

void Released(HWND window, int bar) {
  auto it = gBars.find(BarKey(window, bar));
  if (it == gBars.end()) return;
  // The end of a drag reports the last tracked position as final, then the end of scrolling.
  SendScroll(window, bar, SB_THUMBPOSITION, it->second.track);
  SendScroll(window, bar, SB_ENDSCROLL, 0);
}

void Connect(QScrollBar* widget, HWND window, int bar) {
  // The handlers hold the window and bar number, not a pointer to the state, so after the entry is
  // erased they find nothing and return. With the widget as context, the connections end with it.
  QObject::connect(widget, &QScrollBar::actionTriggered, widget, [window, bar](int action) { UserAction(window, bar, action); });
  QObject::connect(widget, &QScrollBar::sliderReleased, widget, [window, bar] { Released(window, bar); });
}

// A window's own bar lies along its right or bottom edge.
BarState* WindowBar(HWND window, int bar) {
  BarState& state = gBars[BarKey(window, bar)];
  QWidget* owner = NativeWidget(window);
  // A window without a native widget still gets an entry, which keeps the numbers but shows
  // nothing.
  if (!state.widget && owner) {
    auto* widget = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, owner);
    int size = GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
    if (bar == SB_VERT)
      widget->setGeometry(owner->width() - size, 0, size, owner->height());
    else
      widget->setGeometry(0, owner->height() - size, owner->width(), size);
    widget->show();
    state.widget = widget;
    Connect(widget, window, bar);
  }
  return &state;
}

BarState* FindBar(HWND window, int bar, bool create) {
  if (!IsWindow(window) || bar < SB_HORZ || bar > SB_CTL) return nullptr;
  auto it = gBars.find(BarKey(window, bar));
  if (it != gBars.end()) return &it->second;
  // A control's entry is made only by CreateScrollBar. A window's own bar appears with the first
  // SetScrollInfo; merely reading does not create it.
  if (bar == SB_CTL || !create) return nullptr;
  return WindowBar(window, bar);
}

LRESULT ScrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SBM_SETSCROLLINFO: return SetScrollInfo(window, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(window, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    case WM_NCDESTROY: gBars.erase(BarKey(window, SB_CTL)); return 0;
    case WM_RBUTTONUP:
      if (QtWindowBackend* backend = QtBackend())
        backend->ReplayContextMenu(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateScrollBar(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  auto* widget = new QScrollBar((create.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  BarState& state = gBars[BarKey(window, SB_CTL)];
  // Starts from the defaults, so that nothing remains from an earlier entry under the same handle.
  state = BarState();
  state.widget = widget;
  ShowState(state);
  Connect(widget, window, SB_CTL);
  return widget;
}

}  // namespace

void RegisterScrollBarClass(QtWindowBackend* backend) {
  RegisterControl(backend, kScrollBarClass, ScrollBarProc, CreateScrollBar);
}

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL) {
  BarState* state = FindBar(window, bar, true);
  if (!state || !info) return 0;
  if (info->fMask & SIF_RANGE) state->min = info->nMin, state->max = info->nMax;
  if (info->fMask & SIF_PAGE) state->page = info->nPage;
  if (info->fMask & SIF_POS) state->pos = info->nPos;
  // Clamped after all given fields are stored, since a new range or page can also move the
  // position: at 95 in 0 to 100, setting only a page of 10 brings it to 91.
  int high = Highest(*state);
  if (state->pos > high) state->pos = high;
  if (state->pos < state->min) state->pos = state->min;
  ShowState(*state);
  return state->pos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
  if (!info) return FALSE;
  BarState* state = FindBar(window, bar, false);
  if (!state) return FALSE;
  // Only the fields named in fMask are written; the others keep the caller's values.
  if (info->fMask & SIF_RANGE) info->nMin = state->min, info->nMax = state->max;
  if (info->fMask & SIF_PAGE) info->nPage = state->page;
  if (info->fMask & SIF_POS) info->nPos = state->pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = state->track;
  return TRUE;
}
