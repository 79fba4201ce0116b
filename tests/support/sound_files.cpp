/*
 * Builds MIDI and WAV files as byte strings in memory and encodes a sine wave straight to an Ogg
 * Vorbis file. The byte-order helpers carry the difference between the first two: MIDI numbers are
 * big-endian, WAV numbers little-endian. Lengths are taken from finished contents, so the inner
 * parts are put together before their headers.
 */
#include "tests/support/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

namespace {
// Highest byte first: 0x01020304 becomes 01 02 03 04, while Le32 below gives 04 03 02 01.
std::string Be32(std::uint32_t v) {
  return Bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
}
std::string Le32(std::uint32_t v) {
  return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}
std::string Le16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }
}  // namespace

std::string SmfTrack(const std::string& events) {
  return "MTrk" + Be32(static_cast<std::uint32_t>(events.size())) + events;
}

std::string SmfFile(int format, int division, const std::vector<std::string>& tracks) {
  // The 16-bit fields are split by hand, high byte first: a division of 480 (0x1E0) becomes 01 E0.
  std::string s = "MThd" + Be32(6) + Bytes({0, format, int(tracks.size()) >> 8, int(tracks.size()) & 0xFF,
                                             division >> 8, division & 0xFF});
  for (const std::string& t : tracks) s += SmfTrack(t);
  return s;
}

std::string WavFile(int channels, int rate, const std::vector<std::int16_t>& samples) {
  std::string data;
  // The cast keeps the two's-complement bits: -2 becomes 0xFFFE, written as FE FF.
  for (std::int16_t v : samples) data += Le16(static_cast<std::uint16_t>(v));
  // The derived fields are bytes per second and bytes per sample frame: stereo at 44100 gives
  // 44100 * 2 * 2 = 176400 and 2 * 2 = 4.
  std::string fmt = "fmt " + Le32(16) + Le16(1) + Le16(channels) + Le32(static_cast<std::uint32_t>(rate)) +
                    Le32(static_cast<std::uint32_t>(rate * channels * 2)) + Le16(channels * 2) + Le16(16);
  std::string body = "WAVE" + fmt + "data" + Le32(static_cast<std::uint32_t>(data.size())) + data;
  // The RIFF length counts from "WAVE" on: 4 + 24 for the format chunk + 8 for the data header +
  // the data, so 40 for two samples.
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

bool WriteSineOgg(const std::string& hostPath, double seconds, double frequency, double amplitude,
                  int channels, int rate, int serial) {
  FILE* out = std::fopen(hostPath.c_str(), "wb");
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
    std::fclose(out);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  ogg_packet header, headerComment, headerCode;
  // The stream has to begin with these three packets, in this order; a decoder cannot set itself
  // up without them.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // Flushing forces the headers out although their page is not full, so that the audio starts on a
  // fresh page, as the Vorbis format demands.
  while (ogg_stream_flush(&stream, &page)) {
    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
  }
  long total = std::lround(seconds * rate);
  const double pi = std::acos(-1.0);
  // Runs one round more than the samples need, to announce the end. A total of 2500 goes in as
  // 1024, 1024, 452 and then 0.
  for (long done = 0; done <= total;) {
    long n = std::min(1024L, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        // The phase comes from the position in the whole file, not in the block, so the wave runs
        // on without a jump at block borders.
        float v = static_cast<float>(amplitude * std::sin(2.0 * pi * frequency * (done + i) / rate));
        for (int c = 0; c < channels; ++c) buffer[c][i] = v;
      }
    }
    // A count of 0 tells the encoder that the input is over; it then hands out its remaining
    // blocks and marks the last packet.
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    done += n;
    // At the end `done` equals `total` and n no longer moves it, so without this step the loop
    // would not stop.
    if (n == 0) ++done;
    // The encoder looks ahead, so one round of input may yield no block or several; all that are
    // ready are drained before more goes in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        // Small pages: even a short link spans several, as the links of real files do.
        while (ogg_stream_pageout_fill(&stream, &page, 1024)) {
          std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
          std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
        }
      }
    }
  }
  // Writes whatever packets still wait for their page to fill.
  while (ogg_stream_flush(&stream, &page)) {
    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
  }
  // Taken down in reverse order of set-up: the encoder state refers to `info`, which therefore
  // goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // The last buffered bytes are written only on closing, so its result decides the answer.
  return std::fclose(out) == 0;
}
