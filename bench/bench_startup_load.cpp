// What the Game loads at start-up, on a copy of the generated sample project and without a
// window: the project records (media lists, system record, System.ini), the 48 start-up
// images with the tinted window skin and the grey map characters, the five fonts, the key
// configuration and option, the unit lists with their classes applied, the world map and the
// opening event, and the character textures. The font library's and the sound devices' own
// start (fontconfig's first scan, SDL audio, the synthesiser) are not part of it: the fonts are
// created once before timing starts, and no sound device is opened.
//
// Each phase has its own benchmark so that the whole figure can be split up; BM_StartUpLoad is
// all of them in start-up order.
//
// Where the time goes: most of it is the pictures, about 22 M pixels (the sixteen 960 x 960
// character sheets and eight 512 x 1024 effect sheets are the size their formats require), then
// the fonts (their work surfaces and faces, about 2 ms) and the character textures (about 1.5 ms).
// The image list decodes its files ahead on up to eight worker threads while the loader creates
// the textures in order, and a texture of the image's size takes the decoded, already keyed
// pixels without a copy. On the workers: undoing the PNG row filters (on SSE2; Paeth rows two at
// a time, one pixel after another), making pixel words, and the kernel's first touch of the
// fresh pixel memory (some 90 MB, the large buffers in huge pages where the kernel gives them;
// nothing fills it with zeros first). These are bound by memory more than by arithmetic:
// wider steps for the words only moved the waiting elsewhere. Inflating, through libdeflate, is a
// few per cent. On the loader's thread: waiting for the workers and the texture records; the
// grey map characters and the window tint are made there while later files still decode. The
// process-time column counts every thread, so it is several times the real time.

#include "game/app/project_load.h"
#include "game/core/SystemIniSettings.h"
#include "game/input/KeyConfig.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/chara_textures.h"
#include "game/render/renderer_device.h"
#include "game/render/screen_tables.h"
#include "game/render/startup_pictures.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "game/text/Font.h"
#include "game/user/cOption.h"
#include "shared/files/data_version.h"
#include "shared/files/record_file.h"
#include "shared/project/project_paths.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/font_names.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

DD_SURFACE gImages[kImageCount];

