// The Editor's project load on a copy of the generated sample: the image set and its overview
// sheets, the common-variable list, the event palette fallback, missing and refused pictures,
// and the last stage.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/file_rules.h"
#include "editor/shell/project_load.h"
#include "editor/stage/STAGE_EDIT.h"
#include "shared/files/cSerial.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEvent.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cStage.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/util/color_util.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor/shell/png_chunks.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// 0xRRGGBB of a pixel of a 24-bit surface.
std::uint32_t Pixel(const DIB_CLASS& surface, int x, int y) {
  const BYTE* p = surface.m_pBits + static_cast<std::size_t>(surface.m_Info.bmWidthBytes) * y + 3 * x;
  return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
}

bool MaskClear(const DIB_CLASS& surface, int x, int y) {
  return surface.m_pMaskBits[static_cast<std::size_t>(surface.m_Info.bmWidthBytes) * y + 3 * x] == 0xFF;
}

// Compares a region of an overview sheet with its source on a grid of points; answers how many
// compared source pixels differ from the sheet's background, so that a blank source cannot pass.
int ExpectRegionCopied(const DIB_CLASS& sheet, int dx, int dy, const DIB_CLASS& source, int sx, int sy, int width,
                       int height, std::uint32_t background) {
  int coloured = 0;
  for (int y = 0; y < height; y += 5) {
    for (int x = 0; x < width; x += 3) {
      if (sx + x >= source.m_nWidth || sy + y >= source.m_nHeight) continue;
      std::uint32_t expected = Pixel(source, sx + x, sy + y);
      if (source.HasMask() && MaskClear(source, sx + x, sy + y)) expected = background;
      if (expected != background) ++coloured;
      EXPECT_EQ(Pixel(sheet, dx + x, dy + y), expected) << "sheet (" << dx + x << ", " << dy + y << ")";
      if (::testing::Test::HasFailure()) return coloured;
    }
  }
  return coloured;
}

class ProjectLoadTest : public EditorProjectTest {};

TEST_F(ProjectLoadTest, LoadsEveryRequiredPictureAndTheBlankSheetsAtTheirSizes) {
  for (int i = 0; i < kEditorPictureCount; ++i) {
    if (i == IMG_WORLD_BACK) continue;
    const DIB_CLASS& surface = EditorPicture(i);
    EXPECT_NE(surface.m_hDC, nullptr) << EditorImageTable[i].strFile;
    EXPECT_EQ(surface.HasMask(), EditorImageTable[i].bMask != 0) << i;
  }
  const int blank[6][2] = {{768, 480}, {1024, 512}, {512, 512}, {2048, 512}, {960, 48}, {1024, 64}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(EditorPicture(32 + k).m_nWidth, blank[k][0]) << 32 + k;
    EXPECT_EQ(EditorPicture(32 + k).m_nHeight, blank[k][1]) << 32 + k;
  }
  // The sample's world map has no background picture: entry 19 stays empty, without a message.
  EXPECT_TRUE(ProjectWorldMap().m_strBackImage.empty());
  EXPECT_EQ(EditorPicture(IMG_WORLD_BACK).m_hDC, nullptr);
  EXPECT_TRUE(boxes->texts.empty());
  EXPECT_EQ(StageEdit().m_bStageOpen, 0);
}

TEST_F(ProjectLoadTest, OverviewSheetsHoldTheColumnsAtTheirOffsets) {
  const std::uint32_t background = 0xFF00FF;  // the sample's transparent colour
  const DIB_CLASS& characters = EditorPicture(PIC_CHARA_SHEET);
  for (int k = 0; k < 8; ++k) {
    const DIB_CLASS& sheet = EditorPicture(IMG_CHARACTER + k);
    int coloured = ExpectRegionCopied(characters, 96 * k, 0, sheet, 0, 0, 48, 480, background);
    coloured += ExpectRegionCopied(characters, 96 * k + 48, 0, sheet, 0, 480, 48, 480, background);
    EXPECT_GT(coloured, 0) << "character sheet " << k;
  }
  const DIB_CLASS& effects = EditorPicture(PIC_EFFECT_SHEET);
  for (int k = 0; k < 8; ++k) {
    const DIB_CLASS& sheet = EditorPicture(IMG_EFFECT + k);
    int coloured = ExpectRegionCopied(effects, 128 * k, 0, sheet, 0, 0, 64, 512, background);
    coloured += ExpectRegionCopied(effects, 128 * k + 64, 0, sheet, 0, 512, 64, 512, background);
    EXPECT_GT(coloured, 0) << "effect sheet " << k;
  }
  const DIB_CLASS& chips = EditorPicture(PIC_MAPCHIP_SHEET);
  EXPECT_GT(ExpectRegionCopied(chips, 0, 0, EditorPicture(IMG_MAPCHIP), 0, 0, 256, 512, background) +
                ExpectRegionCopied(chips, 256, 0, EditorPicture(IMG_MAPCHIP), 0, 512, 256, 512, background),
            0);
  const DIB_CLASS& events = EditorPicture(PIC_EVENT_SHEET);
  int coloured = 0;
  for (int x = 0; x <= 960; x += 64) {
    coloured += ExpectRegionCopied(events, x, 0, EditorPicture(IMG_EVENT), x, 0, 32, 512, background);
    coloured += ExpectRegionCopied(events, x + 32, 0, EditorPicture(IMG_EVENT), x, 512, 32, 512, background);
  }
  EXPECT_GT(coloured, 0);
}

