// Sound effects: reading PCM WAV files, the volume levels as heard in the mixer's output, the
// buffers of an entry playing in turn and overlapping, and the requests from the scenes.

#include "game/sound/sound_effects.h"
#include "game/input/INPUT_CLASS.h"
#include "game/sound/wave_reader.h"
#include "game/user/cOption.h"
#include "platform/text/cp932.h"
#include "shared/log/report_log.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cSystem.h"
#include "tests/support/audio_capture.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Builds small WAV files byte by byte, loads them through the sound effect code and judges the
// result by what the mixer puts out. The helpers nest: Le32 writes sizes, Chunk wraps a body, and
// Riff wraps the chunks into a file. The fixture starts sound before each test and stops it
// afterwards. Requests reach a buffer through the current tables, and an entry's nNext, the buffer
// to play next, serves the tests as a play counter.
std::string Le32(std::uint32_t v) {
  return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

// RIFF chunks start on even offsets, so an odd body gets a zero byte after it that the stored size
// does not count.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t storedSize) {
  return id + Le32(storedSize) + body + (body.size() & 1 ? std::string(1, '\0') : std::string());
}

std::string Chunk(const std::string& id, const std::string& body) {
  return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

std::string Riff(const std::string& chunks) {
  // The size covers the four letters of WAVE and the chunks, but not the eight bytes before them.
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// 16 bytes: tag, mono, 22050 Hz, 8-bit.
std::string Fmt16(int tag) {
  // Mono at 8 bits makes one byte per frame, so the byte rate equals the sample rate of 22050 and
  // the block size is 1.
  return Bytes({tag, 0, 1, 0}) + Le32(22050) + Le32(22050) + Bytes({1, 0, 8, 0});
}

// Mono 16-bit samples of one constant value.
std::string ConstantWav(std::int16_t value, int frames) {
  return WavFile(1, 44100, std::vector<std::int16_t>(static_cast<std::size_t>(frames), value));
}

class SoundEffectTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
  AudioCapture capture;
  // The current tables stay remembered until sound stops, so they outlive every test body.
  SeTable entries;
  SeNameTable names;
  void SetUp() override {
    // Turns on the log file that ECLog reads; TearDown switches it off with 0.
    SetECFile(1, "EC_Test.txt");
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
  }
  void TearDown() override {
    DS_UnInit();
    SetECFile(0, "EC_Test.txt");
  }
  std::string ECLog() const { return folder.ReadBytes("EC_Test.txt"); }
  bool ReportHas(const std::string& text) const { return report.Raw().find(text) != std::string::npos; }
};

}  // namespace

