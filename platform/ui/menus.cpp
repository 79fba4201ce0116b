/*
 * Keeps menus in a handle table and mirrors them into Qt, as a window's menu bar or as a modal
 * popup. Every handle is resolved through Node, so a destroyed menu is noticed at the next lookup.
 * The flags in the table are the truth: changes are written there first and SyncBar copies them to
 * the Qt actions. Bar actions name their item by menu and position, so adding or removing items
 * must be followed by RemakeShownMenu. A choice, from the bar or from a popup, goes back to the
 * window as a posted WM_COMMAND.
 */
#include "platform/ui/menus.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/core/WindowBackend.h"
#include "platform/sys/thread.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// With `sub` set the item opens a menu and its `id` stays unused by the command searches, which
// skip MF_POPUP items.
struct MenuItem {
  std::string text;
  UINT id = 0;
  UINT flags = 0;
  HMENU sub = nullptr;
};

struct MenuNode {
  std::vector<MenuItem> items;
  // Filled alongside the items' `sub`; DestroyMenu walks this list and HasParent searches it, so
  // the two must change together.
  std::vector<HMENU> owned;  // sub-menus destroyed with this one
};

// Handles are slot index + 1 in the low 16 bits and a generation above.
std::vector<std::unique_ptr<MenuNode>> gMenus;
// Runs parallel to gMenus and outlives the node in a slot, which is how a reused slot gets a
// different handle.
std::vector<unsigned> gGenerations;
// The menu attached to each window, kept even when no bar could be shown. Entries of closed
// windows are dropped when GetMenu meets them.
std::map<HWND, HMENU> gWindowMenus;

// An entry of a window's menu bar: the action shows item `position` of `menu`.
struct BarEntry {
  // Becomes null by itself when Qt deletes the action, so a rebuilt menu leaves no dangling entry.
  QPointer<QAction> action;
  HMENU menu;
  UINT position;
};
std::map<HWND, std::vector<BarEntry>> gBars;

// The slot is stored plus one so that no valid handle is null: slot 0 in generation 1 gives
// 0x10001, slot 2 in generation 5 gives 0x50003.
HMENU MakeHandle(std::size_t slot) {
  std::uintptr_t value = (static_cast<std::uintptr_t>(gGenerations[slot]) << 16) | (slot + 1);
  return reinterpret_cast<HMENU>(value);
}

// Null for a null handle, an empty slot or an older generation. The node is held by unique_ptr, so
// the pointer stays good while gMenus grows, until that menu is destroyed.
MenuNode* Node(HMENU menu) {
  std::uintptr_t value = reinterpret_cast<std::uintptr_t>(menu);
  std::size_t slot = (value & 0xFFFF);
  if (slot == 0 || slot > gMenus.size()) return nullptr;
  --slot;
  if (!gMenus[slot] || gGenerations[slot] != (value >> 16)) return nullptr;
  return gMenus[slot].get();
}

HMENU NewMenu() {
  std::size_t slot = 0;
  while (slot < gMenus.size() && gMenus[slot]) ++slot;
  // Slot 0xFFFE is the last usable one: slot 0xFFFF plus one would be 0x10000 and spill into the
  // generation bits.
  if (slot == 0xFFFF) return nullptr;
  if (slot == gMenus.size()) {
    gMenus.emplace_back();
    gGenerations.push_back(0);
  }
  gMenus[slot] = std::make_unique<MenuNode>();
  // Raised at each reuse, so an old handle to this slot stops matching. It wraps after 65536 uses
  // to stay within its 16 bits.
  gGenerations[slot] = (gGenerations[slot] + 1) & 0xFFFF;
  return MakeHandle(slot);
}

