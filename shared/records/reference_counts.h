#pragma once
// Counts of the loaded project's lists as the records' reference checks see them, read from the
// current ProjectContext. A list that is not loaded counts 0.

// An index is out of range when it is not below the count, compared unsigned (so -1 is too).
inline bool OutOfRange(int index, int count) {
  return static_cast<unsigned>(index) >= static_cast<unsigned>(count < 0 ? 0 : count);
}

int SkillListCount();
// Skills of skill list `list`; 0 when there is no such list.
int SkillCount(int list);
// Categories of skill list `list`; 0 when there is no such list.
int CategoryCount(int list);
int ClassCount();
int EnemyCount();

class cClass;
// The class at `index`, or null when it is out of range.
const cClass* ClassAt(int index);
