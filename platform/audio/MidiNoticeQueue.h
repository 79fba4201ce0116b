#pragma once
// The message queue of a MIDI stream's callback thread: the stream posts its notices
// (MM_MOM_POSITIONCB, MOM_DONE, ...) here and the thread waits for them. Posting never blocks
// on the thread.

#include "platform/core/win_types.h"

#include <condition_variable>
#include <deque>
#include <mutex>

struct MIDIHDR;

struct MidiNotice {
  UINT message = 0;
  MIDIHDR* header = nullptr;
};

class MidiNoticeQueue {
 public:
  void Post(UINT message, MIDIHDR* header);
  // Waits for the next notice. A thread taking notices counts as busy until its next Wait.
  MidiNotice Wait();
  // Takes the next notice without waiting; false when there is none.
  bool Poll(MidiNotice& notice);
  // True while notices wait or the thread still handles the last one (tests wait for it).
  bool Busy();

 private:
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::deque<MidiNotice> m_notices;
  bool m_handling = false;
};
