// The list box: rows of CP932 text, 12 pixels high below a 2-pixel frame, in the order added.
// The control keeps its own model (per-row selection flags, caret, anchor, top row) and shows it
// in a QListWidget; user clicks and keys change it through Qt and send LBN_SELCHANGE (with
// LBS_NOTIFY), LB_* messages change it silently.

#include "platform/ui/controls.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// `rows` and `selected` run in parallel, one flag per row, so an insertion or removal must change
// both. `top` is the first row shown and matches the scroll bar's value.
struct ListState {
  std::vector<std::string> rows;
  std::vector<bool> selected;
  int caret = 0;
  int anchor = 0;
  int top = 0;
  bool multiple = false;
};

// CreateListBox adds the entry and WM_NCDESTROY erases it. References to a state stay good while
// other list boxes come and go, as map entries do not move.
std::map<HWND, ListState> gLists;

class ListBoxWidget : public QListWidget {
 public:
  ListBoxWidget(HWND window, QWidget* parent) : QListWidget(parent), window_(window) {
    setUniformItemSizes(true);
    setSpacing(0);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(kListFrame);
    // The bar then counts rows instead of pixels, which lets its value serve as the top row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setContextMenuPolicy(Qt::NoContextMenu);
  }

 protected:
  // Any double click on a row notifies, also one whose first press selected the row: Qt's own
  // signal needs both presses on the item it remembered, which the parent's answer to the
  // selection change (the rows shown again) may have replaced.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QListWidget::mouseDoubleClickEvent(event);
    // A double click below the last row hits no item and sends nothing.
    if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) return;
    if (GetWindowLongA(window_, GWL_STYLE) & LBS_NOTIFY) NotifyParent(window_, LBN_DBLCLK);
  }

 private:
  HWND window_;
};

// Null when the window has no widget or one of another class, so callers test it.
ListBoxWidget* WidgetOf(HWND window) { return dynamic_cast<ListBoxWidget*>(NativeWidget(window)); }

// The index is signed so that -1 fails; an empty list has no valid row.
bool ValidRow(const ListState& state, LPARAM index) {
  return index >= 0 && index < static_cast<LPARAM>(state.rows.size());
}

// Shows the model in the widget without signals.
void Show(HWND window) {
  ListBoxWidget* widget = WidgetOf(window);
  const ListState& state = gLists[window];
  if (!widget) return;
  QSignalBlocker block(widget);
  // The selection model and the scroll bar send signals of their own, so blocking the widget is
  // not enough: showing the model could otherwise pass for a user's change and end in
  // LBN_SELCHANGE or WM_VSCROLL.
  QSignalBlocker blockModel(widget->selectionModel());
  QSignalBlocker blockBar(widget->verticalScrollBar());
  // Just the counts are compared, so texts are not refreshed here when they agree; InsertRow and
  // DeleteRow change the widget's rows themselves.
  if (widget->count() != static_cast<int>(state.rows.size())) {
    widget->clear();
    for (const std::string& row : state.rows) {
      auto* item = new QListWidgetItem(FromCp932(row), widget);
      item->setSizeHint(QSize(0, kListRowHeight));
    }
  }
  for (int i = 0; i < widget->count(); ++i) widget->item(i)->setSelected(state.selected[static_cast<std::size_t>(i)]);
  // NoUpdate moves the current row without disturbing the selection just set.
  if (ValidRow(state, state.caret))
    widget->selectionModel()->setCurrentIndex(widget->model()->index(state.caret, 0), QItemSelectionModel::NoUpdate);
  // The bar limits the value to its range; with its signal blocked, the model's top row stays as
  // it was.
  widget->verticalScrollBar()->setValue(state.top);
}

// Reads the user's change back from the widget and tells the parent.
void UserSelection(HWND window) {
  ListBoxWidget* widget = WidgetOf(window);
  ListState& state = gLists[window];
  if (!widget) return;
  for (int i = 0; i < widget->count() && i < static_cast<int>(state.rows.size()); ++i)
    state.selected[static_cast<std::size_t>(i)] = widget->item(i)->isSelected();
  int current = widget->currentRow();
  // With no current row the widget answers -1, and the caret stays where it was.
  if (current >= 0) state.caret = current;
  // Shift extends a range from a fixed end: a click on row 2 and a Shift+click on row 5 leave the
  // anchor at 2 and the caret at 5.
  if (!(GetKeyState(VK_SHIFT) & 0x8000)) state.anchor = state.caret;
  // Comes last because the parent's handler may query the list at once and must find the new
  // selection.
  if (GetWindowLongA(window, GWL_STYLE) & LBS_NOTIFY) NotifyParent(window, LBN_SELCHANGE);
}

