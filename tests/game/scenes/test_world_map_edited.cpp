// The Game walks a world map that the Editor's world-map rules edited and saved. On the sample
// (sea at (1, 8) and (0, 8), grass at (2, 9), start cell (3, 8)) the grass chip is picked from
// (2, 9) with a block pick and stamped on the sea at (1, 8), and the settings move the start
// cell to (2, 8); the map is saved to data\database\WorldMap.dat and read back the way start-up
// reads it. A new game then starts on (2, 8), the party walks left onto the stamped grass and is
// stopped by the sea at (0, 8), which was left as it was.

#include "editor/worldmap/world_brush.h"
#include "editor/worldmap/world_map_file.h"
#include "editor/worldmap/world_settings.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/title/new_game.h"
#include "game/scenes/worldmap/cWorldMapScene.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/project/project_paths.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tests/game/scenes/sample_scene_fixture.h"

#include <memory>

namespace {

constexpr int kFadeFrames = 12;

int Chip(const cWorldMap& world, int x, int y) {
  return world.m_Cells[static_cast<std::size_t>(y * world.m_nStride + x)];
}

class EditedWorldMapTest : public SampleSceneTest {
 protected:
  void EditAndSave() {
    cWorldMap& world = ProjectWorldMap();
    auto edit = std::make_unique<WORLD_EDIT>();
    BeginBlockPick(*edit, MapPos(2, 9));
    FinishBlockPick(*edit, world, MapPos(2, 9));
    ASSERT_EQ(StampBrush(*edit, world, MapPos(1, 8)), 1);
    WorldMapSettings settings = WorldMapSettings::From(world);
    settings.nStartX = 2;
    settings.nStartY = 8;
    ApplyWorldMapSettings(world, settings);
    MarkWorldMapChanged();
    ASSERT_TRUE(SaveWorldMap(world, ProjectPaths[kPathWorldMap]));
    ProjectWorldMap() = cWorldMap();
    ASSERT_TRUE(LoadFresh(ProjectWorldMap(), ProjectPaths[kPathWorldMap]));
  }
  void Walk(int key) {
    harness->keys().Tap(harness->frame(), key);
    harness->RunScene(2);
  }
};

TEST_F(EditedWorldMapTest, ANewGameStartsOnTheMovedCellAndWalksOntoTheStampedChip) {
  const cWorldMap& sample = ProjectWorldMap();
  const int sea = Chip(sample, 1, 8);
  const int grass = Chip(sample, 2, 9);
  ASSERT_NE(sea, grass);
  ASSERT_EQ(sample.m_WorldChips[static_cast<std::size_t>(sea)].m_bNoEntry, 1);
  ASSERT_EQ(sample.m_WorldChips[static_cast<std::size_t>(grass)].m_bNoEntry, 0);
  EditAndSave();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Chip(ProjectWorldMap(), 1, 8), grass);

  StartNewGame(startEvent);
  for (int i = 0; i < PartyMembers().count(); ++i)
    if (PartyMembers()[i].m_nClass != 0) {
      GameParty().SetLeader(i);
      break;
    }
  EXPECT_EQ(GameParty().m_nWorldX, 2);
  EXPECT_EQ(GameParty().m_nWorldY, 8);
  Start(kSceneWorldMap);
  harness->RunScene(kFadeFrames);
  ASSERT_EQ(GameCursor().m_pCurrent->nColumn, 2);
  ASSERT_EQ(GameCursor().m_pCurrent->nRow, 8);

  Walk(VK_LEFT);
  EXPECT_EQ(GameCursor().m_pCurrent->nColumn, 1);  // onto the stamped grass
  Walk(VK_LEFT);
  EXPECT_EQ(GameCursor().m_pCurrent->nColumn, 1);  // the sea at (0, 8) still stops the party
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, 8);
}

}  // namespace
