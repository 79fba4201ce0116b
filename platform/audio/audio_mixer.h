#pragma once
// The one audio output of a program: an SDL audio device whose callback mixes every live voice
// (sound effects, Ogg music, MIDI synthesizers). Voices are added and removed under the mixer
// lock; a voice's Mix runs with that lock held. Tests and benchmarks stop SDL's thread from
// pulling and render by hand into memory.

#include <cstdint>
#include <functional>
#include <mutex>

constexpr int kMixRate = 44100;   // frames per second
constexpr int kMixChannels = 2;   // interleaved stereo

// A sound source of the mixer.
class MixerVoice {
 public:
  virtual ~MixerVoice() = default;
  // Adds `frames` interleaved stereo frames (full scale 1.0) to `out`.
  virtual void Mix(float* out, int frames) = 0;
};

// Starts SDL's audio subsystem and opens the device once; later calls answer the first result.
// On failure AudioErrorText() says why. Never call it with the mixer lock held.
bool AudioEnsureOpen();
// True while the device is open.
bool AudioIsOpen();
// True when no sound device could be opened and the mixer plays on SDL's silent dummy driver.
bool AudioIsSilent();
// Closes the device and the subsystem (voices stay registered; a later AudioEnsureOpen reopens).
void AudioClose();
const char* AudioErrorText();

// The lock of every voice's state.
std::recursive_mutex& AudioLock();

// Voices are not owned by the mixer; remove a voice before it is destroyed.
void AudioAddVoice(MixerVoice* voice);
void AudioRemoveVoice(MixerVoice* voice);

// Runs `call` after the current mix, outside the mixer lock (a completion notice from a voice).
// Outside a mix it runs at once.
void AudioDefer(std::function<void()> call);

// With manual pull on, SDL's thread outputs nothing and the mixer advances only through
// AudioRender.
void AudioSetManualPull(bool manual);
// Mixes `frames` frames into `out` (interleaved signed 16-bit stereo).
void AudioRender(std::int16_t* out, int frames);
