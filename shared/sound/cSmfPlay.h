#pragma once
// The programs' own MIDI player: streams the merged track of its SMF image to a MIDI stream,
// two buffers of stream records in turn, refilled from its stream thread whenever the last
// record of a buffer has played, and started again at the end of the piece when looping.
// Owned by the music manager's MIDI slots. The UI thread and the stream thread share the
// player; every operation takes its lock.

#include "platform/audio/MidiNoticeQueue.h"
#include "platform/audio/midi_stream.h"
#include "shared/sound/SmfFormat.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class cSmfPlay : public SmfFormat {
 public:
  explicit cSmfPlay(const char* fileName);
  ~cSmfPlay() override;

  void Open();
  void FillNext();
  void Restart(int loop);
  void Stop(int pause);

  enum { kStopped = 0, kPlaying = 1, kPaused = 2 };
  int State() const;
  int Position() const;
  // Stream records of one buffer, from `position` on; answers the image bytes consumed and
  // sets `written`. A record that does not fit stays for the next buffer.
  int Encode(BYTE* buffer, int size, int position, int& written) const;
  // True while the stream thread still has notices to handle (tests wait for it).
  bool ThreadBusy() { return m_Notices.Busy(); }

  static constexpr int kBufferSize = 24000;

 private:
  int TrackEnd() const;
  void ThreadMain();
  void OnPosition(MIDIHDR* header);
  void Report(const char* step, MMRESULT result) const;

  int m_nBufferIndex = 0;
  HMIDISTRM m_hStream = nullptr;
  std::unique_ptr<MIDIHDR[]> m_pHeaders;
  BYTE m_nBufferCount = 0;
  int m_nBufferSize = 0;
  int m_nPosition = kSmfFirstEvent;
  int m_nState = kStopped;
  std::thread m_Thread;
  int m_nLoop = 0;

  std::vector<std::vector<char>> m_Buffers;
  MidiNoticeQueue m_Notices;
  mutable std::recursive_mutex m_Lock;
};
