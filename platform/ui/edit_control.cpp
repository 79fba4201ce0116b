// The edit control: a QLineEdit, or a QPlainTextEdit with ES_MULTILINE. The widget never takes
// keys on its own: characters arrive as WM_CHAR through the window procedure chain, so a
// subclass can filter them. Texts, limits and selections are CP932 bytes; a multi-line edit's
// text has CR LF line breaks, each counting two bytes.

#include "platform/ui/controls.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/text/cp932.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <map>

namespace {

// Also what EM_GETLIMITTEXT answers until a limit is set; EM_LIMITTEXT with 0 brings it back.
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

// What an edit must remember beside its widget. CreateEdit starts it afresh for a window and
// WM_NCDESTROY drops it.
struct EditState {
  std::size_t limit = kNoLimit;
  // -1 means no byte is waiting; otherwise the value is 0 to 255, so it is kept in an int rather
  // than a char.
  int leadByte = -1;  // first byte of a double-byte character typed as two WM_CHAR
};

// Reading with [] makes a default entry for a window that has none: no limit, no waiting byte.
std::map<HWND, EditState> gStates;

// Uniform access to both widgets; positions are Qt character positions.
struct Edit {
  QLineEdit* line = nullptr;
  QPlainTextEdit* text = nullptr;

  // At most one pointer is set. Both stay null when the window has no widget or one of another
  // kind; then only valid() and multiLine() may be called, as the other methods take a null line
  // to mean that text is set.
  explicit Edit(HWND window) {
    QWidget* widget = NativeWidget(window);
    line = qobject_cast<QLineEdit*>(widget);
    text = qobject_cast<QPlainTextEdit*>(widget);
  }
  bool valid() const { return line || text; }
  bool multiLine() const { return text != nullptr; }
  QString value() const { return line ? line->text() : text->toPlainText(); }
  void setValue(const QString& value) {
    // The cast gives both branches one pointer type. Signals stay blocked because the parent hears
    // of changes through NotifyChange instead.
    QSignalBlocker block(line ? static_cast<QObject*>(line) : text);
    if (line) {
      // The toolkit forgets a field's undo steps on every new text: the same text set again (a
      // number field shows the number it read after each change) keeps them.
      if (line->text() != value) line->setText(value);
    } else {
      text->setPlainText(value);
    }
    // A new text starts with the caret in front of it and nothing selected, also when the
    // single-line text was the same and was not set again.
    select(0, 0);
  }
  // Answers start <= end whichever way the selection was made; without a selection both are the
  // caret.
  void selection(int* start, int* end) const {
    if (line) {
      if (line->hasSelectedText()) {
        *start = line->selectionStart();
        *end = line->selectionEnd();
      } else {
        *start = *end = line->cursorPosition();
      }
    } else {
      QTextCursor cursor = text->textCursor();
      *start = cursor.selectionStart();
      *end = cursor.selectionEnd();
    }
  }
  // Selects from `anchor` to `caret` (the caret ends where the user would see it).
  void select(int anchor, int caret) {
    if (line) {
      QSignalBlocker block(line);
      // A negative length selects backwards: anchor 5 and caret 2 give length -3 and leave the
      // caret at 2.
      line->setSelection(anchor, caret - anchor);
      if (anchor == caret) line->setCursorPosition(caret);
    } else {
      QSignalBlocker block(text);
      QTextCursor cursor = text->textCursor();
      // The first setPosition moves anchor and caret together, the second only the caret.
      // textCursor() hands out a copy, so nothing shows until setTextCursor.
      cursor.setPosition(anchor);
      cursor.setPosition(caret, QTextCursor::KeepAnchor);
      text->setTextCursor(cursor);
    }
  }
  // Both widgets put the new text in place of their selection, so an empty value deletes it;
  // DeleteAtCaret relies on this.
  void insert(const QString& value) {
    if (line) {
      QSignalBlocker block(line);
      line->insert(value);
    } else {
      QSignalBlocker block(text);
      text->insertPlainText(value);
    }
  }
};

std::string CurrentText(const Edit& edit) {
  return edit.multiLine() ? ToCp932Lines(edit.value()) : ToCp932(edit.value());
}

// CP932 bytes of the first `position` characters.
std::size_t ByteOffset(const Edit& edit, int position) {
  QString head = edit.value().left(position);
  return edit.multiLine() ? ToCp932Lines(head).size() : ToCp932(head).size();
}

// The character position that holds byte `offset` (a position inside a character or a CR LF
// falls back to its start; past the end is the end).
int CharPosition(const Edit& edit, std::size_t offset) {
  QString value = edit.value();
  std::size_t bytes = 0;
  for (int i = 0; i < value.size(); ++i) {
    std::size_t step = edit.multiLine() ? ToCp932Lines(value.mid(i, 1)).size() : ToCp932(value.mid(i, 1)).size();
    // A surrogate pair is one character in two QChars: it is converted whole, and the second half
    // is skipped so that no answer lies between the halves.
    if (value.at(i).isHighSurrogate() && i + 1 < value.size()) {
      step = ToCp932(value.mid(i, 2)).size();
      if (bytes + step > offset) return i;
      bytes += step;
      ++i;
      continue;
    }
    if (bytes + step > offset) return i;
    bytes += step;
  }
  return static_cast<int>(value.size());
}

void NotifyChange(HWND window) {
  NotifyParent(window, EN_UPDATE);
  // The parent may destroy the edit while it handles EN_UPDATE, so the window is checked again
  // before the second notice.
  if (IsWindow(window)) NotifyParent(window, EN_CHANGE);
}

// Replaces the selection with `insert` (CP932) unless the limit forbids it; answers whether
// the text changed.
bool ReplaceSelection(HWND window, const std::string& insert) {
  Edit edit(window);
  EditState& state = gStates[window];
  int start, end;
  edit.selection(&start, &end);
  std::size_t total = CurrentText(edit).size();
  std::size_t removed = ByteOffset(edit, end) - ByteOffset(edit, start);
  QString value = edit.multiLine() ? FromCp932Lines(insert) : FromCp932(insert);
  // A single-line field has no line breaks: a pasted text of two lines is joined into one.
  if (!edit.multiLine()) value.remove(QChar('\r')).remove(QChar('\n'));
  // Measured after the conversion and the removal of breaks, so the limit counts what really goes
  // in.
  std::size_t added = edit.multiLine() ? ToCp932Lines(value).size() : ToCp932(value).size();
  // The limit applies to the text as it would become. With limit 5, "abcd" and "cd" selected,
  // inserting "あい" gives 4 - 2 + 4 = 6 and is refused whole; nothing is cut to fit.
  if (total - removed + added > state.limit) {
    NotifyParent(window, EN_MAXTEXT);
    return false;
  }
  if (removed == 0 && added == 0) return false;
  edit.insert(value);
  return true;
}

// Deletes the selection, or the character before (backward) or after the caret.
bool DeleteAtCaret(HWND window, bool backward) {
  Edit edit(window);
  int start, end;
  edit.selection(&start, &end);
  if (start == end) {
    int length = static_cast<int>(edit.value().size());
    // Nothing lies before the start or after the end of the text; false keeps the caller from
    // reporting a change.
    if (backward ? start == 0 : start >= length) return false;
    QString value = edit.value();
    if (backward) {
      // Takes both halves of a surrogate pair, so that no lone half stays in the text.
      start -= (start >= 2 && value.at(start - 1).isLowSurrogate()) ? 2 : 1;
    } else {
      end += (value.at(end).isHighSurrogate() && end + 1 < length) ? 2 : 1;
    }
    edit.select(start, end);
  }
  edit.insert(QString());
  return true;
}

// Takes one WM_CHAR byte. A lead byte is only stored: 0x82 changes nothing, and 0xA0 after it
// inserts あ as one character, so the limit never splits a pair.
bool TypeCharacter(HWND window, unsigned char byte) {
  EditState& state = gStates[window];
  std::string character;
  if (state.leadByte >= 0) {
    character = {static_cast<char>(state.leadByte), static_cast<char>(byte)};
    // Cleared before the checks below, so a refused character leaves no lead byte to swallow the
    // next key.
    state.leadByte = -1;
  } else if (IsDBCSLeadByte(byte)) {
    state.leadByte = byte;
    return false;
  } else {
    character = std::string(1, static_cast<char>(byte));
  }
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  // The size check comes first: a double-byte character, a full-width digit too, is refused
  // whatever its bytes are.
  if ((style & ES_NUMBER) && !(character.size() == 1 && character[0] >= '0' && character[0] <= '9')) {
    MessageBeep(MB_OK);
    return false;
  }
  return ReplaceSelection(window, character);
}

// Ctrl+Z: takes back the last change the person made (typing, a cut, a paste).
bool Undo(Edit& edit) {
  // undo() answers nothing, so comparing the texts tells whether there was a step to take back.
  QString before = edit.value();
  if (edit.line) {
    QSignalBlocker block(edit.line);
    edit.line->undo();
  } else {
    QSignalBlocker block(edit.text);
    edit.text->undo();
  }
  return edit.value() != before;
}

bool IsReadOnly(HWND window);

// Handles the codes Ctrl gives with a letter, the letter's place in the alphabet (Ctrl+A is 0x01,
// Ctrl+Z 0x1A), besides Backspace and Return. True means the text changed and OnChar must notify.
bool ControlCharacter(HWND window, unsigned char byte) {
  Edit edit(window);
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  switch (byte) {
    case 0x08: return DeleteAtCaret(window, true);
    case '\r':
      // Return makes a line break only with both styles; otherwise it is dropped here.
      return (style & ES_MULTILINE) && (style & ES_WANTRETURN) ? ReplaceSelection(window, "\r\n") : false;
    case 0x01: edit.select(0, static_cast<int>(edit.value().size())); return false;
    case 0x03:
    case 0x18: {
      QString selected = edit.line ? edit.line->selectedText() : edit.text->textCursor().selectedText();
      // QTextCursor's selectedText() marks line breaks with U+2029, which other programs would not
      // read as a new line.
      if (!selected.isEmpty()) QApplication::clipboard()->setText(selected.replace(QChar(0x2029), QChar('\n')));
      // A cut needs a selection: without one DeleteAtCaret would remove the character before the
      // caret.
      return byte == 0x18 && !selected.isEmpty() ? DeleteAtCaret(window, true) : false;
    }
    case 0x16: {
      std::string pasted = edit.multiLine() ? ToCp932Lines(QApplication::clipboard()->text())
                                            : ToCp932(QApplication::clipboard()->text());
      return ReplaceSelection(window, pasted);
    }
    case 0x1A: return Undo(edit);
    default: return false;
  }
}

// The field's menu of a right click: its commands are the keys' (Ctrl+Z, Ctrl+X, Ctrl+C,
// Ctrl+V, Delete, Ctrl+A), so a change reaches the dialog as typing does.
enum FieldCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

void ShowFieldMenu(HWND window, LPARAM at) {
  Edit edit(window);
  bool writable = !IsReadOnly(window);
  int start, end;
  edit.selection(&start, &end);
  bool selected = start != end;
  bool canUndo = edit.line ? edit.line->isUndoAvailable() : edit.text->document()->isUndoAvailable();
  auto state = [](bool enabled) { return MF_STRING | (enabled ? 0u : MF_GRAYED); };
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, state(writable && canUndo), kUndo, "元に戻す");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, state(writable && selected), kCut, "切り取り");
  AppendMenuA(menu, state(selected), kCopy, "コピー");
  AppendMenuA(menu, state(writable && !QApplication::clipboard()->text().isEmpty()), kPaste, "貼り付け");
  AppendMenuA(menu, state(writable && selected), kDelete, "削除");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, state(!edit.value().isEmpty()), kSelectAll, "すべて選択");
  // The screen position is two signed 16-bit halves; the casts keep coordinates left of or above
  // the main screen negative, as 0xFFF6 is -10.
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  // -1 means the menu was asked for from the keyboard, with no mouse position; it opens at the
  // client area's corner.
  if (at == -1) {
    point = POINT{0, 0};
    ClientToScreen(window, &point);
  }
  SetFocus(window);
  UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, point.x, point.y, 0, window, nullptr));
  DestroyMenu(menu);
  // Messages run while the menu is open, and one of them may have destroyed the edit.
  if (!IsWindow(window)) return;
  // Indexed by FieldCommand, so the order must follow the enum: kCut is 2 and finds 0x18. Slot 0
  // and kDelete's slot have no key.
  static const char kKeys[] = {0, 0x1A, 0x18, 0x03, 0x16, 0, 0x01};
  // Delete has no control character, so it is done here with its own notice. The other commands
  // are sent as WM_CHAR to pass the same procedures as typed keys; a dismissed menu answers 0 and
  // does nothing.
  if (chosen == kDelete) {
    if (writable && DeleteAtCaret(window, false)) NotifyChange(window);
  } else if (chosen >= kUndo && chosen <= kSelectAll) {
    SendMessageA(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(kKeys[chosen])), 1);
  }
}

