// Where a program finds its installed files: from its own file's folder, the data folder beside
// it as the install lays it out (the build tree has the same layout: this test program sits one
// folder below the build folder, whose share/dravenfold links to the build's sample), and the
// programs installed beside it.

#include "platform/sys/program_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(ProgramFiles, TheDataFolderAndSiblingProgramsAreFoundFromTheProgramsOwnFolder) {
  const fs::path programs = ProgramFileFolder();
  EXPECT_TRUE(fs::is_regular_file(programs / "test_platform")) << programs;
  EXPECT_EQ(fs::path(InstalledDataFolder()), (programs / ".." / "share" / "dravenfold").lexically_normal());
  EXPECT_TRUE(fs::is_directory(fs::path(InstalledDataPath("sample")) / "data")) << InstalledDataPath("sample");
  EXPECT_TRUE(fs::is_regular_file(InstalledDataPath("e_image/ToolBar_Pen.bmp")));
  EXPECT_EQ(SiblingProgram("test_platform"), (programs / "test_platform").string());
  EXPECT_EQ(SiblingProgram("no-such-program"), "");
  OverrideInstalledDataFolder("/elsewhere/data");
  EXPECT_EQ(InstalledDataPath("sample"), "/elsewhere/data/sample");
  OverrideInstalledDataFolder("");
  EXPECT_EQ(fs::path(InstalledDataFolder()), (programs / ".." / "share" / "dravenfold").lexically_normal());
}