// With multiple selection this is the caret row, selected or not; otherwise it is the selected
// row, or LB_ERR when there is none.
int CurSel(const ListState& state) {
  if (state.multiple) return ValidRow(state, state.caret) ? state.caret : static_cast<int>(LB_ERR);
  for (std::size_t i = 0; i < state.selected.size(); ++i)
    if (state.selected[i]) return static_cast<int>(i);
  return static_cast<int>(LB_ERR);
}

LRESULT SetCurSel(HWND window, ListState& state, WPARAM wParam) {
  if (state.multiple) return LB_ERR;
  // The cast makes the parameter signed, so an index passed as -1 is -1 again. It names no row:
  // the selection is cleared and LB_ERR answered.
  LPARAM index = static_cast<LPARAM>(static_cast<LONG>(wParam));
  std::fill(state.selected.begin(), state.selected.end(), false);
  if (!ValidRow(state, index)) {
    Show(window);
    return LB_ERR;
  }
  state.selected[static_cast<std::size_t>(index)] = true;
  state.caret = state.anchor = static_cast<int>(index);
  Show(window);
  if (ListBoxWidget* widget = WidgetOf(window)) {
    QSignalBlocker blockBar(widget->verticalScrollBar());  // scrolled by the program: no WM_VSCROLL
    widget->scrollToItem(widget->item(static_cast<int>(index)));
    // A hidden widget may not be laid out yet, so its bar value is not taken over and the model
    // keeps its top row.
    if (widget->isVisible()) state.top = widget->verticalScrollBar()->value();
  }
  return index;
}

LRESULT SetSel(HWND window, ListState& state, WPARAM flag, LPARAM index) {
  if (!state.multiple) return LB_ERR;
  index = static_cast<LONG>(index);
  // An index of -1 sets or clears the flags of the whole list. Caret and anchor do not move.
  if (index == -1) {
    std::fill(state.selected.begin(), state.selected.end(), flag != 0);
  } else if (ValidRow(state, index)) {
    state.selected[static_cast<std::size_t>(index)] = flag != 0;
  } else {
    return LB_ERR;
  }
  Show(window);
  return LB_OKAY;
}

LRESULT InsertRow(HWND window, ListState& state, LPARAM at, const char* text) {
  // A position outside the list means the end, which is how LB_ADDSTRING appends with -1: in a
  // list of 3 rows the new one gets index 3, which is also the answer.
  if (at < 0 || at > static_cast<LPARAM>(state.rows.size())) at = static_cast<LPARAM>(state.rows.size());
  state.rows.insert(state.rows.begin() + at, text ? text : "");
  state.selected.insert(state.selected.begin() + at, false);
  if (ListBoxWidget* widget = WidgetOf(window)) {
    QSignalBlocker block(widget);
    // Made without the widget as parent, since that constructor would append the item; insertItem
    // puts it at `at` and the widget then owns it.
    auto* item = new QListWidgetItem(FromCp932(text ? text : ""));
    item->setSizeHint(QSize(0, kListRowHeight));
    widget->insertItem(static_cast<int>(at), item);
  }
  return at;
}

LRESULT DeleteRow(HWND window, ListState& state, WPARAM index) {
  if (!ValidRow(state, static_cast<LPARAM>(index))) return LB_ERR;
  state.rows.erase(state.rows.begin() + static_cast<long>(index));
  state.selected.erase(state.selected.begin() + static_cast<long>(index));
  if (ListBoxWidget* widget = WidgetOf(window)) {
    QSignalBlocker block(widget);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete widget->takeItem(static_cast<int>(index));
  }
  // Qt may pick another current row when one is removed; this puts the model's selection back in
  // the widget.
  Show(window);
  return static_cast<LRESULT>(state.rows.size());
}

LRESULT TextMessage(ListState& state, UINT message, WPARAM index, LPARAM lParam) {
  if (!ValidRow(state, static_cast<LPARAM>(index))) return LB_ERR;
  const std::string& row = state.rows[index];
  if (message == LB_GETTEXTLEN) return static_cast<LRESULT>(row.size());
  char* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer) return LB_ERR;
  // The message carries no buffer size: the caller must have room for the text and its NUL. "ABC"
  // writes 4 bytes and answers 3, as LB_GETTEXTLEN does.
  std::memcpy(buffer, row.c_str(), row.size() + 1);
  return static_cast<LRESULT>(row.size());
}

LRESULT IndexMessage(HWND window, ListState& state, UINT message, WPARAM wParam) {
  LPARAM index = static_cast<LPARAM>(static_cast<LONG>(wParam));
  bool valid = ValidRow(state, index);
  switch (message) {
    case LB_SETCARETINDEX: if (valid) state.caret = static_cast<int>(index); break;
    case LB_SETANCHORINDEX: if (valid) state.anchor = static_cast<int>(index); break;
    case LB_SETTOPINDEX: if (valid) state.top = static_cast<int>(index); break;
    default: return LB_ERR;
  }
  // An invalid index has changed nothing above, so the widget needs no update.
  if (!valid) return LB_ERR;
  Show(window);
  return LB_OKAY;
}

