#pragma once
// Recovery copies: what the Editor writes of its unsaved work when a quit signal has to wait
// (a message box is open), so that a kill that follows (a desktop's logout) loses nothing. They
// live in the project's ".dravenfold\recovery\" folder under the project paths of the files
// they stand for, never over the project's own files; the next start offers them.

#include <functional>
#include <string>

class cSerial;

// The recovery copy's program path for a project file's program path.
std::string RecoveryCopyPath(const std::string& programPath);

// A writer of unsaved work held outside the stage (the world map while its editor is open);
// empty takes it away. It saves through RecoveryCopyPath and answers how many files it wrote.
void SetExtraRecoveryWriter(std::function<int()> writer);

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
