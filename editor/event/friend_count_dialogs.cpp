/*
 * Puts the whole binding of two matching dialogs in their shared base, which ties the count edit
 * to slot 1 and the friend combo to slot 0. The derived classes differ just in the class they
 * bind, after the base constructor has done its work.
 */
#include "editor/event/friend_count_dialogs.h"

#include "editor/framework/name_lists.h"
#include "resources/event_value_dialogs.h"
#include "shared/records/cFriend.h"
#include "shared/records/project_objects.h"

DLG_EACT_FRIENDCOUNT::DLG_EACT_FRIENDCOUNT(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                           CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_VALUES(resourceId, chooser, registry, anchor, anchorFlag) {
  BindEdit(IDC_EACT_OPERAND, 1, -99, 99, IDC_EACT_OPERAND_SPIN);
  MakeNameList(m_FriendTexts, FriendList(), nullptr, 1, true, 3, 0);
  // The base of 1 makes the first text stand for friend 1. The combo is given the address of the
  // member list, so the texts must live as long as the dialog.
  BindCombo(IDC_EACT_FRIEND, 0, &m_FriendTexts, 1);
}

DLG_EACT_CHANGEFRIENDSHOP::DLG_EACT_CHANGEFRIENDSHOP(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                                     CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_FRIENDCOUNT(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CHANGEFRIENDSHOP>();
}

DLG_EACT_CHANGEPARTY::DLG_EACT_CHANGEPARTY(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry,
                                           CTRL_CLASS* anchor, int anchorFlag)
    : DLG_EACT_FRIENDCOUNT(resourceId, chooser, registry, anchor, anchorFlag) {
  BindClass<DLG_EACT_CHANGEPARTY>();
}
