// The window base: messages to slots, the command guard, layout and placement, mouse sampling
// and right clicks, the registry and the surfaces.

#include "shared/window/VIEW_CLASS.h"
#include "shared/window/WND_MANAGER.h"
#include "shared/window/message_names.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "shared/log/report_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Records the slots it is called through; its window procedure forwards to OnMessage.
class RecordingView : public VIEW_CLASS {
 public:
  void OnCommand(WPARAM wParam, LPARAM) override {
    calls.push_back("command " + std::to_string(wParam));
    // SendMessageA to a window of the same thread calls its procedure directly, so command 2
    // arrives while command 1 is still running. That is the case the guard has to drop.
    if (wParam == 1) nestedAnswer = SendMessageA(m_hWnd, WM_COMMAND, 2, 0);
  }
  void OnMouseMove(WPARAM, LPARAM) override { calls.push_back("move"); }
  void OnLButtonDown(WPARAM, LPARAM) override { calls.push_back("ldown"); }
  void OnRButtonDown(WPARAM, LPARAM) override { calls.push_back("rdown"); }
  void OnLButtonDblClk(WPARAM, LPARAM) override { calls.push_back("ldbl"); }
  void OnRButtonDblClk(WPARAM, LPARAM) override { calls.push_back("rdbl"); }
  void OnLButtonUp(WPARAM, LPARAM) override { calls.push_back("lup"); }
  void OnRButtonUp(WPARAM wParam, LPARAM lParam) override {
    calls.push_back("rup " + std::to_string(wParam) + "," + std::to_string(lParam));
  }
  void OnPaint() override { calls.push_back("paint"); }
  void OnCreate(WPARAM, LPARAM) override { calls.push_back("create"); }

  std::vector<std::string> calls;
  // Starts at -1 so that a 0 proves the nested send really returned an answer.
  LRESULT nestedAnswer = -1;
};

// A window procedure is a plain function without an object, so the fixture publishes its view
// here. While this is null, ViewProc only does default handling.
RecordingView* gView = nullptr;
int gLastAnswer = -1;

