/*
 * Keeps a unit's record in step with the database, answers whether it may learn or equip a skill,
 * and passes its fields through the shared exchange. Growth, level and slot building are forwarded
 * to free functions that work on the unit itself. CheckReferences repairs in dependency order: the
 * class index first, then the tables sized by its level cap, the senses, the slots, and last the
 * skill and menu indices that point into them. Exchange runs three field groups over one stream,
 * so their order is part of the file format.
 */
#include "shared/records/cChara.h"

#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/record_steps.h"
#include "shared/records/cSkill.h"
#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"
#include "shared/rules/UnitDrawOptions.h"
#include "shared/rules/learn_plan.h"
#include "shared/rules/skill_slots.h"
#include "shared/rules/unit_build.h"
#include "shared/rules/unit_growth.h"
#include "shared/rules/unit_params.h"

#include <algorithm>

// m_nHeldEvent is not listed because its initializer in the class already sets it to kNoHeldEvent;
// a 0 here would name a real event index. Class and level stay 0 until ResetToDefault or an
// exchange fills them.
cChara::cChara()
    : m_nNumber(0), m_bRandomName(0), m_nRandomNameFile(0), m_bEnemy(0), m_bLeader(0),
      m_nClass(0), m_nLevel(0), m_nMaxLevel(0), m_nExp(0), m_nInitValue(), m_nFinalValue(),
      m_nStartValue(), m_nEndValue(), m_nGrowthCarry(), m_nGrowthCarryStart(), m_bGrows(),
      m_bRandomGrowth(0), m_bRandomSense(0), m_bRandomSkill(0), m_nGrowthTiming(0),
      m_nGrowthVersion(0), m_bPlaced(0), m_bFixedPlace(0), m_bEventUnit(0),
      m_bEventUnitStays(0), m_bActed(0), m_bDown(0), m_nX(0), m_nY(0), m_bGroup(0), m_nGroup(0),
      m_bHasID(0), m_nID(0), m_nTargetX(0), m_nTargetY(0), m_nCompatiType(0), m_bFixedExp(0),
      m_nFixedExp(0), m_nRewardVariable(0), m_nReward(0), m_nMapSkillList(0),
      m_nMapSkillSlot(0), m_nBattleSkillList(0), m_nBattleSkillSlot(0), m_nQuickSkillList(0),
      m_nQuickSkillSlot(0) {}

void cChara::ResetToDefault() {
  m_nClass = 1;
  m_nLevel = 1;
  m_nRewardVariable = 1;
  for (int k = 0; k < kParamCount; ++k) {
    m_Param[k].Clear();
    // Numbered after Clear, so that clearing the parameter cannot undo its position.
    m_Param[k].m_nIndex = k;
  }
  // The sense tables are left without rows rather than filled with zeros. HasSense reads a missing
  // row as sense 0, and FitSensesToDatabase gives the tables their shape later.
  m_Sense.clear();
  m_BaseSense.clear();
  m_SenseBonus.clear();
  m_Slots.clear();
  m_ReserveSlots.clear();
  m_LearnPlan.clear();
}

// ---- Reference check ----

void cChara::CheckReferences() {
  if (RepairsHeld()) return;
  int classes = ClassCount();
  // With no classes loaded there is nothing to check against, and going on would overwrite a class
  // index that may be good once the list is there.
  if (classes == 0) return;
  // The class and the reward variable fall back to entry 1, the compatibility type to 0, which
  // stands for none. With five classes, a class index of 7 becomes 1.
  if (IndexOutOfRange(m_nClass, classes)) m_nClass = 1;
  if (IndexOutOfRange(m_nRewardVariable, CurrentProject().partyVariableCount)) m_nRewardVariable = 1;
  if (IndexOutOfRange(m_nCompatiType, CurrentProject().compatiTypeCount)) m_nCompatiType = 0;
  // The class index has to be repaired before this call, which takes the level cap from it.
  // BuildSkillSlots in turn comes before the two checks below, because they walk and measure
  // m_Slots.
  FitTablesToLevelCap();
  FitSensesToDatabase();
  BuildSkillSlots(0);
  CheckSkillRefs();
  CheckMenuSelections();
}

