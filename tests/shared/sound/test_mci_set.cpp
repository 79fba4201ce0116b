// The Editor's media-control set: interface sounds opened at start, previews of WAV files
// (no notice) and MIDI files (sequencer, other devices closed, completion notice).

#include "platform/audio/audio_mixer.h"
#include "shared/sound/MciSet.h"
#include "shared/sound/SmfFormat.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <mutex>
#include <vector>

namespace {

// The sign flips every 50 samples, which makes 441 Hz at 44100 samples a second. Each sample is
// plus or minus the amplitude, so the RMS equals the amplitude itself.
std::vector<std::int16_t> Square(int frames, int amplitude) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) samples.push_back(static_cast<std::int16_t>((i / 50) % 2 ? amplitude : -amplitude));
  return samples;
}

struct Notice {
  HWND window;
  WPARAM flags;
  LPARAM device;
};

class MciTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  MciSet set;
  // Guards notices, which the notify hook fills and the tests read.
  std::mutex noticeLock;
  std::vector<Notice> notices;
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  // The null pointer ends the list. wave\none.wav is never written, so slot 3 is the one that
  // fails to open.
  const char* files[6] = {"wave\\a.wav", "wave\\b.wav", "wave\\c.wav", "wave\\none.wav", "wave\\free.wav", nullptr};

  void SetUp() override {
    UseSmfFormatForBuiltinPlayers();
    for (const char* name : {"wave/a.wav", "wave/b.wav", "wave/c.wav", "wave/free.wav"})
      folder.WriteBytes(name, WavFile(1, 44100, Square(22050, 16000)));
    // The note lasts 0x30 = 48 ticks of 96 a quarter, so 0.25 s at the MIDI default of 120 beats a
    // minute.
    folder.WriteBytes("bgm/x.MID", SmfFile(0, 96, {Bytes({0x00, 0xC0, 0x13, 0x00, 0x90, 0x3C, 0x64, 0x30, 0x80,
                                                         0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00})}));
    SetMciNotifyHook([this](HWND w, WPARAM f, LPARAM d) {
      std::lock_guard<std::mutex> guard(noticeLock);
      notices.push_back(Notice{w, f, d});
    });
    MciSetInit(set);
    ASSERT_TRUE(MciOpenAll(set, "waveaudio", files));
  }
  // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override {
    MciUnInit(set);
    SetMciNotifyHook(nullptr);
  }
};

}  // namespace

// Opening the interface sounds reads their files only: the output (and its thread) opens with
// the first play.
TEST(MciOutput, OpensWithTheFirstPlayNotWithTheFiles) {
  // The last argument 0 keeps a driver that the environment has already chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // An earlier test in the same process may have left the output open, which would make the check
  // for a closed output fail.
  AudioClose();
  TempFolder folder;
  folder.WriteBytes("wave/a.wav", WavFile(1, 44100, Square(4410, 8000)));
  const char* files[] = {"wave\\a.wav", nullptr};
  MciSet set;
  MciSetInit(set);
  ASSERT_TRUE(MciOpenAll(set, "waveaudio", files));
  EXPECT_FALSE(AudioIsOpen());
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1234));
  std::string file = "wave\\a.wav";
  ASSERT_EQ(MciPlayFile(window, set, 0, file, 0), 1);
  EXPECT_TRUE(AudioIsOpen());
  MciUnInit(set);
}

TEST_F(MciTest, OpensOneSlotPerFileAndZeroesTheOnesThatFail) {
  // The file that fails keeps its place, so later files don't move up: wave\free.wav is still slot
  // 4.
  EXPECT_EQ(set.nSlots, 5);
  EXPECT_EQ(set.nCurrent, -1);
  for (int slot : {0, 1, 2, 4}) EXPECT_NE(set.Slots[static_cast<std::size_t>(slot)].wDeviceID, 0u) << slot;
  EXPECT_EQ(set.Slots[3].wDeviceID, 0u);
  EXPECT_EQ(set.Slots[3].lpstrElementName, nullptr);
}

TEST_F(MciTest, WavePreviewPlaysWithoutNoticeAndStops) {
  std::string file = "wave\\free.wav";
  ASSERT_EQ(MciPlayFile(window, set, 4, file, 0), 1);
  EXPECT_EQ(set.nCurrent, 4);
  capture.Render(0.3);
  EXPECT_NEAR(capture.Rms(0.0, 0.3), 16000 / 32768.0, 0.01);
  // 0.2 s of the 0.5 s wave are left here. The silence check from 0.3 to 0.7 s covers the time in
  // which they would have sounded.
  MciStop(set, 0);
  EXPECT_EQ(set.nCurrent, -1);
  capture.Render(0.4);
  EXPECT_EQ(capture.Peak(0.3, 0.7), 0.0);
  // Starts at 0.7 s and lasts 0.5 s, so it ends at 1.2 s. Silence is checked from 1.22 s.
  MciPlay(window, set, 0, 0, 0, 0);  // an interface sound plays to its end
  capture.Render(0.6);
  EXPECT_GT(capture.Rms(0.7, 1.1), 0.4);
  EXPECT_EQ(capture.Peak(1.22, 1.3), 0.0);
  std::lock_guard<std::mutex> guard(noticeLock);
  EXPECT_TRUE(notices.empty());
}

TEST_F(MciTest, MidiPreviewRewritesTheExtensionClosesOtherDevicesAndNotifies) {
  std::string file = "bgm\\x.MID";
  ASSERT_EQ(MciPlayFile(window, set, 4, file, 0), 1);
  // The name is passed by reference and comes back with its extension in lower case.
  EXPECT_EQ(file, "bgm\\x.mid");
  // Slots 0 to 2 were open after SetUp, so the MIDI preview closes the interface sounds as well.
  // Slot 3 was 0 already.
  for (int slot : {0, 1, 2, 3}) EXPECT_EQ(set.Slots[static_cast<std::size_t>(slot)].wDeviceID, 0u) << slot;
  EXPECT_STREQ(set.Slots[4].lpstrDeviceType, "sequencer");
  MCIDEVICEID device = set.Slots[4].wDeviceID;
  EXPECT_NE(device, 0u);
  capture.Render(0.2);
  EXPECT_GT(capture.Rms(0.02, 0.2), 0.003);
  // The first 0.2 s stay inside the 0.25 s note. This stretch passes the end of the piece, which
  // brings exactly one notice.
  capture.Render(0.5);
  std::lock_guard<std::mutex> guard(noticeLock);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].window, window);
  EXPECT_EQ(notices[0].flags, MCI_NOTIFY_SUCCESSFUL);
  EXPECT_EQ(notices[0].device, static_cast<LPARAM>(device));
}

TEST_F(MciTest, RefusesOtherExtensionsAndFilesThatDoNotOpen) {
  std::string ogg = "bgm\\x.ogg";
  std::string none = "wave\\gone.wav";
  // A name without a dot has no extension to compare and is refused like a wrong one.
  std::string bare = "wave";
  EXPECT_EQ(MciPlayFile(window, set, 4, ogg, 0), 0);
  EXPECT_EQ(MciPlayFile(window, set, 4, bare, 0), 0);
  EXPECT_EQ(MciPlayFile(window, set, 4, none, 0), 0);
  // SetUp had opened wave\free.wav in this slot, so the refused calls leave it closed, while the
  // other slots keep their devices.
  EXPECT_EQ(set.Slots[4].wDeviceID, 0u);
  EXPECT_NE(set.Slots[0].wDeviceID, 0u);
}
