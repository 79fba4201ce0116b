/*
 * Rebuilds units from their database records while keeping level and experience, and picks the
 * skill they fight with. UpdateStatus sends enemies through extra steps for correction, AI skills
 * and difficulty; FinishFriendLoad does a similar rebuild for loaded friends. UpdateEnemyStatus
 * stores in each AI row the slot of its skill, and SelectMainSkill later reads those slots, so the
 * update has to come first.
 */
#include "game/rules/unit/unit_status.h"

#include "game/rules/party/cParty.h"
#include "game/rules/unit/acquired_skills.h"
#include "game/rules/unit/game_unit_build.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/random_name.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

namespace {

// The database record a unit was made from, or null (reported).
const cChara* DatabaseRecord(const cChara& unit) {
  const ProjectContext& project = CurrentProject();
  // The m_bEnemy flag, not the object's type, selects the database list.
  if (unit.m_bEnemy) {
    if (project.enemies && !IndexOutOfRange(unit.m_nNumber, project.enemies->count()))
      return &(*project.enemies)[static_cast<std::size_t>(unit.m_nNumber)];
  } else if (project.friends && !IndexOutOfRange(unit.m_nNumber, project.friends->count())) {
    return &(*project.friends)[static_cast<std::size_t>(unit.m_nNumber)];
  }
  WriteReport("UpdateStatus: %s record %d does not exist; unit kept", unit.m_bEnemy ? "enemy" : "friend",
              unit.m_nNumber);
  return nullptr;
}

void UpdateCharaStatus(cChara& unit) {
  int level = unit.m_nLevel;
  int exp = unit.m_nExp;
  // The name is drawn before the record is looked up, so it changes even when the record is
  // missing.
  if (unit.m_bRandomName) PickRandomName(unit);
  const cChara* record = DatabaseRecord(unit);
  if (!record) return;
  int scout = unit.m_bEnemy ? 0 : GameParty().GetScoutPower();
  // The rebuild works on the unit itself, so level and experience were saved above and are put
  // back before GameSetLevel applies them.
  GameInitFromRecord(unit, unit.m_bRandomGrowth, scout, 0, 0, *record, GameDrawOptions());
  unit.m_nLevel = level;
  unit.m_nExp = exp;
  GameSetLevel(unit, level, exp, 0, 0);
  RecoverAll(unit);
}

const cSkill* BattleSkillOf(const cBattleAI& ai) {
  const cSkill* skill = SkillAt(ai.m_nList, ai.m_nSkill);
  return skill && skill->IsAutoBattleSkill() ? skill : nullptr;
}

void UpdateEnemyStatus(cEnemy& unit) {
  UpdateCharaStatus(unit);
  const cSystem& system = CurrentSystem();
  unit.ScaleParams(system.m_nEnemyCorrection, 0);
  for (cBattleAI& ai : unit.m_BattleAI) {
    if (ai.m_nAction != 1 && ai.m_nAction != 2) continue;
    unit.AddSkill(ai.m_nList, ai.m_nSkill, 1);
    // The slot can be 0 for a skill that was not added, so the entry is compared with the row's
    // skill below.
    ai.m_nSlot = GetAcqSkillNum(unit, ai.m_nList, ai.m_nSkill);
    bool held = !IndexOutOfRange(ai.m_nList, unit.m_Slots.count()) &&
                !IndexOutOfRange(ai.m_nSlot, unit.m_Slots[static_cast<std::size_t>(ai.m_nList)].count()) &&
                unit.m_Slots[static_cast<std::size_t>(ai.m_nList)][static_cast<std::size_t>(ai.m_nSlot)].m_nSkill ==
                    ai.m_nSkill;
    // Clearing the number keeps the equipping loop below from choosing a row whose skill the unit
    // does not hold.
    if (!held) ai.m_nSkill = 0;
  }
  // The first action 1 row with a battle skill is equipped, so the order of the AI rows sets the
  // priority.
  if (IsEquipMode()) {
    for (const cBattleAI& ai : unit.m_BattleAI) {
      if (ai.m_nAction == 1 && ai.m_nSkill != 0 && BattleSkillOf(ai)) {
        EquipSkill(unit, ai.m_nList, ai.m_nSlot);
        break;
      }
    }
  }
  int difficulty = GameParty().GetDifficulty();
  for (int k = 0; k < kParamCount; ++k) {
    int& base = unit.m_Param[k].m_nValue;
    int step = difficulty * system.m_nDifficultyGain[k];
    // With difficulty 2 and a gain of 10 the step is 20: a base of 50 becomes 60 as a percentage,
    // or 70 as a plain amount.
    base += system.m_bDifficultyPercent ? ApplyPercent(base, step) : step;
  }
  unit.CalcParam();
  // UpdateCharaStatus already refilled the unit, but the values have changed since, so the current
  // ones are filled again.
  RecoverAll(unit);
}

void SelectFriendMainSkill(cChara& unit) {
  const cAcqSkill* equipped = GetEquipSkill(static_cast<const cChara&>(unit));
  // A friend's equipped skill is kept while it can be used, and nothing is chosen for a friend
  // without one.
  if (equipped && !CanUse(*equipped, unit.m_Param[1].m_nCurrent)) EquipClassSkill(unit);
}

void SelectEnemyMainSkill(cEnemy& unit) {
  int sp = unit.m_Param[1].m_nCurrent;
  for (const cBattleAI& ai : unit.m_BattleAI) {
    if (ai.m_nAction != 1 || !BattleSkillOf(ai)) continue;
    if (IndexOutOfRange(ai.m_nList, unit.m_Slots.count())) continue;
    const VECTOR_CLASS<cAcqSkill>& set = unit.m_Slots[static_cast<std::size_t>(ai.m_nList)];
    if (IndexOutOfRange(ai.m_nSlot, set.count())) continue;
    // Rows the enemy cannot pay for now are passed over, so a later row may win; if none is left,
    // the class's attack is tried.
    if (!CanUse(set[static_cast<std::size_t>(ai.m_nSlot)], sp)) continue;
    EquipSkill(unit, ai.m_nList, ai.m_nSlot);
    return;
  }
  EquipClassSkill(unit);
}

}  // namespace

