#pragma once
// The pictures the Game loads at start-up, with the two made from them: the window skin in the
// system's tint and the dimmed map characters.

#include "game/render/DD_SURFACE.h"

// Loads the start-up entries of the image table into `images` (the array given to DDInit). Each
// made picture is made as soon as its sources are loaded, while the later files still decode.
// False, after the loader's box, when a required picture fails.
bool LoadStartupPictures(DD_SURFACE* images, int windowHue, int windowValue, int windowAlpha);
