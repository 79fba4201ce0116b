#pragma once
// Recovery copies: what the Editor writes of its unsaved work when a quit signal comes, before
// any question or open box is answered, so that a kill that follows (a desktop's logout) loses
// nothing. They
// live in the project's ".dravenfold\recovery\" folder under the project paths of the files
// they stand for, never over the project's own files; the next start offers them.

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
// RecoveryCopyPath and answers 1 when it wrote its copies, else 0.
void SetRecoveryWriter(QuitQuestionSlot slot, std::function<int()> writer);

// Writes `record`'s recovery copy for the project file `path`; 1 when written, else 0 (reported).
int SaveRecoveryCopy(cSerial& record, const std::string& path);

// Writes a copy of every unsaved file: the open stage, the event palette and what the extra
// writer holds. Answers how many were written (reported).
int WriteRecoveryCopies();

// At start, before the project loads: when copies exist, a box names them; yes puts them in
// place of the project's files (as one save set), no discards them; with nobody to ask they are
// kept for a later start.
void OfferRecoveryCopies();

// A normal end, after every save question was answered: the copies are no longer needed.
void DiscardRecoveryCopies();
