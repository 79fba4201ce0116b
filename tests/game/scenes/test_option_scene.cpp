// The option scene on the generated sample: values stay in their ranges (also one read out of
// range from the file), cancel restores the value from before the change, and leaving writes
// "user_data\Option.dat" whether or not anything changed.

#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/game_cursor.h"
#include "game/scenes/option/cOptionScene.h"
#include "game/sound/game_music.h"
#include "game/user/cOption.h"
#include "shared/cursor/CURSOR_CLASS.h"
#include "tests/game/scenes/sample_scene_fixture.h"

#include <cstdint>
#include <cstring>

namespace {

// Each test sets GameOption() before the scene starts, lets the fade pass, then taps keys and
// reads the result back from GameOption(), the scene's state and substate, the cursor or the saved
// file. Tests of the volume entry go through OpenOnVolume, while those of the music entry or of a
// plain cancel start the scene themselves. The saving tests read the file as 32-bit words.
constexpr int kFadeFrames = 12;

// Null when the manager holds no scene of this type in that slot, which OpenOnVolume checks before
// using it.
cOptionScene* Options() { return dynamic_cast<cOptionScene*>(SceneManager().Scene(kSceneOption)); }

class OptionSceneTest : public SampleSceneTest {
 protected:
  // Opens the options and puts the cursor on the volume entry.
  void OpenOnVolume() {
    Start(kSceneOption);
    harness->RunScene(kFadeFrames);
    ASSERT_NE(Options(), nullptr);
    ASSERT_EQ(Options()->m_nState, cOptionScene::kMenu);
    Tap(VK_DOWN);
    ASSERT_EQ(GameCursor().m_pCurrent->nRow, 1);
  }
  // Whole words only: one to three bytes left at the end are dropped, so 12 bytes give three words
  // and an empty file gives none.
  static std::vector<std::int32_t> Words(const std::string& bytes) {
    std::vector<std::int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }
};

TEST_F(OptionSceneTest, VolumeFromTheFileIsClampedAndStaysInRangeAtBothEnds) {
  GameOption().m_nSeVolume = 50;
  GameOption().m_bMusicOn = 0;
  OpenOnVolume();
  EXPECT_EQ(GameOption().m_nSeVolume, 10);
  harness->SaveAt(harness->frame() + 1, OutputPng("options.png"));
  Tap('Z');
  ASSERT_EQ(Options()->SubState(), cOptionScene::kChange);
  for (int i = 0; i < 3; ++i) Tap(VK_UP);
  EXPECT_EQ(GameOption().m_nSeVolume, 10);
  // Ten steps bring 10 down to 0; the other three must neither go below 0 nor wrap round to 10.
  for (int i = 0; i < 13; ++i) Tap(VK_DOWN);
  EXPECT_EQ(GameOption().m_nSeVolume, 0);
  Tap('Z');
  EXPECT_EQ(Options()->SubState(), cOptionScene::kChoose);
  EXPECT_EQ(GameOption().m_nSeVolume, 0);
}

TEST_F(OptionSceneTest, CancelRestoresTheValueFromBeforeTheChange) {
  GameOption().m_nSeVolume = 7;
  GameOption().m_bMusicOn = 0;
  OpenOnVolume();
  Tap('Z');
  Tap(VK_DOWN);
  Tap(VK_DOWN);
  EXPECT_EQ(GameOption().m_nSeVolume, 5);
  // Drops the sounds of the keys so far, so that the next call returns only the cancel's.
  TakeSounds();
  Tap('X');
  EXPECT_EQ(TakeSounds(), std::vector<int>{2});
  EXPECT_EQ(GameOption().m_nSeVolume, 7);
  EXPECT_EQ(Options()->SubState(), cOptionScene::kChoose);
  EXPECT_EQ(Options()->m_nState, cOptionScene::kMenu);
  EXPECT_EQ(GameCursor().m_pCurrent->nRow, 1);
}

TEST_F(OptionSceneTest, SwitchingMusicStartsAndStopsTheMusicManagerAtOnce) {
  GameOption().m_bMusicOn = 0;
  // Starts with the manager shut down, so an enabled one below can only come from the switch.
  GameBgm().UnInit();
  Start(kSceneOption);
  harness->RunScene(kFadeFrames);
  // The cursor opens on the music entry, so no key down is needed first.
  Tap('Z');
  ASSERT_EQ(Options()->SubState(), cOptionScene::kChange);
  Tap(VK_UP);
  EXPECT_EQ(GameOption().m_bMusicOn, 1);
  EXPECT_TRUE(GameBgm().m_bEnabled);
  Tap(VK_DOWN);
  EXPECT_EQ(GameOption().m_bMusicOn, 0);
  EXPECT_FALSE(GameBgm().m_bEnabled);
  Tap(VK_UP);
  Tap('X');  // cancel: back to off, and the manager with it
  EXPECT_EQ(GameOption().m_bMusicOn, 0);
  EXPECT_FALSE(GameBgm().m_bEnabled);
  GameBgm().UnInit();
}

TEST_F(OptionSceneTest, LeavingWithCancelSavesTheOptionsFileAndReturnsToTheTitle) {
  GameOption().m_nSeVolume = 3;
  GameOption().m_bMusicOn = 0;
  Start(kSceneOption);
  harness->RunScene(kFadeFrames);
  // Nothing is saved yet, so the words read below come from leaving the scene.
  ASSERT_EQ(folder->ReadBytes("user_data/Option.dat"), "");
  Tap('X');
  ASSERT_TRUE(RunUntilScene(kSceneTitle));
  EXPECT_EQ(SceneManager().m_nPrevScene, kSceneOption);
  EXPECT_EQ(Words(folder->ReadBytes("user_data/Option.dat")), (std::vector<std::int32_t>{240, 0, 3}));
}

TEST_F(OptionSceneTest, TheReturnEntryLeavesAndSavesToo) {
  GameOption().m_nSeVolume = 9;
  GameOption().m_bMusicOn = 0;
  OpenOnVolume();
  Tap(VK_DOWN);
  // One row below the volume entry, the cursor is on row 2, which must be the return entry before
  // Z is pressed.
  ASSERT_EQ(Options()->Entries().at(2), cOptionScene::kReturn);
  Tap('Z');
  ASSERT_TRUE(RunUntilScene(kSceneTitle));
  // The last word follows the volume, 9 here and 3 in the cancel test.
  EXPECT_EQ(Words(folder->ReadBytes("user_data/Option.dat")), (std::vector<std::int32_t>{240, 0, 9}));
}

}  // namespace
