#pragma once
// The show command a program was started with. The Editor starts the Game for a test play with
// SW_SHOW in the environment variable DRAVENFOLD_SHOW_COMMAND; a plain start has none.

#include "platform/core/win_types.h"

#include <string>

constexpr const char* kShowCommandVariable = "DRAVENFOLD_SHOW_COMMAND";

// The variable's value when it is a decimal number 0 .. 11, else SW_SHOWDEFAULT.
int StartupShowCommand();
// "DRAVENFOLD_SHOW_COMMAND=<n>", for the environment of a program being started.
std::string ShowCommandEnvironmentEntry(int showCommand);
