// Window classes, handles, longs, properties, texts and geometry of the message core.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entry per message the recorder receives. The window is kept too, because parent and child,
// or two windows of one test, write to the same list.
struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::vector<Seen> gSeen;
LRESULT gCreateAnswer = 0;
// Copied whole during WM_CREATE, because lParam points to a structure that belongs to the creating
// call. The strings in the copy remain mere pointers.
CREATESTRUCTA gCreate{};

// Records first and acts afterwards, so a message sent from inside the default handling stands
// behind the one that caused it: WM_CLOSE comes before its WM_DESTROY. WM_CREATE is answered here
// and does not reach DefWindowProcA.
LRESULT CALLBACK_Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  gSeen.push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) {
    gCreate = *reinterpret_cast<CREATESTRUCTA*>(lParam);
    return gCreateAnswer;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND window) {
  std::vector<UINT> found;
  for (const Seen& seen : gSeen)
    if (seen.window == window) found.push_back(seen.message);
  return found;
}

class WindowTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSeen.clear();
    gCreateAnswer = 0;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = CALLBACK_Record;
    // Room for two 8-byte longs, at offsets 0 and 8. LongsStylesAndExtraBytes counts on the area
    // ending at 16.
    windowClass.cbWndExtra = 16;
    windowClass.lpszClassName = "TestRecorder";
    // Names are unique, so this also fails if an earlier test left the class registered.
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
  }
  void TearDown() override {
    // Windows go before their class, which cannot be unregistered while in use. The check skips a
    // null from a failed creation, windows a test destroyed itself and children gone with their
    // parent.
    for (HWND window : m_created)
      if (IsWindow(window)) DestroyWindow(window);
    UnregisterClassA("TestRecorder", nullptr);
  }
  HWND Make(DWORD style = WS_POPUP, HWND parent = nullptr, int width = 200, int height = 100) {
    HWND window = CreateWindowExA(0, "TestRecorder", "title", style, 10, 20, width, height, parent, nullptr,
                                  nullptr, nullptr);
    m_created.push_back(window);
    return window;
  }
  std::vector<HWND> m_created;
};

TEST_F(WindowTableTest, ClassNamesAreUniqueWithoutRegardToCase) {
  WNDCLASSEXA again{};
  again.lpfnWndProc = CALLBACK_Record;
  again.lpszClassName = "testrecorder";
  EXPECT_EQ(RegisterClassExA(&again), 0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  HWND window = Make();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(UnregisterClassA("TESTRECORDER", nullptr)) << "a class in use stays registered";
}

TEST_F(WindowTableTest, CreationSendsCreateSizeMoveInOrder) {
  HWND window = Make();
  EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(gCreate.x, 10);
  EXPECT_EQ(gCreate.cx, 200);
  EXPECT_EQ(gCreate.style, static_cast<LONG>(WS_POPUP));
}

TEST_F(WindowTableTest, CreateAnsweringMinusOneFailsAndLeavesNoWindow) {
  // -1 from WM_CREATE refuses the window. It is still torn down through its procedure, which is
  // why WM_DESTROY is the last entry although the caller gets null.
  gCreateAnswer = -1;
  HWND window = Make();
  EXPECT_EQ(window, nullptr);
  ASSERT_FALSE(gSeen.empty());
  EXPECT_EQ(gSeen.back().message, WM_DESTROY);
}

// A handle has to carry more than the place in the table: when the second window takes the freed
// slot, the two handles must still differ.
TEST_F(WindowTableTest, StaleHandleIsDetectedAfterTheSlotIsReused) {
  HWND first = Make();
  ASSERT_TRUE(DestroyWindow(first));
  HWND second = Make();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
  // Every call on the stale handle fails without touching the new window.
  EXPECT_FALSE(SetWindowTextA(first, "x"));
  EXPECT_FALSE(PostMessageA(first, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(first, WM_USER, 0, 0), 0);
  EXPECT_FALSE(DestroyWindow(first));
  EXPECT_FALSE(SetPropA(first, "p", reinterpret_cast<HANDLE>(1)));
  EXPECT_TRUE(IsWindow(second));
}

TEST_F(WindowTableTest, DestroyReachesParentThenChildrenSynchronously) {
  HWND parent = Make(WS_POPUP);
  HWND child = Make(WS_CHILD, parent);
  gSeen.clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& seen : gSeen) order.push_back({seen.window, seen.message});
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY}, {child, WM_DESTROY}}));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTableTest, DefaultCloseDestroysTheWindow) {
  HWND window = Make();
  // The recorder hands WM_CLOSE to DefWindowProcA, which destroys the window before SendMessageA
  // returns; no pump is needed.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
}

