// The part of a project the Game reads, and a game's title as a file name.

#include "shared/project/game_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameFiles, ReadPathsAreTheGameFoldersInAnyCase) {
  const struct {
    const char* path;
    bool read;
  } cases[] = {
      {"data\\database\\Class.dat", true}, {"DATA\\stg\\Stage01.stg2", true}, {"image\\Title.png", true},
      {"wave/hit.wav", true},              {"bgm\\Title.mid", true},          {"System.ini", true},
      {"system.INI", true},                {"e_data\\EditConfig.dat", false}, {"csv\\Class.csv", false},
      {"user_data\\SaveData01.dat", false}, {"Report_Game.txt", false},       {".dravenfold\\recovery", false},
      {"database\\Class.dat", false},      {"imagex\\a.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsGameReadPath(c.path), c.read) << c.path;
}

// Titles are CP932 (the literals here are, as in the program); names come out in UTF-8.
TEST(GameFiles, TitleBecomesOneSafeFileName) {
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {"エンバークラウン", u8"エンバークラウン"},
      {"My Game: Part 2", "My_Game__Part_2"},
      {"../../etc/passwd", "etc_passwd"},
      {"a/b\\c", "a_b_c"},
      {".hidden", "hidden"},
      {"tab\there\nand$(cmd)", "tab_here_and_(cmd)"},
      {"", "game"},
      {"...", "game"},
      {"//", "game"},
      {"ソフト", u8"ソフト"},  // 0x83 0x5C: the trail byte is no separator
  };
  for (const auto& c : cases) EXPECT_EQ(GameFileName(c.title), c.name) << c.name;
}

TEST(GameFiles, LongTitleIsCutAtAWholeCharacter) {
  std::string title;
  for (int i = 0; i < 40; ++i) title += "ア";  // 3 bytes each in UTF-8
  const std::string name = GameFileName(title);
  EXPECT_EQ(name.size(), 63u);  // 21 whole characters fit in 64 bytes
  EXPECT_EQ(name.substr(0, 3), u8"ア");
}

}  // namespace
