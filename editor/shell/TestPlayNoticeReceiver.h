#pragma once
// Hears the Game's test-play notices for the Editor's frame: the frame class's socket (notices
// from processes of the same user only), watched by the Qt event loop; each notice reaches the
// frame as WM_COPYDATA on the UI thread. Owned by the start-up for the Editor's lifetime.

#include "platform/core/win_types.h"
#include "platform/ipc/CopyDataListener.h"

#include <memory>

class QSocketNotifier;

class TestPlayNoticeReceiver {
 public:
  TestPlayNoticeReceiver();
  ~TestPlayNoticeReceiver();
  TestPlayNoticeReceiver(const TestPlayNoticeReceiver&) = delete;
  TestPlayNoticeReceiver& operator=(const TestPlayNoticeReceiver&) = delete;

  // False when the socket cannot be made (another Editor listens): test-play notices then do
  // not reach this Editor.
  bool Open(HWND frame);
  void Close();

 private:
  void Deliver();

  CopyDataListener m_Listener;
  std::unique_ptr<QSocketNotifier> m_pNotifier;
  HWND m_hFrame = nullptr;
};
