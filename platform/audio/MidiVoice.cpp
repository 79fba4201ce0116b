/*
 * Plays MIDI through FluidSynth synthesizers that the mixer treats as voices, and keeps finished
 * ones for reuse because loading a sound font is slow. Acquire takes a kept voice or loads a new
 * one and registers it; the owner then sets a source, which Mix steps for events between stretches
 * of rendering. Release unregisters the voice and keeps it only while its font is still the chosen
 * one. AudioLock guards the font path and the cache, and it is recursive because these functions
 * call each other while holding it.
 */
#include "platform/audio/MidiVoice.h"

#include "platform/audio/fluidsynth_library.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The string is never destroyed, so it stays usable while other static objects are torn down at
// exit.
std::string& FontPath() {
  static std::string* path = new std::string(kDefaultSoundFont);
  return *path;
}

// The pointers in here own their voices: Acquire moves one back into a unique_ptr, DropCache
// deletes them.
std::vector<MidiVoice*>& Cache() {
  static std::vector<MidiVoice*>* cache = new std::vector<MidiVoice*>;
  return *cache;
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void QuietLog(int, const char*, void*) {}

}  // namespace

void SetMidiSoundFont(const std::string& hostPath) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // Setting the same path again keeps the loaded voices. After a change only the kept ones are
  // dropped here; those in use go when Release finds their font outdated.
  if (FontPath() == hostPath) return;
  FontPath() = hostPath;
  MidiVoice::DropCache();
}

std::string MidiSoundFont() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  return FontPath();
}

bool MidiVoice::HasSoundFont(std::string& error) {
  std::string font = MidiSoundFont();
  if (FileExists(font)) return true;
  error = "sound font not found: " + font;
  return false;
}

// Checks without loading anything, so Acquire can still fail afterwards on a font that exists but
// cannot be read.
bool MidiVoice::CanAcquire(std::string& error) {
  if (!AudioEnsureOpen()) {
    error = AudioErrorText();
    return false;
  }
  return HasSoundFont(error);
}

// Loading a sound font takes a while: it happens outside the mixer lock, so that the sound
// already playing goes on meanwhile.
std::unique_ptr<MidiVoice> MidiVoice::Acquire(std::string& error) {
  if (!AudioEnsureOpen()) {
    error = AudioErrorText();
    return nullptr;
  }
  std::unique_ptr<MidiVoice> voice;
  std::string font;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    // Copied under the lock, so that loading can go on without it even if the path is changed
    // meanwhile.
    font = FontPath();
    if (!Cache().empty()) {
      voice.reset(Cache().back());
      Cache().pop_back();
      // Clears the programs and controllers the last user left on the channels.
      voice->m_Fluid.fluid_synth_system_reset(voice->m_synth);
    }
  }
  if (!voice) {
    voice = Load(font, error);
    if (!voice) return nullptr;
  }
  // Source and gain are set before the voice is registered, so the mixer does not meet the last
  // user's values.
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  voice->m_source = nullptr;
  voice->m_gain = 1.0f;
  AudioAddVoice(voice.get());
  return voice;
}

std::unique_ptr<MidiVoice> MidiVoice::Load(const std::string& font, std::string& error) {
  if (!FileExists(font)) {
    error = "sound font not found: " + font;
    return nullptr;
  }
  const FluidSynthFunctions* fluid = FluidSynth(error);
  if (!fluid) return nullptr;
  // Warnings and information messages are swallowed; the handler for errors is left as it was.
  fluid->fluid_set_log_function(FLUID_WARN, QuietLog, nullptr);
  fluid->fluid_set_log_function(FLUID_INFO, QuietLog, nullptr);
  fluid_settings_t* settings = fluid->new_fluid_settings();
  if (settings) {
    fluid->fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
    // Sample data is loaded as presets are selected, not all at once. With the thread-safe API
    // off, the synthesizer does no locking of its own, so calls on one voice must not overlap.
    fluid->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid->fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  }
  fluid_synth_t* synth = settings ? fluid->new_fluid_synth(settings) : nullptr;
  // On failure the synthesizer is deleted before the settings it was made from; the destructor
  // keeps the same order.
  if (!synth || fluid->fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
    if (synth) fluid->delete_fluid_synth(synth);
    if (settings) fluid->delete_fluid_settings(settings);
    error = "sound font cannot be loaded: " + font;
    return nullptr;
  }
  return std::unique_ptr<MidiVoice>(new MidiVoice(*fluid, settings, synth, font));
}

// A kept synthesizer is rendered on until its reverberation has died away, so that the next
// user does not hear the end of the last piece.
void MidiVoice::Release(std::unique_ptr<MidiVoice> voice) {
  if (!voice) return;
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    AudioRemoveVoice(voice.get());
    voice->m_source = nullptr;
    voice->m_Fluid.fluid_synth_all_sounds_off(voice->m_synth, -1);
    // Returning here destroys the voice: its font is outdated, or three are kept already.
    if (voice->m_font != FontPath() || Cache().size() >= 3) return;
  }
  // Runs without the lock so that other voices go on playing; this one is already unregistered, so
  // the mixer no longer renders it.
  voice->Drain();
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // The font is compared again because it may have changed during the drain; if so, the voice is
  // destroyed.
  if (voice->m_font == FontPath()) Cache().push_back(voice.release());
}