LRESULT SubclassSwallowsUser(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Must hold the replaced procedure before the window gets a message the subclass passes on. It has
// to stay set after the test too, because TearDown destroys the window with the subclass still in
// place.
WNDPROC gPrevious = nullptr;

LRESULT SubclassSwallowsUser(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return 77;
  return CallWindowProcA(gPrevious, window, message, wParam, lParam);
}

TEST_F(WindowTableTest, SubclassChainsToThePreviousProcedure) {
  HWND window = Make();
  gPrevious = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassSwallowsUser)));
  EXPECT_EQ(gPrevious, CALLBACK_Record);
  gSeen.clear();
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 77);
  EXPECT_TRUE(gSeen.empty()) << "the subclass swallowed the message";
  SendMessageA(window, WM_USER + 1, 5, 6);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WM_USER + 1);
  EXPECT_EQ(gSeen[0].wParam, 5u);
}

TEST_F(WindowTableTest, LongsStylesAndExtraBytes) {
  HWND window = Make(WS_POPUP | WS_CAPTION);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), WS_POPUP | WS_CAPTION);
  EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1234);
  EXPECT_EQ(SetWindowLongPtrA(window, 8, -5), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, 8), -5);
  EXPECT_EQ(GetWindowLongPtrA(window, 0), 0);
  // Past the 16 extra bytes: refused, nothing written.
  EXPECT_EQ(SetWindowLongPtrA(window, 12, 9), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, 12), 0);
  // Four bytes at 12 end exactly at 16 and are accepted, where eight would have ended at 20. -5 is
  // 0xFFFFFFFFFFFFFFFB, so its upper half reads -1; a 9 here would mean that the refused call had
  // written after all.
  EXPECT_EQ(SetWindowLongA(window, 12, 9), -1) << "the upper half of the -5 at offset 8";
  EXPECT_EQ(GetWindowLongA(window, 12), 9);
}

TEST_F(WindowTableTest, PropertiesIgnoreCaseAndGoWithTheWindow) {
  HWND window = Make();
  int object = 0;
  ASSERT_TRUE(SetPropA(window, "DLG_CLASS", &object));
  EXPECT_EQ(GetPropA(window, "dlg_class"), &object);
  EXPECT_EQ(GetPropA(window, "cHook"), nullptr);
  EXPECT_EQ(RemovePropA(window, "DLG_CLASS"), &object);
  EXPECT_EQ(GetPropA(window, "DLG_CLASS"), nullptr);
  // Not removed before the window goes: a new window in the same slot must not inherit it.
  SetPropA(window, "cHook", &object);
  DestroyWindow(window);
  HWND reused = Make();
  EXPECT_EQ(GetPropA(reused, "cHook"), nullptr);
}

TEST_F(WindowTableTest, TextGoesThroughSetTextAndGetText) {
  HWND window = Make();
  gSeen.clear();
  ASSERT_TRUE(SetWindowTextA(window, "テスト"));
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WM_SETTEXT);
  char buffer[16];
  // Three characters count as 6 bytes, so the literal has to be compiled in a two-byte encoding
  // such as Shift-JIS; as UTF-8 it would be 9. The terminator is not counted.
  EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 6);
  EXPECT_EQ(std::string(buffer), "テスト");
  EXPECT_EQ(GetWindowTextLengthA(window), 6);
  char small[3];
  EXPECT_EQ(GetWindowTextA(window, small, sizeof small), 2);
  EXPECT_EQ(std::string(small), std::string("テスト").substr(0, 2));
  EXPECT_EQ(FindWindowA("testrecorder", "テスト"), window);
  EXPECT_EQ(FindWindowA("TestRecorder", "other"), nullptr);
}

