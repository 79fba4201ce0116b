#pragma once
// The largest size a file of each kind either program reads can plausibly have, from the limits of
// its format, so that a huge file is refused before it is read into memory.

#include <cstdint>
#include <string_view>

// By the file's extension (case ignored): record files, stages and palettes, sound effects,
// music, pictures, texts and settings; 0 (no bound) for other kinds and for streamed ones (Ogg Vorbis).
std::uint64_t PlausibleFileSize(std::string_view programPath);
