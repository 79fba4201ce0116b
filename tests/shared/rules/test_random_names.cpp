// Random-name lists: the Editor's choice list, the Game's reader and the picker.

#include "platform/sys/crt_rand.h"
#include "platform/text/string_compare.h"
#include "shared/rules/random_names.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Names = VECTOR_CLASS<std::string>;

// The loaders take no path, so lists must lie under this relative folder, and a TempFolder must be
// alive before anything is written.
void WriteList(TempFolder& folder, const std::string& utf8Name, const std::string& text) {
  folder.WriteBytes("data/random_name/" + utf8Name, text);
}

// A name counts only once its line end is reached, so text after the last one is lost. Blank lines
// add no entry.
TEST(RandomNames, ParsesLinesWithEitherLineEnd) {
  EXPECT_EQ(ParseRandomNames("アレン\r\nベス\n\r\n\nカイ\n"), (Names{"アレン", "ベス", "カイ"}));
  // The explicit length 4 keeps the embedded NUL, which ends a name just as a newline does.
  EXPECT_EQ(ParseRandomNames(std::string("a\0b\n", 4)), (Names{"a", "b"}));
  EXPECT_EQ(ParseRandomNames("last without end"), Names{});
  EXPECT_EQ(ParseRandomNames(""), Names{});
}

// A line end must come within 17 bytes. Otherwise those 17 bytes are discarded and reading resumes
// behind them: 17 c's vanish and "xyz" becomes a name of its own, while 17 b's leave only an empty
// line.
TEST(RandomNames, LongLinesAreDroppedInChunksOf17Bytes) {
  struct Case { std::string line; Names names; } cases[] = {
      {std::string(16, 'a') + "\n", {std::string(16, 'a')}},
      {std::string(17, 'b') + "\n", {}},
      {std::string(17, 'c') + "xyz\n", {"xyz"}},
      {"ああああああああ\n", {"ああああああああ"}},  // 8 double-byte characters: 16 bytes
  };
  for (auto& c : cases) EXPECT_EQ(ParseRandomNames(c.line), c.names) << c.line;
}

TEST(RandomNames, EditorListsFilesNumberedWithoutGaps) {
  TempFolder folder;
  // Written in reverse order, so the expected result depends on sorting and not on creation order.
  WriteList(folder, u8"RandomName001_女性.txt", "");
  WriteList(folder, u8"RandomName000_男性.txt", "");
  Names list{"old"};
  LoadRandomNameFiles(list);
  // The old entry is replaced. Each new one is the three-digit number, a space, and the file
  // name's part between underscore and extension.
  EXPECT_EQ(list, (Names{"000 男性", "001 女性"}));
}

TEST(RandomNames, EditorStopsAtTheFirstFileOutOfPattern) {
  TempFolder folder;
  WriteList(folder, "RandomName000_a.txt", "");
  WriteList(folder, "RandomName002_b.txt", "");
  Names list;
  LoadRandomNameFiles(list);
  EXPECT_EQ(list, (Names{"000 a"}));

  // The digit sorts before "RandomName", so this file comes first and the list ends before any
  // valid entry.
  WriteList(folder, "0memo.txt", "");
  LoadRandomNameFiles(list);
  EXPECT_EQ(list, (Names{"！ファイルが不正です"}));
}

TEST(RandomNames, EditorWithoutFilesHasTheInvalidEntry) {
  TempFolder folder;
  Names list;
  LoadRandomNameFiles(list);
  EXPECT_EQ(list, (Names{"！ファイルが不正です"}));
}

TEST(RandomNames, GameReadsListsInSortedOrderAndSkipsOthers) {
  TempFolder folder;
  WriteList(folder, "RandomName001_b.txt", "Bea\r\nBob\r\n");
  WriteList(folder, "RandomName000_a.txt", "Ann\n");
  WriteList(folder, "0memo.txt", "not a list\n");
  // One digit instead of three does not match the pattern, so the file is passed over without
  // ending the read.
  WriteList(folder, "RandomName1_x.txt", "never\n");
  VECTOR_CLASS<Names> lists;
  LoadRandomNames(lists);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], (Names{"Ann"}));
  EXPECT_EQ(lists[1], (Names{"Bea", "Bob"}));

  TempFolder gap;
  WriteList(gap, "RandomName000_a.txt", "A\n");
  WriteList(gap, "RandomName002_b.txt", "B\n");
  // The two lists from before are replaced, and the missing 001 ends the read before 002.
  LoadRandomNames(lists);
  EXPECT_EQ(lists.size(), 1u);
}

