/*
 * Parses a one-track MIDI image into a list of events stamped in mixer frames, then feeds them to
 * a synthesizer voice as it renders. SetImage builds the list through ReadEvent, and Start picks
 * the position and brings the voice to the state the piece has there. From then on the voice calls
 * Step, which sends what is due and says how far to render before asking again. Position, fade and
 * looping all advance in Step, so time moves only while the voice renders.
 */
#include "platform/audio/SmfSequence.h"

#include "platform/audio/smf_loader.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

std::mutex gLoaderLock;
SmfImageLoader gLoader;

// A variable-length number inside [p, end); false when it is cut off or longer than 4 bytes.
bool ReadNumber(const BYTE*& p, const BYTE* end, DWORD& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (p >= end) return false;
    unsigned char byte = *p++;
    // Seven bits per byte, high part first, with the top bit set on all but the last: 81 48 gives
    // 1 * 128 + 72 = 200.
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return true;
  }
  return false;
}

}  // namespace

void SetSmfImageLoader(SmfImageLoader loader) {
  std::lock_guard<std::mutex> guard(gLoaderLock);
  gLoader = std::move(loader);
}

bool LoadSmfImage(const char* fileName, std::string& image) {
  SmfImageLoader loader;
  {
    std::lock_guard<std::mutex> guard(gLoaderLock);
    // Copied so that the loader runs without the lock; it may be slow or set another loader
    // itself.
    loader = gLoader;
  }
  return loader && fileName && loader(fileName, image);
}

// One event after its delta: a channel message or system exclusive into `e`; meta events only
// change the tempo (`framesPerTick`). False when the event is cut off.
bool SmfSequence::ReadEvent(const BYTE*& p, const BYTE* end, int division, double& framesPerTick, Event& e,
                            bool& meta, bool& trackEnd) {
  // The caller must make sure that at least one byte is left.
  unsigned char status = *p++;
  DWORD length;
  meta = trackEnd = false;
  if (status == 0xFF) {
    if (p >= end) return false;
    unsigned char type = *p++;
    if (!ReadNumber(p, end, length) || length > static_cast<DWORD>(end - p)) return false;
    if (type == 0x51 && length == 3) {
      DWORD tempo = (DWORD(p[0]) << 16) | (DWORD(p[1]) << 8) | p[2];
      // Tempo is in microseconds per quarter note, division in ticks per quarter: 500000 at 480
      // makes a tick 1/960 of kMixRate. A zero tempo is ignored, as it would stop time.
      if (tempo) framesPerTick = static_cast<double>(tempo) * kMixRate / (1000000.0 * division);
    }
    p += length;
    meta = true;
    trackEnd = type == 0x2F;
    return true;
  }
  if (status == 0xF0 || status == 0xF7) {
    if (!ReadNumber(p, end, length) || length > static_cast<DWORD>(end - p)) return false;
    // The stored length does not count the status byte, so it is put back in front for SysEx.
    e.sysex.assign(1, static_cast<char>(status));
    e.sysex.append(reinterpret_cast<const char*>(p), length);
    p += length;
    return true;
  }
  int count = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
  // Running status is not accepted: every event must carry its own status byte.
  if (status < 0x80 || end - p < count) return false;
  // Packed as ShortMessage expects, status lowest: 90 3C 64 becomes 0x643C90.
  e.message = status | (DWORD(p[0]) << 8) | (count == 2 ? DWORD(p[1]) << 16 : 0);
  p += count;
  return true;
}

