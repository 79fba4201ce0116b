// Record streams and record files: the byte layout of every member kind, the version word, the
// carriage-return pass, and damaged files that must fail without changing what was loaded.

#include "platform/fs/file_io.h"
#include "shared/files/cSerial.h"
#include "shared/files/record_file.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <cstring>
#include <ctime>

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::string Le32(std::uint32_t v) {
  return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

// A small record nested in the test record.
class cInner : public cSerial {
 public:
  int m_nValue = 0;
  std::string m_strName;
  cInner() { Clear(); m_nValue = 7; }
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override {
    (void)version;
    const cInner* o = SameClass<cInner>(other);
    EXCHANGE_MEMBER(ExchangeInt, m_nValue);
    EXCHANGE_MEMBER(ExchangeString, m_strName);
    return TRUE;
  }
};

// A record with one member of every kind, and one field added in version 100.
class cEveryKind : public cSerial {
 public:
  int m_nInt;
  double m_dReal;
  short m_sShort;
  char m_cChar;
  int m_aInts[3];
  std::string m_strText;
  cInner m_Inner;
  cInner m_aInner[2];
  VECTOR_CLASS<int> m_Ints;
  VECTOR_CLASS<BYTE> m_Bytes;
  VECTOR_CLASS<MapPos> m_Cells;
  VECTOR_CLASS<std::string> m_Texts;
  VECTOR_CLASS<cInner> m_Records;
  VECTOR_CLASS<VECTOR_CLASS<cInner>> m_RecordLists;
  int m_nSince100;

  cEveryKind() { Clear(); m_nSince100 = 5; }

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override {
    const cEveryKind* o = SameClass<cEveryKind>(other);
    EXCHANGE_MEMBER(ExchangeInt, m_nInt);
    EXCHANGE_MEMBER(ExchangeDouble, m_dReal);
    EXCHANGE_MEMBER(ExchangeShort, m_sShort);
    EXCHANGE_MEMBER(ExchangeChar, m_cChar);
    EXCHANGE_ARRAY(ExchangeIntArray, m_aInts, 3);
    EXCHANGE_MEMBER(ExchangeString, m_strText);
    EXCHANGE_MEMBER(ExchangeRecord, m_Inner);
    EXCHANGE_ARRAY(ExchangeRecordArray, m_aInner, 2);
    EXCHANGE_MEMBER(ExchangeIntVector, m_Ints);
    EXCHANGE_MEMBER(ExchangeByteVector, m_Bytes);
    EXCHANGE_MEMBER(ExchangeCellVector, m_Cells);
    EXCHANGE_MEMBER(ExchangeStringVector, m_Texts);
    EXCHANGE_MEMBER(ExchangeVector, m_Records);
    EXCHANGE_MEMBER(ExchangeVector, m_RecordLists);
    if (version >= 100) EXCHANGE_MEMBER(ExchangeInt, m_nSince100);
    return TRUE;
  }
};

class cText : public cSerial {
 public:
  std::string m_strText;
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int) override {
    const cText* o = SameClass<cText>(other);
    EXCHANGE_MEMBER(ExchangeString, m_strText);
    return TRUE;
  }
};

class cLists : public cSerial {
 public:
  VECTOR_CLASS<int> m_Ints;
  VECTOR_CLASS<std::string> m_Texts;
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int) override {
    const cLists* o = SameClass<cLists>(other);
    EXCHANGE_MEMBER(ExchangeIntVector, m_Ints);
    EXCHANGE_MEMBER(ExchangeStringVector, m_Texts);
    return TRUE;
  }
};

// A record of one int that counts the records made, to show what a list load allocates.
class cCounted : public cSerial {
 public:
  static int s_nMade;
  int m_nValue = 0;
  cCounted() { ++s_nMade; }
  cCounted(const cCounted& other) : cSerial(other), m_nValue(other.m_nValue) {}
  cCounted& operator=(const cCounted&) = default;
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int) override {
    const cCounted* o = SameClass<cCounted>(other);
    EXCHANGE_MEMBER(ExchangeInt, m_nValue);
    return TRUE;
  }
};
int cCounted::s_nMade = 0;

