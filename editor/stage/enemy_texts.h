#pragma once
// List lines of the enemy palette and of the placed-enemy dialog's move-AI list.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cEnemy;
class cMoveAI;
class cPutEnemy;
class cSkillList;

// Name and level shown for an enemy number that the database does not hold.
extern const char kUnknownEnemyName[];

// "(--,--) 未設定", or "グ%s (%d,%d) %d-%-8s LV%d " with the group, cell, enemy number, name and level.
std::string PutEnemyText(const cPutEnemy& placed, const VECTOR_CLASS<cEnemy>& enemies);

// "%s で %s に %s", with "(skill)" for the recovery action and "   ※条件あり" when a condition is ticked.
std::string MoveAIText(const cMoveAI& entry, const VECTOR_CLASS<cSkillList>& skills);

// The comparisons and judge choices of the move-AI entry, each ended by "" (ranges, targets,
// actions and statuses are the shared vocabulary's).
extern const char* const kMoveAICompares[];
extern const char* const kMoveAIJudges[];
