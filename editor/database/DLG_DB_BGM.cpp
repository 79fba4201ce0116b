/*
 * Binds a music entry's name, path and volume to m_Edit and serves the play and browse buttons.
 * SyncName runs after a reload and with the derived updates, so the name keeps up with the path.
 * Command handlers return false to report a failed play or a refused file.
 */
#include "editor/database/DLG_DB_BGM.h"

#include "editor/database/media_page_controls.h"
#include "editor/framework/combo_previews.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

void BgmRowText(std::string* out, int, cEdBgm* record) { *out += record->m_strName; }

}  // namespace

DLG_DB_BGM::DLG_DB_BGM(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_Bgms, IDC_BGM_LIST, 1, BgmRowText) {
  RegisterDatabaseMediaDialogs();
  AddNameAndPathCtrls(*this, &m_Edit.m_strName, &m_Edit.m_bNameIsFile, &m_Edit.m_strPath);
  m_Volume.emplace_back(SLIDER_PARAM<int>{IDC_BGM_VOLUME, &m_Edit.m_nVolume, 0, 100, 10, 1, IDC_BGM_VOLUME_VALUE});
}

void DLG_DB_BGM::SyncName() { FollowFileName(*this, m_EditStrs); }

bool DLG_DB_BGM::OnPageCommand(WORD id, WORD code) {
  static const char kFilter[] = "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0";
  // Other notifications, such as edit changes, need nothing here and count as handled.
  if (code != BN_CLICKED) return true;
  if (id == IDC_MEDIA_PLAY) return Play();
  if (id == IDC_MEDIA_BROWSE)
    return BrowseProjectFile(*this, m_EditStrs, "bgm\\", "BGMの選択", kFilter, "mid;ogg") != BrowseResult::kRefused;
  return true;
}

bool DLG_DB_BGM::Play() {
  // An entry without a file is no failure: nothing plays and the command succeeds.
  if (m_Edit.m_strPath.empty()) return true;
  // Takes the volume from the trackbar itself, so a new position is heard even before it is stored
  // in m_Edit.
  int volume = static_cast<int>(SendMessageA(GetDlgItem(m_hWnd, IDC_BGM_VOLUME), TBM_GETPOS, 0, 0));
  return PlayProjectMusic(m_Edit.m_strPath, volume) != 0;
}

LRESULT DLG_DB_BGM::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) StopPreviewMusic();
  return DB_RECORD_PAGE::DialogProc(window, message, wParam, lParam);
}
