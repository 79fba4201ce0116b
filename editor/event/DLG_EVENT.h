#pragma once
// The event palette: the modeless window of the main window's event mode. It lists the project's
// template events (EventPalette() by default), inserts, edits, deletes, copies and pastes them and sets
// their number, and hands the selected template to the event pen through the stage editing
// state (StageEdit(): the chosen entry, the template copy and the pen size). Its two pen options
// and its placement live in the Editor's configuration.

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEvent.h"

#include <vector>

class DLG_EVENT_SET;

class DLG_EVENT : public DLG_CLASS {
 public:
  // `templates` is the project's event palette (EventPalette() unless the main window holds
  // another list).
  DLG_EVENT(DLG_CLASS* parent, WND_MANAGER* registry, VECTOR_CLASS<cEvent>* templates = nullptr);
  ~DLG_EVENT() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The selected template becomes the pen's event (pen 1 x 1); no template row clears the pen.
  void SelectForPen();
  // Opens the event editor on template `index`; answers its result.
  int EditTemplate(int index);

  DLG_EVENT_SET* m_lpEditor = nullptr;
  VECTOR_CLASS<cEvent>& m_Templates;
  CTRL_LIST_CLASS<cEvent> m_List;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;

 private:
  void Place();
  void InsertTemplate();
  void SetCount();
  void CopyToMainClipboard();
  void Changed();
};