TEST_F(WindowTableTest, ClientAreaIsTheOuterRectLessTheFrame) {
  HWND window = Make(WS_POPUP | WS_CAPTION | WS_THICKFRAME, nullptr, 300, 200);
  RECT outer{}, client{};
  ASSERT_TRUE(GetWindowRect(window, &outer));
  ASSERT_TRUE(GetClientRect(window, &client));
  int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(outer.left, 10);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(client.right, 300 - 2 * frameX);
  EXPECT_EQ(client.bottom, 200 - 2 * frameY - caption);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  EXPECT_EQ(origin.x, 10 + frameX);
  EXPECT_EQ(origin.y, 20 + frameY + caption);
  // The way back: the client size with the same styles must give the 300 x 200 the window was made
  // with.
  RECT adjusted{0, 0, client.right, client.bottom};
  AdjustWindowRectEx(&adjusted, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, 0);
  EXPECT_EQ(adjusted.right - adjusted.left, 300);
  EXPECT_EQ(adjusted.bottom - adjusted.top, 200);
}

TEST_F(WindowTableTest, MoveAndShowCommandsSendSizeAndMove) {
  HWND window = Make(WS_POPUP, nullptr, 100, 50);
  gSeen.clear();
  MoveWindow(window, 30, 40, 120, 60, TRUE);
  EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
  // WM_SIZE carries the client size, which equals the outer 120 x 60 here because a bare WS_POPUP
  // has no frame.
  EXPECT_EQ(gSeen.back().lParam, MAKELPARAM(120, 60));
  gSeen.clear();
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  EXPECT_TRUE(gSeen.empty()) << "nothing changed, nothing sent";

  // ShowWindow answers whether the window was visible before, and Make creates it without
  // WS_VISIBLE.
  EXPECT_FALSE(ShowWindow(window, SW_MAXIMIZE));
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_TRUE(IsWindowVisible(window));
  ASSERT_FALSE(gSeen.empty());
  EXPECT_EQ(gSeen.back().message, WM_SIZE);
  EXPECT_EQ(gSeen.back().wParam, SIZE_MAXIMIZED);
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(gSeen.back().wParam, SIZE_MINIMIZED);
  // One restore leads from minimized straight to the normal place set by MoveWindow, left 30 and
  // width 120, not back to the maximized state before it.
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_FALSE(IsZoomed(window));
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 30);
  EXPECT_EQ(outer.right - outer.left, 120);
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WindowTableTest, EnableWindowTogglesTheDisabledStyle) {
  HWND window = Make();
  EXPECT_TRUE(IsWindowEnabled(window));
  // The answer is whether the window was disabled before the call, hence false, true, true for the
  // three calls.
  EXPECT_FALSE(EnableWindow(window, FALSE));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED);
  EXPECT_TRUE(EnableWindow(window, FALSE)) << "was disabled already";
  EXPECT_TRUE(EnableWindow(window, TRUE));
  EXPECT_TRUE(IsWindowEnabled(window));
}

TEST_F(WindowTableTest, FocusAndActivationBelongToTheCallingThread) {
  HWND first = Make();
  HWND second = Make();
  // Creating a window does not give it the focus, so there is no previous holder to answer.
  EXPECT_EQ(SetFocus(first), nullptr);
  gSeen.clear();
  EXPECT_EQ(SetFocus(second), first);
  EXPECT_EQ(MessagesOf(first), std::vector<UINT>{WM_KILLFOCUS});
  EXPECT_EQ(MessagesOf(second), std::vector<UINT>{WM_SETFOCUS});
  EXPECT_EQ(GetFocus(), second);
  SetActiveWindow(first);
  EXPECT_EQ(GetActiveWindow(), first);
  DestroyWindow(first);
  EXPECT_EQ(GetActiveWindow(), nullptr) << "a destroyed window is active no more";
}

}  // namespace
