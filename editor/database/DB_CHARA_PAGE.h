#pragma once
// What the friend and enemy pages share on top of the record-page pattern: the name, the random
// name and its file, class, level, random growth and its timing, the parameter panel with its
// preview, and a second list of entries inside the edit record (learnable skills, battle-AI
// entries) that "挿入" and "編集" edit in a modal dialog of type EntryDlg. Every change of that
// list is stored into the working copy at once. The working units share their tables and slot
// sets with the project's units until the page changes them (chara_sharing.h).

#include "editor/database/CTRL_COMBO_KEEP_CLASS.h"
#include "editor/database/DB_RECORD_PAGE.h"
#include "editor/database/chara_sharing.h"
#include "editor/database/chara_reference.h"
#include "editor/database/entry_dialogs.h"
#include "editor/database/numbered_list.h"
#include "editor/framework/name_lists.h"
#include "editor/shell/editor_data.h"
#include "resources/character_dialogs.h"
#include "shared/records/cClass.h"
#include "shared/records/project_objects.h"

#include <cstdio>
#include <string>
#include <vector>

// The ids that differ between the two pages.
struct CHARA_PAGE_IDS {
  WORD list;
  WORD nameFile;
  WORD timing;
  WORD timingSpin;
  WORD entryList;
  WORD entryInsert;
  WORD entryEdit;
  WORD entryDelete;
  WORD entryDialog;
  int entryMax;
};

template <class T, class D, class E, class EntryDlg>
class DB_CHARA_PAGE : public DB_RECORD_PAGE<T, D> {
  using Base = DB_RECORD_PAGE<T, D>;

