#pragma once
// A started renderer with a window skin (image 6), an icon sheet of 16 x 16 cells in distinct
// colours (image 10) and the Game's five fonts created in the Japanese Gothic face.

#include "game/render/DD_CONTEXT.h"
#include "game/text/Font.h"
#include "tests/game/renderer_fixture.h"

#include <cstdint>

constexpr std::uint32_t kGround = 0xFF000000u;
constexpr std::uint32_t kSkin = 0xFF204080u;

class TextTest : public RendererTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DD_SURFACE* back() { return &g_DD.sdBackBuffer; }
  // The colour of icon n of the sheet (4 icons a row).
  static std::uint32_t IconColour(int n) { return 0xFF000000u | (0x10u * (n + 1)) << 8 | 0x33u; }
  // True when the w x h block at (ax, ay) equals the one at (bx, by).
  bool SameBlock(int ax, int ay, int bx, int by, int w, int h) const;
  // Pixels of the block that differ from the ground.
  int Ink(int x, int y, int w, int h) const;

  Font* fonts = g_Fonts;
};
