/*
 * Edits the sound records through controls bound to m_Edit and lets the user pick and hear a file.
 * Play uses the path now in m_Edit, so a sound can be tried before the sheet is saved. The name is
 * brought into line with the file name by UpdateDerived, which OnReload also calls.
 */
#include "editor/database/DLG_DB_SOUND.h"

#include "editor/database/media_page_controls.h"
#include "editor/framework/combo_previews.h"
#include "resources/database_media_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/project_objects.h"

namespace {

void SoundRowText(std::string* out, int, cEdSound* record) { *out += record->m_strName; }

}  // namespace

DLG_DB_SOUND::DLG_DB_SOUND(WORD resourceId, DLG_CLASS* parent, WND_MANAGER* registry)
    : DB_RECORD_PAGE(resourceId, parent, registry, ProjectDatabase().m_Sounds, IDC_SOUND_LIST, 1, SoundRowText) {
  RegisterDatabaseMediaDialogs();
  AddNameAndPathCtrls(*this, &m_Edit.m_strName, &m_Edit.m_bSameAsFileName, &m_Edit.m_strPath);
}

void DLG_DB_SOUND::UpdateDerived() { FollowFileName(*this, m_EditStrs); }

bool DLG_DB_SOUND::OnPageCommand(WORD id, WORD code) {
  static const char kFilter[] = "WaveFile ( *.wav )\0*.wav\0";
  if (code != BN_CLICKED) return true;
  if (id == IDC_MEDIA_PLAY) {
    if (!m_Edit.m_strPath.empty()) PlayProjectSound(m_Edit.m_strPath);
    return true;
  }
  // Only a refused file yields false; the other results, including a successful choice, count as
  // handled.
  if (id == IDC_MEDIA_BROWSE)
    return BrowseProjectFile(*this, m_EditStrs, "wave", "効果音の選択", kFilter, "wav") != BrowseResult::kRefused;
  return true;
}

LRESULT DLG_DB_SOUND::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The preview is stopped before the base class processes the window's destruction.
  if (message == WM_DESTROY) StopPreviewSound();
  return DB_RECORD_PAGE::DialogProc(window, message, wParam, lParam);
}
