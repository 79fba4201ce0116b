#pragma once
// Run-time libraries of the programs. The two libraries the programs load by name are built
// in: "Vox.dll" (entry "CreateVox") and "GuruGuruSMF4.dll" (entries "GGS4..."), the latter only
// from the program's own folder. No other name loads: nothing outside the program is run.

#include "platform/core/win_types.h"

#include <string>

struct BuiltinModule;
using HMODULE = const BuiltinModule*;
using FARPROC = void (*)();

// `name` is a file name or a program path (CP932, '\' separators); names compare without case.
HMODULE LoadLibraryA(const char* name);
FARPROC GetProcAddress(HMODULE module, const char* entry);
BOOL FreeLibrary(HMODULE module);

// Tests: make a built-in module unavailable, as when its file is missing.
void HideBuiltinModule(const char* name, bool hidden);

// The folder of the running program as a program path with its closing '\'.
std::string GetProgramFolder();
