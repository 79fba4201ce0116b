/*
 * Reads the project's files into a ProjectSnapshot, so that references can be checked as they
 * stand on disk. ReadProjectSnapshot drives the work: database lists, system record, lands, skill
 * lists, classes, units, world map and start event, then the stage files one by one. A list or
 * record that fails to load goes through NoteUnreadable, which names the file and clears
 * listsRead; a stage that fails is only named. The loads write to the program's global load state,
 * so that state is saved before the first read and put back after the last.
 */
#include "shared/check/ProjectSnapshot.h"

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/sys/program_files.h"
#include "shared/check/check_rules.h"
#include "shared/files/data_version.h"
#include "shared/project/project_paths.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

const char* const kStageFolder = "data\\stg";

int SkillCountIn(const ProjectSnapshot& snapshot, int list) {
  // A list number out of range counts as zero skills instead of reading past the vector: with 3
  // lists, list 3 gives 0.
  if (IndexOutOfRange(list, static_cast<int>(snapshot.skillLists.size()))) return 0;
  return static_cast<int>(snapshot.skillLists[static_cast<std::size_t>(list)].skills.size());
}

namespace {

void NoteUnreadable(const std::string& path, ProjectSnapshot& snapshot) {
  // One failed file is enough to clear listsRead, and nothing here sets it again. CheckProject
  // then names the unreadable files and stops before it counts a single reference.
  snapshot.unreadable.emplace_back(path, LoadFailureReason(path));
  snapshot.listsRead = false;
}

template <class T>
void ReadList(VECTOR_CLASS<T>& list, const std::string& path, ProjectSnapshot& snapshot) {
  // A failed load does not end the reading: the next file is still tried, so one run names all the
  // lists that fail.
  if (!LoadFreshList(list, path)) NoteUnreadable(path, snapshot);
}

template <class T>
void ReadRecord(T& record, const std::string& path, ProjectSnapshot& snapshot) {
  if (!LoadFresh(record, path)) NoteUnreadable(path, snapshot);
}

SkillListRefs RefsOf(const cSkillList& list) {
  SkillListRefs refs;
  // Only the number of categories is kept, because a skill's category is checked as an index below
  // this count.
  refs.categoryCount = list.m_Categories.count();
  refs.skills.reserve(list.m_Skills.size());
  for (const cSkill& skill : list.m_Skills)
    refs.skills.push_back({skill.m_strName, skill.m_nCompatiType, skill.m_nAttribute, skill.m_nLearnClass,
                           skill.m_nCategory, skill.m_nCharaAnim, skill.m_nEffectAnim, skill.m_nSound});
  return refs;
}

// The skill lists are the project's largest file by far: each is read, summed up and let go.
void ReadSkillLists(ProjectSnapshot& snapshot) {
  const std::string& path = ProjectPaths[kPathSkill];
  // The lists gather in a local vector and are swapped in only when the whole file has been read.
  // A file that breaks off halfway thus leaves snapshot.skillLists as it was, not with a count
  // that is too short.
  std::vector<SkillListRefs> lists;
  if (ReadVectorFileEach<cSkillList>(path, [&](int, const cSkillList& list) { lists.push_back(RefsOf(list)); }))
    snapshot.skillLists.swap(lists);
  else NoteUnreadable(path, snapshot);
}

void ReadDatabase(ProjectSnapshot& snapshot) {
  cDatabase& db = snapshot.database;
  ReadList(db.m_CompatiTypes, ProjectPaths[kPathCompatiType], snapshot);
  ReadList(db.m_PartyVals, ProjectPaths[kPathPartyVal], snapshot);
  ReadList(db.m_CharaAnims, ProjectPaths[kPathCharaAnim], snapshot);
  ReadList(db.m_EffectAnims, ProjectPaths[kPathEffectAnim], snapshot);
  ReadList(db.m_Pictures, ProjectPaths[kPathPicture], snapshot);
  ReadList(db.m_Backs, ProjectPaths[kPathBack], snapshot);
  ReadList(db.m_Sounds, ProjectPaths[kPathSound], snapshot);
  ReadList(db.m_Bgms, ProjectPaths[kPathBgm], snapshot);
}

std::string WholeFile(const std::filesystem::path& path) {
  // Binary mode keeps line-end translation from changing the bytes that are compared.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the stage file `name` of the stage folder is the installed sample's stage of that
// name, byte for byte: a stage the designer has not made yet.
bool SameAsSampleStage(const std::string& sampleFolder, const std::string& path, const std::string& name) {
  if (sampleFolder.empty()) return false;
  std::error_code error;
  const std::filesystem::path original = std::filesystem::path(sampleFolder) / ToHostPath(name);
  const std::filesystem::path own = ToHostPath(path);
  // The cheap tests come first: a stage that has no counterpart in the sample, or one of another
  // size, is settled without reading either file.
  if (!std::filesystem::is_regular_file(original, error)) return false;
  const auto size = std::filesystem::file_size(original, error);
  // Each file_size call sets `error` anew, so it is tested after both: first for the sample's
  // file, then for the project's own. If either size is unknown the stage does not count as
  // unchanged.
  if (error || size != std::filesystem::file_size(own, error) || error) return false;
  // Comparing the project's sample folder with itself tells nothing.
  if (std::filesystem::equivalent(original, own, error)) return false;
  return WholeFile(original) == WholeFile(own);
}

}  // namespace

void ReadProjectSnapshot(ProjectSnapshot& snapshot) {
  // The reads set the program's load state; the Editor's own loads still read it afterwards.
  const ProjectContext saved = CurrentProject();
  // These two globals are not part of ProjectContext and need copies of their own.
  const int fileVersion = nFileVersion, newerFile = bNewerFile;
  {
    // The inner braces set how long the hold lasts: it covers all the reads below and ends before
    // the load state is put back.
    HoldRepairs hold;
    ReadDatabase(snapshot);
    ReadRecord(snapshot.system, ProjectPaths[kPathSystem], snapshot);
    ReadList(snapshot.lands, ProjectPaths[kPathLand], snapshot);
    ReadSkillLists(snapshot);
    ReadList(snapshot.classes, ProjectPaths[kPathClass], snapshot);
    ReadList(snapshot.friends, ProjectPaths[kPathFriend], snapshot);
    ReadList(snapshot.enemies, ProjectPaths[kPathEnemy], snapshot);
    ReadRecord(snapshot.worldMap, ProjectPaths[kPathWorldMap], snapshot);
    ReadRecord(snapshot.startEvent, ProjectPaths[kPathStartEvent], snapshot);
    cEditConfig config;
    // Settings that do not load are no finding: the default stage's path is used instead and
    // listsRead stays as it is.
    snapshot.templateStage =
        config.LoadFile(ProjectPaths[kPathEditConfig]) ? config.m_strDefaultStage : ProjectPaths[kPathDefaultStage];
    const std::string sampleStages = InstalledDataPath("sample/data/stg");
    for (const std::string& name : FindEntries(kStageFolder, "*.stg2")) {
      StageSnapshot entry;
      entry.path = std::string(kStageFolder) + "\\" + name;
      // Something that matches the pattern but is no regular file, such as a folder named
      // "a.stg2", is passed over without a finding.
      if (!IsRegularFile(entry.path)) continue;
      // Tested before the load, so that a link leading out of the project is reported without the
      // stage being opened.
      if (!InsideProject(entry.path)) {
        snapshot.unreadable.emplace_back(entry.path, "プロジェクトのフォルダの外にあるファイルです。");
        continue;
      }
      // A failure here leaves listsRead alone: no counts are taken from a stage, so the rest of
      // the project can still be checked.
      if (entry.stage.LoadFile(entry.path)) {
        entry.sameAsSample = SameAsSampleStage(sampleStages, entry.path, name);
        snapshot.stages.push_back(std::move(entry));
      }
      else snapshot.unreadable.emplace_back(entry.path, LoadFailureReason(entry.path));
    }
  }
  CurrentProject() = saved;
  nFileVersion = fileVersion;
  bNewerFile = newerFile;
}
