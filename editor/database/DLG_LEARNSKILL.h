#pragma once
// The learnable-skill dialog: the skill group, the skill and the level of one entry of the
// friend page's edit record (the entry of the current row of the page's learnable-skill list).
// It edits a copy; the entry changes only on OK.

#include "editor/database/DB_ENTRY_DIALOG.h"
#include "shared/records/cLearnSkill.h"

#include <string>
#include <vector>

class DLG_LEARNSKILL : public DB_ENTRY_DIALOG<cLearnSkill, DLG_LEARNSKILL> {
 public:
  // `parent` is the friend page, `anchor` its learnable-skill list.
  DLG_LEARNSKILL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor,
                 int anchorFlag);

  std::vector<std::string> m_ListTexts;
  std::vector<std::string> m_SkillTexts;

 protected:
  // Another skill group refills the skill combo.
  void OnEntryCommand(WORD id, WORD code) override;
};