class cCountedList : public cSerial {
 public:
  VECTOR_CLASS<cCounted> m_List;
  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int) override {
    const cCountedList* o = SameClass<cCountedList>(other);
    EXCHANGE_MEMBER(ExchangeVector, m_List);
    return TRUE;
  }
};

std::string WriteToMemory(cSerial& record) {
  HANDLE file = MemoryCreateWrite();
  record.Save(file);
  std::string bytes = MemoryBytes(file);
  FileClose(file);
  return bytes;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { InitDataVersionState(0); }
  void TearDown() override { InitDataVersionState(0); }
  TempFolder folder;
  ReportCapture report;
};

TEST_F(RecordFileTest, StringsHaveTheirLengthWithNul) {
  struct Case { std::string text; std::string bytes; } cases[] = {
      {"", Bytes({1, 0, 0, 0})},
      {"abc", Bytes({4, 0, 0, 0, 'a', 'b', 'c', 0})},
      // Two double-byte characters: the length counts bytes, the second one's trail byte is 0x5C.
      {"ソア", Bytes({5, 0, 0, 0, 0x83, 0x5C, 0x83, 0x41, 0})},
      {std::string("ab\0cd", 5), Bytes({3, 0, 0, 0, 'a', 'b', 0})},
  };
  for (auto& c : cases) {
    cText record;
    record.m_strText = c.text;
    EXPECT_EQ(WriteToMemory(record), c.bytes) << c.text;
  }
}

TEST_F(RecordFileTest, EveryMemberKindHasItsByteLayout) {
  cEveryKind r;
  r.m_nInt = -2;
  r.m_dReal = 1.5;
  r.m_sShort = 0x1234;
  r.m_cChar = 'x';
  r.m_aInts[0] = 1; r.m_aInts[1] = 2; r.m_aInts[2] = 3;
  r.m_strText = "hi";
  r.m_Inner.m_nValue = 9;
  r.m_Ints = {5};
  r.m_Bytes = {0xAB, 0xCD};
  r.m_Cells = {MapPos(3, 4)};
  r.m_Texts = {"a", ""};
  r.m_Records.resize(1);
  r.m_RecordLists.resize(2);
  r.m_RecordLists[1].resize(1);
  r.m_nSince100 = 77;

  std::string inner7 = Le32(7) + Le32(1);   // a new cInner: value 7, empty name
  std::string cleared = Le32(0) + Le32(1);  // one cleared by its owner's Clear
  std::string expected = Le32(0xFFFFFFFE) + Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}) + Bytes({0x34, 0x12}) +
                         "x" + Le32(1) + Le32(2) + Le32(3) + Le32(3) + "hi" + std::string(1, '\0') +
                         Le32(9) + Le32(1) + cleared + cleared + Le32(1) + Le32(5) + Le32(2) +
                         Bytes({0xAB, 0xCD}) + Le32(1) + Le32(3) + Le32(4) + Le32(2) + Le32(2) + "a" +
                         std::string(1, '\0') + Le32(1) + Le32(1) + inner7 + Le32(2) + Le32(0) +
                         Le32(1) + inner7 + Le32(77);
  EXPECT_EQ(WriteToMemory(r), expected);
}

