/*
 * Builds a skill list with its defaults, carries it to and from files of many versions, and keeps
 * its category indices valid. Exchange is the one ordered walk over the stored fields. Load runs
 * the base read first, then adjusts what older versions hold differently, then repairs the
 * indices; Save repairs before it writes. Both rely on FixCategoryRefs, which leaves everything as
 * it is while repairs are held.
 */
#include "shared/records/cSkillList.h"

#include "shared/records/record_checks.h"
#include "shared/records/reference_counts.h"

namespace {

constexpr int kUseTableSize = 11;

VECTOR_CLASS<cCmd> Commands(std::initializer_list<const char*> texts) {
  VECTOR_CLASS<cCmd> commands;
  for (const char* text : texts) commands.push_back(cCmd(text));
  return commands;
}

}  // namespace

cSkillList::cSkillList() {
  Clear();
  FixCategoryRefs();
  m_Categories.assign(1, cCateg());
  m_Skills.assign(2, cSkill());
  m_nSlotType = 1;
  m_nFixedSlots = 200;
  m_Slots.assign(1, cSlot());
  m_bReserve = 1;
  m_nReserveSlots = 200;
  m_bHeaderSP = 1;
  m_bSymbolNumbers = 0;
  m_bStatusSense = 0;
  m_strStatusCaption = "スキル";
  m_bDuplicate = 1;
  m_bRefillAfterStage = 1;
  m_bStockNeedsLearn = 1;
  m_nTradeVariable = 1;
  m_bForgetOnDeath = 0;
  m_bForgetOnRelease = 0;
  m_UseTable.assign(kUseTableSize, 1);
  m_MenuCmds = Commands({"覚える", "リザーブ", "装備", "復元", "売る", "忘れる", "戻る"});
  m_LearnCmds = Commands({"習得する", "やっぱりやめる"});
  m_SellCmds = Commands({"売る", "やっぱりやめる"});
  m_ForgetCmds = Commands({"忘れる", "やっぱりやめる"});
  m_bForgetToStock = 0;
  m_bConfirmLearn = 1;
  m_bConfirmForget = 1;
}

// An index past the list is treated in two ways. With 3 categories, a skill of category 5 moves to
// category 0, while a slot condition for category 5 is erased, since turning it into 0 would make
// the slot accept a different category.
void cSkillList::FixCategoryRefs() {
  if (RepairsHeld()) return;
  int count = m_Categories.count();
  for (cSkill& skill : m_Skills)
    if (IndexOutOfRange(skill.m_nCategory, count)) skill.m_nCategory = 0;
  for (cSlot& slot : m_Slots) {
    auto& conds = slot.m_Conds;
    // The index moves on only when nothing was erased, because the next condition slides into the
    // freed place.
    for (int i = 0; i < conds.count();) {
      if (IndexOutOfRange(conds[static_cast<std::size_t>(i)].m_nCategory, count))
        conds.EraseAt(i);
      else
        ++i;
    }
  }
}

// Files older than 77 lack scene use 2: it is opened with 1 and the later uses move up.
void cSkillList::UpgradeUseTable() {
  m_UseTable.resize(kUseTableSize, 0);
  // Copying from the end down moves each use before its place is overwritten: a, b, c, d becomes
  // a, b, 1, c, d.
  for (int i = kUseTableSize - 1; i > 2; --i)
    m_UseTable[static_cast<std::size_t>(i)] = m_UseTable[static_cast<std::size_t>(i - 1)];
  m_UseTable[2] = 1;
}

void cSkillList::Load(HANDLE file) {
  cSerial::Load(file);
  // Exchange reads these two flags only from version 41 on, so older files get them switched on
  // here.
  if (nFileVersion < 41) {
    m_bTestLearnAll = 1;
    m_bTestGetAll = 1;
  }
  if (nFileVersion < 56) m_MenuCmds.EraseAt(4);
  if (nFileVersion < 77) UpgradeUseTable();
  FixCategoryRefs();
}

BOOL cSkillList::Save(HANDLE file) {
  FixCategoryRefs();
  return cSerial::Save(file);
}

// The order of these lines is the stream layout, so a new field needs its own version test at a
// fixed place. The tests follow position, not age, which is why 70 comes before 7 and 6.
BOOL cSkillList::Exchange(int mode, const cSerial* other, HANDLE file, int version) {
  const cSkillList* o = SameClass<cSkillList>(other);
  EXCHANGE_MEMBER(ExchangeInt, m_nIndex);
  EXCHANGE_MEMBER(ExchangeString, m_strName);
  EXCHANGE_MEMBER(ExchangeInt, m_nSlotType);
  EXCHANGE_MEMBER(ExchangeInt, m_nFixedSlots);
  EXCHANGE_MEMBER(ExchangeInt, m_bReserve);
  EXCHANGE_MEMBER(ExchangeInt, m_nReserveSlots);
  EXCHANGE_MEMBER(ExchangeInt, m_bHeaderSP);
  EXCHANGE_MEMBER(ExchangeInt, m_bSymbolNumbers);
  EXCHANGE_MEMBER(ExchangeInt, m_bStatusSense);
  EXCHANGE_MEMBER(ExchangeString, m_strStatusCaption);
  if (version >= 70) EXCHANGE_MEMBER(ExchangeInt, m_nReserved);
  if (version >= 7) EXCHANGE_MEMBER(ExchangeInt, m_bDuplicate);
  if (version >= 6) EXCHANGE_MEMBER(ExchangeInt, m_bRefillAfterStage);
  if (version >= 82) EXCHANGE_MEMBER(ExchangeInt, m_bStockNeedsLearn);
  EXCHANGE_MEMBER(ExchangeInt, m_nTradeVariable);
  if (version >= 19) {
    EXCHANGE_MEMBER(ExchangeInt, m_bForgetOnDeath);
    EXCHANGE_MEMBER(ExchangeInt, m_bForgetOnRelease);
  }
  if (version >= 41) {
    EXCHANGE_MEMBER(ExchangeInt, m_bTestLearnAll);
    EXCHANGE_MEMBER(ExchangeInt, m_bTestGetAll);
  }
  EXCHANGE_MEMBER(ExchangeInt, m_bForgetToStock);
  EXCHANGE_MEMBER(ExchangeInt, m_bConfirmLearn);
  EXCHANGE_MEMBER(ExchangeInt, m_bConfirmForget);
  EXCHANGE_MEMBER(ExchangeVector, m_Slots);
  EXCHANGE_MEMBER(ExchangeVector, m_Categories);
  EXCHANGE_MEMBER(ExchangeIntVector, m_UseTable);
  EXCHANGE_MEMBER(ExchangeVector, m_MenuCmds);
  EXCHANGE_MEMBER(ExchangeVector, m_LearnCmds);
  if (version >= 56) EXCHANGE_MEMBER(ExchangeVector, m_SellCmds);
  EXCHANGE_MEMBER(ExchangeVector, m_ForgetCmds);
  EXCHANGE_MEMBER(ExchangeVector, m_Skills);
  return TRUE;
}
