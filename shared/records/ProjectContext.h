#pragma once
// The loaded project as the records' defaults and reference checks see it: the lists and counts
// that a record's indices must stay within. The project containers keep the current context up
// to date as they load; tests fill one directly. Nothing here owns the lists it points to.

#include "shared/containers/VECTOR_CLASS.h"

class cClass;
class cSkillList;
class cFriend;
class cEnemy;

struct ProjectContext {
  // Database lists (null while not loaded: counts are then 0).
  const VECTOR_CLASS<cClass>* classes = nullptr;
  const VECTOR_CLASS<cSkillList>* skillLists = nullptr;
  const VECTOR_CLASS<cFriend>* friends = nullptr;
  const VECTOR_CLASS<cEnemy>* enemies = nullptr;

  // Counts of lists whose content the records do not read.
  int compatiTypeCount = 0;   // compatibility types
  int attributeCount = 0;     // attribute kinds of the system record
  int partyVariableCount = 0;
  int landCount = 0;          // terrain types
  int backCount = 0;          // backgrounds
  int bgmCount = 0;           // music entries
  int battleMode = 0;         // the system record's battle mode (0 = manual)
  int pictureCount = 0;       // pictures of the media database
  int soundCount = 0;         // sound effects of the media database
  // Counts of the database lists above as plain numbers, for records that must not depend on
  // the list classes: player characters, and the skills of each skill list (one entry per list).
  int friendCount = 0;
  VECTOR_CLASS<int> skillCounts;
  // The categories of each skill list; with skillCounts, what the reference counts answer while
  // no skill lists are loaded (the project check holds only their counts).
  VECTOR_CLASS<int> categoryCounts;

  // The Game's variants of the checks: placed enemies keep their enemy number as read.
  bool gameBuild = false;

  // The stage being edited or loaded.
  int stageWidth = 0;
  int stageHeight = 0;
  int stageGroupCount = 0;    // position groups of the stage
};

// The program's current context (one per program; tests replace its contents), or the calling
// thread's own while a ThreadProjectContext is held there.
ProjectContext& CurrentProject();

// Gives the thread that holds it a context of its own, empty at first, so that work on that thread
// (the project check beside the Editor) neither reads nor changes the program's. Does not nest.
class ThreadProjectContext {
 public:
  ThreadProjectContext();
  ~ThreadProjectContext();
  ThreadProjectContext(const ThreadProjectContext&) = delete;
  ThreadProjectContext& operator=(const ThreadProjectContext&) = delete;

 private:
  ProjectContext m_Context;
};
