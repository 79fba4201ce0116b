// Real Qt mouse input on windows of registered classes: the messages their procedures receive
// (client coordinates, key flags), statics that let the mouse through, controls that keep
// handling it in Qt, double clicks by class style, the wheel in whole notches, drags that go on
// outside the window, a scroll bar's menu behind its procedures, and the cursor position and
// button states seen while a message is served.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/sample_menus.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Feeds Qt input to native windows and compares the messages their procedures get with the
// expected ones. RecordingProc turns each mouse message and WM_COMMAND into a Seen record in
// gSeen, with the button and cursor state read at that moment. The input calls leave their
// messages queued, so a test sends its input first and then calls Served, which pumps the queue
// and takes the log away. The MouseInput fixture gives each test a fresh shown frame and an empty
// log, and TearDown destroys the windows and resets the input state before the next test.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool leftHeld;  // GetAsyncKeyState(VK_LBUTTON) while the message was served
  POINT cursor;   // GetCursorPos while the message was served
};
// Shared by all windows that use RecordingProc, in the order the messages were served. Top, Served
// and TearDown empty it; a test that adds children afterwards clears it by hand.
std::vector<Seen> gSeen;

// The range is inclusive and relies on the message numbers being contiguous: the button messages
// lie between WM_MOUSEMOVE (0x200) and WM_MOUSEWHEEL (0x20A).
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL; }

// Records first and then still passes the message to DefWindowProcA, so recording does not take
// away the default handling.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMouseMessage(message) || message == WM_COMMAND) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // Bit 0x8000 of GetAsyncKeyState means "down now"; the mask keeps the other bits out of the
    // answer.
    gSeen.push_back(Seen{window, message, wParam, lParam, (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0, cursor});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// SetUp calls this before every test, but a class name can be registered just once in a process,
// so the static set remembers the names across tests. A later call with the same name returns
// early and its style is ignored.
void RegisterOnce(const char* name, UINT style) {
  static std::set<std::string> registered;
  if (!registered.insert(name).second) return;
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  info.style = style;
  info.lpfnWndProc = RecordingProc;
  info.lpszClassName = name;
  RegisterClassExA(&info);
}

constexpr char kDoubleClass[] = "MouseTestDouble";
constexpr char kSingleClass[] = "MouseTestSingle";

std::string Name(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE: return "move";
    case WM_LBUTTONDOWN: return "ldown";
    case WM_LBUTTONUP: return "lup";
    case WM_LBUTTONDBLCLK: return "ldbl";
    case WM_RBUTTONDOWN: return "rdown";
    case WM_RBUTTONUP: return "rup";
    case WM_RBUTTONDBLCLK: return "rdbl";
    case WM_MBUTTONDOWN: return "mdown";
    case WM_MBUTTONUP: return "mup";
    case WM_MOUSEWHEEL: return "wheel";
    case WM_COMMAND: return "command";
    // An unlisted message shows up as its number, so a failed comparison still tells which one
    // came.
    default: return std::to_string(message);
  }
}

// The platform moves the mouse to where it presses first: those moves are left out.
std::vector<Seen> WithoutMoves(std::vector<Seen> seen) {
  // remove_if moves the kept records forward in their order and erase cuts off the leftover tail.
  // The vector is taken by value, so the caller's records stay as they were.
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](const Seen& s) { return s.message == WM_MOUSEMOVE; }),
             seen.end());
  return seen;
}

std::vector<std::string> Names(const std::vector<Seen>& seen) {
  std::vector<std::string> names;
  for (const Seen& s : seen) names.push_back(Name(s.message));
  return names;
}

