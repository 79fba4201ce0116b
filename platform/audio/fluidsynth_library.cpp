#include "platform/audio/fluidsynth_library.h"

#include "platform/core/platform_report.h"

#include <dlfcn.h>

#include <mutex>

const char* FluidSynthSoname() { return DRAVENFOLD_FLUIDSYNTH_SONAME; }

bool LoadFluidSynth(const char* soname, FluidSynthFunctions& functions, std::string& error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    error = std::string("the synthesizer library cannot be opened: ") + (reason ? reason : soname);
    return false;
  }
  FluidSynthFunctions found;
  const char* missing = nullptr;
#define DRAVENFOLD_FLUIDSYNTH_LOOKUP(name)                                  \
  found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, #name)); \
  if (!found.name && !missing) missing = #name;
  DRAVENFOLD_FLUIDSYNTH_FUNCTIONS(DRAVENFOLD_FLUIDSYNTH_LOOKUP)
#undef DRAVENFOLD_FLUIDSYNTH_LOOKUP
  if (missing) {
    error = std::string("the synthesizer library ") + soname + " has no function " + missing;
    dlclose(library);
    return false;
  }
  functions = found;
  return true;
}

const FluidSynthFunctions* FluidSynth(std::string& error) {
  static std::once_flag once;
  static FluidSynthFunctions functions;
  static bool loaded = false;
  static std::string failure;
  std::call_once(once, [] {
    loaded = LoadFluidSynth(FluidSynthSoname(), functions, failure);
    if (!loaded) PlatformReport("%s; MIDI is not synthesized", failure.c_str());
  });
  if (loaded) return &functions;
  error = failure;
  return nullptr;
}
