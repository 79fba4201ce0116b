#pragma once
// The enemy palette: the modeless window of the main window's enemy mode. It lists the open
// stage's placed enemies, inserts, edits, deletes, copies and pastes them and sets their number,
// and hands the selected placement to the enemy pen through the stage editing state.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cPutEnemy.h"

#include <vector>

class DLG_ENEMY_SET;

class DLG_ENEMY : public DLG_CLASS {
 public:
  DLG_ENEMY(DLG_CLASS* main, WND_MANAGER* registry);
  ~DLG_ENEMY() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The selected placement becomes the pen's (1 x 1); no placement row clears the pen.
  void UpdateSelection();
  // The list shown again after the map changed; the pen stays as the map left it (a block
  // taken by a right-button range), unless its placements are gone, and the list shows it.
  void RefreshList();
  // Placement `index` becomes the list's row and the pen's, as a click on its row does.
  void SelectPlacement(int index);
  // Runs the placed-enemy dialog on placement `index`; answers IDOK after OK. `snapshot`: OK
  // takes the stage's undo snapshot first.
  int EditPlacement(int index, bool snapshot);

  DLG_ENEMY_SET* m_pEnemySet = nullptr;
  CTRL_LIST_CLASS<cPutEnemy> m_List;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;

 private:
  void Place();
  void ShowPen();
  void InsertPlacement();
  void SetCount();
  void Snapshot(const VECTOR_CLASS<cPutEnemy>& enemies);
  void AfterEdit();
  void RepaintMain();
};
