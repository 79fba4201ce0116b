// The install rules: `cmake --install` into a temporary prefix puts both programs, their data,
// the sample project, the menu entries, the icons and the metainfo there; the prefix is then
// moved as a whole, and the installed programs start from it on a copy of the installed sample
// (Qt offscreen, SDL's dummy drivers), finding their files from the prefix, not from the build.

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The width and height in a PNG file's header; 0 when it is none.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadText(path);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {be(16), be(20)};
}

class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder;
    const std::string first = folder->path() + "/first-prefix";
    const ProgramRun run = RunProgram(DRAVENFOLD_CMAKE, {"--install", DRAVENFOLD_BINARY_DIR, "--prefix", first});
    installed = run.exitCode == 0;
    installLog = run.out + run.err;
    // A prefix moved as a whole keeps working: nothing in it names the first place.
    prefix = folder->path() + "/moved-prefix";
    std::error_code error;
    if (installed) fs::rename(first, prefix, error);
    installed = installed && !error;
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(installed) << installLog; }

  static fs::path Path(const std::string& relative) { return fs::path(prefix) / relative; }

  static TempFolder* folder;
  static bool installed;
  static std::string installLog, prefix;
};

TempFolder* Install::folder = nullptr;
bool Install::installed = false;
std::string Install::installLog, Install::prefix;

}  // namespace

TEST_F(Install, ThePrefixHoldsProgramsDataMenuEntriesIconsAndMetainfo) {
  for (const char* program : {"bin/dravenfold-editor", "bin/dravenfold-game"}) {
    std::error_code error;
    EXPECT_TRUE(fs::is_regular_file(Path(program))) << program;
    EXPECT_NE(fs::status(Path(program), error).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
  }
  for (const char* file : {"share/dravenfold/e_image/ToolBar_Pen.bmp", "share/dravenfold/e_image/ToolBar_Palette.bmp",
                           "share/dravenfold/e_image/ToolBar_TestPlay.bmp",
                           "share/dravenfold/e_image/ToolBar_WorldPalette.bmp", "share/dravenfold/sample/System.ini",
                           "share/dravenfold/sample/data/database/Class.dat",
                           "share/dravenfold/sample/e_data/EditConfig.dat",
                           "share/applications/org.dravenfold.Editor.desktop",
                           "share/applications/org.dravenfold.Game.desktop",
                           "share/metainfo/org.dravenfold.Editor.metainfo.xml",
                           "share/doc/dravenfold/manual/ja/index.html", "share/doc/dravenfold/manual/en/index.html",
                           "share/doc/dravenfold/manual/style.css",
                           "share/doc/dravenfold/manual/images/designer_new_stage.png",
                           "share/doc-base/dravenfold-manual", "share/doc-base/dravenfold-manual-ja"})
    EXPECT_TRUE(fs::is_regular_file(Path(file))) << file;
  // The sample is clean: no report, log or user file of a run in the build tree.
  for (const auto& entry : fs::recursive_directory_iterator(Path("share/dravenfold/sample"))) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.rfind("Report_", 0) == 0 || name.rfind("EC_", 0) == 0) << entry.path();
    EXPECT_FALSE(entry.is_regular_file() && entry.path().parent_path().filename() == "user_data") << entry.path();
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                             "/apps/org.dravenfold.Editor.png";
    EXPECT_EQ(PngSize(Path(icon)), std::make_pair(size, size)) << icon;
  }
  // One main category each, so that a menu shows each entry once; the Editor started directly,
  // without `env` (it picks its display itself).
  const std::string editorEntry = ReadText(Path("share/applications/org.dravenfold.Editor.desktop"));
  for (const char* line : {"Name=Dravenfold Editor\n", u8"Name[ja]=ドラベンフォルド2 エディタ\n",
                           "Categories=Development;\n", "Icon=org.dravenfold.Editor\n", "Exec=dravenfold-editor %f\n"})
    EXPECT_NE(editorEntry.find(line), std::string::npos) << line;
  const std::string gameEntry = ReadText(Path("share/applications/org.dravenfold.Game.desktop"));
  for (const char* line : {"Categories=Game;StrategyGame;RolePlaying;\n", "Exec=dravenfold-game %f\n"})
    EXPECT_NE(gameEntry.find(line), std::string::npos) << line;
}

