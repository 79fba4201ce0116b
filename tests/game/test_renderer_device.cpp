// The renderer's device: start-up and its report lines, scenes, the frame pacer on a fake
// clock, presenting and a lost device, the display report, and the image table's start-up
// loading with required and optional images.

#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/display_report.h"
#include "game/render/draw_blit.h"
#include "game/render/draw_fill.h"
#include "game/render/renderer_device.h"
#include "game/render/startup_pictures.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/present_sink.h"
#include "platform/sys/clock.h"
#include "tests/game/renderer_fixture.h"
#include "tests/support/image_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

namespace {

class FakeClock {
 public:
  FakeClock() {
    SetClockOverride([this] { return now; }, [this](DWORD ms) { now += ms; ++sleeps; });
  }
  ~FakeClock() { SetClockOverride(nullptr, nullptr); }
  DWORD now = 1000;
  int sleeps = 0;
};

using DeviceStartTest = RendererTest;

TEST_F(DeviceStartTest, StartWritesTheDeviceLinesAndBuildsTheScreens) {
  EXPECT_TRUE(ReportHas("Device HAL-HARD"));
  EXPECT_TRUE(ReportHas("X8R8G8B8"));
  EXPECT_TRUE(g_DD.bInitOnce);
  EXPECT_EQ(g_DD.sdBackBuffer.szSurfaceType, "BackBuffer");
  EXPECT_EQ(g_DD.sdVirBackBuffer.szSurfaceType, "VirBackBuffer");
  EXPECT_EQ(g_DD.sdWorkSD.szSurfaceType, "WorkSD");
  EXPECT_EQ(g_DD.sdBackBuffer.lpDT->nId, 0);
  EXPECT_EQ(g_DD.sdVirBackBuffer.lpDT->nId, 1);
  EXPECT_EQ(lpDTCon->lpRestTarget, &g_DD.sdVirBackBuffer);
  EXPECT_EQ(lpDTCon->nNextSurfaceId, 3);
}

TEST_F(DeviceStartTest, ScreenDepthsChooseTheirFormats) {
  struct Case {
    int bits;
    bool windowed;
    bool starts;
    D3DFORMAT format;
    const char* line;
  } cases[] = {
      {16, true, true, D3DFMT_A1R5G5B5, "A1R5G5B5"},
      {16, false, true, D3DFMT_R5G6B5, "R5G6B5"},
      {32, false, true, D3DFMT_X8R8G8B8, "X8R8G8B8"},
      {24, true, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Start(c.bits, false, c.windowed), c.starts) << c.bits;
    if (!c.starts) {
      EXPECT_EQ(lpDTCon, nullptr);
      continue;
    }
    EXPECT_EQ(lpDTCon->fmtBackBuffer, c.format);
    EXPECT_TRUE(ReportHas(c.line));
  }
  ASSERT_TRUE(Start(16, false, false));
  EXPECT_EQ(PackScreenColor(0xFFFF8000u), (31u << 11) | (31u << 5));  // 128 x 63 / 255 = 31
  ASSERT_TRUE(Start(16, false, true));
  EXPECT_EQ(PackScreenColor(0xFFFF8000u), 0x8000u | (31u << 10) | (15u << 5));
}

TEST_F(DeviceStartTest, VSyncIsGivenUpWhenTheDisplayIsNot60Hz) {
  SetAdapterRefreshRate(75);
  ASSERT_TRUE(Start(32, true, true));
  SetAdapterRefreshRate(60);
  EXPECT_TRUE(ReportHas("RefreshRate : 75"));
  EXPECT_TRUE(ReportHas("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！"));
  EXPECT_FALSE(g_DD.bVSync);
  EXPECT_EQ(lpDTCon->d3dpp.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  ASSERT_TRUE(Start(32, true, true));
  EXPECT_TRUE(g_DD.bVSync);
  EXPECT_EQ(lpDTCon->d3dpp.PresentationInterval, D3DPRESENT_INTERVAL_DEFAULT);
}

TEST_F(DeviceStartTest, BeginSceneTwiceOpensOneScene) {
  EXPECT_TRUE(DDBeginScene());
  EXPECT_TRUE(DDBeginScene());
  EXPECT_TRUE(lpDevice->InScene());
  DDEndScene();
  EXPECT_FALSE(lpDevice->InScene());
  EXPECT_FALSE(lpDTCon->bInScene);
  EXPECT_FALSE(ReportHas("BeginScene Err 8876086c"));
}

TEST_F(DeviceStartTest, RenderTargetsOnlyForRenderTargetDescriptors) {
  DD_SURFACE& system = New();
  ASSERT_TRUE(DDCreateSurface(&system, 4, 4, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  EXPECT_FALSE(DDSetRenderTarget(&system));
  EXPECT_FALSE(DDSetRenderTarget(nullptr));
  EXPECT_TRUE(DDSetRenderTarget(&g_DD.sdWorkSD));
}

TEST_F(DeviceStartTest, FramePacerPlacesFrameKAtKTimesTheInterval) {
  FakeClock clock;
  EXPECT_TRUE(IsD3DFrameDue(0));
  // 30 frames a second: frame k is due 33.3 k ms after the second's start.
  std::vector<DWORD> dueAt;
  for (int i = 0; i < 31; ++i) {
    while (!IsD3DFrameDue(30)) ++clock.now;
    dueAt.push_back(clock.now - 1000);
  }
  EXPECT_EQ(dueAt[0], 0u);
  EXPECT_EQ(dueAt[1], 34u);
  EXPECT_EQ(dueAt[3], 100u);
  EXPECT_EQ(dueAt[29], 967u);
  // The next second begins when this one ends: its frame 0 is due at 1000, not right after
  // frame 29 (which would show two frames back to back once a second).
  EXPECT_EQ(dueAt[30], 1000u);
}

TEST_F(DeviceStartTest, PresentWaitsForTheFrameAndHandsOverTheCanvas) {
  FakeClock clock;
  DDFillRect(&g_DD.sdBackBuffer, 0, 0, 640, 480, 0xFF336699u);
  std::uint32_t shown = 0;
  SetPresentSink([&](const std::uint32_t* argb, int, int, const FrameChange&) { shown = argb[640 * 10 + 10]; });
  EXPECT_TRUE(D3DPresent(60));
  EXPECT_TRUE(D3DPresent(60));
  EXPECT_EQ(clock.now, 1017u);
  EXPECT_EQ(clock.sleeps, 1) << "one sleep to the frame's deadline, not a sleep per millisecond";
  EXPECT_EQ(shown, 0xFF336699u);
  EXPECT_FALSE(lpDTCon->bInScene);
  lpDevice->SimulateDeviceLost(true);
  EXPECT_FALSE(D3DPresent(0));
  SetPresentSink(nullptr);
}

// VSync on (System.ini's "VSync=1"): the frame-rate pacer stands aside and the device's present
// waits for each refresh of the 60 Hz display, so a second of frames takes a second. The first
// present is shown at once.
TEST_F(DeviceStartTest, WithVSyncPresentsArePacedToTheDisplay) {
  ASSERT_TRUE(Start(32, true, true));
  ASSERT_TRUE(g_DD.bVSync);
  FakeClock clock;
  const DWORD start = clock.now;
  ASSERT_TRUE(D3DPresent(60));
  EXPECT_EQ(clock.now, start);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(D3DPresent(60));
  EXPECT_EQ(clock.now - start, 1000u);  // the 61st present on the 60th refresh after the first
  EXPECT_EQ(clock.sleeps, 60);
}

// Frames left out while the picture stands, with the frame pacer and with vertical sync: the
// slots pass at the moments MillisToFrameSlot gives, are taken once each, and the present after
// them comes at the moment a present every frame would have had at that frame, across the
// seconds' ends and for a rest of several seconds.
TEST_F(DeviceStartTest, FramesLeftOutTakeTheirSlotsAndThePresentsKeepTheirMoments) {
  for (bool vsync : {false, true}) {
    SCOPED_TRACE(vsync ? "vertical sync" : "frame pacer");
    std::vector<DWORD> everyFrame;
    {
      ASSERT_TRUE(Start(32, vsync, true));
      RestartFramePacing();
      FakeClock clock;
      for (int i = 0; i < 700; ++i) {
        ASSERT_TRUE(D3DPresent(60));
        everyFrame.push_back(clock.now);
      }
    }
    ASSERT_TRUE(Start(32, vsync, true));
    RestartFramePacing();
    FakeClock clock;
    EXPECT_EQ(TakePassedFrameSlots(60, 10), 0) << "no pacing before the first present";
    ASSERT_TRUE(D3DPresent(60));
    std::size_t frame = 0;
    for (int left : {1, 28, 29, 59, 61, 400}) {
      SCOPED_TRACE(left);
      const DWORD ms = MillisToFrameSlot(60, left);
      ASSERT_GT(ms, 0u);
      clock.now += ms - 1;
      EXPECT_EQ(TakePassedFrameSlots(60, left), left - 1);
      clock.now += 1;
      EXPECT_EQ(TakePassedFrameSlots(60, left), 1) << "the last slot, and only it";
      EXPECT_EQ(TakePassedFrameSlots(60, left), 0);
      frame += static_cast<std::size_t>(left) + 1;
      ASSERT_TRUE(D3DPresent(60));
      ASSERT_LT(frame, everyFrame.size());
      EXPECT_EQ(clock.now, everyFrame[frame]);
    }
  }
}

TEST_F(DeviceStartTest, FrameTimeIsMeasuredFromTheMark) {
  FakeClock clock;
  MarkFrameStart();
  clock.now += 12;
  EXPECT_EQ(GetFrameTime(1), 12u);
  clock.now += 5;
  EXPECT_EQ(GetFrameTime(0), 12u);
}

TEST_F(DeviceStartTest, DisplayReportDescribesTheDevice) {
  ASSERT_TRUE(WriteDisplayReport(1));
  std::string raw = report->Raw();
  const char* lines[] = {"Mode : Window\r\n", "Bpp : 32\r\n", "TextureMem : 512MB\r\n",
                         "---デバイス0\r\n", "TextureMaxSize : (8192,8192)\r\n",
                         "TextureMaxBlend : (2,2)\r\n", "D3DCAPS2_DYNAMICTEXTURES\r\n",
                         "AU-SU× AU-TE× \r\n", "DY-SU○ DY-TE○ \r\n", "RE-SU○ RE-TE○ \r\n",
                         "WR-SU？ WR-TE？ \r\n"};
  for (const char* line : lines) EXPECT_NE(raw.find(line), std::string::npos) << line;
  EXPECT_EQ(raw.find("D3DPTEXTURECAPS_POW2"), std::string::npos);
  EXPECT_EQ(raw.find("---デバイス1"), std::string::npos);
  std::FILE* none = nullptr;
  EXPECT_FALSE(WriteDxDiagReport(none, 1));
}

TEST(DdiVersion, LeadingDigitsOr99999) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"9", 9}, {"9.00.1234", 9}, {"12abc", 12}, {"abc", 99999}, {"", 99999}, {"0", 99999}};
  for (const Case& c : cases) EXPECT_EQ(ParseDdiVersion(c.text), c.value) << c.text;
  EXPECT_EQ(GetDdiVersion(), 9);
}

// The start-up list over a project folder that holds one file for every image of the list.
class StartupImagesTest : public RendererTest {
 protected:
  // The texels of a 96 x 48 picture, row by row.
  static std::vector<std::uint32_t> Texels96x48(const DD_SURFACE& sd) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 96; ++x) out.push_back(Texel(sd, x, y));
    return out;
  }
};

