/*
 * Sums the registered voices into 16-bit stereo, pulled either by SDL's callback thread or by hand
 * through AudioRender. A pass runs under the mixer lock: the voices add into a float scratch
 * buffer, the sum is converted, and the notices they deferred are handed back to be called once
 * the lock is released. One shared state object, never freed, holds the voice list, the notices
 * and the device. Opening and closing the device have a separate lock, and closing also clears the
 * remembered result of the last opening.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/audio/sdl_audio_library.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

struct MixerState {
  std::recursive_mutex lock;
  std::vector<MixerVoice*> voices;
  std::vector<float> scratch;
  std::vector<std::function<void()>> deferred;
  bool mixing = false;
  std::mutex openLock;  // guards the fields below
  bool triedOpen = false;
  bool open = false;
  bool silent = false;  // no sound card: the dummy driver plays
  std::atomic<bool> manual{false};
  SDL_AudioDeviceID device = 0;
  std::string error;
};

MixerState& State() {
  static MixerState* state = new MixerState;  // outlives every static player
  return *state;
}

// Clamping comes first because a float outside the 16-bit range has no defined conversion. The
// cast drops the fraction: 0.5 gives 16383, 1.7 is cut to 1.0 and gives 32767, and -1.0 gives
// -32767.
std::int16_t ToSample(float v) {
  v = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(v * 32767.0f);
}

// Mixes under the lock and answers the notices collected during the mix.
std::vector<std::function<void()>> MixLocked(std::int16_t* out, int frames) {
  MixerState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  std::size_t n = static_cast<std::size_t>(frames) * kMixChannels;
  if (s.scratch.size() < n) s.scratch.resize(n);
  std::fill(s.scratch.begin(), s.scratch.begin() + static_cast<long>(n), 0.0f);
  // While this is set, AudioDefer queues instead of calling. The lock is recursive, so a voice can
  // defer a notice or remove itself from inside its own Mix.
  s.mixing = true;
  std::vector<MixerVoice*> voices = s.voices;  // a voice may remove itself while mixing
  for (MixerVoice* voice : voices) {
    // The copy may still hold a voice that an earlier one removed, and perhaps destroyed, during
    // this pass, so the live list decides.
    if (std::find(s.voices.begin(), s.voices.end(), voice) != s.voices.end())
      voice->Mix(s.scratch.data(), frames);
  }
  s.mixing = false;
  for (std::size_t i = 0; i < n; ++i) out[i] = ToSample(s.scratch[i]);
  std::vector<std::function<void()>> calls;
  calls.swap(s.deferred);
  return calls;
}

void RenderAndNotify(std::int16_t* out, int frames) {
  for (auto& call : MixLocked(out, frames)) call();
}

void SDLCALL DeviceCallback(void*, Uint8* stream, int bytes) {
  int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kMixChannels);
  if (State().manual) {
    std::fill(stream, stream + bytes, 0);
    return;
  }
  RenderAndNotify(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace

// The device is opened and closed under its own lock, never under the mixer lock: SDL holds
// the device's lock while it calls the mixer.
bool AudioEnsureOpen() {
  MixerState& s = State();
  std::lock_guard<std::mutex> guard(s.openLock);
  if (s.triedOpen) return s.open;
  // Set before the attempt, so a failure is remembered too and is not retried until AudioClose
  // clears it.
  s.triedOpen = true;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = 1024;
  want.callback = DeviceCallback;
  SDL_AudioSpec have{};
  const SdlAudioFunctions* sdl = SdlAudio(s.error);
  if (!sdl) return false;
  if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    s.device = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.device == 0) {
      s.error = std::string("SDL audio device: ") + sdl->SDL_GetError();
      sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  } else {
    s.error = std::string("SDL audio: ") + sdl->SDL_GetError();
  }
  if (s.device == 0) {
    // No sound card (or none that opens): play silently on SDL's dummy driver rather than refuse
    // to run; the mixer and its voices work the same.
    if (sdl->SDL_AudioInit("dummy") == 0) {
      s.device = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (s.device == 0) sdl->SDL_AudioQuit();
    }
    if (s.device == 0) return false;
    s.silent = true;
    s.error += " (playing silently)";
  }
  s.open = true;
  sdl->SDL_PauseAudioDevice(s.device, 0);
  return true;
}

bool AudioIsOpen() {
  MixerState& s = State();
  std::lock_guard<std::mutex> guard(s.openLock);
  return s.open;
}

bool AudioIsSilent() { return State().silent; }

// Don't call this with the mixer lock held: the callback that SDL waits for may be waiting for
// that same lock.
void AudioClose() {
  MixerState& s = State();
  std::lock_guard<std::mutex> guard(s.openLock);
  std::string unused;
  const SdlAudioFunctions* sdl = SdlAudio(unused);
  if (s.device && sdl) {
    sdl->SDL_CloseAudioDevice(s.device);  // waits for a running callback
    if (s.silent)
      sdl->SDL_AudioQuit();
    else
      sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.device = 0;
  s.open = false;
  s.silent = false;
  s.triedOpen = false;
}

const char* AudioErrorText() { return State().error.c_str(); }

std::recursive_mutex& AudioLock() { return State().lock; }

void AudioAddVoice(MixerVoice* voice) {
  MixerState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  if (std::find(s.voices.begin(), s.voices.end(), voice) == s.voices.end()) s.voices.push_back(voice);
}

// Called from another thread, this waits for a running mix, so the voice is no longer in use once
// it returns.
void AudioRemoveVoice(MixerVoice* voice) {
  MixerState& s = State();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  s.voices.erase(std::remove(s.voices.begin(), s.voices.end(), voice), s.voices.end());
}

void AudioDefer(std::function<void()> call) {
  MixerState& s = State();
  {
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    // Another thread blocks on the lock until the mix is over and then finds the flag clear; only
    // a call made from within a Mix is queued.
    if (s.mixing) {
      s.deferred.push_back(std::move(call));
      return;
    }
  }
  call();
}

void AudioSetManualPull(bool manual) { State().manual = manual; }

void AudioRender(std::int16_t* out, int frames) {
  if (frames > 0) RenderAndNotify(out, frames);
}
