/*
 * Feeds a MIDI stream from the merged track, one buffer of records at a time. Open sets up the
 * buffers, starts the notice thread, opens the stream and queues the first buffer; sound starts
 * with Restart. When a flagged record plays, ThreadMain passes its notice to OnPosition, which
 * refills through FillNext or, at the end of the track, calls Stop and, when looping, Restart.
 * m_nPosition is the image offset of the next event to encode. The lock is recursive because these
 * methods call each other while holding it.
 */
#include "shared/sound/cSmfPlay.h"

#include "shared/log/report_log.h"

#include <algorithm>
#include <cstring>

namespace {

// The top byte 0x40 is MEVT_F_CALLBACK; the low three are the meta event FF 2F 00, first byte
// lowest. OnPosition masks the flags off and recognises the end by those three.
constexpr DWORD kEndOfTrackWord = 0x40002FFF;

void PutRecord(BYTE* at, DWORD delta, DWORD word) {
  DWORD fields[3] = {delta, 0, word};
  std::memcpy(at, fields, sizeof fields);
}

}  // namespace

cSmfPlay::cSmfPlay(const char* fileName) : SmfFormat(fileName) {
  if (HasImage()) Open();
}

cSmfPlay::~cSmfPlay() {
  if (!HasImage()) return;
  // Joined before the lock is taken: OnPosition needs the lock, so waiting for the thread while
  // holding it could deadlock.
  if (m_Thread.joinable()) {
    m_Notices.Post(WM_QUIT, nullptr);
    m_Thread.join();
  }
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  // Reset hands back the buffers still queued; a header in the queue cannot be unprepared.
  Report("Reset", midiOutReset(m_hStream));
  for (int i = 0; i < m_nBufferCount; ++i)
    Report("Unprepare", midiOutUnprepareHeader(m_hStream, &m_pHeaders[i], sizeof(MIDIHDR)));
  Report("Close", midiStreamClose(m_hStream));
}

void cSmfPlay::Report(const char* step, MMRESULT result) const {
  if (result == MMSYSERR_NOERROR) return;
  static std::mutex* textLock = new std::mutex;  // outlives the static music manager
  static char text[512];                          // one shared error-text buffer
  std::lock_guard<std::mutex> guard(*textLock);
  mciGetErrorStringA(result, text, sizeof text);
  WriteReportEC("Midi %s %s %s", m_strFileName.c_str(), step, text);
}

int cSmfPlay::TrackEnd() const {
  const BYTE* p = reinterpret_cast<const BYTE*>(m_image.data());
  // The track length is big-endian in bytes 18 to 21, just before the first event: 00 00 01 00 is
  // 256, so the track ends at offset 278.
  DWORD length = (DWORD(p[18]) << 24) | (DWORD(p[19]) << 16) | (DWORD(p[20]) << 8) | p[21];
  return kSmfFirstEvent + static_cast<int>(length);
}

void cSmfPlay::Open() {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  m_nBufferIndex = 0;
  m_nBufferCount = 2;
  m_pHeaders.reset(new MIDIHDR[m_nBufferCount]);
  m_nBufferSize = kBufferSize;
  m_Buffers.assign(m_nBufferCount, std::vector<char>(static_cast<std::size_t>(m_nBufferSize)));
  for (int i = 0; i < m_nBufferCount; ++i) {
    m_pHeaders[i].lpData = m_Buffers[static_cast<std::size_t>(i)].data();
    m_pHeaders[i].dwBufferLength = static_cast<DWORD>(m_nBufferSize);
    m_pHeaders[i].dwUser = static_cast<DWORD_PTR>(i);
  }
  // The thread may start before the remaining fields are set, because OnPosition waits for the
  // lock held here.
  m_Thread = std::thread(&cSmfPlay::ThreadMain, this);
  UINT device = MIDI_MAPPER;
  MMRESULT result = midiStreamOpen(&m_hStream, &device, 1, &m_Notices, 0, CALLBACK_THREAD);
  Report("Open", result);
  if (result != MMSYSERR_NOERROR && *MidiStreamOpenError())
    WriteReport("Midi %s %s", m_strFileName.c_str(), MidiStreamOpenError());
  MIDIPROPTIMEDIV division;
  // The header stores the division big-endian: 01 E0 gives 480 ticks per quarter note.
  division.dwTimeDiv = (static_cast<BYTE>(m_image[12]) << 8) | static_cast<BYTE>(m_image[13]);
  Report("Property", midiStreamProperty(m_hStream, reinterpret_cast<BYTE*>(&division),
                                        MIDIPROP_SET | MIDIPROP_TIMEDIV));
  m_nPosition = kSmfFirstEvent;
  m_nState = kStopped;
  FillNext();
}

