#pragma once
// Rows of the Editor's picture array that the world-map editor draws from.

constexpr int kPicWorldBack = 19;   // the world map's background picture
constexpr int kPicWorldChip = 20;   // world chips, 8 per row, 32 x 32
constexpr int kPicWorldEvent = 21;  // world-event icons: column 0 open, column 1 cleared
