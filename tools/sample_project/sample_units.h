#pragma once
// The sample project's skills, classes, player characters and enemies. Each builder fills the
// program-wide list it is given; the project context must already count the lists that the
// records' defaults depend on (skill lists before classes, classes before units).

#include "shared/containers/VECTOR_CLASS.h"

class cSkillList;
class cClass;
class cFriend;
class cEnemy;
class cMoveAI;

void BuildSampleSkills(VECTOR_CLASS<cSkillList>& lists);
void BuildSampleClasses(VECTOR_CLASS<cClass>& classes);
void BuildSampleFriends(VECTOR_CLASS<cFriend>& friends);
void BuildSampleEnemies(VECTOR_CLASS<cEnemy>& enemies);
// The move-AI list of sample enemy `enemy` (a SampleEnemy). A placement on a stage carries its
// own list, which replaces the enemy's when the stage starts, so the stages copy it as the
// Editor does when it places an enemy.
VECTOR_CLASS<cMoveAI> SampleEnemyMoveAI(int enemy);
