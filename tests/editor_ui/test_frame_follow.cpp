// What the window system does to a top-level window's frame behind the program's back (a person
// dragging or resizing it, maximising it): the platform window reports a new geometry or state,
// as Qt delivers a window manager's, and the table and the window procedure follow it. And the
// sizes the window system may offer: a window's track sizes, or its own size without a sizing
// frame.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/sample_menus.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the window's procedure heard of its geometry, and the track sizes it answers.
struct Heard {
  std::vector<std::string> messages;
  POINT minTrack{200, 150}, maxTrack{700, 560};
};
Heard gHeard;

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      gHeard.messages.push_back("move " + std::to_string(static_cast<short>(LOWORD(lParam))) + "," +
                                std::to_string(static_cast<short>(HIWORD(lParam))));
      return 0;
    case WM_SIZE:
      gHeard.messages.push_back("size " + std::to_string(wParam) + " " + std::to_string(LOWORD(lParam)) + "x" +
                                std::to_string(HIWORD(lParam)));
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = gHeard.minTrack;
      info->ptMaxTrackSize = gHeard.maxTrack;
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

class FrameFollow : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    gHeard = Heard();
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    PumpMessages();
  }
  void Open(DWORD style) {
    window = CreateTopWindow("FrameFollowWindow", FrameProc, style, 400, 300);
    ASSERT_NE(window, nullptr);
    MoveWindow(window, 100, 80, 400, 300, TRUE);
    ShowWindow(window, SW_SHOW);
    PumpMessages();
    widget = NativeWidget(window);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->windowHandle(), nullptr);
    gHeard.messages.clear();
  }
  // The window system puts the client area at `rect` (screen pixels), as after a frame drag.
  void SystemGeometry(const QRect& rect) {
    widget->windowHandle()->setGeometry(rect);
    PumpMessages();
  }
  bool HeardMessage(const std::string& message) const {
    for (const std::string& heard : gHeard.messages)
      if (heard == message) return true;
    return false;
  }
  std::string AllHeard() const {
    std::string all;
    for (const std::string& heard : gHeard.messages) all += "[" + heard + "]";
    return all;
  }
  HWND window = nullptr;
  QWidget* widget = nullptr;
};

TEST_F(FrameFollow, AMoveByTheWindowSystemMovesTheTableAndReachesTheProcedure) {
  Open(WS_OVERLAPPEDWINDOW);
  if (HasFatalFailure()) return;
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  ASSERT_EQ(widget->geometry().topLeft(), QPoint(client.x, client.y));
  SystemGeometry(QRect(client.x + 70, client.y + 45, widget->width(), widget->height()));
  RECT moved{};
  GetWindowRect(window, &moved);
  EXPECT_EQ(moved.left, outer.left + 70);
  EXPECT_EQ(moved.top, outer.top + 45);
  EXPECT_EQ(moved.right - moved.left, outer.right - outer.left);
  EXPECT_TRUE(HeardMessage("move " + std::to_string(client.x + 70) + "," + std::to_string(client.y + 45)))
      << AllHeard();
  // A later move by the program starts from where the window stands.
  SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(window, &moved);
  EXPECT_EQ(moved.left, outer.left + 70);
  EXPECT_EQ(widget->geometry().topLeft(), QPoint(client.x + 70, client.y + 45));
}

TEST_F(FrameFollow, AResizeByTheWindowSystemReachesTheProcedureAsWmSize) {
  Open(WS_OVERLAPPEDWINDOW);
  if (HasFatalFailure()) return;
  const QRect before = widget->geometry();
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& test : {Case{"smaller", 300, 220}, Case{"larger", 480, 400}}) {
    SCOPED_TRACE(test.name);
    gHeard.messages.clear();
    SystemGeometry(QRect(before.topLeft(), QSize(test.width, test.height)));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, test.width);
    EXPECT_EQ(client.bottom, test.height);
    EXPECT_TRUE(HeardMessage("size " + std::to_string(SIZE_RESTORED) + " " + std::to_string(test.width) + "x" +
                             std::to_string(test.height)))
        << AllHeard();
    EXPECT_FALSE(HeardMessage("move " + std::to_string(before.x()) + "," + std::to_string(before.y())))
        << "a resize in place is no move: " << AllHeard();
  }
}

