#pragma once
// The small modal entry dialogs of the database pages (a battle-AI condition, a learnable skill,
// a compatibility entry): each edits a copy of one element that the page or dialog opening it
// owns. OK stores the copy into the element and ends with 1; cancel and the close box end with
// 0 and leave the element as it was.
//
// How a dialog follows it: derive `class DLG_X : public DB_ENTRY_DIALOG<cX, DLG_X>`, pass the
// element (null when there is none) and the OK and cancel button ids to the constructor, then
// fill the control vectors with parameter records bound to fields of m_Work.

#include "editor/database/entry_dialogs.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

#include <vector>

// The element an entry dialog edits: `current` of the opener when `parent` is an `Opener`,
// else null.
template <class Opener, class T, class Base>
T* OpenerElement(DLG_CLASS* parent, T* (Base::*current)()) {
  auto* opener = dynamic_cast<Opener*>(parent);
  return opener ? (opener->*current)() : nullptr;
}

template <class T, class D>
class DB_ENTRY_DIALOG : public DLG_CLASS {
 public:
  DB_ENTRY_DIALOG(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                  int anchorFlag, T* entry, WORD okId, WORD cancelId)
      : DLG_CLASS(resourceId, parent, kind, registry, anchor, anchorFlag),
        m_pEntry(entry),
        m_nOkId(okId),
        m_nCancelId(cancelId) {
    BindClass<D>();
    if (m_pEntry) m_Work = *m_pEntry;
  }

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    return EntryDialogProc(*this, window, message, wParam, lParam);
  }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    AddCtrls(m_Values);
    AddCtrls(m_Checks);
    AddCtrls(m_Combos);
    UpdateCtrls();
    m_bInit = 1;
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!AcceptCommand(LOWORD(wParam))) return;
    DLG_CLASS::OnCommand(wParam, lParam);
    const WORD id = LOWORD(wParam);
    if (id == m_nOkId) {
      UpdateVars();
      if (m_pEntry) *m_pEntry = m_Work;
      Close(1);
    } else if (id == m_nCancelId) {
      Close(0);
    } else {
      OnEntryCommand(id, HIWORD(wParam));
    }
  }

  T* m_pEntry;  // null when the opener has no current element
  T m_Work;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;

 protected:
  // The dialog's own commands, after OK and cancel.
  virtual void OnEntryCommand(WORD, WORD) {}

 private:
  WORD m_nOkId;
  WORD m_nCancelId;
};