LRESULT ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gView) {
    gLastAnswer = gView->OnMessage(window, message, wParam, lParam);
    // WM_NCCREATE has to answer TRUE, or CreateWindowExA gives up and returns null. The other
    // handled messages answer 0, and unhandled ones fall through to the default procedure.
    if (gLastAnswer) return message == WM_NCCREATE ? TRUE : 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class WndClassTest : public ::testing::Test {
 protected:
  // Key state and mouse latches are shared by the whole process, so they are cleared before each
  // test. The view is published before any window exists, because creating one already sends
  // messages to it.
  void SetUp() override {
    ResetInputState();
    cMouseState::ResetLatches();
    WNDCLASSEXA windowClass{};
    windowClass.lpfnWndProc = ViewProc;
    windowClass.lpszClassName = "WndClassTestView";
    RegisterClassExA(&windowClass);
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "WndClassTestPlain";
    RegisterClassExA(&windowClass);
    gView = &m_View;
  }
  void TearDown() override {
    // Windows go first, while gView still points to the view, so it also sees their destruction. A
    // test may have destroyed a window itself, and a parent takes its children along, hence the
    // IsWindow check.
    for (HWND window : m_Windows)
      if (IsWindow(window)) DestroyWindow(window);
    gView = nullptr;
    MSG message;
    // Empties the queue so that no posted message reaches the next test.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    // Unregistering works only once no window of the class is left, so it follows the destruction
    // above.
    UnregisterClassA("WndClassTestView", nullptr);
    UnregisterClassA("WndClassTestPlain", nullptr);
    ResetInputState();
  }
  HWND MakeView(DWORD style = WS_POPUP | WS_CAPTION, int x = 100, int y = 100, int width = 300, int height = 200) {
    HWND window = CreateWindowExA(0, "WndClassTestView", "", style, x, y, width, height, nullptr, nullptr,
                                  nullptr, nullptr);
    m_Windows.push_back(window);
    return window;
  }
  // Children use the plain class, so their messages never reach m_View or change gLastAnswer.
  HWND MakeChild(HWND parent, int height) {
    HWND window = CreateWindowExA(0, "WndClassTestPlain", "", WS_CHILD, 0, 0, 100, height, parent, nullptr,
                                  nullptr, nullptr);
    m_Windows.push_back(window);
    return window;
  }
  RecordingView m_View;
  std::vector<HWND> m_Windows;
};

TEST_F(WndClassTest, MessagesReachTheirSlots) {
  HWND window = MakeView();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(m_View.m_hWnd, window) << "the first message stores the handle";
  // Creation already recorded calls; clearing them leaves only the messages sent below.
  m_View.calls.clear();
  const UINT mouse[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK,
                        WM_RBUTTONDBLCLK, WM_LBUTTONUP,   WM_RBUTTONUP};
  for (UINT message : mouse) {
    SendMessageA(window, message, 1, 2);
    EXPECT_EQ(gLastAnswer, 1);
  }
  SendMessageA(window, WM_PAINT, 0, 0);
  EXPECT_EQ(m_View.calls, (std::vector<std::string>{"move", "ldown", "rdown", "ldbl", "rdbl", "lup", "rup 1,2", "paint"}));
  SendMessageA(window, WM_USER + 7, 0, 0);
  EXPECT_EQ(gLastAnswer, 0) << "other messages are not handled";
}

TEST_F(WndClassTest, ViewIsToldOfItsCreation) {
  MakeView();
  ASSERT_FALSE(m_View.calls.empty());
  EXPECT_EQ(m_View.calls.front(), "create");
}

TEST_F(WndClassTest, CommandSentFromInsideACommandIsDropped) {
  HWND window = MakeView();
  m_View.calls.clear();
  SendMessageA(window, WM_COMMAND, 1, 0);
  EXPECT_EQ(m_View.calls, std::vector<std::string>{"command 1"});
  // The dropped command never reaches the slot, and its sender gets 0.
  EXPECT_EQ(m_View.nestedAnswer, 0);
  EXPECT_EQ(m_View.m_bInCommand, 0) << "the guard is cleared after the command";
  SendMessageA(window, WM_COMMAND, 3, 0);
  EXPECT_EQ(m_View.calls.back(), "command 3");
}

TEST_F(WndClassTest, DestroyClearsTheHandle) {
  HWND window = MakeView();
  DestroyWindow(window);
  EXPECT_EQ(m_View.m_hWnd, nullptr);
}

TEST_F(WndClassTest, PaintRunsInsideTheInstalledBracket) {
  HWND window = MakeView();
  std::vector<std::string> order;
  // The bracket receives the painting as a function and has to call it itself; the steps around
  // that call are what order records.
  SetWindowPaintBracket([&](HWND target, const std::function<void()>& paint) {
    order.push_back(target == window ? "begin" : "wrong window");
    paint();
    order.push_back("end");
  });
  m_View.calls.clear();
  SendMessageA(window, WM_PAINT, 0, 0);
  // The bracket captures local variables by reference, so it must be removed before they go out of
  // scope.
  SetWindowPaintBracket(nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"begin", "end"}));
  EXPECT_EQ(m_View.calls, std::vector<std::string>{"paint"});
}

TEST_F(WndClassTest, TraceWritesTheMessageLine) {
  TempFolder folder;
  SetECFile(1, "EC_Test.txt");
  HWND window = MakeView();
  m_View.m_strName = "VIEW";
  m_View.m_bTrace = 1;
  // Both halves are traced beside the whole value. 1 * 65536 + 40003 = 105539; the high word -2
  // reads as 65534 unsigned, while the full lParam is -2 * 65536 + 5 = -131067.
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(40003, 1), MAKELPARAM(5, -2));
  SendMessageA(window, 0x0999, 7, 0);
  SendMessageA(window, WM_GETTEXT, 0, 0);
  m_View.m_bTrace = 0;
  SetECFile(0, "EC_Test.txt");
  std::ifstream file(folder.path() + "/EC_Test.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("VIEW | msg:WM_COMMAND | wp:105539(1,40003) | lp:-131067(65534,5)"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("VIEW | msg:2457 | wp:7(0,7)"), std::string::npos);
  EXPECT_EQ(text.str().find("WM_GETTEXT"), std::string::npos) << "WM_GETTEXT is never traced";
}

