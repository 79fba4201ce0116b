/*
 * Passes a notice received on the socket to the frame as WM_COPYDATA. Open sets up the listener
 * and a notifier on its handle, whose signal runs Deliver; Close undoes both and also runs at the
 * start of Open and in the destructor.
 */
#include "editor/shell/TestPlayNoticeReceiver.h"

#include "editor/shell/VIEW_MAIN.h"
#include "platform/core/message_queue.h"

#include <QSocketNotifier>

namespace {

// How long a sender that has connected may take to write its notice.
constexpr int kNoticeWaitMs = 200;

}  // namespace

TestPlayNoticeReceiver::TestPlayNoticeReceiver() = default;

TestPlayNoticeReceiver::~TestPlayNoticeReceiver() { Close(); }

bool TestPlayNoticeReceiver::Open(HWND frame) {
  Close();
  if (!m_Listener.Open(kEditorFrameClass)) return false;
  m_hFrame = frame;
  m_pNotifier = std::make_unique<QSocketNotifier>(m_Listener.Handle(), QSocketNotifier::Read);
  QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, [this] { Deliver(); });
  return true;
}

void TestPlayNoticeReceiver::Close() {
  // The notifier goes first, while the handle it watches is still open.
  m_pNotifier.reset();
  m_Listener.Close();
  m_hFrame = nullptr;
}

void TestPlayNoticeReceiver::Deliver() {
  CopyDataNotice notice;
  if (!m_Listener.Receive(notice, kNoticeWaitMs)) return;
  COPYDATASTRUCT block{};
  block.dwData = static_cast<std::uintptr_t>(notice.dwData);
  block.cbData = static_cast<DWORD>(notice.data.size());
  // Points into `notice`, which lives only until this function returns, so the frame must copy
  // what it keeps.
  block.lpData = notice.data.empty() ? nullptr : notice.data.data();
  SendMessageA(m_hFrame, WM_COPYDATA, static_cast<WPARAM>(notice.wParam), reinterpret_cast<LPARAM>(&block));
}