// A list that cannot be read (a folder of that name, a file name on disk that is not UTF-8)
// is named in the report and stays empty; the lists after it are still read.
TEST(RandomNames, GameReportsAListItCannotReadAndReadsTheRest) {
  TempFolder folder;
  ReportCapture report;
  WriteList(folder, "RandomName000_a.txt", "Ann\n");
  WriteList(folder, "RandomName001_\xff\xfe.txt", "Bad\n");
  std::filesystem::create_directories("data/random_name/RandomName002_dir.txt");
  WriteList(folder, "RandomName003_d.txt", "Dan\n");
  VECTOR_CLASS<Names> lists;
  LoadRandomNames(lists);
  // Unreadable files still take up an index, so list 3 keeps the number in its file name.
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[0], (Names{"Ann"}));
  EXPECT_EQ(lists[1], Names{});
  EXPECT_EQ(lists[2], Names{});
  EXPECT_EQ(lists[3], (Names{"Dan"}));
  std::string raw = report.Raw();
  EXPECT_NE(raw.find("RandomName001_"), std::string::npos) << raw;
  EXPECT_NE(raw.find("random-name list not read, its name on disk is not valid UTF-8"), std::string::npos) << raw;
  EXPECT_NE(raw.find("data\\random_name\\RandomName002_dir.txt : random-name list not read, is not a regular file"),
            std::string::npos)
      << raw;
}

TEST(RandomNames, PickerDrawsWithTheRulesGeneratorOrNamesTheError) {
  VECTOR_CLASS<Names> lists{Names{"A", "B", "C"}, Names{}};
  std::string name;
  crt::srand(1);  // first draw 41: 41 % 3 = 2
  EXPECT_EQ(PickRandomNameFrom(lists, 0, name), 1);
  EXPECT_EQ(name, "C");
  // An existing but empty list gives 0 and the error about the file's content; an index outside
  // the lists gives the one about file names.
  EXPECT_EQ(PickRandomNameFrom(lists, 1, name), 0);
  EXPECT_EQ(name, "エラー(RandomNameファイルが不正)");
  EXPECT_EQ(PickRandomNameFrom(lists, 3, name), 0);
  EXPECT_EQ(name, "エラー(RandomNameファイル名が不正)");
  EXPECT_EQ(PickRandomNameFrom(lists, -1, name), 0);
}

TEST(RandomNames, SafeSubStrClamps) {
  EXPECT_EQ(SafeSubStr("abcdef", 2, 3), "cde");
  // The length counts from the requested start: positions -2 to 1 are asked for, and only 0 and 1
  // exist.
  EXPECT_EQ(SafeSubStr("abcdef", -2, 4), "ab");
  EXPECT_EQ(SafeSubStr("abcdef", 9, 2), "");
  EXPECT_EQ(SafeSubStr("abcdef", 1, 0), "");
  EXPECT_EQ(SafeSubStr("abcdef", 4, 99), "ef");
}

TEST(StringCompare, CaseIsIgnoredFirstLowerBeforeUpper) {
  // Plain byte order would put "Banana" first, as 'B' is 66 and 'a' is 97. Case decides only
  // between otherwise equal strings.
  EXPECT_LT(lstrcmpA("apple", "Banana"), 0);
  EXPECT_LT(lstrcmpA("abc", "ABC"), 0);
  EXPECT_GT(lstrcmpA("ABC", "abc"), 0);
  EXPECT_EQ(lstrcmpA("same", "same"), 0);
  EXPECT_LT(lstrcmpA("co-op", "coop"), 0);
  EXPECT_LT(lstrcmpA("coop", "coopa"), 0);
}

}  // namespace