TEST_F(SoundEffectTest, ReadWaveKeepsTheFormatBlockAndTheSamples) {
  struct Case {
    std::string fmt;
    std::size_t formatBytes;
  } cases[] = {{Fmt16(1), 16}, {Fmt16(1) + Bytes({0, 0}), 18}};
  for (const auto& c : cases) {
    // The LIST chunk in front has to be skipped, and the pad byte after the three data bytes must
    // not end up in the samples.
    folder.WriteBytes("a.wav", Riff(Chunk("LIST", "junk") + Chunk("fmt ", c.fmt) + Chunk("data", Bytes({1, 2, 3}))));
    WaveData wave;
    ASSERT_TRUE(ReadWave("a.wav", wave));
    EXPECT_EQ(wave.formatBytes.size(), c.formatBytes);
    EXPECT_EQ(wave.format.wFormatTag, 1);
    EXPECT_EQ(wave.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(wave.format.wBitsPerSample, 8);
    EXPECT_EQ(wave.samples, (std::vector<unsigned char>{1, 2, 3}));
  }
}

TEST_F(SoundEffectTest, ReadWaveRefusesBadFilesWithTheirMessages) {
  const std::string invalid = u8"の読み込みに失敗しました…\n不正なファイルです。";
  const std::string notSupported = u8"の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。";
  const std::string notPcm = u8"の読み込みに失敗しました…\nPCM形式以外の形式です。";
  const std::string data = Chunk("data", Bytes({1, 2, 3, 4}));
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // UTF-8; empty: no message
  } cases[] = {
      {"not RIFF", "RIFX" + Le32(4) + "WAVE", invalid},
      {"no fmt chunk", Riff(data), ""},
      {"40-byte fmt chunk", Riff(Chunk("fmt ", Fmt16(1) + std::string(24, '\0')) + data), notSupported},
      {"fmt chunk cut short", Riff("fmt " + Le32(16) + Fmt16(1).substr(0, 10)), notSupported},
      {"not PCM", Riff(Chunk("fmt ", Fmt16(3)) + data), notPcm},
      {"no data chunk", Riff(Chunk("fmt ", Fmt16(1))), ""},
      {"data size past the end", Riff(Chunk("fmt ", Fmt16(1)) + "data" + Le32(1000) + Bytes({1, 2, 3, 4})), invalid},
  };
  for (const auto& c : cases) {
    // The log keeps growing over the cases, so only the text added after this point belongs to the
    // current one.
    const std::size_t before = report.Raw().size();
    folder.WriteBytes("bad.wav", c.bytes);
    WaveData wave;
    // The marker 9 shows that a failed read leaves the caller's samples as they were.
    wave.samples = {9};
    EXPECT_FALSE(ReadWave("bad.wav", wave)) << c.what;
    EXPECT_EQ(wave.samples, std::vector<unsigned char>{9}) << c.what;
    // The log is stored in CP932 while the expected messages are UTF-8, so it is converted before
    // searching.
    std::string log = Cp932ToUtf8(report.Raw().substr(before));
    log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());  // the log ends lines with CR LF
    if (c.message.empty()) {
      EXPECT_EQ(log.find(u8"の読み込みに失敗しました"), std::string::npos) << c.what;
    } else {
      EXPECT_NE(log.find(std::string(u8"bad.wav ") + c.message), std::string::npos) << c.what << "\n" << log;
    }
  }
  WaveData wave;
  EXPECT_FALSE(ReadWave("missing.wav", wave));
}

TEST_F(SoundEffectTest, VolumeLevelsAsHeardInTheMixer) {
  folder.WriteBytes("tone.wav", ConstantWav(16000, 4410));
  struct Case {
    int level;
    // Volumes are hundredths of a decibel, so the gain is 10 to the power of volume / 2000. Level
    // 7 is -150 and gives about 0.84, level 1 is -3000 and gives about 0.03, and level 0 is
    // silent.
    double gain;
  } cases[] = {{10, 1.0}, {7, std::pow(10.0, -150 / 2000.0)}, {1, std::pow(10.0, -3000 / 2000.0)}, {0, 0.0}};
  for (const auto& c : cases) {
    cOption option;
    option.m_nSeVolume = c.level;
    // LoadAllSe gets a fresh, empty entry for each level, so its buffer is made with that level's
    // volume.
    entries.clear();
    entries.resize(1);
    names.assign(1, SeName());
    names[0].strFile = "tone.wav";
    LoadAllSe(entries, names, option.GetSeVolume());
    ASSERT_EQ(entries[0].nCount, 1) << c.level;
    AudioCapture level;
    DS_Play(entries[0], 0);
    level.Render(0.05);
    EXPECT_NEAR(level.Peak(0.0, 0.05), 16000 / 32768.0 * c.gain, 0.002) << c.level;
  }
}

TEST_F(SoundEffectTest, DuplicatesPlayOverlappedAndASingleBufferRestarts) {
  folder.WriteBytes("tone.wav", ConstantWav(8000, 4410));  // 0.1 s
  struct Case {
    int copies;
    double overlapLevel;
  } cases[] = {{2, 16000 / 32768.0}, {1, 8000 / 32768.0}};
  for (const auto& c : cases) {
    SeEntry entry;
    ASSERT_TRUE(LoadSe(entry, "tone.wav", c.copies, 0));
    ASSERT_EQ(entry.nCount, c.copies);
    AudioCapture heard;
    DS_Play(entry, 0);
    heard.Render(0.05);
    DS_Play(entry, 0);
    heard.Render(0.1);
    EXPECT_NEAR(heard.Peak(0.0, 0.05), 8000 / 32768.0, 0.002) << c.copies;
    // The window lies a little inside the overlap, so the edges of the tones do not blur the
    // level.
    EXPECT_NEAR(heard.Rms(0.055, 0.095), c.overlapLevel, 0.002) << c.copies;
    // Two buffers go from 0 to 1 and back to 0; a single one never leaves 0.
    EXPECT_EQ(entry.nNext, 0) << c.copies;
  }
}