TEST(MessageNamesTest, NamesComeFromTheTableElseDecimal) {
  struct Case {
    UINT number;
    const char* name;
  };
  // Some numbers have several names in the Windows headers, such as 0x100, which is also
  // WM_KEYDOWN; the rows fix which one the table gives. Numbers without an entry appear in
  // decimal, so 0x1234 becomes "4660".
  const Case cases[] = {{0, "WM_NULL"},          {0x1A, "WM_WININICHANGE"}, {0x100, "WM_KEYFIRST"},
                        {0x318, "WM_PRINTCLIENT"}, {0x38F, "WM_PENWINLAST"},   {0x400, "WM_USER"},
                        {0x8000, "WM_APP"},        {0x1234, "4660"},           {0x0004, "4"}};
  for (const Case& c : cases) EXPECT_STREQ(GetMessageName(c.number), c.name);
}

TEST_F(WndClassTest, CalcFramesAddsCaptionFrameMenuAndOwnScrollBars) {
  // The sizes are desired, minimum and maximum. After the style, the 1 adds the menu height and
  // the closing 3 reserves both scroll bars.
  m_View.SetLayout(320, 240, 100, 80, 640, 480, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 1, 0, 0, 0, 3);
  int caption = GetSystemMetrics(SM_CYCAPTION), frameX = GetSystemMetrics(SM_CXFRAME);
  int frameY = GetSystemMetrics(SM_CYFRAME), menu = GetSystemMetrics(SM_CYMENU);
  int hScroll = GetSystemMetrics(SM_CYHSCROLL), vScroll = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(m_View.m_nFrameTop, caption + frameY + menu);
  EXPECT_EQ(m_View.m_nFrameBottom, frameY);
  EXPECT_EQ(m_View.m_nFrameW, 2 * frameX);
  EXPECT_EQ(m_View.m_nInnerW, vScroll);
  EXPECT_EQ(m_View.m_nInnerH, hScroll);
  EXPECT_EQ(m_View.m_OuterSize.right, 320 + 2 * frameX);
  EXPECT_EQ(m_View.m_OuterSize.bottom, 240 + caption + 2 * frameY + menu);
  // The view's own scroll bars are taken out of the desired size, so the outer size above does not
  // grow by them. The minimum and maximum tracking sizes below do add them.
  EXPECT_EQ(m_View.m_nViewW, 320 - vScroll);
  EXPECT_EQ(m_View.m_nViewH, 240 - hScroll);
  MINMAXINFO info{};
  m_View.GetMinMaxInfo(&info);
  EXPECT_EQ(info.ptMinTrackSize.x, 100 + 2 * frameX + vScroll);
  EXPECT_EQ(info.ptMaxTrackSize.y, 480 + caption + 2 * frameY + menu + hScroll);
  EXPECT_EQ(m_View.GetMaxWidth(), 640 + vScroll);
}

TEST_F(WndClassTest, StatusBarLayoutWaitsForTheBarThenGivesTheDesiredViewSize) {
  m_View.m_nKind = 1;
  // The third flag after the style announces a status bar, which makes the layout wait until
  // m_hStatusBar is set.
  m_View.SetLayout(200, 100, 0, 0, 640, 480, WS_POPUP, 0, 0, 1, 0, 0);
  HWND window = MakeView(WS_POPUP, 50, 60, 120, 90);
  EXPECT_EQ(m_View.m_bLaidOut, 0) << "no layout before the status bar exists";
  HWND status = MakeChild(window, 20);
  m_View.m_hStatusBar = status;
  // This message has no slot of its own; its arrival is enough to run the pending layout now that
  // the bar is known.
  SendMessageA(window, WM_USER + 9, 0, 0);
  EXPECT_EQ(m_View.m_bLaidOut, 1);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100 + 20) << "the view keeps its size above the status bar";
  EXPECT_EQ(m_View.m_nViewH, 100);
  RECT bar{}, outer{};
  GetWindowRect(status, &bar);
  GetWindowRect(window, &outer);
  // A bare popup has no frame, so the window's top is also the top of its client area and the bar
  // starts right after the 100 rows of the view.
  EXPECT_EQ(bar.top - outer.top, 100) << "the status bar sits below the view";
}

