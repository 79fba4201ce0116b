// Resuming music after an interruption: an Ogg Vorbis channel continues where it stopped (or
// restarts, by start mode), MIDI through the own players cannot continue, and a channel with
// nothing registered stops everything.

#include "platform/audio/ggs4_library.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/sound/BGM_MANAGER.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// RMS level above which a window counts as sounding. The silence checks don't use it: they demand
// a peak of exactly 0.0.
constexpr double kSound = 0.01;

// Answers each box with IDOK at once and keeps its text, so a test can check the message without
// anyone pressing a button.
class Recorder : public MessageBoxBackend {
 public:
  int Show(HWND, const std::string& text, const std::string&, UINT) override {
    texts.push_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;
};

class ResumeTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  OggRow ogg[2] = {};
  MidiRow midi[2] = {};
  BGM_MANAGER bgm;
  void SetUp() override {
    ASSERT_TRUE(WriteSineOgg(folder.path() + "/stage.ogg", 1.0, 440.0, 0.5));
    ASSERT_TRUE(WriteSineOgg(folder.path() + "/battle.ogg", 1.0, 660.0, 0.5));
    ASSERT_EQ(bgm.Init(2, ogg, midi, 2), 1);
    ASSERT_EQ(bgm.SetFile(0, "stage.ogg", 100), 1);
    ASSERT_EQ(bgm.SetFile(1, "battle.ogg", 100), 1);
  }
  // The MIDI test makes the device refuse to open. Undoing it here, and not in that test, also
  // covers an ASSERT that leaves the test early.
  void TearDown() override {
    bgm.UnInit();
    Ggs4RefuseDevice(false);
  }
  // Stage music on channel 0 for 0.7 s, then the battle on channel 1 for 0.2 s.
  void PlayStageThenBattle() {
    ASSERT_EQ(bgm.Play(0, 0, 0, 1, 1), 1);
    capture.Render(0.7);
    ASSERT_EQ(bgm.Play(1, 1, 0, 0, 1), 1);
    capture.Render(0.2);
  }
};

}  // namespace

TEST_F(ResumeTest, OggContinuesWhereTheChannelStoppedOrRestartsByMode) {
  // Played without looping, the rest of the stream tells where it went on from.
  struct Case {
    // Mode 1 continues and mode 0 restarts, while mode 2 follows pauseOther. The stage file lasts
    // 1.0 s and 0.7 s were played, so continuing leaves 0.3 s of sound and a restart gives 1.0 s.
    int mode, pauseOther;
    double soundUntil;  // seconds after the resume
  } cases[] = {{1, 0, 0.3}, {2, 1, 0.3}, {0, 1, 1.0}, {2, 0, 1.0}};
  for (const auto& c : cases) {
    PlayStageThenBattle();
    // The capture runs on through all cases, so each case measures from its own resume time.
    double at = capture.Seconds();
    ASSERT_EQ(bgm.Resume(0, 0, 0, c.pauseOther, 1, c.mode), 1);
    EXPECT_EQ(bgm.m_nCurrent, 0);
    EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), 0);
    capture.Render(1.2);
    // For 0.3 this wants sound in 0.2 to 0.28 s and silence from 0.35 s, where a restart would
    // still sound. For 1.0 it wants sound in 0.9 to 0.98 s, long after a continued stream has
    // ended.
    EXPECT_GT(capture.Rms(at + c.soundUntil - 0.1, at + c.soundUntil - 0.02), kSound) << c.mode;
    EXPECT_EQ(capture.Peak(at + c.soundUntil + 0.05, at + 1.2), 0.0) << c.mode;
    bgm.Stop();
  }
}

TEST_F(ResumeTest, OtherOggStartModesOnlySelectTheChannel) {
  PlayStageThenBattle();
  double at = capture.Seconds();
  // This goes to the Ogg player directly. The manager acts on mode 2 in the test above, but here
  // the call succeeds, moves the current channel and leaves the output silent.
  ASSERT_EQ(bgm.m_Ogg.Resume(0, 2, 0), 1);
  EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), 0);
  capture.Render(0.2);
  EXPECT_EQ(capture.Peak(at, at + 0.2), 0.0);
}

TEST_F(ResumeTest, TheCurrentNumberWithoutForceAndADisabledManagerDoNothing) {
  PlayStageThenBattle();
  // The battle already holds number 1, so the call returns 1 and channel 1 stays current.
  ASSERT_EQ(bgm.Resume(0, 1, 0, 0, 0, 1), 1);
  EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), 1);
  bgm.UnInit();
  EXPECT_EQ(bgm.Resume(0, 0, 0, 0, 1, 1), 1);
  // The return value 1 doesn't prove that music was resumed: after UnInit it comes back too, and
  // the current number stays as it was.
  EXPECT_EQ(bgm.m_nCurrent, 1);
}

TEST_F(ResumeTest, OwnMidiPlayerCannotContinueAndSaysSo) {
  // SetUp has already run Init with the device available. The manager must be closed and opened
  // again under the refusal to end up with m_bExternalMidi at 0.
  bgm.UnInit();
  Ggs4RefuseDevice(true);
  ASSERT_EQ(bgm.Init(2, ogg, midi, 2), 1);
  ASSERT_EQ(bgm.m_bExternalMidi, 0);
  folder.WriteBytes("m.mid", SmfFile(0, 96, {Bytes({0x00, 0x90, 0x3C, 0x64, 0x83, 0x00, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00})}));
  ASSERT_EQ(bgm.SetFile(0, "m.mid", 100), 1);
  ASSERT_EQ(bgm.SetFile(1, "battle.ogg", 100), 1);
  ASSERT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  ASSERT_EQ(bgm.Play(1, 1, 0, 1, 1), 1);
  Recorder boxes;
  MessageBoxBackend* previous = SetMessageBoxBackend(&boxes);
  SetECFile(1, "EC_Test.txt");
  EXPECT_EQ(bgm.Resume(0, 0, 1, 1, 1, 1), 1);
  SetECFile(0, "EC_Test.txt");
  // Put back before the assertions: a failing ASSERT returns from the test and would leave the
  // backend pointing at the destroyed local.
  SetMessageBoxBackend(previous);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "MIDI(smfplay)のリスタートは非対応！");
  // The battle's Ogg channel is given up even though the MIDI piece can't continue.
  EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), -1);
}

TEST_F(ResumeTest, AChannelWithNothingRegisteredStopsEverything) {
  ASSERT_EQ(bgm.Play(1, 1, 1, 0, 1), 1);
  double at = capture.Seconds();
  EXPECT_EQ(bgm.Resume(0, 0, 1, 0, 1, 1), 1);
  EXPECT_EQ(bgm.m_nCurrent, -1);
  capture.Render(0.2);
  EXPECT_EQ(capture.Peak(at + 0.05, at + 0.2), 0.0);
}
