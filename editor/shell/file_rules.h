#pragma once
// The Editor's rules for the project's files, set once at start-up in the project folder:
// every file it writes (fixed or chosen) must resolve, symbolic links followed, inside the
// project folder; record files must be read whole; a file that was not read whole is written
// over only when the designer says so; and a file larger than its kind can plausibly be is
// refused before it is read.

#include <string>
#include <vector>

// Installs the rules for the current folder as the project folder.
void InstallEditorFileRules();
// Lifts them again (tests that change folders).
void RemoveEditorFileRules();

// The question before a file that was not read whole is written over; answers true only on the
// designer's yes (nobody to ask keeps the file).
bool AskOverwriteUnreadFile(const std::string& path);

// The question before a file that another program changed on disk since the Editor read or
// saved it is written over; true only on the designer's yes (nobody to ask keeps the file on
// disk). The Editor's own settings (e_data\) are written without it.
bool AskOverwriteChangedFile(const std::string& path);
// The same question once for a save of several files (the database), naming each; its answer
// holds for all of them.
bool AskOverwriteChangedFiles(const std::vector<std::string>& paths);