TEST_F(SoundEffectTest, DuplicatesShareTheFirstBuffersData) {
  folder.WriteBytes("tone.wav", ConstantWav(8000, 100));
  SeEntry entry;
  ASSERT_TRUE(LoadSe(entry, "tone.wav", 3, -500));
  ASSERT_EQ(entry.buffers.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetSeVolume(entry, i), -500) << i;
  EXPECT_EQ(entry.strFile, "tone.wav");
  // With a last argument of 0 the value replaces the volume and is held at the floor of -10000.
  // With 1 it is added to the old volume: -500 + 200 = -300. The volume now in force is returned.
  EXPECT_EQ(SetSeVolume(entry, 1, -20000, 0), -10000);
  EXPECT_EQ(SetSeVolume(entry, 2, 200, 1), -300);
  EXPECT_EQ(GetSeVolume(entry, 2), -300);
  // Index 3 is past the three buffers and reads as 0.
  EXPECT_EQ(GetSeVolume(entry, 3), 0);
}

TEST_F(SoundEffectTest, AMissingOrUnreadableFileLeavesTheEntryWithoutBuffers) {
  folder.WriteBytes("bad.wav", Riff(Chunk("fmt ", Fmt16(3)) + Chunk("data", "ab")));
  for (const char* name : {"missing.wav", "bad.wav"}) {
    SeEntry entry;
    EXPECT_FALSE(LoadSe(entry, name, 2, 0)) << name;
    EXPECT_TRUE(entry.buffers.empty()) << name;
    // Scenes may ask for a sound that failed to load, so playing an entry without buffers has to
    // do nothing.
    DS_Play(entry, 0);
    EXPECT_NE(Cp932ToUtf8(ECLog()).find(std::string(name) + u8"読み込み失敗！"), std::string::npos) << name;
  }
}

TEST_F(SoundEffectTest, NothingLoadsOrPlaysWhileSoundIsNotRunning) {
  folder.WriteBytes("tone.wav", ConstantWav(8000, 100));
  // TearDown stops sound a second time after this, so DS_UnInit must bear being called twice.
  DS_UnInit();
  SeEntry entry;
  // True here means no error, not that a buffer exists; callers must still check the entry.
  EXPECT_TRUE(LoadSe(entry, "tone.wav", 2, 0));
  EXPECT_TRUE(entry.buffers.empty());
  std::unique_ptr<PcmVoice> buffer;
  EXPECT_TRUE(CreateSeBuffer(buffer, "tone.wav"));
  EXPECT_EQ(buffer, nullptr);
}

// The 18 system sounds take numbers 0 to 17. Database sound i follows at 17 + i, and its entry 0
// is left out, so five entries add four names and make 22.
TEST_F(SoundEffectTest, NumbersAreTheSystemSoundsThenTheDatabaseSoundsFromOne) {
  cSystem system;
  system.m_SoundFiles.assign(18, std::string());
  system.m_SoundFiles[0] = "se\\cursor.wav";
  system.m_SoundFiles[17] = "se\\last.wav";
  VECTOR_CLASS<cEdSound> sounds(5);
  for (int i = 0; i < 5; ++i) sounds[i].m_strPath = "se\\db" + std::to_string(i) + ".wav";
  names = BuildSeNames(system, sounds);
  ASSERT_EQ(names.size(), 22u);
  EXPECT_EQ(names[0].strFile, "se\\cursor.wav");
  EXPECT_EQ(names[17].strFile, "se\\last.wav");
  EXPECT_EQ(names[18].strFile, "se\\db1.wav");
  EXPECT_EQ(names[21].strFile, "se\\db4.wav");
  for (const SeName& name : names) {
    EXPECT_EQ(name.nCopies, 1);
    EXPECT_EQ(name.nVolume, 0);
  }
}

