// The Editor's tool-bar pictures: strips of 16 x 15 buttons on the tool bar's light face.

#include "tools/sample_project/sample_art.h"
#include "tools/sample_project/sample_palette.h"

namespace {

constexpr int kW = 16;
constexpr int kH = 15;
constexpr Rgb kFace{212, 208, 200};

// The strip starts out in the face colour, so the Draw helpers paint only their marks. Their x is
// the left edge of a button, a multiple of kW.
Canvas Strip(int buttons) { return Canvas(kW * buttons, kH, kFace); }

// A 2 x 2 block of map cells.
void DrawChips(Canvas& c, int x, const Ramp& a, const Ramp& b) {
  c.Fill(x + 1, 1, 7, 6, a.base);
  c.Fill(x + 8, 1, 7, 6, b.base);
  c.Fill(x + 1, 7, 7, 7, b.base);
  c.Fill(x + 8, 7, 7, 7, a.base);
  c.Set(x + 3, 3, a.light);
  c.Set(x + 11, 10, a.light);
  // The frame goes last because it runs over the outer pixels of all four cells.
  c.Frame(x + 1, 1, 14, 13, palette::kInk);
}

void DrawEnemy(Canvas& c, int x) {
  c.Disc(x + 8, 5, 3, palette::kRed.base);
  c.Fill(x + 5, 8, 7, 5, palette::kRed.dark);
  c.Set(x + 7, 4, palette::kWhite);
  c.Set(x + 9, 4, palette::kWhite);
  c.Line(x + 4, 2, x + 6, 3, palette::kInk);
  c.Line(x + 12, 2, x + 10, 3, palette::kInk);
}

void DrawEventMark(Canvas& c, int x) {
  c.Fill(x + 3, 6, 10, 7, palette::kEarth.base);
  c.Fill(x + 3, 3, 10, 3, palette::kEarth.light);
  c.Frame(x + 3, 3, 10, 10, palette::kInk);
  c.Fill(x + 7, 6, 2, 3, palette::kGold.light);
}

void DrawFlag(Canvas& c, int x) {
  c.Line(x + 4, 2, x + 4, 13, palette::kInk);
  c.Triangle(x + 5, 2, x + 13, 5, x + 5, 8, palette::kGold.base);
}

}  // namespace

// Button order is fixed by the x offsets: map chips at 0, enemy at 16, event mark at 32. A further
// button needs a larger Strip count as well.
Canvas MakeToolBarPalette() {
  Canvas c = Strip(3);
  DrawChips(c, 0, palette::kGrass, palette::kEarth);
  DrawEnemy(c, kW);
  DrawEventMark(c, 2 * kW);
  return c;
}

Canvas MakeToolBarTestPlay() {
  Canvas c = Strip(1);
  c.Triangle(4, 2, 13, 7, 4, 12, palette::kMint.base);
  c.Line(4, 2, 4, 12, palette::kMint.dark);
  return c;
}

// Normal pen, straight line, rectangle, fill.
Canvas MakeToolBarPen() {
  Canvas c = Strip(4);
  c.Line(3, 12, 11, 4, palette::kGold.dark);
  c.Line(4, 12, 12, 4, palette::kGold.base);
  // The nib is drawn after the two strokes, so it covers the lower end of the dark one.
  c.Fill(2, 12, 2, 2, palette::kInk);
  c.Line(kW + 2, 12, kW + 13, 2, palette::kInk);
  // Red end points replace the line's own ink at both ends, so they must follow it.
  c.Set(kW + 2, 12, palette::kRed.base);
  c.Set(kW + 13, 2, palette::kRed.base);
  c.Frame(2 * kW + 2, 3, 12, 9, palette::kInk);
  c.Fill(3 * kW + 2, 3, 12, 10, palette::kBlue.base);
  // Framing after the fill keeps the ink edge visible, which sets this button apart from the
  // hollow rectangle before it.
  c.Frame(3 * kW + 2, 3, 12, 10, palette::kInk);
  c.Fill(3 * kW + 4, 5, 3, 3, palette::kBlue.light);
  return c;
}

// The world map's chip palette and its world-event palette.
Canvas MakeToolBarWorldPalette() {
  Canvas c = Strip(2);
  DrawChips(c, 0, palette::kGrass, palette::kWater);
  DrawFlag(c, kW);
  return c;
}
