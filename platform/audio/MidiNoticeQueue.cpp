/*
 * Passes notices to the callback thread in the order they were posted, with the queue and the busy
 * flag both guarded by m_lock.
 */
#include "platform/audio/MidiNoticeQueue.h"

void MidiNoticeQueue::Post(UINT message, MIDIHDR* header) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_notices.push_back(MidiNotice{message, header});
  }
  // Notified after unlocking, so the woken thread does not run straight into a held lock.
  m_ready.notify_one();
}

MidiNotice MidiNoticeQueue::Wait() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_handling = false;
  m_ready.wait(guard, [this] { return !m_notices.empty(); });
  MidiNotice notice = m_notices.front();
  m_notices.pop_front();
  // Set under the same lock as the removal, so Busy sees no gap between waiting and being handled.
  m_handling = true;
  return notice;
}

bool MidiNoticeQueue::Busy() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_handling || !m_notices.empty();
}

bool MidiNoticeQueue::Poll(MidiNotice& notice) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_notices.empty()) return false;
  notice = m_notices.front();
  m_notices.pop_front();
  return true;
}
