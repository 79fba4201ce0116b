#include "tools/sample_project/sample_art.h"

#include "tools/sample_project/sample_palette.h"

#include <algorithm>
#include <cmath>

using namespace palette;

namespace {

// Colours no art uses, to find the tunic's pixels for the colour layer.
constexpr Ramp kMarker{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
constexpr Ramp kShadowRamp{{40, 36, 50}, {52, 48, 64}, {72, 68, 84}};

// What a class looks like: its tunic, hair, weapon and what it wears on its head.
enum Gear { kBareHead, kBandana, kHelmet, kHood, kPointedHat, kHornedHelmet };
struct Look {
  Ramp tunic;
  Ramp hair;
  int weapon;  // the hero graphic whose weapon and build the figure has
  Gear gear = kBareHead;
  Ramp wings = {kStone.light, kWhite, kWhite};
};

constexpr Ramp kIron{{34, 34, 44}, {58, 58, 72}, {96, 96, 112}};

Look LookOf(int graphic) {
  switch (graphic) {
    case kGraphicSword: return {kBlue, kEarth, graphic};
    case kGraphicLance: return {kSteel, kGold, graphic};
    case kGraphicBow: return {kLeaf, kRed, graphic};
    case kGraphicMage: return {kPurple, kStone, graphic};
    case kGraphicHealer: return {{kStone.light, kWhite, kWhite}, kGold, graphic};
    case kGraphicFlier: return {kMint, kSand, graphic};
    case kGraphicBandit: return {kEarth, kShadowRamp, kGraphicSword, kBandana};
    case kGraphicSoldier: return {kRed, kEarth, kGraphicLance, kHelmet};
    case kGraphicHunter: return {kSand, kShadowRamp, kGraphicBow, kHood};
    case kGraphicSorcerer: return {kNight, kStone, kGraphicMage, kPointedHat};
    case kGraphicDragoon: return {kIron, kRed, kGraphicFlier, kHelmet, kShadowRamp};
    case kGraphicGeneral: return {kIron, kStone, kGraphicSword, kHornedHelmet};
    default: return {kRed, kStone, kGraphicSword};
  }
}

// The head's gear over the hair, for a head of radius r centred at (cx, cy).
void HeadGear(Canvas& c, int cx, int cy, int r, Gear gear) {
  switch (gear) {
    case kBandana:
      c.Fill(cx - r, cy - r + 1, 2 * r + 1, 3, kRed.base);
      c.Fill(cx - r - 3, cy - r + 2, 3, 2, kRed.dark);
      break;
    case kHelmet:
      c.Fill(cx - r, cy - r - 1, 2 * r + 1, r, kSteel.base);
      c.Fill(cx - r, cy - r - 1, 2 * r + 1, 1, kSteel.light);
      c.Fill(cx - 1, cy - r - 3, 3, 2, kRed.base);
      break;
    case kHood:
      c.Fill(cx - r - 1, cy - r - 1, 2 * r + 3, r + 1, kLeaf.dark);
      c.Fill(cx - r - 1, cy - 1, 2, r, kLeaf.dark);
      break;
    case kPointedHat:
      c.Triangle(cx - r - 2, cy - r + 2, cx + r + 2, cy - r + 2, cx + 2, cy - 3 * r, kPurple.dark);
      c.Fill(cx - r - 2, cy - r + 1, 2 * r + 5, 2, kPurple.base);
      break;
    case kHornedHelmet:
      c.Fill(cx - r, cy - r - 1, 2 * r + 1, r, kIron.base);
      c.Triangle(cx - r, cy - r, cx - r - 3, cy - r - 6, cx - r + 3, cy - r, kSand.light);
      c.Triangle(cx + r, cy - r, cx + r + 3, cy - r - 6, cx + r - 3, cy - r, kSand.light);
      break;
    default:
      break;
  }
}

// A pose of the 48-pixel battle figure facing right.
struct Pose {
  int step = 0;     // -1, 0, 1: legs apart one way or the other
  int bob = 0;      // body raised by this many pixels
  int swing = 0;    // weapon angle step: 0 rest, 1 raised, 2 struck forward
  int lean = 0;     // body shifted right (positive) or left
  bool down = false;
  bool cast = false;
};

void Weapon(Canvas& c, int weapon, int hx, int hy, int swing) {
  double angle = swing == 0 ? -0.6 : (swing == 1 ? -1.9 : 0.2);
  int len = weapon == kGraphicLance ? 22 : (weapon == kGraphicSword ? 14 : 16);
  int ex = hx + static_cast<int>(std::lround(std::cos(angle) * len));
  int ey = hy + static_cast<int>(std::lround(std::sin(angle) * len));
  switch (weapon) {
    case kGraphicBow:
      // The bow's curve in front of the hand, its string through the hand.
      c.Line(hx, hy - 9, hx + 5, hy - 6, kEarth.base);
      c.Line(hx + 5, hy - 6, hx + 8, hy, kEarth.base);
      c.Line(hx + 8, hy, hx + 5, hy + 6, kEarth.base);
      c.Line(hx + 5, hy + 6, hx, hy + 9, kEarth.base);
      c.Line(hx, hy - 9, hx, hy + 9, kWhite);
      if (swing == 2) c.Line(hx + 2, hy, hx + 18, hy, kSteel.light);
      break;
    case kGraphicMage:
    case kGraphicHealer:
      c.Line(hx, hy + 8, ex, ey, kEarth.base);
      c.Disc(ex, ey, 3, weapon == kGraphicMage ? kPurple.light : kGold.light);
      break;
    case kGraphicLance:
      c.Line(hx - 6, hy + 4, ex, ey, kEarth.base);
      c.Disc(ex, ey, 2, kSteel.light);
      break;
    default:
      c.Line(hx, hy, ex, ey, kSteel.light);
      c.Line(hx + 1, hy, ex + 1, ey, kSteel.base);
      c.Set(hx, hy, kGold.base);
      break;
  }
}

void Figure(Canvas& c, int ox, int oy, const Look& look, const Pose& p) {
  if (p.down) {
    c.Fill(ox + 8, oy + 38, 30, 7, look.tunic.base);
    c.Fill(ox + 8, oy + 38, 30, 2, look.tunic.light);
    c.Disc(ox + 38, oy + 40, 5, kSkin.base);
    c.Fill(ox + 36, oy + 35, 8, 3, look.hair.base);
    c.Outline(ox, oy, 48, 48, kKey, kInk);
    return;
  }
  int x = ox + 18 + p.lean, y = oy + 6 - p.bob;
  if (look.weapon == kGraphicFlier) {  // wings behind the rider
    c.Ellipse(x - 12, y + 12, 14, 10, look.wings.light);
    c.Ellipse(x - 10, y + 18, 12, 6, look.wings.base);
  }
  // Legs.
  c.Fill(x + 2 - p.step * 2, y + 30, 4, 10 + p.bob, kEarth.dark);
  c.Fill(x + 7 + p.step * 2, y + 30, 4, 10 + p.bob, kEarth.dark);
  // Body and arm.
  c.Fill(x, y + 15, 13, 16, look.tunic.base);
  c.Fill(x, y + 15, 4, 16, look.tunic.light);
  c.Fill(x + 10, y + 15, 3, 16, look.tunic.dark);
  c.Fill(x - 1, y + 28, 15, 3, kEarth.base);
  // Head.
  c.Disc(x + 7, y + 9, 6, kSkin.base);
  c.Fill(x + 5, y + 7, 6, 5, kSkin.light);
  c.Fill(x + 1, y + 2, 12, 4, look.hair.base);
  c.Fill(x + 1, y + 2, 4, 9, look.hair.dark);
  c.Set(x + 10, y + 9, kInk);
  HeadGear(c, x + 7, y + 9, 6, look.gear);
  if (look.gear == kHornedHelmet) c.Fill(x - 3, y + 15, 3, 18, kRed.dark);  // a cape behind
  int hx = x + 13, hy = y + (p.cast ? 14 : 22);
  if (p.cast) c.Ring(x + 7, y + 9, 9, 1, kGold.light);
  Weapon(c, look.weapon, hx, hy, p.swing);
  c.Fill(hx - 2, hy - 1, 3, 3, kSkin.base);
  c.Outline(ox, oy, 48, 48, kKey, kInk);
}

// Frames of a row: 0-3 walk, 4-6 attack, 7 hurt, 8 casting, 9 down.
Pose PoseOf(int frame) {
  Pose p;
  switch (frame) {
    case 0: p.step = 0; break;
    case 1: p.step = 1; p.bob = 1; break;
    case 2: p.step = 0; break;
    case 3: p.step = -1; p.bob = 1; break;
    case 4: p.swing = 1; p.lean = -2; break;
    case 5: p.swing = 2; p.lean = 4; p.step = 1; break;
    case 6: p.swing = 2; p.lean = 2; break;
    case 7: p.lean = -5; p.step = -1; break;
    case 8: p.cast = true; p.bob = 2; break;
    default: p.down = true; break;
  }
  return p;
}

void MapWeapon(Canvas& c, int ox, int oy, int weapon, const Ramp& wings) {
  switch (weapon) {
    case kGraphicLance:
      c.Line(ox + 25, oy + 2, ox + 25, oy + 29, kEarth.base);
      c.Fill(ox + 24, oy + 1, 3, 3, kSteel.light);
      break;
    case kGraphicBow:
      c.Line(ox + 22, oy + 11, ox + 26, oy + 14, kEarth.base);
      c.Line(ox + 26, oy + 14, ox + 27, oy + 18, kEarth.base);
      c.Line(ox + 27, oy + 18, ox + 26, oy + 22, kEarth.base);
      c.Line(ox + 26, oy + 22, ox + 22, oy + 25, kEarth.base);
      c.Line(ox + 22, oy + 11, ox + 22, oy + 25, kWhite);
      break;
    case kGraphicMage:
    case kGraphicHealer:
      c.Line(ox + 25, oy + 8, ox + 25, oy + 29, kEarth.base);
      c.Disc(ox + 25, oy + 7, 2, weapon == kGraphicMage ? kPurple.light : kGold.light);
      break;
    case kGraphicFlier:
      c.Ellipse(ox + 1, oy + 12, 9, 7, wings.light);
      c.Ellipse(ox + 22, oy + 12, 9, 7, wings.light);
      break;
    default:
      c.Line(ox + 24, oy + 12, ox + 24, oy + 24, kSteel.light);
      c.Fill(ox + 22, oy + 22, 5, 1, kGold.base);
      break;
  }
}

void MapFigure(Canvas& c, int ox, int oy, const Look& look, bool enemy) {
  Ramp side = enemy ? kRed : kBlue;  // blue capes for the party, red for enemies
  if (look.weapon == kGraphicFlier) MapWeapon(c, ox, oy, look.weapon, look.wings);
  c.Fill(ox + 8, oy + 13, 16, 13, side.base);
  c.Fill(ox + 8, oy + 13, 3, 13, side.light);
  c.Fill(ox + 11, oy + 14, 10, 11, look.tunic.base);
  c.Fill(ox + 11, oy + 14, 3, 11, look.tunic.light);
  c.Disc(ox + 16, oy + 9, 6, kSkin.base);
  c.Fill(ox + 13, oy + 8, 6, 4, kSkin.light);
  c.Fill(ox + 10, oy + 2, 12, 4, look.hair.base);
  c.Fill(ox + 10, oy + 5, 12, 2, side.base);  // headband in the side's colour
  c.Set(ox + 14, oy + 10, kInk);
  c.Set(ox + 18, oy + 10, kInk);
  c.Fill(ox + 12, oy + 26, 3, 4, kEarth.dark);
  c.Fill(ox + 17, oy + 26, 3, 4, kEarth.dark);
  HeadGear(c, ox + 16, oy + 8, 5, look.gear);
  if (look.weapon != kGraphicFlier) MapWeapon(c, ox, oy, look.weapon, look.wings);
  c.Outline(ox, oy, 32, 32, kKey, kInk);
}

// Effect shapes by row: slash, impact, arrow hit, fire, ice, healing, support ring, thunder.
void EffectFrame(Canvas& c, int ox, int oy, int shape, int frame, const Ramp& r) {
  int cx = ox + 32, cy = oy + 32;
  switch (shape) {
    case 0: {
      // A blade's arc sweeping from the upper left down to the right, its front brightest.
      double from = -2.4 + std::max(0, frame - 3) * 0.45, to = -2.4 + std::min(frame, 5) * 0.45 + 0.2;
      for (double a = from; a <= to; a += 0.05) {
        int px = cx + static_cast<int>(std::lround(std::cos(a) * 22));
        int py = cy + static_cast<int>(std::lround(std::sin(a) * 22));
        bool front = a > to - 0.25;
        c.Disc(px, py, front ? 3 : 2, front ? r.light : r.base);
      }
      break;
    }
    case 1:
      c.Ring(cx, cy, 6 + frame * 3, 3, r.base);
      if (frame < 4) c.Disc(cx, cy, 6 - frame, r.light);
      break;
    case 2: {
      // An arrow flies in from the left and strikes with a burst.
      int tip = cx - 24 + frame * 6;
      if (frame < 5) {
        c.Fill(tip - 20, cy - 1, 20, 2, kEarth.light);
        c.Triangle(tip, cy - 4, tip + 6, cy, tip, cy + 3, r.light);
        c.Fill(tip - 22, cy - 3, 4, 2, kWhite);
        c.Fill(tip - 22, cy + 1, 4, 2, kWhite);
      } else {
        c.Ring(cx + 6, cy, (frame - 3) * 4, 2, r.base);
        c.Disc(cx + 6, cy, 7 - frame, r.light);
      }
      break;
    }
    case 3:
      for (int k = 0; k < 5; ++k) {
        int fx = cx - 16 + k * 8, h = 8 + ((frame + k) % 4) * 5;
        c.Triangle(fx - 5, cy + 18, fx + 5, cy + 18, fx, cy + 18 - h * 2, r.base);
        c.Triangle(fx - 2, cy + 18, fx + 2, cy + 18, fx, cy + 18 - h, r.light);
      }
      break;
    case 4:
      for (int k = 0; k < 6; ++k) {
        double a = k * 1.047 + frame * 0.2;
        int ex = cx + static_cast<int>(std::lround(std::cos(a) * (8 + frame * 2)));
        int ey = cy + static_cast<int>(std::lround(std::sin(a) * (8 + frame * 2)));
        c.Line(cx, cy, ex, ey, r.light);
        c.Disc(ex, ey, 2, r.base);
      }
      break;
    case 5:
      // Rising crosses of light over a soft glow.
      c.Ellipse(cx - 20, cy + 12, 40, 10, r.dark);
      for (int k = 0; k < 6; ++k) {
        int sx = cx - 18 + k * 7, sy = cy + 20 - ((frame * 5 + k * 9) % 40);
        c.Fill(sx - 3, sy - 1, 7, 3, r.base);
        c.Fill(sx - 1, sy - 3, 3, 7, r.base);
        c.Set(sx, sy, r.light);
      }
      break;
    case 6:
      c.Ellipse(cx - 24 + frame, cy + 8 - frame * 2, 48 - frame * 2, 14, r.base);
      c.Ellipse(cx - 20 + frame, cy + 10 - frame * 2, 40 - frame * 2, 10, kKey);
      break;
    default: {
      int x = cx - 4 + (frame % 2) * 6, y = oy + 2;
      for (int k = 0; k < 5; ++k) {
        int nx = x + ((k + frame) % 2 ? 7 : -7), ny = y + 12;
        c.Line(x, y, nx, ny, r.light);
        c.Line(x + 1, y, nx + 1, ny, r.base);
        x = nx;
        y = ny;
      }
      break;
    }
  }
}

// The look of graphic `g` on character sheet `sheet`: the first sheet has the classes' own
// colours, the others the same figures in other tunics and hair.
Look SheetLook(int sheet, int g) {
  Look look = LookOf(g);
  if (sheet == 0) return look;
  const Ramp tunics[] = {kRed, kSteel, kLeaf, kPurple, kGold, kMint, kSand, kEarth, kBlue, kStone};
  const Ramp hairs[] = {kEarth, kGold, kRed, kStone, kShadowRamp, kSand};
  look.tunic = tunics[(g + sheet * 3) % 10];
  look.hair = hairs[(g + sheet) % 6];
  return look;
}

// One 48 x 48 frame; each is drawn on its own canvas, so nothing spills into a neighbour.
Canvas Frame(int sheet, int g, int frame, bool markTunic) {
  Look look = SheetLook(sheet, g);
  if (markTunic) look.tunic = kMarker;
  Canvas cell(48, 48, kKey);
  Figure(cell, 0, 0, look, PoseOf(frame));
  return cell;
}

// Rows of a sheet that hold figures: graphic 0 (the first sheet's first row) draws nothing, and
// the first sheet holds only the sample's classes, a row each.
int FirstRow(int sheet) { return sheet == 0 ? 1 : 0; }
int RowCount(int sheet) { return sheet == 0 ? kSampleGraphicCount : 20; }
// The figure of a row: the first sheet's rows are the sample's graphics; the other sheets hold
// the six hero figures in turn.
int FigureOf(int sheet, int row) { return sheet == 0 ? row : (row + 5) % 6 + 1; }

}  // namespace

Canvas MakeCharacterSheet(int sheet) {
  Canvas c(960, 960, kKey);
  for (int row = FirstRow(sheet); row < RowCount(sheet); ++row)
    for (int f = 0; f < 10; ++f)
      c.Blit(Frame(sheet, FigureOf(sheet, row), f, false), 0, 0, 48, 48, f * 48, row * 48, kKey);
  return c;
}

Canvas MakeCharacterColorSheet(int sheet) {
  Canvas c(960, 960, kKey);
  for (int row = FirstRow(sheet); row < RowCount(sheet); ++row)
    for (int f = 0; f < 10; ++f) {
      int figure = FigureOf(sheet, row);
      Canvas plain = Frame(sheet, figure, f, false), marked = Frame(sheet, figure, f, true);
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
          Rgb m = marked.At(x, y);
          if (m == kMarker.dark || m == kMarker.base || m == kMarker.light) c.Set(f * 48 + x, row * 48 + y, plain.At(x, y));
        }
    }
  return c;
}

