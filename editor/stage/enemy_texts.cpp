/*
 * Builds the list lines for placed enemies and their move-AI entries. Stored numbers are looked up
 * in the database lists or choice tables, and each lookup is range-checked, so a stale number
 * gives a placeholder or an empty part instead of a read outside the list.
 */
#include "editor/stage/enemy_texts.h"

#include "shared/containers/format_string.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cPutEnemy.h"
#include "shared/records/cSkillList.h"
#include "shared/vocabulary/choice_lists.h"

const char kUnknownEnemyName[] = "？？？";

// An entry's position is its value, so new choices belong just before the closing "".
const char* const kMoveAICompares[] = {"である", "でない",  "以上", "以下", "より上", "より下",
                                       "の倍数である", "の倍数でない", ""};
const char* const kMoveAIJudges[] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};

namespace {

// The item of a choice table, or "" for a value outside it.
const char* Choice(const char* const* table, int value) {
  // Walks up to the "" end mark, so a negative or too large value never indexes the table.
  for (int i = 0; table[i][0]; ++i)
    if (i == value) return table[i];
  return "";
}

std::string Cell(const cPutEnemy& placed) {
  std::string text;
  // Only -1 in both coordinates counts as having no cell; (-1,4) would be printed as numbers.
  if (placed.m_nX == -1 && placed.m_nY == -1) return "(--,--)";
  FormatString(text, "(%d,%d)", placed.m_nX, placed.m_nY);
  return text;
}

}  // namespace

std::string PutEnemyText(const cPutEnemy& placed, const VECTOR_CLASS<cEnemy>& enemies) {
  std::string text;
  // Number 0 means no enemy is chosen, so entry 0 of the enemy list is never named here.
  if (placed.m_nEnemy == 0) {
    FormatString(text, "%s 未設定", Cell(placed).c_str());
    return text;
  }
  std::string group = "-";
  if (placed.m_bGroup) FormatString(group, "%d", placed.m_nGroup);
  std::string level = "--";
  const char* name = kUnknownEnemyName;
  // With a list of 10, numbers 1 to 9 show name and level; 10 shows the unknown name and "LV--".
  if (placed.m_nEnemy > 0 && placed.m_nEnemy < enemies.count()) {
    const cEnemy& enemy = enemies[static_cast<std::size_t>(placed.m_nEnemy)];
    name = enemy.m_strName.c_str();
    FormatString(level, "%d", enemy.m_nLevel);
  }
  FormatString(text, "グ%s %s %d-%-8s LV%s ", group.c_str(), Cell(placed).c_str(), placed.m_nEnemy, name,
               level.c_str());
  return text;
}

std::string MoveAIText(const cMoveAI& entry, const VECTOR_CLASS<cSkillList>& skills) {
  std::string text;
  FormatString(text, "%s で %s に %s", Choice(MoveAIRangeNames, entry.m_nRange), Choice(MoveAITargetNames, entry.m_nTarget),
               Choice(MoveAIActionNames, entry.m_nAction));
  // Only action 2 names a skill. If the list or the skill index is out of range the name stays
  // empty and the line shows "()".
  if (entry.m_nAction == 2) {
    std::string skill;
    if (entry.m_nList >= 0 && entry.m_nList < skills.count()) {
      const cSkillList& list = skills[static_cast<std::size_t>(entry.m_nList)];
      if (entry.m_nSkill >= 0 && entry.m_nSkill < list.m_Skills.count())
        skill = list.m_Skills[static_cast<std::size_t>(entry.m_nSkill)].m_strName;
    }
    text += "(" + skill + ")";
  }
  if (entry.m_bCondMoved || entry.m_bCondGroupRange || entry.m_bCondStatus || entry.m_bCondVariable)
    text += "   ※条件あり";
  return text;
}
