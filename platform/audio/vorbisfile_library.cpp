/*
 * Resolves the decoder's entry points into one shared table on demand, and answers later requests
 * from that same table.
 */
#include "platform/audio/vorbisfile_library.h"

#include "platform/core/platform_report.h"
#include "platform/sys/runtime_library.h"

const char* VorbisFileSoname() { return DRAVENFOLD_VORBISFILE_SONAME; }

const VorbisFileFunctions* VorbisFile(std::string& error) {
  // Never deleted, so the table stays usable during static destruction at exit.
  static auto* library = new RuntimeLibraryOnce<VorbisFileFunctions>([](VorbisFileFunctions& functions, std::string& failure) {
    VorbisFileFunctions found;
#define DRAVENFOLD_VORBISFILE_SYMBOL(name) {#name, reinterpret_cast<void**>(&found.name)},
    // Each entry pairs a function's name as text with the address of its slot, for example
    // {"ov_clear", &found.ov_clear}.
    const std::vector<RuntimeSymbol> symbols{DRAVENFOLD_VORBISFILE_FUNCTIONS(DRAVENFOLD_VORBISFILE_SYMBOL)};
#undef DRAVENFOLD_VORBISFILE_SYMBOL
    if (!OpenRuntimeLibrary(VorbisFileSoname(), "the Ogg Vorbis library", symbols, failure)) {
      PlatformReport("%s; no Ogg music is played", failure.c_str());
      return false;
    }
    functions = found;
    return true;
  });
  return library->Get(error);
}