// Copies the sample into a private folder and works there.
bool EnterSampleCopy() {
  static bool entered = [] {
    namespace fs = std::filesystem;
    fs::path target = fs::temp_directory_path() / ("dravenfold_bench_startup_" + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(target, error);
    fs::copy(DRAVENFOLD_SAMPLE_FOLDER, target, fs::copy_options::recursive, error);
    if (error) {
      std::fprintf(stderr, "cannot copy the sample: %s\n", error.message().c_str());
      return false;
    }
    fs::remove_all(target / "user_data", error);
    fs::current_path(target);
    std::atexit([] {
      std::error_code ignored;
      fs::path here = fs::current_path(ignored);
      fs::current_path(fs::temp_directory_path(), ignored);
      fs::remove_all(here, ignored);
    });
    InitDataVersionState(1);
    return true;
  }();
  return entered;
}

bool StartRenderer() {
  static bool started = [] {
    if (!DDInit(nullptr, 640, 480, 32, false, true, gImages, ImageTable, kImageCount)) return false;
    for (int slot = 13; slot <= 43; slot += 2) gImages[slot].lpMirror = &gImages[slot - 1];
    return true;
  }();
  return started;
}

bool LoadRecords() {
  if (!LoadProjectRecords()) return false;
  SystemIniSettings settings;
  std::vector<SystemIniKey> keys = SystemIniKeysFrom(CurrentSystem().m_Ini);
  SetSystemIniDefaults(settings, keys);
  if (!LoadSystemIni("System.ini", settings, keys)) SetSystemIniDefaults(settings, keys);
  return true;
}

bool LoadPictures() {
  const cSystem& system = CurrentSystem();
  DDSetTransmit(system.m_byTransparentR, system.m_byTransparentG, system.m_byTransparentB);
  return LoadStartupPictures(gImages, system.m_nWindowColor, system.m_nWindowBrightness, system.m_nWindowAlpha);
}

void ReleasePictures() {
  for (DD_SURFACE& sd : gImages) DDReleaseSurface(&sd);
}

bool CreateGameFonts() {
  int font = CurrentSystem().m_nFont;
  if (font < 0 || font >= kFontNameCount) font = 0;
  for (FONT_TABLE& row : FontTable) {
    std::strncpy(row.szFace, FontNames[font], sizeof row.szFace - 1);
    row.szFace[sizeof row.szFace - 1] = '\0';
  }
  if (!CreateFonts(g_Fonts, FontTable, kFontCount)) return false;
  g_Fonts[2].m_bCentre = CurrentSystem().m_bEvenCharSpacing;
  return true;
}

void ReleaseFonts() {
  for (Font& font : g_Fonts) font.Release();
}

void LoadUserFiles() {
  LoadFresh(GameOption(), ProjectPaths[kPathOption]);
  KeyConfig config;
  if (!LoadKeyConfig(ProjectPaths[kPathKeyConfig], config)) SetDefaultKeyConfig(config);
  benchmark::DoNotOptimize(config);
}

bool LoadUnits() {
  if (!LoadUnitLists()) return false;
  PrepareUnits();
  return LoadWorldMapAndStartEvent();
}

// Everything that the phases need loaded before them, once; false with an error on failure.
bool Prepare(benchmark::State& state) {
  if (!EnterSampleCopy() || !StartRenderer() || !LoadRecords() || !LoadUnits()) {
    state.SkipWithError("the sample project did not load");
    return false;
  }
  static bool fontsStarted = CreateGameFonts();  // the font library's own start, untimed
  if (!fontsStarted) {
    state.SkipWithError("the fonts were not created");
    return false;
  }
  return true;
}

void BM_Records(benchmark::State& state) {
  if (!Prepare(state)) return;
  for (auto _ : state)
    if (!LoadRecords()) state.SkipWithError("records");
}

void BM_Pictures(benchmark::State& state) {
  if (!Prepare(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    ReleasePictures();
    state.ResumeTiming();
    if (!LoadPictures()) state.SkipWithError("pictures");
  }
}

void BM_Fonts(benchmark::State& state) {
  if (!Prepare(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    ReleaseFonts();
    state.ResumeTiming();
    if (!CreateGameFonts()) state.SkipWithError("fonts");
  }
}

void BM_UserFiles(benchmark::State& state) {
  if (!Prepare(state)) return;
  for (auto _ : state) LoadUserFiles();
}

void BM_UnitListsWorldMapAndOpeningEvent(benchmark::State& state) {
  if (!Prepare(state)) return;
  for (auto _ : state)
    if (!LoadUnits()) state.SkipWithError("unit lists");
}

void BM_CharaTextures(benchmark::State& state) {
  if (!Prepare(state) || !LoadPictures()) return;
  for (auto _ : state) {
    state.PauseTiming();
    ReleaseCharaTextures();
    state.ResumeTiming();
    BuildCharaTextures();
  }
}

void BM_StartUpLoad(benchmark::State& state) {
  if (!Prepare(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    ReleaseCharaTextures();
    ReleaseFonts();
    ReleasePictures();
    state.ResumeTiming();
    bool ok = LoadRecords() && LoadPictures() && CreateGameFonts();
    LoadUserFiles();
    ok = ok && LoadUnits();
    BuildCharaTextures();
    if (!ok) state.SkipWithError("start-up load");
  }
}

constexpr int kRepetitions = 9;

BENCHMARK(BM_Records)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly()->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Pictures)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly()->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Fonts)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly()->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_UserFiles)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly()->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_UnitListsWorldMapAndOpeningEvent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_CharaTextures)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly()->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->DisplayAggregatesOnly()->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
