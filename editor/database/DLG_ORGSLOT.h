#pragma once
// The own-slot dialog of the class page: whether the class uses slots of its own for one skill
// group, and those slots (1..99, each edited in DLG_SLOT with that group's categories). It edits
// a copy and writes the class page's edit record only on OK.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cOrgSlotList.h"

class DLG_SLOT;

class DLG_ORGSLOT : public DLG_CLASS {
 public:
  // `slots` is the class's own slot list of skill group `group`.
  DLG_ORGSLOT(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, cOrgSlotList* slots, int group);
  ~DLG_ORGSLOT() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The list and its four buttons while "use own slots" is ticked (read from the check box).
  void UpdateEnables();
  // DLG_SLOT over the current slot row; nothing on the end row.
  void EditSlot();

  static DLG_ORGSLOT* s_pOpen;

  cOrgSlotList* m_pSlots;
  int m_nGroup;
  int m_bUse;
  VECTOR_CLASS<cSlot> m_Work;
  CTRL_LIST_CLASS<cSlot> m_List;
  DLG_SLOT* m_pSlot = nullptr;
  HMENU m_hMenu = nullptr;

 private:
  bool UseChecked() const;
};