void cSmfPlay::FillNext() {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  if (!HasImage() || m_nPosition >= TrackEnd()) return;
  MIDIHDR& header = m_pHeaders[m_nBufferIndex];
  // A queued header still belongs to the driver, so its bytes must not be overwritten.
  if (header.dwFlags & MHDR_INQUEUE) return;
  int written = 0;
  int consumed = Encode(reinterpret_cast<BYTE*>(header.lpData), m_nBufferSize, m_nPosition, written);
  if (written == 0) return;  // an event larger than a whole buffer: playback stops here
  m_nPosition += consumed;
  header.dwBytesRecorded = static_cast<DWORD>(written);
  header.dwFlags = 0;
  header.lpNext = nullptr;
  header.reserved = 0;
  header.dwOffset = 0;
  Report("Prepare", midiOutPrepareHeader(m_hStream, &header, sizeof(MIDIHDR)));
  Report("Out", midiStreamOut(m_hStream, &header, sizeof(MIDIHDR)));
  m_nBufferIndex = (m_nBufferIndex + 1) % m_nBufferCount;
}

namespace {

// The stream record of one event of the image; every read stays before the track's end.
struct StreamEvent {
  enum Kind { kRecord, kEnd, kDropped, kBroken } kind = kBroken;
  int bytes = 0;       // image bytes of the event after its delta
  int recordSize = 12;
  DWORD word = 0;
  int dataAt = 0;      // system exclusive: where its data starts in the image
  DWORD count = 0;     // and how many bytes it has
};

int BoundedNumber(const BYTE* img, int end, int at, DWORD& value) {
  // ReadVarLen may look at four bytes, so whatever lies past the end is replaced by zeros. A zero
  // closes the number and the end check then refuses it: a lone 0x81 in the last byte reads as 2
  // bytes long, one too many.
  BYTE padded[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4 && at + i < end; ++i) padded[i] = img[at + i];
  int n = ReadVarLen(padded, value);
  return (n == 0 || at + n > end) ? 0 : n;
}

// Short messages and tempo changes take 12 bytes, system exclusive its status and data padded
// to 4 bytes more, other meta events none.
StreamEvent ReadStreamEvent(const BYTE* img, int end, int p) {
  StreamEvent e;
  BYTE status = img[p];
  if (status == 0xF0 || status == 0xF7) {
    int m = BoundedNumber(img, end, p + 1, e.count);
    if (m == 0 || e.count > static_cast<DWORD>(end - (p + 1 + m))) return e;
    e.kind = StreamEvent::kRecord;
    e.bytes = 1 + m + static_cast<int>(e.count);
    e.dataAt = p + 1 + m;
    e.word = MEVT_F_LONG | ((e.count + 1) & 0x00FFFFFF);
    // Rounded up to a multiple of 4: 5 data bytes plus the status make 6, padded to 8, so the
    // record takes 20.
    e.recordSize = 12 + static_cast<int>((e.count + 1 + 3) & ~3u);
  } else if (status == 0xFF) {
    if (p + 2 >= end) return e;
    if (img[p + 1] == 0x2F && img[p + 2] == 0x00) {
      e.kind = StreamEvent::kEnd;
      e.bytes = 3;
      e.word = kEndOfTrackWord;
      return e;
    }
    DWORD length;
    int m = BoundedNumber(img, end, p + 2, length);
    if (m == 0 || length > static_cast<DWORD>(end - (p + 2 + m))) return e;
    e.bytes = 2 + m + static_cast<int>(length);
    e.kind = StreamEvent::kDropped;
    if (img[p + 1] == 0x51 && length == 3) {
      e.kind = StreamEvent::kRecord;
      // The data is microseconds per quarter note: 07 A1 20 is 500000, or 120 beats a minute.
      e.word = (DWORD(MEVT_TEMPO) << 24) | (DWORD(img[p + 3]) << 16) | (DWORD(img[p + 4]) << 8) | img[p + 5];
    }
  } else {
    // Program change (Cx) and channel pressure (Dx) carry one data byte.
    int dataBytes = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
    if (p + dataBytes >= end) return e;
    e.kind = StreamEvent::kRecord;
    e.bytes = 1 + dataBytes;
    // The status goes into the lowest byte: 90 3C 64 becomes 0x00643C90.
    e.word = status | (DWORD(img[p + 1]) << 8) | (dataBytes == 2 ? DWORD(img[p + 2]) << 16 : 0);
  }
  return e;
}

}  // namespace

