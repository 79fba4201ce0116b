// The Game's screen for a start without a project, driven through the scene harness with keys
// per frame on the fake clock and the canvas saved as PNG (build/test_output/game_choice_*.png):
// the last game offered and chosen by Return; a folder walked into and a project in it chosen;
// Escape and Backspace up a level; a folder that cannot be read named on the screen; the mouse;
// a long folder scrolled; links listed by name but entered where they lead.
//
// The tree each test starts from (a game: the record files the Game needs, empty):
//   games/alpha/data        a game
//   games/beta/gamma/default  a game one level down
//   games/beta/plain
//   games/delta
//   games/epsilon/data      a data folder only: no game
//   last/data               the last game played

#include "game/app/ProjectChoiceScreen.h"
#include "game/app/ProjectChooser.h"
#include "tests/game/renderer_fixture.h"
#include "tests/support/game_folder.h"
#include "tests/support/scene_harness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using Kind = ProjectChooser::RowKind;
using Outcome = ProjectChooser::Outcome;

class ProjectChoiceTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    root = fs::canonical(folder->path()).string();
    for (const char* made : {"games/beta/plain", "games/delta", "games/epsilon/data"})
      fs::create_directories(root + "/" + made);
    MakeGameFolder(root + "/games/alpha");
    MakeGameFolder(root + "/games/beta/gamma", "default");
    MakeGameFolder(root + "/last");
    games = root + "/games";
    last = root + "/last";
  }

  // The row of a folder by its name; -1 when it is not listed.
  static int RowNamed(const ProjectChooser& chooser, const std::string& name) {
    for (int i = 0; i < static_cast<int>(chooser.rows().size()); ++i)
      if (chooser.rows()[i].kind == Kind::Folder && chooser.rows()[i].name == name) return i;
    return -1;
  }
  // Runs the screen `count` frames (drawing on the first) or until the choice is made.
  static int RunScreen(SceneHarness& harness, ProjectChooser& chooser, ProjectChoiceScreen& screen, int count) {
    const int first = harness.frame();
    return harness.Run(count, [&](int frame) {
      screen.Frame(frame == first);
      return chooser.outcome() == Outcome::Open;
    });
  }
  static std::string Output(const std::string& name) {
    return std::string(DRAVENFOLD_BINARY_DIR) + "/test_output/game_choice_" + name + ".png";
  }
  // Pixels of the rectangle that differ from its top-left pixel (text and marks drawn on a row).
  static int Ink(const RECT& rect) {
    const CanvasRegion region = SceneHarness::Capture(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    int ink = 0;
    for (std::uint32_t pixel : region.pixels) ink += pixel != region.pixels.front();
    return ink;
  }

  std::string root, games, last;
};

}  // namespace

// With a last game, its row comes first and is selected: Return plays it.
TEST_F(ProjectChoiceTest, TheLastGameIsOfferedAndChosenByReturn) {
  ProjectChooser chooser(last, games);
  ASSERT_EQ(chooser.rows().front().kind, Kind::LastGame);
  EXPECT_EQ(chooser.selected(), 0);
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  harness.SaveAt(0, Output("last_game"));
  harness.keys().Tap(3, VK_RETURN);
  RunScreen(harness, chooser, screen, 30);
  ASSERT_EQ(harness.failedSaves().size(), 0u);
  EXPECT_EQ(chooser.outcome(), Outcome::Play);
  EXPECT_EQ(chooser.chosen(), last);
  // The row is drawn selected, with its text.
  RECT lastRow{}, quitRow{};
  ASSERT_TRUE(screen.RowRect(0, lastRow));
  ASSERT_TRUE(screen.RowRect(static_cast<int>(chooser.rows().size()) - 1, quitRow));
  EXPECT_NE(SceneHarness::Pixel(lastRow.left + 1, lastRow.top + 1), SceneHarness::Pixel(quitRow.left + 2, quitRow.top + 2));
  EXPECT_GT(Ink(lastRow), 100);
}

