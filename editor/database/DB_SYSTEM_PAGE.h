#pragma once
// The frame the ten system pages of the database sheet share. Their controls are bound straight
// to fields of the program's system record, but they hold what the designer types: a click, a
// combo choice or typing changes only the control, and the fields get the controls' values
// only when the save-all stores the page (StoreToDatabase). Leaving a page keeps its controls
// as they are; after a save-all the next activation shows the fields again.
//
// How a page follows it: derive `class DLG_DBSYSTEM_N : public DB_SYSTEM_PAGE<DLG_DBSYSTEM_N>`,
// fill the control vectors in the constructor, and override the hooks for the page's enable
// rules, choice lists and own commands.

#include "editor/database/DLG_DBPAGE.h"
#include "editor/database/system_page_rules.h"
#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/shell/record_choice_lists.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/database_system_dialogs.h"
#include "shared/records/cCmd.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cSystem.h"
#include "shared/records/system_defaults.h"
#include "shared/records/project_objects.h"

#include <string>
#include <vector>

template <class D>
class DB_SYSTEM_PAGE : public DLG_DBPAGE {
 public:
  DB_SYSTEM_PAGE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
      : DLG_DBPAGE(resourceId, parent, registry) {
    BindClass<D>();
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AttachOwnLists();
    AddCtrls(m_Ints);
    AddCtrls(m_Reals);
    AddCtrls(m_Shorts);
    AddCtrls(m_Bytes);
    AddCtrls(m_Strs);
    AddCtrls(m_Checks);
    AddCtrls(m_ByteChecks);
    AddCtrls(m_Combos);
    AddCtrls(m_Buttons);
    AddCtrls(m_Pictures);
    AfterAttach();
    // Rows the record has no entry for stay visible but disabled.
    for (WORD id : m_Unbound) EnableWindow(GetDlgItem(m_hWnd, id), FALSE);
    OnSetActive();
    UpdateCtrls();
    m_bInit = 1;
    UpdateEnables();
  }

