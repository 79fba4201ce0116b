#pragma once
// The Editor's image set: the fixed table of the 38 pictures that the project load puts into
// the program-wide surfaces (editor/framework/editor_pictures.h), and the overview sheets that
// the graphic picker shows, composed from them.

#include "editor/framework/DIB_CLASS.h"

// Entries of the table that code refers to.
enum EditorImageIndex {
  IMG_MAPCHIP = 0,
  IMG_MAPCHARA = 1,
  IMG_CHARACTER = 2,        // 2-9: "image\Character1" .. "image\Character8"
  IMG_CHARACTER_COLOR = 10, // 10-17: their colour masks
  IMG_EVENT = 18,
  IMG_WORLD_BACK = 19,      // the world map's own background path
  IMG_WORLD_MAPCHIP = 20,
  IMG_WORLD_EVENT = 21,
  IMG_SYMBOL = 22,
  IMG_EFFECT = 23,          // 23-30: "image\Effect1" .. "image\Effect8"
  IMG_ACCESSORY = 31,
  IMG_CHARA_STRIP = 36,     // 960 x 48
  IMG_EFFECT_STRIP = 37,    // 1024 x 64
};

constexpr int kCharacterSheetCount = 8;
constexpr int kEffectSheetCount = 8;

// The table, in load order. Blank entries have the path "E" and their size.
extern const PIC_LOAD_INFO EditorImageTable[];

// Loads the 38 images in table order (entry 19 from `worldBackPath`: empty leaves it empty, a
// path outside the project folder or a failed load is written to the report and leaves it
// empty). A required picture is decoded before the answer only when its PNG file is not there
// and whole; the others are put off (editor/framework/editor_pictures.h): the pictures the first
// window draws are decoded on a thread of their own at once and waited for on first use, the
// rest with the overview sheets (composed on `sheetBackground`) until first asked for, or until
// the Editor runs the put-off loads itself once its window is painted. A required picture that
// fails before the answer is shown by name ("%s が読み込めません！") and the answer is false
// (pictures after it may be loaded already, side by side); one that fails in a put-off load is
// shown the same way and its entry stays empty.
bool LoadEditorImages(const std::string& worldBackPath, COLORREF sheetBackground);

// Loads the world map's background picture into its entry with the entry's own settings; an
// empty path leaves the entry as it is, a path outside the project folder or a failed load is
// written to the report and leaves the entry empty.
void LoadWorldBackground(const std::string& path);

// Composes the four overview sheets (entries 32-35) from the loaded pictures; the sheets are
// first cleared to `background`.
void ComposeOverviewSheets(COLORREF background);
