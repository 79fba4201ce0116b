/*
 * Runs the project check with media tests chosen by file extension, and turns its findings into
 * dialog text or terminal output. EditorMediaChecks hands the file tests to RunProjectCheck
 * through CheckCurrentProject, which serves the command line here and can serve other callers.
 * ErrorsQuestion and WarningLines condense a findings list for a dialog, while RunCheckCommand
 * prints every finding and sets an exit code. The check works on the current folder, so the
 * command line enters the project folder first.
 */
#include "editor/check/editor_check.h"

#include "editor/shell/picture_check.h"
#include "platform/audio/ogg_pages.h"
#include "platform/audio/riff_chunks.h"
#include "platform/audio/wav_file.h"
#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/app/program_start.h"
#include "shared/check/ProjectSnapshot.h"
#include "shared/files/data_version.h"
#include "shared/files/file_size_bound.h"
#include "shared/project/project_paths.h"
#include "shared/sound/SmfFormat.h"
#include "shared/util/path_util.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <strings.h>
#include <langinfo.h>

namespace {

// Projects made on a case-insensitive file system name their files in any letter case.
bool HasExtension(const std::string& path, const char* extension) {
  std::string found;
  return GetExtension(found, path) && strcasecmp(found.c_str(), extension) == 0;
}

bool PictureLooksWhole(const std::string& path) {
  return HasExtension(path, "png") ? PngFileLooksWhole(path) : IsRegularFile(path);
}

bool OggLooksWhole(const std::string& path) {
  std::string bytes;
  // An empty file fails, and so does one whose checked length falls short of its size, such as a
  // file with stray bytes at its end.
  return riff::ReadWholeFile(path.c_str(), bytes) && !bytes.empty() && CheckedOggLength(bytes, nullptr) == bytes.size();
}

bool SoundLooksWhole(const std::string& path) {
  if (HasExtension(path, "ogg")) return OggLooksWhole(path);
  if (!HasExtension(path, "wav")) return IsRegularFile(path);
  WaveFormat format;
  std::vector<unsigned char> data;
  std::string error;
  // The samples are read and dropped; only the success of the read counts.
  return ReadWavFile(path.c_str(), format, data, error);
}

bool MusicLooksWhole(const std::string& path) {
  if (HasExtension(path, "ogg")) return OggLooksWhole(path);
  if (!HasExtension(path, "mid")) return IsRegularFile(path);
  SmfFormat smf(path.c_str());
  return smf.HasImage();
}

bool ShiftJisTerminal() {
  // Without this call the program stays in the "C" locale, and nl_langinfo would not report the
  // user's character set.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  for (const char* name : {"SJIS", "SHIFT_JIS", "SHIFT-JIS", "CP932", "WINDOWS-31J"})
    if (codeset && strcasecmp(codeset, name) == 0) return true;
  return false;
}

constexpr int kQuestionLines = 3;
constexpr int kWarningLines = 10;

const char kUsage[] = "usage: dravenfold-editor --check [PROJECT-FOLDER]\n";

}  // namespace

MediaChecks EditorMediaChecks() {
  MediaChecks media;
  media.picture = PictureLooksWhole;
  media.sound = SoundLooksWhole;
  media.music = MusicLooksWhole;
  return media;
}

std::vector<CheckFinding> CheckCurrentProject() { return RunProjectCheck(EditorMediaChecks(), GameMessageMeasures()); }

namespace {

// Errors placed on the project as a whole count neither in the question's total nor among its
// lines.
bool AskedAbout(const CheckFinding& finding) {
  return finding.level == FindingLevel::Error && finding.place.kind != FindingPlaceKind::Project;
}

}  // namespace

std::string ErrorsQuestion(const std::vector<CheckFinding>& findings, const char* action) {
  const int errors = static_cast<int>(std::count_if(findings.begin(), findings.end(), AskedAbout));
  if (errors == 0) return std::string();
  std::string text = FindingText("プロジェクトにエラーが %d 件あります。\nゲームは作ったものと違う内容で遊ばれるか、起動できない可能性があります。\n\n", errors);
  int shown = 0;
  for (const CheckFinding& finding : findings) {
    if (!AskedAbout(finding)) continue;
    // The counter rises after the comparison, so three findings are listed and a fourth only adds
    // the ellipsis: five errors give three lines and "……".
    if (shown++ == kQuestionLines) {
      text += "……\n";
      break;
    }
    text += FindingPlaceText(finding.place) + "：" + finding.text + "\n";
  }
  return text + FindingText("\nこのまま%sしますか？", action);
}

std::string WarningLines(const std::vector<CheckFinding>& findings) {
  std::string text;
  int shown = 0;
  for (const CheckFinding& finding : findings) {
    if (finding.level != FindingLevel::Warning) continue;
    // With 12 warnings, ten are listed and the eleventh ends the text with the total, 12; exactly
    // ten get no closing line.
    if (shown++ == kWarningLines) return text + FindingText("\n……（警告は全部で %d 件）", CountFindings(findings, FindingLevel::Warning));
    text += "\n" + FindingPlaceText(finding.place) + "：" + finding.text;
  }
  return text;
}

std::string TextForTerminal(const std::string& cp932) {
  // The locale is looked up at the first call only; a later change of it has no effect here.
  static const bool shiftJis = ShiftJisTerminal();
  return shiftJis ? cp932 : Cp932ToUtf8(cp932);
}

bool RunCheckCommand(int argc, char** argv, int& exitCode, std::FILE* out, std::FILE* err) {
  // On false, exitCode is left untouched and the program goes on as usual.
  if (argc < 2 || std::strcmp(argv[1], "--check") != 0) return false;
  if (argc > 3) {
    std::fprintf(err, "dravenfold-editor: --check takes at most one project folder\n%s", kUsage);
    exitCode = 2;
    return true;
  }
  if (argc == 3 && !SetCurrentFolder(FromHostPath(argv[2]))) {
    std::fprintf(err, "dravenfold-editor: cannot enter the project folder %s\n", argv[2]);
    exitCode = 2;
    return true;
  }
  // Tested after the folder change, because the data path is looked up from the current folder.
  if (!IsDirectory(ProjectPaths[kPathData])) {
    std::fprintf(err, "dravenfold-editor: the folder has no \"data\" folder to check\n");
    exitCode = 2;
    return true;
  }
  // The version state and the size bound are set before the check, which reads the project's
  // files.
  InitDataVersionState(0);
  // Files larger than their kind can be are refused unread, as at the Editor's start.
  SetFileSizeBound(PlausibleFileSize);
  const std::vector<CheckFinding> findings = CheckCurrentProject();
  for (const CheckFinding& finding : findings) std::fprintf(out, "%s\n", TextForTerminal(FindingLine(finding)).c_str());
  std::fflush(out);
  exitCode = CheckExitCode(findings);
  return true;
}
