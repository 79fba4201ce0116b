// The enemy's decisions on its turn: which move-AI entry applies, which unit or position it goes
// for, the cell it moves to, and what it does there. Attacks are rated with the battle's own
// calculation.

#include "game/rules/map/cMapState.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/battle/cBattle.h"
#include "game/rules/battle/cBattleCalc.h"
#include "game/rules/battle/cBattleChara.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/combat_values.h"
#include "game/rules/unit/game_unit_rules.h"
#include "game/rules/unit/unit_equipment.h"
#include "game/rules/unit/unit_status.h"
#include "platform/sys/crt_rand.h"
#include "shared/log/report_log.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cGroupPos.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAI.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSystem.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

#include <algorithm>

namespace {

// Costs are subtracted from this so that the cheaper path gets the higher score: a cost of 13
// scores 999986, a cost of 40 scores 999959.
constexpr int kNear = 999999;

// For units, kRangeAction tests m_AttackReach and kRangeAround tests m_TargetRange; for
// destination cells, kRangeAction tests m_MoveRange instead. kRangeMap adds no test to the reach
// region.
enum Range { kRangeMap = 0, kRangeAction = 1, kRangeAround = 2 };
enum Action { kWait = 0, kBattle = 1, kRecover = 2 };

// An invalid number is logged and counts as 0, so the condition is still compared, with 0, rather
// than skipped.
int CommonValue(int number) {
  const VECTOR_CLASS<int>& values = GameParty().m_CommonValues;
  if (number < 0 || number >= values.count()) {
    WriteReport("move AI: common variable %d does not exist (%d variables)", number, values.count());
    return 0;
  }
  return values[static_cast<std::size_t>(number)];
}

// The skill of the rating outside equipment mode: a new skill's defaults with the kind, a hit
// rate of 100, power 0 and 100 percent.
cSkill RatingSkill(int kind) {
  cSkill skill;
  skill.m_nKind = kind;
  skill.m_nHitRate = 100;
  skill.m_nEffectValue = 0;
  skill.m_nDamageRate = 100;
  return skill;
}

// Caps at 1, so a rate of 150 percent counts as a certainty; 85 gives 0.85. There is no lower cap.
double Fraction(int percent) { return std::min(percent / 100.0, 1.0); }

// One attack as the enemy AI rates it: damage, and hit and critical chances as fractions.
struct AttackRating {
  double damage = 0;
  double hit = 0;
  double critical = 0;
};

// A rating skill of `skillKind` from the battle units' attack (or magic) against defence (or
// resistance) and skill against reaction.
AttackRating RateWithSkill(const cBattleChara& self, const cBattleChara& other, int skillKind) {
  cSkill skill = RatingSkill(skillKind);
  int attack = skillKind == kKindPhysical ? 2 : 4;
  int defence = skillKind == kKindPhysical ? 3 : 5;
  int userSkill = self.m_Param[6].m_nCurrent;
  int reaction = other.m_Param[7].m_nCurrent;
  AttackRating rating;
  rating.damage = CalcDamageValue(self.m_Param[attack].m_nCurrent, other.m_Param[defence].m_nCurrent, skill);
  rating.hit = Fraction(CalcHitValue(skill.m_nHitRate, userSkill, reaction, skill));
  rating.critical = Fraction(CalcCriticalValue(skill.m_nCriticalRate, userSkill, reaction, skill));
  return rating;
}

// Outside equipment mode: kind 1 physical, 2 magic, 3 either (both: the damage is their mean,
// the magic part after the target's attribute resistance, with the physical chances).
bool RateUnequipped(const cEnemy& unit, const cChara& target, const cBattleChara& self,
                    const cBattleChara& other, int terrain, int kind, AttackRating* out) {
  bool physical = HasPhysicalAttack(unit) != 0;
  bool magic = HasMagicAttack(unit) != 0;
  if ((kind == 1 && !physical) || (kind == 2 && !magic) || (kind == 3 && !physical && !magic))
    return false;
  // A unit with only magic is rated by magic alone under kind 3; its damage is not halved, because
  // the mean below is taken only when both attacks exist.
  if (kind == 2 || (kind == 3 && !physical)) {
    *out = RateWithSkill(self, other, kKindMagic);
    return true;
  }
  *out = RateWithSkill(self, other, kKindPhysical);
  if (kind == 3 && magic) {
    int attribute = RatingSkill(kKindMagic).m_nAttribute;
    int magicDamage = static_cast<int>(RateWithSkill(self, other, kKindMagic).damage);
    magicDamage = ApplyAttributeRate(magicDamage, attribute, GetAttributeResist(target, attribute), terrain);
    // Both parts are cut to whole numbers before the mean and the division truncates: 30 physical
    // and 21 magic give 25. The hit and critical chances of the physical rating stay in *out.
    out->damage = (static_cast<int>(out->damage) + magicDamage) / 2;
  }
  return true;
}

// In equipment mode: the equipped skill, which U must be able to pay for.
bool RateEquipped(cBattleChara& self, cBattleChara& other, int terrain, AttackRating* out) {
  // The entry's kind plays no part here: the equipped skill alone decides the rating. *out is left
  // untouched on failure, so the caller must look at the result first.
  const cAcqSkill* equipped = self.GetEquipSkill();
  if (!equipped || !HeldSkill(*equipped) || !CanUse(*equipped, self.m_Param[1].m_nCurrent)) return false;
  cBattleCalc calc;
  calc.Setup(&self, &other, &self, &other, terrain, kActSkill, 0, self.GetEquipSkillListNum(), equipped->m_nSkill, 0);
  out->damage = calc.m_nChange;
  out->hit = Fraction(calc.m_nHitRate);
  out->critical = Fraction(calc.m_nCritical);
  return true;
}

}  // namespace