// A dropped meta event's delta is carried to the next record. When the buffer is full,
// everything after the last record written is left for the next buffer, so no delta time is
// lost at the boundary; the last record gets the callback flag.
int cSmfPlay::Encode(BYTE* buffer, int size, int position, int& written) const {
  std::memset(buffer, 0, static_cast<std::size_t>(size));
  written = 0;
  int consumed = 0, kept = 0, lastRecord = -1;
  DWORD carried = 0;
  const BYTE* img = reinterpret_cast<const BYTE*>(m_image.data());
  const int end = std::min(TrackEnd(), static_cast<int>(m_image.size()));
  for (;;) {
    int at = position + consumed;
    DWORD delta;
    int n = at < end ? BoundedNumber(img, end, at, delta) : 0;
    if (n == 0 || at + n >= end) break;
    // After a dropped event at delta 96, a note at delta 24 is written with 120.
    delta += carried;
    StreamEvent e = ReadStreamEvent(img, end, at + n);
    if (e.kind == StreamEvent::kBroken) break;
    if (e.kind == StreamEvent::kDropped) {
      consumed += n + e.bytes;
      carried = delta;
      continue;
    }
    if (written + e.recordSize > size) break;
    PutRecord(buffer + written, delta, e.word);
    if (e.word & MEVT_F_LONG) {
      buffer[written + 12] = img[at + n];
      std::memcpy(buffer + written + 13, img + e.dataAt, e.count);
    }
    lastRecord = written;
    written += e.recordSize;
    consumed += n + e.bytes;
    if (e.kind == StreamEvent::kEnd) return consumed;  // it carries the callback flag itself
    carried = 0;
    // Moves on with written records, not with dropped events, so a dropped event after the last
    // record is read again, delta included, for the next buffer.
    kept = consumed;
  }
  if (lastRecord >= 0) {
    DWORD word;
    std::memcpy(&word, buffer + lastRecord + 8, 4);
    word |= MEVT_F_CALLBACK;
    std::memcpy(buffer + lastRecord + 8, &word, 4);
  }
  return kept;
}

void cSmfPlay::ThreadMain() {
  for (;;) {
    MidiNotice notice = m_Notices.Wait();
    if (notice.message == WM_QUIT) return;
    if (notice.message == MM_MOM_POSITIONCB && notice.header) OnPosition(notice.header);
  }
}

void cSmfPlay::OnPosition(MIDIHDR* header) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  DWORD offset = header->dwOffset;
  if (offset + 12 > header->dwBytesRecorded) return;
  DWORD word;
  std::memcpy(&word, header->lpData + offset + 8, 4);
  if ((word & 0x00FFFFFF) == 0x002FFF) {
    // Stop rewinds and sets kStopped; without it Restart would still see kPlaying and return
    // early.
    Stop(0);
    if (m_nLoop) Restart(1);
  } else if (m_nPosition < TrackEnd()) {
    FillNext();
  }
}

void cSmfPlay::Restart(int loop) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  if (!HasImage()) return;
  m_nLoop = loop;
  if (m_nState == kPlaying) return;
  Report("Restart", midiStreamRestart(m_hStream));
  int old = m_nState;
  m_nState = kPlaying;
  // A pause left its buffers queued. After a stop one buffer is queued already, and the second
  // follows below.
  if (old == kPaused) return;
  if (m_nPosition < TrackEnd()) FillNext();
}

void cSmfPlay::Stop(int pause) {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  if (!HasImage()) return;
  if (!pause) {
    // Stopping returns the queued buffers, so FillNext can reuse one and have the start of the
    // piece ready for the next Restart.
    Report("Stop", midiStreamStop(m_hStream));
    m_nState = kStopped;
    m_nPosition = kSmfFirstEvent;
    FillNext();
  } else if (m_nState == kPlaying) {
    Report("Pause", midiStreamPause(m_hStream));
    m_nState = kPaused;
  }
}

int cSmfPlay::State() const {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  return m_nState;
}

// The offset of the next event to encode, which runs ahead of the sound by whatever is still
// queued.
int cSmfPlay::Position() const {
  std::lock_guard<std::recursive_mutex> guard(m_Lock);
  return m_nPosition;
}
