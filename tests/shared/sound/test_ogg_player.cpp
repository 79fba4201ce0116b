// Ogg Vorbis music through the player objects: plays once or looped, stops and resumes, and
// scales its amplitude with the volume.

#include "shared/sound/OGG_PLAYER.h"
#include "platform/text/cp932.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A 0.5 s sine of amplitude 0.5: RMS 0.354.
const double kSineRms = 0.5 / std::sqrt(2.0);

// Copies at most one byte less than the field holds. The row starts zeroed, so even a name that is
// cut off stays terminated.
OggRow Row(const char* file, int volume = 100) {
  OggRow row{};
  std::strncpy(row.szFile, file, sizeof row.szFile - 1);
  row.nVolume = volume;
  return row;
}

class OggTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  OGG_PLAYER ogg;
  void SetUp() override {
    ASSERT_TRUE(WriteSineOgg(folder.path() + "/sine.ogg", 0.5, 440.0, 0.5));
    ASSERT_EQ(ogg.Init(), 1);
    // Has to follow a successful Init: without the library it returns 0, as the missing library
    // test shows.
    ASSERT_EQ(ogg.SetChannelCount(2), 1);
  }
};

}  // namespace

TEST_F(OggTest, PlaysOnceThenFallsSilent) {
  OggRow row = Row("sine.ogg");
  ASSERT_EQ(ogg.Play(0, &row, 0, 100), 1);
  EXPECT_EQ(ogg.CurrentChannel(), 0);
  capture.Render(1.0);
  // The window keeps 0.05 s away from both ends of the 0.5 s file, so the edges don't disturb the
  // level.
  EXPECT_NEAR(capture.Rms(0.05, 0.45), kSineRms, 0.02);
  EXPECT_EQ(capture.Peak(0.52, 1.0), 0.0);
}

TEST_F(OggTest, LoopsUntilStoppedAndResumesWhereItStopped) {
  OggRow row = Row("sine.ogg");
  ASSERT_EQ(ogg.Play(1, &row, 1, 100), 1);
  // Three whole passes of 0.5 s and 0.4 s of the fourth. The window below lies inside the third
  // pass.
  capture.Render(1.9);
  EXPECT_NEAR(capture.Rms(1.05, 1.45), kSineRms, 0.02);
  ogg.Stop();
  EXPECT_EQ(ogg.CurrentChannel(), -1);
  capture.Render(0.2);
  EXPECT_EQ(capture.Peak(1.9, 2.1), 0.0);
  // Looping is switched off before playing on, so the rest of the pass ends in silence at 2.2 s
  // instead of starting a fifth pass.
  ogg.Channel(1)->SetLoop(0);
  ogg.Channel(1)->Play();  // 0.1 s of the fourth pass are left
  capture.Render(0.3);
  EXPECT_NEAR(capture.Rms(2.1, 2.18), kSineRms, 0.03);
  EXPECT_EQ(capture.Peak(2.21, 2.4), 0.0);
}

TEST_F(OggTest, VolumeFiftyGivesHalfTheAmplitude) {
  OggRow row = Row("sine.ogg");
  ASSERT_EQ(ogg.Play(0, &row, 0, 100), 1);
  capture.Render(0.5);
  ASSERT_EQ(ogg.Play(0, &row, 0, 50), 1);
  capture.Render(0.5);
  // Both windows cover the same part of the file, 0.05 to 0.45 s after its start, so the ratio
  // shows the volume alone.
  EXPECT_NEAR(capture.Rms(0.55, 0.95) / capture.Rms(0.05, 0.45), 0.5, 0.005);
  ASSERT_EQ(ogg.Play(0, &row, 0, 100), 1);  // a new file starts at full volume again
  capture.Render(0.5);
  EXPECT_NEAR(capture.Rms(1.05, 1.45), capture.Rms(0.05, 0.45), 0.005);
}

TEST_F(OggTest, AnotherChannelStopsTheFirstAndAnEmptyNameStopsNothing) {
  OggRow row = Row("sine.ogg");
  OggRow empty = Row("");
  OggRow missing = Row("none.ogg");
  ASSERT_EQ(ogg.Play(0, &row, 1, 100), 1);
  // An empty name and a null row are turned down before anything is stopped, so channel 0 plays
  // on.
  EXPECT_EQ(ogg.Play(1, &empty, 1, 100), 0);
  EXPECT_EQ(ogg.Play(1, nullptr, 1, 100), 0);
  EXPECT_TRUE(ogg.Channel(0)->IsPlaying());
  ASSERT_EQ(ogg.Play(1, &row, 1, 100), 1);
  EXPECT_FALSE(ogg.Channel(0)->IsPlaying());
  EXPECT_EQ(ogg.CurrentChannel(), 1);
  // A name that is given but can't be opened fails only after the current channel has been
  // stopped, which leaves no channel current.
  EXPECT_EQ(ogg.Play(0, &missing, 1, 100), 0);
  EXPECT_EQ(ogg.CurrentChannel(), -1);
  EXPECT_FALSE(ogg.Channel(1)->IsPlaying());
}

TEST(OggPlayerInit, MissingLibraryShowsOneBoxAndPlaysNothing) {
  TempFolder folder;
  ReportCapture report;
  HideBuiltinModule("Vox.dll", true);
  OGG_PLAYER ogg;
  EXPECT_EQ(ogg.Init(), 0);
  HideBuiltinModule("Vox.dll", false);
  // The library is visible again by now, yet the player still refuses: it depends on the outcome
  // of Init.
  EXPECT_EQ(ogg.SetChannelCount(2), 0);
  OggRow row = Row("sine.ogg");
  EXPECT_EQ(ogg.Play(0, &row, 0, 100), 0);
  auto lines = report.Lines();
  // Only Init reports. The refused calls after it add no line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Cp932ToUtf8(lines[0]), u8"[box] エラー : oggの初期化に失敗！ (answer 1)");
  EXPECT_TRUE(report.closes().empty());
}

TEST_F(OggTest, SeekingToZeroPlaysTheWholeFileAgain) {
  OggRow row = Row("sine.ogg");
  ASSERT_EQ(ogg.Play(0, &row, 0, 100), 1);
  capture.Render(0.4);
  ogg.Stop();
  ogg.Channel(0)->Seek(0.0);
  ogg.Channel(0)->Play();
  capture.Render(0.6);
  // The second start is at 0.4 s, so the whole file lasts until 0.9 s. Without the seek only 0.1 s
  // would be left and the sound would end at 0.5 s.
  EXPECT_NEAR(capture.Rms(0.45, 0.88), kSineRms, 0.02);
  EXPECT_EQ(capture.Peak(0.91, 1.0), 0.0);
}
