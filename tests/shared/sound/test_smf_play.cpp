// The own MIDI player: the stream records it encodes, and what it sounds like when its stream
// plays through the mixer (notes, silence after the end, looping, pause and stop).

#include "shared/sound/MIDI_SLOTS.h"
#include "platform/audio/MidiVoice.h"
#include "shared/sound/cSmfPlay.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Levels of the synthesizer's output (full scale 1.0): a sounding organ note is about 0.01 RMS;
// the reverberation left after all notes were silenced falls below 0.0005 within 0.1 s.
constexpr double kSound = 0.003;
constexpr double kSilence = 0.001;

std::string Le32(DWORD v) { return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }
std::string Record(DWORD delta, DWORD word) { return Le32(delta) + Le32(0) + Le32(word); }

// Tempo, note on, a text event between the notes, note off, system exclusive, program change.
const std::string kEncodeTrack = Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                                        0x00, 0x90, 0x3C, 0x40,
                                        0x30, 0xFF, 0x01, 0x02, 'h', 'i',
                                        0x30, 0x80, 0x3C, 0x00,
                                        0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,
                                        0x00, 0xC0, 0x05,
                                        0x00, 0xFF, 0x2F, 0x00});

// At 96 ticks a quarter and 120 beats a minute: an organ note 0 .. 0.25 s, another
// 0.25 .. 0.45 s, the end at 0.5 s.
const std::string kTwoNotes = Bytes({0x00, 0xC0, 0x13,
                                     0x00, 0x90, 0x3C, 0x64,
                                     0x30, 0x80, 0x3C, 0x00,
                                     0x00, 0x90, 0x43, 0x64,
                                     0x26, 0x80, 0x43, 0x00,
                                     0x0A, 0xFF, 0x2F, 0x00});

std::string Encoded(const cSmfPlay& player, int size, int position, int& consumed) {
  std::vector<BYTE> buffer(static_cast<std::size_t>(size));
  int written = 0;
  consumed = player.Encode(buffer.data(), size, position, written);
  return std::string(reinterpret_cast<char*>(buffer.data()), static_cast<std::size_t>(written));
}

class SmfPlayTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  void Render(double seconds, cSmfPlay& player) {
    capture.Render(seconds, [&] { return player.ThreadBusy(); });
  }
};

}  // namespace

TEST_F(SmfPlayTest, EncodesStreamRecordsAndCarriesTheDeltaOfDroppedMetaEvents) {
  folder.WriteBytes("e.mid", SmfFile(0, 96, {kEncodeTrack}));
  cSmfPlay player("e.mid");
  ASSERT_TRUE(player.HasImage());
  int consumed = 0;
  std::string records = Encoded(player, cSmfPlay::kBufferSize, kSmfFirstEvent, consumed);
  std::string expected = Record(0, 0x0107A120) + Record(0, 0x00403C90) + Record(0x60, 0x00003C80) +
                         Record(0, 0x80000004) + Bytes({0xF0, 0x7E, 0x7F, 0xF7}) + Record(0, 0x000005C0) +
                         Record(0, 0x40002FFF);
  EXPECT_EQ(records, expected);
  EXPECT_EQ(consumed, static_cast<int>(kEncodeTrack.size()));
}

TEST_F(SmfPlayTest, AFullBufferFlagsItsLastRecordAndLeavesTheRestWhole) {
  folder.WriteBytes("e.mid", SmfFile(0, 96, {kEncodeTrack}));
  cSmfPlay player("e.mid");
  int consumed = 0;
  EXPECT_EQ(Encoded(player, 24, kSmfFirstEvent, consumed), Record(0, 0x0107A120) + Record(0, 0x40403C90));
  EXPECT_EQ(consumed, 11);
  int position = kSmfFirstEvent + consumed;
  // The text event is dropped with its delta carried; the sysex record (28 bytes) does not fit.
  EXPECT_EQ(Encoded(player, 24, position, consumed), Record(0x60, 0x40003C80));
  EXPECT_EQ(consumed, 10);
  position += consumed;
  // An event larger than a whole buffer is never queued: nothing is written or consumed.
  EXPECT_EQ(Encoded(player, 12, position, consumed), "");
  EXPECT_EQ(consumed, 0);
  EXPECT_EQ(Encoded(player, 24, position, consumed), Record(0, 0xC0000004) + Bytes({0xF0, 0x7E, 0x7F, 0xF7}));
  EXPECT_EQ(consumed, 6);
}