TEST_F(StartupImagesTest, LoadsEveryStartupImage) {
  WriteStartupFiles("");
  ASSERT_TRUE(LoadImages(images, StartupImages, kStartupImageCount));
  EXPECT_NE(images[6].lpDT->lpTexture, nullptr);
  EXPECT_EQ(images[49].nWidth, 512);
  EXPECT_EQ(images[49].nHeight, 640);
  EXPECT_EQ(images[13].nFrameWidth, 48);
  EXPECT_EQ(images[13].lpDT->lpTexture, nullptr);  // size only: linked as a mirror later
  EXPECT_EQ(images[13].nWidth, 96);
}

// The grey map characters and the tinted window skin are made while the list loads, as soon as
// their sources are there: the same pixels as when made after it.
TEST_F(StartupImagesTest, MadePicturesEqualThoseMadeAfterTheList) {
  WriteStartupFiles("");
  std::vector<std::uint32_t> pattern(96 * 48);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x030507u);
  for (const char* stem : {"image\\MapChara", "image\\Window"}) {
    WriteFile(std::string(stem) + ".png", MakePng(96, 48, 24, pattern));
    WriteFile(std::string(stem) + ".bmp", MakeBmp(96, 48, 24, pattern));
  }
  auto texels = [this](int index) { return Texels96x48(images[index]); };
  ASSERT_TRUE(LoadStartupPictures(images, 120, 20, 128));
  std::vector<std::uint32_t> grey = texels(49), skin = texels(6);
  EXPECT_NE(std::count(grey.begin(), grey.end(), 0u), static_cast<long>(grey.size())) << "grey map characters made";
  EXPECT_NE(skin, texels(7)) << "window skin tinted";
  MakeGreyMapChara(&images[49]);
  TintWindowImage(120, 20, 128);
  EXPECT_EQ(texels(49), grey);
  EXPECT_EQ(texels(6), skin);
}

