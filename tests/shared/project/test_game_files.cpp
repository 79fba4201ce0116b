// The part of a project the Game reads, and a game's title as a file name.

#include "shared/project/game_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

// Titles are CP932 (the literals here are, as in the program); names come out in UTF-8. A title
// that is already a safe name is its own name (players' saves stay where they are); one that had
// to be changed ends in "-" and eight hex digits of the title's own bytes.
TEST(GameFiles, TitleBecomesOneSafeFileName) {
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {"エンバークラウン", u8"エンバークラウン"},
      {"Dravenfold_Tale-2", "Dravenfold_Tale-2"},
      {"ソフト", u8"ソフト"},  // 0x83 0x5C: the trail byte is no separator
  };
  for (const auto& c : cases) EXPECT_EQ(GameFileName(c.title), c.name) << c.name;
  const struct {
    std::string title;
    std::string readable;
  } changed[] = {
      {"My Game: Part 2", "My_Game__Part_2"},
      {"../../etc/passwd", "etc_passwd"},
      {"a/b\\c", "a_b_c"},
      {".hidden", "hidden"},
      {"tab\there\nand$(cmd)", "tab_here_and_(cmd)"},
      {"...", "game"},
      {"//", "game"},
      {"", "game"},  // no title at all: not the title "game"
  };
  // The digest is part of where a game's saves are: it never changes between versions
  // (32-bit FNV-1a of the title's bytes, worked out apart from this code).
  EXPECT_EQ(GameFileName("Dravenfold: Tale"), "Dravenfold__Tale-f37cfac6");
  for (const auto& c : changed) {
    const std::string name = GameFileName(c.title);
    ASSERT_EQ(name.size(), c.readable.size() + 9) << name;
    EXPECT_EQ(name.substr(0, c.readable.size() + 1), c.readable + "-") << name;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", c.readable.size() + 1), std::string::npos) << name;
    EXPECT_EQ(GameFileName(c.title), name) << "the same title, the same name";
  }
}

// Titles that the safe form alone would give one name keep apart, so that their games never share
// a player's save folder.
TEST(GameFiles, DistinctTitlesKeepDistinctNames) {
  const std::vector<std::string> titles = {
      "Dravenfold: Tale", "Dravenfold; Tale", "Dravenfold__Tale", "Dravenfold  Tale", "Dravenfold?*Tale",
      "...", "//", "", "game", "_game", "game_", std::string(70, 'a'), std::string(70, 'a') + "b",
  };
  std::set<std::string> names;
  for (const std::string& title : titles) {
    const std::string name = GameFileName(title);
    EXPECT_LE(name.size(), 64u) << name;
    EXPECT_TRUE(names.insert(name).second) << "\"" << title << "\" shares the name " << name;
  }
}
TEST(GameFiles, LongTitleIsCutAtAWholeCharacter) {
  std::string title;
  for (int i = 0; i < 40; ++i) title += "ア";  // 3 bytes each in UTF-8
  const std::string name = GameFileName(title);
  EXPECT_EQ(name.size(), 63u);  // 18 whole characters fit in 64 bytes beside "-" and the digits
  EXPECT_EQ(name.substr(0, 54), std::string(u8"アアアアアアアアアアアアアアアアアア"));
  EXPECT_EQ(name[54], '-');
}

}  // namespace
