#pragma once
// The compatibility-entry dialog: against which type, what changes, how and by how much. It
// edits the current entry of the compatibility-type page that opens it; nothing reaches the
// entry before OK, which stores all four values at once.

#include "editor/database/DB_ENTRY_DIALOG.h"
#include "shared/records/cInfl.h"

#include <string>
#include <vector>

class DLG_INFL : public DB_ENTRY_DIALOG<cInfl, DLG_INFL> {
 public:
  // `parent` is the compatibility-type page; the record list's edit steps call this form.
  DLG_INFL(WORD resourceId, DLG_CLASS* parent, int kind, WND_MANAGER* registry, CTRL_CLASS* anchor, int anchorFlag);

  // Types 1 to the last of the project's list as "%03d %s".
  void MakeTargetNames();

  std::vector<std::string> m_TargetTexts;
};
