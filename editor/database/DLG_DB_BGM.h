#pragma once
// The music page of the database sheet: the media database's music entries, each a MIDI or Ogg
// Vorbis file with its volume. Follows the record-page pattern and adds the name that follows
// the file name, the file dialog, the volume trackbar and the preview through the Editor's music
// manager, which stops when the page's window goes with the sheet.

#include "editor/database/DB_RECORD_PAGE.h"
#include "shared/records/cEdBgm.h"

#include <vector>

class DLG_DB_BGM : public DB_RECORD_PAGE<cEdBgm, DLG_DB_BGM> {
 public:
  DLG_DB_BGM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry);

  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The name follows the path while "ファイル名と同じ" is ticked.
  void SyncName();

  std::vector<CTRL_SLIDER_CLASS<int>> m_Volume;

 protected:
  void AttachOwnLists() override { AddCtrls(m_Volume); }
  void UpdateDerived() override { SyncName(); }
  bool OnPageCommand(WORD id, WORD code) override;
  void OnReload() override { SyncName(); }

 private:
  // "再生": false when the file could not be played (the command then ends unstored).
  bool Play();
};
