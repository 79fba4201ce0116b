#pragma once
// The save slots: one file per slot, "user_data\SaveDataNN.dat" (slot 0 is 01), holding the
// data version, the party record with its save time, the member count and the 64 members.
// Saving writes a temporary file and replaces the old one only when everything was written;
// loading reads into fresh records and replaces the running party only when the whole file was
// read.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cSaveFileInfo;

constexpr int kSaveSlotCount = 99;

// "user_data\SaveData" + slot + 1 in at least two digits + ".dat".
std::string MakeSaveFileName(int slot);

// The program's 99 slot lines.
VECTOR_CLASS<cSaveFileInfo>& SaveSlotList();
// 99 cleared lines (the start-up's step).
void ResetSaveSlotList();

// Stamps the party with the local time and writes slot `slot` from the program's party and
// members; the slot's line is set from the party. false (reported) when the file could not be
// written; the previous file then stays as it was.
bool SaveGameToSlot(int slot);
// Reads slot `slot` into the program's party and members. false (reported for a damaged file)
// when it cannot be opened, is too new, ends early or holds an impossible count: the running
// party and members are then as before.
bool LoadGameFromSlot(int slot);
// Refreshes every line from the files without touching the running party or any unit's skills.
void ScanSaveSlots(VECTOR_CLASS<cSaveFileInfo>& lines);

// The text of a slot line ("" for a slot without a file): the date and time, then for every party
// variable shown in the save information its value (in as many digits as its upper bound has)
// and its unit.
std::string FormatSaveSlotLine(const cSaveFileInfo& line);
