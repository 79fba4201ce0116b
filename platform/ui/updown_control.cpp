// The up-down control: two arrow buttons. Every click and auto-repeat first offers UDN_DELTAPOS
// to the parent (a non-zero answer cancels the step), then moves the position within the range
// and sends WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION. It never writes a buddy.

#include "platform/ui/controls.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/ui_types.h"

#include <QBoxLayout>
#include <QToolButton>

#include <map>

namespace {

// Used only in this file; the numbers follow on from UDM_SETRANGE32 and UDM_GETRANGE32.
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

// low may be greater than high: such a reversed range makes the up arrow count down.
struct UpDownState {
  int low = 0, high = 100, position = 0;
};

// One entry per live control, made in CreateUpDown and erased on WM_NCDESTROY. A missing entry
// means the window is not, or no longer, an up-down.
std::map<HWND, UpDownState> gStates;

int Clamp(int value, int low, int high) {
  // Accepts a reversed range by ordering its local copies: 120 in the range 100 to 0 gives 100.
  if (low > high) std::swap(low, high);
  return value < low ? low : value > high ? high : value;
}

// One user step of `delta` (+1 up or right, -1 down or left).
void UpDownStep(HWND window, int delta) {
  auto it = gStates.find(window);
  HWND parent = GetParent(window);
  if (it == gStates.end() || !parent) return;
  NMUPDOWN notice{};
  notice.hdr.hwndFrom = window;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLongPtrA(window, GWLP_ID));
  notice.hdr.code = UDN_DELTAPOS;
  notice.iPos = it->second.position;
  // The up arrow steps toward high. With low 100 and high 0, a delta of +1 is offered as -1.
  notice.iDelta = it->second.low > it->second.high ? -delta : delta;
  if (SendMessageA(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice))) return;
  // The parent's handler may have destroyed the control, which erases the entry and invalidates
  // the old iterator, so it is looked up again.
  it = gStates.find(window);
  if (it == gStates.end()) return;
  // Uses iDelta as the parent left it: position 98 with a delta changed to 5 stops at 100 in the
  // default range.
  it->second.position = Clamp(it->second.position + notice.iDelta, it->second.low, it->second.high);
  UINT scroll = (GetWindowLongA(window, GWL_STYLE) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  // Only the low 16 bits of the position fit in the message; UDM_GETPOS32 returns it in full.
  SendMessageA(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, it->second.position), reinterpret_cast<LPARAM>(window));
}

LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = gStates.find(window);
  if (it == gStates.end()) return DefWindowProcA(window, message, wParam, lParam);
  UpDownState& state = it->second;
  switch (message) {
    case UDM_SETRANGE32:
      state.low = static_cast<int>(static_cast<LONG>(wParam)), state.high = static_cast<int>(static_cast<LONG>(lParam));
      // Narrowing the range pulls the position inside it without telling the parent.
      state.position = Clamp(state.position, state.low, state.high);
      return 0;
    case UDM_GETRANGE32:
      // Either pointer may be null when the caller wants just one end.
      if (wParam) *reinterpret_cast<int*>(wParam) = state.low;
      if (lParam) *reinterpret_cast<int*>(lParam) = state.high;
      return 0;
    case UDM_SETPOS32: {
      int previous = state.position;
      state.position = Clamp(static_cast<int>(static_cast<LONG>(lParam)), state.low, state.high);
      return previous;
    }
    case UDM_GETPOS32: return state.position;
    // Destroys the state that the reference above points to, so nothing may touch it afterwards.
    case WM_NCDESTROY: gStates.erase(it); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateUpDown(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  // Starts from a fresh state, replacing any entry left under the same handle value.
  gStates[window] = UpDownState();
  auto* widget = new QWidget(parent);
  bool horizontal = (create.style & UDS_HORZ) != 0;
  // The up button is added first, which places it on the right when horizontal and on top when
  // vertical.
  auto* layout = new QBoxLayout(horizontal ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom, widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(widget);
  auto* down = new QToolButton(widget);
  up->setObjectName(QStringLiteral("up"));
  down->setObjectName(QStringLiteral("down"));
  up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  for (QToolButton* button : {up, down}) {
    // A held button emits clicked repeatedly, so each repeat runs the full offer and step. Without
    // focus, a click leaves the keyboard with the field being edited.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(button);
  }
  QObject::connect(up, &QToolButton::clicked, widget, [window] { UpDownStep(window, 1); });
  QObject::connect(down, &QToolButton::clicked, widget, [window] { UpDownStep(window, -1); });
  return widget;
}

}  // namespace

void RegisterUpDownClass(QtWindowBackend* backend) {
  RegisterControl(backend, kUpDownClass, UpDownProc, CreateUpDown);
}
