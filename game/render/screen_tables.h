#pragma once
// The Game's fixed screen data: the image table with the list loaded at start-up, the layout
// points of the scenes' windows and menus, and the keywords of message texts.

#include "game/render/DD_SURFACE.h"

constexpr int kImageCount = 66;
constexpr int kStartupImageCount = 48;

// Every picture the Game knows, with how to load it. Scenes may change an entry's file name
// (backgrounds), so the table is not constant.
extern IMAGE_ENTRY ImageTable[kImageCount];
// The entries start-up loads, in loading order.
inline constexpr int StartupImages[kStartupImageCount] = {
    48, 49, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
    34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 52, 53, 54, 55, 56, 57, 58, 59, 11, 10, 6,  7,  62, 1};

// A position (and size, where a window needs one). An x of kLayoutCentre centres
// horizontally on the 640-pixel screen.
struct LAYOUT_POINT {
  int x;
  int y;
  int width;
  int height;
};
constexpr int kLayoutCentre = 10000;

extern const LAYOUT_POINT LayoutFormation[16];
extern const LAYOUT_POINT LayoutFormationSub[1];
extern const LAYOUT_POINT LayoutTitle[2];
extern const LAYOUT_POINT LayoutWorldMap[1];
extern const LAYOUT_POINT LayoutBattle[10];
extern const LAYOUT_POINT LayoutStageMap[15];

constexpr int kMessageKeywordCount = 11;
extern const char* const MessageKeywords[kMessageKeywordCount];