// Copies a template into fresh nodes, recursing for popups, so each load gives an independent menu
// whose flags can change without touching the template.
HMENU Build(const std::vector<MenuItemTemplate>& items) {
  HMENU menu = NewMenu();
  if (!menu) return nullptr;
  for (const MenuItemTemplate& source : items) {
    MenuItem item;
    item.text = source.text ? source.text : "";
    item.id = source.id;
    item.flags = source.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // A null text alone is not enough: an item with an id or with sub-items stays a command or
    // popup with empty text.
    if (!source.text && source.id == 0 && source.items.empty()) item.flags |= MF_SEPARATOR;
    if (!source.items.empty()) {
      item.sub = Build(source.items);
      item.flags |= MF_POPUP;
      Node(menu)->owned.push_back(item.sub);
    }
    Node(menu)->items.push_back(item);
  }
  return menu;
}

// By position it looks in `menu` itself and no deeper; by command it goes depth first and the
// first match wins, so a duplicate id further on is not reached. The pointer goes into the items
// vector and is lost when items are inserted or erased there.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, int depth = 0) {
  MenuNode* node = Node(menu);
  if (!node || depth > 16) return nullptr;
  if (flags & MF_BYPOSITION) return item < node->items.size() ? &node->items[item] : nullptr;
  for (MenuItem& entry : node->items) {
    if (!(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item) return &entry;
    if (entry.sub)
      if (MenuItem* found = FindItem(entry.sub, item, flags, depth + 1)) return found;
  }
  return nullptr;
}

// Builds the whole popup tree at once, unlike the bar. `chosen` is written when an action fires,
// so it must outlive the Qt menu.
void Fill(QMenu* target, HMENU menu, UINT* chosen, int depth = 0) {
  MenuNode* node = Node(menu);
  if (!node || depth > 16) return;
  for (const MenuItem& item : node->items) {
    if (item.flags & MF_SEPARATOR) {
      target->addSeparator();
      continue;
    }
    if (item.sub) {
      QMenu* sub = target->addMenu(FromCp932(item.text));
      sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
      Fill(sub, item.sub, chosen, depth + 1);
      continue;
    }
    QAction* action = target->addAction(FromCp932(item.text));
    action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    action->setCheckable((item.flags & MF_CHECKED) != 0);
    action->setChecked((item.flags & MF_CHECKED) != 0);
    // The id is copied into the handler, so the choice still holds if the item changes or goes
    // while the popup is open.
    UINT id = item.id;
    QObject::connect(action, &QAction::triggered, action, [chosen, id] { *chosen = id; });
  }
}