TEST_F(StartupImagesTest, MissingOptionalImagesDoNotStopStartUp) {
  WriteStartupFiles("image\\Character2.*");
  EXPECT_TRUE(LoadImages(images, StartupImages, kStartupImageCount));
  EXPECT_EQ(images[14].lpDT->lpTexture, nullptr);
}

TEST_F(StartupImagesTest, MissingRequiredImagesStopStartUpWithTheLoadersMessage) {
  WriteStartupFiles("");
  const char* required[] = {"image/Window", "image/Character1", "image/MapChara"};
  for (const char* stem : required) {
    std::string png = folder->ReadBytes(std::string(stem) + ".png");
    std::string bmp = folder->ReadBytes(std::string(stem) + ".bmp");
    std::remove((folder->path() + "/" + stem + ".png").c_str());
    std::remove((folder->path() + "/" + stem + ".bmp").c_str());
    std::string name = std::string(stem) + ".*";
    std::replace(name.begin(), name.end(), '/', '\\');
    EXPECT_FALSE(LoadImages(images, StartupImages, kStartupImageCount)) << name;
    EXPECT_NE(report->Raw().find("エラー : " + name + " の読み込みに失敗！"), std::string::npos) << name;
    if (!png.empty()) folder->WriteBytes(std::string(stem) + ".png", png);
    if (!bmp.empty()) folder->WriteBytes(std::string(stem) + ".bmp", bmp);
  }
  EXPECT_TRUE(LoadImages(images, StartupImages, kStartupImageCount));
}

