#pragma once
// The modeless palette of world-map event templates: the world map's template list (saved with
// the world map), insert, edit, delete, cut, copy, paste and the number of templates, the
// three placement options, and the selected template published to the world-map editing state.
// The world-map editor owns it while its palette mode is the event mode.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cWorldEvent.h"

#include <vector>

class cWorldMap;

class DLG_WORLDEVENT : public DLG_CLASS {
 public:
  DLG_WORLDEVENT(DLG_CLASS* parent, WND_MANAGER* registry, cWorldMap& world, VECTOR_CLASS<cGValInfo>* gvals);
  ~DLG_WORLDEVENT() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Refills the list from the world map and publishes the selection.
  void Refresh();
  // Makes `event` the list's clipboard (its only record), so it can be pasted as a template.
  void SetClipboard(const cWorldEvent& event);

  CTRL_LIST_CLASS<cWorldEvent> m_List;

 private:
  void Publish();
  // Runs the world-event editor on template `index`; 1 after OK.
  int EditTemplate(int index);
  void InsertTemplate();
  void SetCount();

  cWorldMap& m_World;
  VECTOR_CLASS<cGValInfo>* m_lpGVals;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
};

// The template list's row text: the template's name.
void WorldTemplateText(std::string* out, int index, cWorldEvent* event);
