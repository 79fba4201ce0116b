#pragma once
// The kind dialogs of an event's sound: a sound effect to play (a choice plays it at once) and
// the music of a scene (the play button plays the chosen music). A preview started here is
// stopped when the dialog closes; it changes nothing in the action.

#include "editor/event/DLG_EACT_VALUES.h"

#include <string>
#include <vector>

// Edits a sound-effect action: slot 0 the sound record, 1 to the last.
class DLG_EACT_PLAYSOUND : public DLG_EACT_VALUES {
 public:
  DLG_EACT_PLAYSOUND(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                     int anchorFlag);
  ~DLG_EACT_PLAYSOUND() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  std::vector<std::string> m_SoundTexts;
  int m_bPreviewed = 0;
};

// Edits a music action: slot 0 the scene, slot 1 the music record (0 none).
class DLG_EACT_CHANGEBGM : public DLG_EACT_VALUES {
 public:
  DLG_EACT_CHANGEBGM(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                     int anchorFlag);
  ~DLG_EACT_CHANGEBGM() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;

  std::vector<std::string> m_BgmTexts;
  int m_bPreviewed = 0;
};
