/*
 * Answers the reference checks' questions about list sizes and entries from the current
 * ProjectContext. Skill and category counts come from the real skill lists when the context points
 * at them, and from its plain count lists otherwise. The lookups of entries need the real lists,
 * so with plain counts alone SkillCount() can be above 0 while SkillAt() gives null.
 */
#include "shared/records/reference_counts.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cSkillList.h"
#include "shared/records/record_checks.h"

const cSkillList* SkillListAt(int list) {
  const VECTOR_CLASS<cSkillList>* lists = CurrentProject().skillLists;
  if (!lists || IndexOutOfRange(list, lists->count())) return nullptr;
  // Points into the loaded list itself, so the pointer must not be kept across a change to that
  // list.
  return &(*lists)[static_cast<std::size_t>(list)];
}

const cSkill* SkillAt(int list, int skill) {
  const cSkillList* skillList = SkillListAt(list);
  // The list is tested first, because its skill count can only be read once it is known to exist.
  if (!skillList || IndexOutOfRange(skill, skillList->m_Skills.count())) return nullptr;
  return &skillList->m_Skills[static_cast<std::size_t>(skill)];
}

namespace {

// Entry `list` of a context's plain counts, 0 outside them.
int CountIn(const VECTOR_CLASS<int>& counts, int list) {
  return IndexOutOfRange(list, counts.count()) ? 0 : counts[static_cast<std::size_t>(list)];
}

}  // namespace

int SkillListCount() {
  const ProjectContext& context = CurrentProject();
  return context.skillLists ? context.skillLists->count() : context.skillCounts.count();
}

int SkillCount(int list) {
  // The choice hangs on the pointer alone: a loaded but empty set of lists gives 0 and does not
  // fall back to the plain counts.
  if (!CurrentProject().skillLists) return CountIn(CurrentProject().skillCounts, list);
  const cSkillList* skillList = SkillListAt(list);
  return skillList ? skillList->m_Skills.count() : 0;
}

int CategoryCount(int list) {
  if (!CurrentProject().skillLists) return CountIn(CurrentProject().categoryCounts, list);
  const cSkillList* skillList = SkillListAt(list);
  return skillList ? skillList->m_Categories.count() : 0;
}

int ClassCount() {
  const VECTOR_CLASS<cClass>* classes = CurrentProject().classes;
  return classes ? classes->count() : 0;
}

int EnemyCount() {
  const VECTOR_CLASS<cEnemy>* enemies = CurrentProject().enemies;
  return enemies ? enemies->count() : 0;
}

const cClass* ClassAt(int index) {
  const VECTOR_CLASS<cClass>* classes = CurrentProject().classes;
  if (!classes || IndexOutOfRange(index, classes->count())) return nullptr;
  return &(*classes)[static_cast<std::size_t>(index)];
}
