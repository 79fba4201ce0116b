/*
 * Fills a unit's learning plan by chance and later turns due entries into skills. DrawLearnPlan()
 * goes through the skill lists in order, and each skill that passes the sense test and its roll is
 * appended with a level. LearnUnitSkillsAtLevel() takes entries out again once their level is
 * reached and hands them to AddSkill(). The drawing part needs the skill lists themselves in the
 * project context, not just their counts.
 */
#include "shared/rules/learn_plan.h"

#include "shared/records/cChara.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"
#include "shared/util/text_util.h"

namespace {

constexpr int kLowestLearnLevel = 2;

int SenseFor(const cChara& unit, int list, int category) {
  // A unit may have fewer sense rows or columns than the project has lists and categories; the
  // absent ones count as 0, which rules the skill out.
  if (IndexOutOfRange(list, unit.m_Sense.count())) return 0;
  const VECTOR_CLASS<int>& row = unit.m_Sense[static_cast<std::size_t>(list)];
  return IndexOutOfRange(category, row.count()) ? 0 : row[static_cast<std::size_t>(category)];
}

bool WinsChance(double chance, const UnitDrawOptions& options) {
  // No roll is made here: a chance of 0.5 wins as surely as one of 90, and only 0 or less loses.
  if (options.skillMode == UnitDrawOptions::kSkillAllPossible) return chance > 0;
  return RollPercentReal(chance, 1);
}

int LearnLevel(const cSkill& skill, int sense, const UnitDrawOptions& options) {
  int level;
  switch (options.levelMode) {
    case UnitDrawOptions::kLevelMiddle:
      level = (skill.m_nLearnLvMin + skill.m_nLearnLvMax) / 2;
      break;
    case UnitDrawOptions::kLevelMin:
      level = skill.m_nLearnLvMin;
      break;
    case UnitDrawOptions::kLevelMax:
      level = skill.m_nLearnLvMax;
      break;
    default:
      level = DrawInRange(skill.m_nLearnLvMin, skill.m_nLearnLvMax, "learning level");
      break;
  }
  // Sense lowers the level. With limits 3 and 4 the middle is 7 / 2 = 3; sense 4 at 0.5 per point
  // takes off 2, and the resulting 1 is raised to 2.
  level -= TruncToInt(skill.m_dLearnLvSense * sense);
  return level < kLowestLearnLevel ? kLowestLearnLevel : level;
}

void DrawFromList(cChara& unit, int list, const UnitDrawOptions& options) {
  const cSkillList& skillList = *SkillListAt(list);
  // Starts at 1 because skill 0 means "no skill" in a plan entry.
  for (int s = 1; s < skillList.m_Skills.count(); ++s) {
    const cSkill& skill = skillList.m_Skills[static_cast<std::size_t>(s)];
    if (skill.m_bUnused) continue;
    int sense = SenseFor(unit, list, skill.m_nCategory);
    if (sense < 1) continue;
    // Sense 3 with 2.5 per point and a base rate of 10 gives 17.5 percent.
    double chance = sense * skill.m_dLearnRateSense + skill.m_nLearnRate;
    if (!WinsChance(chance, options)) continue;
    cLearnSkill entry;
    entry.m_nList = list;
    entry.m_nSkill = s;
    entry.m_nLevel = LearnLevel(skill, sense, options);
    unit.m_LearnPlan.push_back(entry);
  }
}

}  // namespace

void DrawLearnPlan(cChara& unit, const UnitDrawOptions& options) {
  if (options.skillMode == UnitDrawOptions::kSkillNone) return;
  for (int i = 0; i < SkillListCount(); ++i) DrawFromList(unit, i, options);
}

void LearnUnitSkillsAtLevel(cChara& unit, int level) {
  for (int e = 0; e < unit.m_LearnPlan.count();) {
    // A copy, because the entry is erased before its list and skill numbers are used.
    cLearnSkill entry = unit.m_LearnPlan[static_cast<std::size_t>(e)];
    if (entry.m_nSkill != 0 && entry.m_nLevel > level) {
      ++e;
      continue;
    }
    // The next entry moves into place e, so e is not advanced on this path.
    unit.m_LearnPlan.EraseAt(e);
    if (entry.m_nSkill == 0) continue;
    const cSkillList* skillList = SkillListAt(entry.m_nList);
    // Duplicates are allowed only when the list exists and permits them; an unknown list gives 1.
    int noDuplicate = skillList && skillList->m_bDuplicate ? 0 : 1;
    unit.AddSkill(entry.m_nList, entry.m_nSkill, noDuplicate);
  }
}