void UpdateStatus(cChara& unit) {
  if (cEnemy* enemy = dynamic_cast<cEnemy*>(&unit)) {
    UpdateEnemyStatus(*enemy);
    return;
  }
  UpdateCharaStatus(unit);
}

void SelectMainSkill(cChara& unit) {
  if (!IsEquipMode()) return;
  if (cEnemy* enemy = dynamic_cast<cEnemy*>(&unit)) {
    SelectEnemyMainSkill(*enemy);
  } else if (dynamic_cast<cFriend*>(&unit)) {
    // A unit that is neither enemy nor friend keeps its equipment.
    SelectFriendMainSkill(unit);
  }
}

void FinishFriendLoad(cFriend& unit) {
  ValidateSkills(unit);
  // Until the database lists are loaded there is nothing to rebuild from, so the friend keeps its
  // loaded values after the skill check.
  if (!CharaListsLoaded()) return;
  const cChara* record = DatabaseRecord(unit);
  if (!record) return;
  int level = unit.m_nLevel;
  int exp = unit.m_nExp;
  GameInitFromRecord(unit, unit.m_bRandomGrowth, 0, 0, 1, *record, GameDrawOptions());
  unit.m_nLevel = level;
  unit.m_nExp = exp;
  GameSetLevel(unit, level, exp, 0, 1);
  RecoverAll(unit);
}

void PrepareFallen(cFriend& unit) {
  ForgetAllOnDeath(unit);
  RecoverAll(unit);
  // RecoverAll does not touch the down flag, so the unit ends up refilled yet still counts as
  // fallen, and IsOnMap answers 0 for it.
  unit.m_bDown = 1;
}
