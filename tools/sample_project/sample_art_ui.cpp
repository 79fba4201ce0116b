/*
 * Draws the interface sheets: window skin, icons, cursors, digits, lettering, the title, event
 * pictures and a debug grid. Each Make function creates a canvas, paints fixed positions on it and
 * returns it, with no state shared between calls. Small helpers draw one icon, digit or building
 * at a time. Most sheets start in the key colour, and figures get their ink outline after their
 * shapes are complete. Positions and cell sizes are part of each picture's layout, so moving a
 * piece also moves where it must be read from.
 */
#include "tools/sample_project/sample_art.h"

#include "tools/sample_project/sample_palette.h"

#include <string>

using namespace palette;

namespace {

// Text with a one-pixel ink shadow to the lower right.
void ShadowText(Canvas& c, int x, int y, const std::string& text, int scale, Rgb color) {
  // The shadow goes first so that the text covers it. Its offset is scale, one pixel of the font:
  // at scale 6 it lies 6 canvas pixels right and down.
  c.Text(x + scale, y + scale, text, scale, kInk);
  c.Text(x, y, text, scale, color);
}

void Icon(Canvas& c, int n) {
  // Icons run 32 to a row of 16-pixel cells, matching the 512-pixel sheet of MakeSymbols: n = 15
  // is at (240, 0), n = 33 would be at (16, 16).
  int x = (n % 32) * 16, y = (n / 32) * 16;
  switch (n) {
    case 0:  // sword
      c.Line(x + 3, y + 12, x + 12, y + 3, kSteel.light);
      c.Line(x + 4, y + 12, x + 12, y + 4, kSteel.dark);
      c.Line(x + 2, y + 9, x + 6, y + 13, kGold.base);
      c.Line(x + 1, y + 14, x + 3, y + 12, kEarth.dark);
      break;
    case 1:  // lance
      c.Line(x + 2, y + 13, x + 11, y + 4, kEarth.base);
      c.Triangle(x + 10, y + 2, x + 14, y + 1, x + 13, y + 5, kSteel.light);
      break;
    case 2:  // bow
      c.Ring(x + 5, y + 8, 7, 1, kEarth.base);
      // Key colour over columns x to x + 4 cuts the ring down to its right-hand arc. The string
      // and arrow come after it, or the arrow's tail would be wiped too.
      c.Fill(x, y + 1, 5, 14, kKey);
      c.Line(x + 5, y + 1, x + 5, y + 15, kWhite);
      c.Line(x + 3, y + 8, x + 14, y + 8, kSteel.base);
      break;
    case 3:  // staff
      c.Line(x + 3, y + 14, x + 10, y + 5, kEarth.base);
      c.Disc(x + 11, y + 4, 3, kPurple.base);
      c.Set(x + 10, y + 3, kPurple.light);
      break;
    case 4:  // flame
      c.Ellipse(x + 3, y + 5, 10, 10, kRed.base);
      c.Triangle(x + 4, y + 8, x + 8, y + 1, x + 12, y + 8, kRed.base);
      c.Ellipse(x + 5, y + 8, 6, 6, kGold.light);
      break;
    case 5:  // heart
      c.Disc(x + 5, y + 6, 3, kRed.base);
      c.Disc(x + 10, y + 6, 3, kRed.base);
      c.Triangle(x + 2, y + 7, x + 13, y + 7, x + 8, y + 13, kRed.base);
      c.Set(x + 4, y + 5, kRed.light);
      break;
    case 6:  // shield
      c.Fill(x + 3, y + 2, 10, 7, kBlue.base);
      c.Triangle(x + 3, y + 8, x + 12, y + 8, x + 8, y + 14, kBlue.base);
      c.Fill(x + 7, y + 3, 2, 8, kGold.light);
      break;
    case 7:  // star
      c.Triangle(x + 8, y + 1, x + 3, y + 13, x + 13, y + 13, kGold.base);
      c.Triangle(x + 1, y + 6, x + 15, y + 6, x + 8, y + 11, kGold.base);
      c.Set(x + 8, y + 5, kGold.light);
      break;
    case 8:  // boot
      c.Fill(x + 5, y + 2, 5, 9, kEarth.base);
      c.Fill(x + 5, y + 10, 9, 4, kEarth.base);
      c.Fill(x + 5, y + 13, 9, 1, kEarth.dark);
      break;
    case 9:  // coin
      c.Disc(x + 8, y + 8, 6, kGold.dark);
      c.Disc(x + 8, y + 8, 5, kGold.base);
      c.Fill(x + 7, y + 5, 2, 6, kGold.light);
      break;
    case 10:  // potion
      c.Disc(x + 8, y + 10, 5, kMint.base);
      c.Fill(x + 6, y + 2, 4, 4, kSteel.light);
      c.Set(x + 6, y + 9, kMint.light);
      break;
    case 11:  // book
      c.Fill(x + 3, y + 3, 10, 11, kRed.dark);
      c.Fill(x + 4, y + 4, 8, 9, kRed.base);
      c.Fill(x + 11, y + 4, 1, 9, kWhite);
      break;
    case 12:  // wing
      c.Ellipse(x + 2, y + 3, 12, 8, kWhite);
      c.Ellipse(x + 4, y + 8, 9, 5, kSteel.light);
      break;
    case 13:  // skull
      c.Disc(x + 8, y + 7, 5, kWhite);
      c.Fill(x + 6, y + 11, 5, 3, kWhite);
      c.Set(x + 6, y + 7, kInk);
      c.Set(x + 10, y + 7, kInk);
      break;
    case 14:  // empty slot
      for (int i = 2; i < 14; i += 2) {
        c.Set(x + i, y + 2, kStone.light);
        c.Set(x + i, y + 13, kStone.light);
        c.Set(x + 2, y + i, kStone.light);
        c.Set(x + 13, y + i, kStone.light);
      }
      break;
    // Takes number 15, and would take every number without a case of its own.
    default:  // gem
      c.Triangle(x + 3, y + 6, x + 13, y + 6, x + 8, y + 14, kBlue.base);
      c.Fill(x + 5, y + 3, 7, 3, kBlue.light);
      break;
  }
  // Runs once the shape is whole, and only over this icon's 16 x 16 cell, so the neighbours'
  // pixels are left out of it.
  c.Outline(x, y, 16, 16, kKey, kInk);
}

void Digit(Canvas& c, int x, int y, int d, int scale, Rgb color) {
  // d must be a single digit, 0..9; a larger value would pick the character after '9' instead of a
  // two-digit number.
  std::string s(1, static_cast<char>('0' + d));
  c.Text(x + scale, y + scale, s, scale, kInk);
  c.Text(x, y, s, scale, color);
}

void Castle(Canvas& c, int x, int y, Rgb flag) {
  c.Fill(x + 6, y + 12, 20, 16, kStone.base);
  c.Fill(x + 4, y + 8, 6, 20, kStone.light);
  c.Fill(x + 22, y + 8, 6, 20, kStone.light);
  c.Fill(x + 13, y + 18, 6, 10, kShadow);
  c.Fill(x + 15, y + 2, 1, 10, kEarth.dark);
  c.Triangle(x + 16, y + 2, x + 23, y + 4, x + 16, y + 6, flag);
  c.Outline(x, y, 32, 32, kKey, kInk);
}

void Village(Canvas& c, int x, int y, Rgb roof) {
  c.Fill(x + 5, y + 16, 12, 10, kSand.light);
  c.Triangle(x + 3, y + 17, x + 11, y + 9, x + 19, y + 17, roof);
  c.Fill(x + 18, y + 19, 10, 8, kSand.light);
  c.Triangle(x + 16, y + 20, x + 23, y + 13, x + 30, y + 20, roof);
  c.Fill(x + 9, y + 20, 3, 6, kEarth.dark);
  c.Outline(x, y, 32, 32, kKey, kInk);
}

void Tower(Canvas& c, int x, int y, Rgb glow) {
  c.Fill(x + 10, y + 8, 12, 21, kStone.dark);
  c.Fill(x + 11, y + 8, 6, 21, kStone.base);
  c.Triangle(x + 8, y + 9, x + 16, y + 1, x + 24, y + 9, kPurple.base);
  c.Fill(x + 14, y + 14, 4, 5, glow);
  c.Outline(x, y, 32, 32, kKey, kInk);
}

}  // namespace

