/*
 * Pulls sound out of the mixer in small chunks, appends it to one growing interleaved buffer, and
 * measures stretches of that buffer given in seconds. Successive renders therefore form one
 * timeline, and the measuring methods can look back at any part rendered so far.
 */
#include "tests/support/audio_capture.h"

#include "platform/audio/MidiVoice.h"
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

AudioCapture::AudioCapture() {
  // The last argument 0 keeps a driver already set in the environment. This has to come before the
  // audio is opened, since SDL reads the variable then.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioSetManualPull(true);
  SetMidiSoundFont(kTestSoundFont);
  AudioEnsureOpen();
}

AudioCapture::~AudioCapture() = default;

void AudioCapture::Render(double seconds, const std::function<bool()>& busy) {
  int frames = static_cast<int>(std::lround(seconds * kMixRate));
  std::int16_t chunk[256 * kMixChannels];
  while (frames > 0) {
    if (busy) {
      while (busy()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The last chunk may be shorter: 600 frames are rendered as 256, 256 and 88.
    int n = std::min(frames, 256);
    AudioRender(chunk, n);
    m_samples.insert(m_samples.end(), chunk, chunk + n * kMixChannels);
    frames -= n;
  }
}

double AudioCapture::Seconds() const { return static_cast<double>(m_samples.size()) / kMixChannels / kMixRate; }

namespace {
std::pair<std::size_t, std::size_t> Range(const std::vector<std::int16_t>& s, double from, double to) {
  // Rounding to a frame before multiplying by the channels keeps both bounds on a frame's first
  // sample. Bounds past the capture are clamped to its end, so such a range is empty.
  std::size_t a = static_cast<std::size_t>(std::lround(from * kMixRate)) * kMixChannels;
  std::size_t b = static_cast<std::size_t>(std::lround(to * kMixRate)) * kMixChannels;
  return {std::min(a, s.size()), std::min(b, s.size())};
}
}  // namespace

double AudioCapture::Rms(double from, double to) const {
  auto [a, b] = Range(m_samples, from, to);
  if (b <= a) return 0.0;
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) sum += (m_samples[i] / 32767.0) * (m_samples[i] / 32767.0);
  return std::sqrt(sum / static_cast<double>(b - a));
}

double AudioCapture::Peak(double from, double to) const {
  auto [a, b] = Range(m_samples, from, to);
  double peak = 0.0;
  for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(m_samples[i] / 32767.0));
  return peak;
}
