// Path utilities on CP932 paths whose double-byte characters may end in 0x5C.

#include "shared/util/path_util.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// The function edits its argument in place and keeps the last separator; a name without a folder
// becomes empty.
TEST(PathUtil, StripFileNameKeepsTheFolderAndItsSeparator) {
  // The plain literals have to reach the functions as CP932 bytes. In UTF-8 neither ソ nor 表
  // contains 0x5C, and the double-byte rows would no longer test anything.
  struct Case { std::string in, out; } cases[] = {
      {"data\\stg\\a.stg2", "data\\stg\\"},
      {"a.stg2", ""},
      {"\\a", "\\"},
      // The file name ends in "ソ" (83 5C): its second byte is not a separator.
      {"data\\stg\\ソ", "data\\stg\\"},
      {"ソ\\表", "ソ\\"},
  };
  for (auto& c : cases) {
    std::string p = c.in;
    StripFileName(p);
    EXPECT_EQ(p, c.out) << c.in;
  }
}

// A string without a separator is left whole here, where StripFileName would empty it.
TEST(PathUtil, StripPathKeepsTheNameAfterTheLastRealSeparator) {
  struct Case { std::string in, out; } cases[] = {
      {"image\\back\\sky.png", "sky.png"},
      {"image\\", "image\\"},  // the last character is never taken for a separator
      {"noseparator", "noseparator"},
      {"a", "a"},
      {"bgm\\能力.mid", "能力.mid"},  // "能" is 94 5C
      {"bgm\\ソ", "ソ"},
  };
  for (auto& c : cases) {
    std::string p = c.in;
    StripPathStr(p);
    EXPECT_EQ(p, c.out) << c.in;
  }
}

TEST(PathUtil, Extensions) {
  std::string out;
  EXPECT_EQ(ChangeExtension(out, "bgm\\Title.MID", "mid"), 1);
  EXPECT_EQ(out, "bgm\\Title.mid");
  // The cut is made at the last dot of the whole string, whether or not a separator follows it.
  // Here that is the leading dot, so nothing remains before ".ogg"; "dir.d\\file" below becomes
  // "dir" in the same way.
  EXPECT_EQ(ChangeExtension(out, ".\\bgm\\title", "ogg"), 1);
  EXPECT_EQ(out, ".ogg");
  // A null extension removes the old one together with its dot.
  EXPECT_EQ(ChangeExtension(out, "a.b.c", nullptr), 1);
  EXPECT_EQ(out, "a.b");
  EXPECT_EQ(GetExtension(out, "noext"), 0);
  EXPECT_EQ(GetExtension(out, "x\\y.png"), 1);
  EXPECT_EQ(out, "png");
  EXPECT_TRUE(IsExtension("a.png", "png"));
  // The comparison respects letter case, unlike the extension filter of EnumFiles.
  EXPECT_FALSE(IsExtension("a.PNG", "png"));
  std::string p = "dir.d\\file";
  EXPECT_EQ(RemoveExtensionStr(p), 1);
  EXPECT_EQ(p, "dir");
}

TEST(PathUtil, AbsoluteAndRelativePaths) {
  TempFolder folder;
  std::string p = "data\\stg\\a.stg2";
  ASSERT_EQ(MakeAbsolutePath(p), 1);
  EXPECT_EQ(p.substr(0, 3), "Z:\\");
  // 15 is the length of "data\\stg\\a.stg2", so this checks that the relative part survives
  // unchanged at the end.
  EXPECT_EQ(p.substr(p.size() - 15), "data\\stg\\a.stg2");
  std::string abs = p;
  ASSERT_EQ(MakeRelativePath(p), 1);
  EXPECT_EQ(p, ".\\data\\stg\\a.stg2");

  std::string up = abs.substr(0, abs.rfind("data")) + "..\\other.mid";
  MakeAbsolutePath(up);  // already absolute: unchanged
  EXPECT_NE(up.find(".."), std::string::npos);
  // A folder beside the current one (wherever the temporary folders are).
  std::string current = abs.substr(0, abs.rfind("data") - 1);
  // Dropping the last component of the current folder and adding "elsewhere" gives a neighbour,
  // which has to come back with one "..\\" step.
  std::string sibling = current.substr(0, current.rfind('\\') + 1) + "elsewhere\\x.png";
  ASSERT_EQ(MakeRelativePathStr(sibling), 1);
  EXPECT_EQ(sibling, "..\\elsewhere\\x.png");
  // A path that is already relative succeeds unchanged and gains no ".\\" prefix.
  std::string relative = "bgm\\a.mid";
  EXPECT_EQ(MakeRelativePath(relative), 1);
  EXPECT_EQ(relative, "bgm\\a.mid");
}

TEST(PathUtil, EnumFilesAppendsFolderAndName) {
  // EnumFiles gets a relative folder below, so the test relies on the temporary folder being the
  // current one.
  TempFolder folder;
  folder.WriteBytes("data/random_name/RandomName001_a.txt", "");
  folder.WriteBytes("data/random_name/randomname002_b.TXT", "");
  folder.WriteBytes("data/random_name/other.dat", "");
  VECTOR_CLASS<std::string> list{"kept"};
  EXPECT_EQ(EnumFiles(list, "data\\random_name", "txt"), 1);
  // Matches are added behind the existing entry, each with the folder as it was passed in. "TXT"
  // matches "txt" and other.dat is filtered out.
  EXPECT_EQ(list, (VECTOR_CLASS<std::string>{"kept", "data\\random_name\\RandomName001_a.txt",
                                              "data\\random_name\\randomname002_b.TXT"}));
  EXPECT_EQ(EnumFiles(list, "missing", "txt"), 0);
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