bool IsReadOnly(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & ES_READONLY) != 0; }

LRESULT OnChar(HWND window, WPARAM wParam) {
  unsigned char byte = static_cast<unsigned char>(wParam);
  if (IsReadOnly(window)) return 0;
  // After a lead byte the next byte completes the character, even one below 0x20 that would
  // otherwise be a command.
  bool changed = (byte < 0x20 && gStates[window].leadByte < 0) ? ControlCharacter(window, byte)
                                                                 : TypeCharacter(window, byte);
  if (changed) NotifyChange(window);
  return 0;
}

// Delete comes without a WM_CHAR and is handled here. Caret keys are replayed to the widget, which
// moves its own caret; the rest are ignored, since text arrives through OnChar.
LRESULT OnKeyDown(HWND window, WPARAM key) {
  if (key == VK_DELETE) {
    if (!IsReadOnly(window) && DeleteAtCaret(window, false)) NotifyChange(window);
    return 0;
  }
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_PRIOR: case VK_NEXT:
      QtBackend()->ReplayKey(window, WM_KEYDOWN, key);
      break;
    default: break;
  }
  return 0;
}

LRESULT OnGetSel(HWND window, WPARAM wParam, LPARAM lParam) {
  Edit edit(window);
  int start, end;
  edit.selection(&start, &end);
  DWORD startByte = static_cast<DWORD>(ByteOffset(edit, start));
  DWORD endByte = static_cast<DWORD>(ByteOffset(edit, end));
  if (wParam) *reinterpret_cast<DWORD*>(wParam) = startByte;
  if (lParam) *reinterpret_cast<DWORD*>(lParam) = endByte;
  // The answer has 16 bits for each end: bytes 3 to 7 give 0x00070003. Larger offsets answer -1,
  // and the caller must read them through the pointers.
  return startByte > 0xFFFF || endByte > 0xFFFF ? -1 : MAKELRESULT(static_cast<int>(startByte), static_cast<int>(endByte));
}

