#pragma once
// Opening another project from a running Editor: the Editor closes as its close box closes it
// (every save question first), then starts again on the other folder, the way a start on a
// chosen folder opens it. Paths are host paths.

#include <string>

// Closes the frame with its save questions, the next start to open `folder`; false when the
// person cancelled a question (the Editor goes on, and no next start is set).
bool CloseForProject(const std::string& folder);
// The folder set by a close that went through; empty when none.
const std::string& ProjectToOpenNext();
// Replaces this program by a new start of it on `folder`; answers only when that failed (the
// reason is on standard error).
void StartAgainOn(const std::string& folder, const char* programName);