Canvas MakeWindowSkin() {
  // A calm gradient from the light top to the dark body; boxes use its top-left part.
  Canvas c(640, 480, kNight.dark);
  for (int y = 0; y < 96; ++y) {
    // The operands are promoted to int, so b - a may be negative and the sum still lands between a
    // and b. From 100 to 40 at y = 48: 100 + (-60 * 48) / 96 = 70. Row 0 is the light colour, and
    // the canvas is already dark from row 96 on.
    auto mix = [y](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * y / 96); };
    c.Fill(0, y, 640, 1, Rgb{mix(kNight.light.r, kNight.dark.r), mix(kNight.light.g, kNight.dark.g),
                             mix(kNight.light.b, kNight.dark.b)});
  }
  return c;
}

Canvas MakeSymbols() {
  Canvas c(512, 64, kKey);
  for (int n = 0; n < 16; ++n) Icon(c, n);
  return c;
}

Canvas MakeAccessory() {
  Canvas c(256, 256, kKey);
  // (0, 0): the world map's hand cursor.
  c.Fill(2, 12, 5, 11, kBlue.base);    // cuff
  c.Fill(7, 11, 11, 12, kSkin.light);  // palm
  c.Fill(7, 20, 11, 3, kSkin.base);
  c.Fill(18, 12, 10, 4, kSkin.light);  // pointing finger
  c.Fill(18, 15, 10, 1, kSkin.base);
  c.Fill(10, 7, 4, 4, kSkin.light);    // thumb
  // Outlines on this sheet are limited to the piece's own cell, since pieces of different sizes
  // sit side by side.
  c.Outline(0, 0, 32, 32, kKey, kInk);
  // (64, 0): the menu arrow; (80, 0): the remembered-position mark.
  c.Triangle(68, 3, 68, 12, 76, 7, kGold.light);
  c.Outline(64, 0, 16, 16, kKey, kInk);
  c.Triangle(84, 3, 84, 12, 92, 7, kStone.light);
  c.Outline(80, 0, 16, 16, kKey, kInk);
  // Unit marks: (64, 16) the leader's crown, (80, 16) the flying mark's wing, (64, 112) the
  // equipped-skill mark (a small sword); (64, 96) the HP bar's 30 x 1 background and below it
  // the full bars, row 97 for a healthy unit and row 98 for one at 40 % or less.
  c.Fill(67, 23, 10, 5, kGold.base);
  c.Triangle(67, 23, 67, 18, 70, 23, kGold.base);
  c.Triangle(70, 23, 72, 17, 74, 23, kGold.light);
  c.Triangle(74, 23, 77, 18, 77, 23, kGold.base);
  c.Fill(71, 25, 2, 2, kRed.light);
  c.Outline(64, 16, 16, 16, kKey, kInk);
  c.Triangle(82, 28, 93, 19, 91, 27, kWater.light);
  c.Triangle(83, 28, 91, 23, 88, 28, kWhite);
  c.Outline(80, 16, 16, 16, kKey, kInk);
  c.Fill(64, 96, 30, 1, kInk);
  c.Fill(64, 97, 30, 1, kMint.light);
  c.Fill(64, 98, 30, 1, kRed.light);
  c.Line(68, 123, 76, 115, kSteel.light);
  c.Line(69, 123, 77, 115, kSteel.base);
  c.Line(67, 119, 71, 123, kGold.base);
  c.Fill(66, 124, 2, 2, kEarth.dark);
  c.Outline(64, 112, 16, 16, kKey, kInk);
  // (0, 32): the map cursor frame; (32, 32): the first-choice marker.
  for (int k : {0, 1}) {
    int ox = k * 32;
    // Both markers share one shape and differ only in colour and in their 32-pixel offset.
    Rgb col = k == 0 ? kGold.light : kMint.light;
    for (int s = 0; s < 2; ++s) {
      c.Fill(ox + 1 + s, 33, 8, 1, col);
      c.Fill(ox + 1, 33 + s, 1, 8, col);
      c.Fill(ox + 23, 33 + s, 8, 1, col);
      c.Fill(ox + 30 - s, 33, 1, 8, col);
      c.Fill(ox + 1, 62 - s, 8, 1, col);
      c.Fill(ox + 1 + s, 55, 1, 8, col);
      c.Fill(ox + 23, 62 - s, 8, 1, col);
      c.Fill(ox + 30 - s, 55, 1, 8, col);
    }
  }
  // (0, 64) and (32, 64): position-group marks; (64, 64): the editor's group cell mark.
  c.Ring(16, 80, 9, 2, kBlue.light);
  c.Ring(48, 80, 9, 2, kRed.light);
  // The two nested frames sit 4 and 5 pixels inside the 32 x 32 cell at (64, 64), making a
  // two-tone border.
  c.Frame(68, 68, 24, 24, kMint.light);
  c.Frame(69, 69, 22, 22, kMint.base);
  // (0, 128)..(127, 191): the party on the world map, two walk frames per facing.
  const int facing[4][2] = {{0, 128}, {64, 128}, {64, 160}, {0, 160}};
  // The table gives the first frame of each facing; the second lies 32 pixels to its right, so f =
  // 2, step = 1 is at (96, 160). Facing 0 shows both eyes, 1 the back of the head, 2 looks left
  // and 3 right.
  for (int f = 0; f < 4; ++f)
    for (int step = 0; step < 2; ++step) {
      int x = facing[f][0] + step * 32, y = facing[f][1];
      c.Fill(x + 11, y + 14, 10, 10, kBlue.base);
      c.Fill(x + 11, y + 14, 3, 10, kBlue.light);
      c.Disc(x + 16, y + 10, 5, kSkin.light);
      c.Fill(x + 11, y + 4, 10, 4, kEarth.base);
      // Seen from behind, hair covers the face, so this must come after the head.
      if (f == 1) c.Fill(x + 11, y + 5, 10, 7, kEarth.base);
      // The legs swap lengths between frames: 5 and 3 pixels at step 0, 3 and 5 at step 1.
      int leg = step == 0 ? 0 : 2;
      c.Fill(x + 12, y + 24, 3, 5 - leg, kEarth.dark);
      c.Fill(x + 17, y + 24, 3, 3 + leg, kEarth.dark);
      if (f == 2) c.Set(x + 13, y + 10, kInk);
      if (f == 3) c.Set(x + 19, y + 10, kInk);
      if (f == 0) {
        c.Set(x + 14, y + 10, kInk);
        c.Set(x + 18, y + 10, kInk);
      }
      c.Outline(x, y, 32, 32, kKey, kInk);
    }
  return c;
}