Canvas MakeMapCharaSheet() {
  Canvas c(512, 640, kKey);
  for (int g = 1; g < kSampleGraphicCount; ++g)
    for (int side = 0; side < 2; ++side) MapFigure(c, side * 32, g * 32, LookOf(g), side == 1);
  return c;
}

Canvas MakeEffectSheet(int sheet) {
  // The first eight rows of the first sheet have the natural colours; the others vary them.
  const Ramp natural[8] = {kSteel, kGold, kSteel, kRed, kWater, kMint, kGold, kSand};
  const Ramp themes[8] = {kGold, kRed, kWater, kMint, kPurple, kSteel, kBlue, kSand};
  Canvas c(512, 1024, kKey);
  for (int row = 0; row < 16; ++row) {
    int variant = sheet * 2 + row / 8;
    const Ramp& theme = variant == 0 ? natural[(row + 7) % 8] : themes[(variant + row) % 8];
    // Effect graphic 0 draws nothing, so the shapes start at row 1.
    if (sheet == 0 && row == 0) continue;
    int shape = (row + 7) % 8;
    for (int f = 0; f < 8; ++f) {
      Canvas cell(64, 64, kKey);
      EffectFrame(cell, 0, 0, shape, f, theme);
      c.Blit(cell, 0, 0, 64, 64, f * 64, row * 64, kKey);
    }
  }
  return c;
}
