#pragma once
// What the skill editor decides from its controls, as a plain function: which controls are
// enabled for the skill's kind and resource type, which checks a kind clears, and the target
// that the kind implies.

#include "platform/core/win_types.h"

#include <map>
#include <set>

// The controls' states that the rules read.
struct SkillControlState {
  int kind = 0;          // the kind combo's choice; none counts as 0
  int resourceType = 0;  // 0 costs SP, 1 limited uses
  bool unlimited = false;
  bool sortNumber = false;
  bool followCompati = false;
  bool followElem = false;
  bool followHit = false;
  bool followEffect = false;
};

struct SkillEnables {
  std::map<WORD, bool> enabled;  // every control the rules decide, by id
  std::set<WORD> cleared;        // checks that are unticked as well
  int target = 0;                // "自分", "相手", "時間", "地形"
};

SkillEnables DecideSkillEnables(const SkillControlState& state);

// The element of the effect-animation list that the effect preview plays for `number` (the
// effect-animation combo's choice, item index + 1): a number outside the list is clamped to its
// first or last element, so the preview never reads past the list; -1 for an empty list.
int PreviewEffectAnimIndex(int number, int count);