TEST_F(RecordFileTest, RecordWrittenAndReadBackIsEqualFieldByField) {
  cEveryKind r;
  r.m_nInt = 123456;
  r.m_dReal = -0.25;
  r.m_sShort = -3;
  r.m_cChar = '\x81';
  r.m_aInts[2] = 99;
  r.m_strText = "line1\r\nline2";
  r.m_Inner.m_strName = "inner";
  r.m_aInner[1].m_nValue = -1;
  r.m_Ints = {1, 2, 3};
  r.m_Bytes = {9};
  r.m_Cells = {MapPos(1, 2), MapPos(-1, -1)};
  r.m_Texts = {"x", "y\r"};
  r.m_Records.resize(2);
  r.m_Records[1].m_strName = "second";
  r.m_RecordLists.resize(1);
  r.m_RecordLists[0].resize(3);
  r.m_RecordLists[0][2].m_nValue = 42;
  r.m_nSince100 = 8;
  ASSERT_TRUE(r.SaveFile("every.dat"));

  cEveryKind back;
  ASSERT_TRUE(back.LoadFile("every.dat"));
  EXPECT_TRUE(back.Exchange(kExchangeCompare, &r, INVALID_HANDLE_VALUE, 240));
  EXPECT_EQ(back.m_strText, "line1\r\nline2");
  EXPECT_EQ(back.m_Records[1].m_strName, "second");
  EXPECT_EQ(back.m_RecordLists[0][2].m_nValue, 42);
  EXPECT_EQ(back.m_Cells[1], MapPos(-1, -1));

  back.m_Ints[1] = 5;
  EXPECT_FALSE(back.Exchange(kExchangeCompare, &r, INVALID_HANDLE_VALUE, 240));
}

TEST_F(RecordFileTest, CopyFromCopiesEveryMemberIncludingEmbeddedRecords) {
  cEveryKind a;
  a.m_nInt = 4;
  a.m_Inner.m_strName = "copied";
  a.m_Records.resize(2);
  cEveryKind b;
  b.CopyFrom(a);
  EXPECT_EQ(b.m_nInt, 4);
  EXPECT_EQ(b.m_Inner.m_strName, "copied");
  EXPECT_EQ(b.m_Records.size(), 2u);
}

TEST_F(RecordFileTest, IsEqualAnswersTrueForAnyTwoRecords) {
  cText a, b;
  a.m_strText = "one";
  b.m_strText = "two";
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_FALSE(a.Exchange(kExchangeCompare, &b, INVALID_HANDLE_VALUE, 240));
}

TEST_F(RecordFileTest, VersionWordDecidesWhetherAFileIsRead) {
  struct Case { std::uint32_t version; bool accepted; } cases[] = {
      {0, true}, {240, true}, {241, false}, {0xFFFFFFFF, false}};
  for (auto& c : cases) {
    folder.WriteBytes("v.dat", Le32(c.version) + Le32(4) + "abc" + std::string(1, '\0'));
    cText record;
    record.m_strText = "before";
    EXPECT_EQ(record.LoadFile("v.dat"), c.accepted ? 1 : 0) << c.version;
    EXPECT_EQ(bNewerFile, c.accepted ? 0 : 1) << c.version;
    EXPECT_EQ(static_cast<std::uint32_t>(nFileVersion), c.version);
    EXPECT_EQ(record.m_strText, c.accepted ? "abc" : "before");
  }
}

TEST_F(RecordFileTest, FieldsNewerThanTheFileKeepTheirValues) {
  cEveryKind r;
  r.m_nSince100 = 31;
  ASSERT_TRUE(r.SaveFile("new.dat"));
  std::string bytes = folder.ReadBytes("new.dat");
  // Version 99 and without the last field.
  std::string old = Le32(99) + bytes.substr(4, bytes.size() - 8);
  folder.WriteBytes("old.dat", old);
  cEveryKind back;
  back.m_nSince100 = 12;
  ASSERT_TRUE(back.LoadFile("old.dat"));
  EXPECT_EQ(back.m_nSince100, 12);
  EXPECT_EQ(nFileVersion, 99);
}

TEST_F(RecordFileTest, GameStripsCarriageReturnsEditorKeepsThem) {
  folder.WriteBytes("t.dat", Le32(240) + Le32(5) + "a\r\nb" + std::string(1, '\0'));
  cText editor;
  ASSERT_TRUE(editor.LoadFile("t.dat"));
  EXPECT_EQ(editor.m_strText, "a\r\nb");

  InitDataVersionState(1);
  cText game;
  ASSERT_TRUE(game.LoadFile("t.dat"));
  EXPECT_EQ(game.m_strText, "a\nb");

  VECTOR_CLASS<cText> list;
  folder.WriteBytes("l.dat", Le32(240) + Le32(1) + Le32(5) + "a\r\nb" + std::string(1, '\0'));
  ASSERT_TRUE(LoadVectorFile(list, "l.dat"));
  EXPECT_EQ(list.at(0).m_strText, "a\nb");
}