TEST_F(SmfPlayTest, PlaysNotesThenIsSilentAndRewoundAfterTheEnd) {
  folder.WriteBytes("n.mid", SmfFile(0, 96, {kTwoNotes}));
  cSmfPlay player("n.mid");
  ASSERT_TRUE(player.HasImage());
  player.Restart(0);
  Render(1.0, player);
  EXPECT_GT(capture.Rms(0.02, 0.22), kSound);
  EXPECT_GT(capture.Rms(0.27, 0.43), kSound);
  EXPECT_LT(capture.Rms(0.6, 1.0), kSilence);
  EXPECT_EQ(player.State(), cSmfPlay::kStopped);
  EXPECT_TRUE(report.Lines().empty());
}

TEST_F(SmfPlayTest, LoopingStartsAgainFromTheBeginning) {
  folder.WriteBytes("n.mid", SmfFile(0, 96, {kTwoNotes}));
  cSmfPlay player("n.mid");
  player.Restart(1);
  Render(1.6, player);
  for (double start : {0.0, 0.5, 1.0}) {
    EXPECT_GT(capture.Rms(start + 0.02, start + 0.22), kSound) << start;
    EXPECT_GT(capture.Rms(start + 0.27, start + 0.43), kSound) << start;
  }
  EXPECT_EQ(player.State(), cSmfPlay::kPlaying);
}

TEST_F(SmfPlayTest, PauseContinuesFromThePausedPointAndStopStartsOver) {
  folder.WriteBytes("n.mid", SmfFile(0, 96, {kTwoNotes}));
  cSmfPlay player("n.mid");
  player.Restart(0);
  Render(0.1, player);
  player.Stop(1);
  EXPECT_EQ(player.State(), cSmfPlay::kPaused);
  Render(0.3, player);
  EXPECT_LT(capture.Rms(0.15, 0.4), kSilence);
  player.Restart(0);
  Render(0.35, player);  // 0.1 .. 0.45 of the piece: the second note sounds
  EXPECT_GT(capture.Rms(0.4 + 0.2, 0.4 + 0.3), kSound);
  EXPECT_EQ(player.State(), cSmfPlay::kPlaying);
  Render(0.1, player);  // past the end
  EXPECT_EQ(player.State(), cSmfPlay::kStopped);

  player.Restart(0);
  Render(0.1, player);
  player.Stop(0);
  EXPECT_EQ(player.State(), cSmfPlay::kStopped);
  player.Restart(0);
  Render(0.45, player);
  EXPECT_EQ(player.State(), cSmfPlay::kPlaying);  // a whole piece from the start
  Render(0.1, player);
  EXPECT_EQ(player.State(), cSmfPlay::kStopped);
}

TEST_F(SmfPlayTest, SlotsRefuseAnUpperCaseExtensionAndKeepOnePlayer) {
  folder.WriteBytes("n.mid", SmfFile(0, 96, {kTwoNotes}));
  folder.WriteBytes("u.MID", SmfFile(0, 96, {kTwoNotes}));
  MIDI_SLOTS slots;
  slots.SetCount(2);
  EXPECT_EQ(slots.Play(0, "u.MID", 0), 0);
  EXPECT_EQ(slots.Player(0), nullptr);
  EXPECT_EQ(slots.Play(0, "n.mid", 0), 1);
  ASSERT_NE(slots.Player(0), nullptr);
  EXPECT_EQ(slots.Play(1, "n.mid", 1), 1);
  EXPECT_EQ(slots.Player(0), nullptr);
  ASSERT_NE(slots.Player(1), nullptr);
  EXPECT_EQ(slots.Player(1)->State(), cSmfPlay::kPlaying);
  EXPECT_EQ(slots.Play(0, "missing.mid", 0), 0);
  EXPECT_EQ(slots.Player(1), nullptr);
}

TEST_F(SmfPlayTest, WithoutASoundFontThePlayerReportsAndStaysSilent) {
  folder.WriteBytes("n.mid", SmfFile(0, 96, {kTwoNotes}));
  SetMidiSoundFont("/nonexistent/none.sf2");
  {
    cSmfPlay player("n.mid");
    ASSERT_TRUE(player.HasImage());
    player.Restart(1);
    Render(0.3, player);
    player.Stop(0);
  }
  SetMidiSoundFont(kTestSoundFont);
  EXPECT_EQ(capture.Peak(0.0, 0.3), 0.0);
  auto lines = report.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Midi n.mid Open No MIDI output is available (audio device or sound font missing).");
  EXPECT_EQ(lines[1], "Midi n.mid sound font not found: /nonexistent/none.sf2");
  EXPECT_EQ(lines.back(), "Midi n.mid Close The handle is not valid.");
}
