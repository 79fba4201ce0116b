/*
 * Two maps from id to template pointer, one for menus and one for accelerators, filled by the
 * register functions and read by the find functions.
 */
#include "platform/ui/menu_template.h"

#include <map>

namespace {

// Built on first call, so a table may be registered during static initialisation.
std::map<WORD, const MenuTemplate*>& Menus() {
  static std::map<WORD, const MenuTemplate*> menus;
  return menus;
}

std::map<WORD, const AccelTemplate*>& Accels() {
  static std::map<WORD, const AccelTemplate*> tables;
  return tables;
}

}  // namespace

void RegisterMenuTemplate(const MenuTemplate* menu) {
  if (menu) Menus()[menu->id] = menu;
}

const MenuTemplate* FindMenuTemplate(WORD id) {
  auto it = Menus().find(id);
  return it == Menus().end() ? nullptr : it->second;
}

void RegisterAccelTemplate(const AccelTemplate* table) {
  if (table) Accels()[table->id] = table;
}

const AccelTemplate* FindAccelTemplate(WORD id) {
  auto it = Accels().find(id);
  return it == Accels().end() ? nullptr : it->second;
}
