#pragma once
// Renders the mixer by hand into memory and measures it. Creating one switches SDL to its
// dummy audio driver (unless one is chosen), stops the device's own pulling, and selects the
// small test sound font. Renders can wait for a MIDI stream thread between chunks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr const char* kTestSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class AudioCapture {
 public:
  AudioCapture();
  ~AudioCapture();

  // Renders `seconds` of sound, appended to what was captured so far. Between chunks of 256
  // frames it waits while `busy` answers true (a player's thread still handling notices).
  void Render(double seconds, const std::function<bool()>& busy = nullptr);
  // Root mean square of both channels over [from, to) seconds of the capture, full scale 1.0.
  double Rms(double from, double to) const;
  double Peak(double from, double to) const;
  double Seconds() const;
  const std::vector<std::int16_t>& Samples() const { return m_samples; }

 private:
  std::vector<std::int16_t> m_samples;  // interleaved stereo
};
