/*
 * Routes a menu command id to its handler through one map and greys menu items from the same map,
 * so an item is enabled exactly when its id has an entry. Installing or clearing a handler does
 * not touch a menu; UpdateMainMenu has to run again to show the change. The record opener is a
 * separate single slot, tested for emptiness when used.
 */
#include "editor/shell/main_commands.h"

#include "platform/ui/menus.h"

#include <map>
#include <utility>

namespace {

std::map<UINT, std::function<void()>>& Handlers() {
  static std::map<UINT, std::function<void()>> handlers;
  return handlers;
}

std::function<void(const FindingPlace&)>& RecordOpener() {
  static std::function<void(const FindingPlace&)> opener;
  return opener;
}

}  // namespace

void SetMainCommand(UINT id, std::function<void()> handler) {
  // An empty function erases the entry, so whatever RunMainCommand finds can be called without a
  // further test.
  if (handler)
    Handlers()[id] = std::move(handler);
  else
    Handlers().erase(id);
}

void ClearMainCommand(UINT id) { Handlers().erase(id); }

bool HasMainCommand(UINT id) { return Handlers().count(id) != 0; }

bool RunMainCommand(UINT id) {
  auto found = Handlers().find(id);
  if (found == Handlers().end()) return false;
  // A copy: the handler may replace itself.
  std::function<void()> handler = found->second;
  handler();
  return true;
}

void UpdateMainMenu(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      UpdateMainMenu(sub);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // a separator
    EnableMenuItem(menu, id, MF_BYCOMMAND | (HasMainCommand(id) ? MF_ENABLED : MF_GRAYED));
  }
}

void SetRecordPlaceOpener(std::function<void(const FindingPlace&)> opener) { RecordOpener() = std::move(opener); }

bool OpenRecordPlace(const FindingPlace& place) {
  // A copy: the sheet it opens may install the opener again.
  std::function<void(const FindingPlace&)> opener = RecordOpener();
  if (!opener) return false;
  opener(place);
  return true;
}
