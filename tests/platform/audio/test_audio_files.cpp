// The built-in libraries found by name, the WAV reader's checks, and the error texts.

#include "platform/audio/VoxPlayer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/builtin_modules.h"
#include "platform/audio/ogg_pages.h"
#include "platform/audio/wav_file.h"
#include "tests/support/audio_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

TEST(BuiltinModules, OnlyTheKnownLibrariesLoadAndTheMidiOneOnlyFromTheProgramFolder) {
  HMODULE vox = LoadLibraryA("vox.DLL");
  ASSERT_NE(vox, nullptr);
  EXPECT_NE(GetProcAddress(vox, "CreateVox"), nullptr);
  EXPECT_EQ(GetProcAddress(vox, "createvox"), nullptr);
  EXPECT_TRUE(FreeLibrary(vox));

  std::string folder = GetProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  HMODULE midi = LoadLibraryA((folder + "GuruGuruSMF4.dll").c_str());
  ASSERT_NE(midi, nullptr);
  EXPECT_NE(GetProcAddress(midi, "GGS4OpenDevice"), nullptr);
  EXPECT_EQ(GetProcAddress(midi, "GGS4EnumList"), nullptr);
  EXPECT_EQ(LoadLibraryA("GuruGuruSMF4.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA("Z:\\elsewhere\\GuruGuruSMF4.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA("libc.so.6"), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(WavFile, ReadsFormatAndDataAndRefusesDamagedFiles) {
  TempFolder folder;
  std::string good = WavFile(2, 22050, {1, -1, 2, -2});
  folder.WriteBytes("good.wav", good);
  WaveFormat format;
  std::vector<unsigned char> data;
  std::string error;
  ASSERT_TRUE(ReadWavFile("good.wav", format, data, error));
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.nSamplesPerSec, 22050u);
  EXPECT_EQ(format.wBitsPerSample, 16);
  EXPECT_EQ(data.size(), 8u);

  std::string cut = good.substr(0, good.size() - 2);  // the data chunk runs past the end
  std::string noData = good.substr(0, 36);
  noData.replace(4, 4, Bytes({28, 0, 0, 0}));
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"cut.wav", cut, "chunk runs past the end of the file"},
      {"nodata.wav", noData, "no data chunk"},
      {"riff.wav", "RIFX" + good.substr(4), "not a RIFF WAVE file"},
      {"short.wav", "RIFF", "not a RIFF WAVE file"},
  };
  for (const Case& c : cases) {
    folder.WriteBytes(c.name, c.bytes);
    EXPECT_FALSE(ReadWavFile(c.name, format, data, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  EXPECT_FALSE(ReadWavFile("missing.wav", format, data, error));
}

namespace {

// Without a sound device that opens, the mixer plays silently instead of refusing to run.
TEST(AudioDevice, NoUsableDeviceFallsBackToSilentPlay) {
  AudioClose();
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_TRUE(AudioEnsureOpen());
  EXPECT_TRUE(AudioIsSilent());
  EXPECT_NE(std::string(AudioErrorText()).find("playing silently"), std::string::npos);
  AudioClose();
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(AudioEnsureOpen());  // and opens again afterwards
  AudioClose();
}

}  // namespace

// A chained Ogg Vorbis file whose second link is mono at half the rate: each link plays with
// its own channels and at its own speed, so the whole lasts as long as its two links.
TEST(VoxPlayer, ChainedLinksPlayWithTheirOwnChannelsAndRate) {
  TempFolder folder;
  // Long enough for several pages per link, as real files have.
  ASSERT_TRUE(WriteSineOgg(folder.path() + "/a.ogg", 1.0, 440.0, 0.5, 2, 44100, 1));
  ASSERT_TRUE(WriteSineOgg(folder.path() + "/b.ogg", 2.0, 440.0, 0.5, 1, 22050, 2));
  folder.WriteBytes("chain.ogg", folder.ReadBytes("a.ogg") + folder.ReadBytes("b.ogg"));
  AudioCapture capture;
  IVoxPlayer* player = CreateVox();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->Load("chain.ogg"));
  player->Play();
  capture.Render(3.5);
  EXPECT_GT(capture.Peak(0.1, 0.9), 0.3);
  EXPECT_GT(capture.Peak(2.5, 2.9), 0.3);  // the second link, at its own speed
  EXPECT_EQ(capture.Peak(3.1, 3.5), 0.0);
  const auto& out = capture.Samples();
  for (std::size_t frame = 88200; frame < 89200; ++frame)
    ASSERT_EQ(out[2 * frame], out[2 * frame + 1]) << frame;  // mono on both sides
  EXPECT_FALSE(player->IsPlaying());
  player->Delete();
}

// A music file replaced by a named pipe is refused at once: nothing waits for a writer.
TEST(VoxPlayer, NamedPipeIsRefusedWithoutBlocking) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo("pipe.ogg", 0644), 0);
  AudioCapture capture;
  IVoxPlayer* player = CreateVox();
  ASSERT_NE(player, nullptr);
  auto loaded = std::async(std::launch::async, [player] { return player->Load("pipe.ogg"); });
  bool finished = loaded.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!finished) {
    int writer = ::open("pipe.ogg", O_WRONLY | O_NONBLOCK);  // releases the blocked open
    loaded.wait();
    if (writer >= 0) ::close(writer);
  }
  EXPECT_TRUE(finished);
  EXPECT_FALSE(loaded.get());
  player->Delete();
}

