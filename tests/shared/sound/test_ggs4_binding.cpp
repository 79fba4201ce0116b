// MIDI through the built-in library: a registered file plays through the mixer, pauses with
// its position saved, stops, and follows the master volume.

#include "platform/audio/MidiVoice.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/ggs4_library.h"
#include "shared/sound/GGS4_BINDING.h"
#include "shared/sound/SmfFormat.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

constexpr double kSound = 0.003;
constexpr double kSilence = 0.001;

// An organ note held for two seconds (96 ticks a quarter, 120 beats a minute).
const std::string kLongNote = Bytes({0x00, 0xC0, 0x13, 0x00, 0x90, 0x3C, 0x64, 0x83, 0x00, 0x80, 0x3C, 0x00,
                                     0x00, 0xFF, 0x2F, 0x00});

class Ggs4Test : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  GGS4_BINDING binding;
  void SetUp() override { folder.WriteBytes("long.mid", SmfFile(0, 96, {kLongNote})); }
  void TearDown() override { UnloadGuruGuruSMF4(); }
  int PlayerState() {
    int status[5] = {-1, -1, -1, -1, -1};
    GGS4GetPlayerStatus(status, sizeof status);
    return status[0];
  }
};

}  // namespace

TEST_F(Ggs4Test, PlaysPausesWithItsPositionSavedAndStops) {
  ASSERT_EQ(binding.Init(), 1);
  ASSERT_EQ(binding.Play(3, "long.mid", 0, 100), 1);
  EXPECT_EQ(binding.m_nMasterVolume, 0);
  EXPECT_EQ(binding.m_nCurrentId, 3);
  capture.Render(0.3);
  EXPECT_GT(capture.Rms(0.05, 0.3), kSound);
  binding.Stop(1);
  EXPECT_EQ(PlayerState(), 2);
  EXPECT_EQ(binding.m_nSavedId, 3);
  EXPECT_NEAR(binding.m_nSavedPosition, 300, 10);
  EXPECT_EQ(binding.m_nSavedVolume, 0);
  capture.Render(0.4);
  EXPECT_LT(capture.Rms(0.45, 0.7), kSilence);

  ASSERT_EQ(binding.Play(3, "long.mid", 1, 100), 1);
  capture.Render(0.3);
  EXPECT_GT(capture.Rms(0.75, 1.0), kSound);
  binding.Stop(0);
  EXPECT_EQ(PlayerState(), 0);
  capture.Render(0.5);
  EXPECT_LT(capture.Rms(1.15, 1.5), kSilence);
}

TEST_F(Ggs4Test, MasterVolumeScalesTheOutput) {
  ASSERT_EQ(binding.Init(), 1);
  struct Case {
    int percent;
    int master;
  } cases[] = {{100, 0}, {50, -64}, {0, -127}};
  double full = 0.0;
  double start = 0.0;
  for (const Case& c : cases) {
    ASSERT_EQ(binding.Play(1, "long.mid", 0, c.percent), 1);
    EXPECT_EQ(binding.m_nMasterVolume, c.master) << c.percent;
    capture.Render(0.4);
    double level = capture.Rms(start + 0.1, start + 0.4);
    if (c.percent == 100) full = level;
    else EXPECT_NEAR(level / full, (c.master + 127) / 127.0, 0.02) << c.percent;
    start += 0.4;
  }
  EXPECT_GT(full, kSound);
}

TEST_F(Ggs4Test, RefusesOtherExtensionsAndFilesThatAreNotMidi) {
  ASSERT_EQ(binding.Init(), 1);
  folder.WriteBytes("upper.MID", SmfFile(0, 96, {kLongNote}));
  folder.WriteBytes("bad.mid", "RIFF....");
  EXPECT_EQ(binding.Play(0, "upper.MID", 0, 100), 0);
  EXPECT_EQ(binding.Play(0, "bad.mid", 0, 100), 0);
  EXPECT_EQ(binding.Play(0, "none.mid", 0, 100), 0);
  EXPECT_EQ(PlayerState(), 0);
}

