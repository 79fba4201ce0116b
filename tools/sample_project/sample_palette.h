#pragma once
// The small palette of the sample project's art: an outline colour, a few colours in three
// shades, and the transparent colour, which no drawn pixel ever uses.

#include "tools/sample_project/Canvas.h"

namespace palette {

constexpr Rgb kKey{255, 0, 255};  // transparent colour of the project
constexpr Rgb kInk{28, 28, 44};   // outlines
constexpr Rgb kWhite{240, 238, 228};
constexpr Rgb kShadow{52, 48, 64};

constexpr Ramp kGrass{{58, 118, 58}, {88, 158, 72}, {138, 196, 98}};
constexpr Ramp kLeaf{{26, 74, 50}, {42, 112, 62}, {74, 150, 82}};
constexpr Ramp kEarth{{112, 80, 52}, {164, 124, 80}, {210, 174, 120}};
constexpr Ramp kStone{{84, 88, 104}, {132, 138, 154}, {188, 194, 206}};
constexpr Ramp kWater{{36, 64, 138}, {58, 108, 188}, {122, 170, 228}};
constexpr Ramp kRed{{136, 38, 50}, {198, 66, 64}, {238, 130, 112}};
constexpr Ramp kBlue{{40, 60, 138}, {70, 108, 198}, {132, 170, 238}};
constexpr Ramp kGold{{158, 108, 32}, {218, 168, 52}, {248, 220, 122}};
constexpr Ramp kSkin{{168, 110, 80}, {218, 160, 120}, {248, 208, 170}};
constexpr Ramp kPurple{{88, 50, 118}, {138, 82, 178}, {190, 142, 220}};
constexpr Ramp kMint{{38, 136, 92}, {80, 198, 122}, {162, 238, 180}};
constexpr Ramp kSteel{{96, 104, 120}, {160, 168, 182}, {222, 228, 236}};
constexpr Ramp kNight{{18, 22, 48}, {30, 40, 84}, {52, 68, 128}};
constexpr Ramp kSand{{178, 150, 96}, {214, 190, 132}, {238, 222, 170}};

}  // namespace palette
