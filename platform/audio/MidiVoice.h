#pragma once
// A FluidSynth synthesizer playing through the mixer. What it plays comes from its event
// source, which the voice asks for due events as it renders, so events are timed in sample
// time. Synthesizers are expensive to load (the sound font), so released ones are kept for the
// next user. The synthesizer library is opened with the first Acquire
// (platform/audio/fluidsynth_library.h). Every call except Mix takes the mixer lock.

#include "platform/audio/audio_mixer.h"
#include "platform/core/win_types.h"

#include <cstddef>
#include <memory>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct FluidSynthFunctions;

class MidiVoice;

// The timing of a voice's events.
class MidiEventSource {
 public:
  virtual ~MidiEventSource() = default;
  // Sends every event that is due now, then answers how many frames (1 .. limit) may be
  // rendered before the next one; the source counts them as played.
  virtual int Step(MidiVoice& voice, int limit) = 0;
};

// The sound font of every synthesizer made from now on (host path). The programs use the
// General MIDI font of the system; tests choose a small one.
void SetMidiSoundFont(const std::string& hostPath);
std::string MidiSoundFont();
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

class MidiVoice : public MixerVoice {
 public:
  // A synthesizer with the current sound font, reset and silent, in the mixer. Null when the
  // audio device, the synthesizer library or the sound font cannot be opened; `error` then says
  // why. Call it without
  // the mixer lock.
  static std::unique_ptr<MidiVoice> Acquire(std::string& error);
  // The quick part of Acquire's checks: the audio device opens and the sound font file is
  // there. False, with `error` saying why, when Acquire would certainly fail.
  static bool CanAcquire(std::string& error);
  // True when the sound font file is there (the audio output is not opened).
  static bool HasSoundFont(std::string& error);
  // Takes the voice out of the mixer and keeps its synthesizer for the next Acquire.
  static void Release(std::unique_ptr<MidiVoice> voice);
  // Frees the kept synthesizers.
  static void DropCache();

  ~MidiVoice() override;
  MidiVoice(const MidiVoice&) = delete;
  MidiVoice& operator=(const MidiVoice&) = delete;

  void SetSource(MidiEventSource* source);
  void SetGain(float gain);  // amplitude factor of the output
  float Gain() const { return m_gain; }

  // A channel message: status in the low byte, data bytes above it. System messages are ignored.
  void ShortMessage(DWORD message);
  // A system-exclusive message beginning with F0 (or F7).
  void SysEx(const BYTE* data, std::size_t length);
  // Silences every note at once and resets the controllers.
  void Silence();

  void Mix(float* out, int frames) override;

 private:
  MidiVoice(const FluidSynthFunctions& fluid, _fluid_hashtable_t* settings, _fluid_synth_t* synth, std::string font);
  static std::unique_ptr<MidiVoice> Load(const std::string& font, std::string& error);
  void Drain();  // renders silence until the effects' tails are gone

  const FluidSynthFunctions& m_Fluid;
  _fluid_hashtable_t* m_settings;
  _fluid_synth_t* m_synth;
  std::string m_font;
  MidiEventSource* m_source = nullptr;
  float m_gain = 1.0f;
  // Frames rendered since the synth last had a sounding voice; past four seconds (the effects'
  // tails are gone) the synth is not run, so an idle player costs next to nothing.
  int m_nQuietFrames = 0;
  float m_left[256];
  float m_right[256];
};