// ChooseAction and its helpers read the reach, move, attack and target ranges without computing
// them, so the ranges must be current for this unit and its present cell before a choice is made.
void cMapState::PrepareEnemyRanges(cChara& unit) {
  SelectMainSkill(unit);
  CalcReachRegion(unit, unit.m_nX, unit.m_nY);
  CalcMoveRange(unit, unit.m_nX, unit.m_nY);
  CalcAttackReach(unit, unit.m_nX, unit.m_nY);
  CalcTargetRange(unit, unit.m_nX, unit.m_nY, 1);
}

// Joins the enabled conditions by "any" (m_nJudge 1) or "all" (any other value) and stops at the
// first one that settles the answer. With no condition enabled, "all" gives true and "any" gives
// false.
bool cMapState::EvaluateConditions(const cEnemy& unit, cMoveAI& entry) const {
  const bool any = entry.m_nJudge == 1;
  // Returns true once the outcome is settled and then puts it in *result: a true condition settles
  // "any", a false one settles "all". Otherwise the next condition must be looked at.
  auto decide = [&](bool holds, bool* result) {
    if (any && holds) {
      *result = true;
      return true;
    }
    if (!any && !holds) {
      *result = false;
      return true;
    }
    return false;
  };
  bool result = false;
  if (entry.m_bCondGroupRange) {
    bool holds = false;
    // A unit without a group gets group 0, which the test below rejects, so the condition counts
    // as false; under "all" that rules the entry out.
    int group = unit.m_bGroup ? unit.m_nGroup : 0;
    if (group > 0 && group < static_cast<int>(m_GroupRange.size())) {
      const Grid& range = m_GroupRange[static_cast<std::size_t>(group)];
      for (std::size_t c = 0; c < range.size() && c < m_UnitGrid.size() && !holds; ++c) {
        const cChara* there = m_UnitGrid[c];
        // Only a unit of the other side that is on the map counts; the enemy's own units inside
        // the range do not trigger the entry.
        holds = range[c] && there && !there->m_bEnemy && ::IsOnMap(*there);
      }
    }
    if (decide(holds, &result)) return result;
  }
  if (entry.m_bCondMoved && decide(unit.m_bHasMoved != 0, &result)) return result;
  if (entry.m_bCondStatus) {
    const cParam& param = unit.m_Param[entry.m_nStatusProperty == 1 ? 1 : 0];
    int value = param.m_nCurrent;
    if (entry.m_bStatusPercent) {
      // A maximum of 0 would divide by zero, so the percentage is taken as 0 and still compared.
      if (param.m_nValue == 0) {
        WriteReport("move AI: %s has a maximum of 0; the percentage counts 0", unit.m_strName.c_str());
        value = 0;
      } else {
        // Multiplied before dividing, in long long so that the product cannot overflow an int; the
        // result is cut off: 7 of 20 gives 35, 1 of 3 gives 33.
        value = static_cast<int>(static_cast<long long>(param.m_nCurrent) * 100 / param.m_nValue);
      }
    }
    if (decide(CompareValue(value, entry.m_nStatusValue, entry.m_nStatusCompare) != 0, &result))
      return result;
  }
  if (entry.m_bCondVariable &&
      decide(CompareValue(CommonValue(entry.m_nVariable), entry.m_nVariableValue,
                          entry.m_nVariableCompare) != 0,
             &result))
    return result;
  // "all": nothing was false; "any": nothing was true.
  return !any;
}

