// The libraries the sound opens at run time: the synthesizer by its soname gives every function
// the voices call, SDL's every function the mixer calls, the Ogg decoder's every function the
// player calls; a library that is missing or is not the
// synthesizer is refused with its reason and gives no function.

#include "platform/audio/fluidsynth_library.h"
#include "platform/audio/sdl_audio_library.h"
#include "platform/audio/vorbisfile_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FluidSynthLibrary, OpensByItsSonameWithEveryFunction) {
  EXPECT_EQ(std::string(FluidSynthSoname()).rfind("libfluidsynth.so.", 0), 0u) << FluidSynthSoname();
  FluidSynthFunctions functions;
  std::string error;
  ASSERT_TRUE(LoadFluidSynth(FluidSynthSoname(), functions, error)) << error;
#define EXPECT_FOUND(name) EXPECT_NE(functions.name, nullptr) << #name;
  DRAVENFOLD_FLUIDSYNTH_FUNCTIONS(EXPECT_FOUND)
#undef EXPECT_FOUND
  std::string unused;
  EXPECT_NE(FluidSynth(unused), nullptr);
}

TEST(FluidSynthLibrary, ALibraryThatCannotServeIsRefusedWithItsReason) {
  struct Case {
    const char* soname;
    const char* reason;
  };
  const Case cases[] = {
      {"libdravenfold-no-such-library.so.1", "the synthesizer library cannot be opened: "},
      // A library that opens but is not the synthesizer: the first function looked up is missing.
      {"libz.so.1", "the synthesizer library libz.so.1 has no function fluid_set_log_function"},
  };
  for (const Case& c : cases) {
    FluidSynthFunctions functions;
    std::string error;
    EXPECT_FALSE(LoadFluidSynth(c.soname, functions, error)) << c.soname;
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    EXPECT_EQ(functions.new_fluid_synth, nullptr) << c.soname;
    EXPECT_EQ(functions.fluid_set_log_function, nullptr) << c.soname;
  }
}

TEST(SdlAudioLibrary, OpensByItsSonameWithEveryFunction) {
  EXPECT_EQ(std::string(SdlSoname()).rfind("libSDL2", 0), 0u) << SdlSoname();
  std::string error;
  const SdlAudioFunctions* functions = SdlAudio(error);
  ASSERT_NE(functions, nullptr) << error;
#define EXPECT_FOUND(name) EXPECT_NE(functions->name, nullptr) << #name;
  DRAVENFOLD_SDL_AUDIO_FUNCTIONS(EXPECT_FOUND)
#undef EXPECT_FOUND
}

TEST(VorbisFileLibrary, OpensByItsSonameWithEveryFunction) {
  EXPECT_EQ(std::string(VorbisFileSoname()).rfind("libvorbisfile.so.", 0), 0u) << VorbisFileSoname();
  std::string error;
  const VorbisFileFunctions* functions = VorbisFile(error);
  ASSERT_NE(functions, nullptr) << error;
#define EXPECT_FOUND(name) EXPECT_NE(functions->name, nullptr) << #name;
  DRAVENFOLD_VORBISFILE_FUNCTIONS(EXPECT_FOUND)
#undef EXPECT_FOUND
}

}  // namespace
