// The export as a module, on a copy of the sample: what goes into the game's folder and what
// stays behind, the refusal of a project that would not start, a failure that leaves the older
// export as it was, and the pieces it is built from (the loader's listing, the base list, the
// version).

#include "editor/export/bundle_libraries.h"
#include "editor/export/export_target.h"
#include "editor/export/game_export.h"
#include "shared/check/project_check.h"
#include "shared/project/game_files.h"
#include "tests/editor/export/export_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The options and two of the tests share this path, so the machine running them needs this font
// installed, and it has to be the smallest one InstalledSoundFonts finds.
constexpr const char* kSmallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Leaves replaceEarlier untouched, so a test that exports twice into one folder has to set it
// itself.
GameExportOptions OptionsInto(const std::string& target) {
  GameExportOptions options;
  options.targetFolder = target;
  options.gameProgram = DRAVENFOLD_GAME_PROGRAM;
  options.soundFont = kSmallSoundFont;
  return options;
}

// Replaces whatever the file held before. The stream is a temporary that closes at the end of its
// statement, so an export or check called next reads the whole content.
void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Files the export writes beside the project's own.
bool IsBundleOwnFile(const std::string& path) {
  // rfind with position 0 matches only at the start of the path: "lib/x" counts as the bundle's
  // own, "data/lib/x" does not.
  for (const char* prefix : {"lib/", "fonts/", "soundfont/"})
    if (path.rfind(prefix, 0) == 0) return true;
  // These are compared as whole paths, so a project file such as "image/icon.png" is still held
  // against its source.
  return path == "dravenfold-game" || path == "play.sh" || path == "README.txt" || path == "icon.png" ||
         path == kExportMark;
}

// The parts of the C library, which must always be the system's own: a copy would not match
// the system's loader. Written out here, apart from the export's base list.
bool IsCLibraryPart(const std::string& soname) {
  // The prefixes run up to ".so." so that every version matches but longer names do not:
  // "libc.so.6" is a part, "libcrypt.so.1" is not. "ld-linux" stops earlier because the
  // architecture follows it, as in "ld-linux-x86-64.so.2".
  for (const char* part : {"libc.so.", "libm.so.", "libdl.so.", "libpthread.so.", "librt.so.", "libresolv.so.",
                           "ld-linux", "libutil.so.", "libanl.so.", "libnsl.so.", "libmvec.so."})
    if (soname.rfind(part, 0) == 0) return true;
  return false;
}

