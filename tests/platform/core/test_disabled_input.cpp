// Mouse input queued for a window that is disabled before it is served (a press that opened a
// modal dialog, with the move and release behind it) is not delivered; keys and other messages
// are, and an enabled window hears its mouse.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<HWND, UINT>> gHeard;

LRESULT HearingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  gHeard.emplace_back(window, message);
  return DefWindowProcA(window, message, wParam, lParam);
}

bool Heard(HWND window, UINT message) {
  for (const auto& heard : gHeard)
    if (heard.first == window && heard.second == message) return true;
  return false;
}

void Serve() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

TEST(DisabledInput, MouseQueuedForAWindowDisabledMeanwhileIsNotDelivered) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = HearingProc;
  windowClass.lpszClassName = "DisabledInputWindow";
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  HWND top = CreateWindowExA(0, "DisabledInputWindow", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                             nullptr);
  HWND child = CreateWindowExA(0, "DisabledInputWindow", "", WS_CHILD, 0, 0, 50, 50, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && child);
  struct Case {
    const char* name;
    bool disabled;
  };
  for (const Case& test : {Case{"enabled", false}, Case{"disabled before served", true}}) {
    SCOPED_TRACE(test.name);
    gHeard.clear();
    for (HWND window : {top, child})
      for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN})
        PostMessageA(window, message, 0, 0);
    EnableWindow(top, test.disabled ? FALSE : TRUE);
    Serve();
    for (HWND window : {top, child}) {
      for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_MOUSEWHEEL})
        EXPECT_EQ(Heard(window, message), !test.disabled) << "message " << message;
      EXPECT_TRUE(Heard(window, WM_KEYDOWN));
    }
    EnableWindow(top, TRUE);
  }
  DestroyWindow(top);
  UnregisterClassA("DisabledInputWindow", nullptr);
}

}  // namespace