// The level cap comes from the class; the growth tables hold one entry per level.
void cChara::FitTablesToLevelCap() {
  // ClassAt can still give null after the repair above, since index 1 does not exist in a list
  // that holds only entry 0. Otherwise a cap of 30 lowers a unit of level 45 to 30, while a level
  // under the cap is left as it is.
  if (const cClass* unitClass = ClassAt(m_nClass)) {
    m_nMaxLevel = std::clamp(unitClass->m_nMaxLevel, kMinLevelCap, kMaxLevelCap);
    if (m_nLevel > m_nMaxLevel) m_nLevel = m_nMaxLevel;
  } else {
    m_nMaxLevel = std::min(m_nMaxLevel, kMaxLevelCap);  // the tables below are sized by it
    // A class list holding only entry 0: there is no class 1 to take the cap from.
    WriteReport("cChara: class %d does not exist; level cap kept at %d", m_nClass, m_nMaxLevel);
  }
  // A cap kept without a class can be negative, and converting that to size_t would ask for an
  // enormous table. The lower bound of 0 gives empty tables instead.
  std::size_t levels = static_cast<std::size_t>(std::max(m_nMaxLevel, 0));
  for (int k = 0; k < kParamCount; ++k) {
    // Resizing keeps the entries of levels that remain. Raising the cap from 30 to 40 appends ten
    // zeros, and lowering it drops the entries above the new cap.
    m_GrowthTable[k].resize(levels, 0);
    m_BonusTable[k].resize(levels, 0);
  }
}

void cChara::FitSensesToDatabase() {
  int lists = SkillListCount();
  // All three tables get the same shape, one row per skill list and one column per category.
  // Values keep their index, new cells start at 0 and cells beyond the database's counts are
  // dropped.
  for (auto* senses : {&m_Sense, &m_BaseSense, &m_SenseBonus}) {
    senses->resize(static_cast<std::size_t>(lists));
    for (int i = 0; i < lists; ++i)
      (*senses)[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(CategoryCount(i)), 0);
  }
}

void cChara::CheckSkillRefs() {
  int lists = SkillListCount();
  // Bounded by both counts, since the unit may hold fewer or more slot rows than the database has
  // skill lists. An equipped slot with a bad skill is emptied in place, so the slots after it keep
  // their positions.
  for (int i = 0; i < lists && i < m_Slots.count(); ++i) {
    int skills = SkillCount(i);
    for (cAcqSkill& slot : m_Slots[static_cast<std::size_t>(i)])
      if (IndexOutOfRange(slot.m_nSkill, skills)) slot.m_nSkill = 0;
  }
  for (int i = 0; i < lists && i < m_ReserveSlots.count(); ++i) {
    int skills = SkillCount(i);
    auto& reserve = m_ReserveSlots[static_cast<std::size_t>(i)];
    // Unlike an equipped slot, a reserve entry with a bad skill is removed whole. The later
    // entries move up and keep their order.
    reserve.erase(std::remove_if(reserve.begin(), reserve.end(),
                                 [skills](const cAcqSkill& slot) {
                                   return IndexOutOfRange(slot.m_nSkill, skills);
                                 }),
                  reserve.end());
  }
  m_LearnPlan.erase(std::remove_if(m_LearnPlan.begin(), m_LearnPlan.end(),
                                   [lists](const cLearnSkill& entry) {
                                     // The list index is tested first, and the short circuit keeps
                                     // SkillCount from being asked about a list that does not
                                     // exist.
                                     return IndexOutOfRange(entry.m_nList, lists) ||
                                            IndexOutOfRange(entry.m_nSkill, SkillCount(entry.m_nList));
                                   }),
                    m_LearnPlan.end());
}

