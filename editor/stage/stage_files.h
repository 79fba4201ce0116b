#pragma once
// The stage workbench's files: stage files ("*.stg2"), the event palette file "data\EventPlt.dat"
// and the paths the designer picks for them, which are kept relative to the project folder.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cEvent;
class cStage;

// "data\EventPlt.dat": the data version, a 32-bit count and each event's stream.
extern const char* const kEventPaletteFile;

// Makes a chosen path relative to the project folder (the current directory), without a
// leading ".\". Answers false, leaving the path as it was, when the path lies outside the
// project folder.
bool MakeProjectPath(std::string& path);

// The message shown when a chosen stage file lies outside the project folder.
extern const char* const kOutsideProjectMessage;

int SaveEventPalette(const VECTOR_CLASS<cEvent>& palette);
// Replaces the stage only when the whole file was read; 0 leaves it as it was.
int LoadStageFile(cStage& stage, const std::string& path);
int SaveStageFile(cStage& stage, const std::string& path);
// The configured default stage, or a blank stage with its references in range when that cannot
// be read (answers 0 then).
int LoadDefaultStage(cStage& stage, const std::string& defaultPath);
