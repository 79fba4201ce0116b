#pragma once
// A game window over the SDL back-end whose procedure records what it receives. WM_CLOSE
// destroys the window, WM_DESTROY posts the quit, WM_USER+2 answers wParam + 100.

#include "platform/core/win_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};

class GameWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Dispatches until the queue is empty.
  void PumpAll();
  // Dispatches until `done` answers true or `milliseconds` have passed; answers `done`.
  bool PumpUntil(const std::function<bool()>& done, int milliseconds = -1);
  std::vector<SeenMessage> Seen();
  void ClearSeen();

  HWND m_hWnd = nullptr;
};