bool cMapState::CanUseEntrySkill(cEnemy& unit, const cMoveAI& entry) const {
  int position = GetAcqSkillNum(unit, entry.m_nList, entry.m_nSkill);
  if (entry.m_nList < 0 || entry.m_nList >= unit.m_Slots.count()) return false;
  const VECTOR_CLASS<cAcqSkill>& slots = unit.m_Slots[static_cast<std::size_t>(entry.m_nList)];
  if (position < 0 || position >= slots.count()) return false;
  const cAcqSkill& held = slots[static_cast<std::size_t>(position)];
  // The slot must really hold the entry's skill; a position that leads to a different skill counts
  // as not having it.
  return held.m_nSkill == entry.m_nSkill && CanUseMapSkill(unit, held);
}

// Entries are tried in list order and the first that yields a valid choice wins, so their order is
// their priority. A null result does not mean failure: entries that only move also return null,
// and m_nAIAction tells what to do next.
cChara* cMapState::ChooseAction(cEnemy& unit) {
  cChara* target = nullptr;
  bool chosen = false;
  for (cMoveAI& entry : unit.m_MoveAI) {
    // A latching entry whose conditions held once is not evaluated again; it stays eligible even
    // when they have since become false.
    if (entry.m_bHasConds && !(entry.m_bCondLatch && entry.m_bCondMet) &&
        !EvaluateConditions(unit, entry))
      continue;
    // Set before the skill and target are checked, so an entry latches even when it then finds
    // nothing to do.
    entry.m_bCondMet = 1;
    if (entry.m_nAction == kRecover && !CanUseEntrySkill(unit, entry)) continue;
    if (entry.m_nTarget < 0 || entry.m_nTarget > 10) continue;
    cChara* found = nullptr;
    bool ok;
    if (entry.m_nTarget <= 6)
      ok = ChooseFriendTarget(unit, entry, &found);
    else if (entry.m_nTarget <= 9)
      ok = ChooseEnemyTarget(unit, entry, &found);
    else
      ok = ChooseDestinationTarget(unit, entry, &found);
    // The choosers have set the unit's destination by now; found stays null when the entry only
    // moves.
    if (ok) {
      m_nAIAction = entry.m_nAction;
      target = found;
      chosen = true;
      break;
    }
  }
  if (!chosen) {
    // An entry that failed after HeadFor may have left a destination behind, so the unit's own
    // cell is put back and it stays where it is.
    m_nAIAction = kWait;
    unit.m_nTargetX = unit.m_nX;
    unit.m_nTargetY = unit.m_nY;
    return nullptr;
  }
  // Read by the m_bCondMoved condition in later evaluations. It records that an entry was chosen,
  // even if the destination turns out to be the unit's own cell.
  unit.m_bHasMoved = 1;
  return target;
}

