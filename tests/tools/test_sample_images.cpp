// The generated pictures: every picture the Game's image table loads is there with the size its
// cells need, pictures drawn without colour key never use the transparent colour, the sprite
// cells the scenes read hold art (and graphic 0 stays empty), and a contact sheet of all
// pictures is written to the build tree for a look.

#include "tools/sample_project/image_files.h"
#include "tools/sample_project/sample_art.h"
#include "tools/sample_project/sample_images.h"

#include "platform/fs/file_system.h"
#include "tests/support/temp_folder.h"
#include "tools/sample_project/sample_palette.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test writes the whole set of pictures into a folder of its own and looks at them only after
// reading them back, so the file writers are tested along with the drawing.
class SampleImageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteSampleImages(m_folder.path())); }

  // The 1 x 1 canvas is only a start for ReadPng to replace. A failed read is recorded without
  // ending the test, so the caller's checks still run on what is returned.
  Canvas Read(const std::string& relative) {
    Canvas c(1, 1, Rgb{});
    EXPECT_TRUE(ReadPng(m_folder.path() + "/" + relative, c)) << relative;
    return c;
  }

  TempFolder m_folder;
};

// Whether the cell holds anything but the transparent colour.
bool HasArt(const Canvas& c, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (c.At(i, j) != palette::kKey) return true;
  return false;
}

TEST_F(SampleImageTest, EveryImageTheGameLoadsIsThereWithItsSize) {
  struct Expected {
    const char* path;
    int width, height;
  };
  const Expected table[] = {
      {"image/Window.png", 640, 480},    {"image/Title.png", 640, 480},
      {"image/GameMode.png", 256, 128},  {"image/Symbol.png", 512, 64},
      {"image/Accessory.png", 256, 256}, {"image/Character1.png", 960, 960},
      {"image/WorldMapChip.png", 256, 32}, {"image/WorldEvent.png", 64, 256},
      {"image/WorldBack.png", 640, 480}, {"image/MapChip.png", 256, 64},
      {"image/MapChara.png", 512, 640},  {"image/Event.png", 64, 1024},
      {"image/Time.png", 256, 32},       {"image/Number.png", 160, 128},
      {"image/Number_b.png", 160, 24},   {"image/Word.png", 320, 256},
      {"image/back/Back_Grass.png", 640, 480}, {"image/Back_WorldMap.png", 640, 480},
      {"image/Back_WorldMapMenu.png", 640, 480}, {"image/Back_StageMap.png", 640, 480},
      {"image/Back_Battle.png", 640, 480},
  };
  for (const Expected& e : table) {
    Canvas c = Read(e.path);
    EXPECT_EQ(c.width(), e.width) << e.path;
    EXPECT_EQ(c.height(), e.height) << e.path;
  }
  for (int sheet = 1; sheet <= 8; ++sheet) {
    std::string n = std::to_string(sheet);
    Canvas c = Read("image/Effect" + n + ".png");
    // Sixteen rows of 64 pixels make 1024. The width only has to be a whole number of cells, so
    // sheets may differ in their number of frames.
    EXPECT_EQ(c.height(), 16 * 64);
    EXPECT_EQ(c.width() % 64, 0);
    for (const std::string& name : {"image/Character" + n + ".png", "image/Character" + n + "_color.png"}) {
      Canvas chara = Read(name);
      EXPECT_EQ(chara.width(), 960) << name;
      // Twenty rows of 48 pixels, one per graphic, make 960.
      EXPECT_EQ(chara.height(), 20 * 48) << name;
    }
  }
  Canvas debug = Read("image/Debug.png");
  EXPECT_EQ(debug.width(), 640);
}

TEST_F(SampleImageTest, PaletteBitmapReadsBackAsDrawn) {
  // The palette image is loaded as a BMP only: bottom-up rows of BGR padded to four bytes.
  std::string bmp = m_folder.ReadBytes("image/Palette.bmp");
  // A BMP has a 14-byte file header and a 40-byte info header, so pixels begin at byte 54.
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Byte 28 is the low byte of the bits-per-pixel field; 24 means three bytes per pixel and no
  // colour table.
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);
  Canvas drawn = MakePaletteSwatch();
  Canvas read(1, 1, Rgb{});
  ASSERT_TRUE(ReadBmp(m_folder.path() + "/image/Palette.bmp", read));
  ASSERT_EQ(read.width(), drawn.width());
  ASSERT_EQ(read.height(), drawn.height());
  EXPECT_TRUE(read.pixels() == drawn.pixels());
  // The top-left pixel of the sixth swatch is the dark red (136, 38, 50), stored in the file's
  // last row as B, G, R.
  std::size_t at = 54 + static_cast<std::size_t>(drawn.height() - 1) * 256 * 3 + 80 * 3;
  // The offset skips all rows but the last, which is the top one as rows run bottom-up. A row
  // takes 256 * 3 = 768 bytes, already a multiple of four, so no padding enters. Pixel 80 starts
  // the sixth swatch at 16 pixels each.
  EXPECT_EQ(static_cast<unsigned char>(bmp[at]), 50);
  EXPECT_EQ(static_cast<unsigned char>(bmp[at + 1]), 38);
  EXPECT_EQ(static_cast<unsigned char>(bmp[at + 2]), 136);
}

