#pragma once
// The row texts of the character pages' entry lists: a friend's learnable skills and an enemy's
// battle-AI entries with their conditions. An index that the current database or choice table
// does not hold (a skill group or skill removed since the last save) shows as "?".

#include <string>

class cBattleAI;
class cBattleAICond;
class cLearnSkill;

// "LV%d %s-%s": level, the skill's category name and the skill's name.
std::string LearnSkillText(const cLearnSkill& entry);
// "攻撃 (優先%d-%d)", "スキル %s-%s (優先%d-%d)" or "クイック %s-%s (優先%d-%d)"; empty for any
// other action.
std::string BattleAIText(const cBattleAI& entry);
// "%s の %s が %d %s", with "％" after the value when the value is a percentage.
std::string BattleAICondText(const cBattleAICond& cond);
