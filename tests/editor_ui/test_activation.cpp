// Which window the layer holds active follows the person: a click on a window (or on one of its
// controls) or an activation by the window system makes its top-level window the active one, as
// GetActiveWindow answers to accelerators and to the main window's mouse, while the program's own
// SetActiveWindow is carried into Qt. A window under a modal one (disabled) keeps out of it. Also the application's activation and the title bar's minimise, which reach
// the window procedures as messages.

#include "platform/core/message_queue.h"
#include "platform/core/window_activation.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::vector<std::pair<HWND, WPARAM>> gAppActivations;

LRESULT AppActivationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATEAPP) gAppActivations.emplace_back(window, wParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

class Activation : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    first = MakeTop("一", 40);
    second = MakeTop("二", 420);
    button = CreateWindowExA(0, kButtonClass, "決定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10, 80, 24,
                             first, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(1)), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    ShowWindow(first, SW_SHOW);
    ShowWindow(second, SW_SHOW);
    Settle();
    ASSERT_EQ(GetActiveWindow(), second);
  }
  void TearDown() override {
    DestroyWindow(first);
    DestroyWindow(second);
    PumpMessages();
  }
  static HWND MakeTop(const char* title, int x) {
    return CreateWindowExA(0, kDialogClass, title, WS_OVERLAPPEDWINDOW, x, 60, 300, 200, nullptr, nullptr, nullptr,
                           nullptr);
  }

 public:
  // Qt's own events (activation arrives from the platform) and then our queue.
  static void Settle() {
    QTest::qWait(30);
    PumpMessages();
  }
  HWND first = nullptr, second = nullptr, button = nullptr;
};

