#pragma once
// The world-map editor's undoable steps on the program's world map: a snapshot before a change
// (which ends the redo history), undo and redo of the chip layer and the placed events.

class WORLD_EDIT;
class cWorldMap;

// Snapshot onto the undo pair, then the redo pair emptied. Answers 0 when the snapshot was
// refused for lack of memory (the history is then empty; the change may still go ahead).
int PushWorldUndo(WORLD_EDIT& edit, const cWorldMap& world);
int UndoWorld(WORLD_EDIT& edit, cWorldMap& world);
int RedoWorld(WORLD_EDIT& edit, cWorldMap& world);