TEST_F(WndClassTest, PlaceWindowUsesAnchorsOrTheClampedSavedPosition) {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  HWND window = MakeView(WS_POPUP, 33, 44, 300, 200);
  m_View.RefreshLayout();
  m_View.PlaceWindow();
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 33) << "no saved position, no anchor: it stays";
  struct Case {
    int savedX, savedY, x, y;
  };
  // The window is 300 by 200: too far right or down pulls it back so that its far edge meets the
  // work area, and a negative x becomes 0. These numbers rely on a work area that starts at 0.
  const Case cases[] = {{area.right + 50, 10, area.right - 300, 10}, {-20, 30, 0, 30}, {40, area.bottom, 40, area.bottom - 200}};
  for (const Case& c : cases) {
    m_View.m_nSavedX = c.savedX, m_View.m_nSavedY = c.savedY;
    m_View.PlaceWindow();
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, c.x);
    EXPECT_EQ(outer.top, c.y);
    EXPECT_EQ(m_View.m_nSavedX, c.x) << "stored back";
  }
  HWND anchor = CreateWindowExA(0, "WndClassTestPlain", "", WS_POPUP, 200, 150, 400, 300, nullptr, nullptr, nullptr, nullptr);
  m_Windows.push_back(anchor);
  m_View.m_hAnchor = anchor;
  m_View.m_bCenter = 1;
  // The last case left a saved position, yet centring on the anchor wins: 200 + 200 - 150 = 250
  // and 150 + 150 - 100 = 200.
  m_View.PlaceWindow();
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 200 + 400 / 2 - 300 / 2);
  EXPECT_EQ(outer.top, 150 + 300 / 2 - 200 / 2);
}

TEST_F(WndClassTest, SetEnabledFalseAddsTheDisabledBitAndRelaysOut) {
  HWND window = MakeView(WS_POPUP | WS_CAPTION);
  m_View.SetEnabled(false);
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED);
  EXPECT_TRUE(m_View.m_dwStyle & WS_DISABLED);
  // WS_CAPTION holds the dialog-frame bit.
  EXPECT_EQ(m_View.m_nFrameTop, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME))
      << "layout recomputed from the window's style";
  m_View.SetEnabled(true);
  EXPECT_FALSE(IsWindowEnabled(window) == FALSE);
}

TEST_F(WndClassTest, CenterOnDesktopUsesTheDesktopRectangle) {
  // Odd sizes make the halving matter: the division has to come after the subtraction, with the
  // remainder dropped.
  HWND window = MakeView(WS_POPUP, 0, 0, 301, 201);
  m_View.RefreshLayout();
  m_View.CenterOnDesktop();
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 301) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 201) / 2);
}

TEST_F(WndClassTest, PressIsReportedToOneSamplingWindowOnly) {
  cMouseState first, second;
  UpdateKeyState(VK_LBUTTON, true);
  // The latches are shared by all cMouseState objects, so the first to sample takes the press and
  // the second sees none. Pressed and released last for one Update, while leftDown follows the
  // button.
  first.Update(7);
  second.Update(7);
  EXPECT_EQ(first.leftPressed, 1);
  EXPECT_EQ(second.leftPressed, 0);
  first.Update(7);
  EXPECT_EQ(first.leftPressed, 0) << "one sample per press";
  UpdateKeyState(VK_LBUTTON, false);
  first.Update(7);
  EXPECT_EQ(first.leftReleased, 1);
  EXPECT_EQ(first.leftDown, 0);
  first.Update(7);
  EXPECT_EQ(first.leftReleased, 0);
}

TEST_F(WndClassTest, MouseOutsideTheViewIsNotStored) {
  HWND window = MakeView(WS_POPUP, 100, 100, 300, 200);
  m_View.RefreshLayout();
  // The popup has no frame, so its client origin is (100, 100) and this cursor is stored as (10,
  // 20).
  UpdateCursorPos(100 + 10, 100 + 20);
  EXPECT_EQ(m_View.UpdateMouse(0, 7), 1);
  EXPECT_EQ(m_View.m_Mouse.x, 10);
  EXPECT_EQ(m_View.m_Mouse.y, 20);
  // x = 400 lies beyond the 300 wide view: the call answers 0 and keeps the old position. A first
  // argument of 1 lifts that limit.
  UpdateCursorPos(100 + 400, 100 + 20);
  EXPECT_EQ(m_View.UpdateMouse(0, 7), 0);
  EXPECT_EQ(m_View.m_Mouse.x, 10);
  EXPECT_EQ(m_View.UpdateMouse(1, 7), 1) << "anywhere";
  EXPECT_EQ(m_View.m_Mouse.x, 400);
  (void)window;
}