// Only the pictures the first window draws are decoded at load: the first request for any
// other loads them all, once, with the overview sheets.
TEST_F(ProjectLoadTest, PicturesTheFirstWindowDoesNotDrawAreLoadedWhenFirstAskedFor) {
  ASSERT_TRUE(EditorPicturesPutOff());
  for (int i : {+IMG_MAPCHIP, +IMG_MAPCHARA, +IMG_ACCESSORY}) EXPECT_NE(EditorPicture(i).m_hDC, nullptr) << i;
  EXPECT_TRUE(EditorPicturesPutOff());
  EXPECT_NE(EditorPicture(IMG_EFFECT + 7).m_hDC, nullptr);
  EXPECT_FALSE(EditorPicturesPutOff());
  EXPECT_FALSE(LoadPutOffEditorPictures());
  for (int i : {+IMG_CHARACTER, IMG_CHARACTER + 7, +IMG_CHARACTER_COLOR, +IMG_EVENT, +IMG_SYMBOL, +IMG_EFFECT,
                +IMG_WORLD_MAPCHIP, PIC_CHARA_SHEET, PIC_EVENT_SHEET})
    EXPECT_NE(EditorPicture(i).m_hDC, nullptr) << i;
}

TEST_F(ProjectLoadTest, ThePutOffLoadCanBeRunAheadOfAnyRequest) {
  ASSERT_TRUE(LoadPutOffEditorPictures());
  EXPECT_FALSE(EditorPicturesPutOff());
  EXPECT_NE(EditorPicture(IMG_CHARACTER + 2).m_hDC, nullptr);
  EXPECT_EQ(EditorPicture(PIC_MAPCHIP_SHEET).m_nWidth, 512);
}

class CommonVariableCountTest : public EditorProjectTest, public ::testing::WithParamInterface<int> {
 protected:
  void ChangeProject() override {
    InitDataVersionState(0);
    VECTOR_CLASS<cGValInfo> names(static_cast<std::size_t>(GetParam()));
    names[1].m_strName = "所持金";
    names.back().m_strName = "最後";
    ASSERT_TRUE(SaveVectorFile(names, ProjectPaths[kPathGValInfo]));
  }
};

TEST_P(CommonVariableCountTest, ListHoldsExactlyOneThousandNames) {
  ASSERT_EQ(CommonVariableList().count(), kGValInfoCount);
  EXPECT_EQ(CommonVariableList()[1].m_strName, "所持金");
  // 999 names: the last one read stays and the thousandth is empty; 1001: the surplus is gone.
  EXPECT_EQ(CommonVariableList()[998].m_strName, GetParam() == 999 ? "最後" : "");
  EXPECT_EQ(CommonVariableList()[999].m_strName, "");
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, CommonVariableCountTest, ::testing::Values(999, 1001));

class EventPaletteFallbackTest : public EditorProjectTest {
 protected:
  void ChangeProject() override {
    fs::remove(HostPath(ProjectPaths[kPathEventPalette]));
    fs::remove(HostPath("data\\plt\\default.plt"));
    if (!withDefaultFile) return;
    InitDataVersionState(0);
    VECTOR_CLASS<cEvent> palette(2);
    palette[0].m_strName = "宝箱";
    palette[1].m_strName = "扉";
    fs::create_directories(HostPath("data\\plt"));
    ASSERT_TRUE(SaveVectorFile(palette, "data\\plt\\default.plt"));
  }
  bool withDefaultFile = false;
};

TEST_F(EventPaletteFallbackTest, MissingPaletteGivesOneDefaultEvent) {
  ASSERT_EQ(EventPalette().count(), 1);
  EXPECT_EQ(EventPalette()[0].m_strName, "デフォルト");
  EXPECT_TRUE(boxes->texts.empty());
}

