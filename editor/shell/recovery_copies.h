#pragma once
// Recovery copies: what the Editor writes of its unsaved work when a quit signal comes, before
// any question or open box is answered, so that a kill that follows (a desktop's logout) loses
// nothing. Each Editor writes into its own folder, ".dravenfold\recovery\<pid>-<random>\",
// locked while it runs (where the project cannot hold it, another user's or a file in its place:
// in the state folder's "recovery\<sum of the project's path>\", and where neither can, a box
// says at once that the unsaved work is not kept): the copies under "files\" by the project
// paths they stand for, never over the project's own files, and then a list of them
// (recovery_list.h). The next start offers them (shared/project/record_kinds.h says which kinds
// of file and how they are checked).

#include "editor/shell/quit_questions.h"

#include <functional>
#include <string>

class cSerial;

// The recovery copy's program path for a project file's program path (the folder of the copies,
// with its separator, for an empty one).
std::string RecoveryCopyPath(const std::string& programPath);
// Makes the folders of the recovery copy of `programPath`.
void MakeRecoveryFolders(const std::string& programPath);

// The writer of the unsaved work of an editor open beside the main window (the world map, the
// database sheet; slots as the quit questions'); empty takes it away. It saves through
// RecoveryCopyPath and answers 1 when it wrote its copies, 0 when it had nothing unsaved, and
// -1 when a copy could not be written.
void SetRecoveryWriter(QuitQuestionSlot slot, std::function<int()> writer);

// Writes `record`'s recovery copy for the project file `path`; 1 when written, else -1 (reported).
int SaveRecoveryCopy(cSerial& record, const std::string& path);

// Writes a copy of every unsaved file: the open stage, the event palette and what the extra
// writers hold, at once even inside a save whose box is open. Answers how many were written
// (reported); a group that could not be written whole is said in a box at once.
int WriteRecoveryCopies();

// At start, before the project loads, for the folder of each Editor no longer running: a box
// names the copies that are listed, whole, of their kind, of this project, newer than the saved
// files and of a group written whole, and when they were made; yes puts them in place of the
// project's files (as one save set), no discards them; with nobody to ask they are kept for a
// later start. The box names the other copies too, which are moved to
// ".dravenfold\recovery-set-aside\" (stamped then); copies older than the saved files go without
// a word. Copies that cannot be removed after the answer (another user's) are remembered in the
// state folder and not offered again.
void OfferRecoveryCopies();

// A normal end, after every save question was answered: this Editor's copies are no longer
// needed (another Editor's stay).
void DiscardRecoveryCopies();
