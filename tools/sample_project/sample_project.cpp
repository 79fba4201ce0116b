/*
 * Fills the target folder with a complete project. It enters the folder first, because the record
 * writers use paths relative to the current one, and a guard puts the old folder back on return.
 * Records are built into the program-wide objects, refreshed in dependency order and then saved.
 * The finished data tree is copied as the template, so it has to be written by then. A failed
 * write does not stop the run: the remaining steps still execute and the first failure's name is
 * what the caller gets.
 */
#include "tools/sample_project/sample_project.h"

#include "platform/fs/file_io.h"
#include "platform/fs/file_system.h"
#include "platform/sys/crt_rand.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/cClass.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "tools/sample_project/sample_database.h"
#include "tools/sample_project/sample_images.h"
#include "tools/sample_project/sample_music.h"
#include "tools/sample_project/sample_sounds.h"
#include "tools/sample_project/sample_stages.h"
#include "tools/sample_project/sample_units.h"
#include "tools/sample_project/sample_world.h"

#include <filesystem>
#include <system_error>

namespace {

// Fixed, so draws from crt's generator during the build repeat from run to run.
constexpr unsigned kSampleSeed = 20240;

// Remembers the first failure.
struct Outcome {
  // Bound to the caller's string, so a failure is reported there at once.
  std::string& error;
  bool ok = true;
  // The caller has already evaluated `done`, so the write it stands for is attempted even after an
  // earlier failure; only the first name is kept.
  void Check(bool done, const std::string& what) {
    if (done) return;
    if (ok) error = what;
    ok = false;
  }
};

// Success needs the close to succeed as well as the write. After a failed write the handle goes to
// FileAbandon instead of FileClose.
bool WriteTextFile(const std::string& programPath, const std::string& text) {
  HANDLE file = FileCreateWrite(programPath);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (!FileWrite(file, text.data(), text.size())) {
    FileAbandon(file);
    return false;
  }
  return FileClose(file);
}

// Builds the database lists into the program-wide objects, refreshing the project context after
// each list that the next one's defaults and checks depend on.
void BuildDatabase() {
  BuildSampleSystem(CurrentSystem());
  BuildSampleMedia(ProjectDatabase());
  RefreshProjectContext();
  BuildSampleSkills(SkillLists());
  BuildSampleLands(LandList());
  RefreshProjectContext();
  BuildSampleClasses(ClassList());
  RefreshProjectContext();
  BuildSampleFriends(FriendList());
  BuildSampleEnemies(EnemyList());
  RefreshProjectContext();
}

// Runs after BuildDatabase, whose lists it saves. The world map and the start event are built
// here, after those lists are complete.
void SaveDatabase(Outcome& out) {
  out.Check(ProjectDatabase().SaveFiles() != 0, "the media lists");
  out.Check(SaveVectorFile(ClassList(), ProjectPaths[kPathClass]), ProjectPaths[kPathClass]);
  out.Check(SaveVectorFile(FriendList(), ProjectPaths[kPathFriend]), ProjectPaths[kPathFriend]);
  out.Check(SaveVectorFile(EnemyList(), ProjectPaths[kPathEnemy]), ProjectPaths[kPathEnemy]);
  out.Check(SaveVectorFile(SkillLists(), ProjectPaths[kPathSkill]), ProjectPaths[kPathSkill]);
  out.Check(SaveVectorFile(LandList(), ProjectPaths[kPathLand]), ProjectPaths[kPathLand]);
  out.Check(CurrentSystem().SaveFile(ProjectPaths[kPathSystem]), ProjectPaths[kPathSystem]);
  ProjectWorldMap() = BuildSampleWorldMap();
  out.Check(ProjectWorldMap().SaveFile(ProjectPaths[kPathWorldMap]), ProjectPaths[kPathWorldMap]);
  cEvent start = BuildStartEvent();
  out.Check(start.SaveFile(ProjectPaths[kPathStartEvent]), ProjectPaths[kPathStartEvent]);
}

void SaveTemplates(Outcome& out) {
  out.Check(SaveVectorFile(BuildSampleGValInfo(), ProjectPaths[kPathGValInfo]), ProjectPaths[kPathGValInfo]);
  out.Check(SaveVectorFile(BuildMoveAITemplates(), ProjectPaths[kPathMoveAITemplate]),
            ProjectPaths[kPathMoveAITemplate]);
  // Built once and saved twice, so the palette file and default.plt come from the same list.
  VECTOR_CLASS<cEvent> events = BuildEventPalette();
  out.Check(SaveVectorFile(events, ProjectPaths[kPathEventPalette]), ProjectPaths[kPathEventPalette]);
  CreateFolder("data\\plt");
  out.Check(SaveVectorFile(events, "data\\plt\\default.plt"), "data\\plt\\default.plt");
  out.Check(SaveVectorFile(BuildActionPalette(), ProjectPaths[kPathActionPalette]),
            ProjectPaths[kPathActionPalette]);
  for (const RandomNameFile& f : BuildRandomNameFiles()) out.Check(WriteTextFile(f.path, f.text), f.path);
}

// Each stage passes through the program-wide stage object, which is left holding the default stage
// after the loop.
void SaveStages(Outcome& out) {
  for (int n = 1; n <= kSampleStageCount; ++n) {
    ProjectStage() = BuildSampleStage(n);
    out.Check(ProjectStage().SaveFile(SampleStagePath(n)), SampleStagePath(n));
  }
  ProjectStage() = BuildDefaultStage();
  out.Check(ProjectStage().SaveFile(ProjectPaths[kPathDefaultStage]), ProjectPaths[kPathDefaultStage]);
}

// The Editor's settings naming the first stage, so that the Editor first opens on its map.
bool SaveEditorSettings() {
  CreateFolder("e_data");
  cEditConfig config;
  config.m_strLastStage = SampleStagePath(1);
  return config.SaveFile(ProjectPaths[kPathEditConfig]) != 0;
}

// Restores the current folder when it goes out of scope.
class FolderGuard {
 public:
  // The error_code overloads report failure without throwing, which matters most in the
  // destructor.
  FolderGuard() { m_previous = std::filesystem::current_path(m_error); }
  ~FolderGuard() { std::filesystem::current_path(m_previous, m_error); }
  // A copy would restore the folder a second time, at the end of its own scope.
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;

