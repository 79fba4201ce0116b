#pragma once
// String resources of a program that another program reads from the file without running it.
// A program declares each with DRAVENFOLD_PROGRAM_STRING at namespace scope; the bytes
// "\x01DFSTR\x02<id>\x02<text>\0" then stand in its executable.

#include "platform/core/win_types.h"

#include <string>

#define DRAVENFOLD_PROGRAM_STRING(name, id, text) \
  extern const char name[]; \
  __attribute__((used)) const char name[] = "\x01" "DFSTR\x02" #id "\x02" text

// Finds string resource `id` in the program file `path` (a program path); false when the file
// cannot be read or holds no such string.
bool ReadProgramString(const std::string& path, UINT id, std::string& text);