namespace {

// The page starts of an intact Ogg file.
std::vector<std::size_t> PageStarts(const std::string& bytes) {
  std::vector<std::size_t> starts;
  for (std::size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1))
    starts.push_back(at);
  return starts;
}

}  // namespace

// What the decoder is given of a damaged file: the pages before the first that does not stand
// whole with its checksum or does not follow the page before; an intact file (also a chain of
// two links) whole.
TEST(OggPages, TheCheckedLengthEndsBeforeTheFirstDamagedPage) {
  TempFolder folder;
  ASSERT_TRUE(WriteSineOgg(folder.path() + "/a.ogg", 1.0, 440.0, 0.5, 2, 44100, 1));
  ASSERT_TRUE(WriteSineOgg(folder.path() + "/b.ogg", 1.0, 440.0, 0.5, 1, 22050, 2));
  const std::string a = folder.ReadBytes("a.ogg");
  const std::string chain = a + folder.ReadBytes("b.ogg");
  std::vector<std::size_t> pages = PageStarts(a);
  ASSERT_GE(pages.size(), 4u);
  const std::size_t third = pages[2], fourth = pages[3];

  std::string flipped = a;
  flipped[third + 40] = static_cast<char>(flipped[third + 40] ^ 0x20);
  std::string dropped = a;
  dropped.erase(third, fourth - third);  // the fourth page now follows the second
  std::string repeated = a;
  repeated.insert(fourth, a.substr(third, fourth - third));
  std::string foreign = a;
  foreign.replace(fourth, 4, "OggT");
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t length;
    const char* why;
  } cases[] = {
      {"intact", a, a.size(), ""},
      {"a chain of two links", chain, chain.size(), ""},
      {"cut inside the third page", a.substr(0, fourth - 10), third, "a page body is cut off"},
      {"a flipped body byte", flipped, third, "a page checksum does not match"},
      {"a dropped page", dropped, third, "a page out of sequence"},
      {"a repeated page", repeated, fourth, "a page out of sequence"},
      {"no capture pattern", foreign, fourth, "no page capture pattern"},
      {"the same link twice", a + a, a.size(), "a new link keeps the ended link's serial"},
      {"empty", "", 0, ""},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(CheckedOggLength(c.bytes, &why), c.length) << c.what;
    EXPECT_EQ(why.substr(0, std::string(c.why).size()), c.why) << c.what << ": " << why;
  }
}
