#include "editor/shell/recovery_copies.h"

#include "editor/shell/editor_data.h"
#include "editor/shell/project_choice.h"
#include "shared/project/record_kinds.h"
#include "editor/shell/recovery_list.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/fs/file_io.h"
#include "platform/fs/host_path.h"
#include "platform/fs/save_set.h"
#include "platform/fs/set_aside_pruning.h"
#include "platform/text/cp932.h"
#include "shared/boxes/message_box.h"
#include "shared/files/cSerial.h"
#include "shared/files/cSerial_templates.h"
#include "shared/log/report_log.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEvent.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// No copy the Editor writes is larger; a larger file is not read.
constexpr std::uint64_t kLargestCopy = std::uint64_t{256} << 20;
constexpr std::uint64_t kLargestList = std::uint64_t{1} << 20;
// Groups of copies: the work of one editor each, put in place together or not at all.
constexpr int kGroupStage = 0, kGroupPalette = 1, kGroupSlots = 2;

std::function<int()> gWriters[kQuitQuestionCount];
// This Editor's folder of copies (under a recovery root) and the lock that marks it as a
// running Editor's, held from its first copy until the Editor ends.
std::string gOwner;
int gOwnerLock = -1;
fs::path gOwnRoot;

fs::path ProjectRecoveryRoot() { return fs::path(kKeepFolder) / "recovery"; }

// A host path (UTF-8; the state folder's may hold any name) as the report writes it, in CP932.
std::string ReportPath(const fs::path& path) { return Utf8ToCp932(path.string()); }

std::string ProjectIdentity() {
  std::error_code error;
  return fs::canonical(fs::current_path(error), error).string();
}

// The state folder's folder for this project's copies, for when the project cannot hold them
// (its recovery folder another user's, or a file): one folder per project, named by the sum of
// its path. Empty when the state folder is not known.
fs::path StateRecoveryRoot() {
  const std::string state = EditorStateFolder();
  if (state.empty()) return fs::path();
  char name[20];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(RecoverySum(ProjectIdentity())));
  return fs::path(state) / "recovery" / name;
}

// Where the copies of a root's refused folders are set aside.
fs::path AsideRootFor(const fs::path& root) {
  if (root == ProjectRecoveryRoot()) return fs::path(kKeepFolder) / "recovery-set-aside";
  return root.parent_path().parent_path() / "recovery-set-aside" / root.filename();
}

const std::string& OwnerName() {
  if (gOwner.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "%d-%08x", static_cast<int>(::getpid()),
                  static_cast<unsigned>(std::random_device{}()));
    gOwner = name;
  }
  return gOwner;
}

bool IsRealFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

// Makes this Editor's folder under `root` and takes its lock; false when it cannot.
bool ClaimOwnFolderIn(const fs::path& root) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(root, error)) && !IsRealFolder(root)) return false;
  const fs::path own = root / OwnerName();
  fs::create_directories(own / "files", error);
  if (error || !IsRealFolder(root)) return false;
  const int fd = ::open((own / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::faccessat(AT_FDCWD, (own / "files").c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  gOwnerLock = fd;
  gOwnRoot = root;
  return true;
}

// Makes this Editor's folder and takes its lock: in the project's recovery folder, or where the
// project cannot hold it, in the state folder; false (reported) when neither can.
bool ClaimOwnFolder() {
  struct stat st;
  if (gOwnerLock >= 0) {
    if (::lstat((gOwnRoot / OwnerName() / "lock").c_str(), &st) == 0) return true;
    ::close(gOwnerLock);  // the folder went (or the project changed): made again
    gOwnerLock = -1;
  }
  const KeepFolderState keep = CheckKeepFolder();
  if (keep != KeepFolderState::Outside && keep != KeepFolderState::NotAFolder &&
      ClaimOwnFolderIn(ProjectRecoveryRoot())) {
    SetSecondWriteRoot(std::string());
    return true;
  }
  WriteReport("%s : cannot be made or written; recovery copies go to the state folder", ProjectRecoveryRoot().c_str());
  const fs::path state = StateRecoveryRoot();
  if (!state.empty() && ClaimOwnFolderIn(state)) {
    SetSecondWriteRoot((state / OwnerName()).string());
    WriteReport("%s : this Editor's recovery copies", ReportPath(state / OwnerName()).c_str());
    return true;
  }
  WriteReport("%s : cannot be made either; no recovery copies are written", ReportPath(state).c_str());
  return false;
}

// Whether another running Editor holds the folder's lock.
bool HeldByARunningEditor(const fs::path& folder) {
  const int fd = ::open((folder / "lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// Program paths of the files under `root`, relative to it; links are never followed.
std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> paths;
  std::error_code error;
  if (!IsRealFolder(root)) return paths;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it.depth() > 8) it.disable_recursion_pending();
    if (it->is_symlink(error) || it->is_directory(error)) continue;
    paths.push_back(FromHostPath(fs::relative(it->path(), root, error).string()));
  }
  return paths;
}

// Reads a whole regular file of at most `bound` bytes (never through a link).
bool ReadBounded(const fs::path& path, std::uint64_t bound, std::string& bytes) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > bound)
    return false;
  HANDLE file = FileOpenRead(FromHostPath(path.string()));
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes.assign(FileRemaining(file), '\0');
  const bool ok = FileRead(file, bytes.data(), bytes.size());
  FileClose(file);
  return ok;
}

