// The battle rules: one action's calculation (Setup + Calc) as the forecast and the enemy AI run
// it, and a whole two-unit battle in time mode with no scene.

#include "game/rules/battle/cBattle.h"
#include "game/rules/unit/game_unit_rules.h"
#include "platform/sys/crt_rand.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/project_objects.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the global project records as well as its own two units, so it must exist before a battle
// is started on them.
struct Fixture {
  cFriend a;
  cEnemy b;
  Fixture() {
    InstallGameUnitRules();
    cSystem& system = CurrentSystem();
    system.m_nTurnMode = 0;
    system.m_nBattleTime = 27;
    system.m_dHitFactor = 1.0;
    system.m_dCriticalFactor = 1.0;
    SkillLists().assign(1, cSkillList());
    cSkillList& list = SkillLists()[0];
    list.m_Skills.resize(4);
    for (int s = 0; s < 4; ++s) {
      cSkill& skill = list.m_Skills[static_cast<std::size_t>(s)];
      skill.m_nIndex = s;
      // Skill 3 alone gets kind 7 and skill 1 alone follows the weapon's hit; these are the two
      // skills the units equip below.
      skill.m_nKind = s == 3 ? 7 : 0;
      skill.m_nHitRate = 85;
      skill.m_nCriticalRate = 10;
      skill.m_nEffectValue = 12;
      skill.m_bFollowWeaponHit = s == 1;
    }
    ClassList().assign(3, cClass());
    for (cClass& unitClass : ClassList()) {
      unitClass.m_nAttackList = 0;
      unitClass.m_nAttackSkill = 1;
    }
    RefreshProjectContext();
    for (cChara* unit : {static_cast<cChara*>(&a), static_cast<cChara*>(&b)}) {
      unit->m_nClass = 1;
      // One slot set for the single skill list, with four slots of which the last two keep their
      // defaults.
      unit->m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(4));
      unit->m_Slots[0][0].m_nSkill = 1;
      unit->m_Slots[0][1].m_nSkill = 3;
      // The nine parameters run from 40 to 80 in steps of 5. Parameter 0 is raised to 400
      // afterwards, so that line must follow the loop.
      for (int k = 0; k < 9; ++k) unit->m_Param[k].m_nValue = unit->m_Param[k].m_nCurrent = 40 + 5 * k;
      unit->m_Param[0].m_nValue = unit->m_Param[0].m_nCurrent = 400;
    }
    b.m_bEnemy = 1;
    b.m_BattleAI.clear();
  }
};

// Built on the first call and shared by both benchmarks, so a battle that changes its units has to
// work on copies.
Fixture& Units() {
  static Fixture fixture;
  return fixture;
}

void BM_BattleCalculation(benchmark::State& state) {
  Fixture& f = Units();
  cBattle battle;
  BattleSetup setup;
  setup.unitA = &f.a;
  setup.unitB = &f.b;
  battle.Start(setup);
  cBattleCalc calc;
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) {
      // Even rounds calculate a skill and odd rounds an attack, 50000 of each per iteration. An
      // iteration of 50 ms therefore means 0.5 microseconds for one calculation.
      calc.Setup(&battle.m_UnitA, &battle.m_UnitB, &battle.m_UnitA, &battle.m_UnitB, 0, i % 2 ? kActAttack : kActSkill,
                 0, 0, 1, 0);
      benchmark::DoNotOptimize(calc.m_nChange);
    }
  }
  state.counters["calculations"] = 100000;
}
BENCHMARK(BM_BattleCalculation)->Unit(benchmark::kMillisecond);

void BM_WholeBattleTimeMode(benchmark::State& state) {
  Fixture& f = Units();
  // Seeded once, before the loop: the battles of one run draw successive parts of the same random
  // sequence, so they can differ from each other. The counter reports the last battle only.
  crt::srand(1);
  int actions = 0;
  for (auto _ : state) {
    // Fresh copies let each battle begin from the same units; the copying and the start are part
    // of the measured time.
    cFriend a = f.a;
    cEnemy b = f.b;
    cBattle battle;
    BattleSetup setup;
    setup.unitA = &a;
    setup.unitB = &b;
    battle.Start(setup);
    actions = battle.RunToEnd();
    benchmark::DoNotOptimize(battle.m_Results.count());
  }
  state.counters["actions"] = actions;
}
BENCHMARK(BM_WholeBattleTimeMode)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
