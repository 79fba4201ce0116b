/*
 * Paints the sample's ground: small painters lay grass, water, roads, trees and masonry at a given
 * spot, and three Make functions combine them on a new canvas and return it. Drawing order
 * matters, since later shapes cover earlier ones, so grass goes down before the trees and hills on
 * it. The scattered detail comes from Scatter, a pure function of its arguments, so the pictures
 * repeat exactly.
 */
#include "tools/sample_project/sample_art.h"

#include "tools/sample_project/sample_palette.h"

using namespace palette;

namespace {

// Small hash for scattering texture dots the same way on every run.
int Scatter(int x, int y, int salt) {
  // Unsigned products wrap, where signed int would overflow with undefined behaviour. The final
  // mask keeps the result in 0..255, which callers count on when they scale by 256.
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
               static_cast<unsigned>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return static_cast<int>((h ^ (h >> 15)) & 0xFF);
}

void Grass(Canvas& c, int x, int y) {
  c.Fill(x, y, 32, 32, kGrass.base);
  for (int j = 0; j < 32; j += 4)
    for (int i = 0; i < 32; i += 4) {
      // The hash takes the position inside the cell, not on the sheet, so every grass cell is
      // identical. Results 0..39 give a light tuft, 221..255 a dark dot.
      int s = Scatter(i, j, 1);
      if (s < 40) {
        c.Set(x + i + 1, y + j + 1, kGrass.light);
        c.Set(x + i + 2, y + j, kGrass.light);
      } else if (s > 220) {
        c.Set(x + i + 1, y + j + 2, kGrass.dark);
      }
    }
}

void Tree(Canvas& c, int cx, int cy) {
  c.Fill(cx - 1, cy + 4, 3, 5, kEarth.dark);
  c.Disc(cx, cy, 6, kLeaf.dark);
  c.Disc(cx - 1, cy - 1, 5, kLeaf.base);
  c.Disc(cx - 2, cy - 3, 2, kLeaf.light);
}

void Hill(Canvas& c, int x, int y, Ramp r) {
  c.Ellipse(x + 2, y + 10, 28, 22, r.dark);
  c.Ellipse(x + 3, y + 10, 24, 19, r.base);
  c.Ellipse(x + 8, y + 13, 10, 6, r.light);
}

void Water(Canvas& c, int x, int y, int salt) {
  c.Fill(x, y, 32, 32, kWater.base);
  for (int j = 2; j < 32; j += 8)
    for (int i = 0; i < 32; i += 16) {
      // o is 0..7, plus 8 on every other wave row. The % 28 below starts a crest at column 27 at
      // the latest, so its 5 pixels end at column 31, still in the cell.
      int o = (Scatter(i, j, salt) & 7) + (j / 8 % 2) * 8;
      c.Fill(x + (i + o) % 28, y + j, 5, 1, kWater.light);
      c.Fill(x + (i + o + 6) % 28, y + j + 3, 3, 1, kWater.dark);
    }
}

// Packed earth over the whole cell, so that a road reads as one band whichever way it runs.
void Road(Canvas& c, int x, int y) {
  c.Fill(x, y, 32, 32, kEarth.base);
  for (int j = 2; j < 32; j += 6)
    for (int i = (j / 6 % 2) * 5 + 1; i + 3 <= 32; i += 10) {
      c.Fill(x + i, y + j, 3, 2, kEarth.light);
      c.Fill(x + i + 1, y + j + 2, 2, 1, kEarth.dark);
    }
}

void Bricks(Canvas& c, int x, int y, int w, int h, Ramp r) {
  c.Fill(x, y, w, h, r.base);
  for (int j = 0; j < h; j += 6) {
    c.Fill(x, y + j, w, 1, r.dark);
    int shift = (j / 6 % 2) * 5;
    // Joints are 6 high whatever h is: with h = 32 the last course starts at row 30 and its joints
    // reach row 35. MakeMapChips paints its second row later, which covers them.
    for (int i = shift; i < w; i += 10) c.Fill(x + i, y + j, 1, 6, r.dark);
    c.Fill(x, y + j + 1, w, 1, r.light);
  }
}

void Fort(Canvas& c, int x, int y) {
  Grass(c, x, y);
  Bricks(c, x + 3, y + 8, 26, 22, kStone);
  for (int i = 0; i < 4; ++i) c.Fill(x + 3 + i * 7, y + 4, 5, 5, kStone.base);
  c.Frame(x + 3, y + 8, 26, 22, kInk);
  // The gate follows the wall's frame so that it opens the bottom ink line; the ellipse's upper
  // half rounds its top.
  c.Fill(x + 12, y + 18, 8, 12, kShadow);
  c.Ellipse(x + 12, y + 15, 8, 6, kShadow);
  c.Fill(x + 15, y, 1, 6, kEarth.dark);
  c.Triangle(x + 16, y, x + 22, y + 2, x + 16, y + 4, kRed.base);
}

void Bridge(Canvas& c, int x, int y) {
  Water(c, x, y, 3);
  c.Fill(x, y + 6, 32, 20, kEarth.base);
  for (int i = 0; i < 32; i += 6) c.Fill(x + i, y + 6, 1, 20, kEarth.dark);
  c.Fill(x, y + 6, 32, 2, kEarth.light);
  c.Fill(x, y + 24, 32, 2, kEarth.dark);
}

void Mountain(Canvas& c, int x, int y) {
  c.Triangle(x + 1, y + 30, x + 16, y + 3, x + 31, y + 30, kStone.dark);
  c.Triangle(x + 4, y + 30, x + 16, y + 6, x + 24, y + 30, kStone.base);
  c.Triangle(x + 12, y + 11, x + 16, y + 3, x + 20, y + 11, kWhite);
}

}  // namespace

