/*
 * Turns the record selected in a combo into a media path from the project database, checks the
 * path, then plays it through the installed MCI set or music manager. The players and the one-shot
 * starter are file-wide state shared by every caller. The starter runs after the path check, so a
 * refused path does not start the sound players.
 */
#include "editor/framework/combo_previews.h"

#include "editor/framework/DLG_CLASS.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdSound.h"
#include "shared/records/project_objects.h"
#include "shared/sound/BGM_MANAGER.h"
#include "shared/sound/MciSet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kPreviewSlot = 4;
constexpr char kLoadFailed[] = "読み込み失敗！";

MciSet* gMci = nullptr;
BGM_MANAGER* gBgm = nullptr;
void (*gStarter)() = nullptr;
// The MCI slot keeps a pointer to its file name: the name lives here, not in a record.
std::string gSoundFile;

// The selected record's number, or 0 (none) when the combo is missing.
int SelectedRecord(std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD id) {
  for (CTRL_COMBO_CLASS<int>& combo : combos)
    if (combo.m_nID == id) return combo.GetSelValue();
  DLG_CLASS::ReportMissingCtrl(id);
  return 0;
}

bool Refuse(const std::string& path) {
  WriteReport("プロジェクトフォルダ外のファイルは再生しません : %s", path.c_str());
  ErrorBoxF("%s", kLoadFailed);
  return false;
}

void StartPlayers() {
  // The pointer is cleared before the call, so a starter that itself asks for a preview is not run
  // a second time.
  if (void (*start)() = gStarter) {
    gStarter = nullptr;
    start();
  }
}

}  // namespace

BGM_MANAGER* ComboPreviewMusic() { return gBgm; }

void SetComboPreviewPlayers(MciSet* mci, BGM_MANAGER* bgm) {
  gMci = mci;
  gBgm = bgm;
}

void SetComboPreviewStarter(void (*start)()) { gStarter = start; }

bool IsProjectMediaPath(const std::string& path) {
  if (path.empty() || IsAbsoluteProgramPath(path)) return false;
  std::size_t componentStart = 0;
  // Steps by whole characters, because the second byte of a double-byte CP932 character can equal
  // a backslash. Going on to i == size compares the last component too: in "a\.." the ".." from 2
  // to 4 is tested when i is 4.
  for (std::size_t i = 0; i <= path.size(); i += std::max<std::size_t>(1, CharByteLength(path, i))) {
    bool separator = i == path.size() || path[i] == '\\' || path[i] == '/';
    if (!separator) {
      if (path[i] == ':') return false;  // a drive
      continue;
    }
    // Refuses only a component that is exactly ".."; a name such as "a..b" passes.
    if (path.compare(componentStart, i - componentStart, "..") == 0) return false;
    componentStart = i + 1;
  }
  return ResolvesInsideCurrentFolder(path);
}

int PlayProjectSound(const std::string& path) {
  if (!IsProjectMediaPath(path)) return Refuse(path);
  StartPlayers();
  gSoundFile = path;
  // Slot 4 exists only when the set counts at least five slots.
  if (!gMci || gMci->Slots.count() <= kPreviewSlot ||
      !MciPlayFile(GetMainWindowHandle(), *gMci, kPreviewSlot, gSoundFile, 0)) {
    ErrorBoxF("%s", kLoadFailed);
    return 0;
  }
  return 1;
}

int PlayProjectMusic(const std::string& path, int volume) {
  if (!IsProjectMediaPath(path)) return Refuse(path);
  StartPlayers();
  // A failed SetFile ends the test, so Play is not reached for that file.
  if (!gBgm || !gBgm->SetFile(0, path.c_str(), volume) || !gBgm->Play(0, 0, 1, 0, 1)) {
    ErrorBoxF("%s", kLoadFailed);
    return 0;
  }
  return 1;
}

void StopPreviewSound() {
  if (gMci) MciStop(*gMci, 0);
}

void StopPreviewMusic() {
  if (gBgm) gBgm->Stop();
}

int PlaySoundOfCombo(std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD id) {
  int record = SelectedRecord(combos, id);
  const auto& sounds = ProjectDatabase().m_Sounds;
  // With 10 records, 1 to 9 pass; other values end quietly, without the error box.
  if (record <= 0 || record >= sounds.count()) return 0;
  return PlayProjectSound(sounds[static_cast<std::size_t>(record)].m_strPath);
}

int PlayBgmOfCombo(std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD id) {
  int record = SelectedRecord(combos, id);
  const auto& bgms = ProjectDatabase().m_Bgms;
  if (record <= 0 || record >= bgms.count()) return 0;
  const cEdBgm& bgm = bgms[static_cast<std::size_t>(record)];
  return PlayProjectMusic(bgm.m_strPath, bgm.m_nVolume);
}
