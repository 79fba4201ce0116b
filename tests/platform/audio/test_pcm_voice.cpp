// Sound-effect buffers in the mixer: exact playback, volume in hundredths of a decibel, pan,
// looping, duplicates and status.

#include "platform/audio/PcmVoice.h"
#include "tests/support/audio_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// Plays small synthetic PCM sounds through the mixer and compares the captured 16-bit output with
// values worked out by hand. Pcm fills a format whose block and byte counts follow from its
// arguments (2 channels of 8 bits at 22050 Hz give 2 bytes a frame and 44100 a second), and Mono
// wraps 16-bit samples in a voice at the output's own 44100 Hz. The tests move time on by calling
// Render, except the last, where the device thread pulls.
WaveFormat Pcm(int channels, int bits, int rate) {
  WaveFormat f;
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = static_cast<WORD>(channels);
  f.nSamplesPerSec = static_cast<DWORD>(rate);
  f.wBitsPerSample = static_cast<WORD>(bits);
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
  return f;
}

// Climbs by 100 from -10000 to 9900 and starts over every 200 frames. Neighbours differ by far
// more than the tolerance of 1, so a shift of a single frame shows.
std::vector<std::int16_t> Ramp(int frames) {
  std::vector<std::int16_t> s;
  for (int i = 0; i < frames; ++i) s.push_back(static_cast<std::int16_t>((i % 200) * 100 - 10000));
  return s;
}

std::unique_ptr<PcmVoice> Mono(const std::vector<std::int16_t>& samples) {
  return PcmVoice::Create(Pcm(1, 16, 44100), samples.data(), samples.size() * 2);
}

}  // namespace

TEST(PcmVoice, PlaysItsSamplesOnBothChannelsThenStops) {
  AudioCapture capture;
  auto samples = Ramp(4410);
  auto voice = Mono(samples);
  ASSERT_NE(voice, nullptr);
  voice->Play(0);
  EXPECT_EQ(voice->Status(), DSBSTATUS_PLAYING);
  capture.Render(0.2);
  const auto& out = capture.Samples();
  // The output is interleaved, left sample first: frame i is at 2 * i and 2 * i + 1.
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_NEAR(out[2 * i], samples[i], 1) << i;
    ASSERT_NEAR(out[2 * i + 1], samples[i], 1) << i;
  }
  EXPECT_EQ(capture.Peak(0.1, 0.2), 0.0);
  EXPECT_EQ(voice->Status(), 0u);
}