// What a Debian package needs besides the programs: the copyright file, the changelog and a man
// page for each program, compressed without a name or time in the header, that man reads
// without a warning.
TEST_F(Install, ThePrefixHoldsTheCopyrightTheChangelogAndCleanManPages) {
  const std::string copyright = ReadText(Path("share/doc/dravenfold/copyright"));
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  for (const char* line : {"\nFiles: *\n", "\nLicense: LicenseRef-proprietary\n"})
    EXPECT_NE(copyright.find(line), std::string::npos) << line;
  for (const char* file : {"share/doc/dravenfold/changelog.gz", "share/man/man1/dravenfold-editor.1.gz",
                           "share/man/man1/dravenfold-game.1.gz"}) {
    const std::string bytes = ReadText(Path(file));
    ASSERT_GE(bytes.size(), 10u) << file;
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << file << " is not gzip";
    // -n: no file name (flag 8) and no time (bytes 4 to 7); -9: the best compression (2).
    EXPECT_EQ(bytes[3] & 0x08, 0) << file;
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << file;
    EXPECT_EQ(bytes[8], '\x02') << file;
  }
#ifdef DRAVENFOLD_MAN
  for (const char* program : {"dravenfold-editor", "dravenfold-game"}) {
    const ProgramRun run =
        RunProgram(DRAVENFOLD_MAN, {"--warnings", "-l", Path(std::string("share/man/man1/") + program + ".1.gz")},
                   {"MANWIDTH=80", "LC_ALL=C"});
    EXPECT_EQ(run.exitCode, 0) << program << run.err;
    EXPECT_EQ(run.err, "") << program;
    // Every option the program's usage names has its place in the page.
    const ProgramRun usage = RunProgram(Path(std::string("bin/") + program), {"--help"});
    for (const char* option : {"--help", "--version", "--check", "--export-game"}) {
      if (usage.out.find(option) != std::string::npos) {
        EXPECT_NE(run.out.find(option), std::string::npos) << program << " " << option;
      }
    }
    EXPECT_NE(run.out.find("EXIT STATUS"), std::string::npos) << program;
    EXPECT_NE(run.out.find("ENVIRONMENT"), std::string::npos) << program;
    EXPECT_NE(run.out.find("FILES"), std::string::npos) << program;
  }
#else
  GTEST_SKIP() << "man is not installed";
#endif
}

TEST_F(Install, MenuEntriesAndMetainfoPassTheDesktopsValidators) {
#ifdef DRAVENFOLD_DESKTOP_FILE_VALIDATE
  for (const char* entry : {"org.dravenfold.Editor.desktop", "org.dravenfold.Game.desktop"}) {
    const ProgramRun run = RunProgram(DRAVENFOLD_DESKTOP_FILE_VALIDATE, {Path(std::string("share/applications/") + entry)});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  }
#endif
#ifdef DRAVENFOLD_APPSTREAMCLI
  const ProgramRun run = RunProgram(DRAVENFOLD_APPSTREAMCLI,
                                    {"validate", "--no-net", Path("share/metainfo/org.dravenfold.Editor.metainfo.xml")});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
#endif
#if !defined(DRAVENFOLD_DESKTOP_FILE_VALIDATE) || !defined(DRAVENFOLD_APPSTREAMCLI)
  GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed (scripts/packages.txt lists both)";
#endif
}

// The installed programs on a copy of the installed sample without the Editor's pictures: the
// Editor reaches its first paint and the Game its first frame, each ending normally.
TEST_F(Install, TheInstalledProgramsStartOnACopyOfTheInstalledSample) {
  for (const char* program : {"bin/dravenfold-editor", "bin/dravenfold-game"}) {
    const ProgramRun run = RunProgram(Path(program), {"--version"});
    EXPECT_EQ(run.exitCode, 0) << program << run.err;
    EXPECT_EQ(run.out, fs::path(program).filename().string() + " " DRAVENFOLD_VERSION "\n");
  }
  const fs::path project = fs::path(folder->path()) / u8"新しい作品";
  fs::copy(Path("share/dravenfold/sample"), project, fs::copy_options::recursive);
  fs::remove_all(project / "e_image");
  const ProgramRun editor = RunProgram(Path("bin/dravenfold-editor"), {project.string()},
                                       {"QT_QPA_PLATFORM=offscreen", "DRAVENFOLD_FIRST_PAINT_EXIT=1"});
  EXPECT_EQ(editor.exitCode, 0) << editor.err;
  EXPECT_NE(editor.out.find("first-paint"), std::string::npos) << editor.out;
  EXPECT_NE(ReadText(project / "Report_Editor.txt").find("App : end"), std::string::npos);
  const ProgramRun game = RunProgram(Path("bin/dravenfold-game"), {project.string()},
                                     {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "DRAVENFOLD_FIRST_FRAME_EXIT=1"});
  EXPECT_EQ(game.exitCode, 0) << game.err;
  EXPECT_NE(ReadText(project / "Report_Game.txt").find("App : end"), std::string::npos);
}
