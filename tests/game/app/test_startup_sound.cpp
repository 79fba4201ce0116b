// The Game's sound effects after the real start-up on the sample: the entry table parallels the
// name table (every system sound, then every database sound), each entry is loaded from its file
// once the first frame is shown, and the menu cursor's sound plays without reading outside the
// table (which would close the game), before and after.

#include "game/app/game_data.h"
#include "game/app/game_start.h"
#include "game/input/INPUT_CLASS.h"
#include "game/sound/sound_effects.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"
#include "shared/records/system_defaults.h"
#include "tests/game/app/sample_game_fixture.h"

namespace {

TEST_F(SampleGameTest, EverySoundEffectHasALoadedEntryOnceTheFirstFrameIsShown) {
  const SeNameTable& names = GameSeNames();
  const SeTable& table = GameSeTable();
  EXPECT_EQ(names.count(), kSystemSoundCount + ProjectDatabase().m_Sounds.count() - 1);
  ASSERT_EQ(table.count(), names.count());
  ASSERT_TRUE(DsRunning());
  for (const SeEntry& entry : table) EXPECT_TRUE(entry.buffers.empty()) << "loaded before the first frame";
  PlayMoveSe(kDirDown, 2, 0);
  LoadGameSoundEffects();  // what the window's pump runs once the first frame is shown
  for (int i = 0; i < table.count(); ++i) {
    const SeEntry& entry = table[static_cast<std::size_t>(i)];
    if (names[static_cast<std::size_t>(i)].strFile.empty()) continue;
    EXPECT_EQ(entry.strFile, names[static_cast<std::size_t>(i)].strFile) << "sound " << i;
    EXPECT_EQ(entry.nCount, 1) << "sound " << i << " " << entry.strFile;
  }
  PlayMoveSe(kDirDown, 2, 0);  // the tear-down fails on any read outside a list
}

}  // namespace
