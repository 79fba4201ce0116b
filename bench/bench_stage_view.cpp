// Redrawing the main window's whole view (640 x 480) of a 64 x 64 stage with 100 placed enemies
// and 200 events, every layer on.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_view.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"

#include <benchmark/benchmark.h>

namespace {

// Fills four picture slots through Blank, builds a stage with its record lists in memory, and
// times DrawStageView on one 24-bit surface. The view input holds pointers to these local objects,
// so they must all outlive the loop.
void Blank(int index, int width, int height, int mask) {
  PIC_LOAD_INFO request;
  request.strFile = "E";
  request.nWidth = width;
  request.nHeight = height;
  request.bMask = mask;
  EditorPicture(index).LoadPicture(request);
}

void BM_RedrawStageView(benchmark::State& state) {
  Blank(0, 256, 512, 0);
  Blank(1, 128, 640, 1);
  Blank(18, 1024, 1024, 1);
  Blank(31, 32, 96, 1);
  VECTOR_CLASS<cLand> lands(16);
  for (int i = 0; i < 16; ++i) lands[static_cast<std::size_t>(i)].m_nChip = i;
  VECTOR_CLASS<cClass> classes(3);
  VECTOR_CLASS<cEnemy> enemies(3);
  // Placed enemies alternate between records 1 and 2, so two classes are in use, one with its own
  // graphic.
  enemies[1].m_nClass = 1, enemies[2].m_nClass = 2;
  classes[2].m_nGraphic = 7;
  cStage stage;
  stage.ResizeMap(kMaxStageSide, kMaxStageSide);
  // Chips cycle through 0 to 15, which matches the 16 lands above.
  for (std::size_t i = 0; i < stage.m_Chips.size(); ++i) stage.m_Chips[i] = static_cast<int>(i % 16);
  stage.m_PutEnemy.resize(100);
  for (int k = 0; k < 100; ++k) {
    cPutEnemy& put = stage.m_PutEnemy[static_cast<std::size_t>(k)];
    put.m_nEnemy = 1 + k % 2;
    // Keeps every enemy inside the visible 20 x 15 cells. The pattern repeats after 20, so k = 0
    // and k = 20 both give (0, 0) and five enemies share each cell used.
    put.m_nX = (k * 7) % 20, put.m_nY = (k * 3) % 15;
  }
  cEvent event;
  event.m_Pages[0].m_nGraphic = 5;
  for (int k = 0; k < 200; ++k) stage.PutEvent(event, (k * 11) % 64, (k * 5) % 64);
  stage.m_GroupPos[1].m_Cells.push_back(MapPos(2, 2));
  stage.m_nStartGroup = 1;
  STAGE_EDIT edit;
  edit.m_bStageOpen = 1;
  DIB_CLASS surface;
  surface.Create(640, 480, 24, 0);
  StageViewInput input;
  input.stage = &stage;
  input.lands = &lands;
  input.enemies = &enemies;
  input.classes = &classes;
  input.pictures = {&EditorPicture(0), &EditorPicture(1), &EditorPicture(31)};
  input.edit = &edit;
  input.cursor = MapPos(3, 3);
  for (auto _ : state) {
    DrawStageView(surface, input);
    // Keeps the compiler from treating the drawn pixels as unused.
    benchmark::DoNotOptimize(surface.m_pBits);
  }
}
BENCHMARK(BM_RedrawStageView)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
