/*
 * Runs a Win32 tab control on a QTabBar: window messages are turned into calls on the bar, and a
 * change made by the user goes back to the parent as a notification. The two directions are kept
 * apart by blocking the bar's signals while a message is handled. A mouse click therefore reports
 * through currentChanged, while a keyboard choice goes through SelectTabAsUser, which reports by
 * itself. The class must be registered before a tab window is created.
 */
#include "platform/ui/tab_control.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>

namespace {

// A tab bar taller than its row of tabs (a sheet's tab control spans the pages below the row):
// its scroll arrows stay on the row instead of stretching down the whole height.
class RowTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // Runs after the base class has placed the arrows, as it would otherwise overwrite the change.
  // With a row 24 pixels high, an arrow 300 high is cut to 24 and put at the top. With no tabs
  // there is no row to measure.
  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    if (count() == 0) return;
    const int row = tabRect(0).height();
    for (QToolButton* arrow : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QRect place = arrow->geometry();
      if (place.height() > row) arrow->setGeometry(place.x(), 0, place.width(), row);
    }
  }
};

// Null when the window has no widget or its widget is not a tab bar; callers test for this.
QTabBar* WidgetOf(HWND window) { return qobject_cast<QTabBar*>(NativeWidget(window)); }

void UserChose(HWND window) {
  HWND parent = GetParent(window);
  if (!parent) return;
  // The header can live on the stack because SendMessageA returns only after the parent has
  // handled it.
  NMHDR header{window, static_cast<UINT_PTR>(GetWindowLongPtrA(window, GWLP_ID)), TCN_SELCHANGE};
  SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QTabBar* bar = WidgetOf(window);
  if (!bar) return DefWindowProcA(window, message, wParam, lParam);
  // Holds back currentChanged until the message is done. Inserting the first tab makes it current,
  // and without the block the parent would be told of a choice nobody made.
  QSignalBlocker block(bar);
  switch (message) {
    case TCM_GETITEMCOUNT: return bar->count();
    case TCM_GETCURSEL: return bar->currentIndex();
    case TCM_SETCURSEL: {
      int previous = bar->currentIndex();
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= bar->count()) return -1;
      bar->setCurrentIndex(index);
      return previous;
    }
    case TCM_INSERTITEMA: {
      const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
      if (!item) return -1;
      std::string text = (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "";
      // Qt appends the tab when the index is out of range, so the result is the place it really
      // took.
      return bar->insertTab(static_cast<int>(wParam), FromCp932(text));
    }
    case WM_KEYDOWN: {
      int step = wParam == VK_LEFT || wParam == VK_UP ? -1 : wParam == VK_RIGHT || wParam == VK_DOWN ? 1 : 0;
      int index = bar->currentIndex() + step;
      // There is no wrapping: Left on tab 0 asks for -1, which SelectTabAsUser ignores, as it does
      // a step past the last tab.
      if (step) SelectTabAsUser(window, index);
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateTabBar(HWND window, const CREATESTRUCTA&, QWidget* parent) {
  auto* bar = new RowTabBar(parent);
  bar->setDrawBase(true);
  QObject::connect(bar, &QTabBar::currentChanged, bar, [window](int) { UserChose(window); });
  return bar;
}

}  // namespace

void SelectTabAsUser(HWND tab, int index) {
  QTabBar* bar = WidgetOf(tab);
  if (!bar || index < 0 || index >= bar->count() || index == bar->currentIndex()) return;
  {
    // The block ends before UserChose, so the parent hears of the change once, not a second time
    // through currentChanged.
    QSignalBlocker block(bar);
    bar->setCurrentIndex(index);
  }
  UserChose(tab);
}

void RegisterTabControlClass() {
  static bool done = false;
  if (done) return;
  QtWindowBackend* backend = InstallQtWindowBackend();
  if (!backend) return;
  RegisterControl(backend, kTabControlClass, TabProc, CreateTabBar);
  // Set only after success, so a call made while there is no back-end can be repeated later.
  done = true;
}