TEST_F(Ggs4Test, InitFailsWhenTheDeviceDoesNotOpen) {
  Ggs4RefuseDevice(true);
  EXPECT_EQ(binding.Init(), 0);
  Ggs4RefuseDevice(false);
}

// The library's resume: playing from a saved position with a fade-in.
TEST_F(Ggs4Test, PlaysFromAPositionWithAFadeIn) {
  std::string notes = Bytes({0x00, 0xC0, 0x13});
  for (int i = 0; i < 16; ++i) notes += Bytes({0x00, 0x90, 0x3C + i % 5, 0x64, 0x30, 0x80, 0x3C + i % 5, 0x00});
  notes += Bytes({0x00, 0xFF, 0x2F, 0x00});
  folder.WriteBytes("notes.mid", SmfFile(0, 96, {notes}));
  UseSmfFormatForBuiltinPlayers();
  ASSERT_EQ(GGS4OpenDevice(-1, 0), 0);
  ASSERT_EQ(GGS4AddListFromFileA("notes.mid", 0, 5), 0);
  GGS4Play(0, 5, 1000, 1000, 0);
  int status[5] = {0, 0, 0, 0, 0};
  GGS4GetPlayerStatus(status, sizeof status);
  EXPECT_EQ(status[0], 1);
  EXPECT_EQ(status[1], 5);
  EXPECT_EQ(status[2], 1000);
  capture.Render(1.0);
  GGS4GetPlayerStatus(status, sizeof status);
  EXPECT_NEAR(status[2], 2000, 10);
  EXPECT_GT(capture.Rms(0.8, 1.0), kSound);
  EXPECT_LT(capture.Rms(0.02, 0.2), 0.4 * capture.Rms(0.8, 1.0));
  GGS4CloseDevice();
}

TEST_F(Ggs4Test, ResumeContinuesTheSavedIdAtItsVolumeOrStartsOver) {
  ASSERT_EQ(binding.Init(), 1);
  ASSERT_EQ(binding.Play(3, "long.mid", 0, 50), 1);
  const int volume = binding.m_nMasterVolume;
  capture.Render(0.4);
  binding.Stop(1);
  ASSERT_EQ(binding.m_nSavedId, 3);
  ASSERT_NE(volume, 0);
  struct Case {
    int id, startMode;
    int position;  // ms, at the resume
  } cases[] = {{3, 1, binding.m_nSavedPosition}, {3, 0, 0}, {4, 1, 0}};
  for (const auto& c : cases) {
    binding.m_nMasterVolume = 0;
    if (c.id == 4) {
      ASSERT_EQ(GGS4AddListFromFileA("long.mid", 0, 4), 0);
    }
    binding.Resume(c.id, c.startMode, 0);
    int status[5] = {0, 0, 0, 0, 0};
    GGS4GetPlayerStatus(status, sizeof status);
    EXPECT_EQ(status[0], 1) << c.id << " " << c.startMode;
    EXPECT_EQ(status[1], c.id);
    EXPECT_NEAR(status[2], c.position, 5) << c.id << " " << c.startMode;
    EXPECT_EQ(binding.m_nCurrentId, c.id);
    EXPECT_EQ(binding.m_nMasterVolume, c.startMode && c.id == 3 ? volume : 0);
    GGS4Stop(0);
  }
}

// A device opened in the background answers at once and makes its synthesizer on a thread of
// its own; the test holds the mixer lock to keep the synthesizer from being ready meanwhile.
class Ggs4BackgroundTest : public Ggs4Test {
 protected:
  void SetUp() override {
    Ggs4Test::SetUp();
    UseSmfFormatForBuiltinPlayers();  // the binding's Init does it; some tests open the device directly
    Ggs4LoadInBackground(true);
  }
  void TearDown() override {
    Ggs4Test::TearDown();
    Ggs4LoadInBackground(false);
  }
};