class MouseInput : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterOnce(kDoubleClass, CS_DBLCLKS);
    RegisterOnce(kSingleClass, 0);
    frame = Top(kDoubleClass);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    // The IsWindow check skips null handles and windows a test has already destroyed. Children are
    // not in the list, since they go with their parent.
    for (HWND window : tops)
      if (IsWindow(window)) DestroyWindow(window);
    // The pump serves what the destruction left in the queue while the log can still take it;
    // clearing comes last, so no record reaches the next test.
    PumpMessages();
    ResetInputState();
    gSeen.clear();
  }
  // Showing a window can produce messages of its own, so they are pumped and dropped before the
  // handle is returned. The window joins tops even when creation failed, which TearDown tolerates.
  HWND Top(const char* cls) {
    HWND window = CreateWindowExA(0, cls, "", WS_OVERLAPPEDWINDOW, 60, 40, 320, 240, nullptr, nullptr, nullptr, nullptr);
    tops.push_back(window);
    ShowWindow(window, SW_SHOW);
    PumpMessages();
    gSeen.clear();
    return window;
  }
  // For a child window the menu parameter carries the control id, hence the cast by way of
  // uintptr_t. Nothing is pumped or cleared here; the caller does that once its children exist.
  HWND Child(HWND parent, const char* cls, DWORD style, int x, int y, int w, int h, int id = 0) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }
  // QTest calls on a QWindow enter Qt as window-system input, so Qt itself finds the child widget
  // under the point. The handle exists once the top-level widget has been made native, which
  // showing it does.
  static QWindow* Handle(HWND top) { return NativeWidget(top)->windowHandle(); }
  // The messages served since the last call.
  static std::vector<Seen> Served() {
    // The pump has to come before the swap: the procedures that fill the log run while the
    // messages are served.
    PumpMessages();
    std::vector<Seen> seen;
    seen.swap(gSeen);
    return seen;
  }
  static POINT Screen(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
  }

  HWND frame = nullptr;
  // Windows TearDown destroys; one not made through Top has to be added by hand.
  std::vector<HWND> tops;
};

// The press flags include the button itself and the release flags do not, because the button is
// already up by then; modifiers stay in both. Right button with Ctrl: MK_RBUTTON | MK_CONTROL
// going down, MK_CONTROL alone going up.
struct ClickCase {
  Qt::MouseButton button;
  Qt::KeyboardModifiers modifiers;
  UINT down, up;
  WPARAM downFlags, upFlags;
};

TEST_F(MouseInput, AClickPostsPressAndReleaseWithClientPointAndKeyFlags) {
  const ClickCase cases[] = {
      {Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
      {Qt::RightButton, Qt::ControlModifier, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON | MK_CONTROL, MK_CONTROL},
      {Qt::MiddleButton, Qt::ShiftModifier, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_SHIFT, MK_SHIFT},
      {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, WM_LBUTTONDOWN, WM_LBUTTONUP,
       MK_LBUTTON | MK_SHIFT | MK_CONTROL, MK_SHIFT | MK_CONTROL},
  };
  // The four clicks land at x 37, 77, 117 and 157, all on row 21.
  int x = 37;
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(Name(c.down));
    QTest::mouseClick(Handle(frame), c.button, c.modifiers, QPoint(x, 21));
    std::vector<Seen> seen = WithoutMoves(Served());
    // Fatal on mismatch, which also guarantees that seen[0] and seen[1] exist below.
    ASSERT_EQ(Names(seen), (std::vector<std::string>{Name(c.down), Name(c.up)}));
    for (const Seen& s : seen) {
      EXPECT_EQ(s.window, frame);
      EXPECT_EQ(GET_X_LPARAM(s.lParam), x);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), 21);
      // The message carries client coordinates while GetCursorPos answers in screen coordinates,
      // so the expected point is converted first.
      POINT screen = Screen(frame, x, 21);
      EXPECT_EQ(s.cursor.x, screen.x);
      EXPECT_EQ(s.cursor.y, screen.y);
    }
    EXPECT_EQ(seen[0].wParam, c.downFlags);
    EXPECT_EQ(seen[1].wParam, c.upFlags);
    x += 40;  // apart, so that no two clicks make a double click
  }
}

TEST_F(MouseInput, TheMenuBarIsNotPartOfTheClientArea) {
  RegisterSampleMenus();
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(SetMenu(frame, menu));
  PumpMessages();
  int bar = GetSystemMetrics(SM_CYMENU);
  // Qt counts y from the top of the widget, bar included, while the client area begins below the
  // bar. With a bar 20 high, the click at y 24 must arrive as client y 4.
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(15, bar + 4));
  std::vector<Seen> seen = WithoutMoves(Served());
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"ldown", "lup"}));
  EXPECT_EQ(GET_X_LPARAM(seen[0].lParam), 15);
  EXPECT_EQ(GET_Y_LPARAM(seen[0].lParam), 4);
  EXPECT_EQ(seen[0].cursor.y, Screen(frame, 15, 4).y);
  QTest::mouseMove(Handle(frame), QPoint(60, bar / 2));  // on the bar: the menu's own
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(60, bar / 2));
  // Not filtered by WithoutMoves: even the moves over the bar must stay away from the frame's
  // procedure.
  EXPECT_TRUE(Served().empty());
  // Detached before it is destroyed, so that the frame does not go into TearDown still holding a
  // dead menu.
  SetMenu(frame, nullptr);
  DestroyMenu(menu);
}

