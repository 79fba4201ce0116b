// The drop-down list combo box: read-only rows of CP932 text. A selection by the user sends
// CBN_SELCHANGE; CB_SETCURSEL notifies nobody and clears the selection for a missing row.

#include "platform/ui/controls.h"

#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cstring>

namespace {

QComboBox* WidgetOf(HWND window) { return qobject_cast<QComboBox*>(NativeWidget(window)); }

// Answers the CB_ messages from the Qt widget's own rows, so no second copy of the list has to be
// kept in step. Without a combo widget everything goes to the default procedure.
LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QComboBox* combo = WidgetOf(window);
  if (!combo) return DefWindowProcA(window, message, wParam, lParam);
  // Qt emits currentIndexChanged for changes made in code too; blocking it keeps the CB_ messages
  // below from reaching the parent as CBN_SELCHANGE.
  QSignalBlocker block(combo);
  // Narrowing to 32 bits first makes 0xFFFFFFFF read as -1, which is then not a valid row.
  int index = static_cast<int>(static_cast<LONG>(wParam));
  bool valid = index >= 0 && index < combo->count();
  switch (message) {
    case CB_ADDSTRING:
      combo->addItem(FromCp932(lParam ? reinterpret_cast<const char*>(lParam) : ""));
      // Qt selects the first row added to an empty combo box. This undoes it, so CB_GETCURSEL
      // gives CB_ERR until a row is chosen.
      if (combo->count() == 1) combo->setCurrentIndex(-1);
      return combo->count() - 1;
    case CB_RESETCONTENT: combo->clear(); return 0;
    case CB_GETCOUNT: return combo->count();
    case CB_SETCURSEL:
      combo->setCurrentIndex(valid ? index : -1);
      return valid ? index : CB_ERR;
    case CB_GETCURSEL: return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    // Counts CP932 bytes without the terminator: a double-byte character adds 2.
    case CB_GETLBTEXTLEN: return valid ? static_cast<LRESULT>(ToCp932(combo->itemText(index)).size()) : CB_ERR;
    case CB_GETLBTEXT: {
      if (!valid || !lParam) return CB_ERR;
      std::string text = ToCp932(combo->itemText(index));
      // Copies the terminator as well, so the caller's buffer needs one byte more than
      // CB_GETLBTEXTLEN reports.
      std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case WM_SYSKEYDOWN:
      // Alt+Down and Alt+Up open the list, as F4 does.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        combo->showPopup();
        return 0;
      }
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_KEYDOWN: case WM_KEYUP:
      // A replayed key is the user's own action, so signals must flow again before it or the
      // parent would miss the selection change.
      block.unblock();
      QtBackend()->ReplayKey(window, message, wParam);
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateCombo(HWND window, const CREATESTRUCTA&, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(false);
  // Fires only when the index changes; picking the current row again sends nothing. With the combo
  // as context, the connection ends when the widget is destroyed.
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [window](int) { NotifyParent(window, CBN_SELCHANGE); });
  return combo;
}

}  // namespace

void RegisterComboBoxClass(QtWindowBackend* backend) {
  RegisterControl(backend, kComboBoxClass, ComboProc, CreateCombo);
}
