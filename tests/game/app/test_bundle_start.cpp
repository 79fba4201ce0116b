// The Game started with no project folder beside a project (an exported game): it plays that
// project and keeps the player's files under $XDG_DATA_HOME/<game>, never in the project.

#include "game/app/bundle_start.h"

#include "platform/fs/host_path.h"
#include "shared/project/game_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets (or, with null, unsets) an environment variable for one test and restores it after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : m_Name(name) {
    const char* old = std::getenv(name);
    m_bHad = old != nullptr;
    if (old) m_Old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (m_bHad) setenv(m_Name, m_Old.c_str(), 1);
    else unsetenv(m_Name);
  }

 private:
  const char* m_Name;
  bool m_bHad = false;
  std::string m_Old;
};

TEST(BundleStart, PlayerFolderFollowsXdgDataHomeElseHome) {
  const struct {
    const char* xdg;
    const char* home;
    std::string folder;
  } cases[] = {
      {"/x/data", "/h", "/x/data/g"},
      {nullptr, "/h", "/h/.local/share/g"},
      {"relative/data", "/h", "/h/.local/share/g"},  // not absolute: ignored, as desktops do
      {"", "/h", "/h/.local/share/g"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(PlayerDataFolder("g"), c.folder) << (c.xdg ? c.xdg : "(none)");
  }
}

TEST(BundleStart, ProjectBesideTheProgramIsPlayedWithUserDataInThePlayersFolder) {
  TempFolder folder;
  const std::string bundle = folder.path() + "/bundle";
  const std::string xdg = folder.path() + "/xdg";
  fs::create_directories(bundle + "/data/database");
  ScopedVariable data("XDG_DATA_HOME", xdg.c_str());
  const BundleStart start = StartFromBundle(false, bundle);
  ASSERT_TRUE(start.active);
  EXPECT_EQ(fs::current_path(), fs::path(bundle));
  // Without a readable system record the title is empty and the folder is named for no title.
  EXPECT_EQ(start.userFolder, xdg + "/" + GameFileName(""));
  EXPECT_TRUE(fs::is_directory(start.userFolder + "/user_data"));
  EXPECT_EQ(ToHostPath("user_data\\Window.dat"), start.userFolder + "/user_data/Window.dat");
  EXPECT_EQ(ToHostPath("data\\database\\System.dat"), "data/database/System.dat");
  RedirectProjectFolder("user_data", "");
}

TEST(BundleStart, WithoutAProjectBesideOrWithAFolderNamedNothingChanges) {
  TempFolder folder;
  const std::string xdg = folder.path() + "/xdg";
  ScopedVariable data("XDG_DATA_HOME", xdg.c_str());
  fs::create_directories(folder.path() + "/programs");
  fs::create_directories(folder.path() + "/bundle/default");
  const fs::path before = fs::current_path();
  EXPECT_FALSE(StartFromBundle(false, folder.path() + "/programs").active);
  EXPECT_FALSE(StartFromBundle(true, folder.path() + "/bundle").active);
  EXPECT_FALSE(StartFromBundle(false, "").active);
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(ToHostPath("user_data\\Window.dat"), "user_data/Window.dat");
  EXPECT_FALSE(fs::exists(xdg));
}

}  // namespace

// The refusal of a player's folder speaks one language, the one the English setting chooses, and
// names the folder and the system's reason either way.
TEST(BundleStart, ThePlayersFolderRefusalSpeaksOneLanguage) {
  auto hasDoubleByte = [](const std::string& text) {
    for (unsigned char c : text)
      if (c >= 0x80) return true;
    return false;
  };
  for (const std::string folder : {std::string("/home/p/.local/share/game"), std::string()}) {
    SCOPED_TRACE(folder.empty() ? "no folder" : folder);
    const std::string japanese = PlayerFolderRefusal(folder, "Permission denied", false);
    const std::string english = PlayerFolderRefusal(folder, "Permission denied", true);
    EXPECT_EQ(japanese.find("The game"), std::string::npos) << "an English line in the Japanese box";
    EXPECT_NE(japanese.find("セーブデータ"), std::string::npos);
    EXPECT_FALSE(hasDoubleByte(english)) << "a Japanese line in the English box";
    EXPECT_NE(english.find("The game cannot"), std::string::npos);
    if (!folder.empty()) {
      for (const std::string& text : {japanese, english}) {
        EXPECT_NE(text.find(folder), std::string::npos) << text;
        EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;
      }
    }
  }
}
