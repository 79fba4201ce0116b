#pragma once
// Makes sure the project has its data folder before anything is loaded: when "data\" is missing,
// offers to create it as a copy of the template folder "default\".

#include "platform/core/win_types.h"

// Answers 1 when "data\" exists afterwards (it was there, or the copy succeeded), 0 otherwise:
// no template folder, the answer No, or a failed copy. The question box is owned by `owner`
// (may be null). A failed copy removes only what it created itself.
int CreateDefaultData(HWND owner);
