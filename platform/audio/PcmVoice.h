#pragma once
// A sound-effect buffer: PCM sample data played once or looped through the mixer, with volume
// in hundredths of a decibel (0 full, -10000 silent) and pan (-10000 left .. 10000 right).
// Duplicates share the sample data and play independently. The creator owns the voice; it
// leaves the mixer when destroyed.

#include "platform/audio/audio_mixer.h"
#include "platform/core/win_types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

struct WaveFormat {
  WORD wFormatTag = 0;  // 1 = PCM
  WORD nChannels = 0;
  DWORD nSamplesPerSec = 0;
  DWORD nAvgBytesPerSec = 0;
  WORD nBlockAlign = 0;
  WORD wBitsPerSample = 0;
};
constexpr WORD WAVE_FORMAT_PCM = 1;

constexpr DWORD DSBPLAY_LOOPING = 0x1;
constexpr DWORD DSBSTATUS_PLAYING = 0x1;
constexpr DWORD DSBSTATUS_LOOPING = 0x4;
constexpr long DSBVOLUME_MIN = -10000;
constexpr long DSBVOLUME_MAX = 0;

// Sample rates a sound-effect buffer accepts; a WAV file stating another rate is refused.
constexpr DWORD kPcmMinRate = 1000;
constexpr DWORD kPcmMaxRate = 384000;

class PcmVoice : public MixerVoice {
 public:
  // Null when the format is not 8- or 16-bit PCM with one or two channels at a rate of
  // kPcmMinRate to kPcmMaxRate.
  static std::unique_ptr<PcmVoice> Create(const WaveFormat& format, const void* data, std::size_t bytes);
  ~PcmVoice() override;
  PcmVoice(const PcmVoice&) = delete;
  PcmVoice& operator=(const PcmVoice&) = delete;

  std::unique_ptr<PcmVoice> Duplicate() const;

  void Play(DWORD flags);  // DSBPLAY_LOOPING or 0; plays from the current position
  void Stop();             // keeps the position
  void SetCurrentPosition(DWORD byteOffset);
  DWORD CurrentPosition() const;  // bytes
  void SetVolume(long volume);  // clamped to -10000 .. 0
  long Volume() const;
  void SetPan(long pan);  // clamped to -10000 .. 10000
  long Pan() const;
  DWORD Status() const;
  const WaveFormat& Format() const { return m_format; }
  // Called (outside the mixer lock) when a play that does not loop reaches the end.
  void SetEndNotice(std::function<void()> notice);

  void Mix(float* out, int frames) override;

 private:
  struct Samples {
    std::vector<float> data;  // frames x channels, interleaved
    int channels = 1;
    double rate = 0.0;
    std::size_t frames = 0;
  };
  PcmVoice(const WaveFormat& format, std::shared_ptr<const Samples> samples);
  void UpdateGains();

  WaveFormat m_format;
  std::shared_ptr<const Samples> m_samples;
  double m_position = 0.0;  // in source frames
  bool m_playing = false;
  bool m_looping = false;
  long m_volume = 0;
  long m_pan = 0;
  float m_gainLeft = 1.0f;
  float m_gainRight = 1.0f;
  std::function<void()> m_endNotice;
};

// The amplitude factor of a volume in hundredths of a decibel (-10000 or less is silence).
float CentibelsToGain(long volume);