 public:
  DB_CHARA_PAGE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<T>& source,
                const CHARA_PAGE_IDS& ids, VECTOR_CLASS<E> T::*entries, LIST_TEXT_PROC<E> entryText)
      : Base(resourceId, parent, registry, source, ids.list, 1, NameText), m_Ids(ids) {
    RegisterCharacterDialogs();
    this->m_List.m_Sharing = CharaSharing<T>();
    m_EntryParam = TableListParam(ids.entryList, &(this->m_Edit.*entries), 0, ids.entryMax, entryText);
    T& edit = this->m_Edit;
    for (int k = 0; k < kParamCount; ++k)
      this->m_EditVals.emplace_back(Number(kClassInitIds[k], &edit.m_nInitValue[k], 0, 999999, kClassInitSpinIds[k]));
    for (int k = 0; k < kParamCount; ++k)
      this->m_EditVals.emplace_back(
          Number(kClassFinalIds[k], &edit.m_nFinalValue[k], 0, 999999, kClassFinalSpinIds[k]));
    this->m_EditVals.emplace_back(Number(ids.timing, &edit.m_nGrowthTiming, -10, 10, ids.timingSpin));
    this->m_EditVals.emplace_back(Number(IDC_CHARA_LEVEL, &edit.m_nLevel, 1, 99, IDC_CHARA_LEVEL_SPIN));
    EDITSTR_PARAM name = Base::LineParam(IDC_CHARA_NAME, &edit.m_strName, 12);
    name.nMaxLen = 13;
    this->m_EditStrs.emplace_back(name);
    this->m_Checks.emplace_back(CHECK_PARAM<int>{IDC_CHARA_RANDOM_NAME, &edit.m_bRandomName});
    this->m_Checks.emplace_back(CHECK_PARAM<int>{IDC_CHARA_RANDOM_GROWTH, &edit.m_bRandomGrowth});
    m_KeptCombos.emplace_back(ChoiceParam(IDC_CHARA_CLASS, &edit.m_nClass, &m_ClassTexts, 1));
    m_KeptCombos.emplace_back(ChoiceParam(ids.nameFile, &edit.m_nRandomNameFile, &RandomNameChoices(), 0));
    MakeClassNames();
  }
  ~DB_CHARA_PAGE() override {
    if (m_hEntryMenu) DestroyMenu(m_hEntryMenu);
  }

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = DLG_DBPAGE::DialogProc(window, message, wParam, lParam);
    if (this->CheckRightClick()) {
      POINT point{this->m_nMouseScreenX, this->m_nMouseScreenY};
      if (this->m_hContext && this->m_List.SelectAtPoint(point))
        this->ShowPopupMenu(this->m_hContext);
      else if (m_hEntryContext && m_Entries.SelectAtPoint(point))
        this->ShowPopupMenu(m_hEntryContext);
    }
    return result;
  }

  void OnSetActive() override {
    Base::OnSetActive();
    ShowReference();
  }

  // One text per class from class 1: its 3-digit number and its name.
  void MakeClassNames() { MakeNameList(m_ClassTexts, ClassList(), nullptr, 1, true, 3, 0); }

  // The combo follows a check box while the page shows it, never the record; a disabled control
  // keeps its value.
  void EnableByCheck(WORD check, WORD target, bool whenChecked) {
    bool checked = SendMessageA(GetDlgItem(this->m_hWnd, check), BM_GETCHECK, 0, 0) == BST_CHECKED;
    BOOL enable = checked == whenChecked ? TRUE : FALSE;
    for (auto& combo : m_KeptCombos)
      if (combo.m_nID == target) combo.Enable(enable);
    for (auto& edit : this->m_EditVals)
      if (edit.m_nID == target) edit.Enable(enable);
  }

  // The two preview columns of the edit record at its level; a record without a valid class
  // leaves them as they are.
  void ShowReference() {
    if (!this->m_hWnd) return;
    CharaReference values;
    if (!ComputeCharaReference(this->m_Edit, EnemyRates(), values)) return;
    char text[16];
    for (int k = 0; k < kParamCount; ++k) {
      std::snprintf(text, sizeof text, "%3d", values.own[k]);
      SetDlgItemTextA(this->m_hWnd, kCharaOwnValueIds[k], text);
      std::snprintf(text, sizeof text, "%3d", values.byClass[k]);
      SetDlgItemTextA(this->m_hWnd, kCharaClassValueIds[k], text);
    }
  }

  // The entry of the current row of the entry list; null on the terminator row.
  E* CurrentEntry() {
    int index = m_Entries.GetDataPos();
    VECTOR_CLASS<E>& entries = *m_EntryParam.lpVector;
    return index >= 0 && index < entries.count() ? &entries[static_cast<std::size_t>(index)] : nullptr;
  }

  CTRL_LIST_CLASS<E> m_Entries;
  LIST_PARAM<E> m_EntryParam;
  // The combos over the record's references: class, random-name file (and an enemy's reward
  // variable).
  std::vector<CTRL_COMBO_KEEP_CLASS> m_KeptCombos;
  std::vector<std::string> m_ClassTexts;
  EntryDlg* m_pEntryDlg = nullptr;  // the open entry dialog
  HMENU m_hEntryMenu = nullptr;
  HMENU m_hEntryContext = nullptr;

 protected:
  static EDITVAL_PARAM<int> Number(WORD id, int* value, int low, int high, WORD spin) {
    return EDITVAL_PARAM<int>{id, value, low, high, spin, 1};
  }

  // The rates of an enemy's preview; null for a friend.
  virtual const int* EnemyRates() const { return nullptr; }
  // The page's own choice texts, rebuilt after a save of the whole database.
  virtual void OnReloadChoices() {}

  void AttachOwnLists() override {
    m_Entries.Create(this, &m_EntryParam);
    this->m_Ctrls.push_back(&m_Entries);
    this->AddCtrls(m_KeptCombos);
    this->AttachInsertDeleteList(m_Entries, true, m_hEntryMenu, m_hEntryContext);
  }
  void SelectOwnLists() override { m_Entries.SetCurSel(0, 0); }

  void UpdateDerived() override {
    EnableByCheck(IDC_CHARA_RANDOM_NAME, m_Ids.nameFile, true);
    EnableByCheck(IDC_CHARA_RANDOM_GROWTH, m_Ids.timing, false);
  }

  bool OnPageCommand(WORD id, WORD code) override {
    if (id == m_Ids.entryInsert && code == BN_CLICKED) {
      if (m_Entries.template InsertAndEdit<EntryDlg>(0, &m_pEntryDlg, m_Ids.entryDialog, this->m_pManager, 0, 1))
        this->m_List.StoreEdit();
    } else if (id == m_Ids.entryDelete && code == BN_CLICKED) {
      if (m_Entries.Delete(-1, 0)) this->m_List.StoreEdit();
    } else if (id == m_Ids.entryList && code == LBN_SELCHANGE) {
      m_Entries.SyncSelection();
    } else if ((id == m_Ids.entryList && code == LBN_DBLCLK) || (id == m_Ids.entryEdit && code == BN_CLICKED)) {
      if (m_Entries.template EditSelected<EntryDlg>(&m_pEntryDlg, m_Ids.entryDialog, this->m_pManager, 0, 1))
        this->m_List.StoreEdit();
    } else if (m_Entries.OnKeyCommand(MAKEWPARAM(id, code)) || m_Entries.OnMenuCommand(MAKEWPARAM(id, code))) {
      m_Entries.FillList();
      this->m_List.StoreEdit();
    }
    return true;
  }

  void RenumberOwnIndex() override {
    for (int i = 0; i < this->m_Work.count(); ++i) this->m_Work[static_cast<std::size_t>(i)].m_nNumber = i;
  }

  void OnReload() override {
    MakeClassNames();
    if (auto* combo = this->FindCtrl(m_KeptCombos, IDC_CHARA_CLASS)) combo->SetItems(&m_ClassTexts, nullptr);
    if (auto* combo = this->FindCtrl(m_KeptCombos, m_Ids.nameFile)) combo->SetItems(&RandomNameChoices(), nullptr);
    OnReloadChoices();
    UpdateDerived();
  }

  void AfterCommand() override {
    if (this->m_bInit) ShowReference();
  }

 private:
  static void NameText(std::string* out, int, T* record) { *out += record->m_strName; }

  CHARA_PAGE_IDS m_Ids;
};