bool Greyed(const MenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

// Shows the items' current greying and check marks.
void SyncBar(const std::vector<BarEntry>& entries) {
  for (const BarEntry& entry : entries) {
    MenuItem* item = FindItem(entry.menu, entry.position, MF_BYPOSITION);
    // The action may have been deleted or the menu destroyed since the entry was made; such
    // entries are passed over.
    if (!entry.action || !item) continue;
    entry.action->setEnabled(!Greyed(*item));
    // The action of a sub-menu takes greying but no check mark.
    if (item->sub) continue;
    entry.action->setCheckable((item->flags & MF_CHECKED) != 0);
    entry.action->setChecked((item->flags & MF_CHECKED) != 0);
  }
}

void SyncBars() {
  for (auto it = gBars.begin(); it != gBars.end();) {
    // Bars of closed windows are dropped here, during an ordinary update; erase returns the next
    // iterator, so the walk goes on.
    if (!IsWindow(it->first)) {
      it = gBars.erase(it);
      continue;
    }
    SyncBar(it->second);
    ++it;
  }
}

// `flags` decides how the item is found, and `mask` which bits may change. With flags 0x9
// (checked, greyed), enabling uses mask 0x3 and bits 0: the answer is 0x1 and the item keeps 0x8.
UINT SetBits(HMENU menu, UINT item, UINT flags, UINT mask, UINT bits) {
  MenuItem* entry = FindItem(menu, item, flags);
  if (!entry) return kMenuItemMissing;
  UINT previous = entry->flags & mask;
  entry->flags = (entry->flags & ~mask) | (bits & mask);
  SyncBars();
  return previous;
}

// A choice from the bar, checked against the item as it is now.
void ChooseFromBar(HWND window, HMENU menu, UINT position) {
  // The item is looked up again because it may have been greyed or removed after the action was
  // made.
  MenuItem* item = FindItem(menu, position, MF_BYPOSITION);
  if (item && !item->sub && !Greyed(*item) && IsWindow(window))
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
  // A checkable action toggles itself; the window decides the check mark.
  auto it = gBars.find(window);
  if (it != gBars.end()) SyncBar(it->second);
}

// Marks a bar's menu whose items are still to be made.
constexpr char kUnbuilt[] = "dravenfoldUnbuilt";

// QMenuBar and QMenu share these calls but no base class that has them. A sub-menu gets its
// items when it is first about to show (or BuildBarMenus asks): a bar of many menus is then made
// quickly. Commands by keys go through the accelerator tables, not through the menus' items.
template <class Target>
void FillBar(Target* target, HWND window, HMENU menu, std::vector<BarEntry>* entries, int depth = 0);

void BuildBarMenu(QMenu* sub, HWND window, HMENU menu, int depth) {
  if (!sub->property(kUnbuilt).toBool()) return;
  // Cleared before filling, so showing the menu again does not add its items twice.
  sub->setProperty(kUnbuilt, false);
  auto it = gBars.find(window);
  if (it == gBars.end()) return;
  // FillBar appends to the window's entries; those from `first` onwards are the new ones, and only
  // they need syncing.
  const std::size_t first = it->second.size();
  FillBar(sub, window, menu, &it->second, depth);
  SyncBar(std::vector<BarEntry>(it->second.begin() + static_cast<std::ptrdiff_t>(first), it->second.end()));
}

template <class Target>
void FillBar(Target* target, HWND window, HMENU menu, std::vector<BarEntry>* entries, int depth) {
  // Makes one level of actions and leaves greying and check marks to the caller, which must run
  // SyncBar on the new entries.
  MenuNode* node = Node(menu);
  if (!node || depth > 16) return;
  for (UINT position = 0; position < node->items.size(); ++position) {
    const MenuItem& item = node->items[position];
    if (item.flags & MF_SEPARATOR) {
      target->addSeparator();
      continue;
    }
    if (item.sub) {
      QMenu* sub = target->addMenu(FromCp932(item.text));
      // The entry names the item in the parent menu, not the sub-menu's own handle, since its
      // greying is stored in the parent's item.
      entries->push_back(BarEntry{sub->menuAction(), menu, position});
      sub->setProperty(kUnbuilt, true);
      // The handle is captured rather than a node pointer: if the sub-menu is destroyed before it
      // opens, Node fails and nothing is added.
      const HMENU items = item.sub;
      QObject::connect(sub, &QMenu::aboutToShow, sub,
                       [sub, window, items, depth] { BuildBarMenu(sub, window, items, depth + 1); });
      continue;
    }
    QAction* action = target->addAction(FromCp932(item.text));
    entries->push_back(BarEntry{action, menu, position});
    QObject::connect(action, &QAction::triggered, action,
                     [window, menu, position] { ChooseFromBar(window, menu, position); });
  }
}

// Replaces the window's bar with one showing `menu` (null: none).
void ShowBar(HWND window, HMENU menu) {
  QtWindowBackend* backend = QtBackend();
  QWidget* widget = NativeWidget(window);
  // Qt widgets may be touched only from the backend's thread, so a call from another thread leaves
  // the bar as it is.
  if (!backend || !widget || GetCurrentThreadId() != GetBackendThreadId()) return;
  // The old entries describe the bar being replaced and must go before the new ones are collected.
  gBars.erase(window);
  QMenuBar* bar = nullptr;
  if (menu) {
    bar = new QMenuBar(widget);
    bar->setNativeMenuBar(false);
    // References into a std::map survive later insertions, so `entries` stays usable while the bar
    // is filled.
    std::vector<BarEntry>& entries = gBars[window];
    FillBar(bar, window, menu, &entries);
    SyncBar(entries);
  }
  backend->SetMenuBar(window, bar);
}

}  // namespace

