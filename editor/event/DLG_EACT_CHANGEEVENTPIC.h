#pragma once
// The kind dialog of the event's new graphic: slot 0 the graphic (0 none, up to 511), with a
// preview that follows the number shown in the edit and the graphic picker.

#include "editor/event/DLG_EACT_VALUES.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DIB_CLASS.h"

#include <vector>

class DLG_EACT_CHANGEEVENTPIC : public DLG_EACT_VALUES {
 public:
  DLG_EACT_CHANGEEVENTPIC(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                          int anchorFlag);
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void DrawPreview();

  std::vector<CTRL_PICTURE_CLASS> m_Pictures;
  DIB_CLASS m_PreviewCell;
};