// Which procedure hears a click on each kind of child, at which point; the button still
// reports its click.
TEST_F(MouseInput, ChildrenOfRegisteredClassesHearTheMouseStaticsLetItThroughControlsKeepIt) {
  HWND plain = Child(frame, kSingleClass, 0, 100, 80, 60, 40);
  HWND picture = Child(frame, kStaticClass, SS_OWNERDRAW, 10, 10, 80, 60);
  HWND label = Child(frame, kStaticClass, SS_LEFT, 10, 120, 80, 20);
  // Differs from the label above by SS_NOTIFY alone, which is what makes a static keep the click
  // instead of letting it through.
  HWND notifying = Child(frame, kStaticClass, SS_LEFT | SS_NOTIFY, 10, 150, 80, 20);
  HWND button = Child(frame, kButtonClass, BS_PUSHBUTTON, 200, 10, 80, 24, 7);
  ASSERT_TRUE(plain && picture && label && notifying && button);
  PumpMessages();
  gSeen.clear();
  struct Case {
    const char* what;
    QPoint at;  // in the frame's client area
    HWND expected;
    int x, y;
  };
  // A child of a registered class gets its own coordinates: it stands at (100, 80), so a click at
  // (105, 86) arrives as (5, 6). A click let through by a static keeps the frame's coordinates
  // unchanged.
  const Case cases[] = {
      {"plain child", {105, 86}, plain, 5, 6},
      {"picture item", {30, 25}, frame, 30, 25},
      {"text label", {12, 125}, frame, 12, 125},
      {"notifying static", {12, 155}, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, c.at);
    std::vector<Seen> seen = WithoutMoves(Served());
    if (!c.expected) {
      // The static does not use RecordingProc, so an empty log shows that the click did not fall
      // through to the frame; it says nothing of what the static did with it.
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(Names(seen), (std::vector<std::string>{"ldown", "lup"}));
    EXPECT_EQ(seen[0].window, c.expected);
    EXPECT_EQ(GET_X_LPARAM(seen[0].lParam), c.x);
    EXPECT_EQ(GET_Y_LPARAM(seen[0].lParam), c.y);
  }
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(210, 20));
  std::vector<Seen> seen = WithoutMoves(Served());
  // No ldown or lup may reach the frame from the button, just the WM_COMMAND, with the control id
  // 7 in the low word and the notification code in the high word.
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"command"}));
  EXPECT_EQ(seen[0].window, frame);
  EXPECT_EQ(LOWORD(seen[0].wParam), 7);
  EXPECT_EQ(HIWORD(seen[0].wParam), BN_CLICKED);
}

TEST_F(MouseInput, ADisabledWindowHearsNoMouse) {
  EnableWindow(frame, FALSE);
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_TRUE(Served().empty());
  // The same click after enabling proves that the silence came from the disabled state. The
  // frame's class has CS_DBLCLKS, yet this must be a plain ldown: the unheard click does not count
  // as a first press.
  EnableWindow(frame, TRUE);
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_EQ(Names(WithoutMoves(Served())), (std::vector<std::string>{"ldown", "lup"}));
}

