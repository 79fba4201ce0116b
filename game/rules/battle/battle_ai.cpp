// cBattle: the battle AI's choice of an action.

#include "game/rules/battle/cBattle.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/party/cHasSkill.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cBattleAICond.h"
#include "shared/records/cChara.h"
#include "shared/records/cSkillList.h"
#include "shared/records/reference_counts.h"

#include <cstdint>
#include <vector>

namespace {

// The actor's held skill at (list, position), or null.
cAcqSkill* HeldAt(cBattleChara& unit, int list, int position) {
  if (IndexOutOfRange(list, unit.m_Slots.count())) return nullptr;
  VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(list)];
  return IndexOutOfRange(position, set.count()) ? nullptr : &set[static_cast<std::size_t>(position)];
}

// value * 100 / maximum, 0 (reported) for a maximum of 0.
int PercentOf(int value, int maximum, const char* what) {
  if (maximum == 0) {
    WriteReport("battle AI: %s has a maximum of 0, its share is taken as 0", what);
    return 0;
  }
  // The product is widened to 64 bits so large values cannot overflow, and the division drops the
  // fraction: 2 of 3 gives 66.
  return static_cast<int>(static_cast<std::int64_t>(value) * 100 / maximum);
}

}  // namespace

bool cBattle::IsQuickSkill(int action, int skillList, int skill) {
  if (action != kActSkill && action != kActQuick) return false;
  const cSkill* record = SkillAt(skillList, skill);
  return record && record->m_bBattleQuick;
}

// Skill number 0 means an empty entry. The flag tested depends on `quick`, so one skill may pass
// as a quick action and fail as an ordinary one; CanUse then decides against the unit's current
// second parameter.
bool cBattle::CanUseInBattle(const cBattleChara& unit, const cAcqSkill& entry, int quick) {
  const cSkill* skill = HeldSkill(entry);
  if (entry.m_nSkill == 0 || !skill) return false;
  if (!(quick ? skill->m_bBattleQuick : skill->m_bBattleSkill)) return false;
  return CanUse(entry, unit.m_Param[1].m_nCurrent) != 0;
}

bool cBattle::CanUseStockInBattle(const cBattleChara& unit, const cHasSkill& entry) {
  const cSkill* skill = SkillAt(entry.m_nList, entry.m_nSkill);
  if (entry.m_nSkill == 0 || !skill || !skill->m_bBattleStock || !entry.IsValid()) return false;
  const cSkillList* list = SkillListAt(entry.m_nList);
  // Only a list that demands learning ties stock use to the character; a unit without a character
  // skips this test and may use the entry.
  if (list && list->m_bStockNeedsLearn && unit.m_pChara)
    return unit.m_pChara->CanLearnSkill(entry.m_nList, entry.m_nSkill, 1) != 0;
  return true;
}

// The conditions are joined by "and", so an empty list passes. `value` lives outside the loop
// because a property outside 0 to 14 compares again what the condition before it read, or 0 when
// it comes first.
bool cBattle::CheckAIConditions(const cBattleChara& actor, const VECTOR_CLASS<cBattleAICond>& conditions,
                                const cBattleChara& target) const {
  (void)actor;
  (void)target;
  int value = 0;
  for (const cBattleAICond& condition : conditions) {
    int item = condition.m_nProperty;
    if (item < 0 || item > 14) {
      // compares what the previous condition read
    } else if (item <= 12) {
      // A condition with another subject is skipped, which counts as met. Subject 0 is unit B and
      // 1 is unit A, whichever of them is acting.
      if (condition.m_nSubject != 0 && condition.m_nSubject != 1) continue;
      const cBattleChara& subject = condition.m_nSubject == 0 ? m_UnitB : m_UnitA;
      if (item <= 8) {
        const cParam& param = subject.m_Param[item];
        value = condition.m_bPercent ? PercentOf(param.m_nCurrent, param.m_nValue, "a parameter") : param.m_nCurrent;
      } else if (item == 9) {
        value = subject.m_nClass;
      } else if (item == 10) {
        value = subject.m_pChara ? subject.m_pChara->m_nLevel : 0;
      } else if (item == 11) {
        value = subject.m_nTurn;
      } else {
        value = 0;
        // Counts the actions still open in the unit's action-time list, not those already done.
        for (const cActTimeInfo& entry : subject.m_ActTime) value += entry.m_bDone ? 0 : 1;
      }
    } else if (item == 13) {
      value = condition.m_bPercent ? PercentOf(m_nSlot, m_nLength, "the battle time") : m_nSlot;
    } else if (item == 14) {
      // Conditions number the terrains from 1, so index 0 compares as 1.
      value = m_nTerrain + 1;
    }
    if (!CompareValue(value, condition.m_nValue, condition.m_nCompare)) return false;
  }
  return true;
}