TEST_F(SampleImageTest, ImagesWithoutColourKeyNeverUseTheTransparentColour) {
  for (const char* path : {"image/Window.png", "image/Title.png", "image/MapChip.png", "image/Time.png",
                           "image/WorldBack.png", "image/back/Back_Grass.png", "image/back/Back_Forest.png",
                           "image/back/Back_Hill.png", "image/back/Back_Fort.png", "image/WorldMapChip.png"}) {
    // One pixel of the key colour is enough to fail: drawn without a colour key, it would show on
    // screen as it is.
    Canvas c = Read(path);
    EXPECT_FALSE(std::any_of(c.pixels().begin(), c.pixels().end(), [](Rgb p) { return p == palette::kKey; }))
        << path;
  }
}

TEST_F(SampleImageTest, SpriteCellsHoldArtAndGraphicZeroStaysEmpty) {
  Canvas chara = Read("image/Character1.png");
  Canvas mapChara = Read("image/MapChara.png");
  // The graphic number is the row in both sheets, but the cells differ in size. Graphic 2, frame 3
  // is at (144, 96) in the character sheet, while its map figures are at (0, 64) and (32, 64).
  for (int g = 1; g <= 6; ++g) {
    for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(HasArt(chara, frame * 48, g * 48, 48, 48)) << g << "/" << frame;
    EXPECT_TRUE(HasArt(mapChara, 0, g * 32, 32, 32)) << g;   // player side
    EXPECT_TRUE(HasArt(mapChara, 32, g * 32, 32, 32)) << g;  // enemy side
  }
  EXPECT_FALSE(HasArt(chara, 0, 0, 960, 48));
  EXPECT_FALSE(HasArt(mapChara, 0, 0, 64, 32));
  // Later sheets hold figures from their first row on (graphic 20 and up).
  Canvas second = Read("image/Character2.png");
  EXPECT_TRUE(HasArt(second, 0, 0, 48, 48));
  Canvas effect = Read("image/Effect1.png");
  // Row 0 of the effects is empty like graphic 0 of the figures, so the rows checked below start
  // at 1.
  EXPECT_FALSE(HasArt(effect, 0, 0, effect.width(), 64));
  for (int row = 1; row <= 8; ++row)
    for (int frame = 0; frame < 8; ++frame) EXPECT_TRUE(HasArt(effect, frame * 64, row * 64, 64, 64)) << row << "/" << frame;
  Canvas accessory = Read("image/Accessory.png");
  // Each entry is x, y, width and height in pixels, because the cells of this picture come in two
  // sizes.
  const int cells[][4] = {{0, 0, 32, 32},  {64, 0, 16, 16},  {80, 0, 16, 16},  {0, 32, 32, 32},
                          {32, 32, 32, 32}, {0, 64, 32, 32}, {64, 64, 32, 32}};
  for (const auto& c : cells) EXPECT_TRUE(HasArt(accessory, c[0], c[1], c[2], c[3])) << c[0] << "," << c[1];
  for (int x = 0; x < 128; x += 32)
    for (int y = 128; y < 192; y += 32) EXPECT_TRUE(HasArt(accessory, x, y, 32, 32)) << x << "," << y;
  Canvas symbols = Read("image/Symbol.png");
  // Icons are 16 pixels wide in a single row, so icon 14 starts at x = 224. Those not listed may
  // be empty.
  for (int icon : {0, 1, 2, 4, 5, 12, 14}) EXPECT_TRUE(HasArt(symbols, icon * 16, 0, 16, 16)) << icon;
  Canvas events = Read("image/Event.png");
  EXPECT_FALSE(HasArt(events, 0, 0, 64, 32));
  for (int g = 1; g <= 5; ++g) EXPECT_TRUE(HasArt(events, 0, g * 32, 64, 32)) << g;
  Canvas worldEvents = Read("image/WorldEvent.png");
  // Each row is one graphic, with the cleared state in the right-hand cell at x = 32.
  for (int g = 0; g < 3; ++g)
    for (int cleared = 0; cleared < 2; ++cleared) EXPECT_TRUE(HasArt(worldEvents, cleared * 32, g * 32, 32, 32));
  Canvas words = Read("image/Word.png");
  // The two halves are checked apart, as art in one would otherwise hide that the other is empty.
  EXPECT_TRUE(HasArt(words, 0, 0, 320, 128));
  EXPECT_TRUE(HasArt(words, 0, 128, 320, 128));
}