Canvas MakePopupDigits() {
  Canvas c(160, 128, kKey);
  ShadowText(c, 2, 9, "MISS", 2, kStone.light);
  const Rgb colors[3] = {kWhite, kGold.light, kMint.light};
  // Row 0 of the sheet holds the word, so the digit rows start at y = 32, one per colour. A gold 7
  // is drawn at (113, 69), in the 16-pixel column that starts at 112.
  for (int row = 0; row < 3; ++row)
    for (int d = 0; d < 10; ++d) Digit(c, d * 16 + 1, 32 * (row + 1) + 5, d, 2, colors[row]);
  return c;
}

Canvas MakeSmallDigits() {
  Canvas c(160, 24, kKey);
  for (int d = 0; d < 10; ++d) Digit(c, d * 16 + 2, 1, d, 2, kWhite);
  // A second, smaller set without shadows, 8 pixels per digit, below the 16-pixel set.
  for (int d = 0; d < 10; ++d) c.Text(d * 8 + 1, 16, std::string(1, static_cast<char>('0' + d)), 1, kWhite);
  return c;
}

Canvas MakeTimeGauge() {
  Canvas c(256, 32, kNight.dark);
  for (int row = 0; row < 2; ++row) {
    int y = row * 16;
    c.Frame(0, y, 256, 16, kInk);
    c.Frame(1, y + 1, 254, 14, kStone.light);
    // Row 0 stays an empty gauge and row 1 is the full one. The fill is inset by 2 pixels, so both
    // keep the same border and either can lie exactly over the other.
    if (row == 1) {
      c.Fill(2, y + 2, 252, 12, kGold.base);
      c.Fill(2, y + 2, 252, 3, kGold.light);
      c.Fill(2, y + 11, 252, 3, kGold.dark);
    }
  }
  return c;
}

