// The media entries' files and the world map.
#include "shared/check/check_rules.h"

#include "platform/fs/file_system.h"
#include "shared/check/ProjectSnapshot.h"
#include "shared/check/project_check.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/record_checks.h"
#include "shared/records/stage_flags.h"

#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kStageEvent = 0;  // the world event page kind that starts a stage

using KindCheck = std::function<bool(const std::string&)>;

enum class FileState { Whole, Outside, Missing, Damaged };

// Files already looked at by one kind of check: entries that share a file read it once.
using FileStates = std::map<std::string, FileState>;

// An answer holds for one kind of check only, so a map must not be shared between calls with
// different checks. Paths are compared as plain text here: two spellings of one file are looked at
// twice, which costs time but not correctness.
FileState StateOf(const std::string& path, const KindCheck& check, FileStates& seen) {
  auto found = seen.find(path);
  if (found != seen.end()) return found->second;
  FileState state = FileState::Whole;
  // The order matters. The disk is asked about a file only when its path lies inside the project,
  // and `check` runs only on a regular file. An empty `check` counts as passed, so a caller that
  // cannot decode a format still learns of missing files.
  if (!InsideProject(path)) state = FileState::Outside;
  else if (!IsRegularFile(path)) state = FileState::Missing;
  else if (check && !check(path)) state = FileState::Damaged;
  seen.emplace(path, state);
  return state;
}

// Entry 0 of each media list is "none" and names no file.
template <class T>
void CheckFiles(const VECTOR_CLASS<T>& list, RecordList kind, const KindCheck& check, FileStates& seen, Findings& out) {
  for (int i = 1; i < list.count(); ++i) {
    const T& entry = list[static_cast<std::size_t>(i)];
    // An entry without a path gives no finding. It has to be passed over here, because
    // InsideProject refuses an empty path and StateOf would answer Outside.
    if (entry.m_strPath.empty()) continue;
    const FindingPlace place = RecordPlace(kind, i, entry.m_strName);
    // The state is shared but the findings are not: a damaged file used by three entries is read
    // once and reported three times, so that each entry can be found.
    switch (StateOf(entry.m_strPath, check, seen)) {
      case FileState::Whole:
        break;
      case FileState::Outside:
        AddFinding(out, FindingLevel::Error, place, "ファイル " + entry.m_strPath + " はプロジェクトのフォルダの外を指しています");
        break;
      case FileState::Missing:
        AddFinding(out, FindingLevel::Error, place, "ファイル " + entry.m_strPath + " がありません");
        break;
      case FileState::Damaged:
        AddFinding(out, FindingLevel::Error, place, "ファイル " + entry.m_strPath + " が壊れているか、読めない形式です");
        break;
    }
  }
}

// The default of -1 for both coordinates stands for the map as a whole, as in the finding about
// its background.
FindingPlace WorldPlace(int x = -1, int y = -1) {
  FindingPlace place;
  place.kind = FindingPlaceKind::WorldMap;
  place.x = x;
  place.y = y;
  return place;
}

// A stage file the snapshot read, or one elsewhere in the project folder that reads whole. One
// the snapshot could not read is reported there already.
bool StageThere(const ProjectSnapshot& snapshot, const std::string& path) {
  for (const StageSnapshot& stage : snapshot.stages)
    if (SameProgramPath(stage.path, path)) return true;
  for (const auto& unread : snapshot.unreadable)
    if (SameProgramPath(unread.first, path)) return true;
  // Reached only for a path that is neither among the stages read nor among the unreadable files.
  // An empty path fails InsideProject, so an event page without a stage file gives false and
  // CheckWorldMap words that case separately.
  if (!InsideProject(path) || !IsRegularFile(path)) return false;
  cStage stage;
  // A trial load: only its success counts, and the stage is dropped on return.
  HoldRepairs hold;
  return stage.LoadFile(path) != 0;
}

// The Game refuses a page whose stage number, or cleared-stage condition, has no cleared flag.
void CheckStageNumbers(const cWorldEvent& event, int p, const cWorldEventPage& page, Findings& out) {
  if (page.m_nType == kStageEvent && IndexOutOfRange(page.m_nStageNum, kStageFlagCount))
    AddFinding(out, FindingLevel::Error, WorldPlace(event.m_nX, event.m_nY),
               FindingText("イベント「%s」のページ %d のステージ番号 %d は範囲外です（0 から %d まで。このページは動きません）",
                           event.m_strName.c_str(), p + 1, page.m_nStageNum, kStageFlagCount - 1));
  // The condition is tested on each kind of page, the stage number above only on pages that start
  // a stage. A condition of 0 or less gives no finding, while a stage number below 0 does.
  if (page.m_nNeedStage > 0 && IndexOutOfRange(page.m_nNeedStage, kStageFlagCount))
    AddFinding(out, FindingLevel::Error, WorldPlace(event.m_nX, event.m_nY),
               FindingText("イベント「%s」のページ %d の条件のステージ番号 %d は範囲外です（このページは動きません）",
                           event.m_strName.c_str(), p + 1, page.m_nNeedStage));
}

}  // namespace