bool ReadBoundedList(const fs::path& folder, RecoveryList& list) {
  std::string text;
  return ReadBounded(folder / "list", kLargestList, text) && ParseRecoveryList(text, list);
}

// Whether `path`, links followed, lies inside `folder`.
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path resolved = fs::canonical(path, error);
  const fs::path root = fs::canonical(folder, error);
  if (error) return false;
  auto mismatch = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  return mismatch.first == root.end();
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t ModifiedNs(const std::string& programPath) {
  struct stat st;
  if (::stat(ToHostPath(programPath).c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string MadeText(std::int64_t ns) {
  const std::time_t seconds = static_cast<std::time_t>(ns / 1000000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  return text;
}

// Runs one group's writer and lists what it wrote; the group's name goes to `failed` when it
// could not write all of it.
void WriteGroup(RecoveryList& list, int group, const char* name, const std::function<int()>& write,
                std::vector<std::string>& failed) {
  const fs::path files = gOwnRoot / OwnerName() / "files";
  const std::vector<std::string> before = FilesUnder(files);
  const bool whole = write() >= 0;
  const std::set<std::string> old(before.begin(), before.end());
  for (const std::string& path : FilesUnder(files)) {
    if (old.count(path)) continue;
    RecoveryListEntry entry{path, group, whole};
    std::string bytes;
    if (!ReadBounded(files / ToHostPath(path), kLargestCopy, bytes)) entry.whole = false;
    entry.size = bytes.size();
    entry.sum = RecoverySum(bytes);
    list.entries.push_back(entry);
  }
  if (!whole) failed.push_back(name);
}

// What a start found in one Editor's folder of copies.
struct FoundCopies {
  RecoveryList list;
  std::vector<RecoveryListEntry> offered;  // checked, newer than the saved files
  std::vector<std::string> bytes;          // the offered copies' checked bytes
  std::vector<std::string> refused;        // lines for the box: a path and why
  int stale = 0;                           // copies older than the saved files
};

void Refuse(FoundCopies& found, const std::string& path, const char* why) {
  found.refused.push_back(path + "（" + why + "）");
  WriteReport("%s : recovery copy not used (%s)", path.c_str(), why);
}

// Checks every copy in `folder` against its list, its kind and the saved file; a group with
// one copy that fails is not offered at all.
FoundCopies CheckCopies(const fs::path& folder) {
  FoundCopies found;
  const bool listed = ReadBoundedList(folder, found.list);
  const bool ours = listed && found.list.project == ProjectIdentity();
  std::map<std::string, const RecoveryListEntry*> byPath;
  if (ours)
    for (const RecoveryListEntry& entry : found.list.entries) byPath[entry.path] = &entry;
  for (const std::string& path : FilesUnder(folder / "files"))
    if (!byPath.count(path))
      Refuse(found, path, !listed ? "一覧がありません" : !ours ? "別のプロジェクトのコピーです" : "一覧にないファイルです");
  std::set<int> failedGroups, staleGroups;
  std::vector<std::string> bytes(found.list.entries.size());
  std::vector<bool> failed(found.list.entries.size(), false);
  for (std::size_t i = 0; ours && i < found.list.entries.size(); ++i) {
    const RecoveryListEntry& entry = found.list.entries[i];
    const fs::path copy = folder / "files" / ToHostPath(entry.path);
    const char* why = nullptr;
    if (!entry.whole)
      why = "書き込みが途中で失敗しました";
    else if (entry.size > kLargestCopy || !Inside(copy, folder / "files") || !ReadBounded(copy, entry.size, bytes[i]) ||
             bytes[i].size() != entry.size || RecoverySum(bytes[i]) != entry.sum)
      why = "壊れています";
    else if (!ReadsAsItsKind(FromHostPath(copy.string()), entry.path))
      why = "このファイルの種類として読めません";
    if (why) {
      Refuse(found, entry.path, why);
      failed[i] = true;
      failedGroups.insert(entry.group);
    } else if (ModifiedNs(entry.path) >= found.list.madeNs) {
      staleGroups.insert(entry.group);
    }
  }
  for (std::size_t i = 0; ours && i < found.list.entries.size(); ++i) {
    const RecoveryListEntry& entry = found.list.entries[i];
    if (failedGroups.count(entry.group)) {
      if (!failed[i]) Refuse(found, entry.path, "同時に書いたコピーが使えません");
    } else if (staleGroups.count(entry.group)) {
      ++found.stale;
      WriteReport("%s : recovery copy older than the saved file, discarded", entry.path.c_str());
    } else {
      found.offered.push_back(entry);
      found.bytes.push_back(bytes[i]);
    }
  }
  return found;
}

// Puts the checked copies in place of their project files, all together; false when one
// could not be.
bool RestoreCopies(const FoundCopies& found) {
  SaveSet set;
  for (std::size_t i = 0; i < found.offered.size(); ++i) {
    const std::string& path = found.offered[i].path;
    HANDLE file = FileCreateWrite(path);
    if (file == INVALID_HANDLE_VALUE) {
      WriteReport("%s : could not be restored from its recovery copy", path.c_str());
      return false;
    }
    FileWrite(file, found.bytes[i].data(), found.bytes[i].size());
    if (!FileClose(file)) return false;
  }
  return set.Commit();
}

// The box for one folder's copies; answers the person's answer (0: nobody could be asked).
int AskAboutCopies(const FoundCopies& found, const std::string& asideName) {
  std::string text;
  if (!found.offered.empty()) {
    text = "前回、保存されずに終わった作業の回復用コピーがあります（" + MadeText(found.list.madeNs) + " に作成）。\n";
    for (const RecoveryListEntry& entry : found.offered) text += "\n" + entry.path;
  }
  if (!found.refused.empty()) {
    text += std::string(text.empty() ? "" : "\n\n") + "次の回復用コピーは使えないため、ファイルを置き換えません。\n" +
            asideName + " に残します。\n";
    for (const std::string& line : found.refused) text += "\n" + line;
  }
  if (found.offered.empty()) return AskPerson(text.c_str(), "回復用コピー", MB_OK | MB_ICONEXCLAMATION);
  text += "\n\nプロジェクトのファイルを回復用コピーで置き換えますか？\n（いいえ：回復用コピーを破棄します）";
  return AskPerson(text.c_str(), "回復用コピー", MB_YESNO | MB_ICONEXCLAMATION);
}

// Folders of copies that were offered and answered but could not be removed (another user's):
// kept in the state folder by their path and the time their list gives, so that they are not
// offered at every start again.
constexpr const char* kAnsweredFile = "recovery-answered";
constexpr std::size_t kAnsweredMost = 64;

std::string AnsweredLine(const fs::path& folder, std::int64_t madeNs) {
  std::error_code error;
  return fs::absolute(folder, error).lexically_normal().string() + "\t" + std::to_string(madeNs);
}

std::vector<std::string> AnsweredFolders() {
  std::string text;
  std::vector<std::string> lines;
  if (!ReadStateFile(EditorStateFolder(), kAnsweredFile, kAnsweredMost * 4096, "a list of answered recovery copies", text))
    return lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

bool WasAnswered(const fs::path& folder, std::int64_t madeNs) {
  const std::vector<std::string> lines = AnsweredFolders();
  return std::find(lines.begin(), lines.end(), AnsweredLine(folder, madeNs)) != lines.end();
}

void RememberAnswered(const fs::path& folder, std::int64_t madeNs) {
  std::vector<std::string> lines = AnsweredFolders();
  lines.push_back(AnsweredLine(folder, madeNs));
  if (lines.size() > kAnsweredMost) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(kAnsweredMost));
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (!WriteStateFile(EditorStateFolder(), kAnsweredFile, text))
    WriteReport("%s : cannot be removed, and its answer cannot be kept; it is offered again", ReportPath(folder).c_str());
}

// Removes an answered folder; one that cannot be removed (another user's) is remembered.
void RemoveAnswered(const fs::path& folder, std::int64_t madeNs) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (!fs::exists(fs::symlink_status(folder, error))) return;
  WriteReport("%s : answered recovery copies cannot be removed; they are not offered again", ReportPath(folder).c_str());
  RememberAnswered(folder, madeNs);
}

// Offers one dead Editor's copies, then removes them; refused ones are moved aside.
void OfferCopiesIn(const fs::path& folder, const fs::path& asideRoot) {
  const FoundCopies found = CheckCopies(folder);
  if (WasAnswered(folder, found.list.madeNs)) return;
  const fs::path aside = asideRoot / folder.filename();
  const std::string asideName = Utf8ToCp932(aside.string());
  int answer = IDNO;
  if (!found.offered.empty() || !found.refused.empty()) answer = AskAboutCopies(found, asideName);
  if (answer == 0) {
    WriteReport("recovery copies kept in %s: nobody could be asked", ReportPath(folder).c_str());
    return;
  }
  if (answer == IDYES && !RestoreCopies(found)) {
    const std::string text = "回復用コピーを元に戻せませんでした。回復用コピーは " +
                             Utf8ToCp932(folder.parent_path().string()) + " に残してあります。";
    ErrorBox(text.c_str());
    return;
  }
  if (!found.offered.empty())
    WriteReport("%d recovery copies %s", static_cast<int>(found.offered.size()), answer == IDYES ? "restored" : "discarded");
  std::error_code error;
  if (found.refused.empty()) {
    RemoveAnswered(folder, found.list.madeNs);
    return;
  }
  for (const RecoveryListEntry& entry : found.offered) fs::remove(folder / "files" / ToHostPath(entry.path), error);
  fs::create_directories(aside.parent_path(), error);
  if (fs::exists(fs::symlink_status(aside, error)) || (fs::rename(folder, aside, error), error)) {
    WriteReport("%s : unusable recovery copies left where they are", ReportPath(folder).c_str());
    RememberAnswered(folder, found.list.madeNs);
  } else {
    StampSetAside(aside.c_str());
  }
}

}  // namespace

std::string RecoveryCopyPath(const std::string& programPath) {
  if (gOwnRoot.empty() || gOwnRoot == ProjectRecoveryRoot())
    return std::string(kKeepFolder) + "\\recovery\\" + OwnerName() + "\\files\\" + programPath;
  return FromHostPath((gOwnRoot / OwnerName() / "files").string()) + "\\" + programPath;
}

void SetRecoveryWriter(QuitQuestionSlot slot, std::function<int()> writer) { gWriters[slot] = std::move(writer); }

void MakeRecoveryFolders(const std::string& programPath) {
  std::error_code error;
  if (ClaimOwnFolder())
    fs::create_directories(fs::path(ToHostPath(RecoveryCopyPath(programPath))).parent_path(), error);
}

int WriteRecoveryCopies() {
  // A second signal while the box of the first one's failure is open writes nothing more.
  static bool writing = false;
  if (writing) return 0;
  writing = true;
  struct Done {
    ~Done() { writing = false; }
  } done;
  // A box inside a save runs the event loop, in which the signal arrives: the copies are
  // written at once, never into the save's open set.
  OutsideSaveSet outside;
  if (!ClaimOwnFolder()) {
    const STAGE_EDIT& edit = StageEdit();
    bool unsaved = (edit.m_bStageOpen && edit.m_bStageModified) || edit.m_bPaletteModified;
    for (const std::function<int()>& writer : gWriters) unsaved = unsaved || static_cast<bool>(writer);
    if (unsaved)
      ErrorBox("回復用コピーを作れませんでした（.dravenfold\\recovery にも状態フォルダにも書けません）。\n"
               "保存されていない作業は、このまま終了すると失われます。");
    return 0;
  }
  const fs::path own = gOwnRoot / OwnerName();
  std::error_code error;
  fs::remove_all(own / "files", error);
  fs::remove(own / "list", error);
  RecoveryList list;
  list.project = ProjectIdentity();
  list.madeNs = NowNs();
  std::vector<std::string> failed;
  const STAGE_EDIT& edit = StageEdit();
  if (edit.m_bStageOpen && edit.m_bStageModified)
    WriteGroup(list, kGroupStage, "ステージ", [&] {
      return SaveRecoveryCopy(ProjectStage(), edit.m_strStagePath.empty() ? "data\\stg\\Recovered.stg2" : edit.m_strStagePath);
    }, failed);
  if (edit.m_bPaletteModified)
    WriteGroup(list, kGroupPalette, "イベントパレット", [] {
      MakeRecoveryFolders(ProjectPaths[kPathEventPalette]);
      return SaveVectorFile(EventPalette(), RecoveryCopyPath(ProjectPaths[kPathEventPalette])) ? 1 : -1;
    }, failed);
  const char* const slotNames[kQuitQuestionCount] = {"ワールドマップ", "データベース"};
  for (int slot = 0; slot < kQuitQuestionCount; ++slot)
    if (gWriters[slot]) WriteGroup(list, kGroupSlots + slot, slotNames[slot], gWriters[slot], failed);
  if (list.entries.empty()) return 0;
  const std::string text = RecoveryListText(list);
  HANDLE file = FileCreateWrite(FromHostPath((own / "list").string()));
  const bool listed = file != INVALID_HANDLE_VALUE && FileWrite(file, text.data(), text.size()) && FileClose(file);
  if (!listed) failed.assign(1, "回復用コピーの一覧");
  int written = 0;
  for (const RecoveryListEntry& entry : list.entries) written += listed && entry.whole;
  WriteReport("%d recovery copies written while a quit waits for an open box", written);
  if (!failed.empty()) {
    std::string message = "回復用コピーを書けませんでした（ディスクの空きを確認してください）。\n次の作業は回復用コピーでは元に戻せません：\n";
    for (const std::string& name : failed) {
      message += "\n" + name;
      WriteReport("%s : its recovery copies could not all be written", name.c_str());
    }
    ErrorBox(message.c_str());
  }
  return written;
}

int SaveRecoveryCopy(cSerial& record, const std::string& path) {
  MakeRecoveryFolders(path);
  const std::string copy = RecoveryCopyPath(path);
  if (!record.SaveFile(copy)) {
    WriteReport("%s : the recovery copy could not be written", copy.c_str());
    return -1;
  }
  WriteReport("%s : recovery copy of the unsaved %s", copy.c_str(), path.c_str());
  return 1;
}

void OfferRecoveryCopies() {
  std::vector<fs::path> roots;
  if (CheckKeepFolder() == KeepFolderState::Usable) roots.push_back(ProjectRecoveryRoot());
  if (!StateRecoveryRoot().empty()) roots.push_back(StateRecoveryRoot());
  for (const fs::path& root : roots) {
    if (!IsRealFolder(root)) continue;
    std::error_code error;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
      if (IsRealFolder(it->path()) && it->path().filename() != OwnerName()) folders.push_back(it->path());
    for (const fs::path& folder : folders)
      if (!HeldByARunningEditor(folder)) OfferCopiesIn(folder, AsideRootFor(root));
  }
}

void DiscardRecoveryCopies() {
  if (gOwnerLock < 0) return;
  std::error_code error;
  fs::remove_all(gOwnRoot / OwnerName(), error);
  ::close(gOwnerLock);
  gOwnerLock = -1;
  SetSecondWriteRoot(std::string());
}
