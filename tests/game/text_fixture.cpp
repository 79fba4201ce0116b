/*
 * Prepares the images, fonts and cleared back buffer that text tests draw with, and compares or
 * counts the pixels they leave. The base fixture's SetUp runs first and its TearDown last, so the
 * renderer surrounds all that is loaded here.
 */
#include "tests/game/text_fixture.h"

#include "game/render/draw_fill.h"

#include <cstring>
#include <vector>

void TextTest::SetUp() {
  RendererTest::SetUp();
  LoadBmp(images[6], "image\\Window.bmp", 640, 480, std::vector<std::uint32_t>(640 * 480, kSkin), 0);
  std::vector<std::uint32_t> sheet(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) sheet[y * 64 + x] = IconColour((y / 16) * 4 + x / 16);
  LoadBmp(images[10], "image\\Symbol.bmp", 64, 64, sheet);
  FONT_TABLE table[kFontCount];
  // The face is swapped in a copy, leaving the shared FontTable as it was.
  std::memcpy(table, FontTable, sizeof table);
  for (FONT_TABLE& t : table) std::strcpy(t.szFace, "IPAGothic");
  ASSERT_TRUE(CreateFonts(fonts, table, kFontCount));
  DDFillRect(back(), 0, 0, 640, 480, kGround);
}

void TextTest::TearDown() {
  for (int i = 0; i < kFontCount; ++i) {
    fonts[i].Release();
    // The fonts are globals that outlive the test, so a centring flag left set would reach the
    // next one.
    fonts[i].m_bCentre = 0;
  }
  RendererTest::TearDown();
}

bool TextTest::SameBlock(int ax, int ay, int bx, int by, int w, int h) const {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Screen(ax + x, ay + y) != Screen(bx + x, by + y)) return false;
  return true;
}

int TextTest::Ink(int x, int y, int w, int h) const {
  int n = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (Screen(x + i, y + j) != kGround) ++n;
  return n;
}
