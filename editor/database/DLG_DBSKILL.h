#pragma once
// The skill page of the skill editor sheet: the skills of the group that the skill-group page
// edits (skill 0 is reserved and not listed), every field of a skill with enable rules that
// follow its kind and resource type, and the CSV export and import of the group's skills. Its
// working copy is committed to the skill-group page's edit record on the sheet's OK or Apply
// and before each CSV command; nothing reaches the project before the database save-all.

#include "editor/database/DB_RECORD_PAGE.h"
#include "editor/database/PREVIEW_TINT.h"
#include "editor/framework/DIB_CLASS.h"
#include "shared/records/cSkill.h"

#include <string>
#include <vector>

class DLG_DBSKILLLIST;

class DLG_DBSKILL : public DB_RECORD_PAGE<cSkill, DLG_DBSKILL> {
 public:
  DLG_DBSKILL(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry, DLG_DBSKILLLIST* groupPage);
  ~DLG_DBSKILL() override;

  // PSN_APPLY commits the skills; WM_DESTROY enables the registered windows again.
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The pattern's set-up, then the effect preview loaded and drawn.
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // One idle pass: the previews, the effect animation advanced one tick (on a current row).
  void OnIdle() override;
  void OnIdleTick(int advance) override { DrawPreviews(advance); }

  // Skill numbers renumbered, the working copy into the group's edit record, and that record
  // into the skill-group page's working copy.
  void StoreToDatabase() override;
  void OnSetActive() override;
  void BuildChoiceLists();
  // The enable rules over the controls' states (kind, resource type, the follow checks).
  void UpdateEnables();
  void DrawSymbol();
  // Loads the effect animation chosen in the effect-animation combo into the preview sequencer,
  // restarting it.
  void LoadEffectPreview();
  // Retints the effect strip when the effect graphic edit or a colour trackbar shows another
  // value than at the last tint.
  void UpdateEffectGraphic();
  // The sequencer's cell (advanced one tick with `advance`) of the tinted strip in the effect
  // preview; a cell outside the strip leaves the preview black.
  void DrawEffectPreview(int advance);
  // The symbol viewer and the effect preview, once the page is initialised.
  void DrawPreviews(int advance);
  // "CSVファイルに保存" and "CSVファイルの読込"; false when the command ended early (nothing
  // changed, no change notice).
  bool ExportCsv();
  bool ImportCsv();

  static DLG_DBSKILL* s_pOpen;

  DLG_DBSKILLLIST* m_pGroupPage;
  int m_nSymbolView = 0;  // the symbol viewer's choice; not part of any skill
  std::vector<CTRL_EDITVAL_CLASS<double>> m_Reals;
  std::vector<CTRL_EDITVAL_CLASS<unsigned char>> m_Bytes;
  DIB_CLASS m_EffectBack;
  PREVIEW_TINT m_EffectTint;
  std::vector<std::string> m_CategTexts, m_ClassTexts, m_CompatiTexts, m_ElemTexts, m_CharaAnimTexts,
      m_EffectAnimTexts, m_SoundTexts, m_SymbolTexts;

 protected:
  void AttachOwnLists() override;
  void UpdateDerived() override { UpdateEnables(); }
  bool OnPageCommand(WORD id, WORD code) override;
  void RenumberOwnIndex() override;
  void AfterCommand() override;

 private:
  void FillNumbers();
  void FillChecks();
  void FillCombos();
  bool IsOn(WORD id) const;
};
