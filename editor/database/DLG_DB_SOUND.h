#pragma once
// The sound-effect page of the database sheet: the media database's sound effects, each a name
// and a WAV file. The picture page's fields (name, "ファイル名と同じ", path, "参照") and a
// "再生" that plays the file in the Editor's preview slot; the preview stops when the page's
// window goes with the sheet.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cEdSound.h"

class DLG_DB_SOUND : public DB_RECORD_PAGE<cEdSound, DLG_DB_SOUND> {
 public:
  DLG_DB_SOUND(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void UpdateDerived() override;
  bool OnPageCommand(WORD id, WORD code) override;
  void OnReload() override { UpdateDerived(); }
};
