#pragma once
// A unit, friend or enemy: at once a database entry that the designer edits, a unit in play and
// what the save slots keep of the party. It mixes designer settings, values that the unit rules
// derive (growth tables, senses, skill slots) and play state. Its list (database, party, map)
// owns it; cFriend and cEnemy add their own fields.

#include "shared/files/cSerial.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/cLearnSkill.h"
#include "shared/records/cParam.h"

#include <string>

// The nine parameters, in the order of every nine-entry array of a unit.
constexpr int kParamCount = 9;

class cChara : public cSerial {
 public:
  // m_nHeldEvent when the unit carries no event.
  static constexpr int kNoHeldEvent = -1;

  int m_nNumber;           // database entry the unit was made from (play state)
  int m_bRandomName;
  int m_nRandomNameFile;
  int m_bEnemy;
  int m_bLeader;
  int m_nClass;            // 0: no class
  int m_nLevel;
  int m_nMaxLevel;
  int m_nExp;
  int m_nInitValue[kParamCount];   // the entry's own level-1 values; 0 follows the class
  int m_nFinalValue[kParamCount];  // the entry's own values at the level cap; 0 no growth
  int m_nStartValue[kParamCount];
  int m_nEndValue[kParamCount];
  int m_nGrowthCarry[kParamCount];
  int m_nGrowthCarryStart[kParamCount];
  int m_bGrows[kParamCount];
  int m_bRandomGrowth;
  int m_bRandomSense;
  int m_bRandomSkill;
  int m_nGrowthTiming;     // -10 early .. 10 late
  int m_nGrowthVersion;    // data version of the unit's derivation
  cParam m_Param[kParamCount];
  int m_bPlaced;
  int m_bFixedPlace;
  int m_bEventUnit;
  int m_bEventUnitStays;
  int m_bActed;
  int m_bDown;
  int m_nX;
  int m_nY;
  int m_bGroup;
  int m_nGroup;
  int m_bHasID;
  int m_nID;
  // Index of the stage event the unit carries while a stage is played. It is set by the Game
  // at stage start and never taken from a file: the stream's word for it is written as 0 and
  // dropped when read.
  int m_nHeldEvent = kNoHeldEvent;
  int m_nTargetX;
  int m_nTargetY;
  int m_nCompatiType;
  int m_bFixedExp;
  int m_nFixedExp;
  int m_nRewardVariable;   // party variable credited when the unit is defeated
  int m_nReward;
  int m_nMapSkillList;
  int m_nMapSkillSlot;
  int m_nBattleSkillList;
  int m_nBattleSkillSlot;
  int m_nQuickSkillList;
  int m_nQuickSkillSlot;
  std::string m_strName;
  std::string m_strHelp;
  VECTOR_CLASS<int> m_GrowthTable[kParamCount];  // per level
  VECTOR_CLASS<int> m_BonusTable[kParamCount];
  VECTOR_CLASS<VECTOR_CLASS<int>> m_Sense;        // per skill list and category
  VECTOR_CLASS<VECTOR_CLASS<int>> m_BaseSense;
  VECTOR_CLASS<VECTOR_CLASS<int>> m_SenseBonus;
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> m_Slots;  // equipped slots per skill list
  VECTOR_CLASS<VECTOR_CLASS<cAcqSkill>> m_ReserveSlots;
  VECTOR_CLASS<cLearnSkill> m_LearnPlan;

  // Empty texts and lists; the subclasses reset the record.
  cChara();

  // The common defaults of a new entry: class 1, level 1, reward variable 1, the nine
  // parameters numbered 0..8 and no senses, slots or learning plan. Other fields stay.
  virtual void ResetToDefault();

  // Brings the unit's indices and table shapes into line with the current database (nothing
  // happens while the class list is empty).
  void CheckReferences();

  // ---- Growth and level-up (flags are treated as true when nonzero) ----

  // Growth carries: 50 each for enemies, noRandom or random growth off; the stored starting
  // carries with keepRandom; else drawn (0..90).
  void ResetGrowthCarry(int noRandom, int keepRandom);
  // Start and end values, level cap and table sizes from the record and its class; without
  // resetLevel also the class's senses, and the level is kept.
  void ApplyClass(int resetLevel);
  // Level-1 values into the parameters, then the senses rebuilt from the class.
  void ApplyStartValues();
  // Builds a new unit from `source` (a record on which ApplyClass has run): growth tables and
  // timing, random bonus points (randomBonus), senses, learning plan, slots, level 1. scout is
  // the scout power; noRandom takes middle values; keep keeps the unit's random values.
  void InitFromRecord(int randomBonus, int scout, int noRandom, int keep, const cChara& source);
  // Converts experience (100 points a level) into levels.
  void GainLevels(int noRandom);
  // Replays growth from level 1 up to `level` (at most the cap) plus `exp` points.
  void SetLevel(int level, int exp, int noRandom, int keepRandom);
  // Scales the values by percentages: all of them, or only those that follow the class.
  void ScaleParams(const int percent[kParamCount], int all);
  // Recomputes the effective values from the equipped skills.
  void CalcParam();

  // ---- Senses, skill slots and learning ----

  int CanLearnSkill(int list, int skill, int checkSense) const;
  int HasSense(int list, int category, int required) const;
  int CanSetSkill(int list, const cSlot& definition, int skill, int checkSense,
                  int noDuplicate) const;
  // CanSetSkill with the definition of equipped slot j of the list (0 when there is none).
  int CanSetSkillAt(int list, int j, int skill, int checkSense, int noDuplicate) const;
  // The reserve-slot test: sense and category only.
  int SlotAccepts(int list, const cSlot& definition, int category, int required) const;
  // Places the skill in the first fitting empty equipped slot, else (friends) reserve slot;
  // answers 1 when it was placed.
  int AddSkill(int list, int skill, int noDuplicate);
  // Learns the plan's entries due at `level` and removes them from the plan.
  void LearnSkillsAtLevel(int level);
  // Rebuilds the equipped and reserve sets from the slot definitions (clear: empty them first).
  void BuildSkillSlots(int clear);
  // In auto battle mode, clears the first mark when its skill may not carry it.
  void CheckMarkedSkill();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;

 private:
  BOOL ExchangeValues(int mode, const cChara* o, HANDLE file, int version);
  BOOL ExchangePlayState(int mode, const cChara* o, HANDLE file, int version);
  BOOL ExchangeTables(int mode, const cChara* o, HANDLE file, int version);
  void FitTablesToLevelCap();
  void FitSensesToDatabase();
  void CheckSkillRefs();
  void CheckMenuSelections();
};