Canvas MakeWords() {
  Canvas c(320, 256, kKey);
  int w = Canvas::TextWidth("CLEAR !", 6);
  // Centres the text itself, without its shadow. This word belongs to the upper 128 rows and the
  // next to the lower 128, hence the 128 added to its y.
  ShadowText(c, (320 - w) / 2, 43, "CLEAR !", 6, kGold.light);
  w = Canvas::TextWidth("GAME OVER", 5);
  ShadowText(c, (320 - w) / 2, 128 + 46, "GAME OVER", 5, kRed.light);
  return c;
}

Canvas MakeTitle() {
  // Kind 4 gives only sky and stars, so everything below is layered from back to front: hill,
  // castle, moon, then lettering.
  Canvas c = MakeBackground(4);
  // A castle on a hill under the night sky.
  c.Ellipse(-100, 330, 840, 300, kLeaf.dark);
  c.Fill(220, 230, 200, 120, kStone.dark);
  for (int i = 0; i < 7; ++i) c.Fill(220 + i * 30, 218, 18, 14, kStone.dark);
  c.Fill(220, 230, 40, 120, kStone.base);
  c.Fill(290, 160, 60, 80, kStone.dark);
  c.Fill(290, 160, 16, 80, kStone.base);
  c.Triangle(284, 162, 320, 110, 356, 162, kPurple.dark);
  for (int i = 0; i < 5; ++i) c.Fill(240 + i * 36, 260, 8, 12, kGold.light);
  c.Disc(540, 170, 26, kSand.light);
  // The smaller disc is shifted up and to the left, leaving the light colour as a crescent at the
  // lower right.
  c.Disc(531, 164, 22, kSand.base);
  int w = Canvas::TextWidth("EMBER CROWN", 6);
  ShadowText(c, (640 - w) / 2, 40, "EMBER CROWN", 6, kGold.light);
  w = Canvas::TextWidth("A SAMPLE TACTICS TALE", 2);
  ShadowText(c, (640 - w) / 2, 96, "A SAMPLE TACTICS TALE", 2, kStone.light);
  return c;
}