// Takes ids and no names: a real string pointer gives null. The id travels in the pointer's low 16
// bits.
HMENU LoadMenuA(HINSTANCE, const char* name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const MenuTemplate* table = FindMenuTemplate(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
  return table ? Build(table->items) : nullptr;
}

BOOL DestroyMenu(HMENU menu) {
  MenuNode* node = Node(menu);
  if (!node) return FALSE;
  // Copied first because the reset below frees the node that holds the list.
  std::vector<HMENU> owned = node->owned;
  // Emptying the slot before the recursion makes this handle stale at once, so later lookups of it
  // fail.
  gMenus[(reinterpret_cast<std::uintptr_t>(menu) & 0xFFFF) - 1].reset();
  for (HMENU sub : owned) DestroyMenu(sub);
  // Collected before the calls because SetMenu erases from gWindowMenus, which would upset the
  // loop over it.
  std::vector<HWND> showing;
  for (const auto& attached : gWindowMenus)
    if (attached.second == menu) showing.push_back(attached.first);
  // A window loses the bar of a menu that is gone.
  for (HWND window : showing) SetMenu(window, nullptr);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Node(menu) ? TRUE : FALSE; }

HMENU CreatePopupMenu() { return NewMenu(); }

namespace {

// Whether `menu` is `candidate` or lies below it.
bool Contains(HMENU candidate, HMENU menu, int depth = 0) {
  if (candidate == menu) return true;
  MenuNode* node = Node(candidate);
  if (!node || depth > 16) return false;
  for (const MenuItem& item : node->items)
    if (item.sub && Contains(item.sub, menu, depth + 1)) return true;
  return false;
}

// The node and index where an item of `menu` named by command or position lives, searching
// sub-menus for a command. Null when there is none.
MenuNode* Locate(HMENU menu, UINT item, UINT flags, std::size_t* index, HMENU* owner, int depth = 0) {
  MenuNode* node = Node(menu);
  if (!node || depth > 16) return nullptr;
  for (std::size_t i = 0; i < node->items.size(); ++i) {
    const MenuItem& entry = node->items[i];
    bool match = (flags & MF_BYPOSITION) ? i == item
                                         : !(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item;
    if (match) {
      *index = i;
      *owner = menu;
      return node;
    }
    if (!(flags & MF_BYPOSITION) && entry.sub)
      if (MenuNode* found = Locate(entry.sub, item, flags, index, owner, depth + 1)) return found;
  }
  return nullptr;
}

// Whether some menu already holds `sub` as a sub-menu (a menu has one parent).
bool HasParent(HMENU sub) {
  for (const auto& node : gMenus)
    if (node && std::find(node->owned.begin(), node->owned.end(), sub) != node->owned.end()) return true;
  return false;
}

// Items were added to `menu` or taken from it: a bar that shows it makes it again at once, since
// its entries name items by position and would now choose others.
void RemakeShownMenu(HMENU menu) {
  std::vector<HWND> windows;
  // Copied because ShowBar erases and recreates entries of gBars.
  for (const auto& bar : gBars) windows.push_back(bar.first);
  for (HWND window : windows) {
    const HMENU root = GetMenu(window);
    if (!IsWindow(window) || !root || !Contains(root, menu)) continue;
    // Top-level items sit on the bar itself, so the whole bar is made anew.
    if (root == menu) {
      ShowBar(window, root);
      continue;
    }
    std::vector<BarEntry>& entries = gBars[window];
    QMenu* shown = nullptr;
    for (const BarEntry& entry : entries) {
      const MenuItem* item = FindItem(entry.menu, entry.position, MF_BYPOSITION);
      // The QMenu is found through the parent's entry, whose position is unaffected by changes
      // inside `menu`.
      if (item && item->sub == menu && entry.action) shown = entry.action->menu();
    }
    // Its parent has not been built yet, so no Qt menu exists; when it is made it will read the
    // current items.
    if (!shown) continue;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [menu](const BarEntry& entry) { return entry.menu == menu || !entry.action; }),
                  entries.end());
    // A menu that already had its items is refilled at once; one never opened stays unbuilt until
    // it is about to show.
    const bool made = !shown->property(kUnbuilt).toBool();
    shown->clear();
    shown->setProperty(kUnbuilt, true);
    if (made) BuildBarMenu(shown, window, menu, 1);
  }
}

// The item that AppendMenuA and InsertMenuA add; false for a sub-menu that cannot be taken.
bool MakeItem(HMENU menu, UINT flags, UINT_PTR idOrSub, const char* text, MenuItem* item) {
  item->flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
  item->text = (text && !(flags & MF_SEPARATOR)) ? text : "";
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idOrSub);
    // The sub-menu must exist, must not contain `menu`, and must have no parent yet, or two owners
    // would destroy it.
    if (!Node(sub) || Contains(sub, menu) || HasParent(sub)) return false;
    item->sub = sub;
  } else if (!(flags & MF_SEPARATOR)) {
    item->id = static_cast<UINT>(idOrSub);
  }
  return true;
}

