#pragma once
// The background page of the database sheet: the media database's backgrounds, each tiled map
// chips, an image or a colour with scroll speeds. Follows the record-page pattern and adds the
// fields that the display type enables, the image's file dialog and the colour swatch. Closing
// its window stops the music preview.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cEdBack.h"

#include <vector>

class DLG_DB_BACK : public DB_RECORD_PAGE<cEdBack, DLG_DB_BACK> {
 public:
  DLG_DB_BACK(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Enables the tile size, the path or the colour by the display type chosen on screen.
  void UpdateEnables();
  // Fills the swatch with the colour now typed in the three colour edits.
  void DrawColor();
  void OnPaint() override { DrawColor(); }

  std::vector<CTRL_EDITVAL_CLASS<unsigned char>> m_ColorVals;
  std::vector<CTRL_EDITVAL_CLASS<double>> m_SpeedVals;

 protected:
  void AttachOwnLists() override;
  void UpdateDerived() override { UpdateEnables(); }
  bool OnPageCommand(WORD id, WORD code) override;
  void OnReload() override { UpdateEnables(); }
};