Canvas MakeGameMode() {
  Canvas c(256, 128, kKey);
  const char* rows[4] = {"NEW GAME", "CONTINUE", "OPTION", "QUIT"};
  // Each entry has a 32-pixel row of its own in array order, so reordering the words reorders the
  // picture.
  for (int i = 0; i < 4; ++i) ShadowText(c, 8, i * 32 + 9, rows[i], 2, kWhite);
  return c;
}

Canvas MakePaletteSwatch() {
  const Ramp ramps[] = {kGrass, kLeaf, kEarth, kStone, kWater, kRed, kBlue, kGold,
                        kSkin, kPurple, kMint, kSteel, kNight, kSand};
  Canvas c(256, 48, kWhite);
  int i = 0;
  for (const Ramp& r : ramps) {
    c.Fill(i * 16, 0, 16, 16, r.dark);
    c.Fill(i * 16, 16, 16, 16, r.base);
    c.Fill(i * 16, 32, 16, 16, r.light);
    ++i;
  }
  // After the loop i is the number of ramps, so ink takes the next column: 14 ramps put it at x =
  // 224 and leave the last 16 pixels white. One more ramp would still fit in the width of 256.
  c.Fill(i * 16, 0, 16, 48, kInk);
  return c;
}

Canvas MakeEventSheet() {
  // Picture n occupies the 32-pixel row at y = n * 32, with its two blink frames side by side. Row
  // 0 is left empty, as are the rows after 5.
  Canvas c(64, 1024, kKey);
  for (int blink = 0; blink < 2; ++blink) {
    int x = blink * 32;
    // 1: treasure chest.
    c.Fill(x + 6, 32 + 12, 20, 14, kEarth.base);
    c.Fill(x + 6, 32 + 12, 20, 4, kEarth.light);
    c.Fill(x + 14, 32 + 16, 4, 4, blink ? kGold.light : kGold.base);
    // 2: blue banner, 5: red banner.
    for (int k = 0; k < 2; ++k) {
      int y = k == 0 ? 64 : 160;
      Rgb cloth = k == 0 ? (blink ? kBlue.light : kBlue.base) : (blink ? kRed.light : kRed.base);
      c.Fill(x + 9, y + 4, 2, 26, kEarth.dark);
      c.Fill(x + 11, y + 5, 14, 10 + blink, cloth);
    }
    // 3: signpost.
    c.Fill(x + 15, 96 + 14, 3, 16, kEarth.dark);
    c.Fill(x + 7, 96 + 7, 19, 9, kEarth.light);
    // 4: sparkle.
    int r = blink ? 7 : 5;
    c.Line(x + 16 - r, 128 + 16, x + 16 + r, 128 + 16, kGold.light);
    c.Line(x + 16, 128 + 16 - r, x + 16, 128 + 16 + r, kGold.light);
    c.Disc(x + 16, 128 + 16, 2, kWhite);
  }
  // One pass outlines both frames of rows 0 to 5, 6 * 32 = 192 pixels high. A picture added in row
  // 6 needs this height raised, or it stays without ink.
  c.Outline(0, 0, 64, 192, kKey, kInk);
  return c;
}

