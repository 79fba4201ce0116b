/*
 * Brings the global renderer up before each test and takes it down afterwards, over files that the
 * test writes into a temporary folder. Start can be called again in mid-test, since it first shuts
 * down whatever is running. Pixels are read straight from the surfaces behind the descriptors.
 */
#include "tests/game/renderer_fixture.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/renderer_device.h"
#include "game/render/startup_pictures.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "tests/support/image_files.h"

#include <algorithm>

void RendererTest::SetUp() {
  folder = std::make_unique<TempFolder>();
  report = std::make_unique<ReportCapture>();
  ASSERT_TRUE(Start(32, false, true));
}

void RendererTest::TearDown() {
  AbandonStartupPictures();
  // Surfaces are released while the renderer still exists; only then is it shut down and its
  // global state replaced.
  for (DD_SURFACE& sd : owned) DDReleaseSurface(&sd);
  DDUnInit();
  g_DD = DD_RENDERER();
  report.reset();
  folder.reset();
}

bool RendererTest::Start(int colorBits, bool vsync, bool windowed) {
  DDUnInit();
  g_DD = DD_RENDERER();
  // Cleared so that no picture descriptor still refers to a surface of the previous renderer.
  for (DD_SURFACE& sd : images) sd = DD_SURFACE();
  if (!DDInit(nullptr, 640, 480, colorBits, vsync, windowed, images, ImageTable, kImageCount))
    return false;
  DDSetTransmit(255, 0, 255);
  return true;
}

void RendererTest::WriteFile(const std::string& path, const std::string& bytes) {
  std::string host = path;
  std::replace(host.begin(), host.end(), '\\', '/');
  folder->WriteBytes(host, bytes);
}

void RendererTest::LoadBmp(DD_SURFACE& sd, const std::string& path, int w, int h,
                           const std::vector<std::uint32_t>& pixels, int colorKey) {
  WriteFile(path, MakeBmp(w, h, 24, pixels));
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, path, colorKey, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0);
}

void RendererTest::WriteStartupFiles(const std::string& skip) {
  for (int index : StartupImages) {
    std::string name = ImageTable[index].szFileName;
    // `skip` is compared before the ending changes, so it must be spelled as in the table. The
    // last character is then replaced by the real extension: a name ending in ".x" would end in
    // ".png".
    if (name == "E" || name == skip) continue;
    name.replace(name.size() - 1, 1, index % 2 ? "png" : "bmp");
    std::vector<std::uint32_t> pixels(96 * 48, 0xFF000000u);
    WriteFile(name, index % 2 ? MakePng(96, 48, 24, pixels) : MakeBmp(96, 48, 24, pixels));
  }
}

DD_SURFACE& RendererTest::New() {
  // A deque keeps earlier references valid as it grows at the end, so a test may hold several
  // descriptors.
  owned.emplace_back();
  return owned.back();
}

std::uint32_t RendererTest::Screen(int x, int y) const {
  return g_DD.sdBackBuffer.lpDT->lpSurface->Pixel(x, y);
}

std::uint32_t RendererTest::Texel(const DD_SURFACE& sd, int x, int y) {
  return sd.lpDT->lpSurface->Pixel(x, y);
}

bool RendererTest::ReportHas(const std::string& line) const {
  auto lines = report->Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