TEST_F(RecordFileTest, DamagedFilesFailAndLeaveTheRecordAsItWas) {
  cEveryKind good;
  good.m_Texts = {"abc"};
  good.m_Records.resize(2);
  ASSERT_TRUE(good.SaveFile("good.dat"));
  std::string bytes = folder.ReadBytes("good.dat");

  struct Case { const char* what; std::string bytes; } cases[] = {
      {"cut in the middle", bytes.substr(0, bytes.size() / 2)},
      {"last byte missing", bytes.substr(0, bytes.size() - 1)},
      {"only a version", Le32(240)},
      {"string length 0", Le32(240) + Le32(1) + Le32(0)},
      {"huge string length", Le32(240) + Le32(1) + std::string(18, '\0') + Le32(0x7FFFFFF0)},
  };
  for (auto& c : cases) {
    folder.WriteBytes("bad.dat", c.bytes);
    cEveryKind record;
    record.m_nInt = 555;
    record.m_strText = "kept";
    record.m_Records.resize(1);
    EXPECT_EQ(record.LoadFile("bad.dat"), 0) << c.what;
    EXPECT_EQ(record.m_nInt, 555) << c.what;
    EXPECT_EQ(record.m_strText, "kept") << c.what;
    EXPECT_EQ(record.m_Records.size(), 1u) << c.what;
  }
  auto lines = report.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("bad.dat"), std::string::npos);
}

TEST_F(RecordFileTest, OversizedListCountsFailWithoutAllocating) {
  // A list file whose count claims far more records than the file holds.
  folder.WriteBytes("list.dat", Le32(240) + Le32(0x7FFFFFFF) + Le32(1));
  VECTOR_CLASS<cText> list(2);
  list[0].m_strText = "first";
  EXPECT_EQ(LoadVectorFile(list, "list.dat"), 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_strText, "first");

  folder.WriteBytes("neg.dat", Le32(240) + Le32(0xFFFFFFFF));
  EXPECT_EQ(LoadVectorFile(list, "neg.dat"), 0);

  // An int list and a string list member whose counts pass the end of the file.
  folder.WriteBytes("ints.dat", Le32(240) + Le32(1000000) + Le32(7));
  cLists r;
  EXPECT_EQ(r.LoadFile("ints.dat"), 0);
  folder.WriteBytes("texts.dat", Le32(240) + Le32(0) + Le32(0x40000000));
  EXPECT_EQ(r.LoadFile("texts.dat"), 0);
}

// A count that the file's size allows (one byte per record) but whose records are four bytes:
// records are made as they are read, a quarter of the count, never the whole count up front.
TEST_F(RecordFileTest, ListMemoryFollowsTheRecordsReadNotTheCount) {
  const int claimed = 100000;
  std::string body(static_cast<std::size_t>(claimed), '\x01');
  folder.WriteBytes("list.dat", Le32(240) + Le32(claimed) + body);
  folder.WriteBytes("member.dat", Le32(240) + Le32(claimed) + body);
  VECTOR_CLASS<cCounted> list;
  cCounted::s_nMade = 0;
  EXPECT_EQ(LoadVectorFile(list, "list.dat"), 0);
  EXPECT_LE(cCounted::s_nMade, claimed / 4 + 1);
  cCountedList record;
  cCounted::s_nMade = 0;
  EXPECT_EQ(record.LoadFile("member.dat"), 0);
  EXPECT_LE(cCounted::s_nMade, claimed / 4 + 1);
  EXPECT_TRUE(record.m_List.empty());  // restored as it was

  // A whole file still loads every record.
  folder.WriteBytes("whole.dat", Le32(240) + Le32(3) + Le32(10) + Le32(20) + Le32(30));
  ASSERT_TRUE(LoadVectorFile(list, "whole.dat"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].m_nValue, 30);
}