Canvas MakeWorldEventSheet() {
  // Each 32-pixel row holds one kind of building twice, the copies differing only in the colour
  // passed in.
  Canvas c(64, 256, kKey);
  Castle(c, 0, 0, kRed.base);
  Castle(c, 32, 0, kBlue.light);
  Village(c, 0, 32, kRed.dark);
  Village(c, 32, 32, kBlue.base);
  Tower(c, 0, 64, kPurple.light);
  Tower(c, 32, 64, kGold.light);
  return c;
}

Canvas MakeCrest() {
  Canvas c(96, 112, kKey);
  c.Fill(8, 8, 80, 56, kRed.dark);
  // The point starts at row 62, inside the rectangle that ends at row 63, so no gap opens between
  // them. The lighter shield below is set in by 6 pixels, which leaves this dark one as a border.
  c.Triangle(8, 62, 87, 62, 48, 106, kRed.dark);
  c.Fill(14, 14, 68, 48, kRed.base);
  c.Triangle(14, 60, 81, 60, 48, 98, kRed.base);
  c.Fill(14, 14, 68, 6, kRed.light);
  // A crown of embers.
  c.Fill(28, 52, 40, 12, kGold.base);
  c.Triangle(28, 53, 34, 32, 40, 53, kGold.base);
  c.Triangle(42, 53, 48, 26, 54, 53, kGold.base);
  c.Triangle(56, 53, 62, 32, 68, 53, kGold.base);
  // Shades the foot of the band, and comes before the jewel so that the jewel stays whole.
  c.Fill(28, 60, 40, 4, kGold.dark);
  c.Disc(48, 58, 3, kGold.light);
  c.Outline(0, 0, 96, 112, kKey, kInk);
  return c;
}

Canvas MakeDebugGrid() {
  // Numbered 32-pixel cells for checking positions on the screen.
  Canvas c(640, 480, kKey);
  // Gives 20 columns by 15 rows. The upper number is the column and the lower the row, so the cell
  // at (64, 96) reads 2 over 3.
  for (int y = 0; y < 480; y += 32)
    for (int x = 0; x < 640; x += 32) {
      c.Frame(x, y, 32, 32, kStone.base);
      c.Text(x + 2, y + 2, std::to_string(x / 32), 1, kGold.light);
      c.Text(x + 2, y + 12, std::to_string(y / 32), 1, kMint.light);
    }
  return c;
}
