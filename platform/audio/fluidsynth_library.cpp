/*
 * Fills a table of FluidSynth function pointers by name and shares one such table with every
 * caller, made on the first request.
 */
#include "platform/audio/fluidsynth_library.h"

#include "platform/core/platform_report.h"
#include "platform/sys/runtime_library.h"


const char* FluidSynthSoname() { return DRAVENFOLD_FLUIDSYNTH_SONAME; }

bool LoadFluidSynth(const char* soname, FluidSynthFunctions& functions, std::string& error) {
  // Lookups go into a local table, so a failure leaves the caller's `functions` untouched.
  FluidSynthFunctions found;
// The header's list supplies both the name and the pointer's address, so a function added there is
// looked up here too.
#define DRAVENFOLD_FLUIDSYNTH_SYMBOL(name) {#name, reinterpret_cast<void**>(&found.name)},
  const std::vector<RuntimeSymbol> symbols{DRAVENFOLD_FLUIDSYNTH_FUNCTIONS(DRAVENFOLD_FLUIDSYNTH_SYMBOL)};
#undef DRAVENFOLD_FLUIDSYNTH_SYMBOL
  if (!OpenRuntimeLibrary(soname, "the synthesizer library", symbols, error)) return false;
  functions = found;
  return true;
}

const FluidSynthFunctions* FluidSynth(std::string& error) {
  static auto* library = new RuntimeLibraryOnce<FluidSynthFunctions>([](FluidSynthFunctions& functions, std::string& failure) {
    if (LoadFluidSynth(FluidSynthSoname(), functions, failure)) return true;
    PlatformReport("%s; MIDI is not synthesized", failure.c_str());
    return false;
  });
  return library->Get(error);
}
