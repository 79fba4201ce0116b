#pragma once
// The action palette dialog: names, describes, reorders and deletes the entries of the event
// editor's copy of the palette. OK replaces the project's palette by the copy and saves it;
// cancel changes nothing. In new-entry mode the copy's last entry (the new one) is selected.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_LABEL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEventActPlt.h"

#include <vector>

class DLG_EVENTACTPLT : public DLG_CLASS {
 public:
  // mode: 0 arrange, 1 new entry.
  DLG_EVENTACTPLT(DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<cEventActPlt>* paletteCopy, int mode);
  ~DLG_EVENTACTPLT() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<cEventActPlt>* m_lpCopy = nullptr;
  int m_nMode = 0;
  VECTOR_CLASS<cEventActPlt> m_Work;
  cEventActPlt m_Edit;
  int m_nContentsRow = -2;  // the row the contents line was built for
  CTRL_LIST_CLASS<cEventActPlt> m_List;
  std::vector<CTRL_EDITSTR_CLASS> m_EditStrs;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  std::vector<CTRL_LABEL_CLASS> m_Labels;

 private:
  void Move(int step);
  void UpdateContents();
  void Apply();
};