// Filters the actor's entries, keeps those of the highest priority level, then draws one by
// weight. On 0 the action fields keep their old values, except m_pAcqSkill, which is already
// cleared; AIChoose supplies the fallback.
int cBattle::AISelect(cBattleChara& actor, cBattleChara& target, int quickPass) {
  m_pAcqSkill = nullptr;
  std::vector<const cBattleAI*> candidates;
  int best = 0;
  for (const cBattleAI& entry : actor.m_BattleAI) {
    if (quickPass ? entry.m_nAction != kActQuick : entry.m_nAction == kActQuick) continue;
    if (!CheckAIConditions(actor, entry.m_Conds, target)) continue;
    if (entry.m_nAction == kActSkill || entry.m_nAction == kActQuick) {
      const cSkill* skill = SkillAt(entry.m_nList, entry.m_nSkill);
      if (!skill || skill->m_nKind == kKindWeapon || skill->m_nKind == kKindArmour) continue;
      // The check runs on a temporary entry so that a skill the actor does not hold at that slot
      // can still be tested, with 0 uses.
      cAcqSkill temporary;
      temporary.m_nList = entry.m_nList;
      temporary.m_nSkill = entry.m_nSkill;
      const cAcqSkill* held = HeldAt(actor, entry.m_nList, entry.m_nSlot);
      temporary.m_nUses = held ? held->m_nUses : 0;
      bool quick = entry.m_nAction == kActQuick && IsQuickSkill(kActQuick, entry.m_nList, entry.m_nSkill);
      if (!CanUseInBattle(actor, temporary, quick)) continue;
    }
    candidates.push_back(&entry);
    // `best` starts at 0, so entries with a negative level are dropped below even when nothing
    // else qualifies.
    if (entry.m_nPriorityLevel > best) best = entry.m_nPriorityLevel;
  }
  std::vector<const cBattleAI*> kept;
  std::int64_t sum = 0;
  for (const cBattleAI* entry : candidates) {
    if (entry->m_nPriorityLevel != best) continue;
    kept.push_back(entry);
    sum += entry->m_nPriorityValue;
  }
  // Also keeps the modulo below from dividing by 0.
  if (kept.empty() || sum <= 0) return 0;
  // The draw over cumulative weights: the same choice as a table holding each candidate as
  // often as its weight, without building the table.
  std::int64_t r = crt::rand() % sum;
  const cBattleAI* chosen = kept.back();
  std::int64_t cumulative = 0;
  for (const cBattleAI* entry : kept) {
    // Example: weights 30 and 70 give a sum of 100; a draw of 29 takes the first entry, while 30
    // is not below 30 and goes on to the second.
    if (entry->m_nPriorityValue <= 0) continue;
    cumulative += entry->m_nPriorityValue;
    if (r < cumulative) {
      chosen = entry;
      break;
    }
  }
  m_nAction = chosen->m_nAction;
  m_nSkillList = chosen->m_nList;
  m_nSkill = chosen->m_nSkill;
  m_nExtra = 0;
  m_pStock = nullptr;
  m_pAcqSkill = m_nAction == kActAttack ? nullptr : HeldAt(actor, chosen->m_nList, chosen->m_nSlot);
  return 1;
}

// Outside equip mode the quick entries are tried first, once until BeginAction clears
// m_bQuickUsed; the next call then goes straight to the ordinary entries. When none of those
// qualifies, the unit makes a plain attack.
void cBattle::AIChoose(cBattleChara& actor, cBattleChara& target) {
  m_pStock = nullptr;
  m_bQuick = 0;
  if (!IsEquipMode()) {
    if (!actor.m_bQuickUsed && AISelect(actor, target, 1)) {
      actor.m_bQuickUsed = 1;
      m_bQuick = 1;
      return;
    }
    if (!AISelect(actor, target, 0)) {
      m_nSkill = 0;
      m_nAction = kActAttack;
      m_nExtra = 0;
      m_pAcqSkill = nullptr;
    }
    return;
  }
  // In equip mode the AI entries are not consulted: the unit uses its equipped skill, or does
  // nothing when that cannot be used.
  const cAcqSkill* equipped = actor.GetEquipSkill();
  if (equipped && CanUseInBattle(actor, *equipped, 0)) {
    m_nAction = kActSkill;
    m_pAcqSkill = const_cast<cAcqSkill*>(equipped);
    m_nSkillList = equipped->m_nList;
    m_nSkill = equipped->m_nSkill;
  } else {
    m_nSkill = 0;
    m_nAction = kActNone;
    m_pAcqSkill = nullptr;
  }
  m_nExtra = 0;
}
