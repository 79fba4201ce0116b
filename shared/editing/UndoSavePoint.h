#pragma once
// Where the last save stands in an editor's undo history, so that an undo or redo back to it
// can clear the unsaved mark. Steps are counted from the saved state: a new undo step or a redo
// adds one, an undo takes one away. Owned by the editing state whose history it follows.

class UndoSavePoint {
 public:
  // The state as it stands is the file's (opened, saved, or new).
  void MarkSaved();
  // A new undo step was taken and the redo side emptied.
  void StepTaken();
  void Undone() { --m_nStep; }
  void Redone() { ++m_nStep; }
  // The whole history was emptied.
  void HistoryCleared();
  // A change with no undo step of its own alters the step it is made on.
  void ChangedInPlace();
  // A change the history does not hold: no undo leads back to the file.
  void ChangedOutsideHistory() { m_bReachable = false; }
  bool AtSaved() const { return m_bReachable && m_nStep == 0; }

 private:
  long m_nStep = 0;
  bool m_bReachable = true;
};
