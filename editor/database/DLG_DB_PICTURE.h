#pragma once
// The picture page of the database sheet: the media database's picture list, each a name and
// the path of an image file. Follows the record-page pattern and adds the path's file dialog and
// the name that can follow the file name.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cEdPicture.h"

class DLG_DB_PICTURE : public DB_RECORD_PAGE<cEdPicture, DLG_DB_PICTURE> {
 public:
  DLG_DB_PICTURE(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  // With "ファイル名と同じ" on, the name edit is disabled and shows the path's file name
  // without its extension; off, the name edit is enabled again.
  void UpdateNameFromFile();

 protected:
  void UpdateDerived() override { UpdateNameFromFile(); }
  bool OnPageCommand(WORD id, WORD code) override;

 private:
  // "参照": false when the chosen file has no path relative to the project folder.
  bool BrowsePath();
};