class EventPaletteDefaultFileTest : public EventPaletteFallbackTest {
 protected:
  void SetUp() override {
    withDefaultFile = true;
    EventPaletteFallbackTest::SetUp();
  }
};

TEST_F(EventPaletteDefaultFileTest, MissingPaletteReadsTheDefaultPaletteFile) {
  ASSERT_EQ(EventPalette().count(), 2);
  EXPECT_EQ(EventPalette()[0].m_strName, "宝箱");
  EXPECT_EQ(EventPalette()[1].m_strName, "扉");
}

// Removes a picture from the copy before loading.
class MissingPictureTest : public EditorProjectTest {
 protected:
  MissingPictureTest() { loadAtSetUp = false; }
  void RemovePicture(const std::string& stem) {
    for (const char* extension : {".png", ".bmp"}) fs::remove(HostPath("image\\" + stem + extension));
  }
};

TEST_F(MissingPictureTest, MissingFirstCharacterSheetStopsStartUpWithBothMessages) {
  RemovePicture("Character1");
  InitDataVersionState(0);
  fs::create_directories(HostPath("e_data"));
  cEditConfig config;
  config.m_strLastStage = "data\\stg\\Stage01.stg2";
  ASSERT_TRUE(config.SaveFile(ProjectPaths[kPathEditConfig]));
  const std::string configBefore = ReadHostFile(HostPath(ProjectPaths[kPathEditConfig]));
  ASSERT_FALSE(configBefore.empty());
  EXPECT_FALSE(LoadEditorProject());
  ASSERT_EQ(boxes->texts.size(), 3u);
  EXPECT_EQ(boxes->texts[0], "image\\Character1.png(または.bmp) が見つかりません！");
  EXPECT_EQ(boxes->texts[1], "image\\Character1.* が読み込めません！");
  EXPECT_EQ(boxes->texts[2], "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
  // The refused start wrote nothing: once repaired, the project opens on its last stage again.
  EXPECT_EQ(ReadHostFile(HostPath(ProjectPaths[kPathEditConfig])), configBefore);
  cEditConfig saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathEditConfig]));
  EXPECT_FALSE(saved.m_strLastStage.empty());
}

TEST_F(MissingPictureTest, MissingOptionalCharacterSheetIsNoError) {
  RemovePicture("Character3");
  RemovePicture("Character3_color");
  ASSERT_TRUE(LoadEditorProject());
  EXPECT_TRUE(boxes->texts.empty());
  EXPECT_EQ(EditorPicture(IMG_CHARACTER + 2).m_hDC, nullptr);
  EXPECT_NE(EditorPicture(IMG_CHARACTER + 1).m_hDC, nullptr);
}

// A required picture whose file is damaged still refuses the project at load, before any
// window, with the messages it always gave, though its decoding could otherwise wait.
TEST_F(MissingPictureTest, DamagedRequiredPictureStillRefusesTheProject) {
  const std::string sound = ReadHostFile(HostPath("image\\Effect3.png"));
  ASSERT_FALSE(sound.empty());
  std::string flipped = sound;
  flipped[sound.find("IDAT") + 40] ^= 0x10;
  const std::string damaged = "image\\Effect3.png が読み込めません！\nファイルが不正、もしくは対応していない形式です。";
  const struct {
    const char* what;
    std::string bytes;
    std::string named;  // the first box, naming the file's fault
  } cases[] = {
      {"cut short", sound.substr(0, sound.size() / 2), damaged},
      {"a byte changed", flipped, damaged},
      {"empty", "", "image\\Effect3.png はpngファイルではありません！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(HostPath("image\\Effect3.png"), std::ios::binary | std::ios::trunc) << c.bytes; }
    boxes->texts.clear();
    EXPECT_FALSE(LoadEditorProject());
    const std::vector<std::string> expected{
        c.named, "image\\Effect3.png(または.bmp) が見つかりません！", "image\\Effect3.* が読み込めません！",
        "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！"};
    EXPECT_EQ(boxes->texts, expected);
  }
}

// A file that is whole chunk by chunk but whose image data ends early gets by the look at load;
// its decoding on first use names it as the load always has and leaves its entry empty, while
// the other pictures of its load are there. A picture of the first window (decoded on a thread
// of its own) and one decoded after the first paint alike.
TEST_F(MissingPictureTest, PictureThatFailsToDecodeOnFirstUseIsNamedThen) {
  const struct {
    const char* stem;
    int entry;
    std::vector<int> loadedWithIt;
    bool restWaits;  // the pictures of the other load are still put off
  } cases[] = {
      {"Effect3", IMG_EFFECT + 2, {IMG_EFFECT + 3, IMG_EFFECT + 7, +IMG_SYMBOL, IMG_CHARACTER + 7, +PIC_EFFECT_SHEET}, false},
      {"MapChara", +IMG_MAPCHARA, {+IMG_MAPCHIP, +IMG_ACCESSORY}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    const std::string path = HostPath(std::string("image\\") + c.stem + ".png");
    const std::string sound = ReadHostFile(path);
    std::vector<PngChunk> chunks = SplitPng(sound);
    ASSERT_FALSE(chunks.empty());
    for (PngChunk& chunk : chunks)
      if (chunk.type == "IDAT") chunk.body.resize(chunk.body.size() / 2);
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << JoinPng(chunks); }
    boxes->texts.clear();
    ASSERT_TRUE(LoadEditorProject());
    EXPECT_TRUE(boxes->texts.empty());
    EXPECT_EQ(EditorPicture(c.entry).m_hDC, nullptr);
    const std::string name = std::string("image\\") + c.stem;
    const std::vector<std::string> expected{
        name + ".png が読み込めません！\nファイルが不正、もしくは対応していない形式です。",
        name + ".png(または.bmp) が見つかりません！", name + ".* が読み込めません！"};
    EXPECT_EQ(boxes->texts, expected);
    EXPECT_EQ(EditorPicturesPutOff(), c.restWaits);
    for (int i : c.loadedWithIt) EXPECT_NE(EditorPicture(i).m_hDC, nullptr) << i;
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << sound; }
  }
}