// The pictures the title shows, made before its first frame; every other start-up picture is
// made later (between the title's frames).
constexpr int kTitlePictures[] = {6, 7, 10, 11};

bool IsTitlePicture(int index) { return std::count(std::begin(kTitlePictures), std::end(kTitlePictures), index) > 0; }

// Made as the start-up list makes it: a texture, or for a measured-only row its size.
bool Made(const DD_SURFACE& sd, const IMAGE_ENTRY& e) {
  if (e.nSizeOnly) return sd.lpDT && sd.nWidth > 0;
  return sd.lpDT && sd.lpDT->lpTexture;
}

// Makes the pending pictures as the title's frames do until none is left; false when a making
// failed or the decoding never ended.
bool ContinueUntilDone() {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (StartupPicturesPending()) {
    if (!ContinueStartupPictures(4)) return false;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(StartupImagesTest, TheTitlesPicturesAreMadeFirstAndTheOthersBetweenFrames) {
  WriteStartupFiles();
  int allMade = 0;
  ASSERT_TRUE(BeginStartupPictures(images, 120, 20, 128, 2, [&allMade] { ++allMade; }));
  EXPECT_TRUE(StartupPicturesPending());
  for (int index : StartupImages) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Made(images[index], ImageTable[index]), IsTitlePicture(index));
  }
  const int skinId = images[6].lpDT->nId;
  EXPECT_EQ(allMade, 0);
  ASSERT_TRUE(ContinueUntilDone());
  EXPECT_EQ(allMade, 1);
  for (int index : StartupImages) EXPECT_TRUE(Made(images[index], ImageTable[index])) << index;
  EXPECT_EQ(images[6].lpDT->nId, skinId) << "the title's pictures are not made again";
  EXPECT_EQ(images[13].lpDT->lpTexture, nullptr) << "a mirror row is only measured";
  EXPECT_TRUE(ContinueStartupPictures(4));
  EXPECT_EQ(allMade, 1);
}

