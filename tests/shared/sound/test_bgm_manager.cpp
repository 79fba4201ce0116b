// The music manager: how files are registered by extension, which way each kind plays, and
// that one kind stops (or pauses) the other.

#include "platform/audio/builtin_modules.h"
#include "platform/audio/ggs4_library.h"
#include "shared/sound/BGM_MANAGER.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// RMS level above which rendered output counts as heard in the MIDI tests. The Ogg test uses a
// higher bound of its own.
constexpr double kSound = 0.003;

const std::string kLongNote = Bytes({0x00, 0xC0, 0x13, 0x00, 0x90, 0x3C, 0x64, 0x83, 0x00, 0x80, 0x3C, 0x00,
                                     0x00, 0xFF, 0x2F, 0x00});

// The rows belong to the test, not to the manager: Init receives them with their count, 3, and
// SetFile writes into them, so tests can read the result directly. bgm is declared last and is
// therefore destroyed before the rows and the capture.
class BgmTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  OggRow ogg[3] = {};
  MidiRow midi[3] = {};
  BGM_MANAGER bgm;
  void SetUp() override {
    folder.WriteBytes("m.mid", SmfFile(0, 96, {kLongNote}));
    ASSERT_TRUE(WriteSineOgg(folder.path() + "/s.ogg", 1.0, 440.0, 0.5));
    // Real Ogg data under an extension whose mixed case SetFile does not recognise, so its kind
    // has to be found out when it is played.
    ASSERT_TRUE(WriteSineOgg(folder.path() + "/mixed.Ogg", 1.0, 440.0, 0.5));
  }
  // The device refusal is set outside the fixture's members and would otherwise carry over into
  // the next test.
  void TearDown() override {
    bgm.UnInit();
    Ggs4RefuseDevice(false);
  }
  // The own MIDI player, as when the library's device does not open.
  void InitOwnPlayer() {
    // The refusal has to be in place before Init, which picks the MIDI player. Init still returns
    // 1 in this case.
    Ggs4RefuseDevice(true);
    ASSERT_EQ(bgm.Init(2, ogg, midi, 3), 1);
    ASSERT_EQ(bgm.m_bExternalMidi, 0);
  }
  // The first status value is the player state: 1 while the library's MIDI plays, 0 once it has
  // been stopped.
  int LibraryState() {
    int status[5] = {0, 0, 0, 0, 0};
    GGS4GetPlayerStatus(status, sizeof status);
    return status[0];
  }
};

}  // namespace

// Only an extension wholly in upper or lower case is recognised, and "A.MID" is stored as "A.mid".
// An unmatched extension such as ".Mid" returns 0 but fills both rows, leaving the choice to Play;
// a name without an extension fills neither.
TEST_F(BgmTest, SetFileSortsByExactExtension) {
  ASSERT_EQ(bgm.Init(1, ogg, midi, 3), 1);
  struct Case {
    const char* file;
    int result, kind;
    const char* midiName;
    const char* oggName;
    int midiVolume, oggVolume;
  } cases[] = {
      {"bgm\\A.MID", 1, BGM_MANAGER::kMidi, "bgm\\A.mid", "", 80, 0},
      {"bgm\\b.ogg", 1, BGM_MANAGER::kOgg, "", "bgm\\b.ogg", 0, 80},
      {"wave\\c.wav", 0, BGM_MANAGER::kNone, "wave\\c.wav", "wave\\c.wav", 80, 80},
      {"bgm\\d.Mid", 0, BGM_MANAGER::kNone, "bgm\\d.Mid", "bgm\\d.Mid", 80, 80},
      {"noext", 0, BGM_MANAGER::kNone, "", "", 0, 0},
  };
  for (const Case& c : cases) {
    // Every case writes to number 1, so old names and volumes would otherwise show up in the
    // "noext" case.
    std::memset(ogg, 0, sizeof ogg);
    std::memset(midi, 0, sizeof midi);
    EXPECT_EQ(bgm.SetFile(1, c.file, 80), c.result) << c.file;
    EXPECT_EQ(bgm.m_SoundKinds[1], c.kind) << c.file;
    EXPECT_STREQ(midi[1].szFile, c.midiName) << c.file;
    EXPECT_STREQ(ogg[1].szFile, c.oggName) << c.file;
    EXPECT_EQ(midi[1].nVolume, c.midiVolume) << c.file;
    EXPECT_EQ(ogg[1].nVolume, c.oggVolume) << c.file;
  }
}

