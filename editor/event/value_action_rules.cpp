/*
 * Holds the plain decisions behind the status, sound and skill dialogs. WriteNewActionDefaults
 * picks start values by the action's kind number and writes them through Set. StatusStates and
 * StatusInitialEventRefusal both read one StatusChoice, the first turning it into enabled flags,
 * the second into a message or null. Neither keeps state between calls.
 */
#include "editor/event/value_action_rules.h"

#include "shared/records/cEventAct.h"

#include <initializer_list>
#include <utility>

namespace {

// A slot number at or past the action's count is skipped and nothing grows: a kind 19 action
// holding two slots gets slots 0 and 1, without slot 2.
void Set(cEventAct& act, std::initializer_list<std::pair<int, int>> slots) {
  for (const auto& slot : slots)
    if (slot.first < act.m_Params.count()) act.m_Params[static_cast<std::size_t>(slot.first)] = slot.second;
}

}  // namespace

void WriteNewActionDefaults(cEventAct& act) {
  switch (act.m_nKind) {
    case 11: Set(act, {{0, 1}}); break;                            // common variable 001
    case 14: Set(act, {{0, 1}}); break;                            // sound 1
    case 16: Set(act, {{2, 1}, {11, 1}}); break;                   // both common variables at 001
    case 18: Set(act, {{0, 0}, {1, 1}}); break;                    // list 0, its skill 1
    case 19: Set(act, {{0, 0}, {1, 1}, {2, 1}}); break;            // one of skill 1
    case 20: Set(act, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}); break;    // unlimited
    case 21: Set(act, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}); break;
    case 22: Set(act, {{0, 1}}); break;
    case 23: Set(act, {{0, 1}, {1, 1}}); break;
    default: break;
  }
}

StatusControlStates StatusStates(const StatusChoice& choice) {
  StatusControlStates on;
  on.leftOwner = on.leftStatus = choice.leftKind == 0;
  on.leftVarKind = choice.leftKind == 1;
  on.leftCommon = choice.leftKind == 1 && choice.leftVarKind == 0;
  on.constant = choice.rightKind == 0;
  on.random = choice.rightKind == 1;
  on.rightStatus = choice.rightKind == 2;
  on.rightVarKind = choice.rightKind == 3;
  on.rightCommon = choice.rightKind == 3 && choice.rightVarKind == 0;
  return on;
}

const char* StatusInitialEventRefusal(const StatusChoice& choice) {
  // An owner counts only while its side is a status, so leftOwner 0 under leftKind 1 does not
  // refuse. If both refusals apply, this message wins.
  if ((choice.leftKind == 0 && choice.leftOwner == 0) || (choice.rightKind == 2 && choice.rightOwner == 0))
    return "初期イベントではキャラのステータスは利用できません！";
  if ((choice.leftKind == 1 && choice.leftVarKind == 1) || (choice.rightKind == 3 && choice.rightVarKind == 1))
    return "初期イベントではイベント変数は利用できません！";
  return nullptr;
}
