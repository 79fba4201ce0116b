/*
 * Builds the world map from constant tables: a character grid for the terrain, a chip list and a
 * site list. BuildSampleWorldMap resets a map, refills its chips, translates the grid through
 * ChipOf and puts one MakeSite event on the map per site.
 */
#include "tools/sample_project/sample_world.h"

#include "tools/sample_project/sample_art.h"
#include "tools/sample_project/sample_ids.h"
#include "tools/sample_project/sample_stages.h"

namespace {

// Indexed [y][x]; each row needs 20 characters, since the fill loop reads that many without
// checking for the end of the string.
const char* const kWorldRows[15] = {
    "~~~~~~~~~~~~~~~~~~~~", "~~...ffff...MMM..~~~", "~..fff..h...MMM...~~",
    "~..ff..hh......f...~", "~....=======....ff.~", "~...=..f...=.....f.~",
    "~..=..fff..=..hh...~", "~..=...f...=====...~", "~~.=...........=...~",
    "~~.=..hh..~~~..=...~", "~..=..h..~~~~~.=.ss~", "~..=.....~~~~..=.ss~",
    "~...=.........=..s.~", "~~...ff.......=...~~", "~~~~~~~~~~~~~~~~~~~~",
};

struct ChipRow {
  int graphic;
  const char* name;
  bool noEntry;
};

const ChipRow kChips[] = {
    {kWorldGrass, "草原", false}, {kWorldForest, "森", false}, {kWorldHill, "丘", false},
    {kWorldMountain, "山", true}, {kWorldSea, "海", true},     {kWorldRoad, "道", false},
    {kWorldSand, "砂地", false},  {kWorldBridge, "橋", false},
};

// Characters without a case, including the '.' of open ground, become grass.
int ChipOf(char c) {
  switch (c) {
    case 'f': return kWorldForest;
    case 'h': return kWorldHill;
    case 'M': return kWorldMountain;
    case '~': return kWorldSea;
    case '=': return kWorldRoad;
    case 's': return kWorldSand;
    case 'b': return kWorldBridge;
    default: return kWorldGrass;
  }
}

// World-event graphics: rows of the world event sheet.
enum { kSiteCastle, kSiteVillage, kSiteTower };

struct Site {
  int stage;
  int x, y;
  int graphic;
  int afterClear;  // AfterClearNames: 2 ends the game
};

// Each site stands on a '=' road cell. An entry left out would be zero-filled and still placed, as
// stage 0 at (0, 0).
const Site kSites[kSampleStageCount] = {
    {1, 5, 4, kSiteVillage, 0},
    {2, 11, 6, kSiteTower, 0},
    {3, 15, 10, kSiteCastle, 2},
};

cWorldEvent MakeSite(const Site& s) {
  cWorldEvent e;
  e.m_strName = SampleStageName(s.stage);
  cWorldEventPage& page = e.m_Pages[0];
  page.m_nType = 0;  // a stage
  page.m_nGraphic = s.graphic;
  page.m_nStageNum = s.stage;
  page.m_bPassable = 0;
  page.m_bReplay = s.afterClear == 0 ? 1 : 0;
  page.m_nGameClear = s.afterClear;
  // Stage 1 gets 0 here, and stage 3 gets 2.
  page.m_nNeedStage = s.stage - 1;  // the stages open one after another
  page.m_strStageName = SampleStageName(s.stage);
  page.m_strStageFile = SampleStagePath(s.stage);
  return e;
}

}  // namespace

cWorldMap BuildSampleWorldMap() {
  cWorldMap world;
  world.ResetToDefault();
  world.m_strName = "エンバー地方";
  world.m_nStartX = 3;
  world.m_nStartY = 8;
  world.m_nBack = kBackNight;
  // Drops whatever chips the reset left, so that indices 0 to 7 match kChips order.
  world.m_WorldChips.clear();
  int index = 0;
  for (const ChipRow& row : kChips) {
    cWorldChip chip;
    chip.m_nIndex = index++;
    chip.m_nChip = row.graphic;
    chip.m_strName = row.name;
    chip.m_bNoEntry = row.noEntry ? 1 : 0;
    world.m_WorldChips.push_back(chip);
  }
  // Nothing here resizes m_Cells, so the reset must leave room up to 14 * m_nStride + 19.
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x)
      world.m_Cells[static_cast<std::size_t>(y * world.m_nStride + x)] = ChipOf(kWorldRows[y][x]);
  for (const Site& s : kSites) world.PutEvent(MakeSite(s), s.x, s.y);
  return world;
}