void cChara::CheckMenuSelections() {
  // Pointers to the members let one loop repair the three list and slot pairs in place.
  std::pair<int*, int*> selections[] = {{&m_nMapSkillList, &m_nMapSkillSlot},
                                        {&m_nBattleSkillList, &m_nBattleSkillSlot},
                                        {&m_nQuickSkillList, &m_nQuickSkillSlot}};
  for (auto& selection : selections) {
    int& list = *selection.first;
    int& slot = *selection.second;
    // The list is repaired before the slot, because the slot is measured against the repaired
    // list. With three lists, a selection of list 5, slot 4 becomes list 0, and slot 4 survives
    // only if list 0 has at least five slots.
    if (IndexOutOfRange(list, m_Slots.count())) list = 0;
    // With no slot lists at all, list is 0 but m_Slots has no row 0 to read, so the count is taken
    // as 0.
    int slots = m_Slots.empty() ? 0 : m_Slots[static_cast<std::size_t>(list)].count();
    if (IndexOutOfRange(slot, slots)) slot = 0;
  }
}

// ---- Unit rules ----

void cChara::ResetGrowthCarry(int noRandom, int keepRandom) {
  ::ResetGrowthCarry(*this, noRandom, keepRandom, UnitDrawOptions());
}

void cChara::ApplyClass(int resetLevel) { ApplyUnitClass(*this, resetLevel); }

void cChara::ApplyStartValues() { ApplyUnitStartValues(*this); }

void cChara::InitFromRecord(int randomBonus, int scout, int noRandom, int keep,
                            const cChara& source) {
  InitUnitFromRecord(*this, randomBonus, scout, noRandom, keep, source, UnitDrawOptions());
}

void cChara::GainLevels(int noRandom) { GainUnitLevels(*this, noRandom); }

void cChara::SetLevel(int level, int exp, int noRandom, int keepRandom) {
  SetUnitLevel(*this, level, exp, noRandom, keepRandom, UnitDrawOptions());
}

void cChara::ScaleParams(const int percent[kParamCount], int all) {
  ScaleUnitParams(*this, percent, all);
  // The effective values are derived from the parameters, so they are recomputed once the scaling
  // has changed them.
  CalcParam();
}

void cChara::CalcParam() { CalcUnitParams(*this); }

int cChara::CanLearnSkill(int list, int skill, int checkSense) const {
  const cSkill* record = SkillAt(list, skill);
  // Entry 0 stands for no skill and cannot be learned. This test also guards the reads of record
  // below.
  if (skill == 0 || !record) return 0;
  if (checkSense && !HasSense(list, record->m_nCategory, record->m_nNeedSense)) return 0;
  // A learning class of 0 opens the skill to units of any class. With a learning class of 3, only
  // a unit whose m_nClass is 3 gets 1.
  return record->m_nLearnClass == 0 || record->m_nLearnClass == m_nClass ? 1 : 0;
}

int cChara::HasSense(int list, int category, int required) const {
  // A list or category outside the table counts as sense 0 instead of failing. A requirement of 0
  // is therefore met even there, while a requirement of 1 is not.
  int sense = 0;
  if (!IndexOutOfRange(list, m_Sense.count())) {
    const VECTOR_CLASS<int>& row = m_Sense[static_cast<std::size_t>(list)];
    if (!IndexOutOfRange(category, row.count())) sense = row[static_cast<std::size_t>(category)];
  }
  return sense >= required ? 1 : 0;
}

