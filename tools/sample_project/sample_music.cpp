/*
 * Composes the sample's music from small chord tables: four MIDI pieces and one Ogg Vorbis piece.
 * MakeMidi turns a piece into timed events, which Track sorts and serialises; MakeOgg encodes the
 * samples computed by OggSamples. WriteSampleMusic stores the results under the paths of
 * SampleMusicList, whose first four entries must keep the order of the piece table, with the Ogg
 * file fifth.
 */
#include "tools/sample_project/sample_music.h"

#include "tools/sample_project/sample_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

struct Chord {
  int root;  // MIDI note of the chord's root
  bool minor;
};

// A piece: chords of one bar each, and per eighth note the chord tone the melody plays
// (0 root, 1 third, 2 fifth, 3 octave; -1 rest).
struct Piece {
  int bpm;
  int melodyProgram;
  int bassProgram;
  bool drums;
  std::vector<Chord> chords;
  std::vector<int> pattern;  // 8 entries per bar, repeated
};

// The position is the argument of MakeMidi. Each pattern needs eight entries, since MakeMidi reads
// one per eighth note without checking the length.
const Piece kPieces[4] = {
    // Title: slow and broad, strings over a harp-like bass.
    {76, 48, 46, false, {{60, false}, {57, true}, {53, false}, {55, false}}, {0, -1, 2, 1, 3, -1, 2, -1}},
    // World map: a bright walking tune.
    {112, 73, 32, true, {{62, false}, {67, false}, {59, true}, {69, false}}, {0, 1, 2, 1, 3, 2, 1, 2}},
    // Stage: minor and watchful.
    {96, 71, 33, true, {{57, true}, {53, false}, {55, false}, {52, false}}, {0, -1, 1, 2, -1, 1, 0, -1}},
    // Battle: fast and driving.
    {148, 30, 34, true, {{52, true}, {48, false}, {50, false}, {47, false}}, {0, 0, 2, 0, 3, 0, 2, 1}},
};

// Gives the semitones above the root; major and minor differ only in the third. Root 57, minor,
// tone 1 gives 57 + 3 = 60. The tone must be 0 to 3, so callers filter out the rest value -1
// first.
int ChordTone(const Chord& c, int tone) {
  const int major[4] = {0, 4, 7, 12}, minor[4] = {0, 3, 7, 12};
  return c.root + (c.minor ? minor[tone] : major[tone]);
}

// Writes a MIDI variable-length number: seven bits per byte, highest group first, with the top bit
// set on all but the last byte. The groups come out lowest first, so they are buffered and
// reversed: 240 becomes 81 70. Four bytes hold values below 2^28.
void VarLen(std::string& out, unsigned v) {
  unsigned char bytes[4];
  int n = 0;
  bytes[n++] = v & 0x7F;
  while ((v >>= 7) != 0) bytes[n++] = static_cast<unsigned char>((v & 0x7F) | 0x80);
  while (n > 0) out.push_back(static_cast<char>(bytes[--n]));
}

// Timed events sorted by time, then by insertion (note-offs before note-ons at equal times).
class Track {
 public:
  // The running number makes each key unique; without it, events with the same tick and order
  // would collide and the map would drop the later one.
  void Add(unsigned tick, int order, std::string bytes) { m_events.insert({{tick, order, m_next++}, bytes}); }
  // The note-off has order 0 and the note-on order 1, so when one note ends at the tick where the
  // same note starts again, the end does not silence the new one.
  void Note(unsigned tick, unsigned length, int channel, int note, int velocity) {
    Add(tick, 1, {static_cast<char>(0x90 | channel), static_cast<char>(note), static_cast<char>(velocity)});
    Add(tick + length, 0, {static_cast<char>(0x80 | channel), static_cast<char>(note), 0});
  }
  // MIDI stores the time since the previous event, not the absolute tick, which works because the
  // map yields events in rising time order.
  std::string Bytes() const {
    std::string out;
    unsigned last = 0;
    for (const auto& e : m_events) {
      unsigned tick = std::get<0>(e.first);
      VarLen(out, tick - last);
      out += e.second;
      last = tick;
    }
    return out;
  }

 private:
  std::map<std::tuple<unsigned, int, int>, std::string> m_events;
  int m_next = 0;
};

constexpr unsigned kEighth = 240;  // ticks (480 per quarter note)

}  // namespace

const std::vector<SampleMusic>& SampleMusicList() {
  static const std::vector<SampleMusic> list = {
      {"bgm\\Title.mid", "タイトル"},      {"bgm\\WorldMap.mid", "ワールドマップ"},
      {"bgm\\Stage.mid", "ステージ"},      {"bgm\\Battle.mid", "戦闘"},
      {"bgm\\Option.ogg", "オプション"},
  };
  return list;
}

