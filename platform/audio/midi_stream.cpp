/*
 * Plays queued buffers of timed MIDI records through a MidiVoice, turning their tick deltas into
 * counts of mixer frames. The voice is given the stream as its event source, and Step walks the
 * queue: HeadRecord finds the next record, the countdown runs down, Dispatch plays it, and spent
 * buffers go back with a notice. The exported calls share the single stream in gOpenStream and
 * hold AudioLock while they touch it. A buffer must be prepared before midiStreamOut, and the
 * queue must be empty before midiStreamClose.
 */
#include "platform/audio/midi_stream.h"

#include "platform/audio/MidiVoice.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

// One open stream: the queued buffers and the clock that walks their records.
struct MidiStreamHandle : MidiEventSource {
  std::unique_ptr<MidiVoice> voice;
  MidiNoticeQueue* callback = nullptr;
  // Bare pointers: the headers stay the caller's and must live until they are marked done.
  std::deque<MIDIHDR*> queue;
  bool running = false;
  DWORD division = 96;
  DWORD tempo = 500000;  // microseconds per quarter note
  bool haveRecord = false;  // the head record's delta has been counted in `countdown`
  double countdown = 0.0;   // frames until the head record is due

  int Step(MidiVoice& out, int limit) override;
  double FramesPerTick() const;
  bool HeadRecord(MIDIHDR*& header, DWORD& delta);
  void Dispatch(MidiVoice& out);
  void FinishHead();
  void Post(UINT message, MIDIHDR* header) {
    if (callback) callback->Post(message, header);
  }
};

namespace {

MidiStreamHandle* gOpenStream = nullptr;
std::string gOpenError;

DWORD ReadDword(const char* p) {
  DWORD v;
  std::memcpy(&v, p, 4);
  return v;
}

// Size of the record at `offset`, or 0 when it does not fit in the recorded bytes.
DWORD RecordSize(const MIDIHDR* header, DWORD offset) {
  if (offset + 12 > header->dwBytesRecorded) return 0;
  DWORD word = ReadDword(header->lpData + offset + 8);
  DWORD size = 12;
  // Long data is padded to 4 bytes: 5 bytes of data take 8, which makes a record of 20.
  if (word & MEVT_F_LONG) size += (MevtEventParm(word) + 3) & ~3u;
  if (offset + size > header->dwBytesRecorded) return 0;
  return size;
}

}  // namespace

// Tempo is microseconds per quarter note and division is ticks per quarter note, so 500000 and 96
// give kMixRate / 192 frames per tick.
double MidiStreamHandle::FramesPerTick() const {
  DWORD ticks = division ? division : 96;
  return static_cast<double>(tempo) * kMixRate / (1000000.0 * ticks);
}

// The head buffer's next record and its delta; finished or broken buffers are returned.
bool MidiStreamHandle::HeadRecord(MIDIHDR*& header, DWORD& delta) {
  // Loops because a buffer with no whole record left is finished on the spot, and the one behind
  // it may be just as empty.
  while (!queue.empty()) {
    header = queue.front();
    DWORD offset = header->reserved;
    if (RecordSize(header, offset) != 0) {
      delta = ReadDword(header->lpData + offset);
      return true;
    }
    FinishHead();
  }
  return false;
}

void MidiStreamHandle::FinishHead() {
  MIDIHDR* header = queue.front();
  queue.pop_front();
  header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  Post(MOM_DONE, header);
}

// Plays the head record and moves past it. A buffer whose last record has just played is
// marked done before its callback notice goes out, so the thread may refill it at once.
void MidiStreamHandle::Dispatch(MidiVoice& out) {
  // Step calls this only after HeadRecord succeeded, so the queue has a head and its record fits.
  MIDIHDR* header = queue.front();
  DWORD offset = header->reserved;
  DWORD size = RecordSize(header, offset);
  const char* record = header->lpData + offset;
  DWORD word = ReadDword(record + 8);
  if (word & MEVT_F_LONG) {
    if (MevtEventType(word) == MEVT_LONGMSG)
      out.SysEx(reinterpret_cast<const BYTE*>(record + 12), MevtEventParm(word));
  } else if (MevtEventType(word) == MEVT_TEMPO) {
    DWORD value = MevtEventParm(word);
    // A new tempo applies from the next record on, whose delta is converted only once it reaches
    // the head; zero is ignored.
    if (value) tempo = value;
  } else if (MevtEventType(word) == MEVT_SHORTMSG) {
    out.ShortMessage(MevtEventParm(word));
  }
  header->reserved = offset + size;
  // A tail too short for a whole record also counts as the end.
  bool last = RecordSize(header, offset + size) == 0;
  if (last) {
    queue.pop_front();
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
  }
  if (word & MEVT_F_CALLBACK) {
    header->dwOffset = offset;
    Post(MM_MOM_POSITIONCB, header);
  }
  if (last) Post(MOM_DONE, header);
}

// Plays what is due and returns how many frames may pass before the next call, at most `limit`. A
// paused or empty stream lets the whole limit pass and leaves the countdown alone.
int MidiStreamHandle::Step(MidiVoice& out, int limit) {
  if (!running) return limit;
  for (int guard = 0; guard < 100000; ++guard) {
    MIDIHDR* header;
    DWORD delta;
    if (!HeadRecord(header, delta)) {
      haveRecord = false;
      return limit;
    }
    if (!haveRecord) {
      // Adding, not assigning, keeps the rounding of the last wait: a countdown of 10.4 waits 11
      // frames and leaves -0.6, so a following delta of 20 frames becomes 19.4 and the error does
      // not build up.
      countdown += delta * FramesPerTick();
      haveRecord = true;
    }
    if (countdown > 0.0) break;
    Dispatch(out);
    haveRecord = false;
  }
  int frames = static_cast<int>(std::ceil(countdown));
  // Matters when the loop above ran out of turns with records still due: time moves on by a frame
  // and the rest follow in later calls.
  if (frames < 1) frames = 1;
  if (frames > limit) frames = limit;
  // A wait cut short by `limit` carries on next time; haveRecord stays true, so the delta is not
  // added twice.
  countdown -= frames;
  return frames;
}

