#pragma once
// The choice lists of enumerated record fields. Each list is a fixed array of texts ended by an
// empty entry, which is not offered; records store the index of the chosen entry, so the order
// of every list is part of the record files. Texts are CP932.

#include <cstddef>

// Event and page vocabulary.
extern const char* const TriggerTimingNames[24];
extern const char* const EventAreaNames[5];
extern const char* const EventTargetNames[7];
extern const char* const PresenceCondNames[3];
extern const char* const ComparisonNames[9];
extern const char* const OperatorNames[8];
extern const char* const VariableKindNames[3];
extern const char* const StatusOwnerNames[2];
extern const char* const StatusLeftNames[3];
extern const char* const OperandKindNames[5];
extern const char* const MessageAnchorNames[12];
extern const char* const MessageDurationNames[4];
extern const char* const MessageSizeNames[3];
extern const char* const FacePositionNames[10];
// A picture is anchored and kept on screen as a message is: the same two lists.
extern const char* const (&PictureAnchorNames)[12];
extern const char* const (&PictureDurationNames)[4];
extern const char* const CursorTargetNames[5];
extern const char* const WarpTargetNames[3];
extern const char* const ChipAreaNames[8];
extern const char* const ChipScopeNames[3];
extern const char* const RandomSkillModeNames[3];
extern const char* const SceneNames[6];

// Stage, world-map and test-play vocabulary.
extern const char* const EndCondTargetNames[6];
extern const char* const WorldEventKindNames[4];
extern const char* const AfterClearNames[4];
extern const char* const TestSkillModeNames[4];
extern const char* const TestSkillLevelNames[5];
extern const char* const TestTrainingNames[4];
extern const char* const MoveAIActionNames[4];
extern const char* const MoveAIRangeNames[4];
extern const char* const MoveAITargetNames[12];
extern const char* const MoveAIStatusNames[3];
extern const char* const CondJoinNames[3];

// Database vocabulary.
extern const char* const InflEffectNames[4];
extern const char* const BackDisplayNames[4];
extern const char* const LandEffectNames[3];
extern const char* const BattleAIActionNames[4];
extern const char* const BattleAISubjectNames[3];
extern const char* const StatusConditionNames[16];
extern const char* const EnemyTrainingNames[4];
extern const char* const SkillCostNames[3];
extern const char* const SkillKindNames[10];
extern const char* const SkillTargetNames[5];
extern const char* const SkillNoneChoice[2];
extern const char* const SlotLimitNames[4];
extern const char* const BattleCommandModeNames[3];
extern const char* const BattleTimeModeNames[3];
extern const char* const TurnOrderNames[3];

// The text of entry `index` of a choice list; "" for an index outside the list, so a stored
// index read from a file never reads past the table.
template <std::size_t N>
const char* ChoiceText(const char* const (&list)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? list[index] : "";
}

// The number of entries offered (those before the terminator).
template <std::size_t N>
int ChoiceCount(const char* const (&list)[N]) {
  int count = 0;
  while (static_cast<std::size_t>(count) < N && list[count][0] != '\0') ++count;
  return count;
}
