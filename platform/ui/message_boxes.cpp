/*
 * Each box is answered in one of three ways: by the installed answerer, by the close answer when
 * there is no QApplication, or by a QMessageBox served in a local loop. For the last, MessageBoxA
 * disables the owner and builds the widget from the bits of the type, and RunBox pumps the
 * thread's queue until an answer is set or the box or its owner is gone. The current cursor and
 * the beep count are kept here as well, so both work without a Qt application.
 */
#include "platform/ui/message_boxes.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPointer>

#include <atomic>

namespace {

MessageBoxAnswerer gAnswerer;
std::atomic<int> gBeeps{0};
int gOpenBoxes = 0;
HCURSOR gCursor = nullptr;

struct ButtonChoice {
  QMessageBox::StandardButton button;
  int answer;
};

// The buttons of a box type, in order; the first answers a closed box when none is Cancel/No.
std::vector<ButtonChoice> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
  }
}

int ClosedAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Serves the thread's queue until the box is answered, or its owner is destroyed.
int RunBox(QMessageBox* box, UINT type, HWND owner) {
  std::vector<ButtonChoice> buttons = ButtonsOf(type);
  // The box is a child of the owner's widget and can be deleted during the loop; the guard then
  // turns null and ends it.
  QPointer<QMessageBox> guard(box);
  int answer = 0;
  // The close answer is stored first and replaced when a button was clicked, so a Yes/No box
  // finished without one gives IDNO. The IDs are nonzero, which lets 0 mean "not answered yet".
  QObject::connect(box, &QMessageBox::finished, box, [&answer, box, buttons, type](int) {
    answer = ClosedAnswer(type);
    for (const ButtonChoice& choice : buttons)
      if (box->clickedButton() == box->button(choice.button)) answer = choice.answer;
    WakeMessageWait();
  });
  // open() returns at once, unlike exec(), so the loop below stays in charge of the thread's
  // queue.
  box->open();
  MSG message;
  while (answer == 0 && guard) {
    while (answer == 0 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // This loop has taken the quit message from the queue; it is posted again with its exit
        // code so that the outer loop ends too.
        PostQuitMessage(static_cast<int>(message.wParam));
        return ClosedAnswer(type);
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (owner && !IsWindow(owner)) break;
    // A dispatched message may have answered the box, so the answer is tested again before
    // sleeping.
    if (answer == 0) WaitMessage();
  }
  return answer ? answer : ClosedAnswer(type);
}

}  // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { gAnswerer = std::move(answerer); }

int OpenMessageBoxCount() { return gOpenBoxes; }

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  std::string textValue = text ? text : "";
  std::string captionValue = caption ? caption : "";
  if (gAnswerer) return gAnswerer(textValue, captionValue, type);
  if (!QApplication::instance()) return ClosedAnswer(type);
  // Only an owner that was enabled is enabled again. A second box on the same owner finds it
  // disabled and leaves it so for the first.
  bool reenable = owner && IsWindow(owner) && IsWindowEnabled(owner);
  if (reenable) EnableWindow(owner, FALSE);
  QMessageBox* box = new QMessageBox(IconOf(type), FromCp932(captionValue), FromCp932(textValue),
                                     QMessageBox::NoButton, NativeWidget(owner));
  QMessageBox::StandardButtons standard;
  for (const ButtonChoice& choice : ButtonsOf(type)) standard |= choice.button;
  box->setStandardButtons(standard);
  std::vector<ButtonChoice> buttons = ButtonsOf(type);
  // The default button's index lies in bits 8 and up: MB_DEFBUTTON2 is 0x100 and gives 1, which is
  // No in a Yes/No box. An index past the last button is ignored.
  std::size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  if (defaultIndex < buttons.size()) box->setDefaultButton(buttons[defaultIndex].button);
  ++gOpenBoxes;
  // The owner's widget, destroyed while the box runs, may take the box with it.
  QPointer<QMessageBox> alive(box);
  int answer = RunBox(box, type, owner && IsWindow(owner) ? owner : nullptr);
  --gOpenBoxes;
  delete alive.data();
  if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
  return answer;
}

BOOL MessageBeep(UINT) {
  ++gBeeps;
  if (QApplication::instance() && QGuiApplication::platformName() != QStringLiteral("offscreen")) QApplication::beep();
  return TRUE;
}

int MessageBeepCount() { return gBeeps; }

HCURSOR LoadCursorA(HINSTANCE, const char* name) {
  // The names are resource numbers stored in pointers, so they are compared as pointers; reading
  // them as strings would touch invalid memory.
  if (name == IDC_ARROW || name == IDC_WAIT) return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = gCursor;
  if (cursor == gCursor) return previous;
  gCursor = cursor;
  // Qt stacks override cursors, so below the whole stack is emptied first. Only the wait cursor is
  // then pushed; with the others each widget shows its own.
  if (!QApplication::instance()) return previous;
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  if (cursor == LoadCursorA(nullptr, IDC_WAIT)) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  return previous;
}

HCURSOR GetCursor() { return gCursor; }