// Without a last game the first folder is selected; a project folder is marked, a plain one is
// entered by Return, and a project inside it is played by Return.
TEST_F(ProjectChoiceTest, AFolderIsWalkedIntoAndAProjectInItChosen) {
  ProjectChooser chooser("", games);
  ASSERT_EQ(chooser.rows().size(), 6u);  // .., alpha, beta, delta, epsilon, 終了
  EXPECT_EQ(chooser.rows()[0].kind, Kind::Up);
  EXPECT_EQ(chooser.selected(), RowNamed(chooser, "alpha"));
  EXPECT_TRUE(chooser.rows()[RowNamed(chooser, "alpha")].project);
  EXPECT_FALSE(chooser.rows()[RowNamed(chooser, "beta")].project);
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  harness.SaveAt(0, Output("folders"));
  RunScreen(harness, chooser, screen, 1);
  // The mark stands to the right of a project's name only.
  RECT alphaRow{}, deltaRow{};
  ASSERT_TRUE(screen.RowRect(RowNamed(chooser, "alpha"), alphaRow));
  ASSERT_TRUE(screen.RowRect(RowNamed(chooser, "delta"), deltaRow));
  alphaRow.left = deltaRow.left = alphaRow.left + 6 + 7 * 8;  // past "alpha/" and "delta/"
  EXPECT_GT(Ink(alphaRow), 20);
  EXPECT_EQ(Ink(deltaRow), 0);

  harness.keys().Tap(3, VK_DOWN);
  harness.keys().Tap(6, VK_RETURN);
  harness.SaveAt(10, Output("inside_beta"));
  RunScreen(harness, chooser, screen, 12);
  ASSERT_EQ(chooser.outcome(), Outcome::Open);
  EXPECT_EQ(chooser.folder(), games + "/beta");
  EXPECT_EQ(chooser.selected(), RowNamed(chooser, "gamma"));
  harness.keys().Tap(14, VK_RETURN);
  RunScreen(harness, chooser, screen, 10);
  ASSERT_EQ(harness.failedSaves().size(), 0u);
  EXPECT_EQ(chooser.outcome(), Outcome::Play);
  EXPECT_EQ(chooser.chosen(), games + "/beta/gamma");
}

// Escape and Backspace each go up a level, the folder come from selected; at the root nothing.
TEST_F(ProjectChoiceTest, EscapeAndBackspaceGoUpALevel) {
  for (int key : {VK_ESCAPE, VK_BACK}) {
    SCOPED_TRACE(key);
    ProjectChooser chooser("", games + "/beta");
    ProjectChoiceScreen screen(chooser);
    ASSERT_TRUE(screen.Open());
    SceneHarness harness;
    harness.keys().Tap(2, key);
    harness.SaveAt(5, Output(key == VK_ESCAPE ? "escape_up" : "backspace_up"));
    RunScreen(harness, chooser, screen, 6);
    EXPECT_EQ(chooser.folder(), games);
    EXPECT_EQ(chooser.selected(), RowNamed(chooser, "beta"));
    harness.keys().Tap(8, key);
    RunScreen(harness, chooser, screen, 4);
    EXPECT_EQ(chooser.folder(), root);
    EXPECT_EQ(chooser.selected(), RowNamed(chooser, "games"));
    EXPECT_EQ(chooser.outcome(), Outcome::Open);
  }
  ProjectChooser top("", "/");
  top.Back();
  EXPECT_EQ(top.folder(), "/");
  EXPECT_NE(top.rows().front().kind, Kind::Up);
}

// A folder that cannot be read (gone since it was listed; or, for a user other than root, one
// without read permission) is named on the screen, and the list stays as it was.
TEST_F(ProjectChoiceTest, AFolderThatCannotBeReadIsNamed) {
  const bool isRoot = geteuid() == 0;
  for (const char* name : {"delta", "locked"}) {
    SCOPED_TRACE(name);
    const std::string target = games + "/" + name;
    if (std::string(name) == "locked") {
      if (isRoot) continue;  // root reads every folder
      fs::create_directory(target);
    }
    ProjectChooser chooser("", games);
    ProjectChoiceScreen screen(chooser);
    ASSERT_TRUE(screen.Open());
    if (std::string(name) == "delta")
      fs::remove(target);
    else
      chmod(target.c_str(), 0);
    SceneHarness harness;
    RunScreen(harness, chooser, screen, 1);
    const CanvasRegion noteBefore = SceneHarness::Capture(0, 404, 640, 20);
    const int row = RowNamed(chooser, name);
    ASSERT_GE(row, 0);
    chooser.Select(row);
    harness.keys().Tap(2, VK_RETURN);
    harness.SaveAt(5, Output(std::string("unreadable_") + name));
    RunScreen(harness, chooser, screen, 6);
    chmod(target.c_str(), 0700);
    EXPECT_EQ(chooser.unreadable(), target);
    EXPECT_FALSE(chooser.unreadableReason().empty());
    EXPECT_EQ(chooser.folder(), games);
    EXPECT_EQ(RowNamed(chooser, name), row);
    EXPECT_GT(SceneHarness::Capture(0, 404, 640, 20).Differences(noteBefore), 100) << "the note line names it";
    // The next folder that opens clears the word.
    chooser.Decide(RowNamed(chooser, "beta"));
    EXPECT_EQ(chooser.unreadable(), "");
  }
}

