/*
 * Binds the combos of the sound-effect and scene-music actions to their slots and lets the
 * designer hear the choice. Each OnCommand passes the command to the base class first, then tries
 * a preview and notes whether it started. The destructor uses that note to decide whether there is
 * something to stop.
 */
#include "editor/event/sound_action_dialogs.h"

#include "editor/framework/combo_previews.h"
#include "editor/framework/name_lists.h"
#include "platform/ui/ui_types.h"
#include "resources/event_value_dialogs.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdSound.h"
#include "shared/records/project_objects.h"
#include "shared/vocabulary/choice_lists.h"

DLG_EACT_PLAYSOUND::DLG_EACT_PLAYSOUND(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                       CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_PLAYSOUND>();
  MakeNameList(m_SoundTexts, ProjectDatabase().m_Sounds, nullptr, 1, true, 3, 0);
  // Base 1 fits the list, which starts at sound record 1. The combo gets the address of the texts,
  // so they are kept in a member.
  BindCombo(IDC_EACT_SOUND, 0, &m_SoundTexts, 1);
}

DLG_EACT_PLAYSOUND::~DLG_EACT_PLAYSOUND() {
  // With no preview started here, the preview player is left alone.
  if (m_bPreviewed) StopPreviewSound();
}

void DLG_EACT_PLAYSOUND::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_VALUES::OnCommand(wParam, lParam);
  // The sound is tried only after a changed selection, and a failed start leaves the flag as it
  // was.
  if (m_bInit && LOWORD(wParam) == IDC_EACT_SOUND && HIWORD(wParam) == CBN_SELCHANGE &&
      PlaySoundOfCombo(m_Combos, IDC_EACT_SOUND))
    m_bPreviewed = 1;
}

DLG_EACT_CHANGEBGM::DLG_EACT_CHANGEBGM(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                       CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CHANGEBGM>();
  // The added first entry stands for no music, so this list uses base 0.
  MakeNameList(m_BgmTexts, ProjectDatabase().m_Bgms, "なし", 0, true, 3, 0);
  BindCombo(IDC_EACT_SCENE, 0, SceneNames, 0);
  BindCombo(IDC_EACT_BGM, 1, &m_BgmTexts, 0);
}

DLG_EACT_CHANGEBGM::~DLG_EACT_CHANGEBGM() {
  if (m_bPreviewed) StopPreviewMusic();
}

void DLG_EACT_CHANGEBGM::OnCommand(WPARAM wParam, LPARAM lParam) {
  DLG_EACT_VALUES::OnCommand(wParam, lParam);
  // Choosing another item plays nothing here; the button does.
  if (m_bInit && LOWORD(wParam) == IDC_EACT_BGM_PLAY && HIWORD(wParam) == BN_CLICKED &&
      PlayBgmOfCombo(m_Combos, IDC_EACT_BGM))
    m_bPreviewed = 1;
}
