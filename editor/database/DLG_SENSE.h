#pragma once
// The sense dialog of the class page: the class's sense for every category of one skill group,
// each 0..99. It edits a copy of that row of the class page's edit record and writes it back
// only on OK; the class page builds it for one modal run and deletes it.

#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"

class DLG_SENSE : public DLG_CLASS {
 public:
  // `row` is the class's sense row of skill group `group`.
  DLG_SENSE(DLG_CLASS* parent, WND_MANAGER* registry, CTRL_CLASS* anchor, VECTOR_CLASS<int>* row, int group);
  ~DLG_SENSE() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // "編集": the current row's value through the number input (0..99); nothing on the end row.
  void EditValue();

  static DLG_SENSE* s_pOpen;

  VECTOR_CLASS<int>* m_pRow;
  int m_nGroup;
  VECTOR_CLASS<int> m_Work;
  CTRL_LIST_CLASS<int> m_List;
};
