// The MIDI file reader: variable-length numbers, the merge of format 0 and 1 files into one
// track, and the files it must refuse without reading past their end.

#include "platform/text/cp932.h"
#include "shared/sound/SmfFormat.h"
#include "tests/support/report_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// The 22 bytes that open each converted image: a 14-byte file header for format 0 with one track,
// then the track's mark and length. Numbers are stored high byte first. Tests that look only at
// the events skip these bytes with substr(22).
std::string Header(int division, std::uint32_t trackLength) {
  return Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, division >> 8, division & 0xFF, 'M', 'T', 'r', 'k',
                int(trackLength >> 24), int((trackLength >> 16) & 0xFF), int((trackLength >> 8) & 0xFF),
                int(trackLength & 0xFF)});
}

// Gives an empty string when nothing was reported, so a missing line fails the comparison instead
// of reading from an empty list.
std::string LastLineUtf8(const ReportCapture& report) {
  auto lines = report.Lines();
  return lines.empty() ? std::string() : Cp932ToUtf8(lines.back());
}

// `count` text events, each the longest delta (0x0FFFFFFF ticks) after the one before.
std::string LongGaps(int count) {
  std::string events;
  for (int i = 0; i < count; ++i) events += Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
  // The end event has delta 0, so the track's last time is count times 0x0FFFFFFF.
  return events + Bytes({0x00, 0xFF, 0x2F, 0x00});
}

}  // namespace

// Each byte carries seven bits, high group first, and all but the last have the top bit set. So
// 128 = 1 * 128 + 0 becomes 81 00, and 16384 = 1 * 128 * 128 becomes 81 80 00.
TEST(VarLen, WritesAndReadsTheGroupsOfSevenBits) {
  struct Case {
    DWORD value;
    std::string bytes;
  } cases[] = {
      {0, Bytes({0x00})},
      {127, Bytes({0x7F})},
      {128, Bytes({0x81, 0x00})},
      {16383, Bytes({0xFF, 0x7F})},
      {16384, Bytes({0x81, 0x80, 0x00})},
      {0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
  };
  for (const Case& c : cases) {
    BYTE out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    int written = WriteVarLen(out, c.value);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(written)), c.bytes) << c.value;
    // Starts at a value that no case uses, so the case of 0 also shows that the reader stores its
    // result.
    DWORD value = 12345;
    // Always four bytes, padded with zeros. The returned length must still be that of the number
    // alone.
    BYTE in[4] = {0, 0, 0, 0};
    std::copy(c.bytes.begin(), c.bytes.end(), in);
    EXPECT_EQ(ReadVarLen(in, value), static_cast<int>(c.bytes.size())) << c.value;
    EXPECT_EQ(value, c.value);
  }
}