// A click enters a folder or plays a project; the wheel scrolls a long folder three rows a
// notch, and a click then takes the row under the pointer.
TEST_F(ProjectChoiceTest, TheMouseClicksRowsAndTheWheelScrolls) {
  for (int i = 0; i < 40; ++i) fs::create_directories(root + "/games/delta/f" + std::to_string(100 + i));
  ProjectChooser chooser("", games);
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  RECT rect{};
  ASSERT_TRUE(screen.RowRect(RowNamed(chooser, "delta"), rect));
  screen.Click(rect.left + 30, rect.top + 5);
  RunScreen(harness, chooser, screen, 1);
  ASSERT_EQ(chooser.folder(), games + "/delta");
  EXPECT_EQ(chooser.FolderRowCount(), 41);
  screen.Wheel(-2);
  harness.SaveAt(1, Output("scrolled"));
  RunScreen(harness, chooser, screen, 1);
  EXPECT_EQ(chooser.top(), 6);
  // delta's place, the fourth row in view: the tenth row of the list (.., f100 ...) after six.
  EXPECT_EQ(screen.RowAt(rect.left + 30, rect.top + 5), RowNamed(chooser, "f108"));
  // The keys bring the selection back into view.
  harness.keys().Tap(3, VK_NEXT);
  harness.keys().Tap(5, VK_NEXT);
  RunScreen(harness, chooser, screen, 8);
  EXPECT_EQ(chooser.selected(), RowNamed(chooser, "f130"));
  RECT selected{};
  EXPECT_TRUE(screen.RowRect(chooser.selected(), selected));
  // The wheel never scrolls past the ends.
  screen.Wheel(-50);
  RunScreen(harness, chooser, screen, 1);
  EXPECT_EQ(chooser.top(), 41 - ProjectChoiceScreen::kVisibleRows);
  screen.Wheel(50);
  RunScreen(harness, chooser, screen, 1);
  EXPECT_EQ(chooser.top(), 0);
}

// A link to a folder elsewhere is listed under its own name and marked; chosen, it is entered
// where it leads, so that ".." goes up from there and not back through the link. Links to files
// or to nothing are not listed.
TEST_F(ProjectChoiceTest, LinksAreListedByNameAndEnteredWhereTheyLead) {
  fs::create_directories(root + "/elsewhere/inner");
  fs::create_symlink(root + "/elsewhere", games + "/shortcut");
  fs::create_symlink(root + "/last", games + "/lastlink");
  fs::create_symlink(root + "/nothing", games + "/dangling");
  folder->WriteBytes("games/file.txt", "x");
  fs::create_symlink(games + "/file.txt", games + "/filelink");
  ProjectChooser chooser("", games);
  EXPECT_EQ(RowNamed(chooser, "dangling"), -1);
  EXPECT_EQ(RowNamed(chooser, "filelink"), -1);
  EXPECT_EQ(RowNamed(chooser, "file.txt"), -1);
  const int shortcut = RowNamed(chooser, "shortcut");
  ASSERT_GE(shortcut, 0);
  EXPECT_TRUE(chooser.rows()[shortcut].link);
  EXPECT_EQ(chooser.rows()[shortcut].path, root + "/elsewhere");
  const int lastLink = RowNamed(chooser, "lastlink");
  ASSERT_GE(lastLink, 0);
  EXPECT_TRUE(chooser.rows()[lastLink].project);
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  harness.SaveAt(0, Output("links"));
  RunScreen(harness, chooser, screen, 1);
  chooser.Decide(shortcut);
  EXPECT_EQ(chooser.folder(), root + "/elsewhere");
  chooser.Back();
  EXPECT_EQ(chooser.folder(), root);
  chooser.Decide(RowNamed(chooser, "games"));
  chooser.Decide(RowNamed(chooser, "lastlink"));
  EXPECT_EQ(chooser.outcome(), Outcome::Play);
  EXPECT_EQ(chooser.chosen(), root + "/last");
}