TEST_F(BgmTest, PlayingTheCurrentNumberWithoutForceDoesNothing) {
  ASSERT_EQ(bgm.Init(1, ogg, midi, 3), 1);
  bgm.SetFile(0, "s.ogg", 100);
  ASSERT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  bgm.Stop();
  EXPECT_EQ(bgm.m_nCurrent, 0);
  // Stop leaves m_nCurrent at 0, so this unforced call counts as a repeat: it returns 1 yet starts
  // nothing.
  EXPECT_EQ(bgm.Play(0, 0, 1, 0, 0), 1);
  capture.Render(0.3);
  EXPECT_EQ(capture.Peak(0.0, 0.3), 0.0);
  EXPECT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  capture.Render(0.3);
  // Captured time runs on across renders, so the second one covers 0.3 to 0.6 s. A sine of
  // amplitude 0.5 has an RMS of about 0.35.
  EXPECT_GT(capture.Rms(0.3, 0.6), 0.3);
}

TEST_F(BgmTest, OggStopsTheLibrarysMidi) {
  ASSERT_EQ(bgm.Init(1, ogg, midi, 3), 1);
  ASSERT_EQ(bgm.m_bExternalMidi, 1);
  bgm.SetFile(0, "s.ogg", 100);
  bgm.SetFile(1, "m.mid", 100);
  ASSERT_EQ(bgm.Play(0, 1, 1, 0, 1), 1);
  EXPECT_EQ(bgm.m_ChannelKinds[0], BGM_MANAGER::kMidi);
  capture.Render(0.2);
  EXPECT_GT(capture.Rms(0.05, 0.2), kSound);
  EXPECT_EQ(LibraryState(), 1);
  ASSERT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_EQ(bgm.m_ChannelKinds[0], BGM_MANAGER::kOgg);
  EXPECT_EQ(LibraryState(), 0);
}

TEST_F(BgmTest, OggStopsTheOwnPlayerAndAnUnrecognisedKindPausesIt) {
  InitOwnPlayer();
  bgm.SetFile(0, "s.ogg", 100);
  bgm.SetFile(1, "m.mid", 100);
  bgm.SetFile(2, "mixed.Ogg", 100);
  ASSERT_EQ(bgm.Play(0, 1, 1, 0, 1), 1);
  cSmfPlay* player = bgm.m_MidiSlots.Player(0);
  ASSERT_NE(player, nullptr);
  capture.Render(0.2, [&] { return player->ThreadBusy(); });
  EXPECT_GT(capture.Rms(0.05, 0.2), kSound);
  EXPECT_EQ(player->State(), cSmfPlay::kPlaying);

  // Number 2 has kind kNone. The pause reaches the MIDI on channel 0 although this sound starts on
  // channel 1.
  ASSERT_EQ(bgm.Play(1, 2, 1, 1, 1), 1);  // tried as Ogg first, and it is Ogg
  EXPECT_EQ(bgm.m_ChannelKinds[1], BGM_MANAGER::kOgg);
  EXPECT_EQ(player->State(), cSmfPlay::kPaused);

  ASSERT_EQ(bgm.Play(0, 1, 1, 0, 1), 1);
  // Fetched again because the forced Play may have put another player in the slot.
  player = bgm.m_MidiSlots.Player(0);
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(bgm.Play(0, 0, 1, 1, 1), 1);  // a known Ogg never pauses: it stops
  EXPECT_EQ(player->State(), cSmfPlay::kStopped);
}

