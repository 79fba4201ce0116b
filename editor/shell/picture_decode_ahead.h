#pragma once
// The project's PNG pictures decoded side by side on a few worker threads before the surfaces
// are made one after another. Only what the single-pass decoder takes is decoded here; any other
// file (missing, BMP, unusual or damaged) is left to the surface's own loader, which reports it.

#include "platform/gfx/image_decode.h"

#include <string>
#include <vector>

struct DecodedPicture {
  bool decoded = false;
  bool alpha = false;
  DecodedImage image;
};

// One answer per path (a program path, CP932 with '\' separators), in the same order. An empty
// path is skipped.
std::vector<DecodedPicture> DecodePicturesAhead(const std::vector<std::string>& pngPaths);