// Hidden folders stay out of the list; names sort without regard to letter case; 終了 ends.
TEST_F(ProjectChoiceTest, HiddenFoldersAreLeftOutAndQuitEnds) {
  fs::create_directories(games + "/.cache");
  fs::create_directories(games + "/Beta2");
  ProjectChooser chooser("", games);
  std::vector<std::string> names;
  for (const auto& row : chooser.rows())
    if (row.kind == Kind::Folder) names.push_back(row.name);
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta", "Beta2", "delta", "epsilon"}));
  chooser.Move(100);
  EXPECT_EQ(chooser.rows()[chooser.selected()].kind, Kind::Quit);
  chooser.DecideSelected();
  EXPECT_EQ(chooser.outcome(), Outcome::Quit);
}

// Folder names with "_" and descenders: "a_b" reads "a_b", not "a b" (its "_" is drawn below the
// baseline), and the tails of g j p q y are drawn. Picture: game_choice_underscore.png.
TEST_F(ProjectChoiceTest, FolderNamesKeepTheirUnderscoresAndDescenders) {
  const std::string names = root + "/names";
  for (const char* made : {"a b", "a_b", "gjpqy"}) fs::create_directories(names + "/" + made);
  ProjectChooser chooser("", names);
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  harness.SaveAt(0, Output("underscore"));
  RunScreen(harness, chooser, screen, 1);
  ASSERT_EQ(harness.failedSaves().size(), 0u);
  // The text's cell n of a row: half-width cells of 8 dots from the row's inset.
  auto cell = [&](const std::string& name, int n, int fromRow, int rows) {
    RECT row{};
    EXPECT_TRUE(screen.RowRect(RowNamed(chooser, name), row)) << name;
    const int x = row.left + 6 + 8 * n, y = row.top + 2 + fromRow;
    return RECT{x, y, x + 8, y + rows};
  };
  // The middle of the second cell, clear of its neighbours' edges.
  auto middle = [](RECT r) { return RECT{r.left + 2, r.top, r.right - 1, r.bottom}; };
  EXPECT_GT(Ink(middle(cell("a_b", 1, 0, 18))), 4) << "the \"_\" of a_b";
  EXPECT_EQ(Ink(middle(cell("a b", 1, 0, 18))), 0) << "the space of a b";
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_GT(Ink(cell("gjpqy", n, 13, 5)), 0) << "the tail below the baseline";
  }
}

// A folder with a data folder but not the Game's files is no game: it is not marked, and Return
// enters it as any folder instead of playing it.
TEST_F(ProjectChoiceTest, AFolderWithOnlyADataFolderIsNoGame) {
  ProjectChooser chooser("", games);
  const int epsilon = RowNamed(chooser, "epsilon");
  ASSERT_GE(epsilon, 0);
  EXPECT_FALSE(chooser.rows()[epsilon].project);
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  harness.SaveAt(0, Output("no_game"));
  RunScreen(harness, chooser, screen, 1);
  RECT row{};
  ASSERT_TRUE(screen.RowRect(epsilon, row));
  row.left += 6 + 9 * 8;  // past "epsilon/": no mark
  EXPECT_EQ(Ink(row), 0);
  chooser.Select(epsilon);
  harness.keys().Tap(3, VK_RETURN);
  RunScreen(harness, chooser, screen, 6);
  EXPECT_EQ(chooser.outcome(), Outcome::Open);
  EXPECT_EQ(chooser.folder(), games + "/epsilon");
}

// More folders than are listed: the folders are sorted by name before the cut, so the first
// by name are the ones shown whatever the directory's order, and the screen says how many were
// left out.
TEST_F(ProjectChoiceTest, PastTheLimitTheFirstByNameAreListedAndTheRestCounted) {
  const std::string many = root + "/many";
  const std::size_t count = ProjectChooser::kFolderLimit + 7;
  fs::create_directory(many);
  // Made in reverse name order, so that the directory's order is not the names'.
  for (std::size_t i = count; i-- > 0;) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05zu", i);
    fs::create_directory(many + "/" + name);
  }
  ProjectChooser chooser("", many);
  EXPECT_EQ(chooser.leftOut(), 7u);
  ASSERT_EQ(static_cast<std::size_t>(chooser.FolderRowCount()), ProjectChooser::kFolderLimit + 1);  // with ".."
  for (std::size_t i = 0; i < ProjectChooser::kFolderLimit; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05zu", i);
    ASSERT_EQ(chooser.rows()[chooser.FirstFolderRow() + 1 + i].name, name) << i;
  }
  ProjectChoiceScreen screen(chooser);
  ASSERT_TRUE(screen.Open());
  SceneHarness harness;
  harness.SaveAt(0, Output("many"));
  RunScreen(harness, chooser, screen, 1);
  ASSERT_EQ(harness.failedSaves().size(), 0u);
}
