#pragma once
// The sample project's system settings, media lists, terrain, common-variable names, the
// Editor's palettes and templates, the opening event and the random-name lists.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cSystem;
class cDatabase;
class cLand;
class cEvent;
class cGValInfo;
class cEventActPlt;
class cMoveAITemplate;

void BuildSampleSystem(cSystem& system);
void BuildSampleMedia(cDatabase& database);
void BuildSampleLands(VECTOR_CLASS<cLand>& lands);
VECTOR_CLASS<cGValInfo> BuildSampleGValInfo();
// The initial event: the four heroes join, the party gets its money and the shop its goods.
cEvent BuildStartEvent();
VECTOR_CLASS<cEvent> BuildEventPalette();
VECTOR_CLASS<cEventActPlt> BuildActionPalette();
VECTOR_CLASS<cMoveAITemplate> BuildMoveAITemplates();

// A random-name list file: its program path and CP932 text (one name a line, CR LF).
struct RandomNameFile {
  std::string path;
  std::string text;
};
VECTOR_CLASS<RandomNameFile> BuildRandomNameFiles();

// The lines of "System.ini": a window, 60 frames a second, no frame-rate box, ended by "Exit".
std::string SampleSystemIni();