// Plants files that must stay behind, exports once, then compares bundle and project in both
// directions: each bundled file must be the bundle's own or an exact copy of a project file the
// game reads, and each such project file must have arrived.
TEST(GameExport, BundleHoldsWhatTheGameReadsAndNothingElse) {
  SampleProjectCopy sample;
  const std::string project = sample.Project();
  // The Editor's files, a log, a recovery copy, a writer's temporary and links out of and into
  // the project: none of them but the inside link is the game's.
  Write(project + "/csv/Class.csv", "x");
  Write(project + "/Report_Editor.txt", "log");
  Write(project + "/.dravenfold/recovery/data/database/Class.dat", "copy");
  // Lies in a folder the game does read, so only its name can keep it out. The comparison below
  // has to except it for the same reason.
  Write(project + "/data/database/Class.dat.0123abcd.tmp", "half");
  Write(sample.Root() + "/outside.png", "someone else's");
  fs::create_symlink(sample.Root() + "/outside.png", project + "/image/Outside.png");
  // A relative link is resolved from the folder it stands in, so from image/ this reaches
  // System.ini at the top of the project.
  fs::create_symlink("../System.ini", project + "/image/Inside.txt");
  // Links to folders: the project itself (a loop), a folder inside it, the folder above it.
  fs::create_directory_symlink(".", project + "/image/Loop");
  // Stays inside the project and is still expected to be left out: a link to a file inside is
  // copied as a file, a link to a folder is not followed.
  fs::create_directory_symlink("../data", project + "/image/Data");
  // From image/ the first ".." is the project and the second the folder that holds it, where
  // outside.png and the export's target also lie.
  fs::create_directory_symlink("../..", project + "/image/Above");

  const GameExportResult result = ExportGame(OptionsInto(sample.Root() + "/out"));
  ASSERT_TRUE(result.ok) << result.message;
  const std::string name = GameFileName(ReadGameTitle());
  EXPECT_EQ(result.bundleFolder, sample.Root() + "/out/" + name);
  EXPECT_EQ(result.archive, sample.Root() + "/out/" + name + "-1.0-x86_64.tar.gz");
  // The whole listing is compared, so a third entry beside the game's folder and its archive fails
  // the test.
  EXPECT_EQ(EntriesOf(sample.Root() + "/out"), name + " " + name + "-1.0-x86_64.tar.gz");

  const auto bundle = FilesBelow(result.bundleFolder);
  const auto source = FilesBelow(project);
  for (const auto& [path, bytes] : bundle) {
    if (IsBundleOwnFile(path)) continue;
    EXPECT_TRUE(IsGameReadPath(path)) << path;
    // Has to be an ASSERT: the at() below throws when the project has no such file.
    ASSERT_EQ(source.count(path), 1u) << path;
    EXPECT_EQ(bytes, source.at(path)) << path;
  }
  for (const auto& [path, bytes] : source) {
    // The two planted files excepted here are checked for absence right after the loop.
    if (!IsGameReadPath(path) || path == "image/Outside.png" || path == "data/database/Class.dat.0123abcd.tmp") continue;
    EXPECT_EQ(bundle.count(path), 1u) << "missing " << path;
  }
  EXPECT_EQ(bundle.count("image/Outside.png"), 0u);
  EXPECT_EQ(bundle.count("data/database/Class.dat.0123abcd.tmp"), 0u);
  // is_regular_file follows links and would accept a link to a file, so the second condition is
  // what proves that the content itself was copied.
  EXPECT_TRUE(fs::is_regular_file(result.bundleFolder + "/image/Inside.txt") &&
              !fs::is_symlink(result.bundleFolder + "/image/Inside.txt"));
  // Leaving a link out silently is not enough: each one needs a warning that holds its path from
  // the project, such as "image/Loop".
  for (const char* link : {"Outside.png", "Loop", "Data", "Above"}) {
    EXPECT_FALSE(fs::exists(result.bundleFolder + "/image/" + link)) << link;
    EXPECT_TRUE(std::any_of(result.warnings.begin(), result.warnings.end(),
                            [&](const std::string& w) { return w.find(std::string("image/") + link) != std::string::npos; }))
        << link << " left out without a warning";
  }

  for (const char* left : {"csv", "e_data", ".dravenfold", "Report_Editor.txt", "user_data"})
    EXPECT_FALSE(fs::exists(result.bundleFolder + "/" + left)) << left;

  // The libraries: linked and opened at run time, never the C library; the sample plays MIDI.
  for (const char* library : {"libSDL2-2.0.so.0", "libfluidsynth.so.3", "libvorbisfile.so.3", "libSDL2_ttf-2.0.so.0"})
    EXPECT_EQ(bundle.count(std::string("lib/") + library), 1u) << library;
  for (const auto& [path, bytes] : bundle) {
    if (path.rfind("lib/", 0) != 0 || path.rfind("lib/copyright/", 0) == 0) continue;
    // substr(4) drops "lib/" and leaves the soname. The name is tested against the export's own
    // list and then against the separate one above, so a C library part missing from the export's
    // list is still caught.
    EXPECT_FALSE(IsBaseLibrary(path.substr(4))) << path;
    EXPECT_FALSE(IsCLibraryPart(path.substr(4))) << path;
  }
  // The chosen font is stored as GM.sf2 whatever its own name was; its size shows that the font
  // named in the options was taken.
  EXPECT_EQ(bundle.at("soundfont/GM.sf2").size(), fs::file_size(kSmallSoundFont));
  EXPECT_EQ(bundle.count("fonts/ipag.ttf"), 1u);
  EXPECT_EQ(bundle.count("icon.png"), 1u);
  // bundleBytes counts the files in the game's folder only; the archive beside it is not part of
  // the sum.
  EXPECT_EQ(result.bundleBytes, [&] {
    std::uint64_t sum = 0;
    for (const auto& [path, bytes] : bundle) sum += bytes.size();
    return sum;
  }());
}