 private:
  std::filesystem::path m_previous;
  std::error_code m_error;
};

}  // namespace

bool WriteSampleData(std::string& error) {
  Outcome out{error};
  // These process-wide settings and the seed come before any building or saving, so the output
  // does not depend on values left by earlier code. They stay changed afterwards.
  nDataVersion = kCurrentDataVersion;
  bStripCR = 0;
  crt::srand(kSampleSeed);
  CreateFolders(ProjectFolders);
  BuildDatabase();
  SaveDatabase(out);
  SaveTemplates(out);
  SaveStages(out);
  return out.ok;
}

bool MakeSampleProject(const std::string& hostFolder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(hostFolder, ec);
  // Made absolute before the folder changes; a relative path would afterwards resolve against the
  // new current folder.
  std::filesystem::path root = std::filesystem::absolute(hostFolder, ec);
  FolderGuard guard;
  std::filesystem::current_path(root, ec);
  // Each call resets `ec`, so this tests only the last one. A folder that could not be created
  // shows up here as one that cannot be entered.
  if (ec) {
    error = hostFolder + ": cannot enter the folder";
    return false;
  }
  Outcome out{error};
  // On failure `error` already holds the inner name. Check assigns the string to itself, which
  // keeps it, and clears `ok` so that later failures cannot replace it.
  out.Check(WriteSampleData(error), error);
  out.Check(WriteTextFile("System.ini", SampleSystemIni()), "System.ini");
  out.Check(SaveEditorSettings(), ProjectPaths[kPathEditConfig]);
  // The template folder mirrors "data\" exactly.
  RemoveTree("default");
  // Has to follow WriteSampleData: whatever is in "data" at this moment becomes the template.
  out.Check(CopyTree("data", "default"), "default\\");
  out.Check(WriteSampleImages(root.string()), "image\\");
  out.Check(WriteSampleSounds(root.string()), "wave\\");
  out.Check(WriteSampleMusic(root.string()), "bgm\\");
  return out.ok;
}
