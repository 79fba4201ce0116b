#include "shared/records/cChara.h"

#include "shared/log/report_log.h"
#include "shared/records/ProjectContext.h"
#include "shared/records/cClass.h"
#include "shared/records/record_steps.h"
#include "shared/records/reference_counts.h"

#include <algorithm>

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
    m_Param[k].m_nIndex = k;
  }
  m_Sense.clear();
  m_BaseSense.clear();
  m_SenseBonus.clear();
  m_Slots.clear();
  m_ReserveSlots.clear();
  m_LearnPlan.clear();
}

// ---- Reference check ----

void cChara::CheckReferences() {
  int classes = ClassCount();
  if (classes == 0) return;
  if (IndexOutOfRange(m_nClass, classes)) m_nClass = 1;
  if (IndexOutOfRange(m_nRewardVariable, CurrentProject().partyVariableCount)) m_nRewardVariable = 1;
  if (IndexOutOfRange(m_nCompatiType, CurrentProject().compatiTypeCount)) m_nCompatiType = 0;
  FitTablesToLevelCap();
  FitSensesToDatabase();
  BuildSkillSlots(0);
  CheckSkillRefs();
  CheckMenuSelections();
}

// The level cap comes from the class; the growth tables hold one entry per level.
void cChara::FitTablesToLevelCap() {
  if (const cClass* unitClass = ClassAt(m_nClass)) {
    m_nMaxLevel = std::max(unitClass->m_nMaxLevel, 1);
    if (m_nLevel > m_nMaxLevel) m_nLevel = m_nMaxLevel;
  } else {
    // A class list holding only entry 0: there is no class 1 to take the cap from.
    WriteReport("cChara: class %d does not exist; level cap kept at %d", m_nClass, m_nMaxLevel);
  }
  std::size_t levels = static_cast<std::size_t>(std::max(m_nMaxLevel, 0));
  for (int k = 0; k < kParamCount; ++k) {
    m_GrowthTable[k].resize(levels, 0);
    m_BonusTable[k].resize(levels, 0);
  }
}

void cChara::FitSensesToDatabase() {
  int lists = SkillListCount();
  for (auto* senses : {&m_Sense, &m_BaseSense, &m_SenseBonus}) {
    senses->resize(static_cast<std::size_t>(lists));
    for (int i = 0; i < lists; ++i)
      (*senses)[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(CategoryCount(i)), 0);
  }
}

void cChara::CheckSkillRefs() {
  int lists = SkillListCount();
  for (int i = 0; i < lists && i < m_Slots.count(); ++i) {
    int skills = SkillCount(i);
    for (cAcqSkill& slot : m_Slots[static_cast<std::size_t>(i)])
      if (IndexOutOfRange(slot.m_nSkill, skills)) slot.m_nSkill = 0;
  }
  for (int i = 0; i < lists && i < m_ReserveSlots.count(); ++i) {
    int skills = SkillCount(i);
    auto& reserve = m_ReserveSlots[static_cast<std::size_t>(i)];
    reserve.erase(std::remove_if(reserve.begin(), reserve.end(),
                                 [skills](const cAcqSkill& slot) {
                                   return IndexOutOfRange(slot.m_nSkill, skills);
                                 }),
                  reserve.end());
  }
  m_LearnPlan.erase(std::remove_if(m_LearnPlan.begin(), m_LearnPlan.end(),
                                   [lists](const cLearnSkill& entry) {
                                     return IndexOutOfRange(entry.m_nList, lists) ||
                                            IndexOutOfRange(entry.m_nSkill, SkillCount(entry.m_nList));
                                   }),
                    m_LearnPlan.end());
}

void cChara::CheckMenuSelections() {
  std::pair<int*, int*> selections[] = {{&m_nMapSkillList, &m_nMapSkillSlot},
                                        {&m_nBattleSkillList, &m_nBattleSkillSlot},
                                        {&m_nQuickSkillList, &m_nQuickSkillSlot}};
  for (auto& selection : selections) {
    int& list = *selection.first;
    int& slot = *selection.second;
    if (IndexOutOfRange(list, m_Slots.count())) list = 0;
    int slots = m_Slots.empty() ? 0 : m_Slots[static_cast<std::size_t>(list)].count();
    if (IndexOutOfRange(slot, slots)) slot = 0;
  }
}

// ---- Unit rules ----

// Bodies come with the growth and skill-slot rules.
void cChara::CalcParam() {}
void cChara::BuildSkillSlots(int) {}

// ---- Field list ----

BOOL cChara::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cChara* o = SameClass<cChara>(other);
  if (!ExchangeValues(mode, o, file, version)) return FALSE;
  if (!ExchangePlayState(mode, o, file, version)) return FALSE;
  return ExchangeTables(mode, o, file, version);
}

BOOL cChara::ExchangeValues(int mode, const cChara* o, HANDLE file, int version) {
  EXCHANGE_MEMBER(ExchangeInt, m_nNumber);
  EXCHANGE_MEMBER(ExchangeInt, m_bRandomName);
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
  if (mode == kExchangeCopy && o) m_nHeldEvent = o->m_nHeldEvent;
  int heldEventWord = 0;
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