TEST(GameExport, WrittenTextsNameNothingOfThisMachine) {
  SampleProjectCopy sample;
  const GameExportResult result = ExportGame(OptionsInto(sample.Root() + "/out"));
  ASSERT_TRUE(result.ok) << result.message;
  for (const auto& [path, bytes] : FilesBelow(result.bundleFolder)) {
    // Libraries, the program and the sound font are copied in from elsewhere, so a path inside
    // them says nothing about the texts the export writes.
    if (path.rfind("lib/", 0) == 0 || path == "dravenfold-game" || path.rfind("soundfont/", 0) == 0) continue;
    EXPECT_EQ(bytes.find(sample.Root()), std::string::npos) << path;
    EXPECT_EQ(bytes.find("/home/"), std::string::npos) << path;
  }
  const std::string launcher = FilesBelow(result.bundleFolder).at("play.sh");
  // The library path must start from the launcher's own variable, since a fixed folder would break
  // once the game is unpacked somewhere else.
  EXPECT_NE(launcher.find("LD_LIBRARY_PATH=\"$here/lib"), std::string::npos);
  EXPECT_EQ(access((result.bundleFolder + "/play.sh").c_str(), X_OK), 0);
}

// A project that would not start is refused by the file's name, before anything is written.
TEST(GameExport, ProjectThatWouldNotStartIsRefusedByName) {
  const struct {
    const char* file;
    bool remove;  // else cut short
  } cases[] = {
      {"data/database/Class.dat", true},
      {"data/database/Friend.dat", false},
      {"data/database/System.dat", false},
      {"data/database/StartEvent.dat", true},
      {"data/database/Picture.dat", true},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one case's missing or shortened file cannot be the
    // reason the next is refused.
    SampleProjectCopy sample;
    const std::string path = sample.Project() + "/" + c.file;
    if (c.remove) fs::remove(path);
    else fs::resize_file(path, fs::file_size(path) / 2);
    const GameExportResult result = ExportGame(OptionsInto(sample.Root() + "/out"));
    EXPECT_FALSE(result.ok) << c.file;
    // Only the file name is looked for, so the message may give it with or without its folders.
    EXPECT_NE(result.message.find(fs::path(c.file).filename().string()), std::string::npos)
        << c.file << ": " << result.message;
    EXPECT_EQ(EntriesOf(sample.Root() + "/out"), "") << c.file;
  }
}

// A target inside a folder the export copies would take in its own output.
TEST(GameExport, TargetInsideTheGamesFoldersIsRefused) {
  SampleProjectCopy sample;
  // Covers a folder that exists, paths not made yet at one and two levels, and a folder name in
  // other letter case.
  for (const char* inside : {"data/out", "image", "bgm/x/y", "IMAGE/out"}) {
    const GameExportResult result = ExportGame(OptionsInto(sample.Project() + "/" + inside));
    EXPECT_FALSE(result.ok) << inside;
    EXPECT_FALSE(result.message.empty()) << inside;
  }
  EXPECT_EQ(FilesBelow(sample.Project() + "/data").count("out/play.sh"), 0u);
}

// Exports once, then makes a replacing export fail and compares the target's listing and the bytes
// of its files with those taken before.
TEST(GameExport, FailureMidwayLeavesTheOlderExportWholeAndNoTemporaries) {
  SampleProjectCopy sample;
  const std::string out = sample.Root() + "/out";
  const GameExportResult first = ExportGame(OptionsInto(out));
  ASSERT_TRUE(first.ok) << first.message;
  const auto before = FilesBelow(out);
  const std::string entries = EntriesOf(out);

  // Makes the project differ from the first export, so that files of the second run mixed into the
  // old game would show in the comparison.
  Write(sample.Project() + "/image/New.png", "new");
  GameExportOptions broken = OptionsInto(out);
  // Without this the run would be refused because an earlier export stands there, and the missing
  // program would not be the reason.
  broken.replaceEarlier = true;
  broken.gameProgram = sample.Root() + "/no-such-game";
  const GameExportResult second = ExportGame(broken);
  EXPECT_FALSE(second.ok);
  // Proves that the run failed over the missing program and not for some other cause.
  EXPECT_NE(second.message.find("no-such-game"), std::string::npos) << second.message;
  EXPECT_EQ(EntriesOf(out), entries);
  EXPECT_TRUE(FilesBelow(out) == before);
}

