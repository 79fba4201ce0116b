#pragma once
// Decoding of the image files the programs load: PNG (through libpng) and BMP (our own reader).
// Both read from a byte block and never past its end; a truncated or malformed file is a
// failure with a reason, never a partial image.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/pixel_words.h"

struct DecodedImage {
  int width = 0;
  int height = 0;
  PixelWords argb;                  // rows top to bottom, 0xAARRGGBB
  std::uint32_t keyedColor = 0;     // the colour key already applied (0: none)
};

// Images larger than this on either side are refused before their pixels are allocated: the
// drawing device takes no larger texture.
constexpr int kMaxImageSide = 8192;

// A non-zero `colorKey` is applied as by ApplyColorKey.
bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage& image,
               std::string* error, std::uint32_t colorKey = 0);
// The single-pass decoder alone, for a program that keeps its own reading of other files: true
// with the image for an intact 8-bit RGB or RGBA file, not interlaced, with no chunk that changes
// how its pixels read (`hasAlpha`: the file is RGBA); false, `image` untouched, for any other.
bool DecodePlainPng(const unsigned char* data, std::size_t size, DecodedImage& image, bool& hasAlpha);
bool DecodeBmp(const unsigned char* data, std::size_t size, DecodedImage& image,
               std::string* error);

// Chooses the decoder by the file's signature.
bool DecodeImage(const unsigned char* data, std::size_t size, DecodedImage& image,
                 std::string* error, std::uint32_t colorKey = 0);

// Makes every pixel of colour `key` transparent black (0), as the texture loader does; a key of
// 0 changes nothing.
void ApplyColorKey(DecodedImage& image, std::uint32_t key);

// Reads a whole file given by a program path (CP932, '\' separators).
bool ReadWholeFile(const std::string& programPath, std::vector<unsigned char>& bytes);