bool SmfSequence::SetImage(const std::string& image) {
  // 22 bytes are the 14-byte file header and the 8-byte track header. The track's stated length is
  // not used; reading stops at the end-of-track event or the end of the image.
  if (image.size() < 22 || image.compare(0, 4, "MThd") != 0 || image.compare(14, 4, "MTrk") != 0)
    return false;
  const BYTE* bytes = reinterpret_cast<const BYTE*>(image.data());
  int division = (bytes[12] << 8) | bytes[13];
  // A set top bit means SMPTE time instead of ticks per quarter note, which the tempo formula
  // cannot handle.
  if (division == 0 || (division & 0x8000)) return false;
  const BYTE* p = bytes + 22;
  const BYTE* end = bytes + image.size();
  std::vector<Event> events;
  double framesPerTick = 500000.0 * kMixRate / (1000000.0 * division);
  double now = 0.0;
  for (bool trackEnd = false; p < end && !trackEnd;) {
    DWORD delta;
    bool meta;
    if (!ReadNumber(p, end, delta) || p >= end) return false;
    // Added before the event is read, so a tempo change affects only the deltas after it.
    now += delta * framesPerTick;
    Event e;
    e.frame = now;
    if (!ReadEvent(p, end, division, framesPerTick, e, meta, trackEnd)) return false;
    if (!meta) events.push_back(std::move(e));
  }
  // Members change only once the whole image has parsed. No lock is taken here, so the caller must
  // hold the mixer lock if a voice may be stepping this sequence.
  m_events = std::move(events);
  m_endFrame = now;
  m_next = 0;
  m_now = 0.0;
  m_playing = false;
  return true;
}

void SmfSequence::Send(MidiVoice& voice, const Event& e, bool notes) {
  if (!e.sysex.empty()) {
    voice.SysEx(reinterpret_cast<const BYTE*>(e.sysex.data()), e.sysex.size());
    return;
  }
  int kind = e.message & 0xF0;
  // While Start catches up, note-on and note-off are left out, but controllers, programs and
  // system exclusives still pass.
  if (!notes && (kind == 0x90 || kind == 0x80)) return;
  voice.ShortMessage(e.message);
}

void SmfSequence::Start(MidiVoice& voice, int startMs, int fadeInMs, bool loop) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // Clears the controllers first, because the events are then replayed from the very beginning.
  voice.Silence();
  // A start past the end is held at the end. Events exactly at the start point are left to Step,
  // which sends them with their notes.
  m_now = std::min(std::max(startMs, 0) * (kMixRate / 1000.0), m_endFrame);
  m_next = 0;
  while (m_next < m_events.size() && m_events[m_next].frame < m_now) Send(voice, m_events[m_next++], false);
  m_loop = loop;
  m_fadeFrames = std::max(fadeInMs, 0) * (kMixRate / 1000.0);
  m_fadeDone = 0.0;
  m_playing = true;
  ApplyGain(voice);
}

void SmfSequence::Stop() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_playing = false;
}

int SmfSequence::PositionMs() const {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return static_cast<int>(m_now * 1000.0 / kMixRate);
}

void SmfSequence::SetMasterGain(float gain) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // Only stored here; the voice gets it with the next Step.
  m_master = gain;
}

void SmfSequence::ApplyGain(MidiVoice& voice) {
  // With a 1000 ms fade, 250 ms played gives 0.25. The gain is set once per Step, so it rises in
  // steps.
  float fade = m_fadeFrames > 0.0 ? static_cast<float>(std::min(1.0, m_fadeDone / m_fadeFrames)) : 1.0f;
  voice.SetGain(m_master * fade);
}

int SmfSequence::Step(MidiVoice& voice, int limit) {
  if (!m_playing) {
    voice.SetGain(m_master);
    return limit;
  }
  while (m_next < m_events.size() && m_events[m_next].frame <= m_now) Send(voice, m_events[m_next++], true);
  // The end-of-track event may come later than the last message, so both must be passed.
  if (m_next >= m_events.size() && m_now >= m_endFrame) {
    if (m_loop) {
      voice.Silence();
      m_now = 0.0;
      m_next = 0;
      if (m_endFrame <= 0.0) m_playing = false;  // an empty piece cannot loop
      // Step must answer at least 1, so one frame is rendered before the next call sends the
      // events at time zero.
      return 1;
    }
    m_playing = false;
    if (m_endNotice) AudioDefer(m_endNotice);
    return limit;
  }
  double due = m_next < m_events.size() ? m_events[m_next].frame : m_endFrame;
  // Rounded up so the event is due at the next call: from 98 to 100.4 gives 3 frames. The voice's
  // limit may cut the stretch shorter.
  int frames = std::clamp(static_cast<int>(std::ceil(due - m_now)), 1, limit);
  ApplyGain(voice);
  m_now += frames;
  m_fadeDone += frames;
  return frames;
}
