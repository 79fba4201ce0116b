#pragma once
// The placed-enemy dialog: which enemy stands on a placement, its group and character id, and
// its move-AI list, which it can load from and save to the move-AI templates. The enemy palette
// runs it modally for one placement; nothing reaches the placement before OK.

#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cPutEnemy.h"

#include <string>
#include <vector>

class DLG_MOVEAI;

// Entries a placement's move-AI list holds at most.
constexpr int kMaxMoveAI = 10;
// Templates the Editor saves at most.
constexpr int kMaxMoveAITemplates = 999;

class DLG_ENEMY_SET : public DLG_CLASS {
 public:
  DLG_ENEMY_SET(DLG_CLASS* parent, WND_MANAGER* registry, cPutEnemy* placed);
  ~DLG_ENEMY_SET() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The move-AI entry the entry dialog edits: the selected record row, or null.
  cMoveAI* SelectedEntry();

  cPutEnemy* m_pPlaced;
  cPutEnemy m_Work;                           // the controls' values until OK
  VECTOR_CLASS<cMoveAITemplate> m_Templates;  // working copy the template dialog edits
  int m_nTemplate = 0;
  CTRL_LIST_CLASS<cMoveAI> m_List;
  DLG_MOVEAI* m_pMoveAI = nullptr;

 private:
  void Accept();
  void UpdateEnabling();
  void RebuildTemplateNames();
  // The template chosen in the choice, or -1 after the error box.
  int ChosenTemplate();
  void LoadTemplate();
  void OverwriteTemplate();
  // Appends a copy of the move-AI list as a new template and names it in the template list.
  void SaveAsNewTemplate();
  // Runs the template list on a fresh copy of the project's templates.
  void EditTemplates(int newTemplate);

  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<std::string> m_EnemyNames;
  std::vector<std::string> m_TemplateNames;
};
