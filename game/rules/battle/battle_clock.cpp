// cBattle: the start, the battle clock and the action-time lists.

#include "game/rules/battle/cBattle.h"

#include "game/rules/unit/game_unit_rules.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/records/cLand.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/unit_math.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kTurnTime = 0;
constexpr int kTurnSimple = 1;
// Action value one action costs; a unit may act once it has gathered this much.
constexpr int kActionCost = 1000;
constexpr int kLandBattleTime = 1;

// Adds in 64 bits and clamps to 0..INT_MAX, so a negative gain cannot push an action value below
// 0.
int AddValue(int value, int add) {
  std::int64_t sum = static_cast<std::int64_t>(value) + add;
  return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(sum, 0), INT_MAX));
}

bool HasOpenEntryAt(const cBattleChara& unit, int slot) {
  for (const cActTimeInfo& entry : unit.m_ActTime)
    if (entry.m_nSlot == slot && !entry.m_bDone) return true;
  return false;
}

// Closes a single open entry, so two actions planned on one slot are ticked off one at a time.
// m_bActed also releases a defender that waits for the attacker's first action.
void MarkDoneAt(cBattleChara& unit, int slot) {
  for (cActTimeInfo& entry : unit.m_ActTime) {
    if (entry.m_nSlot == slot && !entry.m_bDone) {
      entry.m_bDone = 1;
      unit.m_bActed = 1;
      return;
    }
  }
}

// Simple mode: counts from the agility difference (a step of 0 adds nothing, reported).
int SimpleCount(int base, int difference, int step, int maximum, const char* side) {
  // With base 1, difference 25, step 10 and maximum 4 the count is 1 + 2 = 3. The slower side
  // passes a negative difference and keeps its base; the maximum caps the base as well.
  int count = base;
  if (difference > 0) {
    if (step > 0) count += difference / step;
    else WriteReport("battle: simple-mode step of the %s is %d, no extra actions", side, step);
  }
  return std::min(count, maximum);
}

}  // namespace

const cLand* cBattle::Terrain() const {
  const VECTOR_CLASS<cLand>& lands = LandList();
  return IndexOutOfRange(m_nTerrain, lands.count()) ? nullptr : &lands[static_cast<std::size_t>(m_nTerrain)];
}

// The order matters: the units are reset and filled before the roles and land effects are applied,
// and the action times come after these because they read the attacker and defender pointers, the
// initial action values, the terrain and the agility.
void cBattle::Start(const BattleSetup& setup) {
  const cSystem& system = CurrentSystem();
  m_nTerrain = setup.terrain;
  m_bTraining = setup.training;
  m_nTrainingCount = setup.trainingCount;
  m_nWinsA = setup.winsA;
  m_nWinsB = setup.winsB;
  m_bTrainingOver = false;
  m_nExpPercent = setup.expPercent;
  m_nRewardPercent = setup.rewardPercent;
  m_dFrameFactor = setup.frameFactor;
  m_Messages.Clear();
  m_Results.Clear();
  m_Log.clear();
  cBattleChara* units[2] = {&m_UnitA, &m_UnitB};
  cChara* charas[2] = {setup.unitA, setup.unitB};
  bool asIs[2] = {setup.unitAAsIs, setup.unitBAsIs};
  for (int i = 0; i < 2; ++i) {
    units[i]->Reset();
    if (charas[i]) {
      if (asIs[i]) units[i]->SetCharaAsIs(*charas[i]);
      else units[i]->SetChara(*charas[i]);
    }
    units[i]->m_nSlot = i;
  }
  m_pAttacker = setup.attackerIsA ? &m_UnitA : &m_UnitB;
  m_pDefender = setup.attackerIsA ? &m_UnitB : &m_UnitA;
  m_pAttacker->m_bAttacker = 1;
  m_pDefender->m_bAttacker = 0;
  m_pAttacker->m_nActionValue = system.m_nInitialAction[0];
  m_pDefender->m_nActionValue = system.m_nInitialAction[1];
  const cLand* terrain = Terrain();
  m_UnitA.ApplyLandEffect(terrain, nullptr);
  m_UnitB.ApplyLandEffect(terrain, nullptr);
  m_nSlot = 0;
  m_bAttackerActed = 0;
  m_pActor = m_pTarget = nullptr;
  m_nAction = kActNone;
  RebuildActTime(0);
  BeginAction(m_UnitA);
  BeginAction(m_UnitB);
}

// Clears what lasted until the unit's next turn: its reduction (100 percent is neutral) and its
// used quick action. The shared message queue is emptied too, whichever unit begins.
void cBattle::BeginAction(cBattleChara& unit) {
  unit.m_bReduction = 0;
  unit.m_nReduction = 0;
  unit.m_nReductionPercent = 100;
  unit.m_bQuickUsed = 0;
  m_Messages.Clear();
  ++unit.m_nTurn;
}

