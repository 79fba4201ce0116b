#pragma once
// The skill-group page of the database sheet: the project's skill groups (at most 16, no
// reserved first entry), each with its categories and slots (edited in DLG_CATEG and DLG_SLOT),
// the rules and texts of its formation menus and the scenes that show its skill list. Its
// skills are edited in the skill editor sheet, which the page opens and owns.

#include "editor/database/CTRL_ENTRY_CLASS.h"
#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cSkillList.h"

#include <string>
#include <vector>

class DLG_CATEG;
class DLG_SLOT;
class PROP_DBSKILL;

class DLG_DBSKILLLIST : public DB_RECORD_PAGE<cSkillList, DLG_DBSKILLLIST> {
 public:
  DLG_DBSKILLLIST(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);
  ~DLG_DBSKILLLIST() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The enable rules over the controls' states.
  void UpdateEnables();
  // "編集" of a category or a slot: the modal dialog over the current row; on OK the lists are
  // refilled and the edit record stored. Nothing opens on the end row.
  void EditCategory();
  void EditSlot();
  // Fixes the edit record's category references, disables every registered window and opens
  // a new skill editor sheet over the edit record's skills.
  void OpenSkillEditor();

  // The page alive, for the row texts of the slot list (at most one exists).
  static DLG_DBSKILLLIST* s_pPage;

  CTRL_LIST_CLASS<cCateg> m_CategList;
  CTRL_LIST_CLASS<cSlot> m_SlotList;
  LIST_PARAM<cCateg> m_CategParam;
  LIST_PARAM<cSlot> m_SlotParam;
  std::vector<CTRL_ENTRY_CLASS<CTRL_CHECK_CLASS<int>, int>> m_EntryChecks;
  std::vector<CTRL_ENTRY_CLASS<CTRL_EDITSTR_CLASS, std::string>> m_EntryEdits;
  std::vector<std::string> m_PartyTexts;
  HMENU m_hCategMenu = nullptr;
  HMENU m_hSlotMenu = nullptr;
  DLG_CATEG* m_pCateg = nullptr;
  DLG_SLOT* m_pSlot = nullptr;
  PROP_DBSKILL* m_pSkillSheet = nullptr;

 protected:
  void AttachOwnLists() override;
  void SelectOwnLists() override;
  void UpdateDerived() override { UpdateEnables(); }
  bool OnPageCommand(WORD id, WORD code) override;
  void RenumberOwnIndex() override;
  void OnReload() override;

 private:
  void FillControls();
  void FillEntryControls();
  // The category and slot lists' buttons, keys and menu commands; answer whether the list
  // changed.
  int RunCategCommand(WORD id, WORD code);
  int RunSlotCommand(WORD id, WORD code);
  void LoadPartyTexts();
};