TEST(VarLen, RefusesWhatDoesNotFitInFourBytes) {
  BYTE out[5] = {0, 0, 0, 0, 0x55};
  // One more than 0x0FFFFFFF, the largest number that four groups of seven bits (28 bits) can
  // hold. The byte behind the four must stay untouched.
  EXPECT_EQ(WriteVarLen(out, 0x10000000), 0);
  EXPECT_EQ(out[4], 0x55);
  // The top bit of the fourth byte announces a fifth, so the number has no end within the limit
  // and the length is 0.
  BYTE in[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  DWORD value;
  EXPECT_EQ(ReadVarLen(in, value), 0);
}

TEST(SmfFormatConvert, Format0RunningStatusGetsEveryStatusByte) {
  TempFolder folder;
  ReportCapture report;
  // After 0x60 and after 0x10 the status byte is left out, and the one before it (0x90, then 0xC0)
  // still applies. Writing both out makes 18 event bytes of 16, and the track length in the header
  // has to follow.
  folder.WriteBytes("run.mid", SmfFile(0, 96, {Bytes({0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xC0, 0x05,
                                                       0x10, 0x07, 0x00, 0xFF, 0x2F, 0x00})}));
  SmfFormat smf("run.mid");
  std::string events = Bytes({0x00, 0x90, 0x3C, 0x40, 0x60, 0x90, 0x3C, 0x00, 0x00, 0xC0, 0x05, 0x10, 0xC0, 0x07,
                              0x00, 0xFF, 0x2F, 0x00});
  EXPECT_EQ(smf.Image(), Header(96, static_cast<std::uint32_t>(events.size())) + events);
  EXPECT_EQ(smf.FileName(), "run.mid");
}

TEST(SmfFormatConvert, Format1MergesTracksTempoFirstAndOneEndAtTheLatestTime) {
  TempFolder folder;
  ReportCapture report;
  std::string conductor = Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,   // t0 tempo
                                 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,   // t96 tempo
                                 0x00, 0xFF, 0x2F, 0x00});                  // ends at 96
  std::string piano = Bytes({0x00, 0xC0, 0x00,                               // t0
                             0x60, 0x90, 0x3C, 0x40,                         // t96
                             0x60, 0x80, 0x3C, 0x00,                         // t192
                             0x00, 0xFF, 0x2F, 0x00});                      // ends at 192
  std::string bass = Bytes({0x60, 0x91, 0x28, 0x40,                          // t96
                            0x00, 0xFF, 0x01, 0x02, 'h', 'i',                // t96 text
                            0x00, 0xFF, 0x2F, 0x00});                       // ends at 96
  folder.WriteBytes("merge.mid", SmfFile(1, 480, {conductor, piano, bass}));
  SmfFormat smf("merge.mid");
  // Deltas count from the event before within one track, so merging has to work them out again
  // from absolute times. At tick 96 the tempo, the piano note and the bass note share one moment:
  // the first gets 0x60, the others 0. The ends at 96 are dropped, as an end there would cut off
  // the note-off at 192.
  std::string events = Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                              0x00, 0xC0, 0x00,
                              0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
                              0x00, 0x90, 0x3C, 0x40,
                              0x00, 0x91, 0x28, 0x40,
                              0x00, 0xFF, 0x01, 0x02, 'h', 'i',
                              0x60, 0x80, 0x3C, 0x00,
                              0x00, 0xFF, 0x2F, 0x00});
  EXPECT_EQ(smf.Image(), Header(480, static_cast<std::uint32_t>(events.size())) + events);
}

TEST(SmfFormatConvert, SystemExclusiveKeepsItsLengthAndData) {
  TempFolder folder;
  ReportCapture report;
  // The length 3 counts the closing 0xF7 as well, so the data is 7E 7F F7 and the next delta
  // follows directly.
  folder.WriteBytes("sx.mid", SmfFile(0, 96, {Bytes({0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFF, 0x2F, 0x00})}));
  SmfFormat smf("sx.mid");
  std::string events = Bytes({0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFF, 0x2F, 0x00});
  EXPECT_EQ(smf.Image(), Header(96, static_cast<std::uint32_t>(events.size())) + events);
}