// Returns 1 when unit A acts, 2 for unit B and 0 for nobody. The attacker goes first; once it has
// acted, m_bAttackerActed holds the defender back until a call finds nobody and clears the flag,
// so the two do not share a slot.
int cBattle::NextActor() {
  cBattleChara* actor = nullptr;
  if (m_pAttacker->m_nActionValue >= kActionCost) {
    actor = m_pAttacker;
    m_bAttackerActed = 1;
  } else if (m_pDefender->m_nActionValue >= kActionCost && !m_bAttackerActed) {
    actor = m_pDefender;
  } else {
    m_bAttackerActed = 0;
    return 0;
  }
  // The surplus is kept: 1250 leaves 250 towards the next action.
  actor->m_nActionValue -= kActionCost;
  MarkDoneAt(*actor, m_nSlot);
  m_bUnitAActs = actor == &m_UnitA ? 1 : 0;
  return m_bUnitAActs ? 1 : 2;
}

// Returns 3 once the battle time is used up, otherwise NextActor's answer. The current slot is
// asked again before the clock moves, so a unit with 2000 points acts twice there; 0 means the
// caller has to advance further.
int cBattle::AdvanceSlot() {
  if (m_nSlot >= m_nLength) return 3;
  int actor = NextActor();
  if (actor) return actor;
  ++m_nSlot;
  if (m_nSlot >= m_nLength) return 3;
  // Simple mode gathers no points: an open entry at the slot grants exactly one action's worth.
  if (CurrentSystem().m_nTurnMode == kTurnSimple) {
    for (cBattleChara* unit : {m_pAttacker, m_pDefender})
      if (HasOpenEntryAt(*unit, m_nSlot)) unit->m_nActionValue = kActionCost;
  } else {
    m_pAttacker->m_nActionValue =
        AddValue(m_pAttacker->m_nActionValue, m_pAttacker->CalcActionAddValue(m_pDefender->m_Param[8].m_nCurrent));
    // A waiting defender gains nothing until the attacker has acted; MakeActTimeList applies the
    // same rule in its forecast.
    if (!(CurrentSystem().m_bDefenderWaits && !m_pAttacker->m_bActed))
      m_pDefender->m_nActionValue =
          AddValue(m_pDefender->m_nActionValue, m_pDefender->CalcActionAddValue(m_pAttacker->m_Param[8].m_nCurrent));
  }
  return NextActor();
}

// Forecasts the slots on which both sides will act, from slot `first` on, and writes the battle
// length. Time mode must follow the same gain and turn rules as AdvanceSlot and NextActor, or the
// list no longer matches what happens.
void cBattle::MakeActTimeList(cBattleChara& attacker, cBattleChara& defender, int first, int* length, int flag) {
  const cSystem& system = CurrentSystem();
  if (system.m_nTurnMode == kTurnSimple) {
    // The simple list is fixed at the start; later rebuilds leave it and the length as they are.
    if (first > 0) return;
    attacker.m_ActTime.clear();
    defender.m_ActTime.clear();
    int d = attacker.m_Param[8].m_nCurrent - defender.m_Param[8].m_nCurrent;
    int countA = SimpleCount(system.m_nBaseActions[0], d, system.m_nAgilityPerAction[0], system.m_nMaxActions[0], "attacker");
    int countB = SimpleCount(system.m_nBaseActions[1], -d, system.m_nAgilityPerAction[1], system.m_nMaxActions[1], "defender");
    countA = std::max(countA, 0);
    countB = std::max(countB, 0);
    if (system.m_nActionOrderType == 1) {
      for (int i = 1; i <= countA; ++i) attacker.m_ActTime.emplace_back(i, 0);
      for (int i = 1; i <= countB; ++i) defender.m_ActTime.emplace_back(countA + i, 0);
    } else {
      // The sides alternate until one runs out: with 3 attacker and 1 defender actions the
      // attacker gets slots 1, 3 and 4, the defender slot 2.
      int next = 1;
      for (int i = 1; i <= 1000; ++i) {
        if (countA >= i) attacker.m_ActTime.emplace_back(next++, 0);
        if (countB >= i) defender.m_ActTime.emplace_back(next++, 0);
      }
    }
    *length = countA + countB + 1;
    return;
  }
  int time = system.m_nBattleTime;
  const cLand* terrain = Terrain();
  if (terrain && terrain->m_nSpecial == kLandBattleTime) time = ApplyPercent(time, terrain->m_nSpecialValue);
  if (time <= 0) WriteReport("battle: battle time %d, the battle ends at once", time);
  *length = time;
  int addA = attacker.CalcActionAddValue(defender.m_Param[8].m_nCurrent);
  int addB = defender.CalcActionAddValue(attacker.m_Param[8].m_nCurrent);
  RemoveOpenActTimes(attacker, first, flag);
  RemoveOpenActTimes(defender, first, flag);
  int value = attacker.m_nActionValue;
  for (int i = first; i < time; ++i) {
    // The current value already includes the gain for `first`. From 0 with a gain of 300, slot 4
    // reaches 1200: one entry is made there and 200 carries over, so the next falls on slot 7.
    if (i != first) value = AddValue(value, addA);
    if (value >= kActionCost) {
      for (int n = value / kActionCost; n > 0; --n) attacker.m_ActTime.emplace_back(i, 0);
      value %= kActionCost;
    }
  }
  value = defender.m_nActionValue;
  for (int g = first; g < time; ++g) {
    if (g != first) {
      bool grows = true;
      // Until the attacker has acted, the defender grows only on slots after the attacker's first
      // planned one.
      if (system.m_bDefenderWaits && !attacker.m_bActed)
        grows = !attacker.m_ActTime.empty() && attacker.m_ActTime[0].m_nSlot < g;
      if (grows) value = AddValue(value, addB);
    }
    if (value > kActionCost - 1) {
      for (int n = value / kActionCost; n > 0; --n) {
        // The defender yields to the attacker: due on slot 4 with the attacker on 4 and 5, it is
        // put on 6. The single pass relies on the attacker's entries being in ascending order; a
        // slot pushed past the end is dropped.
        int slot = g;
        for (const cActTimeInfo& entry : attacker.m_ActTime)
          if (entry.m_nSlot == slot) ++slot;
        if (slot < time) defender.m_ActTime.emplace_back(slot, 0);
      }
      value %= kActionCost;
    }
  }
}

