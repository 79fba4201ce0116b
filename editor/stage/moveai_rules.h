#pragma once
// What the move-AI entry dialog offers and enables, as plain functions over the records.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>
#include <vector>

class cGroupPos;
class cMoveAI;
class cSkillList;

// Position groups with this many cells or more are no destination.
constexpr int kMaxDestinationCells = 5;

struct MoveAIChoices {
  std::vector<std::string> texts;
  std::vector<int> values;
};

// The recovery skills (kind 2) of a skill group, from skill 1 on: "%d %s", value = skill number.
MoveAIChoices RecoverySkillChoices(const cSkillList& group);
// Position groups from 1 on holding fewer than five cells: "%d %s", value = group index.
MoveAIChoices DestinationChoices(const VECTOR_CLASS<cGroupPos>& groups);

// Which of the entry dialog's controls are enabled, from the ticks and choices shown.
struct MoveAIEnabling {
  bool destination = false;
  bool skill = false;
  bool conditions = false;  // the four condition ticks, the judge and the latch
  bool status = false;      // status kind, value, comparison and percent
  bool variable = false;    // variable, rename, value and comparison
};
MoveAIEnabling MoveAIEnablingOf(const cMoveAI& shown);