// Begin and Finish make each picture once, as many surfaces as the whole list in one go, with the
// same pixels.
TEST_F(StartupImagesTest, EachPictureIsMadeOnceWithThePixelsOfTheWholeList) {
  WriteStartupFiles();
  std::vector<std::uint32_t> pattern(96 * 48);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x030507u);
  for (const char* stem : {"image\\MapChara", "image\\Window", "image\\Effect3"})
    for (const char* ext : {".png", ".bmp"})
      WriteFile(std::string(stem) + ext, ext[1] == 'p' ? MakePng(96, 48, 24, pattern) : MakeBmp(96, 48, 24, pattern));
  auto texels = [this](int index) { return Texels96x48(images[index]); };
  int before = lpDTCon->nNextSurfaceId;
  ASSERT_TRUE(LoadImages(images, StartupImages, kStartupImageCount, [this](int index) {
    if (index == 49) MakeGreyMapChara(&images[49]);
    if (index == 7) TintWindowImage(120, 20, 128);
  }));
  const int wholeList = lpDTCon->nNextSurfaceId - before;
  std::vector<std::uint32_t> grey = texels(49), skin = texels(6), effect = texels(54);
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);
  before = lpDTCon->nNextSurfaceId;
  ASSERT_TRUE(BeginStartupPictures(images, 120, 20, 128, 0));
  ASSERT_TRUE(FinishStartupPictures());
  EXPECT_FALSE(StartupPicturesPending());
  EXPECT_EQ(lpDTCon->nNextSurfaceId - before, wholeList);
  EXPECT_EQ(texels(49), grey);
  EXPECT_EQ(texels(6), skin);
  EXPECT_EQ(texels(54), effect);
}

