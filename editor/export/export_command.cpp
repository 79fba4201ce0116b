/*
 * Runs a game export from the command line. RunExportCommand sorts the arguments, enters the
 * project, runs the optional check, fills the export options and calls ExportGame. Failures go
 * through Refuse, which gives exit status 1. Progress, warnings and findings go to stderr, so
 * stdout carries just the results.
 */
#include "editor/export/export_command.h"

#include "editor/export/game_export.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/sys/program_files.h"
#include "platform/text/cp932.h"
#include "shared/app/program_start.h"
#include "shared/check/project_check.h"
#include "shared/files/data_version.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "dravenfold-editor --export-game: %s\n", reason.c_str());
  return 1;
}

// Counts in millions of bytes, not in 1024s: 12345678 gives "12.3 MB". Even the largest 64-bit
// count fits the buffer.
std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

void PrintSoundFont(const std::string& chosen) {
  for (const SoundFontChoice& font : InstalledSoundFonts())
    std::printf("sound font: %s, %s%s\n", font.path.c_str(), Megabytes(font.bytes).c_str(),
                font.path == chosen ? " (in the game)" : "");
}

constexpr char kGoOnOption[] = "--ignore-check-errors";
constexpr char kReplaceOption[] = "--replace";

// Prints the findings, one a line as --check prints them; false when they hold errors.
bool PassesCheck(const std::vector<CheckFinding>& findings) {
  for (const CheckFinding& finding : findings)
    std::fprintf(stderr, "%s\n", Cp932ToUtf8(FindingLine(finding)).c_str());
  return !HasErrors(findings);
}

}  // namespace

bool IsExportCommand(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "--export-game") == 0; }

int RunExportCommand(int argc, char** argv, const ExportCheck& check) {
  bool goOn = false, replace = false;
  std::vector<std::string> folders;
  // Options may stand before, between or after the folders; any other argument counts as a folder.
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], kGoOnOption) == 0)
      goOn = true;
    else if (std::strcmp(argv[i], kReplaceOption) == 0)
      replace = true;
    else
      folders.push_back(argv[i]);
  }
  if (folders.empty() || folders.size() > 2)
    return Refuse("usage: dravenfold-editor --export-game FOLDER [PROJECT] [--ignore-check-errors] [--replace]");
  std::error_code error;
  // FOLDER is relative to where the command was given, not to the project.
  const std::string target = fs::absolute(folders[0], error).lexically_normal().string();
  // Changes the process's current folder, which is why the target was made absolute first: "out"
  // given in /home/u stays /home/u/out.
  if (folders.size() == 2 && !SetCurrentFolder(FromHostPath(folders[1])))
    return Refuse("cannot enter the project folder " + folders[1]);
  if (!HoldsProject()) return Refuse("no project here: neither a \"data\" nor a \"default\" folder");
  InitDataVersionState(0);
  // The check runs even with --ignore-check-errors, so its findings are still printed; the option
  // only stops errors from ending the export. An empty `check` skips this step.
  if (check && !PassesCheck(check()) && !goOn)
    return Refuse(std::string("the project check found errors (above); nothing was exported. ") + kGoOnOption +
                  " exports anyway");

  GameExportOptions options;
  options.targetFolder = target;
  options.replaceEarlier = replace;
  // A game program beside the editor is preferred; the path set at build time is the fallback.
  options.gameProgram = SiblingProgram("dravenfold-game");
  if (options.gameProgram.empty()) options.gameProgram = DRAVENFOLD_GAME_PROGRAM;
  const std::vector<SoundFontChoice> fonts = InstalledSoundFonts();
  // The choice is made here, not left to the export, so that PrintSoundFont can mark the same font
  // afterwards.
  if (!fonts.empty()) options.soundFont = fonts.front().path;
  const GameExportResult result = ExportGame(options, [](int step, int steps, const std::string& what) {
    std::fprintf(stderr, "[%d/%d] %s\n", step, steps, Cp932ToUtf8(what).c_str());
  });
  for (const std::string& warning : result.warnings)
    std::fprintf(stderr, "warning: %s\n", Cp932ToUtf8(warning).c_str());
  // Tested before the general failure so that the message can name the option that allows
  // replacing.
  if (result.earlierExport)
    return Refuse(Cp932ToUtf8(result.message) + " " + kReplaceOption + " replaces it; nothing was written");
  if (!result.ok) return Refuse(Cp932ToUtf8(result.message));
  std::printf("%s\n%s\nsize: %s\n", result.bundleFolder.c_str(), result.archive.c_str(),
              Megabytes(result.bundleBytes).c_str());
  if (ProjectPlaysMidi()) PrintSoundFont(options.soundFont);
  return 0;
}