TEST_F(BgmTest, AFileThatCannotPlayClearsTheState) {
  InitOwnPlayer();
  bgm.SetFile(0, "s.ogg", 100);
  bgm.SetFile(1, "none.ogg", 100);
  bgm.SetFile(2, "none.mid", 100);
  ASSERT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  // Number 0 is playing at first, so the first failure shows a real reset. A current number of -1
  // matches no sound, so it cannot make a later unforced Play look like a repeat.
  for (int number : {1, 2}) {
    EXPECT_EQ(bgm.Play(0, number, 1, 0, 1), 0) << number;
    EXPECT_EQ(bgm.m_nCurrent, -1);
    EXPECT_EQ(bgm.m_ChannelKinds[0], BGM_MANAGER::kNone);
    EXPECT_EQ(bgm.m_Ogg.CurrentChannel(), -1);
  }
}

// Without the Ogg library the manager still sets itself up and plays MIDI.
TEST_F(BgmTest, FailedOggStartLeavesMidiWorking) {
  HideBuiltinModule("Vox.dll", true);
  Ggs4RefuseDevice(true);
  // An ASSERT here could return early and leave the module hidden for later tests.
  EXPECT_EQ(bgm.Init(1, ogg, midi, 3), 0);
  HideBuiltinModule("Vox.dll", false);
  EXPECT_EQ(bgm.SetFile(0, "s.ogg", 100), 1);
  EXPECT_EQ(bgm.SetFile(1, "m.mid", 100), 1);
  // The module is visible again by now, but Play does not make up for the failed start.
  EXPECT_EQ(bgm.Play(0, 0, 1, 0, 1), 0);
  ASSERT_EQ(bgm.Play(0, 1, 1, 0, 1), 1);
  cSmfPlay* player = bgm.m_MidiSlots.Player(0);
  ASSERT_NE(player, nullptr);
  capture.Render(0.2, [&] { return player->ThreadBusy(); });
  // A disabled manager also returns 1 from SetFile and Play, so only the player and the sound
  // prove that MIDI works.
  EXPECT_GT(capture.Rms(0.05, 0.2), kSound);
  bgm.Stop();
  EXPECT_EQ(player->State(), cSmfPlay::kStopped);
  EXPECT_TRUE(report.closes().empty());
}

TEST_F(BgmTest, ABadSoundNumberIsReportedAndClosesTheWindow) {
  ASSERT_EQ(bgm.Init(1, ogg, midi, 3), 1);
  // With 3 rows, number 7 is out of range: it is reported, the file goes into row 0 and the call
  // still returns 1.
  EXPECT_EQ(bgm.SetFile(7, "s.ogg", 60), 1);
  EXPECT_STREQ(ogg[0].szFile, "s.ogg");
  ASSERT_FALSE(report.Lines().empty());
  EXPECT_EQ(report.Lines().back(), "err V[7] ( 3 , 4 )");
  ASSERT_EQ(report.closes().size(), 1u);
  EXPECT_EQ(report.closes()[0], CloseStyle::PostClose);
}

// Calls on a disabled manager return 1 as if they had worked, so the test checks the untouched row
// and the silence instead.
TEST_F(BgmTest, DoesNothingWhileNotEnabled) {
  EXPECT_EQ(bgm.SetFile(0, "s.ogg", 100), 1);
  EXPECT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  EXPECT_STREQ(ogg[0].szFile, "");
  ASSERT_EQ(bgm.Init(1, ogg, midi, 3), 1);
  bgm.UnInit();
  // A repeated UnInit must do no harm; TearDown calls it once more.
  bgm.UnInit();
  EXPECT_EQ(bgm.Play(0, 0, 1, 0, 1), 1);
  capture.Render(0.1);
  EXPECT_EQ(capture.Peak(0.0, 0.1), 0.0);
}
