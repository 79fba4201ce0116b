// Where a palette opens beside the main window, by the rule alone: the Editor's 640 x 480 main
// window (outer 648 x 557, at least 392 x 237) and the chip palette (outer 264 x 1055) on a
// 1280 x 1024 screen at scale factors 1, 1.5 and 2 (work areas 1280 x 1024, 853 x 682,
// 640 x 512), with and without a panel taking the screen's top.

#include "editor/framework/palette_placement.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

constexpr SIZE kMainMinimum{392, 237};
constexpr SIZE kChips{264, 1055};
constexpr SIZE kEvents{300, 400};
constexpr int kMenus = 47;  // the main window's caption and menu bar

struct PlacementCase {
  const char* name;
  RECT work;
  RECT main;
  SIZE palette;
  RECT wantMain;
  RECT wantPalette;
  int gap = 0;  // the wanted place's distance right of the main window
};

std::string Text(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " - " + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT At(int x, int y, SIZE size) { return RECT{x, y, x + size.cx, y + size.cy}; }

const PlacementCase kCases[] = {
    // Room for both: the main window stays, the palette stands at its wanted place, cut at the bottom.
    {"scale 1", {0, 0, 1280, 1024}, {50, 50, 698, 607}, kChips, {50, 50, 698, 607}, {698, 58, 962, 1024}},
    {"scale 1, a palette that fits whole", {0, 0, 1280, 1024}, {50, 50, 698, 607}, kEvents, {50, 50, 698, 607},
     At(698, 58, kEvents)},
    // Scale 1.5: the main window stands at the left, narrowed to leave the palette's width.
    {"scale 1.5", {0, 0, 853, 682}, {50, 50, 698, 607}, kChips, {0, 50, 589, 607}, {589, 58, 853, 682}},
    {"scale 1.5 below a panel", {0, 30, 853, 682}, {50, 50, 698, 607}, kChips, {0, 50, 589, 607},
     {589, 58, 853, 682}},
    // Scale 2: the minimum leaves no room, so the main window goes below it as far as the palette
    // needs, and is moved up into the work area's height; the palette stands beside it.
    {"scale 2", {0, 0, 640, 512}, {50, 50, 698, 607}, kChips, {0, 0, 376, 512}, {376, 8, 640, 512}},
    {"scale 2 below a panel", {0, 30, 640, 512}, {50, 50, 698, 607}, kChips, {0, 30, 376, 512},
     {376, 38, 640, 512}},
    {"scale 2, a short palette keeps its place below the top", {0, 0, 640, 512}, {50, 50, 698, 607}, kEvents,
     {0, 0, 340, 512}, At(340, 8, kEvents)},
    // Too narrow for both even at half the minimum: the main window stops there and the palette
    // stands over its map, below the menus.
    {"too narrow for both", {0, 0, 400, 512}, {50, 50, 698, 607}, kChips, {0, 0, 196, 512},
     {136, kMenus, 400, 512}},
    // A palette wanted a gap away from the main window keeps the gap when the main window gives way.
    {"scale 2, a gap of 8", {0, 0, 640, 512}, {50, 50, 698, 607}, kChips, {0, 0, 368, 512}, {376, 8, 640, 512},
     8},
    // A main window off the screen's left gives way too, though the palette would fit.
    {"main window off the left edge", {0, 0, 1280, 1024}, {-100, 50, 548, 607}, kEvents, {0, 50, 648, 607},
     At(648, 58, kEvents)},
    // A main window already narrower than its minimum is not widened.
    {"narrow main window at scale 2", {0, 0, 640, 512}, {300, 50, 600, 300}, kChips, {0, 50, 300, 300},
     {300, 58, 564, 512}},
};

class PaletteBesideMain : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PaletteBesideMain, PlacesBothOnTheWorkArea) {
  const PlacementCase& c = GetParam();
  PaletteRequest request;
  request.work = c.work;
  request.main = c.main;
  request.menusBottom = c.main.top + kMenus;
  request.mainMinimum = kMainMinimum;
  request.wanted = POINT{c.main.right + c.gap, c.main.top + 8};
  request.palette = c.palette;
  const PalettePlacement placed = PlaceBesideMain(request);
  EXPECT_TRUE(Same(placed.main, c.wantMain)) << "main window " << Text(placed.main) << ", wanted " << Text(c.wantMain);
  EXPECT_TRUE(Same(placed.palette, c.wantPalette)) << "palette " << Text(placed.palette) << ", wanted " << Text(c.wantPalette);
  EXPECT_TRUE(WhollyOn(placed.palette, c.work)) << Text(placed.palette);
  const bool overlaps = placed.palette.left < placed.main.right && placed.palette.right > placed.main.left;
  if (overlaps) {
    EXPECT_GE(placed.palette.top, placed.main.top + kMenus) << "over the menus";
  }
  // Half the minimum is as far as the main window gives way.
  EXPECT_GE(placed.main.right - placed.main.left, kMainMinimum.cx / 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, PaletteBesideMain, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// A palette exactly as tall as the room between the highest it may stand (the work area's top, or
// the main window's menus where it overlaps the main window) and the work area's bottom is raised
// to show whole, not cut at the bottom.
TEST(PaletteHeight, APaletteAsTallAsTheRoomIsRaisedToShowWhole) {
  const struct {
    const char* name;
    RECT work, main;
    POINT wanted;
    SIZE palette;
    RECT want;
  } cases[] = {
      {"as tall as the work area", {0, 0, 1280, 1024}, {50, 50, 698, 607}, {698, 58}, {264, 1024},
       {698, 0, 962, 1024}},
      {"as tall as the work area below a panel", {0, 30, 1280, 1024}, {50, 50, 698, 607}, {698, 58}, {264, 994},
       {698, 30, 962, 1024}},
      // Over the main window that gave way, the room starts below its menus (200 + 47).
      {"as tall as the room below the menus", {0, 0, 400, 512}, {50, 200, 698, 450}, {698, 300}, {264, 265},
       {136, 247, 400, 512}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaletteRequest request;
    request.work = c.work;
    request.main = c.main;
    request.menusBottom = c.main.top + kMenus;
    request.mainMinimum = kMainMinimum;
    request.wanted = c.wanted;
    request.palette = c.palette;
    const RECT placed = PlaceBesideMain(request).palette;
    EXPECT_TRUE(Same(placed, c.want)) << "palette " << Text(placed) << ", wanted " << Text(c.want);
  }
}

// The main window's first place (50, 50, outer 648 x 557) on the work areas of the three scale
// factors, and a stored one partly off a screen's left edge.
TEST(KeptOnWorkArea, MovesAndShrinksOnlyAsFarAsItMust) {
  const struct {
    RECT work, window, want;
  } cases[] = {
      {{0, 0, 1280, 1024}, {50, 50, 698, 607}, {50, 50, 698, 607}},
      {{0, 0, 853, 682}, {50, 50, 698, 607}, {50, 50, 698, 607}},
      {{0, 0, 640, 512}, {50, 50, 698, 607}, {0, 0, 640, 512}},
      {{0, 0, 380, 200}, {50, 50, 698, 607}, {0, 0, 392, 237}},
      {{0, 0, 1280, 1024}, {-200, 900, 448, 1457}, {0, 467, 648, 1024}},
  };
  for (const auto& c : cases) {
    const RECT kept = KeptOnWorkArea(c.window, c.work, kMainMinimum);
    EXPECT_TRUE(Same(kept, c.want)) << Text(c.window) << " on " << Text(c.work) << ": " << Text(kept);
  }
}

TEST(WhollyOn, EdgesAreOnAndOnePixelPastIsNot) {
  const RECT work{0, 0, 640, 512};
  EXPECT_TRUE(WhollyOn(RECT{0, 0, 640, 512}, work));
  EXPECT_FALSE(WhollyOn(RECT{-1, 0, 100, 100}, work));
  EXPECT_FALSE(WhollyOn(RECT{0, 0, 641, 100}, work));
  EXPECT_FALSE(WhollyOn(RECT{0, 0, 100, 513}, work));
}

// A window a person left partly past an edge is still on the work area; one mostly past it, or
// with its title bar above or below it, is not.
TEST(MostlyOn, HalfOfEachSideShownWithTheTopEdgeOnIt) {
  const RECT work{0, 0, 1024, 768};
  const struct {
    RECT rect;
    bool on;
  } cases[] = {
      {{775, 98, 1035, 498}, true},      // dragged 11 px past the right edge
      {{-100, 100, 200, 400}, true},     // a third past the left edge
      {{900, 100, 1200, 400}, false},    // more than half past the right edge
      {{100, -5, 400, 300}, false},      // title bar above the screen
      {{100, 500, 400, 1100}, false},    // more than half below the screen
      {{100, 100, 100, 300}, false},     // no width
      {{1400, 100, 1700, 400}, false},   // from a wider screen
  };
  for (const auto& c : cases)
    EXPECT_EQ(MostlyOn(c.rect, work), c.on) << c.rect.left << "," << c.rect.top << " " << c.rect.right << ","
                                              << c.rect.bottom;
}

}  // namespace