TEST(GameExport, StoredVersionNamesTheArchive) {
  SampleProjectCopy sample;
  EXPECT_EQ(StoredGameVersion(), "1.0");
  // The space and both slashes are dropped and the dots between other characters stay: "2.1
  // beta/../x" becomes "2.1beta..x", which can no longer lead into another folder.
  ASSERT_TRUE(StoreGameVersion("2.1 beta/../x"));
  EXPECT_EQ(StoredGameVersion(), "2.1beta..x");
  const GameExportResult result = ExportGame(OptionsInto(sample.Root() + "/out"));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(fs::path(result.archive).filename().string(),
            GameFileName(ReadGameTitle()) + "-2.1beta..x-x86_64.tar.gz");
  // The setting is the Editor's: it never goes into the game.
  EXPECT_FALSE(fs::exists(result.bundleFolder + "/e_data"));
}

// Unfit characters are dropped, then dots and hyphens at the front: "../1" gives "1" and "v 3 / 4"
// gives "v34". When nothing is left, as for an empty text or one all in Japanese, the version
// falls back to "1.0".
TEST(GameExport, VersionIsMadeSafeForAFileName) {
  const struct {
    const char* given;
    const char* safe;
  } cases[] = {{"1.0", "1.0"},     {"2.0-rc_1", "2.0-rc_1"}, {"", "1.0"},    {"../1", "1"},
               {"-x", "x"},        {"v 3 / 4", "v34"},       {"バージョン", "1.0"}};
  for (const auto& c : cases) EXPECT_EQ(SafeVersion(c.given), c.safe) << c.given;
}

TEST(GameExport, SoundFontOnlyForAProjectThatPlaysMidi) {
  SampleProjectCopy sample;
  EXPECT_TRUE(ProjectPlaysMidi());
  for (const fs::directory_entry& entry : fs::directory_iterator(sample.Project() + "/bgm"))
    if (entry.path().extension() == ".mid") fs::remove(entry.path());
  EXPECT_FALSE(ProjectPlaysMidi());
  // The options still name a sound font here, so its absence from the bundle follows from the
  // project alone.
  const GameExportResult result = ExportGame(OptionsInto(sample.Root() + "/out"));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_FALSE(fs::exists(result.bundleFolder + "/soundfont"));
}

TEST(GameExport, InstalledSoundFontsAreListedOnceSmallestFirst) {
  const std::vector<SoundFontChoice> fonts = InstalledSoundFonts();
  // With fewer than two fonts the loop below would compare nothing, so the machine needs a second
  // one installed.
  ASSERT_GE(fonts.size(), 2u);
  EXPECT_EQ(fonts.front().path, kSmallSoundFont);
  for (std::size_t i = 1; i < fonts.size(); ++i) {
    EXPECT_LE(fonts[i - 1].bytes, fonts[i].bytes);
    // Comparing neighbours is enough to notice a font listed twice in a row, which is where equal
    // sizes bring it; different fonts of one size are allowed.
    EXPECT_NE(fonts[i - 1].path, fonts[i].path);
  }
}