void MidiVoice::Drain() {
  // Gives up after about three seconds of sound, which is 516 blocks at a rate of 44100, and stops
  // earlier once a whole block is practically silent.
  for (int block = 0; block < 3 * kMixRate / 256; ++block) {
    m_Fluid.fluid_synth_write_float(m_synth, 256, m_left, 0, 1, m_right, 0, 1);
    float peak = 0.0f;
    for (int i = 0; i < 256; ++i) peak = std::max({peak, std::abs(m_left[i]), std::abs(m_right[i])});
    if (peak < 1e-6f) return;
  }
}

void MidiVoice::DropCache() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  for (MidiVoice* voice : Cache()) delete voice;
  Cache().clear();
}

MidiVoice::MidiVoice(const FluidSynthFunctions& fluid, fluid_settings_t* settings, fluid_synth_t* synth,
                     std::string font)
    : m_Fluid(fluid), m_settings(settings), m_synth(synth), m_font(std::move(font)) {}

MidiVoice::~MidiVoice() {
  // The voice leaves the mixer first, so that it cannot be rendered with a deleted synthesizer.
  AudioRemoveVoice(this);
  m_Fluid.delete_fluid_synth(m_synth);
  m_Fluid.delete_fluid_settings(m_settings);
}

void MidiVoice::SetSource(MidiEventSource* source) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_source = source;
}

void MidiVoice::SetGain(float gain) {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_gain = std::max(gain, 0.0f);
}

// The status is in the low byte, followed by two data bytes of 7 bits: 0x643C90 is a note-on for
// channel 0, key 60, velocity 100. No lock is taken here.
void MidiVoice::ShortMessage(DWORD message) {
  int status = static_cast<int>(message & 0xFF);
  int d1 = static_cast<int>((message >> 8) & 0x7F);
  int d2 = static_cast<int>((message >> 16) & 0x7F);
  int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80: m_Fluid.fluid_synth_noteoff(m_synth, channel, d1); break;
    case 0x90:
      // In MIDI a note-on with velocity 0 means note-off.
      if (d2 == 0) m_Fluid.fluid_synth_noteoff(m_synth, channel, d1);
      else m_Fluid.fluid_synth_noteon(m_synth, channel, d1, d2);
      break;
    case 0xA0: m_Fluid.fluid_synth_key_pressure(m_synth, channel, d1, d2); break;
    case 0xB0: m_Fluid.fluid_synth_cc(m_synth, channel, d1, d2); break;
    case 0xC0: m_Fluid.fluid_synth_program_change(m_synth, channel, d1); break;
    case 0xD0: m_Fluid.fluid_synth_channel_pressure(m_synth, channel, d1); break;
    // The two data bytes form one 14-bit value, low part first: 0 and 64 give 8192, the centre.
    case 0xE0: m_Fluid.fluid_synth_pitch_bend(m_synth, channel, d1 | (d2 << 7)); break;
    default: break;  // system messages (the end-of-track word among them) make no sound
  }
}

void MidiVoice::SysEx(const BYTE* data, std::size_t length) {
  // The synthesizer takes the message without its F0 and its closing F7.
  if (length < 2 || (data[0] != 0xF0 && data[0] != 0xF7)) return;
  // F0 7E 7F 09 01 F7 has length 6 and passes on the 4 bytes between the markers. A message of
  // only F0 F7 ends with n at 0 and is dropped.
  std::size_t n = length - 1;
  if (data[length - 1] == 0xF7) --n;
  if (n == 0) return;
  m_Fluid.fluid_synth_sysex(m_synth, reinterpret_cast<const char*>(data + 1), static_cast<int>(n), nullptr,
                    nullptr, nullptr, 0);
}

void MidiVoice::Silence() {
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  m_Fluid.fluid_synth_all_sounds_off(m_synth, -1);
  // Controller 121 resets the controllers of a channel, so a held pedal or bend does not carry
  // over; the chosen programs stay.
  for (int channel = 0; channel < 16; ++channel) m_Fluid.fluid_synth_cc(m_synth, channel, 121, 0);
}

// Adds to the interleaved stereo buffer instead of overwriting it, so several voices can share it.
void MidiVoice::Mix(float* out, int frames) {
  int done = 0;
  while (done < frames) {
    int n = std::min(frames - done, 256);
    // The source may shorten the block, so that its next events fall on a block's start. The clamp
    // guarantees at least one frame of progress and keeps the block within what is left.
    if (m_source) n = std::clamp(m_source->Step(*this, n), 1, n);
    // Rendering goes on for four seconds after the last active note so that the reverberation can
    // fade, then stops to save work. The source is still stepped, and a new note sets the count
    // back to 0.
    if (m_Fluid.fluid_synth_get_active_voice_count(m_synth) > 0)
      m_nQuietFrames = 0;
    else if (m_nQuietFrames < 4 * kMixRate)
      m_nQuietFrames += n;
    if (m_nQuietFrames < 4 * kMixRate) {
      m_Fluid.fluid_synth_write_float(m_synth, n, m_left, 0, 1, m_right, 0, 1);
      for (int i = 0; i < n; ++i) {
        out[2 * (done + i)] += m_left[i] * m_gain;
        out[2 * (done + i) + 1] += m_right[i] * m_gain;
      }
    }
    done += n;
  }
}
