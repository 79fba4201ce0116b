#pragma once
// The group editor: the selected group of the open position-group list shown on a view of the
// stage map, where a left click adds or removes a cell, with the group's name and centre in a
// row of controls under the map. It edits a copy of the group; OK writes the copy into the
// list's working groups.

#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/MapPos.h"
#include "shared/records/cGroupPos.h"

#include <vector>

class DLG_GROUPPOS_SET : public DLG_CLASS {
 public:
  // The view: the map's 20 x 15 cells and the controls' strip under them.
  static constexpr int kViewWidth = 640;
  static constexpr int kViewHeight = 510;

  // The constructor the record list's edit step calls; `parent` is the position-group list.
  DLG_GROUPPOS_SET(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                   int anchorFlag);
  ~DLG_GROUPPOS_SET() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  cGroupPos* m_pGroup;
  cGroupPos m_Work;
  int m_nScrollX = 0, m_nScrollY = 0;  // first column and row shown
  MapPos m_Cursor{0, 0};

 private:
  void PlaceControls();
  // (x, y) in view pixels.
  void OnMouse(UINT message, int x, int y);

  std::vector<CTRL_EDITVAL_CLASS<int>> m_Values;
  std::vector<CTRL_EDITSTR_CLASS> m_Texts;
  DIB_CLASS m_Back;
};
