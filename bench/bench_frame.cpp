// Cost of one map-scene-sized frame on the canvas: a full-screen background and 400 keyed
// 48 x 48 sprites, drawn one call each or through the sprite batch, then presented.

#include "game/render/DD_CONTEXT.h"
#include "game/render/draw_batch.h"
#include "game/render/draw_blit.h"
#include "game/render/renderer_device.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/sys/crt_rand.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP whose pixels come from `color(x, y)`.
template <class Color>
void WriteBmp(const std::string& path, int w, int h, Color color) {
  int stride = (w * 3 + 3) / 4 * 4;
  std::string s = "BM";
  Put32(s, static_cast<std::uint32_t>(54 + stride * h));
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<std::uint32_t>(w));
  Put32(s, static_cast<std::uint32_t>(h));
  Put32(s, 1 | (24 << 16));
  for (int i = 0; i < 6; ++i) Put32(s, 0);
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = color(x, y);
      row += {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF)};
    }
    row.resize(static_cast<std::size_t>(stride), '\0');
    s += row;
  }
  std::ofstream(path, std::ios::binary) << s;
}

struct Scene {
  DD_SURFACE background;
  DD_SURFACE sprite;
  std::vector<int> x, y;
  int frames = 0;

  Scene() {
    auto dir = std::filesystem::temp_directory_path() / "dravenfold-bench-frame";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    WriteBmp("back.bmp", 640, 480, [](int x, int y) { return 0xFF000000u | (x << 8) | y; });
    // A round sprite: the corners hold the transparent colour.
    WriteBmp("sprite.bmp", 48, 48, [](int x, int y) {
      int dx = x - 24, dy = y - 24;
      return dx * dx + dy * dy > 22 * 22 ? 0xFFFF00FFu : 0xFF30A050u;
    });
    DDInit(nullptr, 640, 480, 32, false, true, nullptr, nullptr, 0);
    DDSetTransmit(255, 0, 255);
    DDCreateSurfaceFromFile(&background, "back.bmp", 0, 32, 0, 0, 0, 0, 0, 0, 0);
    DDCreateSurfaceFromFile(&sprite, "sprite.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0);
    crt::srand(1);
    for (int i = 0; i < 400; ++i) {
      x.push_back(crt::rand() % 640 - 24);
      y.push_back(crt::rand() % 480 - 24);
    }
  }
  ~Scene() {
    DDReleaseSurface(&background);
    DDReleaseSurface(&sprite);
    DDUnInit();
  }

  void Frame(bool batched) {
    // The first sprite moves one pixel to and fro, so no frame repeats the last one (a repeated
    // frame is not drawn again).
    x[0] += (++frames & 1) ? 1 : -1;
    DD_SURFACE* back = &g_DD.sdBackBuffer;
    DDBltFast(back, 0, 0, 640, 480, &background, 0, 0, 0);
    if (batched) DDBatchBegin(0);
    for (std::size_t i = 0; i < x.size(); ++i) DDBltFast(back, x[i], y[i], 48, 48, &sprite, 0, 0, 1);
    if (batched) DDBatchEnd();
    DDEndScene();
    lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
};

void BM_MapFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Frame(state.range(0) != 0);
  benchmark::DoNotOptimize(g_DD.sdBackBuffer.lpDT);
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
