// Program paths (CP932, '\') on the host file system (UTF-8, '/', case-sensitive).

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(HostPath, BackslashesBecomeSlashesButTrailBytesStay) {
  TempFolder folder;
  // "ソ" is 0x83 0x5C: its second byte must not split the name.
  EXPECT_EQ(ToHostPath("data\\ソフト\\a.txt"), u8"data/ソフト/a.txt");
  EXPECT_EQ(ToHostPath("image\\"), "image/");
}

TEST(HostPath, ExistingEntriesAreMatchedIgnoringCase) {
  TempFolder folder;
  folder.WriteBytes(u8"Data/Stg/ソ.STG2", "x");
  EXPECT_EQ(ToHostPath("data\\stg\\ソ.stg2"), u8"Data/Stg/ソ.STG2");
  // A missing leaf keeps the form given, under the matched folders.
  EXPECT_EQ(ToHostPath("DATA\\STG\\new.stg2"), "Data/Stg/new.stg2");
  EXPECT_TRUE(PathExists("data\\STG\\ソ.stg2"));
  EXPECT_TRUE(IsDirectory("DATA"));
}

TEST(HostPath, AbsolutePathsUseTheZDrive) {
  EXPECT_EQ(FromHostPath(u8"/home/u/ソ"), "Z:\\home\\u\\ソ");
  EXPECT_EQ(ToHostPath("Z:\\tmp"), "/tmp");
  EXPECT_TRUE(IsAbsoluteProgramPath("Z:\\a"));
  EXPECT_FALSE(IsAbsoluteProgramPath("data\\a"));
}

TEST(FileSystem, FindEntriesMatchesWildcardsIgnoringCaseInStableOrder) {
  TempFolder folder;
  for (const char* name : {"b.MID", "a.mid", "c.ogg", "d.mid2", "noext"}) folder.WriteBytes(std::string("bgm/") + name, "");
  std::vector<std::string> mids = FindEntries("bgm", "*.mid");
  EXPECT_EQ(mids, (std::vector<std::string>{"a.mid", "b.MID"}));
  EXPECT_EQ(FindEntries("bgm", "*.*").size(), 5u);
  EXPECT_TRUE(FindEntries("missing", "*.*").empty());
  EXPECT_TRUE(MatchWildcard("RandomName???_*.txt", "randomname001_x.TXT"));
  EXPECT_FALSE(MatchWildcard("*.stg", "a.stg2"));
}

TEST(FileSystem, CopyAndRemoveTrees) {
  TempFolder folder;
  folder.WriteBytes("default/a.dat", "A");
  folder.WriteBytes("default/stg/b.stg2", "B");
  ASSERT_TRUE(CopyTree("default", "data"));
  EXPECT_EQ(folder.ReadBytes("data/stg/b.stg2"), "B");
  EXPECT_FALSE(CopyTree("default", "data"));  // the target exists already
  EXPECT_TRUE(RemoveTree("data"));
  EXPECT_FALSE(PathExists("data"));
  EXPECT_TRUE(PathExists("default\\a.dat"));
}

TEST(FileSystem, FreeDiskAndCurrentFolder) {
  TempFolder folder;
  EXPECT_GT(FreeDiskBytes(""), 0);
  std::string cwd;
  ASSERT_TRUE(GetCurrentFolder(cwd));
  EXPECT_EQ(cwd.substr(0, 3), "Z:\\");
  EXPECT_EQ(ToHostPath(cwd), folder.path());
}

}  // namespace

// An exported game keeps "user_data\" in the player's folder: only that first component moves,
// in any letter case, and the rest of the project stays where it is.
TEST(HostPath, RedirectedFolderLeadsToTheHostFolder) {
  TempFolder folder;
  folder.WriteBytes("saves/SaveData01.dat", "s");
  folder.WriteBytes("user_data/SaveData01.dat", "project's");
  RedirectProjectFolder("user_data", folder.path() + "/saves/");
  const struct {
    const char* program;
    std::string host;
  } cases[] = {
      {"user_data\\SaveData01.dat", folder.path() + "/saves/SaveData01.dat"},
      {"USER_DATA\\savedata01.DAT", folder.path() + "/saves/SaveData01.dat"},
      {"user_data\\", folder.path() + "/saves/"},
      {"user_data", folder.path() + "/saves"},
      {"user_data2\\x.dat", "user_data2/x.dat"},
      {"data\\user_data\\x.dat", "data/user_data/x.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHostPath(c.program), c.host) << c.program;
  RedirectProjectFolder("user_data", "");
  EXPECT_EQ(ToHostPath("user_data\\SaveData01.dat"), "user_data/SaveData01.dat");
}