void CheckMedia(const ProjectSnapshot& snapshot, const MediaChecks& media, Findings& out) {
  const cDatabase& db = snapshot.database;
  // Pictures and backs share one map because the same check runs on both: a file named in both
  // lists is decoded once. Sounds and music have checks of their own, so each keeps its own map
  // and a path named in both is looked at by each.
  FileStates pictures, sounds, music;
  CheckFiles(db.m_Pictures, RecordList::Picture, media.picture, pictures, out);
  CheckFiles(db.m_Backs, RecordList::Back, media.picture, pictures, out);
  CheckFiles(db.m_Sounds, RecordList::Sound, media.sound, sounds, out);
  CheckFiles(db.m_Bgms, RecordList::Bgm, media.music, music, out);
}

void CheckWorldMap(const ProjectSnapshot& snapshot, Findings& out) {
  const cWorldMap& world = snapshot.worldMap;
  // Cells are counted from 0, so on a map 20 wide column 19 is the last and x = 20 is already
  // outside.
  if (world.m_nStartX >= world.m_nWidth || world.m_nStartY >= world.m_nHeight)
    AddFinding(out, FindingLevel::Error, WorldPlace(world.m_nStartX, world.m_nStartY),
               FindingText("開始位置がマップ (%d x %d) の外にあります（端のマスになります）", world.m_nWidth,
                           world.m_nHeight));
  if (IndexOutOfRange(world.m_nBack, snapshot.database.m_Backs.count()))
    AddFinding(out, FindingLevel::Error, WorldPlace(),
               FindingText("背景 %d はありません（背景 1 になります）", world.m_nBack));
  for (const cWorldEvent& event : world.m_Events) {
    if (event.m_nX >= world.m_nWidth || event.m_nY >= world.m_nHeight)
      AddFinding(out, FindingLevel::Error, WorldPlace(event.m_nX, event.m_nY),
                 "イベント「" + event.m_strName + "」がマップの外にあります（読み込み時に消えます）");
    // The pages are checked even when the event itself lies outside the map, so one run shows both
    // kinds of fault. Messages count pages from 1, hence p + 1.
    for (int p = 0; p < event.m_Pages.count(); ++p) {
      const cWorldEventPage& page = event.m_Pages[static_cast<std::size_t>(p)];
      if (page.m_nGVal != 0 && IndexOutOfRange(page.m_nGVal, kGValInfoCount))
        AddFinding(out, FindingLevel::Error, WorldPlace(event.m_nX, event.m_nY),
                   FindingText("イベント「%s」のページ %d の条件のコモン変数 %d はありません（このページは動きません）",
                               event.m_strName.c_str(), p + 1, page.m_nGVal));
      CheckStageNumbers(event, p, page, out);
      // An empty name and a name with no stage behind it both fail StageThere; the text then tells
      // the two apart.
      if (page.m_nType == kStageEvent && !StageThere(snapshot, page.m_strStageFile))
        AddFinding(out, FindingLevel::Error, WorldPlace(event.m_nX, event.m_nY),
                   page.m_strStageFile.empty()
                       ? FindingText("イベント「%s」のページ %d にステージファイルがありません（ゲームが止まります）",
                                     event.m_strName.c_str(), p + 1)
                       : FindingText("イベント「%s」のページ %d のステージ %s がありません", event.m_strName.c_str(), p + 1,
                                     page.m_strStageFile.c_str()));
    }
  }
  for (int y = 0; y < world.m_nHeight; ++y)
    for (int x = 0; x < world.m_nWidth; ++x) {
      // Rows lie m_nStride cells apart, which need not be the map's width: with a stride of 100,
      // cell (3, 2) is at 2 * 100 + 3 = 203. The casts come before the multiplication so that it
      // is done in std::size_t and not in int.
      const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(world.m_nStride) + static_cast<std::size_t>(x);
      // The size is tested first, so a cell array shorter than width and height call for is not
      // read past its end; the cells it lacks give no finding.
      if (index < world.m_Cells.size() && IndexOutOfRange(world.m_Cells[index], world.m_WorldChips.count())) {
        AddFinding(out, FindingLevel::Error, WorldPlace(x, y),
                   FindingText("チップ %d はありません（チップ 0 になります）", world.m_Cells[index]));
        return;  // one finding leads to the map; the rest are the same fault
      }
    }
}
