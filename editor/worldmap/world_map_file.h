#pragma once
// The world map as a document of the Editor: its changed mark, saving it to
// "data\database\WorldMap.dat", reloading it to discard edits, and the close question.

#include <string>

class cWorldMap;

// The changed mark of the program's world map: set by edits, cleared by a successful save and by
// an undo or redo back to the saved state.
int& WorldMapChanged();
// A change of the cells or placed events, after its undo step when it took one.
void MarkWorldMapChanged();
// A change the undo history does not hold (the event palette, the settings).
void MarkWorldMapChangedOutsideHistory();
// The map as it stands is the file's (opened, saved or read again).
void MarkWorldMapSaved();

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
