/*
 * Finds, for a dialog template id, the function that opens the matching kind dialog on a chooser.
 * Open is instantiated once per dialog class, a constant table pairs those instances with their
 * ids, and BuiltInKindDialog searches the table from the top.
 */
#include "editor/event/kind_dialog_creators.h"

#include "editor/event/DLG_EACT_ACQUIRESKILL.h"
#include "editor/event/DLG_EACT_CHANGEEVENTPIC.h"
#include "editor/event/DLG_EACT_GETRANDOMSKILL.h"
#include "editor/event/DLG_EACT_STATUS.h"
#include "editor/event/friend_count_dialogs.h"
#include "editor/event/goods_action_dialogs.h"
#include "editor/event/sound_action_dialogs.h"
#include "editor/event/variable_action_dialogs.h"
#include "resources/event_value_dialogs.h"

namespace {

template <class T>
int Open(DLG_EVENTACT* chooser, WORD dialogId) {
  return chooser->OpenKindDialog<T>(dialogId);
}

struct KindDialogEntry {
  WORD dialogId;
  KindDialogCreator creator;
};

// The compiler can't tell whether an id and a class belong together, because every creator has the
// same signature; check each pair by hand. The search stops at the first match, so a second row
// with the same id would never be reached.
const KindDialogEntry kKindDialogs[] = {
    {IDD_EACT_EVENTVAL, &Open<DLG_EACT_CREASEEVENTVAL>},
    {IDD_EACT_GVAL, &Open<DLG_EACT_CREASEGVAL>},
    {IDD_EACT_EVENTPIC, &Open<DLG_EACT_CHANGEEVENTPIC>},
    {IDD_EACT_PLAYSOUND, &Open<DLG_EACT_PLAYSOUND>},
    {IDD_EACT_CHANGEBGM, &Open<DLG_EACT_CHANGEBGM>},
    {IDD_EACT_STATUS, &Open<DLG_EACT_STATUS>},
    {IDD_EACT_MONEY, &Open<DLG_EACT_CREASESALT>},
    {IDD_EACT_ACQUIRESKILL, &Open<DLG_EACT_ACQUIRESKILL>},
    {IDD_EACT_STOCK, &Open<DLG_EACT_CREASESTOCK>},
    {IDD_EACT_SHOPSKILL, &Open<DLG_EACT_ADDSHOPSKILL>},
    {IDD_EACT_RANDOMSKILL, &Open<DLG_EACT_GETRANDOMSKILL>},
    {IDD_EACT_FRIENDSHOP, &Open<DLG_EACT_CHANGEFRIENDSHOP>},
    {IDD_EACT_PARTY, &Open<DLG_EACT_CHANGEPARTY>},
};

}  // namespace

KindDialogCreator BuiltInKindDialog(WORD dialogId) {
  for (const KindDialogEntry& entry : kKindDialogs)
    if (entry.dialogId == dialogId) return entry.creator;
  return nullptr;
}
