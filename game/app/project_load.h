#pragma once
// The Game's project records, loaded in start-up order. Each step refreshes the project context
// as soon as a list it loaded is one that a later record's reference checks count, so that no
// record is checked against lists that are not loaded yet. A failed step has shown its message.

// Creates "data\" from "default\" where needed, reads the test-play settings, the random names,
// the media lists and the system record.
bool LoadProjectRecords();
// The terrain, skill, class, friend and enemy lists as stored.
bool LoadUnitLists();
// Numbers the loaded records by their place and applies each character's class (play values).
void PrepareUnits();
// The world map and the start event.
bool LoadWorldMapAndStartEvent();