TEST_F(SoundEffectTest, RequestsPlayOnlyNumbersInsideTheTable) {
  folder.WriteBytes("tone.wav", ConstantWav(8000, 100));
  entries.resize(2);
  names.resize(2);
  for (auto& name : names) {
    name.strFile = "tone.wav";
    // Four buffers keep nNext from wrapping back to 0, so it can be read as the number of plays.
    name.nCopies = 4;
  }
  LoadAllSe(entries, names, 0);
  SetPlaySeSender([](int number) { PlaySeRequest(static_cast<WPARAM>(number)); });
  SendPlaySE(1);
  SendPlaySE(1);
  SendPlaySE(2);
  // As a WPARAM, which is unsigned, -1 becomes a huge number, so the upper bound alone turns it
  // away.
  SendPlaySE(-1);
  SetPlaySeSender(nullptr);
  // With the sender gone the request goes nowhere, which is why entry 0 still stands at 0 below.
  SendPlaySE(0);
  EXPECT_EQ(entries[0].nNext, 0);
  EXPECT_EQ(entries[1].nNext, 2);
  EXPECT_TRUE(report.closes().empty());
}

// Tables made current before they load (the Game's start) play nothing for an entry not loaded
// yet, then load every empty entry and keep one already loaded, its volume the one asked for.
TEST_F(SoundEffectTest, TablesInUseLoadTheirEmptyEntriesLater) {
  folder.WriteBytes("tone.wav", ConstantWav(8000, 100));
  folder.WriteBytes("other.wav", ConstantWav(4000, 100));
  entries.resize(3);
  names.resize(3);
  names[0].strFile = "tone.wav";
  names[1].strFile = "tone.wav";
  names[1].nCopies = 2;
  names[2].strFile = "missing.wav";
  UseSeTables(entries, names);
  PlaySeRequest(0);
  PlayMoveSe(kDirLeft, 1, 1);
  capture.Render(0.02);
  EXPECT_EQ(capture.Peak(0.0, 0.02), 0.0) << "nothing loaded, nothing heard";
  // The entry is loaded from another file than its name asks for, so a reload would show in both
  // the buffer's address and strFile.
  ASSERT_TRUE(LoadSe(entries[0], "other.wav", 1, 0));
  const PcmVoice* kept = entries[0].buffers[0].get();
  LoadPendingSe(-1000);
  EXPECT_EQ(entries[0].buffers[0].get(), kept) << "an entry already loaded stays";
  EXPECT_EQ(entries[0].strFile, "other.wav");
  ASSERT_EQ(entries[1].buffers.size(), 2u);
  EXPECT_EQ(entries[1].strFile, "tone.wav");
  EXPECT_EQ(GetSeVolume(entries[1], 0), -1000);
  EXPECT_EQ(GetSeVolume(entries[1], 1), -1000);
  EXPECT_TRUE(entries[2].buffers.empty()) << "a missing file leaves its entry empty";
  PlaySeRequest(1);
  EXPECT_EQ(entries[1].nNext, 1) << "the loaded entry plays";
  // The same capture goes on from 0.02, so the sound is looked for between 0.02 and 0.04.
  capture.Render(0.02);
  EXPECT_GT(capture.Peak(0.02, 0.04), 0.0);
}

// The second argument is a mask of axes that moved. Direction 1 plays with mask 1, direction 4
// does not, and 1 | 4 with mask 3 plays twice, once for each axis.
TEST_F(SoundEffectTest, MoveSoundPlaysOncePerMovedAxis) {
  folder.WriteBytes("tone.wav", ConstantWav(8000, 100));
  entries.resize(1);
  names.resize(1);
  names[0].strFile = "tone.wav";
  names[0].nCopies = 8;
  LoadAllSe(entries, names, 0);
  struct Case {
    int directions, axes, plays;
  } cases[] = {{1, 1, 1}, {2, 3, 1}, {4, 1, 0}, {8, 2, 1}, {1 | 4, 3, 2}, {1 | 4, 2, 1}, {0, 3, 0}};
  for (const auto& c : cases) {
    // Counting starts again at 0, and with eight buffers two plays cannot wrap around.
    entries[0].nNext = 0;
    PlayMoveSe(c.directions, c.axes, 0);
    EXPECT_EQ(entries[0].nNext, c.plays) << c.directions << " " << c.axes;
  }
}