TEST_F(RecordFileTest, LoadVectorFileKeepsOldValuesOfExistingEntries) {
  VECTOR_CLASS<cEveryKind> list(3);
  for (auto& e : list) e.m_nSince100 = 66;
  ASSERT_TRUE(SaveVectorFile(list, "all.dat"));
  std::string bytes = folder.ReadBytes("all.dat");
  EXPECT_EQ(bytes.substr(0, 8), Le32(240) + Le32(3));

  // A version-99 file of one record has no m_nSince100: the kept entry keeps its value.
  cEveryKind one;
  std::string stream = WriteToMemory(one);
  folder.WriteBytes("old.dat", Le32(99) + Le32(1) + stream.substr(0, stream.size() - 4));
  VECTOR_CLASS<cEveryKind> target(2);
  target[0].m_nSince100 = 13;
  ASSERT_TRUE(LoadVectorFile(target, "old.dat"));
  ASSERT_EQ(target.size(), 1u);
  EXPECT_EQ(target[0].m_nSince100, 13);
}

// A reader that keeps part of each entry sees every entry as LoadVectorFile reads it, though one
// scratch record holds them in turn; a damaged file answers 0 after the whole entries before it.
TEST_F(RecordFileTest, ReadingAListOneEntryAtATimeSeesWhatTheWholeLoadSees) {
  VECTOR_CLASS<cEveryKind> list(3);
  list[0].m_Records.resize(3);
  list[0].m_Texts = {"a", "bb"};
  list[0].m_RecordLists.resize(2);
  list[1].m_nInt = 11;
  list[1].m_strText = "second";
  list[2].m_Records.resize(1);
  list[2].m_Records[0].m_strName = "last";
  ASSERT_TRUE(SaveVectorFile(list, "list.dat"));
  VECTOR_CLASS<cEveryKind> whole;
  ASSERT_TRUE(LoadVectorFile(whole, "list.dat"));
  ASSERT_EQ(whole.size(), 3u);

  std::vector<std::string> seen;
  ASSERT_TRUE(ReadVectorFileEach<cEveryKind>("list.dat", [&](int index, const cEveryKind& entry) {
    EXPECT_EQ(index, static_cast<int>(seen.size()));
    seen.push_back(WriteToMemory(const_cast<cEveryKind&>(entry)));
  }));
  ASSERT_EQ(seen.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(seen[i], WriteToMemory(whole[i])) << "entry " << i;

  const std::string bytes = folder.ReadBytes("list.dat");
  folder.WriteBytes("cut.dat", bytes.substr(0, bytes.size() - 3));
  int handed = 0;
  EXPECT_EQ(ReadVectorFileEach<cEveryKind>("cut.dat", [&](int, const cEveryKind&) { ++handed; }), 0);
  EXPECT_EQ(handed, 2);
  auto lines = report.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("cut.dat"), std::string::npos);
  EXPECT_EQ(ReadVectorFileEach<cEveryKind>("missing.dat", [&](int, const cEveryKind&) { ++handed; }), 0);
  EXPECT_EQ(handed, 2);
}

TEST_F(RecordFileTest, SaveFailuresAnswerZeroAndKeepTheOldFile) {
  cText r;
  r.m_strText = "x";
  EXPECT_EQ(r.SaveFile("missing_folder\\x.dat"), 0);

  ASSERT_TRUE(r.SaveFile("keep.dat"));
  std::string before = folder.ReadBytes("keep.dat");
  // A folder in the way of the target: nothing is written, the answer is 0.
  folder.WriteBytes("dir.dat/inside", "x");
  EXPECT_EQ(r.SaveFile("dir.dat"), 0);
  EXPECT_EQ(folder.ReadBytes("keep.dat"), before);
}