// The export shows the check's warnings: stages still the installed sample's are one of them,
// gone once the stages are changed.
TEST(GameExport, SampleStagesLeftUnchangedAreWarnedOfByTheCheck) {
  SampleProjectCopy sample;
  // Runs the check anew on each call and joins the matching warnings without a separator, so
  // comparing with one exact text also proves there is only one such warning.
  auto sampleWarnings = [] {
    std::string found;
    for (const CheckFinding& finding : RunProjectCheck())
      if (finding.level == FindingLevel::Warning && finding.text.find("サンプルのまま") != std::string::npos)
        found += finding.text;
    return found;
  };
  int stages = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(sample.Project() + "/data/stg"))
    stages += entry.path().extension() == ".stg2";
  // Without a single stage the check would have nothing to warn of and the counts below would mean
  // nothing.
  ASSERT_GT(stages, 0);
  const std::string all = std::to_string(stages);
  EXPECT_EQ(sampleWarnings(), "ステージ " + all + " 個のうち " + all + " 個がサンプルのまま変更されていません");
  for (const fs::directory_entry& entry : fs::directory_iterator(sample.Project() + "/data/stg"))
    std::ofstream(entry.path(), std::ios::binary | std::ios::app) << "changed";
  EXPECT_EQ(sampleWarnings(), "");
}

TEST(BundleLibraries, LoaderListingGivesSonamesAndPaths) {
  // Five lines that must give two libraries: the vdso has no file, the loader's line has no "=>",
  // and the repeated SDL2 line counts once. The order of first appearance is kept.
  const std::string listing =
      "\tlinux-vdso.so.1 (0x00007ffd)\n"
      "\tlibSDL2-2.0.so.0 => /lib/x86_64-linux-gnu/libSDL2-2.0.so.0 (0x00007f01)\n"
      "\tlibc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x00007f02)\n"
      "\t/lib64/ld-linux-x86-64.so.2 (0x00007f03)\n"
      "\tlibSDL2-2.0.so.0 => /lib/x86_64-linux-gnu/libSDL2-2.0.so.0 (0x00007f01)\n";
  std::vector<NeededLibrary> libraries;
  std::string error;
  ASSERT_TRUE(ParseLoaderListing(listing, libraries, error)) << error;
  ASSERT_EQ(libraries.size(), 2u);
  EXPECT_EQ(libraries[0].soname, "libSDL2-2.0.so.0");
  EXPECT_EQ(libraries[0].path, "/lib/x86_64-linux-gnu/libSDL2-2.0.so.0");
  EXPECT_EQ(libraries[1].soname, "libc.so.6");

  // One unresolved library makes the whole parse fail, with its soname in the error, so the person
  // exporting learns what to install.
  EXPECT_FALSE(ParseLoaderListing("\tlibgone.so.2 => not found\n", libraries, error));
  EXPECT_NE(error.find("libgone.so.2"), std::string::npos);
}

TEST(BundleLibraries, BaseListHoldsTheSystemsOwnAndNotWhatTheGameBrings) {
  for (const char* base : {"libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1", "libresolv.so.2",
                           "ld-linux-x86-64.so.2", "libstdc++.so.6", "libgcc_s.so.1", "libX11.so.6", "libxcb.so.1",
                           "libGL.so.1", "libfontconfig.so.1", "libfreetype.so.6"})
    EXPECT_TRUE(IsBaseLibrary(base)) << base;
  // libcrypt.so.1 is here although it begins like libc.so.6, so a base test on the letters "libc"
  // alone would fail.
  for (const char* brought : {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libfluidsynth.so.3", "libvorbisfile.so.3",
                              "libpng16.so.16", "libdeflate.so.0", "libcrypt.so.1", "libjack.so.0"})
    EXPECT_FALSE(IsBaseLibrary(brought)) << brought;
  for (std::size_t i = 0; i < kBaseLibraryCount; ++i) EXPECT_GT(std::strlen(kBaseLibraries[i].reason), 10u);
}

// Libraries opened while the program runs do not appear in the loader's listing, so their names
// have to come from the program. libfontconfig.so.1 is named here and is also on the base list:
// being needed does not mean being copied.
TEST(BundleLibraries, GameProgramNamesItsRunTimeLibraries) {
  const std::vector<std::string> names = RuntimeSonames(DRAVENFOLD_GAME_PROGRAM);
  for (const char* soname : {"libfluidsynth.so.3", "libvorbisfile.so.3", "libSDL2_ttf-2.0.so.0", "libfontconfig.so.1"})
    EXPECT_NE(std::find(names.begin(), names.end(), soname), names.end()) << soname;
}

}  // namespace