// The reach region is required for each range setting; the action and around ranges only narrow it
// further.
bool cMapState::PassesRangeFilter(const cChara& candidate, const cMoveAI& entry) const {
  if (entry.m_nRange == kRangeAction && !IsUnitOnGrid(candidate, m_AttackReach)) return false;
  if (entry.m_nRange == kRangeAround && !IsUnitOnGrid(candidate, m_TargetRange)) return false;
  return IsUnitOnGrid(candidate, m_ReachRegion);
}

// Computes the path cost toward the goal and the cell to move to; false when U's cell is not
// reached from the goal.
bool cMapState::HeadFor(cEnemy& unit, int gx, int gy) {
  // The search starts at the goal and has the unit's cell as its target, hence the order of the
  // arguments. ChooseDestination reuses this query, so it must follow with the same unit and goal.
  if (!CalcPathCost(unit, unit.m_nX, unit.m_nY, gx, gy)) return false;
  ChooseDestination(unit, unit.m_nX, unit.m_nY, gx, gy);
  return true;
}

// damage x hit x (critical + 1) x actions - the target's HP, with the battle's calculation;
// *usable false when U has no attack the kind asks for.
int cMapState::EffectivenessScore(cEnemy& unit, cChara& target, int kind, bool* usable) {
  *usable = false;
  // Both sides are rated on the terrain of the target's cell, the same cell ApplyAIAction uses for
  // the real battle.
  int terrain = ChipAt(target.m_nX, target.m_nY);
  cBattle battle;
  battle.m_nTerrain = terrain;
  cBattleChara& self = battle.m_UnitA;
  cBattleChara& other = battle.m_UnitB;
  self.SetChara(unit);
  other.SetChara(target);
  self.m_bEnemy = 1;
  other.m_bEnemy = 0;
  self.m_nSlot = kSlotA;
  other.m_nSlot = kSlotB;
  const cLand* land = battle.Terrain();
  // Land effects must be applied before the rating, which reads the parameters of both battle
  // units.
  self.ApplyLandEffect(land, nullptr);
  other.ApplyLandEffect(land, nullptr);
  AttackRating rating;
  bool rated = IsEquipMode() ? RateEquipped(self, other, terrain, &rating)
                             : RateUnequipped(unit, target, self, other, terrain, kind, &rating);
  if (!rated) return 0;
  int length = 0;
  battle.MakeActTimeList(self, other, 0, &length, 0);
  double actions = self.m_ActTime.count();
  *usable = true;
  // For damage 40, hit 0.9, critical 0.1, 2 actions and 60 HP: 40 x 0.9 x 1.1 x 2 = 79.2, less 60
  // gives 19. A positive score means the expected damage exceeds the target's HP.
  return TruncToInt(rating.damage * rating.hit * (rating.critical + 1) * actions - target.m_Param[0].m_nCurrent);
}