TEST_F(Activation, AClickMakesTheTopWindowActive) {
  struct Case {
    const char* name;
    std::function<void(Activation&)> act;
  };
  const Case cases[] = {
      {"click on the client area", [](Activation& t) { QTest::mouseClick(NativeWidget(t.first), Qt::LeftButton, {}, QPoint(150, 120)); }},
      {"right click on the client area", [](Activation& t) { QTest::mouseClick(NativeWidget(t.first), Qt::RightButton, {}, QPoint(150, 120)); }},
      {"click on a control", [](Activation& t) { QTest::mouseClick(NativeWidget(t.button), Qt::LeftButton, {}, QPoint(5, 5)); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    NativeWidget(second)->activateWindow();
    Settle();
    SetActiveWindow(second);
    ASSERT_EQ(GetActiveWindow(), second);
    test.act(*this);
    Settle();
    EXPECT_EQ(GetActiveWindow(), first);
  }
}

// The window system activates a window on its own (Alt+Tab, a click on the frame): Qt reports
// it and the layer's active window follows, unless a modal window holds the input.
TEST_F(Activation, AnActivationFromOutsideBecomesTheActiveWindow) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> activate;
    bool disabled;
  };
  const Case cases[] = {
      {"the window's own activation", [](QWidget* widget) { widget->activateWindow(); }, false},
      {"the application's active window", [](QWidget* widget) { QApplication::setActiveWindow(widget); }, false},
      {"a window under a modal one", [](QWidget* widget) { widget->activateWindow(); }, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetActiveWindow(second);
    Settle();
    ASSERT_EQ(GetActiveWindow(), second);
    ASSERT_EQ(QApplication::activeWindow(), NativeWidget(second));
    if (test.disabled) EnableWindow(first, FALSE);
    test.activate(NativeWidget(first));
    Settle();
    EXPECT_EQ(GetActiveWindow(), test.disabled ? second : first);
    EnableWindow(first, TRUE);
  }
}

// Qt reports an activation after the program has moved on: the program's own requests (a shown
// window, SetActiveWindow) and the window system's are answered late, and the one made last
// wins in both the layer and Qt, which end in step.
TEST_F(Activation, ALateReportDoesNotUndoALaterSetActiveWindow) {
  HWND third = MakeTop("三", 200);
  struct Case {
    const char* name;
    std::function<void(Activation&)> before;
  };
  const Case cases[] = {
      {"the window system activated another", [](Activation& t) { NativeWidget(t.second)->activateWindow(); }},
      {"another window was shown", [third](Activation&) { ShowWindow(third, SW_SHOW); }},
      {"another was made active", [](Activation& t) { SetActiveWindow(t.second); }},
      {"a click on another", [](Activation& t) { QTest::mouseClick(NativeWidget(t.second), Qt::LeftButton, {}, QPoint(150, 120)); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ShowWindow(third, SW_HIDE);
    SetActiveWindow(first);
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), NativeWidget(first));
    test.before(*this);
    SetActiveWindow(first);  // the program, before Qt's report of the step above has come
    Settle();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(QApplication::activeWindow(), NativeWidget(first));
  }
  DestroyWindow(third);
}

// The window system acts late on an activation the program asked for before the person pressed
// in another window (Qt asks for a window shown a moment ago only once it is mapped, and a busy
// program reads the map after the click): the press wins in the layer and in Qt. An activation of
// a window not asked for lately is the window system's own (a click on its frame) and is followed.
TEST_F(Activation, ALateAnswerToARequestMadeBeforeAPressDoesNotUndoThePress) {
  struct Case {
    const char* name;
    int agedMs;  // between the program's requests and the press
    bool pressWins;
  };
  const Case cases[] = {
      {"asked a moment before the press", 0, true},
      {"asked long before the press", 5200, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetActiveWindow(second);
    Settle();
    SetActiveWindow(first);
    Settle();
    ASSERT_EQ(QApplication::activeWindow(), NativeWidget(first));
    QTest::qWait(test.agedMs);
    QTest::mouseClick(NativeWidget(first), Qt::LeftButton, {}, QPoint(150, 120));
    NativeWidget(second)->activateWindow();  // the window system, answering late
    Settle();
    HWND expected = test.pressWins ? first : second;
    EXPECT_EQ(GetActiveWindow(), expected);
    EXPECT_EQ(QApplication::activeWindow(), NativeWidget(expected));
  }
}

TEST_F(Activation, AWindowUnderAModalOneStaysInactive) {
  EnableWindow(first, FALSE);
  QTest::mouseClick(NativeWidget(first), Qt::LeftButton, {}, QPoint(150, 120));
  Settle();
  EXPECT_EQ(GetActiveWindow(), second);
  EnableWindow(first, TRUE);
}

// A window the first one opened (a sheet, a palette: owned by it) leaves the screen while active,
// by hiding or by going, with another window of the family active before it: its owner is
// active again and has the keyboard, so that the owner's shortcuts work at once.
TEST_F(Activation, TheOwnerIsActiveAgainWhenTheWindowItOpenedCloses) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    HWND opened = CreateWindowExA(0, kDialogClass, "データベース", WS_OVERLAPPEDWINDOW, 200, 100, 300, 200, first,
                                  nullptr, nullptr, nullptr);
    HWND field = CreateWindowExA(0, kEditClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 20, opened,
                                 nullptr, nullptr, nullptr);
    ShowWindow(opened, SW_SHOW);
    SetFocus(field);
    Settle();
    ASSERT_EQ(GetActiveWindow(), opened);
    if (destroy)
      DestroyWindow(opened);
    else
      ShowWindow(opened, SW_HIDE);
    Settle();
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_EQ(QApplication::activeWindow(), NativeWidget(first));
    if (IsWindow(opened)) DestroyWindow(opened);
    // An owner that is disabled (under a modal dialog) is left alone.
    ShowWindow(second, SW_SHOW);
    Settle();
  }
  HWND opened = CreateWindowExA(0, kDialogClass, "モーダル", WS_OVERLAPPEDWINDOW, 200, 100, 300, 200, first, nullptr,
                                nullptr, nullptr);
  ShowWindow(opened, SW_SHOW);
  Settle();
  EnableWindow(first, FALSE);
  DestroyWindow(opened);
  Settle();
  EXPECT_NE(GetActiveWindow(), first);
  EnableWindow(first, TRUE);
}

