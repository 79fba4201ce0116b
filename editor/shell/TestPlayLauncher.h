#pragma once
// Starts the Game program for a test play and watches it. The program is started directly (an
// argument vector, no shell) in the project folder with the show command SW_SHOW in its
// environment; bTestPlay is set while it runs, and its end clears it even when the Game died
// without sending its end notice.

#include <string>
#include <vector>

// False with the reason in `error` when the program cannot be started or a test play runs.
bool StartTestPlayProcess(const std::string& program, const std::vector<std::string>& arguments, std::string* error);
// True while the started program has not ended.
bool TestPlayProcessRunning();
// The wait status of the last started program once its end has been collected; -1 before that.
int TestPlayProcessStatus();
