#pragma once
// The modal settings of the world map: size, start cell, rearmost background and the optional
// background picture. It edits a copy of the values and applies them to the world map on OK
// (resize and reference checks); only "参照" writes the picture's file name into the world map
// at once, which cancel does not undo. The world-map editor creates, runs and deletes it.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "editor/worldmap/world_settings.h"

#include <string>
#include <vector>

class cWorldMap;

class DLG_WORLDMAP_SET : public DLG_CLASS {
 public:
  DLG_WORLDMAP_SET(DLG_CLASS* parent, WND_MANAGER* registry, cWorldMap& world);
  ~DLG_WORLDMAP_SET() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  WorldMapSettings m_Settings;

 private:
  void OnOk();
  void Browse();

  cWorldMap& m_World;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_Vals;
  std::vector<CTRL_EDITSTR_CLASS> m_Strs;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  CTRL_PICTURE_CLASS m_Hidden;
  std::vector<std::string> m_BackItems;
};

// Item texts of the rearmost-background combo: backgrounds from number 1 on, "%03d %s".
std::vector<std::string> WorldBackNameList();
