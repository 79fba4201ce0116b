#pragma once
// The Ogg Vorbis decoder's functions, looked up by name in its library, which is opened when the
// first Ogg file loads: a program that plays no music then starts without the decoder's three
// libraries. Opened by its fixed soname only, the one of the library the build compiled against.

#include <vorbis/vorbisfile.h>

#include <string>

#define DRAVENFOLD_VORBISFILE_FUNCTIONS(X) \
  X(ov_open_callbacks) X(ov_clear) X(ov_info) X(ov_read_float) X(ov_time_seek) X(ov_time_total) X(ov_pcm_seek)

struct VorbisFileFunctions {
#define DRAVENFOLD_VORBISFILE_MEMBER(name) decltype(&::name) name = nullptr;
  DRAVENFOLD_VORBISFILE_FUNCTIONS(DRAVENFOLD_VORBISFILE_MEMBER)
#undef DRAVENFOLD_VORBISFILE_MEMBER
};

// The soname of the decoder's library ("libvorbisfile.so.3").
const char* VorbisFileSoname();

// The functions, the library opened on the first call (any thread) and kept for the program's
// life; null when it cannot be opened, with `error` saying why (the first failure is also written
// to the platform report).
const VorbisFileFunctions* VorbisFile(std::string& error);
