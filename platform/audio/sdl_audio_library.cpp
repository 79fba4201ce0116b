/*
 * Fills a table of SDL audio functions by name from the runtime library and hands the same table
 * to its callers.
 */
#include "platform/audio/sdl_audio_library.h"

#include "platform/core/platform_report.h"
#include "platform/sys/runtime_library.h"

const char* SdlSoname() { return DRAVENFOLD_SDL_SONAME; }

const SdlAudioFunctions* SdlAudio(std::string& error) {
  // Never deleted, so the table's pointers stay usable until the program exits.
  static auto* library = new RuntimeLibraryOnce<SdlAudioFunctions>([](SdlAudioFunctions& functions, std::string& failure) {
    SdlAudioFunctions found;
#define DRAVENFOLD_SDL_AUDIO_SYMBOL(name) {#name, reinterpret_cast<void**>(&found.name)},
    const std::vector<RuntimeSymbol> symbols{DRAVENFOLD_SDL_AUDIO_FUNCTIONS(DRAVENFOLD_SDL_AUDIO_SYMBOL)};
#undef DRAVENFOLD_SDL_AUDIO_SYMBOL
    if (!OpenRuntimeLibrary(SdlSoname(), "the audio library", symbols, failure)) {
      PlatformReport("%s; no sound is played", failure.c_str());
      return false;
    }
    // Copied only after the lookup succeeded, so a failure leaves `functions` untouched.
    functions = found;
    return true;
  });
  return library->Get(error);
}
