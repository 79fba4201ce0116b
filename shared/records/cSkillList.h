#pragma once
// One skill list (skill group) of the skill database: its categories, slot rules, the texts of
// the formation scene's skill menu, the scenes that may show it, its currency and its skills.
// The skill database owns the lists; skill 0 of every list is the empty skill.

#include "shared/files/cSerial.h"
#include "shared/records/cCateg.h"
#include "shared/records/cCmd.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSlot.h"

#include <string>

class cSkillList : public cSerial {
 public:
  int m_nIndex;              // position in the skill database
  std::string m_strName;
  int m_nSlotType;           // 0 slot definitions, 1 fixed unrestricted slots, 2 no slots
  int m_nFixedSlots;         // slots of type 1
  int m_bReserve;
  int m_nReserveSlots;
  int m_bHeaderSP;
  int m_bSymbolNumbers;
  int m_bStatusSense;
  std::string m_strStatusCaption;
  int m_nReserved;
  int m_bDuplicate;
  int m_bRefillAfterStage;
  int m_bStockNeedsLearn;
  int m_nTradeVariable;      // party variable that pays in the shop
  int m_bForgetOnDeath;
  int m_bForgetOnRelease;
  int m_bTestLearnAll;
  int m_bTestGetAll;
  int m_bForgetToStock;
  int m_bConfirmLearn;
  int m_bConfirmForget;
  VECTOR_CLASS<cSlot> m_Slots;
  VECTOR_CLASS<cCateg> m_Categories;
  VECTOR_CLASS<int> m_UseTable;  // 11 scene uses
  VECTOR_CLASS<cCmd> m_MenuCmds;
  VECTOR_CLASS<cCmd> m_LearnCmds;
  VECTOR_CLASS<cCmd> m_SellCmds;
  VECTOR_CLASS<cCmd> m_ForgetCmds;
  VECTOR_CLASS<cSkill> m_Skills;  // entry 0 is the empty skill

  // A new skill list: one category, one slot, the empty skill and a first skill, every scene
  // use allowed and the standard command texts.
  cSkillList();

  // Skills whose category is beyond the category list get category 0; slot conditions naming
  // such a category are removed.
  void FixCategoryRefs();
  // A list's clear command: every field cleared (no categories, slots, commands or skills).
  void ResetToDefault() {
    Clear();
    FixCategoryRefs();
  }

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  void Load(HANDLE file) override;
  BOOL Save(HANDLE file) override;

 private:
  void UpgradeUseTable();
};