// Steps: the device opens and a piece is asked for before the synthesizer is ready; then it
// becomes ready. Expected: the status says playing from the start meanwhile; once ready, the
// piece sounds from its beginning (no part of it skipped for the wait), and pause and stop act
// on it as on any piece.
TEST_F(Ggs4BackgroundTest, APieceAskedForBeforeTheSynthesizerIsReadyPlaysWholeOnceItIs) {
  {
    std::lock_guard<std::recursive_mutex> hold(AudioLock());
    ASSERT_EQ(binding.Init(), 1);
    ASSERT_EQ(binding.Play(3, "long.mid", 0, 100), 1);
    int status[5] = {0, 0, 0, 0, 0};
    GGS4GetPlayerStatus(status, sizeof status);
    EXPECT_EQ(status[0], 1);
    EXPECT_EQ(status[1], 3);
    EXPECT_EQ(status[2], 0);
  }
  ASSERT_TRUE(Ggs4WaitForDevice());
  capture.Render(0.3);
  EXPECT_GT(capture.Rms(0.05, 0.3), kSound);
  binding.Stop(1);
  EXPECT_EQ(PlayerState(), 2);
  EXPECT_NEAR(binding.m_nSavedPosition, 300, 10);
  binding.Stop(0);
  EXPECT_EQ(PlayerState(), 0);
}

// Steps: a piece is asked for before the synthesizer is ready, then stopped or paused (as the
// binding does when another kind of music takes over), still before it is ready. Expected: it
// never sounds once the synthesizer is ready; a pause keeps the asked-for position (500 ms).
TEST_F(Ggs4BackgroundTest, AStopOrPauseBeforeTheSynthesizerIsReadyCancelsThePiece) {
  folder.WriteBytes("notes.mid", SmfFile(0, 96, {kLongNote}));
  struct Case {
    bool pause;
    int state;
    int position;
  } cases[] = {{false, 0, 0}, {true, 2, 500}};
  double at = 0.0;
  for (const Case& c : cases) {
    {
      std::lock_guard<std::recursive_mutex> hold(AudioLock());
      ASSERT_EQ(GGS4OpenDevice(-1, 0), 0);
      ASSERT_EQ(GGS4AddListFromFileA("notes.mid", 0, 2), 0);
      GGS4Play(0, 2, 500, 0, 0);
      if (c.pause)
        GGS4Pause();
      else
        GGS4Stop(0);
    }
    ASSERT_TRUE(Ggs4WaitForDevice()) << c.pause;
    capture.Render(0.3);
    EXPECT_LT(capture.Rms(at, at + 0.3), kSilence) << c.pause;
    int status[5] = {-1, -1, -1, -1, -1};
    GGS4GetPlayerStatus(status, sizeof status);
    EXPECT_EQ(status[0], c.state) << c.pause;
    EXPECT_EQ(status[2], c.position) << c.pause;
    GGS4CloseDevice();
    at += 0.3;
  }
}

// Steps: the device opens and is closed at once, while its synthesizer may still be loading;
// then it opens again. Expected: the close waits for the loader (nothing is left playing or
// running) and the next device plays.
TEST_F(Ggs4BackgroundTest, ClosingWhileTheSynthesizerLoadsLeavesNothingBehind) {
  ASSERT_EQ(GGS4OpenDevice(-1, 0), 0);
  GGS4CloseDevice();
  EXPECT_FALSE(Ggs4WaitForDevice());
  ASSERT_EQ(binding.Init(), 1);
  ASSERT_EQ(binding.Play(1, "long.mid", 0, 100), 1);
  ASSERT_TRUE(Ggs4WaitForDevice());
  capture.Render(0.3);
  EXPECT_GT(capture.Rms(0.05, 0.3), kSound);
}

// A missing sound font is found before the device answers, so the caller can fall back at once.
TEST_F(Ggs4BackgroundTest, AMissingSoundFontFailsTheOpenAtOnce) {
  std::string font = MidiSoundFont();
  SetMidiSoundFont(folder.path() + "/none.sf2");
  EXPECT_EQ(GGS4OpenDevice(-1, 0), 2);
  EXPECT_FALSE(Ggs4WaitForDevice());
  SetMidiSoundFont(font);
}