TEST_F(WndClassTest, RightClickCountsOnlyWhenItsPressBeganInsideTheWindow) {
  HWND window = MakeView(WS_POPUP, 0, 0, 300, 200);
  m_View.RefreshLayout();
  SetActiveWindow(window);
  m_View.m_bRightMenu = 1;
  UpdateCursorPos(10, 10);
  // One sampling round: the button state changes first, UpdateMouse then samples it, and only
  // after that is CheckRightClick asked. The results depend on the rounds before, so the order of
  // the calls below matters.
  auto sample = [&](bool right) {
    UpdateKeyState(VK_RBUTTON, right);
    m_View.UpdateMouse(0, 7);
    return m_View.CheckRightClick();
  };
  // Button already down when the window first looks: never armed, the release is not a click.
  EXPECT_EQ(sample(true), 0);
  EXPECT_EQ(sample(false), 0);
  // Seen up (armed), then a whole click.
  EXPECT_EQ(sample(false), 0);
  EXPECT_EQ(sample(true), 0);
  EXPECT_EQ(sample(false), 1);
  EXPECT_EQ(sample(false), 0) << "disarmed after reporting";
  m_View.m_bRightMenu = 0;
  EXPECT_EQ(sample(false), 0);
}

TEST(WndManagerTest, RemoveTakesTheFirstEntryOnly) {
  WND_MANAGER registry;
  VIEW_CLASS a, b;
  registry.m_Windows.push_back(&a);
  registry.m_Windows.push_back(&b);
  // The same view is registered twice on purpose: removing it takes out index 0, keeps the later
  // entry and preserves the order of the rest.
  registry.m_Windows.push_back(&a);
  EXPECT_EQ(registry.Remove(&a), 1);
  ASSERT_EQ(registry.m_Windows.count(), 2);
  EXPECT_EQ(registry.m_Windows[0], &b);
  EXPECT_EQ(registry.m_Windows[1], &a);
  VIEW_CLASS c;
  EXPECT_EQ(registry.Remove(&c), 0);
}

TEST(WndSurfaceTest, SurfacesAreMadeAndReleasedThroughTheHooks) {
  std::vector<std::string> steps;
  int made = 0;
  WindowSurfaceHooks hooks;
  // The surfaces are only marked addresses, 0x100 and then 0x110, which the hooks print but never
  // dereference. In decimal, as the steps show them, they are 256 and 272.
  hooks.create = [&] { return reinterpret_cast<DIB_CLASS*>(static_cast<std::intptr_t>(0x100 + 0x10 * made++)); };
  hooks.destroy = [&](DIB_CLASS* surface) { steps.push_back("release " + std::to_string(reinterpret_cast<std::intptr_t>(surface))); };
  hooks.blitBack = [&](DIB_CLASS* content, DIB_CLASS* screen, int x, int y) {
    steps.push_back("blit " + std::to_string(reinterpret_cast<std::intptr_t>(content)) + ">" +
                    std::to_string(reinterpret_cast<std::intptr_t>(screen)) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
  };
  SetWindowSurfaceHooks(hooks);
  {
    // The view lives in its own scope so that its destructor runs while the hooks are still
    // installed and the releases are recorded.
    VIEW_CLASS view;
    view.m_nViewX = 0, view.m_nViewY = 26;
    view.BlitBack();
  }
  // The hooks refer to local variables of this test, so the empty set has to replace them before
  // it ends.
  SetWindowSurfaceHooks(WindowSurfaceHooks());
  // 0x100 is the screen, 0x110 the content; the content goes first.
  EXPECT_EQ(steps, (std::vector<std::string>{"blit 272>256 at 0,26", "release 272", "release 256"}));
}

}  // namespace