int cChara::CanSetSkill(int list, const cSlot& definition, int skill, int checkSense,
                        int noDuplicate) const {
  // Skill 0 empties the slot, so it is accepted before CanLearnSkill, which would refuse it.
  if (skill == 0) return 1;
  if (!CanLearnSkill(list, skill, checkSense)) return 0;
  if (noDuplicate && HoldsSkill(*this, list, skill)) return 0;
  // SkillAt cannot give null here, because CanLearnSkill has already answered 0 for a skill
  // without a record.
  return SlotTakesCategory(definition, SkillAt(list, skill)->m_nCategory);
}

int cChara::CanSetSkillAt(int list, int j, int skill, int checkSense, int noDuplicate) const {
  // Both indices are checked before the skill is looked at, so even emptying with skill 0 is
  // refused for a slot that does not exist.
  if (IndexOutOfRange(list, m_Slots.count())) return 0;
  const VECTOR_CLASS<cAcqSkill>& set = m_Slots[static_cast<std::size_t>(list)];
  if (IndexOutOfRange(j, set.count())) return 0;
  return CanSetSkill(list, set[static_cast<std::size_t>(j)].m_Slot, skill, checkSense,
                     noDuplicate);
}

int cChara::SlotAccepts(int list, const cSlot& definition, int category, int required) const {
  if (!HasSense(list, category, required)) return 0;
  return SlotTakesCategory(definition, category);
}

int cChara::AddSkill(int list, int skill, int noDuplicate) {
  return AddUnitSkill(*this, list, skill, noDuplicate);
}

void cChara::LearnSkillsAtLevel(int level) { LearnUnitSkillsAtLevel(*this, level); }

void cChara::BuildSkillSlots(int clear) { BuildUnitSkillSlots(*this, clear); }

void cChara::CheckMarkedSkill() { ::CheckMarkedSkill(*this); }

// ---- Field list ----

BOOL cChara::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cChara* o = SameClass<cChara>(other);
  // The first part that fails ends the exchange, and the later parts do not touch the stream.
  if (!ExchangeValues(mode, o, file, version)) return FALSE;
  if (!ExchangePlayState(mode, o, file, version)) return FALSE;
  return ExchangeTables(mode, o, file, version);
}

BOOL cChara::ExchangeValues(int mode, const cChara* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_nNumber);
  EXCHANGE_MEMBER(ExchangeInt, m_bRandomName);
  // A version test names the first data version whose stream holds the field. A version 80 stream
  // has m_nGrowthCarryStart (from 73) but not m_nRandomNameFile (from 88). Moving a line or
  // changing a number shifts the reading of what follows in existing files.
  if (version >= 88) EXCHANGE_MEMBER(ExchangeInt, m_nRandomNameFile);
  EXCHANGE_MEMBER(ExchangeInt, m_bEnemy);
  EXCHANGE_MEMBER(ExchangeInt, m_bLeader);
  EXCHANGE_MEMBER(ExchangeInt, m_nClass);
  EXCHANGE_MEMBER(ExchangeInt, m_nLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_nMaxLevel);
  EXCHANGE_MEMBER(ExchangeInt, m_nExp);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nInitValue, kParamCount);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nFinalValue, kParamCount);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nStartValue, kParamCount);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nEndValue, kParamCount);
  EXCHANGE_ARRAY(ExchangeIntArray, m_nGrowthCarry, kParamCount);
  if (version >= 73) EXCHANGE_ARRAY(ExchangeIntArray, m_nGrowthCarryStart, kParamCount);
  EXCHANGE_ARRAY(ExchangeIntArray, m_bGrows, kParamCount);
  EXCHANGE_MEMBER(ExchangeInt, m_bRandomGrowth);
  if (version >= 214) EXCHANGE_MEMBER(ExchangeInt, m_bRandomSense);
  EXCHANGE_MEMBER(ExchangeInt, m_bRandomSkill);
  if (version >= 70) EXCHANGE_MEMBER(ExchangeInt, m_nGrowthTiming);
  if (version >= 232) EXCHANGE_MEMBER(ExchangeInt, m_nGrowthVersion);
  if (version >= 4) EXCHANGE_ARRAY(ExchangeRecordArray, m_Param, kParamCount);
  return TRUE;
}

