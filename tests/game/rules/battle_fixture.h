/*
 * Builds a complete battle in the constructor, so that a test changes only the values it is about.
 * The order of the steps matters: the skill list is attached before skills are reached through it,
 * the common values are sized before the party variables are bound to them, and the skills are set
 * before the units, because giving a skill copies its use limit.
 */
#pragma once
// Two units for the battle tests: friend A (class 1) and enemy B (class 2), both attacking with
// skill 1 of list 0 (physical, hit 90 %, critical 10 %, effect 10). Skills 2..6: a magic attack
// (5 SP), a recovery, a damage reduction, a support skill and a weapon. The system's battle
// factors are 1, damage varies from 90 to 110 %, healing is 100 %.

#include "game/rules/battle/cBattle.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cFriend.h"
#include "tests/game/rules/game_rules_fixture.h"

class BattleTest : public GameRulesTest {
 protected:
  BattleTest() {
    project.AddSkillList(1, 8);
    project.Attach();
    listAt(0).m_nSlotType = 1;
    listAt(0).m_nFixedSlots = 6;
    listAt(0).m_bReserve = 0;
    // Every skill first gets the same plain values. SetSkill later overwrites only kind, hit,
    // critical and effect, so the damage rate stays 100 except for skill 4, which is set to 50 by
    // hand.
    for (int s = 0; s < 8; ++s) {
      cSkill& skill = skillAt(0, s);
      skill.m_nIndex = s;
      skill.m_nNeedSense = 0;
      skill.m_bBattleSkill = 1;
      skill.m_nDamageRate = 100;
      skill.m_nHitRate = 100;
      skill.m_nCriticalRate = 0;
    }
    SetSkill(1, 0, 90, 10, 10);
    // The arguments are skill, kind, hit, critical and effect: skill 2 is of kind 1, hits at 80,
    // has no critical and an effect of 20.
    SetSkill(2, 1, 80, 0, 20);
    skillAt(0, 2).m_nSPCost = 5;
    skillAt(0, 2).m_nTarget = 1;
    SetSkill(3, 2, 100, 0, 30);
    SetSkill(4, 3, 100, 0, 5);
    skillAt(0, 4).m_nDamageRate = 50;
    SetSkill(5, 5, 100, 0, 0);
    SetSkill(6, 7, 70, 5, 4);
    for (int c = 1; c <= 2; ++c) {
      classAt(c).m_nAttackList = 0;
      classAt(c).m_nAttackSkill = 1;
      classAt(c).m_SlotLists.resize(1);
      classAt(c).m_nExpRate = 100;
    }
    cSystem& s = system();
    s.m_dHitFactor = 1.0;
    s.m_dCriticalFactor = 1.0;
    s.m_dAttackFactor = 1.0;
    s.m_dDefenceFactor = 1.0;
    s.m_nDamageMinPercent = 90;
    s.m_nDamageMaxPercent = 110;
    s.m_nBattleHealPercent = 100;
    s.m_nDamageLimit = 999;
    s.m_nExpMin = 0;
    s.m_nExpMax = 1000;
    s.m_dExpFinishRate = 1.0;
    s.m_bScout = 0;
    GameParty().m_CommonValues.assign(4, 0);
    // Party variables count from 0 in the order they are added, as the base fixture emptied the
    // list: this one is number 0 over common value 1, the next is number 1 over common value 2.
    // The returned reference is used at once because the next addition may move the elements.
    AddPartyVariable(1, 0, 99999).m_strName = "ゴールド";
    AddPartyVariable(2, 0, 10);
    s.m_nDifficultyVariable = 1;
    BindPtVals(ProjectDatabase().m_PartyVals, GameParty().m_CommonValues);

    MakeUnit(a, 1, "アレン", {30, 10, 20, 5, 10, 5, 10, 10, 10});
    MakeUnit(b, 2, "ゴブリン", {25, 10, 15, 8, 10, 5, 10, 10, 10});
    b.m_bEnemy = 1;
    b.m_BattleAI.clear();
    b.m_bFixedExp = 1;
    b.m_nFixedExp = 120;
    b.m_nReward = 50;
    b.m_nRewardVariable = 0;
    b.m_nNumber = 1;
    GameParty().m_EnemyFlags.assign(3, 0);
    a.m_nMaxLevel = 30;
    for (int k = 0; k < 9; ++k) {
      // Both tables hold 30 entries to match the maximum level set above, so a test that raises
      // the level should lengthen them too.
      a.m_GrowthTable[k].assign(30, k == 0 ? 300 : 100);
      a.m_BonusTable[k].assign(30, 0);
      a.m_nGrowthCarry[k] = 0;
    }
  }

  void SetSkill(int s, int kind, int hit, int critical, int effect) {
    cSkill& skill = skillAt(0, s);
    skill.m_nKind = kind;
    skill.m_nHitRate = hit;
    skill.m_nCriticalRate = critical;
    skill.m_nEffectValue = effect;
  }

  void MakeUnit(cChara& unit, int unitClass, const char* name, std::array<int, 9> values) {
    unit.m_nClass = unitClass;
    unit.m_strName = name;
    unit.m_nLevel = 1;
    // Base and current value start equal, so a unit enters the battle unhurt. Place 0 holds the
    // hit points: 30 for A, 25 for B.
    for (int k = 0; k < 9; ++k) unit.m_Param[k].m_nValue = unit.m_Param[k].m_nCurrent = values[static_cast<std::size_t>(k)];
    // One slot list with six places, as many as the list's fixed slots. Place 0 takes skill 1, the
    // attack skill of both classes.
    unit.m_Slots.assign(1, VECTOR_CLASS<cAcqSkill>(6));
    Give(unit, 0, 1);
  }

  // `position` must be 0 to 5 and is not checked. The use limit is copied now, so changing it on
  // the skill later does not reach this entry.
  void Give(cChara& unit, int position, int skill) {
    cAcqSkill& entry = unit.m_Slots[0][static_cast<std::size_t>(position)];
    entry.m_nList = 0;
    entry.m_nSkill = skill;
    entry.m_nUses = skillAt(0, skill).m_nUseLimit;
  }

  // The setup points at the fixture's own units, so tests can look at `a` and `b` directly after a
  // battle.
  BattleSetup MakeSetup() {
    BattleSetup setup;
    setup.unitA = &a;
    setup.unitB = &b;
    return setup;
  }

  cFriend a;
  cEnemy b;
  cBattle battle;
};