// Put-off loads kept side by side: asking for an entry runs only the load that fills it, once;
// running them all keeps their order; putting off anew drops what was pending.
TEST(PutOffPicturesTest, EachEntryRunsOnlyItsOwnLoadOnce) {
  std::vector<std::string> ran;
  PutOffEditorPictures({3, 4}, [&ran] { ran.push_back("a"); });
  PutOffMoreEditorPictures({5}, [&ran] { ran.push_back("b"); });
  PutOffMoreEditorPictures({6}, [&ran] { ran.push_back("c"); });
  EditorPicture(5);
  EditorPicture(5);
  EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(EditorPicturesPutOff());
  EXPECT_TRUE(LoadPutOffEditorPictures());
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_FALSE(EditorPicturesPutOff());
  EXPECT_FALSE(LoadPutOffEditorPictures());

  PutOffEditorPictures({7}, [&ran] { ran.push_back("dropped"); });
  PutOffEditorPictures({8}, [&ran] { ran.push_back("d"); });
  EditorPicture(7);
  EditorPicture(8);
  EXPECT_EQ(ran.back(), "d");
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "dropped"), 0);
  PutOffEditorPictures({}, nullptr);
  EXPECT_FALSE(EditorPicturesPutOff());
}

// The world map's background path comes from a project file: it is opened only inside the
// project folder, and a failure to load it never stops start-up.
class WorldBackTest : public EditorProjectTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void ChangeProject() override {
    InitDataVersionState(0);
    cWorldMap map;
    ASSERT_TRUE(map.LoadFile(ProjectPaths[kPathWorldMap]));
    map.m_strBackImage = GetParam();
    ASSERT_TRUE(map.SaveFile(ProjectPaths[kPathWorldMap]));
  }
};