// Each file must give no image and the report line shown (UTF-8 here, CP932 in the log).
TEST(SmfFormatRefuses, BadFilesWithTheirReportLines) {
  std::string endOnly = Bytes({0x00, 0xFF, 0x2F, 0x00});
  // Several cases patch a valid file. Byte 11 is the low byte of the track count, so replacing it
  // announces two tracks or none while the data stays the same. Bytes 14 to 17 are the first
  // track's mark.
  struct Case {
    const char* what;
    std::string bytes;
    // For failures inside the track, the number in brackets fits a byte position in the file. A
    // track without end has 22 header bytes and 4 event bytes, hence 26. Seventeen gaps of 7 bytes
    // give 22 + 119 = 141.
    std::string line;
  } cases[] = {
      {"wrapped in RIFF", "RIFF" + SmfFile(0, 96, {endOnly}).substr(4), u8"Midi f.mid Init 標準MIDIでない(4)"},
      {"header length 7", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 0, 0, 1, 0, 96}) + SmfTrack(endOnly),
       u8"Midi f.mid Init 標準MIDIでない(6)"},
      {"format 2", SmfFile(2, 96, {endOnly}), u8"Midi f.mid Init 対応フォーマットが2でない"},
      {"format 3", SmfFile(3, 96, {endOnly}), u8"Midi f.mid Init 対応フォーマットが0または1でない"},
      {"first track not MTrk", "MThd" + SmfFile(0, 96, {endOnly}).substr(4, 10) + "XTrk" +
                                   SmfFile(0, 96, {endOnly}).substr(18),
       u8"Midi f.mid Init 標準MIDIでない(4)"},
      {"file ends inside the header", Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}), u8"Midi f.mid Init 標準MIDIでない(4)"},
      {"track without end", SmfFile(0, 96, {Bytes({0x00, 0x90, 0x3C, 0x40})}), u8"Midi f.mid Init 標準MIDIでない(26)"},
      {"event cut off", SmfFile(0, 96, {Bytes({0x00, 0x90, 0x3C})}), u8"Midi f.mid Init 標準MIDIでない(24)"},
      {"sysex longer than the file", SmfFile(0, 96, {Bytes({0x00, 0xF0, 0x7F, 0x01})}),
       u8"Midi f.mid Init 標準MIDIでない(25)"},
      {"bad delta number", SmfFile(0, 96, {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x90, 0x3C, 0x40})}),
       u8"Midi f.mid Init 標準MIDIでない(22)"},
      {"data byte before any status", SmfFile(0, 96, {Bytes({0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00})}),
       u8"Midi f.mid Init 標準MIDIでない(24)"},
      {"second track missing", SmfFile(1, 96, {endOnly}).substr(0, 11) + Bytes({2}) +
                                   SmfFile(1, 96, {endOnly}).substr(12),
       u8"Midi f.mid Init 標準MIDIでない(34)"},
      {"times beyond 32 bits", SmfFile(0, 96, {LongGaps(17)}), u8"Midi f.mid Init 標準MIDIでない(141)"},
      {"no tracks", SmfFile(0, 96, {endOnly}).substr(0, 11) + Bytes({0}) + SmfFile(0, 96, {endOnly}).substr(12),
       u8"Midi f.mid Init 標準MIDIでない(0)"},
  };
  for (const Case& c : cases) {
    // A new folder and a new report for each case, so the last line can't come from the case
    // before.
    TempFolder folder;
    ReportCapture report;
    folder.WriteBytes("f.mid", c.bytes);
    SmfFormat smf("f.mid");
    EXPECT_FALSE(smf.HasImage()) << c.what;
    EXPECT_EQ(LastLineUtf8(report), c.line) << c.what;
  }
}

// 16 * 0x0FFFFFFF = 4294967280, which is 15 below the largest 32-bit number. A seventeenth gap
// passes it, which is the refused case in the table above.
TEST(SmfFormatConvert, SixteenLongestGapsStillFit) {
  TempFolder folder;
  ReportCapture report;
  folder.WriteBytes("f.mid", SmfFile(0, 96, {LongGaps(16)}));
  SmfFormat smf("f.mid");
  EXPECT_EQ(smf.Image().substr(22), LongGaps(16));
}

// Convert is public: it refuses bytes too short for the header instead of reading past them.
TEST(SmfFormatRefuses, ConvertOfShortBytes) {
  std::string full = SmfFile(0, 96, {Bytes({0x00, 0xFF, 0x2F, 0x00})});
  for (std::size_t size : {0u, 1u, 11u, 12u, 13u}) {
    TempFolder folder;
    ReportCapture report;
    // No f.mid exists here, so the constructor itself finds nothing to read. Convert works on the
    // bytes it is given and needs no loaded image.
    SmfFormat smf("f.mid");
    std::string image;
    EXPECT_NO_THROW(image = smf.Convert(full.substr(0, size))) << size;
    EXPECT_TRUE(image.empty()) << size;
    // The bracketed number is the count of bytes given. Convert reports after the constructor, so
    // its line is the last one.
    EXPECT_EQ(LastLineUtf8(report), u8"Midi f.mid Init 標準MIDIでない(" + std::to_string(size) + ")") << size;
  }
  SmfFormat smf("f.mid");
  EXPECT_EQ(smf.Convert(full).substr(22), Bytes({0x00, 0xFF, 0x2F, 0x00}));
}

TEST(SmfFormatRefuses, MissingFile) {
  TempFolder folder;
  ReportCapture report;
  SmfFormat smf("bgm\\none.mid");
  EXPECT_FALSE(smf.HasImage());
  // A file that doesn't open is reported under Create, while bad content is reported under Init.
  // The name appears as it was passed, backslash included.
  EXPECT_EQ(LastLineUtf8(report), u8"Midi bgm\\none.mid Create ファイルが開けません");
}
