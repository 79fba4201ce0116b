#pragma once
// The kind dialogs that change what the player owns or can buy: money, the stock of one skill,
// and a skill added to the shop's goods with an unlimited or a given inventory.

#include "editor/event/DLG_EACT_VALUES.h"

// Slot 0 the amount added to the money.
class DLG_EACT_CREASESALT : public DLG_EACT_VALUES {
 public:
  DLG_EACT_CREASESALT(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                      int anchorFlag);
};

// Slot 0 the skill list, slot 1 the skill, slot 2 the number added to its stock.
class DLG_EACT_CREASESTOCK : public DLG_EACT_VALUES {
 public:
  DLG_EACT_CREASESTOCK(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                       int anchorFlag);
  void OnControlChanged() override;
};

// Slot 0 the skill list, slot 1 the skill, slot 2 unlimited (1) or not, slot 3 the inventory
// added when not unlimited; the inventory edit is enabled only while the box is clear.
class DLG_EACT_ADDSHOPSKILL : public DLG_EACT_VALUES {
 public:
  DLG_EACT_ADDSHOPSKILL(WORD resourceId, DLG_EVENTACT* chooser, WND_MANAGER* registry, CTRL_CLASS* anchor,
                        int anchorFlag);
  void OnControlChanged() override;
};