TEST_P(WorldBackTest, RefusedOrFailedBackgroundLeavesEntryEmptyAndStartUpGoesOn) {
  EXPECT_EQ(EditorPicture(IMG_WORLD_BACK).m_hDC, nullptr);
  EXPECT_NE(EditorPicture(PIC_EVENT_SHEET).m_hDC, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paths, WorldBackTest,
                         ::testing::Values("..\\outside.png", "/etc/outside.png", "image\\NoSuchBack.*",
                                           "image\\NoSuchBack.png"));

TEST_F(ProjectLoadTest, WorldBackInsideTheProjectIsLoaded) {
  InitDataVersionState(0);
  ProjectWorldMap().m_strBackImage = "image\\WorldBack.*";
  ASSERT_TRUE(LoadEditorImages(ProjectWorldMap().m_strBackImage, RGB(255, 0, 255)));
  EXPECT_NE(EditorPicture(IMG_WORLD_BACK).m_hDC, nullptr);
}

TEST_F(ProjectLoadTest, ReopenLastStageOpensAStageOrLeavesABlankOne) {
  ASSERT_TRUE(fs::exists(HostPath("data\\stg")));
  std::string stage;
  for (const auto& entry : fs::directory_iterator(HostPath("data\\stg")))
    if (entry.path().extension() == ".stg2") stage = "data\\stg\\" + entry.path().filename().string();
  ASSERT_FALSE(stage.empty());
  EXPECT_EQ(ReopenLastStage(stage), 1);
  EXPECT_EQ(StageEdit().m_bStageOpen, 1);
  EXPECT_EQ(StageEdit().m_strStagePath, stage);

  const cStage blank;
  for (const char* path : {"data\\stg\\Missing.stg2", "", "..\\elsewhere.stg2"}) {
    EXPECT_EQ(ReopenLastStage(path), 0) << path;
    EXPECT_EQ(StageEdit().m_bStageOpen, 0);
    EXPECT_TRUE(StageEdit().m_strStagePath.empty());
  }
  EXPECT_EQ(ProjectStage().m_nWidth, blank.m_nWidth);
  EXPECT_EQ(ProjectStage().m_nHeight, blank.m_nHeight);
}

// A last stage that is there but cannot be opened (linked outside the project, the file itself
// or its folder; damaged) is named in a box with the reason, and remembered so that the quit
// keeps it; a stage that is gone is let go with its report line only.
TEST_F(ProjectLoadTest, LastStageThatCannotBeOpenedIsNamedAndKept) {
  std::string stage;
  for (const auto& entry : fs::directory_iterator(HostPath("data\\stg")))
    if (entry.path().extension() == ".stg2") stage = "data\\stg\\" + entry.path().filename().string();
  ASSERT_FALSE(stage.empty());
  InstallEditorFileRules();  // record files read whole, as the Editor reads them
  TempFolder outside;  // the current folder again after the test's own
  fs::current_path(folder->path());
  fs::copy_file(HostPath(stage), outside.path() + "/Out.stg2");
  fs::create_directory(outside.path() + "/stg");
  fs::copy(HostPath("data\\stg"), outside.path() + "/stg", fs::copy_options::recursive);

  struct Case {
    const char* what;
    std::function<std::string()> prepare;  // answers the path to reopen
    std::string reason;                    // empty: no box
  } cases[] = {
      {"file linked outside",
       [&] {
         fs::create_symlink(outside.path() + "/Out.stg2", HostPath("data\\stg\\Linked.stg2"));
         return std::string("data\\stg\\Linked.stg2");
       },
       "プロジェクトのフォルダの外にあるファイルです。"},
      {"damaged (bytes after its end)",
       [&] {
         fs::copy_file(HostPath(stage), HostPath("data\\stg\\Damaged.stg2"));
         std::ofstream(HostPath("data\\stg\\Damaged.stg2"), std::ios::binary | std::ios::app) << "tail";
         return std::string("data\\stg\\Damaged.stg2");
       },
       "ファイルが壊れているか、途中で切れています。"},
      {"missing", [] { return std::string("data\\stg\\Missing.stg2"); }, ""},
      {"stage folder linked outside",
       [&] {
         fs::rename(HostPath("data\\stg"), HostPath("data\\stg_inside"));
         fs::create_directory_symlink(outside.path() + "/stg", HostPath("data") + "/stg");
         return stage;
       },
       "プロジェクトのフォルダの外にあるファイルです。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = c.prepare();
    boxes->texts.clear();
    EXPECT_EQ(ReopenLastStage(path), 0);
    EXPECT_EQ(StageEdit().m_bStageOpen, 0);
    if (c.reason.empty()) {
      EXPECT_TRUE(boxes->texts.empty());
      EXPECT_TRUE(UnopenedLastStage().empty());
      continue;
    }
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0], "前回のステージ " + path + " を開けませんでした！\n" + c.reason + "\nステージを開かずに始めます。");
    EXPECT_EQ(UnopenedLastStage(), path);
  }
  // A stage that opens forgets the one that did not.
  fs::remove(HostPath("data") + "/stg");
  fs::rename(HostPath("data\\stg_inside"), HostPath("data\\stg"));
  EXPECT_EQ(ReopenLastStage(stage), 1);
  EXPECT_TRUE(UnopenedLastStage().empty());
  RemoveEditorFileRules();
}

// The designer's transparent colour is red: red pixels are background, blue ones are not.
TEST(EditorTransColorTest, MasksTheSystemRecordsColourNotItsMirror) {
  TempFolder folder;
  const std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  folder.WriteBytes("pair.bmp", MakeBmp(2, 1, 24, {red, blue}));
  SetTransColor(EditorTransColor(255, 0, 0));
  DIB_CLASS surface;
  ASSERT_TRUE(surface.LoadPictureFile("pair.bmp", 24, 1));
  SetTransColor(0);
  EXPECT_TRUE(MaskClear(surface, 0, 0));
  EXPECT_FALSE(MaskClear(surface, 1, 0));
}

}  // namespace
