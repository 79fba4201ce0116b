// The project's path table, extensions, save prefix and folder lists, and the folder creation
// of the start-ups.

#include "platform/fs/file_system.h"
#include "shared/project/project_paths.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The loop checks position as well as spelling, because code reaches these paths by index: two
// swapped entries fail here even though every string is still present.
TEST(ProjectPaths, TableHoldsEveryPathInItsPlace) {
  const std::vector<std::string> want = {
      "data\\", "default\\", "data\\stg\\Default.stg2", "data\\EditConfig.dat",
      "e_data\\EditConfig.dat", "e_data\\Testplay.dat", "data\\GValInfo.dat",
      "data\\MoveAITemplate.dat", "data\\EventPlt.dat", "data\\EventActionPlt.dat",
      "data\\database\\WorldMap.dat", "data\\database\\StartEvent.dat", "data\\database\\Class.dat",
      "data\\database\\Friend.dat", "data\\database\\Enemy.dat", "data\\database\\Skill.dat",
      "data\\database\\CompatiType.dat", "data\\database\\Land.dat", "data\\database\\PartyVal.dat",
      "data\\database\\Picture.dat", "data\\database\\Back.dat", "data\\database\\Sound.dat",
      "data\\database\\Bgm.dat", "data\\database\\CharaAnim.dat", "data\\database\\EffectAnim.dat",
      "data\\database\\Help.dat", "data\\database\\System.dat", "csv\\Class.csv", "csv\\Friend.csv",
      "csv\\Enemy.csv", "csv\\Skill", "csv\\Land.csv", "user_data\\", "user_data\\KeyConfig.dat",
      "user_data\\Boot.dat", "user_data\\Window.dat", "user_data\\Option.dat"};
  // Stops the test on a size mismatch, since the loop below runs to kProjectPathCount and would
  // read past the end of want if the table had grown.
  ASSERT_EQ(want.size(), static_cast<std::size_t>(kProjectPathCount));
  for (int i = 0; i < kProjectPathCount; ++i) EXPECT_EQ(ProjectPaths[i], want[i]) << i;
  // The loop proves the order but not that the named indices fit it. With 37 entries counted from
  // 0, kPathSystem has to be 26 and kPathOption 36, the last one.
  EXPECT_STREQ(ProjectPaths[kPathSystem], "data\\database\\System.dat");
  EXPECT_STREQ(ProjectPaths[kPathOption], "user_data\\Option.dat");
}

TEST(ProjectPaths, ExtensionsPrefixAndFolderLists) {
  EXPECT_STREQ(FileExtensions[0], "stg2");
  EXPECT_STREQ(FileExtensions[1], "mva");
  EXPECT_STREQ(FileExtensions[2], "plt");
  EXPECT_STREQ(FileExtensions[3], "csv");
  EXPECT_STREQ(SaveDataPrefix, "user_data\\SaveData");

  // A folder list carries no count and ends at an empty string, not at a null pointer; without
  // that last entry this loop would run off the array.
  auto entries = [](const char* const* list) {
    std::vector<std::string> out;
    for (int i = 0; list[i][0] != '\0'; ++i) out.push_back(list[i]);
    return out;
  };
  EXPECT_EQ(entries(EditorFolders), (std::vector<std::string>{"e_data", "e_image"}));
  // Order counts in this comparison: a parent stands before its sub-folders, as "data" before
  // "data\\stg" and "image" before "image\\back".
  EXPECT_EQ(entries(ProjectFolders),
            (std::vector<std::string>{"user_data", "data", "data\\database", "data\\stg",
                                      "data\\random_name", "csv", "image", "image\\back",
                                      "image\\picture", "wave", "bgm"}));
}

TEST(ProjectPaths, FolderCreationMakesTheMissingFoldersAndKeepsTheRest) {
  TempFolder folder;
  ASSERT_TRUE(CreateFolder("data"));
  // "data" is also in ProjectFolders, so this file shows whether a folder that already exists
  // keeps its contents.
  folder.WriteBytes("data/keep.txt", "x");
  CreateFolders(ProjectFolders);
  for (int i = 0; ProjectFolders[i][0] != '\0'; ++i) EXPECT_TRUE(IsDirectory(ProjectFolders[i])) << i;
  EXPECT_EQ(folder.ReadBytes("data/keep.txt"), "x");
  // The Game's list never makes the Editor's folders.
  EXPECT_FALSE(PathExists("e_data"));
  EXPECT_FALSE(PathExists("e_image"));
  // Has to follow the two absence checks, because this call makes the very folders they look for.
  CreateFolders(EditorFolders);
  EXPECT_TRUE(IsDirectory("e_data"));
  EXPECT_TRUE(IsDirectory("e_image"));
}

}  // namespace
