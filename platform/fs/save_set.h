#pragma once
// A save of several files that lands all-or-nothing. While a SaveSet is open, every file writer
// closed on its thread is written whole, flushed and synced under its temporary name and kept
// there. Commit then writes the set's record (which temporary replaces which file) durably,
// renames every temporary over its file, syncs the folders and removes the record. A program
// killed before the record is complete leaves every old file (its temporaries are removed at
// the next start); one killed after leaves the record, and the next start (or the next save)
// finishes the renames: each file of the set is then new. A set that is not committed removes
// its temporaries and leaves every file as it was.
//
// The record and its lock live in the project's ".dravenfold" folder (beside "data"), which
// holds no project data; a record may only name files inside the project folder.

#include <string>
#include <vector>

struct DeferredCommit;

// The project's own folder for save records and recovery copies (a host path relative to the
// project folder).
constexpr const char* kKeepFolder = ".dravenfold";

class SaveSet {
 public:
  SaveSet();
  ~SaveSet();
  SaveSet(const SaveSet&) = delete;
  SaveSet& operator=(const SaveSet&) = delete;

  // Puts every file written into the set in place. False when a file of the set could not be
  // written (nothing is then replaced) or the renames could not all be made (the record stays
  // and the next start finishes them); reported.
  bool Commit();
  // The program paths of the files in the set so far.
  std::vector<std::string> Files() const;

 private:
  void GiveUp();

  std::vector<DeferredCommit>* m_pFiles;
  bool m_bDone = false;
};

// While one lives, files written on this thread replace their targets at once, even while a set
// is open around it (a box inside a save runs the event loop, in which a quit signal writes the
// recovery copies): the open set takes no part in them and goes on after.
class OutsideSaveSet {
 public:
  OutsideSaveSet();
  ~OutsideSaveSet();
  OutsideSaveSet(const OutsideSaveSet&) = delete;
  OutsideSaveSet& operator=(const OutsideSaveSet&) = delete;

 private:
  std::vector<DeferredCommit>* m_pSuspended;
};

// What a start found of an interrupted set.
enum class SetRecovery {
  None,        // no interrupted set
  Completed,   // its files are in place now
  Refused,     // its record was refused: every file of it keeps its old content
  SetAside,    // a file of it could not be put in place (its name taken by a folder, a read-only
               // folder): no other was put in place, its new content and record were set aside
};

// Where a set that could not be finished was put: the folder (in the keep folder; empty when
// nothing could be kept), the files whose new content is there, and why.
struct SetAsideSave {
  std::string folder;
  std::vector<std::string> files;
  std::string reason;
};

// Whether a temporary (a host path) holds content of its target's kind (a host path relative to
// the project folder), read as outside input. The programs install one; without one, only the
// temporary's own checks are made before an interrupted set is finished.
using SetContentCheck = bool (*)(const std::string& temporary, const std::string& target);
void SetSaveSetContentCheck(SetContentCheck check);

// Finishes a set whose renames were interrupted (the record names its files), waiting while
// another program commits one. A record that is damaged or names a path outside the project
// is refused (reported and put aside): its temporaries are then removed as stale and every
// file keeps its old content. A set one of whose files cannot be put in place is set aside
// whole (`aside` says where). `files`, when given, receives the program paths completed.
SetRecovery CompleteInterruptedSaveSet(std::vector<std::string>* files = nullptr, SetAsideSave* aside = nullptr);

// A path as the programs' record files keep it: bytes that would break a line or a field
// (controls, space, '%') written as %XX; false for a text that is no such field.
std::string EscapedField(const std::string& path);
bool UnescapedField(const std::string& text, std::string& path);

// The keep folder as found: missing, a folder (or a link to one inside the project), a link
// that leads outside the project (or nowhere), or no folder at all. The last two are refused:
// nothing is read from, written to or removed from them.
enum class KeepFolderState { Missing, Usable, Outside, NotAFolder };
KeepFolderState CheckKeepFolder();
// Why a keep folder in that state is refused, in English ("is not a folder").
const char* KeepFolderRefusal(KeepFolderState state);

// Removes every writer temporary under the project folder that no running save owns (left by
// killed saves), after finishing an interrupted set; answers how many went.
int RemoveStaleTemporariesOfProject();
