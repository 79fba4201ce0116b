#pragma once
// The push buttons of a message box, found in its picture: the row of framed boxes along its
// bottom edge, left to right. A box's buttons are laid out by the toolkit, so their places are
// read from what is shown rather than computed.

#include "tests/real_display/x_client.h"

#include <cstdint>
#include <vector>

// Rectangles relative to the picture's top left.
std::vector<ScreenRect> FindBottomButtons(const std::vector<std::uint32_t>& pixels, int width, int height);