// The helper that gives a window back the keyboard when the one it opened closes: the window is
// made active with the focus on itself or on the control named; a hidden window is left alone, so
// that the active window stays where it was.
TEST_F(Activation, ActivateAndFocusGivesTheKeyboardToAShownWindowOnly) {
  struct Case {
    const char* name;
    bool hidden;
    bool onTheButton;
  };
  const Case cases[] = {{"the window itself", false, false}, {"a control of it", false, true}, {"hidden", true, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SetActiveWindow(second);
    SetFocus(second);
    if (test.hidden) ShowWindow(first, SW_HIDE);
    Settle();
    ActivateAndFocus(first, test.onTheButton ? button : nullptr);
    Settle();
    EXPECT_EQ(GetActiveWindow(), test.hidden ? second : first);
    EXPECT_EQ(GetFocus(), test.hidden ? second : test.onTheButton ? button : first);
    ShowWindow(first, SW_SHOW);
  }
}

// Qt tells the application it was deactivated and activated again (another program's window
// took the input, then the person came back): each top-level window hears WM_ACTIVATEAPP, as
// the Editor's frame needs to resume its idle step after a test play.
TEST_F(Activation, ApplicationStateChangesReachEveryTopLevelWindow) {
  HWND frame = CreateTopWindow("AppActivationFrame", AppActivationProc, WS_OVERLAPPEDWINDOW, 200, 100);
  HWND hidden = CreateTopWindow("AppActivationFrame", AppActivationProc, WS_OVERLAPPEDWINDOW, 200, 100);
  ShowWindow(frame, SW_SHOW);
  Settle();
  for (Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
    gAppActivations.clear();
    QApplicationStateChangeEvent change(state);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    Settle();
    WPARAM expected = state == Qt::ApplicationActive ? TRUE : FALSE;
    std::vector<std::pair<HWND, WPARAM>> wanted{{frame, expected}, {hidden, expected}};
    std::sort(gAppActivations.begin(), gAppActivations.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(gAppActivations, wanted) << "state " << state;
  }
  DestroyWindow(frame);
  DestroyWindow(hidden);
}

std::vector<WPARAM> gSysCommands;

LRESULT SysCommandProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND) gSysCommands.push_back(wParam & 0xFFF0);
  return DefWindowProcA(window, message, wParam, lParam);
}

// A window that keeps itself from being minimised alone (its set minimises together).
LRESULT RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND) {
    gSysCommands.push_back(wParam & 0xFFF0);
    if ((wParam & 0xFFF0) == SC_MINIMIZE) return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Every state the widget takes, as its change events show them.
class StateLog : public QObject {
 public:
  std::vector<bool> minimised;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange)
      minimised.push_back((static_cast<QWidget*>(watched)->windowState() & Qt::WindowMinimized) != 0);
    return false;
  }
};