// First-row cells follow SampleChip, so chip n starts at x = n * 32: kChipFort, 5, is at 160.
// Change the enum and this order together.
Canvas MakeMapChips() {
  Canvas c(256, 64, kGrass.base);
  Grass(c, 0, 0);
  Grass(c, 32, 0);
  Tree(c, 40, 11);
  Tree(c, 54, 20);
  Tree(c, 42, 25);
  Grass(c, 64, 0);
  Hill(c, 64, 0, kEarth);
  Water(c, 96, 0, 1);
  Road(c, 128, 0);
  Fort(c, 160, 0);
  Bricks(c, 192, 0, 32, 32, kStone);
  Bridge(c, 224, 0);
  // Second row: plain variants for decoration.
  for (int i = 0; i < 8; ++i) Grass(c, i * 32, 32);
  for (int i = 0; i < 8; ++i) {
    int s = Scatter(i, 7, 9) % 3;
    if (s == 0) c.Disc(i * 32 + 12, 44, 2, kGold.light);
    if (s == 1) c.Disc(i * 32 + 20, 50, 2, kWhite);
  }
  return c;
}

// Cells follow SampleWorldChip in the same way: kWorldMountain, 3, is at x = 96.
Canvas MakeWorldMapChips() {
  Canvas c(256, 32, kKey);
  Grass(c, 0, 0);
  Grass(c, 32, 0);
  Tree(c, 41, 12);
  Tree(c, 54, 20);
  Grass(c, 64, 0);
  Hill(c, 64, 0, kGrass);
  Grass(c, 96, 0);
  Mountain(c, 96, 0);
  Water(c, 128, 0, 2);
  Road(c, 160, 0);
  c.Fill(192, 0, 32, 32, kSand.base);
  for (int i = 0; i < 32; i += 5) c.Set(194 + i % 28, 4 + (i * 7) % 26, kSand.dark);
  Bridge(c, 224, 0);
  return c;
}

Canvas MakeBackground(int kind) {
  Canvas c(640, 480, kNight.base);
  Ramp sky = kind == 4 ? kNight : kBlue;
  for (int y = 0; y < 480; ++y) {
    Rgb band = y < 100 ? sky.dark : (y < 200 ? sky.base : sky.light);
    c.Fill(0, y, 640, 1, band);
  }
  if (kind == 4) {
    // Scaling 0..255 this way gives x up to 637 and y up to 398, inside the picture. Night has no
    // ground, so it returns here.
    for (int i = 0; i < 90; ++i) c.Set(Scatter(i, 1, 4) * 640 / 256, Scatter(i, 2, 4) * 400 / 256, kWhite);
    return c;
  }
  Ramp ground = kind == 2 ? kEarth : kGrass;
  for (int x = 0; x < 640; x += 4) {
    int h = 300 + (Scatter(x / 40, 0, kind) % 40);
    // A zigzag of period 320: h is 250 at x = 0, 290 at 80, 330 at 160, then climbs back. It stays
    // above row 340, where the solid ground begins, so no sky shows between.
    if (kind == 2) h = 250 + (x % 320 < 160 ? x % 160 : 160 - x % 160) / 2;
    c.Fill(x, h, 4, 480 - h, ground.dark);
  }
  c.Fill(0, 340, 640, 140, ground.base);
  c.Fill(0, 400, 640, 80, ground.light);
  for (int i = 0; i < 60; ++i)
    c.Fill(Scatter(i, 5, kind) * 640 / 256, 350 + Scatter(i, 6, kind) * 120 / 256, 6, 2, ground.dark);
  if (kind == 1)
    for (int i = 0; i < 12; ++i) {
      int x = 30 + i * 52, y = 250 + (i % 3) * 20;
      c.Fill(x - 3, y + 30, 7, 50, kEarth.dark);
      c.Disc(x, y + 16, 30, kLeaf.dark);
      c.Disc(x - 4, y + 10, 24, kLeaf.base);
      c.Disc(x - 10, y + 4, 8, kLeaf.light);
    }
  if (kind == 3) {
    Bricks(c, 80, 140, 480, 220, kStone);
    for (int i = 0; i < 12; ++i) c.Fill(80 + i * 42, 120, 28, 22, kStone.base);
    c.Fill(280, 240, 80, 120, kShadow);
    c.Ellipse(280, 210, 80, 60, kShadow);
  }
  return c;
}