// A required picture that is missing ends the start before the title, as the whole list did; one
// whose file is there but cannot be decoded is found when it is made, and reported then with the
// same box; an optional one that fails is left without texture.
TEST_F(StartupImagesTest, AFailingPictureIsReportedWhereItIsFound) {
  std::string cut = MakePng(96, 48, 24, std::vector<std::uint32_t>(96 * 48, 0xFF102030u));
  cut = cut.substr(0, cut.size() / 2);  // the header reads, the pixels do not
  struct Case {
    const char* what;
    const char* skip;        // entry with no file
    const char* cutFile;     // file written cut short
    bool begins;             // BeginStartupPictures succeeds
    bool finishes;           // making the rest succeeds
    bool byFinish;           // the rest made by Finish rather than between frames
    const char* box;         // the loader's box, or ""
  } cases[] = {
      {"required, missing", "image\\Effect3.*", nullptr, false, false, false, "image\\Effect3.*"},
      {"title's, missing", "image\\Accessory.*", nullptr, false, false, false, "image\\Accessory.*"},
      {"required, cut", "", "image/Effect3.png", true, false, false, "image\\Effect3.*"},
      {"required, cut, made by Finish", "", "image/MapChara.png", true, false, true, "image\\MapChara.*"},
      {"optional, cut", "", "image/Character2.png", true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder->path() + "/image");
    WriteStartupFiles(c.skip);
    if (c.cutFile) {
      std::string stem = std::string(c.cutFile).substr(0, std::string(c.cutFile).size() - 4);
      std::filesystem::remove(folder->path() + "/" + stem + ".bmp");
      folder->WriteBytes(c.cutFile, cut);
    }
    const std::size_t from = report->Raw().size();
    auto reported = [this, from] { return report->Raw().substr(from); };
    const std::string box = std::string("エラー : ") + c.box + " の読み込みに失敗！";
    int allMade = 0;
    ASSERT_EQ(BeginStartupPictures(images, 0, 0, 255, 2, [&allMade] { ++allMade; }), c.begins);
    if (c.begins) {
      EXPECT_EQ(reported().find(box), std::string::npos) << "not reported before it is found";
      EXPECT_EQ(c.byFinish ? FinishStartupPictures() : ContinueUntilDone(), c.finishes);
    }
    EXPECT_FALSE(StartupPicturesPending());
    EXPECT_EQ(allMade, c.finishes ? 1 : 0);
    if (*c.box) {
      EXPECT_NE(reported().find(box), std::string::npos) << reported();
    } else {
      EXPECT_EQ(reported().find("の読み込みに失敗！"), std::string::npos) << reported();
      EXPECT_EQ(images[14].lpDT->lpTexture, nullptr);
    }
    for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);
  }
}

// The title's files decoded before the records (without the colour key, not known yet) make the
// same pictures, keyed, as the start's own decoding; a file missing then and written before the
// start is read by the loader, and one missing at the start is reported with the loader's box.
TEST_F(StartupImagesTest, TheTitlesPicturesDecodedAheadAreTheSame) {
  WriteStartupFiles();
  std::vector<std::uint32_t> pattern(96 * 48);
  for (std::size_t i = 0; i < pattern.size(); ++i)
    pattern[i] = i % 5 == 0 ? kKey : 0xFF000000u | static_cast<std::uint32_t>(i * 0x030507u);
  for (const char* stem : {"image\\Window", "image\\Symbol", "image\\Accessory", "image\\Title", "image\\GameMode"}) {
    WriteFile(std::string(stem) + ".png", MakePng(96, 48, 24, pattern));
    WriteFile(std::string(stem) + ".bmp", MakeBmp(96, 48, 24, pattern));
  }
  auto texels = [this](int index) { return Texels96x48(images[index]); };
  auto title = [&] {
    std::vector<std::vector<std::uint32_t>> made;
    for (int index : kTitlePictures) made.push_back(texels(index));
    return made;
  };
  ASSERT_TRUE(BeginStartupPictures(images, 120, 20, 128, 2));
  const auto plain = title();
  EXPECT_EQ(plain[2][0], 0u) << "the symbols are keyed";
  AbandonStartupPictures();
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);

  PrefetchTitlePictures();
  ASSERT_TRUE(BeginStartupPictures(images, 120, 20, 128, 2));
  EXPECT_EQ(title(), plain);
  ASSERT_TRUE(ContinueUntilDone());
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);

  const std::string symbols = folder->ReadBytes("image/Symbol.png");
  std::filesystem::remove(folder->path() + "/image/Symbol.png");
  std::filesystem::remove(folder->path() + "/image/Symbol.bmp");
  PrefetchTitlePictures();
  folder->WriteBytes("image/Symbol.png", symbols);
  ASSERT_TRUE(BeginStartupPictures(images, 120, 20, 128, 2));
  EXPECT_EQ(title(), plain) << "written after the decoding ahead began";
  AbandonStartupPictures();
  for (DD_SURFACE& sd : images) DDReleaseSurface(&sd);

  std::filesystem::remove(folder->path() + "/image/Accessory.png");
  std::filesystem::remove(folder->path() + "/image/Accessory.bmp");
  PrefetchTitlePictures();
  EXPECT_FALSE(BeginStartupPictures(images, 120, 20, 128, 2));
  EXPECT_NE(report->Raw().find("エラー : image\\Accessory.* の読み込みに失敗！"), std::string::npos);
  EXPECT_FALSE(StartupPicturesPending());
}

