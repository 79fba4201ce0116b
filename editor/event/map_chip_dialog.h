#pragma once
// The kind dialog of the map-chip change: [area] の [every chip or one kind] を [new chip] に変更,
// with the position group of the group area below.

#include "editor/event/DLG_EACT_BASE.h"
#include "editor/event/kind_dialog_controls.h"

#include <string>
#include <vector>

class DLG_EACT_CHANGEMAPCHIP : public DLG_EACT_BASE {
 public:
  DLG_EACT_CHANGEMAPCHIP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                         int anchorFlag);
  ~DLG_EACT_CHANGEMAPCHIP() override;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnControlChanged() override;

  KindCombos m_Combos;
};

// The chip choices: chips 0 to the last as "%03d name" of the chip number plus 1.
std::vector<std::string> ChipChoiceTexts();
