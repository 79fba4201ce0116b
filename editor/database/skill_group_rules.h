#pragma once
// What the skill-group page and its category and slot dialogs decide, as plain functions over
// the records: row texts that keep category references inside the group, the category
// choices, and the enable rules read from the controls' states.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>
#include <vector>

class cAcqCond;
class cCateg;
class cSlot;

// Groups the skill database holds at most; categories and slots a group holds at most.
constexpr int kMaxSkillGroups = 16;
constexpr int kMaxGroupEntries = 99;

// "無制限" for a slot open to every category; otherwise "name " per condition. A condition
// naming a category the group does not have is set to category 0 first; with no categories at
// all its name is empty.
std::string SlotRowText(const VECTOR_CLASS<cCateg>& categories, cSlot& slot);

// The name of the condition's category, or an empty text when the group has no such category.
std::string AcqCondText(const VECTOR_CLASS<cCateg>& categories, const cAcqCond& cond);

// The category names in order; numbered "%d %s" from 1 when asked.
void MakeCategNameList(std::vector<std::string>& texts, const VECTOR_CLASS<cCateg>& categories, bool numbered);

// The state of the skill-group page's controls that the enable rules read.
struct SkillGroupControlState {
  bool reserve = false;          // check "スキルのリザーブが有効"
  bool senseInStatus = false;    // check "キャラのステータスウインドウにセンスを表示"
  int slotType = -1;             // the slot-type combo's selection, -1 for none
  bool menuShown[7] = {};        // the formation commands' checks
  bool confirmLearn = false;
  bool confirmForget = false;
};

// What is enabled. `slotControls` is -1 where the slot list and its buttons keep their state.
struct SkillGroupEnables {
  bool reserveSlots = false;
  bool statusLabel = false;
  int slotControls = -1;
  bool menuEdits[7] = {};
  bool learnEdits = false;
  bool forgetEdits = false;
};

SkillGroupEnables DecideSkillGroupEnables(const SkillGroupControlState& state);
