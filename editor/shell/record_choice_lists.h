#pragma once
// Item texts of the combos that choose skills, skill lists, party variables and symbols. Record
// 0 of a skill list and of the party variables stands for none and gets no text, so a chosen
// value is the item index + 1.

#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <string>
#include <vector>

class DLG_CLASS;
class cPtVal;
class cSkillList;

// "%03d %s-%s" (skill number, the category's name in its list, the skill's name) for skills 1
// to the end of `list`. A category the list lacks is shown as "?" with a report line.
void MakeSkillTexts(std::vector<std::string>& texts, const cSkillList& list);

// The skills of the list chosen in the skill-list combo (list 0 before the dialog is
// initialised). A skill selection past that list's skills goes back to the first item; once
// the dialog is initialised the skill combo gets the new texts.
void UpdateSkillNameList(std::vector<std::string>& texts, DLG_CLASS* dialog,
                         std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD listComboId, WORD skillComboId);
// Every skill list as "%02d %s" counted from 01, and the skills of list `listIndex`; the skill
// combo's selection is reset as above. The combos' texts are left to the caller.
void MakeSkillNameLists(std::vector<std::string>& listTexts, std::vector<std::string>& skillTexts, int listIndex,
                        DLG_CLASS* dialog, std::vector<CTRL_COMBO_CLASS<int>>& combos, WORD skillComboId);
// "0" .. "n - 1" for the n 16 x 16 symbols of the symbol sheet.
void MakeSymbolNumberList(std::vector<std::string>& texts);
// Party variables 1 to the end as "%03d %s".
void MakePartyValNameList(std::vector<std::string>& texts, const VECTOR_CLASS<cPtVal>& table);
