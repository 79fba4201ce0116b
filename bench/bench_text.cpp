// Cost of text on the canvas: a message window of 4 lines x 20 Japanese characters in the
// 16-pixel font, and a full screen of 40 x 30 cells, with the glyphs already cached.

#include "game/render/DD_CONTEXT.h"
#include "game/render/renderer_device.h"
#include "game/text/Font.h"
#include "platform/gfx/IDirect3DDevice9.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Lines(int lines, int perLine) {
  static const char* const kChars[] = {"あ", "い", "勇", "者", "剣", "魔", "法", "の", "世", "界"};
  std::string text;
  for (int l = 0; l < lines; ++l) {
    if (l) text += "\n";
    for (int c = 0; c < perLine; ++c) text += kChars[(l * 7 + c) % 10];
  }
  return text;
}

void BM_DrawText(benchmark::State& state) {
  DDInit(nullptr, 640, 480, 32, false, true, nullptr, nullptr, 0);
  Font font;
  font.Create("IPAGothic", 0, 16, 16, 16, 0xFFFAFAFAu, 6, 1, 0xFFFAFAFAu, 10);
  std::string text = state.range(0) ? Lines(30, 40) : Lines(4, 20);
  font.DrawText(&g_DD.sdBackBuffer, 0, 0, text.c_str());
  for (auto _ : state) {
    font.DrawText(&g_DD.sdBackBuffer, 0, 0, text.c_str());
    DDEndScene();
    lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  }
  font.Release();
  DDUnInit();
}
BENCHMARK(BM_DrawText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
