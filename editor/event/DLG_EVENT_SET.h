#pragma once
// The event editor: one event's name and holder flag and its pages, each page's conditions,
// trigger, graphic and action list. It works on copies and writes the target event only on OK;
// in the initial event (edit mode 1) only the first page's actions are editable, and OK also
// writes data\database\StartEvent.dat. The caller holds the target event; the editor reads the
// project's lists (common-variable names, the open stage's position groups, the friends).

#include "editor/event/action_summary.h"
#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_CHECK_CLASS.h"
#include "editor/framework/CTRL_COMBO_CLASS.h"
#include "editor/framework/CTRL_EDITSTR_CLASS.h"
#include "editor/framework/CTRL_EDITVAL_CLASS.h"
#include "editor/framework/CTRL_LABEL_CLASS.h"
#include "editor/framework/CTRL_LIST_CLASS.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"

#include <functional>
#include <string>
#include <vector>

class DLG_EVENTACT;
class DLG_EVENTACTPLT;

class DLG_EVENT_SET : public DLG_CLASS {
 public:
  // editMode: 0 an event of the stage or of the event palette, 1 the project's initial event.
  DLG_EVENT_SET(DLG_CLASS* parent, WND_MANAGER* registry, cEvent* target, int editMode);
  ~DLG_EVENT_SET() override;

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  void UpdateEnables();
  void DrawGraphic();
  void RebuildPaletteMenu();

  // Runs before OK writes a stage event (mode 0): the opener records its undo step here.
  std::function<void()> m_BeforeApply;

  // The page and action line chosen when the editor opens (kept within the rows).
  int m_nStartPage = 0;
  int m_nStartLine = 0;
  cEvent* m_lpTarget = nullptr;
  int m_nEditMode = 0;
  cEvent m_Event;
  VECTOR_CLASS<cEventPage> m_Pages;
  cEventPage m_Page;
  int m_bNewAction = 0;
  DLG_EVENTACT* m_lpChooser = nullptr;
  DLG_EVENTACTPLT* m_lpPalette = nullptr;
  VECTOR_CLASS<cEventActPlt> m_PaletteCopy;
  ActionSummarySources m_Sources;
  SummaryReports m_Reports;  // what this opening has reported of its action rows

  CTRL_LIST_CLASS<cEventPage> m_PageList;
  CTRL_LIST_CLASS<cEventAct> m_ActList;
  std::vector<CTRL_EDITVAL_CLASS<int>> m_EditVals;
  std::vector<CTRL_EDITSTR_CLASS> m_EditStrs;
  std::vector<CTRL_CHECK_CLASS<int>> m_Checks;
  std::vector<CTRL_COMBO_CLASS<int>> m_Combos;
  std::vector<CTRL_BUTTON_CLASS> m_Buttons;
  std::vector<CTRL_LABEL_CLASS> m_Labels;
  CTRL_PICTURE_CLASS m_Preview;
  DIB_CLASS m_PreviewCell;  // the page graphic, drawn by the Editor's cell drawing

  std::vector<std::string> m_GValTexts;
  std::vector<std::string> m_GroupTexts;
  std::vector<std::string> m_AllyTexts;

 private:
  void BindEventControls();
  void BindConditionControls();
  void BindTriggerControls();
  void ConfigureLists();
  void DisableForInitialEvent();
  void OnOk();
  void RenameVariable();
  void ChooseGraphic();
  void AfterPageCommand();
  // Writes the page being edited back into its row of the page list.
  void StorePage();

  // Action commands (DLG_EVENT_SET_actions.cpp); each answers whether it handled the id.
  bool OnActionCommand(WORD id, WORD code, WPARAM wParam);
  void InsertAction();
  void EditAction();
  int RunChooser(int newAction);
  void PasteFromPalette(int entry);
  void SaveNewPaletteEntry();
  void OverwritePaletteEntry(int entry);
  void ArrangePalette();
  VECTOR_CLASS<cEventAct> SelectedActions() const;
  int RunPaletteDialog(int mode);
};
