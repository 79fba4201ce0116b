/*
 * Gives the chooser class an opening function for each stage-scene dialog, keyed by template id.
 * SetCreator is called on the class, so no chooser object is needed.
 */
#include "editor/event/kind_dialogs.h"

#include "editor/event/DLG_EVENTACT.h"
#include "editor/event/enemy_group_dialogs.h"
#include "editor/event/friend_placement_dialogs.h"
#include "editor/event/map_chip_dialog.h"
#include "editor/event/message_picture_dialogs.h"
#include "editor/event/wait_cursor_warp_dialogs.h"
#include "resources/event_stage_action_dialogs.h"

namespace {

template <class T>
int Open(DLG_EVENTACT* chooser, WORD dialogId) {
  // T can't be deduced from the arguments, so each registration has to name its dialog class. All
  // instances share one signature, and a class paired with the wrong id would still compile.
  return chooser->OpenKindDialog<T>(dialogId);
}

}  // namespace

void RegisterKindDialogs() {
  DLG_EVENTACT::SetCreator(IDD_EACT_MESSAGE, Open<DLG_EACT_MESSAGE>);
  DLG_EVENTACT::SetCreator(IDD_EACT_PICTURE, Open<DLG_EACT_PICTURE>);
  DLG_EVENTACT::SetCreator(IDD_EACT_WAIT, Open<DLG_EACT_WAIT>);
  DLG_EVENTACT::SetCreator(IDD_EACT_SETMAPCURSOR, Open<DLG_EACT_SETMAPCURSOR>);
  DLG_EVENTACT::SetCreator(IDD_EACT_WARP, Open<DLG_EACT_WARP>);
  DLG_EVENTACT::SetCreator(IDD_EACT_CREASEENEMYGROUP, Open<DLG_EACT_CREASEENEMYGROUP>);
  DLG_EVENTACT::SetCreator(IDD_EACT_COPYENEMY, Open<DLG_EACT_COPYENEMY>);
  DLG_EVENTACT::SetCreator(IDD_EACT_PUTFRIEND, Open<DLG_EACT_PUTFRIEND>);
  DLG_EVENTACT::SetCreator(IDD_EACT_CHANGESTARTPOS, Open<DLG_EACT_CHANGESTARTPOS>);
  DLG_EVENTACT::SetCreator(IDD_EACT_CHANGEMAPCHIP, Open<DLG_EACT_CHANGEMAPCHIP>);
}
