#pragma once
// The world map as a document of the Editor: its changed mark, saving it to
// "data\database\WorldMap.dat", reloading it to discard edits, and the close question.

#include <string>

class cWorldMap;

// The changed mark of the program's world map: set by edits, cleared by a successful save.
int& WorldMapChanged();
void MarkWorldMapChanged();

// Writes `world` to `path` through the safe save. On success the mark is cleared; on failure the
// file is named in the report and an error box, the old file stays and the mark stays set.
bool SaveWorldMap(cWorldMap& world, const std::string& path);
// Reads `path` into a fresh map and only then replaces `world`; a failed read is reported and
// leaves `world` as it was.
bool ReloadWorldMap(cWorldMap& world, const std::string& path);

// The answer of the close question (IDYES, IDNO, IDCANCEL) carried out on the program's world
// map and file: Yes saves, No reloads. Answers true when the window may close: never on Cancel,
// nor when the save or the reload failed.
bool CarryOutCloseAnswer(int answer);
// Asks the close question when the map is changed and carries out the answer; true to close.
bool ConfirmWorldMapClose();
