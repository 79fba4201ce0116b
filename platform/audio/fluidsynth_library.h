#pragma once
// The FluidSynth functions the MIDI voices call, looked up by name in the synthesizer library.
// The library is opened when the first synthesizer is made, not at the program's start: it and
// the libraries it pulls in cost every start time that most runs (an Editor without a MIDI
// preview, a Game whose music is Ogg) never use. It is opened by its fixed soname only, the one
// of the library the build compiled against.

#include <fluidsynth.h>

#include <string>

#define DRAVENFOLD_FLUIDSYNTH_FUNCTIONS(X)                                                                \
  X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum)       \
  X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)                 \
  X(fluid_synth_system_reset) X(fluid_synth_all_sounds_off) X(fluid_synth_write_float)                    \
  X(fluid_synth_noteon) X(fluid_synth_noteoff) X(fluid_synth_key_pressure) X(fluid_synth_cc)              \
  X(fluid_synth_program_change) X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend)                 \
  X(fluid_synth_sysex) X(fluid_synth_get_active_voice_count)

struct FluidSynthFunctions {
#define DRAVENFOLD_FLUIDSYNTH_MEMBER(name) decltype(&::name) name = nullptr;
  DRAVENFOLD_FLUIDSYNTH_FUNCTIONS(DRAVENFOLD_FLUIDSYNTH_MEMBER)
#undef DRAVENFOLD_FLUIDSYNTH_MEMBER
};

// The soname of the synthesizer library ("libfluidsynth.so.3").
const char* FluidSynthSoname();

// Opens the library `soname` and looks every function up. False, with `error` naming the
// library and what failed, when it cannot be opened or lacks one of them; the library then
// stays closed.
bool LoadFluidSynth(const char* soname, FluidSynthFunctions& functions, std::string& error);

// The functions of the synthesizer library, opened on the first call (any thread) and kept for
// the program's life; null when it cannot be opened, with `error` saying why. The first failure
// is also written to the platform report; the callers then play no synthesized MIDI.
const FluidSynthFunctions* FluidSynth(std::string& error);