BOOL Insert(HMENU menu, std::size_t index, UINT flags, UINT_PTR idOrSub, const char* text) {
  MenuNode* node = Node(menu);
  MenuItem item;
  // Everything is checked before the first change, so a refused item leaves the menu untouched.
  if (!node || !MakeItem(menu, flags, idOrSub, text, &item)) return FALSE;
  // With three items, position 10 becomes 3, the end; 0xFFFFFFFF appends in the same way.
  if (index > node->items.size()) index = node->items.size();
  node->items.insert(node->items.begin() + static_cast<std::ptrdiff_t>(index), item);
  if (item.sub) node->owned.push_back(item.sub);
  // Runs after both lists are updated, since it rebuilds from them.
  RemakeShownMenu(menu);
  SyncBars();
  return TRUE;
}

}  // namespace

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSub, const char* text) {
  MenuNode* node = Node(menu);
  return node ? Insert(menu, node->items.size(), flags & ~MF_BYPOSITION, idOrSub, text) : FALSE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSub, const char* text) {
  if (flags & MF_BYPOSITION) return Insert(menu, position, flags & ~MF_BYPOSITION, idOrSub, text);
  std::size_t index = 0;
  HMENU owner = nullptr;
  if (!Locate(menu, position, MF_BYCOMMAND, &index, &owner)) return FALSE;
  // The new item goes into the menu that holds the command: inserting before a command found in a
  // sub-menu changes that sub-menu, not `menu`.
  return Insert(owner, index, flags, idOrSub, text);
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  std::size_t index = 0;
  HMENU owner = nullptr;
  MenuNode* node = Locate(menu, item, flags, &index, &owner);
  if (!node) return FALSE;
  // Read before the erase, which invalidates the item.
  HMENU sub = node->items[index].sub;
  node->items.erase(node->items.begin() + static_cast<std::ptrdiff_t>(index));
  if (sub) {
    auto& owned = node->owned;
    // The parent must give up the handle before the sub-menu is destroyed, so that `owned` lists
    // no dead menu.
    owned.erase(std::remove(owned.begin(), owned.end(), sub), owned.end());
    DestroyMenu(sub);
  }
  RemakeShownMenu(owner);
  SyncBars();
  return TRUE;
}

// Null for a plain item as well as for a bad position or a stale handle.
HMENU GetSubMenu(HMENU menu, int position) {
  MenuNode* node = Node(menu);
  if (!node || position < 0 || position >= static_cast<int>(node->items.size())) return nullptr;
  return node->items[position].sub;
}

// An empty menu answers 0 and a stale handle -1.
int GetMenuItemCount(HMENU menu) {
  MenuNode* node = Node(menu);
  return node ? static_cast<int>(node->items.size()) : -1;
}

