// The CSV text layer: cells read back as they were written, spreadsheet files read as written
// there, and a file is written whole or not at all.

#include "editor/database/csv_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

CsvRows Parse(std::string_view text) {
  CsvRows rows;
  CsvTextError error;
  EXPECT_TRUE(ParseCsvText(text, rows, error)) << error.strReason;
  return rows;
}

TEST(CsvFile, TrimSpacesRemovesAsciiAndFullWidthSpacesOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"  abc　", "abc"},
      {"　 a b 　", "a b"},
      {"\tabc\t", "\tabc\t"},
      {"   ", ""},
      {"　　", ""},
      {"ソ ", "ソ"},  // trail byte 0x5C
      // A pair whose trail byte is 0x81 followed by "@": the last two bytes look like a
      // full-width space but are not one.
      {"\x82\x81\x40", "\x82\x81\x40"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    TrimSpaces(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

TEST(CsvFile, CellsAreSplitAsWritten) {
  struct Case {
    std::string text;
    CsvRows rows;
  } cases[] = {
      {"  abc　,x\n", {{"  abc　", "x"}}},  // spaces are part of a text, quoted or not
      {"\"a,b\",c\n", {{"a,b", "c"}}},
      {"\"a\"\"b\"\n", {{"a\"b"}}},
      {"a\"b,c\"\n", {{"a\"b", "c\""}}},        // outside quotes a quote is a character
      {"\"  abc　\",x\n", {{"  abc　", "x"}}},  // quoted spaces stay
      {"\"ab\"cd , e\n", {{"abcd ", " e"}}},    // text after the closing quote joins the cell
      {"a\r\nb\r", {{"a"}, {"b"}}},             // a CR that ends the text is a line end
      {"\"a\nb\",c\r\n", {{"a\nb", "c"}}},      // a quoted cell may span lines
      {"\"a\r\nb\"\r\n", {{"a\r\nb"}}},
      {"a,\n", {{"a", ""}}},
      {"\n", {{""}}},
      {"a,b", {{"a", "b"}}},
      {"a,", {{"a", ""}}},
      {"", {}},
      {"1,2\r\n3\n\r\n4", {{"1", "2"}, {"3"}, {""}, {"4"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.rows) << c.text;
}

TEST(CsvFile, ValuesSurviveWritingAndReading) {
  CsvRows rows = {
      {"plain", "a,b", "say \"hi\"", "\"quoted", "end\"", "\"\""},
      {"line\nbreak", "cr\r\nlf", " lead", "trail ", "　wide　", ""},
      {"ソ表", "\t", ",", "\"", " ", "x"},
      {""},
  };
  std::string text = FormatCsvText(rows);
  EXPECT_EQ(Parse(text), rows);
}

TEST(CsvFile, WriterQuotesOnlyWhatNeedsIt) {
  // Worked out by hand: quotes doubled inside quotes, CR LF after every row.
  CsvRows rows = {{"a,b", "x\"y", " s", "t"}, {}, {"1", ""}};
  EXPECT_EQ(FormatCsvText(rows), "\"a,b\",\"x\"\"y\",\" s\",t\r\n\r\n1,\r\n");
}

TEST(CsvFile, UnclosedQuoteFailsWithItsPlaceAndAppendsNothing) {
  CsvRows rows = {{"kept"}};
  CsvTextError error;
  EXPECT_FALSE(ParseCsvText("a,b\nc,\"open\nd\n", rows, error));
  EXPECT_EQ(rows, (CsvRows{{"kept"}}));
  EXPECT_EQ(error.nRow, 2);
  EXPECT_EQ(error.nColumn, 2);
  EXPECT_FALSE(error.strReason.empty());
}

TEST(CsvFile, LongLineIsOneRow) {
  std::string cell(5000, 'x');
  CsvRows rows = Parse(cell + "," + cell + "\r\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (CsvRow{cell, cell}));
}

TEST(CsvFile, WriteAndReadAFile) {
  TempFolder folder;
  CsvRows rows = {{"データタイプ"}, {"スキル01"}, {"a,b", "1"}};
  ASSERT_TRUE(WriteCsvFile("out.csv", rows));
  EXPECT_EQ(folder.ReadBytes("out.csv"),
            "\x83\x66\x81\x5B\x83\x5E\x83\x5E\x83\x43\x83\x76\r\n"
            "\x83\x58\x83\x4C\x83\x8B" "01\r\n"
            "\"a,b\",1\r\n");
  CsvRows back;
  CsvTextError error;
  ASSERT_EQ(ReadCsvFile("out.csv", back, error), CsvReadResult::Ok);
  EXPECT_EQ(back, rows);

  EXPECT_EQ(ReadCsvFile("missing.csv", back, error), CsvReadResult::CannotOpen);
  EXPECT_FALSE(WriteCsvFile("nowhere\\out.csv", rows));
}

TEST(CsvFile, ReadingAppendsOnlyAWholeFile) {
  TempFolder folder;
  folder.WriteBytes("bad.csv", "a,b\n\"never closed\n");
  CsvRows rows = {{"before"}};
  CsvTextError error;
  EXPECT_EQ(ReadCsvFile("bad.csv", rows, error), CsvReadResult::BadText);
  EXPECT_EQ(rows, (CsvRows{{"before"}}));
  EXPECT_EQ(error.nRow, 2);
}

TEST(CsvFile, Utf8FileWithByteOrderMarkIsConverted) {
  TempFolder folder;
  folder.WriteBytes("u8.csv", std::string("\xEF\xBB\xBF") + u8"\"データタイプ\"\n\"スキル01\"\n\"炎の剣\",\"１２\"\n");
  CsvRows rows;
  CsvTextError error;
  ASSERT_EQ(ReadCsvFile("u8.csv", rows, error), CsvReadResult::Ok);
  EXPECT_EQ(rows, (CsvRows{{"データタイプ"}, {"スキル01"}, {"炎の剣", "１２"}}));
}

// Without a mark a text is UTF-8 when it is valid UTF-8; each cell is converted on its own, and
// a character CP932 lacks is noted with its place instead of refusing the file.
TEST(CsvFile, Utf8CellsAreConvertedOneByOne) {
  TempFolder folder;
  folder.WriteBytes("u8.csv", std::string(u8"データタイプ\nスキル01\n炎の剣,caf\u00e9,\U00020BB7\U0001F600\n"));
  CsvRows rows;
  CsvTextError error;
  CsvFileFacts facts;
  ASSERT_EQ(ReadCsvFile("u8.csv", rows, error, &facts), CsvReadResult::Ok);
  EXPECT_EQ(facts.encoding, CsvEncoding::Utf8);
  EXPECT_EQ(rows, (CsvRows{{"データタイプ"}, {"スキル01"}, {"炎の剣", "caf?", "??"}}));
  ASSERT_EQ(facts.unstorable.size(), 2u);
  EXPECT_EQ(facts.unstorable[0].nRow, 3);
  EXPECT_EQ(facts.unstorable[0].nColumn, 2);
  EXPECT_EQ(facts.unstorable[0].strCharacter, "U+00E9");
  EXPECT_EQ(facts.unstorable[1].nColumn, 3);
  EXPECT_EQ(facts.unstorable[1].strCharacter, "U+20BB7");
}

// Bytes that decode neither as CP932 nor as UTF-8 are noted with their place and the bytes: a
// Windows-1252 "é" (a lone lead byte before ",", a line end or the end), an unassigned pair, and
// a stray byte in a file marked as UTF-8.
TEST(CsvFile, UndecodableBytesAreNotedWithTheirPlace) {
  struct Case {
    const char* what;
    std::string bytes;
    int row, column;
    std::string named;
  } cases[] = {
      {"cp1252 before a comma", "\x83\x66\x81\x5B\x83\x5E\nCaf\xE9,x\n", 2, 1, "0xE9"},
      {"cp1252 at a line end", "\x83\x66\x81\x5B\x83\x5E\r\nx,Caf\xE9\r\n", 2, 2, "0xE9"},
      {"cp1252 at the end", "\x83\x66\nx,Caf\xE9", 2, 2, "0xE9"},
      {"unassigned pair", "\x83\x66\nx,y,a\x85\x40\n", 2, 3, "0x85 0x40"},
      {"undefined single byte", "\x83\x66\n\xA0\n", 2, 1, "0xA0"},
      {"stray byte after a UTF-8 mark", "\xEF\xBB\xBF" "a\nb,Caf\xE9\n", 2, 2, "0xE9"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.WriteBytes("x.csv", c.bytes);
    CsvRows rows;
    CsvTextError error;
    CsvFileFacts facts;
    ASSERT_EQ(ReadCsvFile("x.csv", rows, error, &facts), CsvReadResult::Ok) << c.what;
    ASSERT_EQ(facts.unstorable.size(), 1u) << c.what;
    EXPECT_EQ(facts.unstorable[0].nRow, c.row) << c.what;
    EXPECT_EQ(facts.unstorable[0].nColumn, c.column) << c.what;
    EXPECT_EQ(facts.unstorable[0].strCharacter, c.named) << c.what;
    EXPECT_EQ(facts.unstorable[0].fault, CsvCellFault::Undecodable) << c.what;
  }
  // Well-formed CP932, half-width katakana among it, is noted nowhere.
  TempFolder folder;
  folder.WriteBytes("ok.csv", "\x83\x66\x81\x5B\x83\x5E,\xB6\xC5,\x8C\x95\n");
  CsvRows rows;
  CsvTextError error;
  CsvFileFacts facts;
  ASSERT_EQ(ReadCsvFile("ok.csv", rows, error, &facts), CsvReadResult::Ok);
  EXPECT_TRUE(facts.unstorable.empty());
}

TEST(CsvFile, EncodingIsKnownByValidityNotByACaption) {
  struct Case {
    const char* what;
    std::string bytes;
    CsvEncoding encoding;
  } cases[] = {
      {"CP932", "\x83\x58\x83\x4C\x83\x8B,1\r\n", CsvEncoding::Cp932},
      {"CP932 that starts like UTF-8", "\xE3\x81\x82\x82\xA0\n", CsvEncoding::Cp932},
      {"ASCII", "No.,x\n", CsvEncoding::Cp932},
      {"UTF-8", u8"メモ\u00e9\n", CsvEncoding::Utf8},
      {"UTF-8 with the mark", "\xEF\xBB\xBFNo.\n", CsvEncoding::Utf8WithMark},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectCsvEncoding(c.bytes), c.encoding) << c.what;

  EXPECT_TRUE(IsValidUtf8(u8"\u00e9\u3042\U00020BB7"));
  for (std::string bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE3\x81", "\x80", "\xF5\x80\x80\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad.size();
  }
}

// Files that are no CSV text are refused with what was found, and nothing is appended.
TEST(CsvFile, ReadingRefusesEmptyBinaryAndUtf16Files) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"empty", "", "ファイルが空です（0バイト）。"},
      {"only the UTF-8 mark", "\xEF\xBB\xBF", "ファイルが空です（0バイト）。"},
      {"UTF-16 LE", std::string("\xFF\xFE" "N\0o\0.\0", 8), "UTF-16には対応していません"},
      {"UTF-16 BE", std::string("\xFE\xFF\0N\0o\0.", 8), "UTF-16には対応していません"},
      {"UTF-16 without a mark", std::string("N\0o\0.\0,\0x\0", 10), "UTF-16には対応していません"},
      {"binary", std::string("PK\x03\x04\x14\0\0\0", 8), "テキストファイルではありません（3バイト目に制御文字0x03があります）。"},
  };
  for (const Case& c : cases) {
    folder.WriteBytes("x.csv", c.bytes);
    CsvRows rows = {{"before"}};
    CsvTextError error;
    EXPECT_EQ(ReadCsvFile("x.csv", rows, error), CsvReadResult::BadText) << c.what;
    EXPECT_NE(error.strReason.find(c.reason), std::string::npos) << c.what << ": " << error.strReason;
    EXPECT_EQ(rows, (CsvRows{{"before"}})) << c.what;
  }
}

TEST(CsvFile, ReaderTellsWhetherTheLastRowHasItsLineEnd) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    bool ended;
  } cases[] = {{"a,b\r\n", true}, {"a,b\n", true}, {"a,b\r\nc,1", false}, {"\xEF\xBB\xBF" "a,b", false}, {"a,\"b\nc\"", false}};
  for (const Case& c : cases) {
    folder.WriteBytes("x.csv", c.bytes);
    CsvRows rows;
    CsvTextError error;
    CsvFileFacts facts;
    ASSERT_EQ(ReadCsvFile("x.csv", rows, error, &facts), CsvReadResult::Ok) << c.bytes;
    EXPECT_EQ(facts.bLastLineEnded, c.ended) << c.bytes;
  }
}

TEST(CsvFile, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  folder.WriteBytes("keep.csv", "previous\r\n");
  CsvRows rows(2000, CsvRow(20, "0123456789"));
  // A file-size limit makes the writes fail as a full disk would (also for root).
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1024;
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = WriteCsvFile("keep.csv", rows);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(folder.ReadBytes("keep.csv"), "previous\r\n");
}

}  // namespace
