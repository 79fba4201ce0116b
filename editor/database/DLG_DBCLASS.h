#pragma once
// The class page, the database sheet's first page: the class list with each class's graphic,
// colour shifts, scale, movement, parameters, senses, resistances, own slot lists and normal
// attack. Besides the record-page pattern it runs the save-all on the sheet's OK or Apply, and
// its window's end tells the opener that database editing has ended (the class page lives as
// long as the sheet).

#include "editor/database/DB_RECORD_PAGE.h"
#include "editor/database/PREVIEW_TINT.h"
#include "editor/framework/DIB_CLASS.h"
#include "shared/records/cClass.h"

#include <string>
#include <vector>

class DLG_ORGSLOT;
class DLG_SENSE;

class DLG_DBCLASS : public DB_RECORD_PAGE<cClass, DLG_DBCLASS> {
 public:
  DLG_DBCLASS(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // PSN_APPLY runs the sheet's save-all (a failed one keeps the sheet open); WM_DESTROY ends
  // the database editing.
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The normal attack's choices: every skill group, and the skills of the edit record's group.
  void BuildChoiceTexts();
  // Check box 1073 on disables the normal-attack combos (the stored values stay); then the tint
  // check.
  void EnableAttackCombos();
  // Tints the graphic's row into the Editor's character strip when the graphic (edit 1071) or a
  // shift (trackbars 1552-1554) shows another value than at the last tint; answers whether it
  // tinted. Reads the controls, so the preview follows them before the record is stored.
  bool RetintPreview();
  // Cell 0 of the tinted row on RGB(66, 0, 0) in picture 1070.
  void DrawPreview();
  void OnPaint() override { DrawPreview(); }

  CTRL_LIST_CLASS<VECTOR_CLASS<int>> m_SenseList;
  CTRL_LIST_CLASS<int> m_ResistList;
  CTRL_LIST_CLASS<cOrgSlotList> m_SlotList;
  LIST_PARAM<VECTOR_CLASS<int>> m_SenseParam;
  LIST_PARAM<int> m_ResistParam;
  LIST_PARAM<cOrgSlotList> m_SlotParam;
  std::vector<std::string> m_GroupTexts;
  std::vector<std::string> m_SkillTexts;
  PREVIEW_TINT m_Tint;
  DIB_CLASS m_PreviewBack;
  // The sense and own-slot dialogs while they run.
  DLG_SENSE* m_pSense = nullptr;
  DLG_ORGSLOT* m_pOrgSlot = nullptr;

 protected:
  void AttachOwnLists() override;
  void SelectOwnLists() override;
  void UpdateDerived() override { EnableAttackCombos(); }
  bool OnPageCommand(WORD id, WORD code) override;
  void RenumberOwnIndex() override;
  void OnReload() override;
  void AfterCommand() override;

 private:
  void FillControls();
  void EditResistance();
  // "編集" of the senses and of the own slots: the modal dialog over the current group row; on
  // OK the list is refilled and the edit record stored. Nothing opens on the end row.
  void EditSense();
  void EditOwnSlots();
};
