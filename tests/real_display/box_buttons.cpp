#include "tests/real_display/box_buttons.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool Differs(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return true;
  return false;
}

}  // namespace

std::vector<ScreenRect> FindBottomButtons(const std::vector<std::uint32_t>& pixels, int width, int height) {
  std::vector<ScreenRect> buttons;
  if (width < 8 || height < 8 || pixels.size() != static_cast<std::size_t>(width) * height) return buttons;
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; };
  const std::uint32_t background = at(width / 2, height - 2);
  // The band of rows above the bottom margin that holds the button row: the lowest block of
  // rows with anything on them, which ends at the first blank rows above it (the text's last
  // line may stand close above the buttons).
  auto rowBusy = [&](int y) {
    for (int x = 0; x < width; ++x)
      if (Differs(at(x, y), background)) return true;
    return false;
  };
  const int lowest = std::max(0, height - 56);
  int bottom = height - 2;
  while (bottom > lowest && !rowBusy(bottom - 1)) --bottom;
  int top = bottom;
  while (top > lowest && rowBusy(top - 1)) --top;
  std::vector<bool> busy(static_cast<std::size_t>(width), false);
  for (int x = 0; x < width; ++x)
    for (int y = top; y < bottom && !busy[x]; ++y) busy[x] = Differs(at(x, y), background);
  for (int x = 0; x < width;) {
    if (!busy[x]) {
      ++x;
      continue;
    }
    int end = x;
    // Gaps of a pixel or two inside a button (between letters) do not end it.
    while (end < width && (busy[end] || (end + 2 < width && (busy[end + 1] || busy[end + 2])))) ++end;
    ScreenRect rect{x, bottom, end - x, 0};
    int last = top;
    for (int y = top; y < bottom; ++y)
      for (int column = x; column < end; ++column)
        if (Differs(at(column, y), background)) {
          rect.y = std::min(rect.y, y);
          last = std::max(last, y);
        }
    rect.height = last - rect.y + 1;
    // A button is wider than a letter and about a line high.
    if (rect.width >= 40 && rect.height >= 16 && rect.height <= 48) buttons.push_back(rect);
    x = end;
  }
  return buttons;
}
