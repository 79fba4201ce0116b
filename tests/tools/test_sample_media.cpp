// The generated sounds and music: WAV files in the format the Game's sound output uses, MIDI
// files a reader can walk to the end, and an Ogg Vorbis piece that decodes.

#include "tools/sample_project/sample_music.h"
#include "tools/sample_project/sample_sounds.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>

namespace {

// Starts at the highest address, so the last byte ends up most significant: 22 56 00 00 reads as
// 0x5622, which is 22050. The cast keeps bytes from 0x80 up from being sign-extended into the
// upper bits.
unsigned Le(const std::string& b, std::size_t at, int n) {
  unsigned v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// The mirror of Le for MIDI's byte order: 00 00 01 00 reads as 256.
unsigned Be(const std::string& b, std::size_t at, int n) {
  unsigned v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(SampleSoundTest, EverySoundIsPcmAt22050HzEightBitMono) {
  std::vector<SampleSound> all = SystemSounds();
  ASSERT_EQ(all.size(), 18u);
  // Added only after the count above, which covers the system sounds alone.
  for (const auto* list : {&DatabaseSounds(), &EditorSounds()}) all.insert(all.end(), list->begin(), list->end());
  for (const SampleSound& s : all) {
    std::string wav = MakeSoundWav(s.path);
    ASSERT_GT(wav.size(), 44u) << s.path;
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // A RIFF size leaves out its own tag and size field, 8 bytes together.
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(wav, 22, 2), 1u);      // mono
    EXPECT_EQ(Le(wav, 24, 4), 22050u);
    EXPECT_EQ(Le(wav, 34, 2), 8u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Le(wav, 40, 4), wav.size() - 44) << s.path;
    // Not silence: the samples move away from the 8-bit centre.
    bool sounds = false;
    // 8-bit WAV samples are unsigned with silence at 128, so one sample below 108 or above 148 is
    // enough to pass.
    for (std::size_t i = 44; i < wav.size(); ++i) sounds |= std::abs(static_cast<unsigned char>(wav[i]) - 128) > 20;
    EXPECT_TRUE(sounds) << s.path;
  }
}

// Walks one track; answers false on a malformed event. Counts notes started and ended.
bool WalkTrack(const std::string& b, std::size_t at, std::size_t end, int& on, int& off, bool& endMark) {
  // Kept across events for running status: an event that opens with a data byte reuses the
  // previous status.
  unsigned char status = 0;
  while (at < end) {
    while (at < end && (static_cast<unsigned char>(b[at]) & 0x80)) ++at;  // delta time
    // The loop above stops on the last delta byte, the one with its high bit clear, and this steps
    // over it. A track that ends here has a time but no event.
    if (++at >= end) return false;
    unsigned char c = static_cast<unsigned char>(b[at]);
    if (c & 0x80) {
      status = c;
      ++at;
    }
    if (status == 0xFF) {
      unsigned char type = static_cast<unsigned char>(b[at]);
      unsigned length = static_cast<unsigned char>(b[at + 1]);
      endMark = type == 0x2F;
      at += 2 + length;
      // The end mark FF 2F 00 must be the last thing in the track; bytes after it make the walk
      // fail.
      if (endMark) return at == end;
      continue;
    }
    int kind = status & 0xF0;
    // Program change and channel pressure carry one data byte, the other channel messages two.
    if (kind == 0xC0 || kind == 0xD0) {
      at += 1;
    } else if (kind >= 0x80 && kind <= 0xE0) {
      // Here `at` is on the key and at + 1 on the velocity. A note-on with velocity 0 counts as a
      // note-off.
      if (kind == 0x90 && b[at + 1] != 0) ++on;
      if (kind == 0x80 || (kind == 0x90 && b[at + 1] == 0)) ++off;
      at += 2;
    } else {
      return false;
    }
  }
  return false;
}

TEST(SampleMusicTest, MidiPiecesAreSingleTrackFilesWithBalancedNotes) {
  for (int piece = 0; piece < 4; ++piece) {
    std::string midi = MakeMidi(piece);
    ASSERT_GT(midi.size(), 22u);
    EXPECT_EQ(midi.substr(0, 4), "MThd");
    EXPECT_EQ(Be(midi, 8, 2), 0u);  // format 0
    EXPECT_EQ(Be(midi, 10, 2), 1u);
    EXPECT_EQ(midi.substr(14, 4), "MTrk");
    // The 14-byte MThd chunk and the 8-byte MTrk header come before the events, hence 22 here and
    // as the walk's start.
    ASSERT_EQ(Be(midi, 18, 4), midi.size() - 22) << piece;
    int on = 0, off = 0;
    bool endMark = false;
    EXPECT_TRUE(WalkTrack(midi, 22, midi.size(), on, off, endMark)) << piece;
    EXPECT_TRUE(endMark);
    EXPECT_GT(on, 50);
    EXPECT_EQ(on, off) << piece;
  }
  EXPECT_NE(MakeMidi(0), MakeMidi(3));
}

struct Memory {
  const std::string* bytes;
  std::size_t at;
};

// Follows fread's contract for vorbisfile: it answers whole items, and 0 once the bytes are used
// up.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  Memory* m = static_cast<Memory*>(source);
  std::size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(out, m->bytes->data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

TEST(SampleMusicTest, OggPieceDecodesToEightSecondsOfMonoSound) {
  std::string ogg = MakeOgg();
  ASSERT_FALSE(ogg.empty());
  EXPECT_EQ(ogg, MakeOgg());
  Memory memory{&ogg, 0};
  // With no seek callback vorbisfile treats the source as a plain stream and decodes it front to
  // back.
  ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  ASSERT_EQ(ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks), 0);
  vorbis_info* info = ov_info(&vf, -1);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->rate, 22050);
  long total = 0, peak = 0;
  char buffer[4096];
  int section = 0;
  for (;;) {
    // Asks for signed 16-bit little-endian samples. A call may fill just part of the buffer, and n
    // counts bytes. An error also ends the loop, and the total below then comes out short.
    long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n <= 0) break;
    for (long i = 0; i + 1 < n; i += 2) {
      std::int16_t v;
      std::memcpy(&v, buffer + i, 2);
      peak = std::max<long>(peak, std::abs(v));
    }
    total += n / 2;
  }
  ov_clear(&vf);
  EXPECT_EQ(total, 22050L * 8);
  EXPECT_GT(peak, 3000);
}

}  // namespace
