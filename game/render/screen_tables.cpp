/*
 * Holds the constant data that the picture loader and the scenes look up by number, so a row's
 * position is its identity. An image row is found by the same index as its descriptor in the
 * surface array, and StartupImages and the constants of the start-up code name rows by that index,
 * so a row inserted in the middle shifts them all. A name ending in ".*" is tried as PNG, then as
 * BMP, while a row named "E" reads no file and is created empty at the size in its last two
 * fields. Where two neighbouring rows name one character sheet, the first loads it and the second
 * only measures it, carrying a frame width of 48.
 */
#include "game/render/screen_tables.h"

// Fields: file, colour key, kind, memory kind, size only, palette, optional, frame width,
// frame height, width, height.
IMAGE_ENTRY ImageTable[kImageCount] = {
    {"image\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {"image\\Debug.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // 1
    {"image\\Back_WorldMap.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // 2
    {"image\\Back_WorldMapMenu.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // 3
    {"image\\Back_StageMap.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // 4
    {"image\\Back_Battle.*", 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // 5
    {"image\\Window.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 6
    {"image\\Window.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 7
    {"image\\Title.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 8
    {"image\\GameMode.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 9
    {"image\\Symbol.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 10
    {"image\\Accessory.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 11
    {"image\\Character1.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 12
    {"image\\Character1.*", 1, 1, 0, 1, 0, 0, 48, 0, 0, 0},  // 13
    {"image\\Character2.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 14
    {"image\\Character2.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 15
    {"image\\Character3.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 16
    {"image\\Character3.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 17
    {"image\\Character4.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 18
    {"image\\Character4.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 19
    {"image\\Character5.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 20
    {"image\\Character5.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 21
    {"image\\Character6.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 22
    {"image\\Character6.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 23
    {"image\\Character7.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 24
    {"image\\Character7.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 25
    {"image\\Character8.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 26
    {"image\\Character8.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 27
    {"image\\Character1_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 28
    {"image\\Character1_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 29
    {"image\\Character2_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 30
    {"image\\Character2_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 31
    {"image\\Character3_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 32
    {"image\\Character3_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 33
    {"image\\Character4_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 34
    {"image\\Character4_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 35
    {"image\\Character5_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 36
    {"image\\Character5_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 37
    {"image\\Character6_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 38
    {"image\\Character6_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 39
    {"image\\Character7_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 40
    {"image\\Character7_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 41
    {"image\\Character8_color.*", 1, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 42
    {"image\\Character8_color.*", 1, 1, 0, 1, 0, 1, 48, 0, 0, 0},  // 43
    {"image\\WorldMapChip.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 44
    {"image\\WorldEvent.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 45
    {"image\\WorldBack.*", 0, 1, 0, 0, 0, 1, 0, 0, 0, 0},  // 46
    {"image\\MapChip.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 47
    {"image\\MapChara.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 48
    {"E", 1, 1, 0, 0, 0, 0, 0, 0, 512, 640},  // 49
    {"image\\Event.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 50
    {"image\\Time.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 51
    {"image\\Effect1.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 52
    {"image\\Effect2.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 53
    {"image\\Effect3.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 54
    {"image\\Effect4.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 55
    {"image\\Effect5.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 56
    {"image\\Effect6.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 57
    {"image\\Effect7.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 58
    {"image\\Effect8.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 59
    {"E", 1, 1, 0, 0, 0, 0, 0, 0, 1024, 512},  // 60
    {"image\\Number.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 61
    {"image\\Number_b.*", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 62
    {"image\\Word.*", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 63
    {"image\\back\\Back_Grass.*", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 64
    {"E", 0, 0, 0, 0, 0, 0, 0, 0, 640, 480},  // 65
};

// Rows are x, y, width, height, and a zero size means the row gives only a position. Points 4 and
// 5 are both 16, 232 but are separate entries, so moving one leaves the other. A const array is
// local to its source file by default; the extern declarations in the included header are what let
// other files link to these tables.
const LAYOUT_POINT LayoutFormation[16] = {
    {64, 192, 0, 0},  {208, 192, 0, 0}, {16, 460, 0, 0},  {16, 16, 0, 0},
    {16, 232, 0, 0},  {16, 232, 0, 0},  {248, 232, 0, 0}, {256, 248, 0, 0},
    {360, 232, 0, 0}, {16, 48, 0, 0},   {296, 48, 0, 0},  {8, 32, 0, 0},
    {128, 256, 0, 0}, {208, 256, 0, 0}, {32, 32, 0, 0},   {64, 32, 0, 0}};

// This point also carries a width: starting at x 72 and 256 wide, it ends at x 328.
const LAYOUT_POINT LayoutFormationSub[1] = {{72, 64, 256, 0}};

// Point 1 has the same position as LayoutFormation[11], but the values are not shared.
const LAYOUT_POINT LayoutTitle[2] = {{192, 320, 0, 0}, {8, 32, 0, 0}};

const LAYOUT_POINT LayoutWorldMap[1] = {{80, 272, 0, 0}};

// Point 8 has a marker instead of an x: kLayoutCentre is 10000, far outside the 640-pixel screen,
// so it has to be replaced by a computed x before drawing. A window 200 wide would then start at
// (640 - 200) / 2 = 220. Its y of 296 is an ordinary coordinate.
const LAYOUT_POINT LayoutBattle[10] = {
    {64, 192, 0, 0},  {480, 192, 0, 0}, {160, 224, 0, 0}, {148, 104, 0, 0},
    {380, 104, 0, 0}, {64, 104, 0, 0},  {344, 104, 0, 0}, {70, 40, 0, 0},
    {kLayoutCentre, 296, 0, 0}, {184, 224, 0, 0}};

// Points 7 and 8 carry widths and fit side by side: the first runs from 16 to 16 + 224 = 240 and
// the second starts at 248, leaving 8 pixels between them. Changing one x or width means checking
// the other. Point 14 uses the centring marker for x.
const LAYOUT_POINT LayoutStageMap[15] = {
    {32, 192, 0, 0},   {208, 192, 0, 0},   {16, 460, 0, 0},  {208, 224, 0, 0},
    {264, 192, 0, 0},  {72, 72, 0, 0},     {16, 16, 0, 0},   {16, 216, 224, 0},
    {248, 216, 224, 0}, {16, 216, 0, 0},   {296, 216, 0, 0}, {16, 48, 0, 0},
    {296, 48, 0, 0},   {144, 48, 0, 0},    {kLayoutCentre, 440, 0, 0}};

// A keyword's index is its identity, so the order matters as much as the spelling. CHARA is also
// the tail of ACTCHARA, which a plain substring search would have to allow for. With fewer strings
// than kMessageKeywordCount the remaining pointers would be null; with more the array would not
// compile.
const char* const MessageKeywords[kMessageKeywordCount] = {
    "BEFORE", "CHANGE", "AFTER", "SKILL", "CHARA", "LEADER",
    "TARGET", "ACTCHARA", "BTLFRIEND", "BTLENEMY", "TURN"};