  // A pending reload (after a save-all) first rebuilds the choice lists, so a field that names
  // a record added since is found, then shows every field again.
  void OnSetActive() override {
    if (m_bReload) {
      m_bReload = 0;
      RebuildChoices();
      RefreshCtrls(0);
      OnReload();
    }
    if (m_bInit) UpdateEnables();
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!AcceptCommand(LOWORD(wParam))) return;
    DLG_CLASS::OnCommand(wParam, lParam);
    if (m_bInit) {
      OnPageCommand(LOWORD(wParam), HIWORD(wParam));
      if (UpdatesAfter(LOWORD(wParam))) UpdateEnables();
    }
    RedrawList();
    SendChanged();
  }

  // Only a page that was shown writes its controls into the system record.
  void StoreToDatabase() override {
    if (m_hWnd && IsWindow(m_hWnd)) StoreControls();
  }

  // Whether the check box `id` is ticked now (the window's state, not the field).
  bool IsTicked(WORD id) const { return SendMessageA(GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // The registered control with that id (an edit with its up-down counts as one); null when
  // the page bound none, as for a menu row past the end of a short command list.
  CTRL_CLASS* FindById(WORD id) const {
    for (CTRL_CLASS* ctrl : m_Ctrls)
      if (ctrl->m_nID == id) return ctrl;
    return nullptr;
  }
  void ApplyEnables(const std::vector<SystemEnable>& rules) {
    for (const SystemEnable& rule : rules)
      if (CTRL_CLASS* ctrl = FindById(rule.id)) ctrl->Enable(rule.enabled ? TRUE : FALSE);
  }

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Ints;
  std::vector<CTRL_EDITVAL_CLASS<double>> m_Reals;
  std::vector<CTRL_EDITVAL_CLASS<short>> m_Shorts;
  std::vector<CTRL_EDITVAL_CLASS<unsigned char>> m_Bytes;
  std::vector<CTRL_EDITSTR_CLASS> m_Strs;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_CHECK_CLASS<unsigned char>> m_ByteChecks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  std::vector<CTRL_PICTURE_CLASS> m_Pictures;

 protected:
  // Party variables 1 .. n-1 ("%03d %s"); a combo over them has base offset 1, so its value is
  // the variable's index.
  void MakePtValTexts() { MakePartyValNameList(m_PtValTexts, ProjectDatabase().m_PartyVals); }
  void AddPtValCombo(WORD id, int* value) { AddCombo(id, value, nullptr, &m_PtValTexts, 1); }
  std::vector<std::string> m_PtValTexts;

  // Parameter records of the page's controls.
  template <class T>
  void AddNumber(std::vector<CTRL_EDITVAL_CLASS<T>>& into, WORD id, WORD spin, T* value, T min, T max, T step) {
    EDITVAL_PARAM<T> param;
    param.nID = id;
    param.lpValue = value;
    param.Min = min;
    param.Max = max;
    param.nSpinID = spin;
    param.Step = step;
    into.emplace_back(param);
  }
  void AddInt(WORD id, WORD spin, int* value, int min, int max) { AddNumber(m_Ints, id, spin, value, min, max, 1); }
  void AddReal(WORD id, WORD spin, double* value, double min, double max, double step) {
    AddNumber(m_Reals, id, spin, value, min, max, step);
  }
  // A one-line text of at most `limit` characters (a double-byte character counting one), or
  // of at most `limit` bytes with countChars false.
  void AddText(WORD id, std::string* value, int limit, bool countChars = true) {
    EDITSTR_PARAM param;
    param.nID = id;
    param.lpValue = value;
    param.nMaxLineLen = limit;
    // The edit's byte limit is one below nMaxLen, or 2 x (nMaxLen - 1) when it counts characters:
    // limit + 1 lets `limit` characters (or bytes) in, and the one-line limit refuses more.
    param.nMaxLen = limit + 1;
    param.nMaxLines = 1;
    param.bCountChars = countChars ? 1 : 0;
    m_Strs.emplace_back(param);
  }
  void AddCheck(WORD id, int* value) { m_Checks.emplace_back(CHECK_PARAM<int>{id, value}); }
  void AddCombo(WORD id, int* value, const char* const* items, const std::vector<std::string>* texts, int base) {
    COMBO_PARAM<int> param;
    param.nID = id;
    param.lpValue = value;
    param.lpItemArray = items;
    param.lpItemVector = texts;
    param.nBase = base;
    m_Combos.emplace_back(param);
  }

  // Binds the command lists and terms that the row tables place on page `page` (5 .. 9): each
  // command's check and text edit, each term's edit. A row past the end of its list is left
  // unbound (its items disabled); entries past the page's rows are kept as they are.
  void BindMenusAndTerms(int page) {
    m_nMenuPage = page;
    cSystem& s = CurrentSystem();
    for (const SystemMenuGroup& group : kSystemMenuGroups) {
      if (group.page != page) continue;
      VECTOR_CLASS<cCmd>& menu = s.*(kSystemMenus[group.menu].menu);
      for (int i = 0; i < group.count; ++i) {
        const SystemMenuRow& row = group.rows[i];
        if (i >= menu.count()) {
          m_Unbound.insert(m_Unbound.end(), {row.check, row.edit});
          continue;
        }
        AddCheck(row.check, &menu[i].m_bShow);
        AddText(row.edit, &menu[i].m_strText, group.maxChars);
      }
    }
    for (int i = 0; i < kSystemTermRowCount; ++i) {
      if (kSystemTermRows[i].page != page) continue;
      if (i < s.m_Terms.count())
        AddText(kSystemTermRows[i].edit, &s.m_Terms[i], kSystemTermRows[i].maxChars);
      else
        m_Unbound.push_back(kSystemTermRows[i].edit);
    }
  }
  std::vector<WORD> m_Unbound;
  int m_nMenuPage = 0;

  // Hooks of the page.
  virtual void AttachOwnLists() {}
  virtual void AfterAttach() {}
  // By default each command's text edit follows its check.
  virtual void UpdateEnables() {
    if (m_nMenuPage) ApplyEnables(SystemMenuEnables(m_nMenuPage, [this](WORD id) { return IsTicked(id); }));
  }
  // Rebuilds the party-variable texts and gives them to the combos that show them.
  virtual void RebuildChoices() {
    MakePtValTexts();
    for (CTRL_COMBO_CLASS<int>& combo : m_Combos)
      if (combo.m_lpItemVector == &m_PtValTexts) combo.SetItems(&m_PtValTexts, nullptr);
  }
  virtual void OnReload() {}
  virtual void OnPageCommand(WORD, WORD) {}
  // Whether a command from that control re-runs the enable rules.
  virtual bool UpdatesAfter(WORD) { return true; }
  virtual void StoreControls() { UpdateVars(); }
};
