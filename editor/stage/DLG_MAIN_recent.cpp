// The main window's recent projects and stages: the file menu's list and its choices.

#include "editor/stage/DLG_MAIN.h"

#include "editor/shell/editor_data.h"
#include "editor/shell/project_choice.h"
#include "editor/shell/project_switch.h"
#include "editor/shell/recent_files.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "platform/ui/menus.h"
#include "resources/stage_resources.h"
#include "shared/check/check_rules.h"
#include "shared/boxes/message_box.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool IsRecentCommand(UINT id) { return id >= ID_RECENT_FIRST && id <= ID_RECENT_LAST; }

std::string CurrentFolder() {
  std::error_code error;
  return fs::current_path(error).lexically_normal().string();
}

// The stage's program path ("data\stg\a.stg2") when its file lies in `project`; empty otherwise.
std::string StageInProject(const std::string& hostPath, const std::string& project) {
  const std::string prefix = project + '/';
  if (hostPath.compare(0, prefix.size(), prefix) != 0) return std::string();
  return FromHostPath(hostPath.substr(prefix.size()));
}

// A menu text shows '&' doubled: a single one would underline the next letter.
std::string MenuSafe(const std::string& text) {
  std::string safe;
  for (char c : text) {
    safe += c;
    if (c == '&') safe += '&';
  }
  return safe;
}

bool Exists(const RecentEntry& entry) {
  if (entry.kind == RecentKind::Project) return FolderHoldsProject(entry.path);
  struct stat st {};
  return ::stat(entry.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// The list stands just before the game export, with a separator after it.
void DLG_MAIN::UpdateRecentMenu() {
  HMENU file = m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr;
  if (!file) return;
  // The list that stands is taken away with its separator, then made again.
  int first = -1;
  for (int position = GetMenuItemCount(file) - 1; position >= 0; --position) {
    if (!IsRecentCommand(GetMenuItemID(file, position))) continue;
    DeleteMenu(file, position, MF_BYPOSITION);
    first = position;
  }
  if (first >= 0 && (GetMenuState(file, first, MF_BYPOSITION) & MF_SEPARATOR)) DeleteMenu(file, first, MF_BYPOSITION);
  int at = GetMenuItemCount(file);
  for (int position = 0; position < GetMenuItemCount(file); ++position)
    if (GetMenuItemID(file, position) == ID_GAME_EXPORT) at = position;
  m_RecentShown.clear();
  const std::string project = CurrentFolder();
  const STAGE_EDIT& edit = StageEdit();
  // Neither the project nor the stage open now is offered again.
  auto isOpen = [&](const std::string& stage) {
    return edit.m_bStageOpen && SameProgramPath(stage, edit.m_strStagePath);
  };
  for (const RecentEntry& entry : ReadRecentList()) {
    std::string shown;
    const std::string stage = entry.kind == RecentKind::Stage ? StageInProject(entry.path, project) : std::string();
    if (entry.kind == RecentKind::Project && entry.path != project)
      shown = "プロジェクト: " + Utf8ToCp932(entry.path);
    else if (!stage.empty() && !isOpen(stage))
      shown = "ステージ: " + stage;
    if (shown.empty()) continue;
    const std::string text = "&" + std::to_string(m_RecentShown.size() + 1) + " " + MenuSafe(shown);
    InsertMenuA(file, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING, ID_RECENT_FIRST + m_RecentShown.size(),
                text.c_str());
    m_RecentShown.push_back(entry);
  }
  if (!m_RecentShown.empty()) InsertMenuA(file, static_cast<UINT>(at), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void DLG_MAIN::OpenRecent(UINT id) {
  const std::size_t index = id - ID_RECENT_FIRST;
  if (index >= m_RecentShown.size()) return;
  const RecentEntry entry = m_RecentShown[index];
  if (!Exists(entry)) {
    RemoveRecent(entry);
    UpdateRecentMenu();
    const char* what = entry.kind == RecentKind::Project ? "プロジェクト" : "ステージ";
    ErrorBox((std::string(what) + " " + Utf8ToCp932(entry.path) + " が見つかりません。\n"
              "最近使ったファイルの一覧から外しました。").c_str());
    return;
  }
  if (entry.kind == RecentKind::Project) {
    CloseForProject(entry.path);
    return;
  }
  if (SaveConfirmation() && OpenStagePath(StageInProject(entry.path, CurrentFolder()))) AfterStageChange();
}
