#pragma once
// The skill editor sheet: one modeless sheet with the skill page over the skills of the group
// that the skill-group page edits. OK and Apply commit the page's working copy to that page's
// edit record; Cancel drops it. The skill-group page owns the sheet through its skill-sheet
// pointer, which the window registry clears when it deletes a closed sheet.

#include "editor/framework/PROP_CLASS.h"

class DLG_DBSKILL;
class DLG_DBSKILLLIST;

class PROP_DBSKILL : public PROP_CLASS {
 public:
  PROP_DBSKILL(int mode, DLG_DBSKILLLIST* groupPage, WND_MANAGER* registry);
  ~PROP_DBSKILL() override;

  // Makes the page and shows the sheet; false when it could not be made (reported).
  bool Build();
  // The Editor's idle pass, after the database sheet's tick: the page's previews (the effect
  // animation advanced one tick with `advance`).
  void OnIdleTick(int advance);

  DLG_DBSKILL* m_pPage = nullptr;

 private:
  DLG_DBSKILLLIST* m_pGroupPage;
};