// A record file replaced by a named pipe or a folder is refused at once and named; a save over a
// read-only file is refused with the reason, and the file stays as it was.
TEST_F(RecordFileTest, OtherFileKindsAndReadOnlyFilesAreNamedInTheReport) {
  ASSERT_EQ(::mkfifo("pipe.dat", 0644), 0);
  std::filesystem::create_directory("folder.dat");
  cText r;
  EXPECT_EQ(r.LoadFile("pipe.dat"), 0);  // returns: nothing waits for a writer
  EXPECT_EQ(r.LoadFile("folder.dat"), 0);
  EXPECT_NE(report.Raw().find("pipe.dat : is not a regular file, not read"), std::string::npos);
  EXPECT_NE(report.Raw().find("folder.dat : is not a regular file, not read"), std::string::npos);

  r.m_strText = "new";
  folder.WriteBytes("locked.dat", "old");
  ::chmod("locked.dat", 0444);
  EXPECT_EQ(r.SaveFile("locked.dat"), 0);
  EXPECT_EQ(folder.ReadBytes("locked.dat"), "old");
  EXPECT_NE(report.Raw().find("locked.dat : cannot be saved, the file is read-only"), std::string::npos);
}

TEST_F(RecordFileTest, EmptyPathOpensErr) {
  folder.WriteBytes("err", Le32(240) + Le32(2) + "z" + std::string(1, '\0'));
  cText r;
  EXPECT_EQ(r.LoadFile(""), 1);
  EXPECT_EQ(r.m_strText, "z");
}

TEST_F(RecordFileTest, ProjectFileWithOtherLetterCaseIsFound) {
  folder.WriteBytes("Data/Database/Class.DAT", Le32(240) + Le32(2) + "q" + std::string(1, '\0'));
  cText r;
  EXPECT_EQ(r.LoadFile("data\\database\\Class.dat"), 1);
  EXPECT_EQ(r.m_strText, "q");
  // Saving under the other case overwrites the existing file instead of making a second one.
  r.m_strText = "w";
  ASSERT_TRUE(r.SaveFile("data\\database\\class.dat"));
  EXPECT_EQ(folder.ReadBytes("Data/Database/Class.DAT"), Le32(240) + Le32(2) + "w" + std::string(1, '\0'));
}

}  // namespace

