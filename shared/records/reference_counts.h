#pragma once
// Counts of the loaded project's lists as the records' reference checks see them, read from the
// current ProjectContext. A list that is not loaded counts 0.

#include "shared/records/record_checks.h"

int SkillListCount();
// Skills of skill list `list`; 0 when there is no such list.
int SkillCount(int list);
// Categories of skill list `list`; 0 when there is no such list.
int CategoryCount(int list);
int ClassCount();
int EnemyCount();

class cClass;
class cSkill;
class cSkillList;
// The class at `index`, or null when it is out of range.
const cClass* ClassAt(int index);
// Skill list `list`, or null when there is no such list.
const cSkillList* SkillListAt(int list);
// Skill `skill` of skill list `list`, or null when either is out of range.
const cSkill* SkillAt(int list, int skill);
