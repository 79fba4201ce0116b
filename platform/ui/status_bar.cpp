// The status bar: labels for its parts along the bottom of the parent's client area.

#include "platform/ui/toolbar.h"

#include "platform/core/window_table.h"
#include "platform/ui/bar_layout.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Part {
  // Kept in CP932 so that SB_GETTEXTA gives back the bytes that were set, with no trip through the
  // label's Unicode text.
  std::string text;
  // Turns null by itself when Qt deletes the label along with the bar's widget.
  QPointer<QLabel> label;
};

// An entry lives from CreateStatusWidget to WM_NCDESTROY. Without one, StatusProc leaves the
// message to DefWindowProcA.
std::map<HWND, std::vector<Part>> gParts;

QLabel* NewLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

// Right edges in client pixels; -1 runs to the end.
LRESULT SetParts(HWND window, int count, const int* edges) {
  QWidget* widget = NativeWidget(window);
  // 256 parts is as many as the one-byte index of the text messages can reach.
  if (!widget || count < 1 || count > 256 || !edges) return FALSE;
  std::vector<Part>& parts = gParts[window];
  // Deleting a label also takes it out of the layout. The resize then keeps the texts of the parts
  // that remain, and the loop below shows them again in new labels; added parts start empty.
  for (Part& part : parts) delete part.label.data();
  parts.resize(static_cast<std::size_t>(count));
  auto* layout = static_cast<QHBoxLayout*>(widget->layout());
  int left = 0;
  for (int i = 0; i < count; ++i) {
    Part& part = parts[i];
    part.label = NewLabel(widget);
    part.label->setText(FromCp932(part.text));
    if (edges[i] < 0) {
      layout->addWidget(part.label, 1);
    } else {
      // Edges count from the bar's left side, so a width is the distance from the edge before:
      // 100, 250, -1 give widths of 100 and 150, and the last part stretches. An edge that does
      // not pass the one before gives width 0.
      part.label->setFixedWidth(edges[i] > left ? edges[i] - left : 0);
      layout->addWidget(part.label);
      left = edges[i];
    }
  }
  return TRUE;
}

LRESULT StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = gParts.find(window);
  if (message == WM_NCDESTROY && it != gParts.end()) gParts.erase(it);
  if (it == gParts.end() || message == WM_NCDESTROY) return DefWindowProcA(window, message, wParam, lParam);
  std::vector<Part>& parts = it->second;
  // The text messages carry the part in the low byte of wParam; SB_SETPARTS uses the whole of
  // wParam as its count.
  std::size_t index = static_cast<std::size_t>(wParam & 0xFF);
  switch (message) {
    case SB_SETPARTS: return SetParts(window, static_cast<int>(wParam), reinterpret_cast<const int*>(lParam));
    case SB_SETTEXTA:
      if (index >= parts.size()) return FALSE;
      parts[index].text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (parts[index].label) parts[index].label->setText(FromCp932(parts[index].text));
      return TRUE;
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
      if (index >= parts.size()) return 0;
      const std::string& text = parts[index].text;
      // No buffer size comes with the message, so the caller's buffer must hold the text and its
      // terminator: SB_GETTEXTLENGTHA plus one byte.
      if (message == SB_GETTEXTA && lParam) {
        std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      }
      return MAKELRESULT(static_cast<int>(text.size()), 0);
    }
    case WM_SIZE:
      // Moving the bar can bring another WM_SIZE; FitBarToParent returns early once the bar is in
      // place, which ends the exchange.
      FitBarToParent(window, true);
      return DefWindowProcA(window, message, wParam, lParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The bar starts as a single stretched part that shows the window's name, so text messages for
// part 0 work before any SB_SETPARTS.
QWidget* CreateStatusWidget(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  auto* widget = new QWidget(parent);
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(2);
  Part first;
  first.text = create.lpszName ? create.lpszName : "";
  first.label = NewLabel(widget);
  first.label->setText(FromCp932(first.text));
  layout->addWidget(first.label, 1);
  gParts[window] = {first};
  return widget;
}

}  // namespace

void RegisterStatusBarClass(QtWindowBackend* backend) {
  RegisterControl(backend, kStatusBarClass, StatusProc, CreateStatusWidget);
}

HWND CreateStatusWindowA(LONG style, const char* text, HWND parent, UINT id) {
  RegisterBarClasses();
  // The width of 0 is provisional: FitBarToParent sets the real width and position once the window
  // exists.
  HWND bar = CreateWindowExA(0, kStatusBarClass, text ? text : "", static_cast<DWORD>(style) | WS_CHILD, 0, 0, 0,
                             kStatusBarHeight, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                             nullptr, nullptr);
  if (bar) FitBarToParent(bar, true);
  return bar;
}