MMRESULT midiStreamOpen(HMIDISTRM* stream, UINT* device, DWORD count, MidiNoticeQueue* callback,
                        DWORD_PTR, DWORD flags) {
  if (!stream) return MMSYSERR_INVALPARAM;
  *stream = nullptr;
  if (!device || count != 1 || (*device != MIDI_MAPPER && *device != 0)) return MMSYSERR_BADDEVICEID;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (gOpenStream) return MMSYSERR_ALLOCATED;
  }
  auto handle = std::make_unique<MidiStreamHandle>();
  std::string error;
  handle->voice = MidiVoice::Acquire(error);  // loads the sound font: not under the mixer lock
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  gOpenError = error;
  if (!handle->voice) return MMSYSERR_NODRIVER;
  // The lock was dropped while the voice loaded, so another thread may have opened a stream since
  // the first check.
  if (gOpenStream) {
    MidiVoice::Release(std::move(handle->voice));
    return MMSYSERR_ALLOCATED;
  }
  handle->callback = (flags & CALLBACK_THREAD) ? callback : nullptr;
  handle->voice->SetSource(handle.get());
  // The raw global now owns the stream; midiStreamClose takes it back into a unique_ptr.
  gOpenStream = handle.release();
  gOpenStream->Post(MOM_OPEN, nullptr);
  *stream = gOpenStream;
  return MMSYSERR_NOERROR;
}

const char* MidiStreamOpenError() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // The pointer is into gOpenError, so it holds only until a later open replaces the text.
  return gOpenError.c_str();
}

MMRESULT midiStreamClose(HMIDISTRM stream) {
  std::unique_ptr<MidiStreamHandle> closed;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    if (!stream || stream != gOpenStream) return MMSYSERR_INVALHANDLE;
    if (!stream->queue.empty()) return MIDIERR_STILLPLAYING;
    // The voice is cut off from the stream and taken out of the mixer under the lock, before
    // either is given up.
    stream->voice->SetSource(nullptr);
    AudioRemoveVoice(stream->voice.get());
    stream->Post(MOM_CLOSE, nullptr);
    gOpenStream = nullptr;
    closed.reset(stream);
  }
  MidiVoice::Release(std::move(closed->voice));
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamProperty(HMIDISTRM stream, BYTE* data, DWORD property) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!stream || stream != gOpenStream) return MMSYSERR_INVALHANDLE;
  if (!data || property != (MIDIPROP_SET | MIDIPROP_TIMEDIV)) return MMSYSERR_INVALPARAM;
  MIDIPROPTIMEDIV* value = reinterpret_cast<MIDIPROPTIMEDIV*>(data);
  if (value->cbStruct != sizeof(MIDIPROPTIMEDIV) || value->dwTimeDiv == 0 || (value->dwTimeDiv & 0x8000))
    return MMSYSERR_INVALPARAM;  // SMPTE divisions are not played
  // Deltas already counted into the countdown keep the old division.
  stream->division = value->dwTimeDiv;
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, UINT) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!stream || stream != gOpenStream) return MMSYSERR_INVALHANDLE;
  if (!header || !header->lpData || header->dwBytesRecorded > header->dwBufferLength)
    return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  header->dwFlags = (header->dwFlags & ~MHDR_DONE) | MHDR_INQUEUE;
  // `reserved` is the read position within the buffer, so a reused header starts again at its
  // first record.
  header->reserved = 0;
  header->dwOffset = 0;
  stream->queue.push_back(header);
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamRestart(HMIDISTRM stream) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!stream || stream != gOpenStream) return MMSYSERR_INVALHANDLE;
  stream->running = true;
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamPause(HMIDISTRM stream) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!stream || stream != gOpenStream) return MMSYSERR_INVALHANDLE;
  // Queue and countdown stay as they are, so midiStreamRestart resumes in the middle of a wait.
  stream->running = false;
  stream->voice->Silence();
  return MMSYSERR_NOERROR;
}

MMRESULT midiStreamStop(HMIDISTRM stream) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!stream || stream != gOpenStream) return MMSYSERR_INVALHANDLE;
  stream->running = false;
  while (!stream->queue.empty()) stream->FinishHead();
  stream->haveRecord = false;
  stream->countdown = 0.0;
  // The tempo returns to its default, but the division set by midiStreamProperty stays.
  stream->tempo = 500000;
  stream->voice->Silence();
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDIOUT out) {
  MMRESULT result = midiStreamStop(out);
  return result;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT out, MIDIHDR* header, UINT) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!out || out != gOpenStream) return MMSYSERR_INVALHANDLE;
  if (!header || !header->lpData) return MMSYSERR_INVALPARAM;
  header->dwFlags = header->dwFlags | MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT out, MIDIHDR* header, UINT) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!out || out != gOpenStream) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_INVALPARAM;
  if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
  header->dwFlags = header->dwFlags & ~MHDR_PREPARED;
  return MMSYSERR_NOERROR;
}