// The title bar's minimise button and the task bar's restore change the window's state in Qt:
// the window's procedure hears SC_MINIMIZE or SC_RESTORE and decides; the table and the widget
// agree afterwards. A minimise the procedure takes is never undone on the way (a window system
// answers an undo late, as a restore of its own).
TEST_F(Activation, TitleBarMinimiseAndRestoreReachTheProcedure) {
  struct Case {
    const char* name;
    WNDPROC proc;
    bool minimises;
  };
  const Case cases[] = {{"default handling", SysCommandProc, true}, {"procedure refuses", RefusingProc, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    HWND window = CreateTopWindow(test.proc == SysCommandProc ? "MinimiseFollows" : "MinimiseRefused", test.proc,
                                  WS_OVERLAPPEDWINDOW, 200, 100);
    ShowWindow(window, SW_SHOW);
    Settle();
    QWidget* widget = NativeWidget(window);
    gSysCommands.clear();
    StateLog states;
    widget->installEventFilter(&states);
    // As the window system reports it: through the widget's native window.
    widget->windowHandle()->setWindowStates(Qt::WindowMinimized);
    Settle();
    widget->removeEventFilter(&states);
    EXPECT_EQ(gSysCommands, std::vector<WPARAM>{SC_MINIMIZE});
    if (test.minimises) EXPECT_EQ(states.minimised, std::vector<bool>{true}) << "undone on the way";
    EXPECT_EQ(IsIconic(window) != FALSE, test.minimises);
    EXPECT_EQ((widget->windowState() & Qt::WindowMinimized) != 0, test.minimises);
    if (test.minimises) {
      gSysCommands.clear();
      widget->windowHandle()->setWindowStates(Qt::WindowNoState);
      Settle();
      EXPECT_EQ(gSysCommands, std::vector<WPARAM>{SC_RESTORE});
      EXPECT_FALSE(IsIconic(window));
      EXPECT_FALSE(widget->windowState() & Qt::WindowMinimized);
    }
    DestroyWindow(window);
  }
}

// An owned window that the window system minimises with its owner is hidden with it, not
// minimised on its own: a palette (no minimise box) always, a window with a minimise box while its
// owner is minimised. It hears no SC_MINIMIZE and stays out of the iconic state, so that no
// SC_RESTORE shows it again after its owner's procedure hid it. Its own minimise, its owner
// shown, still reaches its procedure.
TEST_F(Activation, AnOwnedWindowMinimisedWithItsOwnerIsHiddenWithIt) {
  HWND owner = CreateTopWindow("OwnerOfASet", SysCommandProc, WS_OVERLAPPEDWINDOW, 300, 200);
  HWND palette = CreateWindowExA(0, "OwnerOfASet", "palette", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 320, 0, 120,
                                 160, owner, nullptr, nullptr, nullptr);
  HWND boxed = CreateWindowExA(0, "OwnerOfASet", "boxed", WS_OVERLAPPEDWINDOW, 0, 220, 200, 120, owner, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(boxed, nullptr);
  for (HWND window : {owner, palette, boxed}) ShowWindow(window, SW_SHOWNOACTIVATE);
  Settle();
  auto report = [](HWND window, Qt::WindowStates states) {
    NativeWidget(window)->windowHandle()->setWindowStates(states);
    Settle();
  };

  gSysCommands.clear();
  report(boxed, Qt::WindowMinimized);
  EXPECT_EQ(gSysCommands, std::vector<WPARAM>{SC_MINIMIZE}) << "its own minimise, the owner shown";
  EXPECT_TRUE(IsIconic(boxed));
  report(boxed, Qt::WindowNoState);
  EXPECT_FALSE(IsIconic(boxed));

  gSysCommands.clear();
  report(owner, Qt::WindowMinimized);
  report(palette, Qt::WindowMinimized);
  report(boxed, Qt::WindowMinimized);
  EXPECT_EQ(gSysCommands, std::vector<WPARAM>{SC_MINIMIZE}) << "the owner's alone";
  EXPECT_TRUE(IsIconic(owner));
  EXPECT_FALSE(IsIconic(palette));
  EXPECT_FALSE(IsIconic(boxed));
  // The owner's procedure hides its palette; the window system then shows the set again.
  ShowWindow(palette, SW_HIDE);
  gSysCommands.clear();
  report(palette, Qt::WindowNoState);
  report(boxed, Qt::WindowNoState);
  EXPECT_TRUE(gSysCommands.empty());
  EXPECT_FALSE(IsWindowVisible(palette));
  EXPECT_TRUE(NativeWidget(palette)->isHidden());
  for (HWND window : {palette, boxed, owner}) DestroyWindow(window);
}

}  // namespace