bool cMapState::ChooseFriendTarget(cEnemy& unit, const cMoveAI& entry, cChara** target) {
  *target = nullptr;
  // Low enough for negative scores to win, as targets 1 to 4 can produce them. The comparison is
  // strict, so the first candidate in list order keeps a tie.
  int best = -100000;
  cChara* chosen = nullptr;
  bool needsAttack = IsEquipMode() && entry.m_nAction == kBattle;
  for (cChara* candidate : m_FriendList) {
    if (!IsUnitOnMap(candidate) || !PassesRangeFilter(*candidate, entry)) continue;
    if (needsAttack && !HasPhysicalAttack(unit) && !HasMagicAttack(unit)) continue;
    int score;
    switch (entry.m_nTarget) {
      case 0: {
        int ax, ay;
        int rc = ApproachCost(unit, unit.m_nX, unit.m_nY, candidate->m_nX, candidate->m_nY, &ax, &ay);
        if (rc == -1) continue;
        // ApproachCost adds 100000 when the target itself cannot be reached, so such a candidate
        // ranks below those with an ordinary direct path.
        score = kNear - rc;
        break;
      }
      case 1:
      case 2:
      case 3: {
        bool usable = false;
        // Targets 1, 2 and 3 double as the attack kind: physical, magic or either.
        score = EffectivenessScore(unit, *candidate, entry.m_nTarget, &usable);
        if (!usable) continue;
        break;
      }
      case 4:
        // Negated so that the lowest HP wins: 12 HP scores -12 and beats 30 HP at -30.
        score = -candidate->m_Param[0].m_nCurrent;
        break;
      case 5:
        // The leader is taken without a score, and the continue keeps the comparison below from
        // running with score unset.
        if (candidate->m_bLeader) chosen = candidate;
        continue;
      default:
        // Each candidate draws a number from 0 to 10000 and the highest draw wins.
        score = crt::rand() % 10001;
        break;
    }
    if (score > best) {
      best = score;
      chosen = candidate;
    }
  }
  if (!chosen || !HeadFor(unit, chosen->m_nX, chosen->m_nY)) return false;
  // A waiting entry succeeds with *target null: the unit heads for the chosen one but does not act
  // on it.
  if (entry.m_nAction == kWait) return true;
  if (entry.m_nAction != kBattle) return false;
  const Grid& reach = entry.m_nRange == kRangeAround ? m_TargetRange : m_AttackReach;
  // Being able to walk toward the target is not enough for a battle; out of reach, the entry fails
  // and ChooseAction tries the next one.
  if (!IsUnitOnGrid(*chosen, reach)) return false;
  *target = chosen;
  return true;
}

bool cMapState::ChooseEnemyTarget(cEnemy& unit, const cMoveAI& entry, cChara** target) {
  *target = nullptr;
  int best = -10000;
  cChara* chosen = nullptr;
  int bestAx = -1, bestAy = -1;
  for (cChara* candidate : m_EnemyList) {
    if (!IsUnitOnMap(candidate) || !PassesRangeFilter(*candidate, entry)) continue;
    if (entry.m_nTarget == 7) {
      // The unit would otherwise be its own nearest ally.
      if (candidate == &unit) continue;
      int ax, ay;
      int rc = ApproachCost(unit, unit.m_nX, unit.m_nY, candidate->m_nX, candidate->m_nY, &ax, &ay);
      if (rc == -1) continue;
      if (kNear - rc > best) {
        best = kNear - rc;
        chosen = candidate;
        bestAx = ax;
        bestAy = ay;
      }
    } else if (entry.m_nTarget == 8) {
      // Ranks by HP lost, not by HP left: 35 of 80 gives 45. Unhurt units are passed over, and the
      // unit itself may be chosen.
      int d = candidate->m_Param[0].m_nValue - candidate->m_Param[0].m_nCurrent;
      if (d > 0 && d > best) {
        best = d;
        chosen = candidate;
      }
    } else if (candidate == &unit) {
      chosen = candidate;
    }
  }
  if (!chosen) return false;
  int gx = chosen->m_nX, gy = chosen->m_nY;
  if (!CurrentSystem().m_bMoveAIToTargetCell) {
    // For target 7 the loop already kept the approach cell of the winner. The cost is not needed
    // here, only the cell, which stays -1 when a direct path exists and then leaves the goal
    // unchanged.
    if (entry.m_nTarget != 7) ApproachCost(unit, unit.m_nX, unit.m_nY, gx, gy, &bestAx, &bestAy);
    if (bestAx != -1) {
      gx = bestAx;
      gy = bestAy;
    }
  }
  if (!HeadFor(unit, gx, gy)) return false;
  if (entry.m_nAction == kWait) return true;
  if (entry.m_nAction != kRecover) return false;
  const Grid& reach = entry.m_nRange == kRangeAround ? m_TargetRange : m_AttackReach;
  if (!IsUnitOnGrid(*chosen, reach)) return false;
  const cSkill* skill = SkillAt(entry.m_nList, entry.m_nSkill);
  if (!skill || !CanBeSkillTarget(chosen, unit, *skill)) return false;
  *target = chosen;
  // ApplyAIAction reads these two, so they are set only once the target and skill have passed the
  // checks.
  m_nSkillListNo = entry.m_nList;
  m_nSkillNo = GetAcqSkillNum(unit, entry.m_nList, entry.m_nSkill);
  return true;
}

