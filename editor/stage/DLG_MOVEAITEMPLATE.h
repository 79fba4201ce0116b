#pragma once
// The move-AI template list: templates named, described, reordered and deleted. It edits a
// copy of the placed-enemy dialog's working template list (its parent); OK copies the result
// back there, makes it the project's template list and writes the template file. Cancel drops
// everything, a template just saved as new included.

#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cMoveAITemplate.h"

#include <vector>

class DLG_ENEMY_SET;

// Characters of a template's name and description, a double-byte character counting as one.
constexpr int kMoveAITemplateNameLength = 64;
constexpr int kMoveAITemplateDescriptionLength = 256;

class DLG_MOVEAITEMPLATE : public DLG_CLASS {
 public:
  // newTemplate 1: opened after saving as new, the last template is selected for naming;
  // 0: plain reordering, the first is selected.
  DLG_MOVEAITEMPLATE(DLG_ENEMY_SET* parent, WND_MANAGER* registry, int newTemplate);
  ~DLG_MOVEAITEMPLATE() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  VECTOR_CLASS<cMoveAITemplate> m_Work;
  cMoveAITemplate m_Edit;  // the selected template
  CTRL_LIST_CLASS<cMoveAITemplate> m_List;

 private:
  void Accept();
  // Exchanges the selected template with its neighbour `step` rows away (-1 up, 1 down).
  void Move(int step);
  void OnTextChange(WORD id);

  DLG_ENEMY_SET* m_pOwner;
  int m_bNewTemplate;
  std::vector<CTRL_EDITSTR_CLASS> m_Texts;
};