void cBattle::RemoveOpenActTimes(cBattleChara& unit, int slot, int flag) {
  VECTOR_CLASS<cActTimeInfo>& list = unit.m_ActTime;
  // With the flag, the latest done entry on this slot goes as well, so the rebuild can plan an
  // action there again. Other done entries stay as the record of the battle so far.
  if (flag) {
    for (int i = list.count() - 1; i >= 0; --i) {
      if (list[static_cast<std::size_t>(i)].m_bDone && list[static_cast<std::size_t>(i)].m_nSlot == slot) {
        list.EraseAt(i);
        break;
      }
    }
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const cActTimeInfo& e) { return !e.m_bDone; }),
             list.end());
}

void cBattle::RebuildActTime(int flag) { MakeActTimeList(*m_pAttacker, *m_pDefender, m_nSlot, &m_nLength, flag); }

// Moves the clock to another of the unit's actions, counted from the one it has just done. With
// entries on slots 4, 7 and 10 and 7 just done, -1 goes to slot 4, -2 to slot 0 and +2 to the end
// of the battle. The caller must rebuild the action times afterwards.
void cBattle::ShiftActionTime(int amount, cBattleChara* unit) {
  int found = -1;
  if (unit) {
    for (int i = unit->m_ActTime.count() - 1; i >= 0; --i) {
      const cActTimeInfo& entry = unit->m_ActTime[static_cast<std::size_t>(i)];
      if (entry.m_bDone && entry.m_nSlot == m_nSlot) {
        found = i;
        break;
      }
    }
  }
  if (found < 0) {
    ECMSP("時間操作失敗！");
    return;
  }
  std::int64_t index = static_cast<std::int64_t>(found) + amount;
  index = std::min<std::int64_t>(std::max<std::int64_t>(index, -1), INT_MAX);
  if (index == -1) m_nSlot = 0;
  else if (index >= unit->m_ActTime.count()) m_nSlot = m_nLength;
  else m_nSlot = unit->m_ActTime[static_cast<std::size_t>(index)].m_nSlot;
  // Actions done on or after the new slot have not happened yet on the moved clock, so both sides
  // lose them.
  for (cBattleChara* side : {m_pAttacker, m_pDefender}) {
    VECTOR_CLASS<cActTimeInfo>& list = side->m_ActTime;
    int now = m_nSlot;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [now](const cActTimeInfo& e) { return e.m_bDone && e.m_nSlot >= now; }),
               list.end());
  }
}

int PickTrainingTerrain(int choice, const VECTOR_CLASS<int>* list, int current) {
  if (!list || list->count() <= 1) {
    WriteReport("training: %d grounds to choose from, terrain %d kept", list ? list->count() : 0, current);
    return choice != 0 && list && !IndexOutOfRange(choice, list->count()) ? (*list)[static_cast<std::size_t>(choice)]
                                                                             : current;
  }
  // Choice 0 means a random ground. Position 0 is left out of the draw: a list of 5 gives
  // positions 1 to 4. The early return above keeps the divisor from being 0.
  int k = choice != 0 ? choice : 1 + crt::rand() % (list->count() - 1);
  if (IndexOutOfRange(k, list->count())) {
    WriteReport("training: ground %d outside the list (%d), terrain %d kept", k, list->count(), current);
    return current;
  }
  return (*list)[static_cast<std::size_t>(k)];
}