TEST_F(StartupImagesTest, AbandonedPicturesStayUnmade) {
  WriteStartupFiles();
  int allMade = 0;
  ASSERT_TRUE(BeginStartupPictures(images, 0, 0, 255, 2, [&allMade] { ++allMade; }));
  ASSERT_TRUE(ContinueStartupPictures(0));  // starts the decoding
  AbandonStartupPictures();
  EXPECT_FALSE(StartupPicturesPending());
  EXPECT_TRUE(ContinueStartupPictures(4));
  EXPECT_TRUE(FinishStartupPictures());
  EXPECT_EQ(allMade, 0);
  EXPECT_FALSE(Made(images[59], ImageTable[59])) << "the last of the list";
}

}  // namespace

namespace {

TEST_F(DeviceStartTest, SoftwareBlitOntoA16BitScreenPacksTheChannels) {
  ASSERT_TRUE(Start(16, false, true));
  DD_SURFACE& system = New();
  ASSERT_TRUE(DDCreateSurface(&system, 2, 1, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  DDFillRect(&system, 0, 0, 2, 1, 0xFFFF8000u);
  DDFillRect(&system, 1, 0, 1, 1, 0x00FFFFFFu);
  DDFillRect(&g_DD.sdBackBuffer, 0, 0, 4, 1, 0xFF0000FFu);
  DDBltFast(&g_DD.sdBackBuffer, 0, 0, 2, 1, &system, 0, 0, 1);
  // A1R5G5B5: red 31, green 128 x 31 / 255 = 15, read back as 15 x 255 / 31 rounded = 123.
  EXPECT_EQ(Screen(0, 0), 0xFFFF7B00u);
  EXPECT_EQ(Screen(1, 0), 0xFF0000FFu);
}

TEST_F(DeviceStartTest, ATextureThatCannotBeMadeEndsTheGame) {
  lpDTCon->strTextureFailure = "テクスチャの作成に失敗しました！";
  DD_SURFACE& huge = New();
  EXPECT_FALSE(DDCreateSurface(&huge, 20000, 20000, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  EXPECT_TRUE(ReportHas("このビデオカードでは横幅8192を超える画像はサポートされていません！"));
  EXPECT_TRUE(ReportHas("上記の理由でテクスチャの描画が失敗する可能性があります。(空)"));
  EXPECT_TRUE(ReportHas("VRAM不足のためシステムメモリにテクスチャを作成します。(空)"));
  EXPECT_TRUE(ReportHas("D3DXCreateTexture Err hr = 8876017c"));
  EXPECT_NE(report->Raw().find("エラー : テクスチャの作成に失敗しました！"), std::string::npos);
  ASSERT_EQ(report->closes().size(), 1u);
  EXPECT_EQ(report->closes()[0], CloseStyle::PostClose);
}

}  // namespace
