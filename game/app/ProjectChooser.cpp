/*
 * Shows one host folder at a time as a flat list of rows and turns a decided row into an outcome
 * or a step to another folder. Decide and Back lead to Enter, which has List read the new folder
 * into local variables and replaces the shown state only once that succeeded. Rebuild then lays
 * the rows out in a fixed order, which the index arithmetic of the other methods relies on: last
 * game if any, "..", folders, quit. The selection indexes the whole list, while the scroll
 * position counts from the first folder row.
 */
#include "game/app/ProjectChooser.h"

#include "shared/project/game_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Ignores case first and falls back to byte order when neither name comes before the other, so
// "Abc" and "abc" keep a fixed order and only identical names tie. Bytes pass as unsigned char
// because std::tolower is undefined for most negative values, which bytes above 127 can be as
// plain char.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  const bool more = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(),
      [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  return less || (!more && a < b);
}

}  // namespace

ProjectChooser::ProjectChooser(std::string lastGame, const std::string& start) : m_strLastGame(std::move(lastGame)) {
  std::error_code error;
  const fs::path real = fs::canonical(start, error);
  // When the start folder cannot be listed, Enter has kept the reason and changed no rows, so the
  // list is built here without folders and the person can still leave or go up.
  if (!Enter(error ? start : real.string())) {
    m_strFolder = error ? start : real.string();
    Rebuild({});
  }
  // The last game, when there is one, is what a person most likely wants.
  if (!m_strLastGame.empty()) m_nSelected = 0;
}

bool ProjectChooser::List(const std::string& folder, std::vector<Row>& folders, std::size_t& leftOut,
                          std::string& reason) const {
  folders.clear();
  leftOut = 0;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  // A failure to open or to step ends the loop without throwing and fails the whole listing below,
  // so a half-read folder is never shown.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden folders stay out of the way
    Row row;
    row.name = name;
    // A separate error code, so that one bad entry or broken link is skipped without ending the
    // walk.
    std::error_code entryError;
    const fs::file_status status = it->symlink_status(entryError);
    if (entryError) continue;
    if (fs::is_symlink(status)) {
      // A link is entered where it leads, so the folder shown is where the person is.
      const fs::path real = fs::canonical(it->path(), entryError);
      if (entryError || !fs::is_directory(real, entryError)) continue;
      row.link = true;
      row.path = real.string();
    } else if (fs::is_directory(status)) {
      row.path = (fs::path(folder) / name).string();
    } else {
      continue;
    }
    folders.push_back(std::move(row));
  }
  if (error) {
    reason = error.message();
    return false;
  }
  // Sorted before the cut, so that which folders are listed does not hang on the directory's order.
  std::sort(folders.begin(), folders.end(), [](const Row& a, const Row& b) { return NameBefore(a.name, b.name); });
  if (folders.size() > kFolderLimit) {
    leftOut = folders.size() - kFolderLimit;
    folders.resize(kFolderLimit);
  }
  // Looked up after the cut, so at most kFolderLimit folders are probed for a game.
  for (Row& row : folders) row.project = FolderHoldsGame(row.path);
  return true;
}

bool ProjectChooser::Enter(const std::string& folder, const std::string& selectName) {
  std::vector<Row> folders;
  std::size_t leftOut = 0;
  std::string reason;
  if (!List(folder, folders, leftOut, reason)) {
    m_strUnreadable = folder;
    m_strReason = reason;
    return false;
  }
  m_strUnreadable.clear();
  m_strReason.clear();
  m_strFolder = folder;
  m_nLeftOut = leftOut;
  Rebuild(std::move(folders));
  // The folder come from, else the first folder, else "..".
  m_nSelected = -1;
  for (int i = FirstFolderRow(); i < FirstFolderRow() + FolderRowCount(); ++i) {
    if (m_Rows[i].kind != RowKind::Folder) continue;
    // The first folder is taken provisionally and a later name match replaces it. A name past the
    // limit is not found, which leaves the first folder selected.
    if (m_nSelected < 0 || (!selectName.empty() && m_Rows[i].name == selectName)) m_nSelected = i;
    if (!selectName.empty() && m_Rows[i].name == selectName) break;
  }
  // In a root without folders there is no ".." either; this index is then the quit row, so the
  // selection stays valid.
  if (m_nSelected < 0) m_nSelected = FirstFolderRow();
  m_nTop = 0;
  return true;
}

void ProjectChooser::Rebuild(std::vector<Row> folders) {
  m_Rows.clear();
  if (!m_strLastGame.empty()) {
    Row last;
    last.kind = RowKind::LastGame;
    last.path = m_strLastGame;
    last.project = true;
    m_Rows.push_back(last);
  }
  if (m_strFolder != "/") {
    Row up;
    up.kind = RowKind::Up;
    up.name = "..";
    up.path = fs::path(m_strFolder).parent_path().string();
    m_Rows.push_back(up);
  }
  for (Row& row : folders) m_Rows.push_back(std::move(row));
  Row quit;
  quit.kind = RowKind::Quit;
  m_Rows.push_back(quit);
}

int ProjectChooser::FirstFolderRow() const { return m_strLastGame.empty() ? 0 : 1; }

// Takes off the rows before the folders and the quit row at the end. With a last game, "..", three
// folders and quit, 6 - 1 - 1 gives 4, ".." included.
int ProjectChooser::FolderRowCount() const { return static_cast<int>(m_Rows.size()) - FirstFolderRow() - 1; }

void ProjectChooser::Select(int row) {
  if (row >= 0 && row < static_cast<int>(m_Rows.size())) m_nSelected = row;
}

void ProjectChooser::Move(int step) {
  const int last = static_cast<int>(m_Rows.size()) - 1;
  m_nSelected = std::clamp(m_nSelected + step, 0, last);
}

void ProjectChooser::Decide(int row) {
  // Once the outcome is Play or Quit it is final, and further decisions are ignored.
  if (row < 0 || row >= static_cast<int>(m_Rows.size()) || m_Outcome != Outcome::Open) return;
  m_nSelected = row;
  // A copy, because Enter reaches Rebuild, which clears m_Rows while the path passed to it is
  // still in use.
  const Row chosen = m_Rows[row];
  switch (chosen.kind) {
    case RowKind::Quit:
      m_Outcome = Outcome::Quit;
      return;
    case RowKind::Up:
      Back();
      return;
    case RowKind::LastGame:
    case RowKind::Folder:
      if (chosen.project) {
        m_Outcome = Outcome::Play;
        m_strChosen = chosen.path;
        return;
      }
      Enter(chosen.path);
      return;
  }
}

void ProjectChooser::Back() {
  if (m_strFolder == "/") return;
  const fs::path here(m_strFolder);
  // From "/games/a" this enters "/games" with "a" selected, so going up and deciding again returns
  // to the same folder.
  Enter(here.parent_path().string(), here.filename().string());
}

void ProjectChooser::Scroll(int rows, int visible) {
  // With 20 folder rows and 15 visible the top stops at 5; a list that fits stays at 0.
  const int most = std::max(0, FolderRowCount() - visible);
  m_nTop = std::clamp(m_nTop + rows, 0, most);
}

void ProjectChooser::KeepSelectedInView(int visible) {
  const int index = m_nSelected - FirstFolderRow();
  if (index < 0 || index >= FolderRowCount() || visible <= 0) return;
  if (index < m_nTop) m_nTop = index;
  // Scrolls just far enough to make the selection the last visible row: index 20 with top 3 and 15
  // visible gives top 6, showing 6 to 20.
  if (index >= m_nTop + visible) m_nTop = index - visible + 1;
}