bool cMapState::ChooseDestinationTarget(cEnemy& unit, const cMoveAI& entry, cChara** target) {
  *target = nullptr;
  if (entry.m_nDestGroupIndex < 0) return false;
  const cGroupPos* group = GroupAt(entry.m_nDestGroupIndex, "move-AI destination");
  if (!group) return false;
  int best = -10000;
  bool found = false;
  MapPos goal, approach(-1, -1);
  for (const MapPos& pos : group->m_Cells) {
    if (!IsOnMap(pos.x, pos.y)) continue;
    std::size_t c = static_cast<std::size_t>(PosCellIndex(pos));
    if (!m_ReachRegion[c]) continue;
    // A position is something to stand on, so the action range here is the move range and not the
    // attack reach.
    if (entry.m_nRange == kRangeAction && !m_MoveRange[c]) continue;
    if (entry.m_nRange == kRangeAround && !m_TargetRange[c]) continue;
    int ax, ay;
    int rc = ApproachCost(unit, unit.m_nX, unit.m_nY, pos.x, pos.y, &ax, &ay);
    if (rc == -1) continue;
    // Strictly greater, so of equally cheap cells the first in the group is kept.
    if (kNear - rc > best) {
      best = kNear - rc;
      goal = pos;
      approach = MapPos(ax, ay);
      found = true;
    }
  }
  if (!found) return false;
  if (!CurrentSystem().m_bMoveAIToTargetCell && approach.x != -1) goal = approach;
  if (!HeadFor(unit, goal.x, goal.y)) return false;
  // A position offers nobody to act on, so only waiting entries succeed; others fail here and the
  // next entry is tried.
  return entry.m_nAction == kWait;
}

// True means that m_BattleOrder is filled and a battle is to be fought. A recovery is carried out
// at once and returns false; m_bMapSkillUsed tells whether it took place.
bool cMapState::ApplyAIAction(cChara& unit, cChara* target) {
  // Cleared first so that an earlier unit's skill use is not reported for this one.
  m_bMapSkillUsed = 0;
  if (m_nAIAction == kBattle) {
    if (!target) return false;
    m_BattleOrder.pFriend = target;
    m_BattleOrder.pEnemy = &unit;
    m_BattleOrder.nTerrain = ChipAt(target->m_nX, target->m_nY);
    m_BattleOrder.bFriendAttacks = m_nPlayerSide;
    return true;
  }
  if (m_nAIAction == kRecover && target) {
    if (m_nSkillListNo < 0 || m_nSkillListNo >= unit.m_Slots.count()) return false;
    VECTOR_CLASS<cAcqSkill>& slots = unit.m_Slots[static_cast<std::size_t>(m_nSkillListNo)];
    if (m_nSkillNo < 0 || m_nSkillNo >= slots.count()) return false;
    m_bMapSkillUsed = UseMapSkillFromList(*target, unit, slots[static_cast<std::size_t>(m_nSkillNo)]) ? 1 : 0;
  }
  return false;
}
