#pragma once
// The party-variable page of the database sheet: the media database's party variables, each a
// name, a unit, the common variable that holds its value, its bounds and two display flags.
// Follows the record-page pattern; "_" renames the chosen common variable in the project's list
// at once, so the rename stays when the sheet is cancelled.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cPtVal.h"

#include <string>
#include <vector>

class DLG_DB_PTVAL : public DB_RECORD_PAGE<cPtVal, DLG_DB_PTVAL> {
 public:
  DLG_DB_PTVAL(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // "_": the common variable chosen in the combo gets a new name; none chosen beeps.
  void RenameVariable();

  std::vector<std::string> m_VariableTexts;

 protected:
  bool OnPageCommand(WORD id, WORD code) override;
};