BOOL cChara::ExchangePlayState(int mode, const cChara* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_bPlaced);
  if (version >= 96) {
    EXCHANGE_MEMBER(ExchangeInt, m_bFixedPlace);
    EXCHANGE_MEMBER(ExchangeInt, m_bEventUnit);
    EXCHANGE_MEMBER(ExchangeInt, m_bEventUnitStays);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bActed);
  EXCHANGE_MEMBER(ExchangeInt, m_bDown);
  EXCHANGE_MEMBER(ExchangeInt, m_nX);
  EXCHANGE_MEMBER(ExchangeInt, m_nY);
  if (version >= 45) EXCHANGE_MEMBER(ExchangeInt, m_bGroup);
  EXCHANGE_MEMBER(ExchangeInt, m_nGroup);
  if (version >= 52) {
    EXCHANGE_MEMBER(ExchangeInt, m_bHasID);
    EXCHANGE_MEMBER(ExchangeInt, m_nID);
  }
  // The held event is a run-time link: cleared and copied with the record, but the stream
  // carries only a placeholder word.
  if (mode == kExchangeClear) m_nHeldEvent = kNoHeldEvent;
  // A copy may come without a source of this class, in which case the unit keeps its own link.
  if (mode == kExchangeCopy && o) m_nHeldEvent = o->m_nHeldEvent;
  int heldEventWord = 0;
  // The word must still pass through at this place; leaving it out would shift m_nTargetX and the
  // fields after it by one word.
  ExchangeInt(mode, heldEventWord, nullptr, file);
  EXCHANGE_MEMBER(ExchangeInt, m_nTargetX);
  EXCHANGE_MEMBER(ExchangeInt, m_nTargetY);
  if (version >= 99) EXCHANGE_MEMBER(ExchangeInt, m_nCompatiType);
  if (version >= 34) {
    EXCHANGE_MEMBER(ExchangeInt, m_bFixedExp);
    EXCHANGE_MEMBER(ExchangeInt, m_nFixedExp);
  }
  if (version >= 86) {
    EXCHANGE_MEMBER(ExchangeInt, m_nRewardVariable);
    EXCHANGE_MEMBER(ExchangeInt, m_nReward);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_nMapSkillList);
  EXCHANGE_MEMBER(ExchangeInt, m_nMapSkillSlot);
  EXCHANGE_MEMBER(ExchangeInt, m_nBattleSkillList);
  EXCHANGE_MEMBER(ExchangeInt, m_nBattleSkillSlot);
  EXCHANGE_MEMBER(ExchangeInt, m_nQuickSkillList);
  EXCHANGE_MEMBER(ExchangeInt, m_nQuickSkillSlot);
  return TRUE;
}

BOOL cChara::ExchangeTables(int mode, const cChara* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeString, m_strHelp);
  // The growth tables go through as one block of nine, followed by the bonus tables as another.
  // Merging the two loops would interleave them and break the stream order.
  for (int k = 0; k < kParamCount; ++k) EXCHANGE_MEMBER(ExchangeIntVector, m_GrowthTable[k]);
  if (version >= 69)
    for (int k = 0; k < kParamCount; ++k) EXCHANGE_MEMBER(ExchangeIntVector, m_BonusTable[k]);
  EXCHANGE_MEMBER(ExchangeIntLists, m_Sense);
  if (version >= 231) {
    EXCHANGE_MEMBER(ExchangeIntLists, m_BaseSense);
    EXCHANGE_MEMBER(ExchangeIntLists, m_SenseBonus);
  }
  EXCHANGE_MEMBER(ExchangeVector, m_Slots);
  EXCHANGE_MEMBER(ExchangeVector, m_ReserveSlots);
  EXCHANGE_MEMBER(ExchangeVector, m_LearnPlan);
  return TRUE;
}