TEST_F(SampleImageTest, ColourLayersHoldOnlyTheTunicsOfTheirSheet) {
  for (int sheet = 1; sheet <= 8; ++sheet) {
    std::string n = std::to_string(sheet);
    Canvas chara = Read("image/Character" + n + ".png");
    Canvas layer = Read("image/Character" + n + "_color.png");
    int tinted = 0, figure = 0;
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 0; x < layer.width(); ++x) {
        figure += chara.At(x, y) != palette::kKey;
        if (layer.At(x, y) == palette::kKey) continue;
        ++tinted;
        // The key colour was skipped above, so this also proves that the layer never has a pixel
        // where the sheet has none.
        ASSERT_EQ(layer.At(x, y), chara.At(x, y)) << sheet << " " << x << "," << y;
      }
    // The layer marks a real part of the figures, never the whole of them.
    EXPECT_GT(tinted, figure / 10) << sheet;
    // Both limits are strict whole numbers: with 1005 figure pixels, `tinted` must lie between 101
    // and 501. A layer with no pixels fails the lower one.
    EXPECT_LT(tinted, figure / 2) << sheet;
    // Every frame shows its whole tunic (about 13 x 16 pixels): no weapon or effect covers it.
    for (int row = sheet == 1 ? 1 : 0; row < (sheet == 1 ? 7 : 20); ++row)
      for (int frame = 0; frame < 10; ++frame) {
        // Counts the layer's pixels in one cell. Sheet 1 is checked in rows 1 to 6 only, the
        // others in all 20. A full tunic is about 13 * 16 = 208 pixels, so the limit of 100 leaves
        // room for differing poses.
        int cell = 0;
        for (int y = row * 48; y < row * 48 + 48; ++y)
          for (int x = frame * 48; x < frame * 48 + 48; ++x) cell += layer.At(x, y) != palette::kKey;
        EXPECT_GE(cell, 100) << sheet << " row " << row << " frame " << frame;
      }
  }
}

// Scales a picture by nearest neighbour to fit a box, keeping its proportions.
void Paste(Canvas& sheet, const Canvas& picture, int x, int y, int boxW, int boxH) {
  // The 1.0 keeps small pictures from being enlarged. A 640 x 480 picture in a 312 x 240 box gets
  // min(1, 0.4875, 0.5) = 0.4875 and becomes 312 x 234.
  double scale = std::min({1.0, static_cast<double>(boxW) / picture.width(),
                           static_cast<double>(boxH) / picture.height()});
  // At least one pixel is kept, so a very narrow picture does not vanish when scaled down.
  int w = std::max(1, static_cast<int>(picture.width() * scale));
  int h = std::max(1, static_cast<int>(picture.height() * scale));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Goes from each target pixel back to its source, so no gaps appear; cutting the fraction
      // off keeps the source inside the picture.
      Rgb p = picture.At(static_cast<int>(i / scale), static_cast<int>(j / scale));
      // Transparent areas become a checkerboard of 4-pixel squares, which sets them apart from art
      // and from the sheet's background.
      if (p == palette::kKey) p = ((i / 4 + j / 4) % 2) ? Rgb{70, 70, 80} : Rgb{90, 90, 100};
      sheet.Set(x + i, y + j, p);
    }
}

TEST_F(SampleImageTest, ContactSheetIsWrittenToTheBuildTree) {
  const int tileW = 320, tileH = 260, columns = 6;
  const std::vector<std::string>& paths = SampleImagePaths();
  // Rounds up so that a partly filled last row gets its space: 43 pictures in 6 columns need (43 +
  // 5) / 6 = 8 rows.
  int rows = static_cast<int>((paths.size() + columns - 1) / columns);
  Canvas sheet(tileW * columns, tileH * rows, Rgb{24, 24, 32});
  for (std::size_t n = 0; n < paths.size(); ++n) {
    std::string relative = paths[n];
    // The listed paths may use backslashes, which are not separators on the host, so they are
    // turned before any file is opened.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    bool bmp = relative.size() > 4 && relative.substr(relative.size() - 4) == ".bmp";
    int x = static_cast<int>(n % columns) * tileW, y = static_cast<int>(n / columns) * tileH;
    // The label drops the first folder: image/back/Back_Fort.png is shown as back/Back_Fort.png.
    sheet.Text(x + 4, y + 4, relative.substr(relative.find('/') + 1), 1, Rgb{230, 230, 230});
    Canvas picture(1, 1, Rgb{});
    if (bmp)
      ASSERT_TRUE(ReadBmp(m_folder.path() + "/" + relative, picture));
    else
      picture = Read(relative);
    // The picture starts 16 pixels down to leave room for the label, and its box of 240 ends 4
    // pixels above the next tile.
    Paste(sheet, picture, x + 4, y + 16, tileW - 8, tileH - 20);
  }
  // Written outside the temporary folder, which is deleted with the fixture, so the sheet is still
  // there after the run.
  std::string out = std::string(DRAVENFOLD_BINARY_DIR) + "/sample_contact_sheet.png";
  ASSERT_TRUE(WritePng(sheet, out));
  Canvas back(1, 1, Rgb{});
  ASSERT_TRUE(ReadPng(out, back));
  EXPECT_EQ(back.width(), sheet.width());
  EXPECT_EQ(back.height(), sheet.height());
}

}  // namespace