TEST(PcmVoice, VolumeAndPanAttenuateInHundredthsOfADecibel) {
  // The gain is 10^(hundredths / 2000): -600 gives 10^-0.3, about 0.501. Pan turns down only the
  // far side: 2000 takes 20 dB off the left, a factor of 0.1.
  struct Case {
    long volume, pan;
    double left, right;
  } cases[] = {
      {0, 0, 1.0, 1.0},
      {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
      {-10000, 0, 0.0, 0.0},
      {-20000, 0, 0.0, 0.0},  // clamped to silence
      {0, 2000, 0.1, 1.0},
      {0, -10000, 1.0, 0.0},
  };
  std::vector<std::int16_t> flat(4410, 20000);
  for (const Case& c : cases) {
    // A new capture for each case starts its samples at frame 0, so out[200] and out[201] are the
    // two channels of frame 100 of this case's sound.
    AudioCapture capture;
    auto voice = Mono(flat);
    voice->SetVolume(c.volume);
    voice->SetPan(c.pan);
    voice->Play(0);
    capture.Render(0.05);
    const auto& out = capture.Samples();
    EXPECT_NEAR(out[200] / 20000.0, c.left, 0.001) << c.volume << " " << c.pan;
    EXPECT_NEAR(out[201] / 20000.0, c.right, 0.001) << c.volume << " " << c.pan;
  }
}

TEST(PcmVoice, LoopsAndDuplicatesPlayTheSharedDataApart) {
  AudioCapture capture;
  std::vector<std::int16_t> flat(441, 10000);  // 10 ms
  auto voice = Mono(flat);
  voice->SetVolume(-600);
  auto copy = voice->Duplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Volume(), -600);
  voice->Play(DSBPLAY_LOOPING);
  EXPECT_EQ(voice->Status(), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  capture.Render(0.1);
  EXPECT_GT(capture.Peak(0.08, 0.1), 0.1);
  copy->SetVolume(0);
  copy->Play(0);
  capture.Render(0.05);
  // 10000 / 32767 is about 0.305 for the copy at full volume and 0.153 for the loop at -6 dB,
  // 0.458 together. The copy ends after its 10 ms and the loop's 0.153 is left, so each has its
  // own volume and position.
  double both = 10000 / 32767.0 * (1.0 + std::pow(10.0, -0.3));
  EXPECT_NEAR(capture.Peak(0.1, 0.11), both, 0.002);
  EXPECT_NEAR(capture.Peak(0.12, 0.15), both - 10000 / 32767.0, 0.002);
  voice->Stop();
  capture.Render(0.02);
  EXPECT_EQ(capture.Peak(0.15, 0.17), 0.0);
}

TEST(PcmVoice, ResamplesEightBitStereoAndRefusesOtherFormats) {
  AudioCapture capture;
  std::vector<unsigned char> data(22050 * 2);
  for (std::size_t i = 0; i < data.size(); i += 2) {
    data[i] = 255;  // left near full scale
    data[i + 1] = 128;  // right silent
  }
  auto voice = PcmVoice::Create(Pcm(2, 8, 22050), data.data(), data.size());
  ASSERT_NE(voice, nullptr);
  voice->Play(0);
  capture.Render(1.2);
  const auto& out = capture.Samples();
  // Eight-bit samples are unsigned around 128, so 255 becomes 127/128 and 128 exactly zero. Output
  // frame 1000 falls on source frame 500.
  EXPECT_NEAR(out[2 * 1000] / 32767.0, 127 / 128.0, 0.001);
  EXPECT_EQ(out[2 * 1000 + 1], 0);
  EXPECT_GT(capture.Peak(0.95, 0.99), 0.9);  // half the rate: one second of sound
  EXPECT_EQ(capture.Peak(1.01, 1.2), 0.0);

  EXPECT_EQ(PcmVoice::Create(Pcm(1, 24, 44100), data.data(), data.size()), nullptr);
  EXPECT_EQ(PcmVoice::Create(Pcm(3, 16, 44100), data.data(), data.size()), nullptr);
  WaveFormat adpcm = Pcm(1, 16, 44100);
  adpcm.wFormatTag = 2;
  EXPECT_EQ(PcmVoice::Create(adpcm, data.data(), data.size()), nullptr);
}

// A looped sound shorter than one step of the mix wraps within its own frames, however far a
// step goes; a rate no WAV sensibly holds is refused.
TEST(PcmVoice, LoopWrapsWhenAStepPassesTheWholeSound) {
  struct Case {
    int frames, rate;
  } cases[] = {{1, 96000}, {2, 192000}, {3, 384000}, {1, 44100}};
  for (const Case& c : cases) {
    AudioCapture capture;
    std::vector<std::int16_t> flat(static_cast<std::size_t>(c.frames), 12000);
    auto voice = PcmVoice::Create(Pcm(1, 16, c.rate), flat.data(), flat.size() * 2);
    ASSERT_NE(voice, nullptr) << c.rate;
    voice->Play(DSBPLAY_LOOPING);
    capture.Render(0.05);
    const auto& out = capture.Samples();
    ASSERT_FALSE(out.empty());
    // At 96000 Hz one output frame steps about 2.18 source frames through a sound of one frame.
    // The sound is constant, so a gap at the wrap would show as another value.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 12000, 1) << c.rate << " at " << i;
  }
  std::vector<std::int16_t> one(1, 12000);
  // 384000 plays above and 384001 is refused, so the upper limit is included. The field is set
  // directly because Pcm takes an int, which 0xFFFFFFFF does not fit.
  for (DWORD rate : {0u, 999u, 384001u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    WaveFormat f = Pcm(1, 16, 44100);
    f.nSamplesPerSec = rate;
    EXPECT_EQ(PcmVoice::Create(f, one.data(), 2), nullptr) << rate;
  }
}

// Outside the tests the device's own thread mixes: a short sound plays to its end by itself.
TEST(AudioDevice, PullsTheVoicesOnItsOwnThread) {
  AudioCapture capture;
  std::vector<std::int16_t> flat(4410, 1000);  // 0.1 s
  auto voice = Mono(flat);
  AudioSetManualPull(false);
  // Nothing here calls Render, so the status can reach zero only if another thread mixes the
  // sound.
  voice->Play(0);
  while (voice->Status() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  AudioSetManualPull(true);
  EXPECT_EQ(voice->Status(), 0u);
}