TEST_F(MouseInput, MovesArriveWithoutButtonsAndGoOnOutsideTheWindowWhileDragging) {
  HWND plain = Child(frame, kSingleClass, 0, 100, 80, 60, 40);
  PumpMessages();
  QTest::mouseMove(Handle(frame), QPoint(30, 40));
  std::vector<Seen> seen = Served();
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"move"}));
  EXPECT_EQ(seen[0].window, frame);
  EXPECT_EQ(seen[0].wParam, 0u);
  // The frame's origin is the client origin here, so the point arrives unchanged.
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(30, 40));

  // Pressed on the child, the mouse leaves it and the frame: the child hears every move, in
  // its own client coordinates (negative to the left and above), and the release.
  QTest::mousePress(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(110, 90));
  QTest::mouseMove(Handle(frame), QPoint(20, 30));
  QTest::mouseMove(Handle(frame), QPoint(-40, -25));
  POINT cursor{}, outside = Screen(frame, -40, -25);
  // Read before Served, so the cursor position must follow the input at once and not wait for the
  // queued moves to be served.
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, outside.x);
  EXPECT_EQ(cursor.y, outside.y);
  QTest::mouseRelease(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(-40, -25));
  QTest::mouseMove(Handle(frame), QPoint(50, 50));
  seen = Served();
  // The first move is the one that brings the mouse to the press point. The release adds no move,
  // since the mouse is already at (-40, -25).
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"move", "ldown", "move", "move", "lup", "move"}));
  seen.erase(seen.begin());  // the mouse comes to the child first
  // With the first move gone, 0 is the press, 1 and 2 are the drag moves, 3 is the release and 4
  // is the move back over the frame.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[i].window, plain) << i;
  EXPECT_EQ(seen[1].wParam, MK_LBUTTON);
  // The child stands at (100, 80), so frame point (20, 30) becomes (-80, -50) and (-40, -25)
  // becomes (-140, -105). GET_X_LPARAM and GET_Y_LPARAM sign-extend the 16-bit halves, which
  // LOWORD and HIWORD would not.
  EXPECT_EQ(GET_X_LPARAM(seen[1].lParam), -80);
  EXPECT_EQ(GET_Y_LPARAM(seen[1].lParam), -50);
  EXPECT_EQ(GET_X_LPARAM(seen[2].lParam), -140);
  EXPECT_EQ(GET_Y_LPARAM(seen[2].lParam), -105);
  EXPECT_EQ(seen[3].wParam, 0u);
  EXPECT_EQ(GET_X_LPARAM(seen[3].lParam), -140);
  EXPECT_EQ(seen[4].window, frame);  // released: the mouse is the frame's again
}

// Presses sent with chosen times and places: what the class style and the double-click rules
// make of them.
TEST_F(MouseInput, DoubleClicksOnlyForClassesThatAskAndOnlyForTheSecondNearPress) {
  HWND single = Top(kSingleClass);
  // The limits come from Qt's style hints, so the cases sit right at the edge on any platform: a
  // gap of exactly the interval is already too slow, and one pixel beyond the distance is already
  // too far.
  int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  struct Press {
    unsigned long time;
    int x, y;
    Qt::MouseButton button;
  };
  struct Case {
    const char* what;
    bool asks;
    std::vector<Press> presses;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"two quick presses", true, {{1000, 20, 20, Qt::LeftButton}, {1050, 20, 20, Qt::LeftButton}}, {"ldown", "ldbl"}},
      {"right button", true, {{1000, 20, 20, Qt::RightButton}, {1050, 21, 19, Qt::RightButton}}, {"rdown", "rdbl"}},
      {"a class without the style", false, {{1000, 20, 20, Qt::LeftButton}, {1050, 20, 20, Qt::LeftButton}},
       {"ldown", "ldown"}},
      {"too slow", true, {{1000, 20, 20, Qt::LeftButton}, {1000ul + interval, 20, 20, Qt::LeftButton}},
       {"ldown", "ldown"}},
      {"too far", true, {{1000, 20, 20, Qt::LeftButton}, {1050, 20 + distance + 1, 20, Qt::LeftButton}},
       {"ldown", "ldown"}},
      {"other button", true, {{1000, 20, 20, Qt::LeftButton}, {1050, 20, 20, Qt::RightButton}}, {"ldown", "rdown"}},
      {"a third press starts again", true,
       {{1000, 20, 20, Qt::LeftButton}, {1050, 20, 20, Qt::LeftButton}, {1100, 20, 20, Qt::LeftButton},
        {1150, 20, 20, Qt::LeftButton}},
       {"ldown", "ldbl", "ldown", "ldbl"}},
  };
  unsigned long base = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case presses at 101000 and 101050, the second at 201000, and so on, so that the
    // last press of one case cannot pair with the first of the next.
    base += 100000;  // far from the case before
    HWND window = c.asks ? frame : single;
    QWidget* widget = NativeWidget(window);
    for (const Press& p : c.presses) {
      QPointF at(p.x, p.y);
      QPointF global = widget->mapToGlobal(at);
      // Sent straight to the widget, the event skips Qt's own double-click detection and arrives
      // as a plain press each time. What makes the second one a double click must then be worked
      // out from its timestamp, place and button.
      QMouseEvent press(QEvent::MouseButtonPress, at, global, p.button, p.button, Qt::NoModifier);
      press.setTimestamp(base + p.time);
      QCoreApplication::sendEvent(widget, &press);
      // The buttons argument is the state after the event, so a release passes Qt::NoButton where
      // the press passed the button itself.
      QMouseEvent release(QEvent::MouseButtonRelease, at, global, p.button, Qt::NoButton, Qt::NoModifier);
      release.setTimestamp(base + p.time + 10);
      QCoreApplication::sendEvent(widget, &release);
    }
    std::vector<std::string> downs;
    for (const Seen& s : Served()) {
      EXPECT_EQ(s.window, window);
      // Just the two releases are dropped. Anything else, a stray move included, stays in the list
      // and fails the comparison.
      if (s.message != WM_LBUTTONUP && s.message != WM_RBUTTONUP) downs.push_back(Name(s.message));
    }
    EXPECT_EQ(downs, c.expected);
  }
}

