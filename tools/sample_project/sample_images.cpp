/*
 * Pairs each picture's program path with the function that draws it and writes them all as BMP or
 * PNG. The list of paths and the writer walk the same table, so the names reported and the files
 * written stay in step and in the same order. The table is built on first use and kept for the
 * rest of the run.
 */
#include "tools/sample_project/sample_images.h"

#include "tools/sample_project/image_files.h"
#include "tools/sample_project/sample_art.h"
#include "tools/sample_project/sample_files.h"

#include <functional>

namespace {

// Holds a function instead of a finished canvas, so asking for the paths draws nothing and the
// writer needs just one canvas at a time.
struct ImageEntry {
  std::string path;
  std::function<Canvas()> make;
};

const std::vector<ImageEntry>& Entries() {
  static const std::vector<ImageEntry> entries = [] {
    std::vector<ImageEntry> e = {
        {"image\\Palette.bmp", MakePaletteSwatch},
        {"image\\Back_WorldMap.png", [] { return MakeBackground(4); }},
        {"image\\Back_WorldMapMenu.png", [] { return MakeBackground(4); }},
        {"image\\Back_StageMap.png", [] { return MakeBackground(4); }},
        {"image\\Back_Battle.png", [] { return MakeBackground(0); }},
        {"image\\Window.png", MakeWindowSkin},
        {"image\\Title.png", MakeTitle},
        {"image\\GameMode.png", MakeGameMode},
        {"image\\Symbol.png", MakeSymbols},
        {"image\\Accessory.png", MakeAccessory},
        {"image\\WorldMapChip.png", MakeWorldMapChips},
        {"image\\WorldEvent.png", MakeWorldEventSheet},
        {"image\\WorldBack.png", [] { return MakeBackground(2); }},
        {"image\\MapChip.png", MakeMapChips},
        {"image\\MapChara.png", MakeMapCharaSheet},
        {"image\\Event.png", MakeEventSheet},
        {"image\\Time.png", MakeTimeGauge},
    };
    e.push_back({"image\\Debug.png", MakeDebugGrid});
    // File names count from 1 and the drawing functions from 0: i = 0 gives Character1.png and
    // Character1_color.png. The lambdas capture i by value because they are called long after the
    // loop has ended.
    for (int i = 0; i < 8; ++i) {
      std::string n = std::to_string(i + 1);
      e.push_back({"image\\Character" + n + ".png", [i] { return MakeCharacterSheet(i); }});
      e.push_back({"image\\Character" + n + "_color.png", [i] { return MakeCharacterColorSheet(i); }});
    }
    for (int i = 0; i < 8; ++i)
      e.push_back({"image\\Effect" + std::to_string(i + 1) + ".png", [i] { return MakeEffectSheet(i); }});
    e.push_back({"image\\Number.png", MakePopupDigits});
    e.push_back({"image\\Number_b.png", MakeSmallDigits});
    e.push_back({"image\\Word.png", MakeWords});
    e.push_back({"image\\picture\\Crest.png", MakeCrest});
    // These paths must match the rows in BuildBacks, which refers to the same files. Backgrounds 0
    // to 3 are grass, forest, hill and fort.
    e.push_back({"image\\back\\Back_Grass.png", [] { return MakeBackground(0); }});
    e.push_back({"image\\back\\Back_Forest.png", [] { return MakeBackground(1); }});
    e.push_back({"image\\back\\Back_Hill.png", [] { return MakeBackground(2); }});
    e.push_back({"image\\back\\Back_Fort.png", [] { return MakeBackground(3); }});
    e.push_back({"e_image\\ToolBar_Palette.bmp", MakeToolBarPalette});
    e.push_back({"e_image\\ToolBar_TestPlay.bmp", MakeToolBarTestPlay});
    e.push_back({"e_image\\ToolBar_Pen.bmp", MakeToolBarPen});
    e.push_back({"e_image\\ToolBar_WorldPalette.bmp", MakeToolBarWorldPalette});
    return e;
  }();
  return entries;
}

}  // namespace

const std::vector<std::string>& SampleImagePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (const ImageEntry& e : Entries()) p.push_back(e.path);
    return p;
  }();
  return paths;
}

bool WriteSampleImages(const std::string& root) {
  // A failed picture clears the flag but does not stop the loop, so the remaining ones are still
  // written.
  bool ok = true;
  for (const ImageEntry& e : Entries()) {
    std::string host = HostPathIn(root, e.path);
    CreateParentFolders(host);
    Canvas canvas = e.make();
    // The size check keeps the subtraction from wrapping on a very short path. The comparison is
    // case-sensitive, and any other ending is written as PNG.
    bool bmp = e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".bmp") == 0;
    ok &= bmp ? WriteBmp(canvas, host) : WritePng(canvas, host);
  }
  return ok;
}
