// The sound-effect and music dialogs with their previews playing through the Editor's players
// into the mixer (read back by pulling samples): a chosen sound plays at once, "再生" plays the
// chosen music and does nothing for "なし", and a preview stops when its dialog closes. Also
// saves a screenshot of every kind dialog of this family of kinds.

#include "editor/framework/combo_previews.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_value_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdSound.h"
#include "shared/records/project_objects.h"
#include "shared/sound/BGM_MANAGER.h"
#include "shared/sound/MciSet.h"
#include "tests/editor/event/kind_dialog_fixture.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor/worldmap/window_shot.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/audio_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Square wave whose sign flips every 50 frames: frames 0 to 49 are negative, 50 to 99 positive. At
// 44100 frames a second that is a tone of 441 Hz.
std::vector<std::int16_t> Square(int frames, int amplitude) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<std::int16_t>((i / 50) % 2 ? amplitude : -amplitude));
  return samples;
}

// Adds real sound files and working players to the kind dialog fixture, so that the tests can
// measure what a preview sends to the mixer.
class SoundDialogTest : public KindDialogTest {
 protected:
  // The order matters. The folder has to be current and the files written before the players open
  // relative paths, and the players must be ready before the previews are pointed at them.
  void SetUp() override {
    KindDialogTest::SetUp();
    folder_ = std::make_unique<TempFolder>();  // the project folder, current while the test runs
    // 44100 frames at 44100 Hz last one second, longer than the tests render before closing the
    // dialog.
    folder_->WriteBytes("wave/hit.wav", WavFile(1, 44100, Square(44100, 16000)));
    ASSERT_TRUE(WriteSineOgg((std::filesystem::path(folder_->path()) / "bgm_s.ogg").string(), 1.0, 440.0, 0.5));
    MciSetInit(mci_);
    ASSERT_TRUE(MciOpenAll(mci_, "waveaudio", kInterfaceSounds));
    ASSERT_EQ(bgm_.Init(1, ogg_, midi_, 1), 1);
    SetComboPreviewPlayers(&mci_, &bgm_);
    ProjectDatabase().m_Sounds[1].m_strPath = "wave\\hit.wav";
    ProjectDatabase().m_Bgms[1].m_strPath = "bgm_s.ogg";
    ProjectDatabase().m_Bgms[1].m_nVolume = 100;
  }
  // Undoes SetUp in reverse. The previews lose their players before those are shut down, and the
  // folder is removed last, once the players are done with its files.
  void TearDown() override {
    SetComboPreviewPlayers(nullptr, nullptr);
    bgm_.UnInit();
    MciUnInit(mci_);
    KindDialogTest::TearDown();
    folder_.reset();
  }

  // The filled entries all name the same wave, so a single file on disk is enough to open them.
  static constexpr const char* kInterfaceSounds[6] = {"wave\\hit.wav", "wave\\hit.wav", "wave\\hit.wav",
                                                       "wave\\hit.wav", "wave\\hit.wav", nullptr};
  std::unique_ptr<TempFolder> folder_;
  AudioCapture capture_;
  MciSet mci_;
  OggRow ogg_[1] = {};
  MidiRow midi_[1] = {};
  BGM_MANAGER bgm_;
};

// Item 0 of the sound list is sound 1, since this list has no "なし" entry, and so slot 0 ends as 1.
TEST_F(SoundDialogTest, ChosenSoundPlaysAtOnceAndStopsWhenTheDialogCloses) {
  cEventAct act;
  act.m_nKind = 14;
  double during = 0;
  EXPECT_EQ(Run(act, 1, 0,
                [&](HWND dialog) {
                  Choose(dialog, IDC_EACT_SOUND, 0);
                  capture_.Render(0.2);
                  during = capture_.Rms(0.0, 0.2);
                  Click(dialog, IDC_EACT_OK);
                }),
            1);
  // A square wave of amplitude 16000 out of 32768 has an RMS of about 0.49, well above this limit.
  EXPECT_GT(during, 0.3);
  capture_.Render(0.3);  // the one-second sound would still play
  // The dialog closed at 0.2 s. Measuring from 0.25 s leaves a short moment for the sound to end.
  EXPECT_LT(capture_.Rms(0.25, 0.5), 0.01);
  EXPECT_TRUE(boxes_->texts.empty());
  EXPECT_EQ(act.m_Params[0], 1);
}

