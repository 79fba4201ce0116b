#pragma once
// The process-wide data-version state of the record files. Each program sets it at start-up,
// before it opens any project file; files are read one after another.

// The version this program writes and the highest it reads.
constexpr int kCurrentDataVersion = 240;

// The current data version (240 once the program has started).
extern int nDataVersion;
// The version word of the record file most recently accepted or refused on this thread (the
// project check reads files beside the Editor's own loads).
extern thread_local int nFileVersion;
// Strip carriage returns from every loaded string: 0 in the Editor, 1 in the Game.
extern int bStripCR;
// A file was refused on this thread because its version is newer than nDataVersion.
extern thread_local int bNewerFile;

// Sets the state as a program's start-up does (stripCR: 0 Editor, 1 Game).
void InitDataVersionState(int stripCR);
