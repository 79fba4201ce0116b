#include "shared/records/event_act_limits.h"

#include "shared/records/ProjectContext.h"
#include "shared/records/cEventAct.h"
#include "shared/records/record_checks.h"
#include "shared/vocabulary/event_action_kinds.h"

namespace {

using LimitRoutine = void (*)(VECTOR_CLASS<int>&, const ProjectContext&);

// Bounds are inclusive and signed. A value below `low` becomes `low`; otherwise one above
// `high` becomes `high`. With a list of at most one entry a range from 1 ends below its start:
// values below 1 then become 1 and every other value the upper bound.
void ClampParam(VECTOR_CLASS<int>& p, int index, int low, int high) {
  if (index >= p.count()) return;
  int& value = p[static_cast<std::size_t>(index)];
  if (value < low)
    value = low;
  else if (value > high)
    value = high;
}

void LimitPicture(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 0, 0, c.pictureCount - 1);
}

void LimitCursor(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 1, 1, c.stageGroupCount - 1);
  ClampParam(p, 2, 0, c.stageWidth - 1);
  ClampParam(p, 3, 0, c.stageHeight - 1);
}

void LimitWarp(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 1, 0, c.stageWidth - 1);
  ClampParam(p, 2, 0, c.stageHeight - 1);
}

void LimitPlaceFriend(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 0, 1, c.friendCount - 1);
  ClampParam(p, 3, 0, c.stageWidth - 1);
  ClampParam(p, 4, 0, c.stageHeight - 1);
}

void LimitStartGroup(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 0, 1, c.stageGroupCount - 1);
}

void LimitMapChip(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 2, 0, c.landCount - 1);
  ClampParam(p, 3, 0, c.landCount - 1);
  ClampParam(p, 4, 1, c.stageGroupCount - 1);
}

void LimitNothing(VECTOR_CLASS<int>&, const ProjectContext&) {}

void LimitSound(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 0, 1, c.soundCount - 1);
}

void LimitBgm(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 1, 1, c.bgmCount - 1);
}

int SkillCountOf(const ProjectContext& c, int list) {
  return IndexOutOfRange(list, c.skillCounts.count()) ? 0 : c.skillCounts[static_cast<std::size_t>(list)];
}

// Parameter 0 a skill list, parameter 1 a skill of it.
void LimitSkillRef(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  if (p.count() < 2) return;
  if (IndexOutOfRange(p[0], c.skillCounts.count())) {
    p[0] = 0;
    p[1] = 1;
  }
  if (IndexOutOfRange(p[1], SkillCountOf(c, p[0]))) p[1] = 1;
}

void LimitRandomSkill(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  if (p.count() >= 1 && IndexOutOfRange(p[0], c.skillCounts.count())) p[0] = 0;
}

void LimitFriend(VECTOR_CLASS<int>& p, const ProjectContext& c) {
  ClampParam(p, 0, 1, c.friendCount - 1);
}

const LimitRoutine kLimits[kEventActionKindCount] = {
    nullptr,           // 0
    nullptr,           // 1 message
    LimitPicture,      // 2
    nullptr,           // 3 wait
    LimitCursor,       // 4
    LimitWarp,         // 5
    nullptr,           // 6 enemy group
    nullptr,           // 7 enemy copy
    LimitPlaceFriend,  // 8
    LimitStartGroup,   // 9
    nullptr,           // 10 event variable
    nullptr,           // 11 common variable
    LimitMapChip,      // 12
    LimitNothing,      // 13 event graphic
    LimitSound,        // 14
    LimitBgm,          // 15
    LimitNothing,      // 16 status
    nullptr,           // 17 money
    LimitSkillRef,     // 18
    LimitSkillRef,     // 19
    LimitSkillRef,     // 20
    LimitRandomSkill,  // 21
    LimitFriend,       // 22
    LimitFriend,       // 23
    nullptr,           // 24 stage clear
    nullptr,           // 25 game over
    nullptr,           // 26 retreat
};

}  // namespace

void ApplyEventActLimits(cEventAct& action) {
  if (IndexOutOfRange(action.m_nKind, kEventActionKindCount)) return;
  LimitRoutine routine = kLimits[action.m_nKind];
  if (routine) routine(action.m_Params, CurrentProject());
}