std::string MakeMidi(int piece) {
  // A number outside the table falls back to the nearest piece instead of reading past it.
  const Piece& p = kPieces[std::clamp(piece, 0, 3)];
  Track t;
  // MIDI tempo is in microseconds per quarter note: 112 beats a minute give 535714, stored in
  // three bytes as 08 2C A2.
  unsigned tempo = 60000000u / static_cast<unsigned>(p.bpm);
  t.Add(0, 0, {'\xFF', '\x51', '\x03', static_cast<char>(tempo >> 16), static_cast<char>(tempo >> 8),
               static_cast<char>(tempo)});
  // Order 0 at tick 0 puts the tempo and the instrument choices ahead of the first notes, which
  // have order 1.
  t.Add(0, 0, {'\xC0', static_cast<char>(p.melodyProgram)});
  t.Add(0, 0, {'\xC1', static_cast<char>(p.bassProgram)});
  const int rounds = 4;
  unsigned tick = 0;
  for (int round = 0; round < rounds; ++round)
    for (std::size_t bar = 0; bar < p.chords.size(); ++bar) {
      const Chord& c = p.chords[bar];
      for (int e = 0; e < 8; ++e) {
        int tone = p.pattern[static_cast<std::size_t>(e)];
        // Every other round the melody climbs an octave for variety.
        if (tone >= 0) t.Note(tick + e * kEighth, kEighth - 20, 0, ChordTone(c, tone) + 12 * (round % 2), 88);
        if (p.drums) {
          // Channel 9 is the General MIDI drum channel: bass drum on eighths 0 and 4, snare on 2
          // and 6, closed hi-hat on all eight.
          if (e % 4 == 0) t.Note(tick + e * kEighth, 60, 9, 36, 100);
          if (e % 4 == 2) t.Note(tick + e * kEighth, 60, 9, 38, 80);
          t.Note(tick + e * kEighth, 40, 9, 42, 50);
        }
      }
      // The bass fills the bar with two half-bar notes, the root and then the fifth, both an
      // octave down: root 60 gives 48 and 55. Ending 20 ticks early separates the notes.
      t.Note(tick, 4 * kEighth - 20, 1, c.root - 12, 90);
      t.Note(tick + 4 * kEighth, 4 * kEighth - 20, 1, ChordTone(c, 2) - 12, 80);
      tick += 8 * kEighth;
    }
  // The end marker must be the last event. It lies an eighth after the final bar, later than the
  // last note-off.
  t.Add(tick + kEighth, 2, {'\xFF', '\x2F', '\x00'});
  std::string body = t.Bytes();
  std::string out = "MThd";
  // The header chunk's length: three 16-bit fields follow. The track length further down needs the
  // finished body, so that is built first.
  PutBig(out, 6, 4);
  PutBig(out, 0, 2);    // format 0
  PutBig(out, 1, 2);    // one track
  PutBig(out, 480, 2);  // ticks per quarter note
  out += "MTrk";
  PutBig(out, static_cast<unsigned>(body.size()), 4);
  return out + body;
}

namespace {

// Eight seconds of a soft arpeggio of sine bells at 22050 Hz.
std::vector<float> OggSamples() {
  const int rate = 22050;
  const Chord chords[4] = {{60, false}, {65, false}, {57, true}, {67, false}};
  std::vector<float> s(static_cast<std::size_t>(rate) * 8, 0.0f);
  // Four notes a second and eight per chord, so each chord lasts two seconds and 32 notes fill the
  // eight seconds.
  for (int n = 0; n < 32; ++n) {
    const Chord& c = chords[n / 8];
    // Plays root, third, fifth and third again, an octave up: the first chord gives 72, 76, 79,
    // 76.
    int note = ChordTone(c, n % 4 == 3 ? 1 : n % 4) + 12;
    double freq = 440.0 * std::pow(2.0, (note - 69) / 12.0);
    std::size_t start = static_cast<std::size_t>(n) * static_cast<std::size_t>(rate) / 4;
    // A note rings for one second while a new one starts every quarter second, so up to four
    // overlap and are summed. The second condition cuts the last notes at the end of the buffer.
    for (std::size_t i = 0; i < static_cast<std::size_t>(rate) && start + i < s.size(); ++i) {
      double t = static_cast<double>(i) / rate;
      s[start + i] += static_cast<float>(0.25 * std::exp(-3.0 * t) * std::sin(6.283185307179586 * freq * t));
    }
  }
  return s;
}

void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string MakeOgg() {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, 22050, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    // An empty result signals the failure, which WriteSampleMusic checks for.
    return {};
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20240);  // fixed serial number: the same bytes on every run
  ogg_packet header, comment, code;
  // A Vorbis stream must begin with these three packets in this order. They are flushed onto pages
  // of their own, because audio has to start on a fresh page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  std::string out;
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);

  std::vector<float> samples = OggSamples();
  const std::size_t chunk = 1024;
  // The 176400 samples make 172 full chunks and one of 272. One more pass with n = 0 then tells
  // the encoder that the input has ended.
  for (std::size_t at = 0;;) {
    std::size_t n = std::min(chunk, samples.size() - at);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + n), buffer[0]);
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end of the stream
    ogg_packet packet;
    // The encoder releases a block once it has enough input, so one chunk may yield none or
    // several. All ready packets are drained before more samples go in.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) AppendPage(out, page);
      }
    }
    // Leaves only after the final blocks have been drained; stopping before them would cut off the
    // end of the stream.
    if (n == 0) break;
    at += n;
  }
  while (ogg_stream_flush(&os, &page) != 0) AppendPage(out, page);
  // Released in reverse order of setup, as the block depends on the encoder state and that state
  // on the info structure.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

bool WriteSampleMusic(const std::string& root) {
  bool ok = true;
  for (int i = 0; i < 4; ++i) ok &= WriteHostFile(HostPathIn(root, SampleMusicList()[static_cast<std::size_t>(i)].path), MakeMidi(i));
  std::string ogg = MakeOgg();
  // If encoding failed, the && skips the write, so no empty Ogg file is created and the result is
  // false.
  ok &= !ogg.empty() && WriteHostFile(HostPathIn(root, SampleMusicList()[4].path), ogg);
  return ok;
}