TEST_F(MouseInput, ARealDoubleClickOnADialogIsADoubleClickMessage) {
  HWND dialog = CreateWindowExA(0, kDialogClass, "", WS_POPUP | WS_CAPTION, 50, 50, 200, 150, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  tops.push_back(dialog);
  // Replaces the dialog class's procedure outright, so the dialog's messages are recorded and then
  // go to DefWindowProcA.
  SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
  ShowWindow(dialog, SW_SHOW);
  PumpMessages();
  gSeen.clear();
  // Here Qt detects the double click itself and hands the widget a MouseButtonDblClick event in
  // place of the second press, a path the hand-timed presses of the test before do not take.
  QTest::mouseDClick(Handle(dialog), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_EQ(Names(WithoutMoves(Served())), (std::vector<std::string>{"ldown", "lup", "ldbl", "lup"}));
}

TEST_F(MouseInput, TheWheelPostsWholeNotchesWithScreenPointAndFlags) {
  // Placed at the frame's client origin, so a point in the picture is the same point in the frame.
  HWND picture = Child(frame, kStaticClass, SS_OWNERDRAW, 0, 0, 100, 100);
  HWND list = Child(frame, kListBoxClass, LBS_NOTIFY | WS_VSCROLL, 150, 0, 100, 60);
  ASSERT_TRUE(picture && list);
  // Thirty rows do not fit in a list 60 high, which gives it something to scroll.
  for (int i = 0; i < 30; ++i) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
  PumpMessages();
  gSeen.clear();
  auto turn = [](HWND window, QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* widget = NativeWidget(window);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
  };
  struct Case {
    HWND* window;
    int delta;
    Qt::KeyboardModifiers modifiers;
    int posted;  // 0: nothing
    WPARAM flags;
  };
  // Over the picture item the frame hears it, in the picture's point (50, 40).
  const Case cases[] = {
      {&picture, 120, Qt::NoModifier, 120, 0},
      {&picture, -360, Qt::ControlModifier, -360, MK_CONTROL},
      {&picture, 40, Qt::NoModifier, 0, 0},  // a third of a notch ...
      {&picture, 40, Qt::NoModifier, 0, 0},
      {&picture, 40, Qt::ShiftModifier, 120, MK_SHIFT},  // ... three make one
      {&picture, 100, Qt::NoModifier, 0, 0},
      {&picture, -100, Qt::NoModifier, 0, 0},  // the other way starts again
      {&picture, -20, Qt::NoModifier, -120, 0},
  };
  POINT screen = Screen(frame, 50, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    turn(*c.window, QPoint(50, 40), c.delta, c.modifiers);
    std::vector<Seen> seen = Served();
    if (!c.posted) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(Names(seen), (std::vector<std::string>{"wheel"}));
    EXPECT_EQ(seen[0].window, frame);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(seen[0].wParam), c.posted);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(seen[0].wParam), c.flags);
    // Unlike the button and move messages, the wheel carries screen coordinates in lParam.
    EXPECT_EQ(GET_X_LPARAM(seen[0].lParam), screen.x);
    EXPECT_EQ(GET_Y_LPARAM(seen[0].lParam), screen.y);
  }
  // Over the list the list scrolls itself and the frame hears nothing.
  auto* view = static_cast<QListWidget*>(NativeWidget(list));
  int top = view->verticalScrollBar()->value();
  // Goes to the viewport, the widget that gets the wheel in a Qt scroll area. A negative delta
  // scrolls down, so the bar's value must grow.
  QWheelEvent wheel(QPointF(20, 20), view->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &wheel);
  EXPECT_TRUE(Served().empty());
  EXPECT_GT(view->verticalScrollBar()->value(), top);
}