// A window with a menu bar: the platform window holds the bar and the client area below it. Moved
// or resized by the window system, the client area stays below the bar: moved by as much as the
// frame was, as high as the frame's inside less the bar.
TEST_F(FrameFollow, TheClientAreaStaysBelowTheMenuBarWhenTheWindowSystemMovesOrResizes) {
  Open(WS_OVERLAPPEDWINDOW);
  if (HasFatalFailure()) return;
  RegisterSampleMenus();
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_TRUE(SetMenu(window, menu));
  PumpMessages();
  POINT client{0, 0};
  ClientToScreen(window, &client);
  RECT inside{};
  GetClientRect(window, &inside);
  const QRect shown = widget->geometry();
  const int bar = client.y - shown.y();
  ASSERT_GT(bar, 0) << "the bar stands above the client area";
  ASSERT_EQ(shown.height(), inside.bottom + bar);

  SystemGeometry(QRect(shown.topLeft() + QPoint(70, 45), shown.size()));
  POINT moved{0, 0};
  ClientToScreen(window, &moved);
  EXPECT_EQ(moved.x, client.x + 70);
  EXPECT_EQ(moved.y, client.y + 45);
  RECT same{};
  GetClientRect(window, &same);
  EXPECT_EQ(same.bottom, inside.bottom) << "a move changes no size";
  EXPECT_TRUE(HeardMessage("move " + std::to_string(client.x + 70) + "," + std::to_string(client.y + 45)))
      << AllHeard();

  gHeard.messages.clear();
  SystemGeometry(QRect(shown.topLeft() + QPoint(70, 45), QSize(480, 400)));
  POINT resized{0, 0};
  ClientToScreen(window, &resized);
  RECT larger{};
  GetClientRect(window, &larger);
  EXPECT_EQ(resized.y, client.y + 45) << "a resize in place moves nothing";
  EXPECT_EQ(larger.right, 480);
  EXPECT_EQ(larger.bottom, 400 - bar);
  EXPECT_TRUE(HeardMessage("size " + std::to_string(SIZE_RESTORED) + " 480x" + std::to_string(400 - bar)))
      << AllHeard();
  SetMenu(window, nullptr);
  DestroyMenu(menu);
}

TEST_F(FrameFollow, MaximisedByTheWindowSystemThenRestoredReachesTheProcedure) {
  Open(WS_OVERLAPPEDWINDOW);
  if (HasFatalFailure()) return;
  RECT normal{};
  GetWindowRect(window, &normal);
  widget->windowHandle()->setWindowState(Qt::WindowMaximized);
  PumpMessages();
  EXPECT_TRUE(IsZoomed(window));
  bool maximisedSize = false;
  for (const std::string& heard : gHeard.messages)
    maximisedSize |= heard.rfind("size " + std::to_string(SIZE_MAXIMIZED) + " ", 0) == 0;
  EXPECT_TRUE(maximisedSize) << AllHeard();
  gHeard.messages.clear();
  widget->windowHandle()->setWindowState(Qt::WindowNoState);
  PumpMessages();
  EXPECT_FALSE(IsZoomed(window));
  bool restoredSize = false;
  for (const std::string& heard : gHeard.messages)
    restoredSize |= heard.rfind("size " + std::to_string(SIZE_RESTORED) + " ", 0) == 0;
  EXPECT_TRUE(restoredSize) << AllHeard();
}

TEST_F(FrameFollow, TheWindowSystemOffersTheTrackSizesOrNoneWithoutASizingFrame) {
  Open(WS_OVERLAPPEDWINDOW);
  if (HasFatalFailure()) return;
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  EXPECT_EQ(widget->minimumSize(), QSize(200 - frameWidth, 150 - frameHeight));
  EXPECT_EQ(widget->maximumSize(), QSize(700 - frameWidth, 560 - frameHeight));
  // A size the program gives outside the limits is kept all the same.
  MoveWindow(window, 100, 80, 900, 700, TRUE);
  GetClientRect(window, &client);
  EXPECT_EQ(widget->size(), QSize(client.right, client.bottom));
  DestroyWindow(window);
  Open(WS_POPUP | WS_CAPTION | WS_SYSMENU);
  if (HasFatalFailure()) return;
  GetClientRect(window, &client);
  EXPECT_EQ(widget->minimumSize(), QSize(client.right, client.bottom));
  EXPECT_EQ(widget->maximumSize(), QSize(client.right, client.bottom));
}

}  // namespace