// EM_SETSEL: start -1 removes the selection; an end of -1 or past the text is the end.
LRESULT OnSetSel(HWND window, WPARAM wParam, LPARAM lParam) {
  Edit edit(window);
  // Cut to 32 bits first, so that 0xFFFFFFFF in a 64-bit parameter still reads as -1.
  int start = static_cast<int>(static_cast<LONG>(wParam));
  int end = static_cast<int>(static_cast<LONG>(lParam));
  int length = static_cast<int>(edit.value().size());
  if (start == -1) {
    int from, to;
    edit.selection(&from, &to);
    edit.select(to, to);
    return 0;
  }
  // In "aあb" 1 and 3 select あ, and 0 and -1 select everything. A start beyond the end is kept as
  // given, which puts the caret in front of the anchor.
  int anchor = start < 0 ? length : CharPosition(edit, static_cast<std::size_t>(start));
  int caret = end < 0 ? length : CharPosition(edit, static_cast<std::size_t>(end));
  edit.select(anchor, caret);
  return 0;
}

LRESULT EditTextMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Edit edit(window);
  switch (message) {
    case WM_SETTEXT: {
      DefWindowProcA(window, message, wParam, lParam);
      const char* text = reinterpret_cast<const char*>(lParam);
      std::string value = text ? text : "";
      edit.setValue(edit.multiLine() ? FromCp932Lines(value) : FromCp932(value));
      // Sent even when the text is the same, so a parent that sets the text from its EN_CHANGE
      // handler comes back here. The limit is not applied to a text set this way.
      NotifyChange(window);
      return TRUE;
    }
    case WM_GETTEXT: return CopyTextOut(CurrentText(edit), reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(CurrentText(edit).size());
    case EM_GETSEL: return OnGetSel(window, wParam, lParam);
    case EM_SETSEL: return OnSetSel(window, wParam, lParam);
    case EM_REPLACESEL:
      // Unlike WM_SETTEXT this obeys the limit. Null or an empty text deletes the selection.
      if (ReplaceSelection(window, lParam ? reinterpret_cast<const char*>(lParam) : "")) NotifyChange(window);
      return 0;
    default: return 0;
  }
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Edit edit(window);
  // Without a widget of either kind the methods of Edit would dereference null, so the message
  // takes the default path.
  if (!edit.valid()) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_SETTEXT: case WM_GETTEXT: case WM_GETTEXTLENGTH: case EM_GETSEL: case EM_SETSEL:
    case EM_REPLACESEL:
      return EditTextMessage(window, message, wParam, lParam);
    case WM_CHAR: return OnChar(window, wParam);
    case WM_KEYDOWN: return OnKeyDown(window, wParam);
    case WM_KEYUP: return 0;
    case WM_CONTEXTMENU: ShowFieldMenu(window, lParam); return 0;
    case EM_LIMITTEXT:
      // Checked only when text is inserted: a text already longer than the new limit stays as it
      // is.
      gStates[window].limit = wParam == 0 ? kNoLimit : static_cast<std::size_t>(wParam);
      return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(gStates[window].limit);
    case EM_SETREADONLY: {
      LONG style = GetWindowLongA(window, GWL_STYLE);
      // The style bit is what IsReadOnly reads for keys and the menu; the widget's own flag must
      // change with it.
      SetWindowLongA(window, GWL_STYLE, wParam ? (style | static_cast<LONG>(ES_READONLY)) : (style & ~static_cast<LONG>(ES_READONLY)));
      if (edit.line) edit.line->setReadOnly(wParam != 0);
      if (edit.text) edit.text->setReadOnly(wParam != 0);
      return TRUE;
    }
    case WM_SETFOCUS: NotifyParent(window, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(window, EN_KILLFOCUS); return 0;
    case WM_NCDESTROY: gStates.erase(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The starting text goes straight into the widget, with no notice to the parent and no limit
// check.
QWidget* CreateEdit(HWND window, const CREATESTRUCTA& create, QWidget* parent) {
  DWORD style = static_cast<DWORD>(create.style);
  gStates[window] = EditState();
  std::string text = create.lpszName ? create.lpszName : "";
  Qt::Alignment align = (style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  if (style & ES_MULTILINE) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setPlainText(FromCp932Lines(text));
    edit->setReadOnly(style & ES_READONLY);
    // Without horizontal scrolling long lines wrap at the widget's width; such breaks are only
    // shown and add no bytes to the text.
    edit->setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Keeps the toolkit's own menu away; WM_CONTEXTMENU opens ShowFieldMenu instead.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setText(FromCp932(text));
  edit->setReadOnly(style & ES_READONLY);
  edit->setAlignment(align | Qt::AlignVCenter);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  return edit;
}

}  // namespace

void RegisterEditClass(QtWindowBackend* backend) { RegisterControl(backend, kEditClass, EditProc, CreateEdit); }
