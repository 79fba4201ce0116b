#pragma once
// The SDL audio functions the mixer calls, looked up by name in SDL's library, which is opened
// when the audio output first opens. The Editor then starts without SDL and the sound libraries
// it pulls in (it plays a sound only when the designer previews or decides); the Game, which
// links SDL for its window, gets the library it has already loaded. Opened by its fixed soname
// only, the one of the library the build compiled against.

#include <SDL.h>

#include <string>

#define DRAVENFOLD_SDL_AUDIO_FUNCTIONS(X)                                                        \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_AudioInit) X(SDL_AudioQuit) \
  X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice)

struct SdlAudioFunctions {
#define DRAVENFOLD_SDL_AUDIO_MEMBER(name) decltype(&::name) name = nullptr;
  DRAVENFOLD_SDL_AUDIO_FUNCTIONS(DRAVENFOLD_SDL_AUDIO_MEMBER)
#undef DRAVENFOLD_SDL_AUDIO_MEMBER
};

// The soname of SDL's library ("libSDL2-2.0.so.0").
const char* SdlSoname();

// The functions, the library opened on the first call (any thread) and kept for the program's
// life; null when it cannot be opened, with `error` saying why (the first failure is also written
// to the platform report).
const SdlAudioFunctions* SdlAudio(std::string& error);