// A sub-menu has no command, so it answers the same as a missing item; a separator answers 0.
UINT GetMenuItemID(HMENU menu, int position) {
  MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), MF_BYPOSITION);
  if (!item) return kMenuItemMissing;
  return item->sub ? kMenuItemMissing : item->id;
}

// kMenuItemMissing has every bit set, so callers must compare with it before testing single flags.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = FindItem(menu, item, flags);
  return entry ? entry->flags : kMenuItemMissing;
}

// `enable` serves twice: MF_BYPOSITION in it selects the search, and the greying bits give the new
// state. MF_ENABLED is 0, so passing it clears both bits.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  return SetBits(menu, item, enable, MF_GRAYED | MF_DISABLED, enable);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) { return SetBits(menu, item, check, MF_CHECKED, check); }

std::string MenuItemText(HMENU menu, UINT item, UINT flags) {
  MenuItem* entry = FindItem(menu, item, flags);
  return entry ? entry->text : std::string();
}

BOOL SetMenu(HWND window, HMENU menu) {
  // Null is allowed and detaches the menu; a stale handle is refused before anything changes.
  if (!IsWindow(window) || (menu && !Node(menu))) return FALSE;
  if (menu)
    gWindowMenus[window] = menu;
  else
    gWindowMenus.erase(window);
  if (StoreWindowMenu(window, menu)) ShowBar(window, menu);
  return TRUE;
}

// A closed window's attachment is removed at this point, so the lookup can change gWindowMenus.
HMENU GetMenu(HWND window) {
  auto it = gWindowMenus.find(window);
  if (it == gWindowMenus.end()) return nullptr;
  if (!IsWindow(window)) {
    gWindowMenus.erase(it);
    return nullptr;
  }
  return it->second;
}

void BuildBarMenus(HWND window) {
  auto it = gBars.find(window);
  if (it == gBars.end()) return;
  // Building a menu adds entries: walk by index over the growing list.
  for (std::size_t i = 0; i < it->second.size(); ++i) {
    // Kept as a plain pointer because building may grow the vector and move the entry.
    QAction* action = it->second[i].action;
    if (!action || !action->menu()) continue;
    MenuItem* item = FindItem(it->second[i].menu, it->second[i].position, MF_BYPOSITION);
    if (!item || !item->sub) continue;
    // Depth only limits runaway nesting; the handle table has no cycles.
    BuildBarMenu(action->menu(), window, item->sub, 1);
  }
}

// Nothing is left to redraw: the item calls update the bar as they make their change.
BOOL DrawMenuBar(HWND window) { return IsWindow(window) ? TRUE : FALSE; }

// Runs its own message loop, so window procedures are called while the menu is open and may
// destroy the owner or change menus.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!Node(menu) || !QApplication::instance()) return FALSE;
  UINT chosen = 0;
  bool closed = false;
  auto* popup = new QMenu(NativeWidget(owner));
  Fill(popup, menu, &chosen);
  QObject::connect(popup, &QMenu::aboutToHide, popup, [&closed] { closed = true; });
  // The popup is a child of the owner's widget and can be deleted with it; the guard then turns
  // null and ends the loop.
  QPointer<QMenu> guard(popup);
  popup->popup(QPoint(x, y));
  MSG message;
  while (!closed && guard) {
    while (!closed && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // The quit message was taken from the queue here, so it is posted again for the loop
        // outside, and the popup is closed.
        PostQuitMessage(static_cast<int>(message.wParam));
        popup->hide();
        break;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // Sleeps until something arrives; skipped once the menu is closed, or the call could hang with
    // no message coming.
    if (!closed) WaitMessage();
  }
  // The choice is triggered right after the menu hides, from the same event.
  QCoreApplication::processEvents();
  // Must come before the return, since the menu's handlers point at `chosen` and `closed` on this
  // stack frame. Deleting null does nothing.
  delete guard.data();
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // The owner is checked again because it may have been destroyed during the loop. A command with
  // id 0 counts as no choice.
  if (chosen && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}
