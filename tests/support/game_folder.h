#pragma once
// A folder the Game takes for a game: every record file it cannot start without, as an empty
// file, under `under` ("data" or "default") of `folder` (a host path). Made for tests of what
// is offered or remembered, never started.

#include <string>

void MakeGameFolder(const std::string& folder, const char* under = "data");
