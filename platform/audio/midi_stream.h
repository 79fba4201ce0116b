#pragma once
// MIDI stream output: a stream takes buffers of stream records (delta ticks, stream id, event
// word, long data padded to 4 bytes), plays them through a synthesizer in sample time and
// tells the callback thread's queue when a record with the callback flag has played
// (MM_MOM_POSITIONCB, header's dwOffset = that record) and when a buffer is done (MOM_DONE).
// A stream opens paused; buffers queued while paused wait for midiStreamRestart.

#include "platform/audio/MidiNoticeQueue.h"
#include "platform/audio/mm_types.h"

#include <atomic>

struct MIDIHDR {
  char* lpData = nullptr;
  DWORD dwBufferLength = 0;
  DWORD dwBytesRecorded = 0;
  DWORD_PTR dwUser = 0;
  std::atomic<DWORD> dwFlags{0};   // MHDR_*; the stream changes them while it plays
  MIDIHDR* lpNext = nullptr;
  DWORD_PTR reserved = 0;
  std::atomic<DWORD> dwOffset{0};  // offset of the last callback record played
};

struct MIDIPROPTIMEDIV {
  DWORD cbStruct = sizeof(MIDIPROPTIMEDIV);
  DWORD dwTimeDiv = 0;
};

struct MidiStreamHandle;
using HMIDISTRM = MidiStreamHandle*;
using HMIDIOUT = MidiStreamHandle*;

// `device` must hold MIDI_MAPPER or 0; one stream can be open at a time. `callback` receives
// the notices when `flags` is CALLBACK_THREAD.
MMRESULT midiStreamOpen(HMIDISTRM* stream, UINT* device, DWORD count, MidiNoticeQueue* callback,
                        DWORD_PTR instance, DWORD flags);
MMRESULT midiStreamClose(HMIDISTRM stream);
// Only MIDIPROP_SET | MIDIPROP_TIMEDIV with a MIDIPROPTIMEDIV is supported.
MMRESULT midiStreamProperty(HMIDISTRM stream, BYTE* data, DWORD property);
MMRESULT midiStreamOut(HMIDISTRM stream, MIDIHDR* header, UINT size);
MMRESULT midiStreamRestart(HMIDISTRM stream);
MMRESULT midiStreamPause(HMIDISTRM stream);
// Stops, silences, returns every queued buffer (done, no longer queued) and rewinds the time.
MMRESULT midiStreamStop(HMIDISTRM stream);
MMRESULT midiOutReset(HMIDIOUT out);
MMRESULT midiOutPrepareHeader(HMIDIOUT out, MIDIHDR* header, UINT size);
MMRESULT midiOutUnprepareHeader(HMIDIOUT out, MIDIHDR* header, UINT size);

// Why the last midiStreamOpen failed (sound font or device).
const char* MidiStreamOpenError();