// The row under a client point: row = top + (y - frame) / row height; the high word is 1 when
// the point lies below the last row.
LRESULT ItemFromPoint(const ListState& state, LPARAM point) {
  // With a frame of 2, rows of 12 and top row 3, y = 30 gives (30 - 2) / 12 = 2 and so row 5.
  int y = GET_Y_LPARAM(point) - kListFrame;
  // A point above the rows counts as the top row; dividing a negative y could lead to a row
  // scrolled out of view.
  int row = state.top + (y < 0 ? 0 : y / kListRowHeight);
  int count = static_cast<int>(state.rows.size());
  if (row < count) return MAKELRESULT(row, 0);
  // Below the rows the answer is the last row, or row 0 for an empty list, with the high word 1.
  return MAKELRESULT(count > 0 ? count - 1 : 0, 1);
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = gLists.find(window);
  // Messages that come before CreateListBox has stored the state, or after WM_NCDESTROY, get the
  // default handling.
  if (found == gLists.end()) return DefWindowProcA(window, message, wParam, lParam);
  ListState& state = found->second;
  switch (message) {
    case LB_ADDSTRING: return InsertRow(window, state, -1, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING:
      return InsertRow(window, state, static_cast<LONG>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: return DeleteRow(window, state, wParam);
    case LB_RESETCONTENT:
      state.rows.clear(), state.selected.clear();
      state.caret = state.anchor = state.top = 0;
      if (ListBoxWidget* widget = WidgetOf(window)) {
        QSignalBlocker block(widget);
        widget->clear();
      }
      return LB_OKAY;
    case LB_GETCOUNT: return static_cast<LRESULT>(state.rows.size());
    case LB_GETTEXT: case LB_GETTEXTLEN: return TextMessage(state, message, wParam, lParam);
    case LB_SETCURSEL: return SetCurSel(window, state, wParam);
    case LB_GETCURSEL: return CurSel(state);
    case LB_SETSEL: return SetSel(window, state, wParam, lParam);
    case LB_GETSEL:
      return ValidRow(state, static_cast<LONG>(wParam)) ? (state.selected[wParam] ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      return state.multiple ? std::count(state.selected.begin(), state.selected.end(), true) : LB_ERR;
    case LB_SETCARETINDEX: case LB_SETANCHORINDEX: case LB_SETTOPINDEX:
      return IndexMessage(window, state, message, wParam);
    case LB_GETCARETINDEX: return state.caret;
    case LB_GETANCHORINDEX: return state.anchor;
    case LB_GETTOPINDEX: return state.top;
    case LB_ITEMFROMPOINT: return ItemFromPoint(state, lParam);
    case WM_SETREDRAW:
      // This holds back painting alone; the model and the widget's rows go on changing meanwhile.
      if (QWidget* widget = NativeWidget(window)) widget->setUpdatesEnabled(wParam != 0);
      return 0;
    case WM_KEYDOWN: case WM_KEYUP:
      // The widget's own key handling moves the selection, and the change comes back through
      // UserSelection.
      QtBackend()->ReplayKey(window, message, wParam);
      return 0;
    case WM_SETFOCUS: if (GetWindowLongA(window, GWL_STYLE) & LBS_NOTIFY) NotifyParent(window, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(window, LBN_KILLFOCUS); return 0;
    // `state` refers to the erased entry, so nothing may use it after this.
    case WM_NCDESTROY: gLists.erase(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateListBox(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  auto* widget = new ListBoxWidget(window, parent);
  ListState state;
  state.multiple = (create.style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0;
  // Stored before the signals are connected, because their handlers look the state up by window.
  gLists[window] = state;
  // LBS_EXTENDEDSEL wins when both styles are set.
  widget->setSelectionMode((create.style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                           : (create.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                              : QAbstractItemView::SingleSelection);
  QObject::connect(widget, &QListWidget::itemSelectionChanged, widget, [window] { UserSelection(window); });
  QObject::connect(widget->verticalScrollBar(), &QScrollBar::valueChanged, widget, [window](int value) {
    // Set before the message goes out, so that a handler asking for LB_GETTOPINDEX gets the new
    // row.
    gLists[window].top = value;
    SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, value), 0);
  });
  return widget;
}

}  // namespace

// The two functions belong together: ListBoxProc works on the state that CreateListBox stores.
void RegisterListBoxClass(QtWindowBackend* backend) {
  RegisterControl(backend, kListBoxClass, ListBoxProc, CreateListBox);
}