// The scroll bar's procedure from before BarFilter was installed; BarFilter needs it to pass
// messages on.
WNDPROC gBarProc = nullptr;
bool gSwallowRightUp = false;
int gRightUps = 0;

// Counts the release before deciding about it, so the test can tell a swallowed release from one
// that never came.
LRESULT BarFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RBUTTONUP) {
    ++gRightUps;
    if (gSwallowRightUp) return 0;
  }
  return CallWindowProcA(gBarProc, window, message, wParam, lParam);
}

// A scroll bar's own menu opens only when the right-button release has come through its
// procedures: a subclass that answers it keeps the menu shut.
TEST_F(MouseInput, AScrollBarsMenuWaitsForItsProceduresToPassTheRightRelease) {
  HWND bar = Child(frame, kScrollBarClass, SBS_VERT, 280, 0, 17, 150);
  ASSERT_NE(bar, nullptr);
  gBarProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BarFilter)));
  PumpMessages();
  int menus = 0;
  // A timer also fires inside a nested event loop, so a menu that holds up its caller while open
  // still gets closed and counted.
  QTimer closer;  // closes any menu that opens, counting it
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&menus] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      ++menus;
      popup->close();
    }
  });
  closer.start();
  for (bool swallow : {true, false}) {
    SCOPED_TRACE(swallow ? "swallowed" : "passed on");
    gSwallowRightUp = swallow;
    gRightUps = 0;
    menus = 0;
    gSeen.clear();
    // The bar covers x 280 to 296 and y 0 to 149, so the click lands on it at (8, 75).
    QTest::mouseClick(Handle(frame), Qt::RightButton, Qt::NoModifier, QPoint(288, 75));
    PumpMessages();
    EXPECT_EQ(gRightUps, 1);
    EXPECT_EQ(menus, swallow ? 0 : 1);
    EXPECT_TRUE(WithoutMoves(Served()).empty()) << "the frame hears nothing of it";
  }
  // Puts the bar's own procedure back before TearDown destroys the window.
  SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gBarProc));
}

// A click whose press and release both came before its messages were served: the press
// handler still sees the button held, the release handler sees it up.
TEST_F(MouseInput, TheButtonReadsHeldUntilItsPressIsServed) {
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  // No pump has run since the click, so the state must follow the messages served and not the
  // physical button, which is already up.
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000) << "the press is still queued";
  std::vector<Seen> seen = WithoutMoves(Served());
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"ldown", "lup"}));
  EXPECT_TRUE(seen[0].leftHeld);
  EXPECT_FALSE(seen[1].leftHeld);
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
}

// Returns right after DestroyWindow, without passing the message on, because the handle is no
// longer valid by then.
LRESULT CloseOnPressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    DestroyWindow(window);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A press that closes its window (as the graphic picker's does), the button let go over
// something that is none of ours: the button reads up afterwards.
TEST_F(MouseInput, AButtonLetGoAfterItsWindowClosedReadsUp) {
  HWND closing = CreateTopWindow("MouseTestCloseOnPress", CloseOnPressProc, WS_POPUP, 100, 100);
  ASSERT_NE(closing, nullptr);
  ShowWindow(closing, SW_SHOW);
  PumpMessages();
  QTest::mousePress(Handle(closing), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  PumpMessages();
  EXPECT_FALSE(IsWindow(closing));
  // The window is gone but the button has not been let go, so it still reads held.
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  // Made by Qt directly, with no window class or procedure behind it, so its release cannot become
  // a message that would bring the button up.
  QWidget stranger;
  stranger.resize(50, 50);
  stranger.show();
  QTest::mouseRelease(stranger.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  PumpMessages();
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  // A click on the frame must work as usual, which shows that the mouse is not still bound to the
  // destroyed window.
  QTest::mouseClick(Handle(frame), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  std::vector<Seen> seen = WithoutMoves(Served());
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"ldown", "lup"}));
  EXPECT_EQ(seen[0].window, frame);
}

}  // namespace
