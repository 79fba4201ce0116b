#pragma once
// The modal editor of one world-map event: its name and its pages (stage, road or wall, with
// conditions and the stage they open). It works on a copy and writes the event given by its
// opener only on OK. The opener creates, runs and deletes it.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cWorldEvent.h"

#include <functional>
#include <string>
#include <vector>

// What the opener hands over: the event to edit, the common-variable names (renamed here and
// saved at once) and, optionally, what OK does before it writes the event (the world-map
// editor takes an undo snapshot there).
struct WORLDEVENT_SET_PARAM {
  cWorldEvent* lpEvent = nullptr;
  VECTOR_CLASS<cGValInfo>* lpGVals = nullptr;
  std::function<void()> beforeStore;
};

class DLG_WORLDEVENT_SET : public DLG_CLASS {
 public:
  DLG_WORLDEVENT_SET(DLG_CLASS* parent, WND_MANAGER* registry, const WORLDEVENT_SET_PARAM& param);
  ~DLG_WORLDEVENT_SET() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  cWorldEvent m_Work;
  cWorldEventPage m_PageWork;
  VECTOR_CLASS<cWorldEventPage> m_Pages;  // the list's working copy of m_Work's pages
  CTRL_LIST_CLASS<cWorldEventPage> m_PageList;
  CTRL_PICTURE_CLASS m_Preview;  // 32 x 32 icon of the selected page

 private:
  void BindControls();
  void BuildItemLists();
  void ApplyEnables();
  void OnOk();
  void BrowseStageFile();
  void RenameVariable(WORD comboId);
  int RunListCommand(WPARAM wParam);
  void ReadPageControls();
  // The page work copy into the selected page of the working list.
  void StorePage();

  WORLDEVENT_SET_PARAM m_Param;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_EDITSTR_CLASS> m_Strs;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  std::vector<std::string> m_GraphicItems;
  std::vector<std::string> m_CondVarItems;  // with "none" first
  std::vector<std::string> m_VarItems;
};

// The page list's row text: "ステージ番号 %d".
void WorldEventPageText(std::string* out, int index, cWorldEventPage* page);