namespace {

std::vector<std::string> gAsked;
bool gAllow = false;
bool RecordingGuard(const std::string& path) {
  gAsked.push_back(path);
  return gAllow;
}

// A program that writes its files back requires them whole: a lowered count (bytes left after
// the last record), a single record followed by more bytes, or a newer version fail the load,
// leave the list as it was and name the file; without the requirement a lowered count still
// loads its first records.
TEST_F(RecordFileTest, FilesNotReadWholeFailWhenWholeFilesAreRequired) {
  const std::string three = Le32(10) + Le32(20) + Le32(30);
  struct Case {
    const char* what;
    std::string bytes;
    bool loadsWhenNotRequired;
  } cases[] = {
      {"count lowered to 1", Le32(240) + Le32(1) + three, true},
      {"count lowered to 0", Le32(240) + Le32(0) + three, true},
      {"newer version", Le32(241) + Le32(3) + three, false},
  };
  for (bool required : {false, true}) {
    RequireWholeRecordFiles(required);
    for (const Case& test : cases) {
      folder.WriteBytes("list.dat", test.bytes);
      VECTOR_CLASS<cCounted> list(2);
      list[0].m_nValue = 5;
      const bool loads = LoadVectorFile(list, "list.dat") != 0;
      EXPECT_EQ(loads, test.loadsWhenNotRequired && !required) << test.what << (required ? " (required)" : "");
      if (!loads) {
        ASSERT_EQ(list.size(), 2u) << test.what;
        EXPECT_EQ(list[0].m_nValue, 5) << test.what;
        EXPECT_NE(report.Lines().back().find("list.dat"), std::string::npos) << test.what;
      }
      EXPECT_EQ(WasNotReadWhole("list.dat"), !loads) << test.what;
    }
  }
  // A single record followed by bytes it does not use.
  cText text;
  text.m_strText = "x";
  ASSERT_TRUE(text.SaveFile("one.dat"));
  folder.WriteBytes("one.dat", folder.ReadBytes("one.dat") + "rest");
  cText read;
  EXPECT_EQ(read.LoadFile("one.dat"), 0);
  bool named = false;
  for (const std::string& line : report.Lines()) named = named || line.find("one.dat : 4 bytes left") != std::string::npos;
  EXPECT_TRUE(named);
  RequireWholeRecordFiles(false);
  EXPECT_EQ(read.LoadFile("one.dat"), 1);
  EXPECT_EQ(read.m_strText, "x");
}

// A file that was not read whole is written over only when the guard allows it; a file read
// whole, or one that was missing, is written without asking.
TEST_F(RecordFileTest, AFileNotReadWholeIsWrittenOnlyWhenTheGuardAllows) {
  SetOverwriteGuard(RecordingGuard);
  cText record;
  record.m_strText = "new";
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file
    bool allow;
    bool asked, written;
  } cases[] = {
      {"cut, refused", Le32(240) + Le32(9), false, true, false},
      {"cut, allowed", Le32(240) + Le32(9), true, true, true},
      {"newer, refused", Le32(241) + Le32(2) + "x", false, true, false},
      {"too short, refused", "ab", false, true, false},
      {"missing", "", false, false, true},
  };
  for (const Case& test : cases) {
    gAsked.clear();
    gAllow = test.allow;
    std::filesystem::remove(std::filesystem::path(folder.path()) / "target.dat");
    if (!test.bytes.empty()) folder.WriteBytes("target.dat", test.bytes);
    cText read;
    read.LoadFile("target.dat");
    const std::string before = test.bytes;
    EXPECT_EQ(record.SaveFile("target.dat") != 0, test.written) << test.what;
    EXPECT_EQ(gAsked.size(), test.asked ? 1u : 0u) << test.what;
    if (!test.written) {
      EXPECT_EQ(folder.ReadBytes("target.dat"), before) << test.what;
    }
    // Once allowed (or written), a later save does not ask again.
    if (test.written) {
      gAsked.clear();
      EXPECT_TRUE(record.SaveFile("target.dat")) << test.what;
      EXPECT_TRUE(gAsked.empty()) << test.what;
    }
  }
  SetOverwriteGuard(nullptr);
}

// Sets a file's modification time to `seconds` and `nanoseconds`, as a program's write does.
void SetModified(const std::string& path, time_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Another program rewrites a record file in place, at the same size and within the same second as
// the Editor read it: only the nanoseconds of its time tell. The save asks first and, refused,
// keeps the other program's bytes.
TEST_F(RecordFileTest, AFileRewrittenInTheSameSecondAtTheSameSizeIsAskedAbout) {
  TrackFileStamps(true);
  SetChangedOnDiskGuard(RecordingGuard);
  gAsked.clear();
  gAllow = false;
  cText record;
  record.m_strText = "abc";
  ASSERT_TRUE(record.SaveFile("target.dat"));
  const time_t second = time(nullptr);
  SetModified("target.dat", second, 100000000);
  cText read;
  ASSERT_EQ(read.LoadFile("target.dat"), 1);
  struct stat before {};
  ASSERT_EQ(stat("target.dat", &before), 0);

  std::string other = folder.ReadBytes("target.dat");
  other.back() = 'X';
  folder.WriteBytes("target.dat", other);
  SetModified("target.dat", second, 600000000);
  struct stat after {};
  ASSERT_EQ(stat("target.dat", &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);

  read.m_strText = "new";
  EXPECT_EQ(read.SaveFile("target.dat"), 0);
  EXPECT_EQ(gAsked.size(), 1u);
  EXPECT_EQ(folder.ReadBytes("target.dat"), other);
  SetChangedOnDiskGuard(nullptr);
  TrackFileStamps(false);
}

}  // namespace