// Runs once with OK and once with cancel, because both ways of closing must stop the music.
TEST_F(SoundDialogTest, PlayButtonPlaysTheChosenMusicUntilTheDialogCloses) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "cancel");
    // A capture of its own for each pass, so the times below count from 0 again.
    AudioCapture capture;
    cEventAct act = MakeAction(15, {2, 0});
    double playing = 0, afterNone = 0;
    Run(act, 0, 0, [&](HWND dialog) {
      Choose(dialog, IDC_EACT_BGM, 1);
      Click(dialog, IDC_EACT_BGM_PLAY);
      capture.Render(0.3);
      playing = capture.Rms(0.1, 0.3);
      // "なし" plays nothing and stops nothing.
      Choose(dialog, IDC_EACT_BGM, 0);
      Click(dialog, IDC_EACT_BGM_PLAY);
      capture.Render(0.2);
      afterNone = capture.Rms(0.3, 0.5);
      Click(dialog, ok ? IDC_EACT_OK : IDC_EACT_CANCEL);
    });
    EXPECT_GT(playing, 0.2);
    EXPECT_GT(afterNone, 0.2);
    // Brings the capture to 0.3 + 0.2 + 0.3 = 0.8 s. The dialog closed at 0.5 s, so the window
    // from 0.6 to 0.8 s must be silent.
    capture.Render(0.3);
    EXPECT_LT(capture.Rms(0.6, 0.8), 0.01);
    EXPECT_EQ(act.m_Params[1], 0);  // "なし" was the last choice; cancel kept the 0
    EXPECT_TRUE(boxes_->texts.empty());
  }
}

// The music path leads out of the project folder and the sound file does not exist. Music item 2
// is music 2 because "なし" takes item 0, while sound item 1 is already sound 2.
TEST_F(SoundDialogTest, AFileThatCannotPlayShowsTheLoadFailureAndTheDialogStaysOpen) {
  ProjectDatabase().m_Bgms[2].m_strPath = "..\\outside.ogg";
  ProjectDatabase().m_Sounds[2].m_strPath = "wave\\missing.wav";
  struct Case {
    int kind;
    std::function<void(HWND)> play;
  } cases[] = {
      {15,
       [](HWND d) {
         Choose(d, IDC_EACT_BGM, 2);
         Click(d, IDC_EACT_BGM_PLAY);
       }},
      {14, [](HWND d) { Choose(d, IDC_EACT_SOUND, 1); }},
  };
  for (const Case& c : cases) {
    // Both cases share the recorded message boxes, so clearing them lets each expect exactly one.
    boxes_->texts.clear();
    cEventAct act;
    act.m_nKind = c.kind;
    bool open = false;
    Run(act, 1, 0, [&](HWND dialog) {
      c.play(dialog);
      // Read before the cancel click, while the dialog should still be showing after the failure
      // message.
      open = IsWindowVisible(dialog) != 0;
      Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(boxes_->texts, (std::vector<std::string>{"読み込み失敗！"}));
  }
}

TEST_F(SoundDialogTest, ScreenshotOfEveryDialog) {
  struct Shot {
    int kind;
    const char* file;
    // Passed to the dialog as its initial-event argument. Only the status dialog, kind 16, is
    // opened with 1.
    int initialEvent = 0;
  } shots[] = {
      {10, "eact_event_variable.png"}, {11, "eact_common_variable.png"}, {13, "eact_event_graphic.png"},
      {14, "eact_sound.png"},          {15, "eact_music.png"},           {16, "eact_status.png", 1},
      {17, "eact_money.png"},          {18, "eact_acquire_skill.png"},   {19, "eact_stock.png"},
      {20, "eact_shop_goods.png"},     {21, "eact_random_skill.png"},    {22, "eact_friend_shop.png"},
      {23, "eact_party.png"},
  };
  for (const Shot& shot : shots) {
    cEventAct act;
    act.m_nKind = shot.kind;
    // Stays empty if the step never ran, so the check after the run also catches a dialog that did
    // not open.
    std::string caption;
    Run(act, 1, shot.initialEvent, [&](HWND dialog) {
      char text[128] = {};
      GetWindowTextA(dialog, text, sizeof(text));
      caption = text;
      SaveWindowPng(dialog, shot.file);
      Click(dialog, IDC_EACT_CANCEL);
    });
    EXPECT_FALSE(caption.empty()) << shot.file;
  }
}

}  // namespace
