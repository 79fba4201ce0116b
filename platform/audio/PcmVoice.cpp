/*
 * Turns 8- or 16-bit PCM into float samples and plays them through the mixer at any accepted rate.
 * Create checks and converts the data once, and Duplicate makes further voices over the same
 * read-only samples, each with its own position and gains. The setters change state under the
 * mixer lock, and Mix reads that state as it adds the sound to the output block. Volume and pan
 * are folded into two channel gains beforehand, so Mix only multiplies.
 */
#include "platform/audio/PcmVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

float CentibelsToGain(long volume) {
  if (volume <= DSBVOLUME_MIN) return 0.0f;
  if (volume >= 0) return 1.0f;
  // An amplitude factor of ten is 20 dB, or 2000 hundredths: -2000 gives 0.1 and -600 about 0.5.
  return static_cast<float>(std::pow(10.0, static_cast<double>(volume) / 2000.0));
}

std::unique_ptr<PcmVoice> PcmVoice::Create(const WaveFormat& format, const void* data, std::size_t bytes) {
  if (format.wFormatTag != WAVE_FORMAT_PCM) return nullptr;
  if (format.nChannels < 1 || format.nChannels > 2) return nullptr;
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return nullptr;
  if (format.nSamplesPerSec < kPcmMinRate || format.nSamplesPerSec > kPcmMaxRate) return nullptr;
  int sampleBytes = format.wBitsPerSample / 8;
  std::size_t frameBytes = static_cast<std::size_t>(sampleBytes) * format.nChannels;
  auto samples = std::make_shared<Samples>();
  samples->channels = format.nChannels;
  samples->rate = format.nSamplesPerSec;
  // Rounds down, so an incomplete frame at the end of the data is dropped.
  samples->frames = bytes / frameBytes;
  samples->data.resize(samples->frames * format.nChannels);
  const unsigned char* in = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < samples->data.size(); ++i) {
    if (sampleBytes == 1) {
      // 8-bit samples are unsigned around 128: 0 becomes -1.0, 128 becomes 0.0. The 16-bit ones
      // below are signed.
      samples->data[i] = (static_cast<int>(in[i]) - 128) / 128.0f;
    } else {
      std::int16_t v;
      std::memcpy(&v, in + i * 2, 2);
      samples->data[i] = v / 32768.0f;
    }
  }
  WaveFormat stored = format;
  // The byte positions divide and multiply by this field, so it is computed here instead of taken
  // from the caller, whose value could be zero or disagree with the samples.
  stored.nBlockAlign = static_cast<WORD>(frameBytes);
  return std::unique_ptr<PcmVoice>(new PcmVoice(stored, std::move(samples)));
}

PcmVoice::PcmVoice(const WaveFormat& format, std::shared_ptr<const Samples> samples)
    : m_format(format), m_samples(std::move(samples)) {
  AudioAddVoice(this);
}

PcmVoice::~PcmVoice() { AudioRemoveVoice(this); }

std::unique_ptr<PcmVoice> PcmVoice::Duplicate() const {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  auto copy = std::unique_ptr<PcmVoice>(new PcmVoice(m_format, m_samples));
  copy->m_volume = m_volume;
  copy->m_pan = m_pan;
  // The constructor leaves both gains at 1, so the copied volume and pan count only after this.
  // The copy starts stopped at frame 0 and without the end notice.
  copy->UpdateGains();
  return copy;
}

void PcmVoice::Play(DWORD flags) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_looping = (flags & DSBPLAY_LOOPING) != 0;
  m_playing = true;
}

void PcmVoice::Stop() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_playing = false;
}

void PcmVoice::SetCurrentPosition(DWORD byteOffset) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  std::size_t frame = byteOffset / m_format.nBlockAlign;
  // An offset inside a frame rounds down: with 4-byte frames, 10 gives frame 2. One past the data
  // is held at the end, where the next Mix ends or wraps the play.
  m_position = static_cast<double>(std::min(frame, m_samples->frames));
}

DWORD PcmVoice::CurrentPosition() const {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return static_cast<DWORD>(static_cast<std::size_t>(m_position) * m_format.nBlockAlign);
}

void PcmVoice::SetVolume(long volume) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_volume = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  UpdateGains();
}

long PcmVoice::Volume() const {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return m_volume;
}

void PcmVoice::SetPan(long pan) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_pan = std::clamp(pan, -10000L, 10000L);
  UpdateGains();
}

long PcmVoice::Pan() const {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return m_pan;
}

DWORD PcmVoice::Status() const {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (!m_playing) return 0;
  return DSBSTATUS_PLAYING | (m_looping ? DSBSTATUS_LOOPING : 0);
}

void PcmVoice::SetEndNotice(std::function<void()> notice) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_endNotice = std::move(notice);
}

// Pan attenuates the far side only, in the same hundredths of a decibel as the volume.
void PcmVoice::UpdateGains() {
  float gain = CentibelsToGain(m_volume);
  // A pan of 600 leaves the right side at full gain and puts the left at about 0.5.
  m_gainLeft = gain * (m_pan > 0 ? CentibelsToGain(-m_pan) : 1.0f);
  m_gainRight = gain * (m_pan < 0 ? CentibelsToGain(m_pan) : 1.0f);
}

void PcmVoice::Mix(float* out, int frames) {
  const Samples& s = *m_samples;
  if (!m_playing || s.frames == 0) return;
  // Source frames per output frame. A source at half of kMixRate gives 0.5, so each of its frames
  // is output twice; nothing is interpolated.
  const double step = s.rate / kMixRate;
  for (int i = 0; i < frames; ++i) {
    // Tested before each read, which keeps the frame index below inside the data.
    if (m_position >= static_cast<double>(s.frames)) {
      if (!m_looping) {
        m_playing = false;
        m_position = 0.0;
        // Deferred because the notice must run outside the mixer lock. The position is already
        // back at 0, so a later Play starts from the beginning.
        if (m_endNotice) AudioDefer(m_endNotice);
        return;
      }
      // A step can pass several times the whole buffer (a one-frame sound at a high rate).
      m_position = std::fmod(m_position, static_cast<double>(s.frames));
    }
    std::size_t frame = static_cast<std::size_t>(m_position);
    const float* src = &s.data[frame * s.channels];
    float left = src[0];
    float right = s.channels == 2 ? src[1] : src[0];
    // Added, not assigned, because the block also carries the other voices' sound.
    out[2 * i] += left * m_gainLeft;
    out[2 * i + 1] += right * m_gainRight;
    m_position += step;
  }
}
