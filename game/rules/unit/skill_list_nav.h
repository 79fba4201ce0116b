#pragma once
// Choosing and stepping through the skill lists a menu shows: a list takes part in a menu when
// its use-table entry for the menu's scene use is not 0. Also the text of the key guide under a
// skill window (the window that draws it comes with the Game's windows).

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cAcqSkill;
class cChara;
class cHasSkill;

// 1 when skill list `list` exists and its use-table entry for `use` is not 0.
int IsSkillListUsable(int list, int use);
// Number of usable skill lists.
int CountSkillLists(int use);
// Steps to the next usable list (wrapping, the current list tested last). 0 and the list
// unchanged when none is usable.
int NextSkillList(int* list, int use);
// NextSkillList; when the list changed, the selection := null and the row := 0.
int NextSkillListReset(int* list, const void** selection, int* row, int use);
int SelectSkillList(int* list, int start, int use);
// 1 when the list is in range and usable, else NextSkillList from it.
int CheckSkillList(int* list, int use);
int SelectFirstHeldSkillList(int* list, int use,
                             const VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>>& acquired);
int SelectFirstStockedSkillList(int* list, int use,
                                const VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>& stock);
// The first list to show for a unit (its equipped skill's list in equipment mode).
int SelectCharaSkillList(int* list, int use, const cChara* unit);

// The list a preview window beside `current` would show: the next usable list, or -1 when the
// preview is not shown (the two-lists switch is off or no other list is usable).
int NextPreviewList(int current, int use);

// The guide text under a skill window (lines joined with "\n"; empty when there is nothing to
// say).
std::string BuildSkillGuideText(int list, int listCount, int reserveView, int listKeyOnly,
                                int noReserveHint, int charaSwitching, int positionExchange);
