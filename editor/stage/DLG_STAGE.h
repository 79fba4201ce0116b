#pragma once
// The stage settings dialog: the open stage's name, map size, start group, background and
// music, clear reward and percentages, result pictures, and its three description lists
// (victory, defeat, other rules) whose entries the description entry dialog edits. It works on
// a copy of those values; the main window runs it modally, and only OK writes the copy into the
// stage and resizes the map.

#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/stage/stage_settings.h"
#include "shared/records/cEndCond.h"

#include <string>
#include <vector>

class DLG_ENDCOND;
class cStage;

class DLG_STAGE : public DLG_CLASS {
 public:
  static constexpr int kLists = 3;  // victory, defeat, other rules

  DLG_STAGE(DLG_CLASS* parent, WND_MANAGER* registry, cStage& stage);
  ~DLG_STAGE() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The entry the description dialog edits: the selected record row of the list it was opened
  // from, or null.
  cEndCond* SelectedCondition();

  StageSettings m_Settings;
  CTRL_LIST_CLASS<cEndCond> m_Lists[kLists];
  int m_nListIndex = 0;
  DLG_ENDCOND* m_pEndCond = nullptr;

 private:
  void Accept();
  // The list whose button or list box sent `id`, or -1; `action` is 0 insert, 1 edit, 2 delete,
  // 3 the list box itself.
  static int ListOfControl(WORD id, int* action);
  void OnListCommand(int list, int action, WORD code);

  cStage& m_Stage;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_EDITSTR_CLASS> m_Texts;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<std::string> m_GroupTexts;
  std::vector<std::string> m_BackTexts;
  std::vector<std::string> m_BgmTexts;
  std::vector<std::string> m_RewardTexts;
};
