/*
 * Defines the accelerator tables and context menus shared by record lists and by the entry lists
 * inside a record. A command has one id when it comes from a key and another when it comes from a
 * menu: cut in a record list is 40030 by key and 40027 by menu. Code that serves a list therefore
 * has to answer both. Registration also brings in the main window's table, which the database
 * pages use.
 */
#include "resources/list_commands.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/menus.h"
#include "resources/main_menus.h"

namespace {

// With FVIRTKEY the letter is a virtual key code, which equals the capital letter. A small 'x'
// would be 0x78, the code of F9.
const AccelTemplate kListAccel{IDR_LIST_ACCEL,
                               {{FVIRTKEY | FCONTROL, 'X', ID_LIST_KEY_CUT},
                                {FVIRTKEY | FCONTROL, 'C', ID_LIST_KEY_COPY},
                                {FVIRTKEY | FCONTROL, 'V', ID_LIST_KEY_PASTE},
                                {FVIRTKEY | FCONTROL, 'I', ID_LIST_KEY_INSERT},
                                {FVIRTKEY, VK_DELETE, ID_LIST_KEY_DELETE}}};

// The commands sit one level down, under a single popup with id 0.
const MenuTemplate kListMenu{IDR_LIST_MENU,
                             {{"リスト",
                               0,
                               0,
                               {{"切り取り", ID_LIST_MENU_CUT, 0, {}},
                                {"コピー", ID_LIST_MENU_COPY, 0, {}},
                                {"貼り付け", ID_LIST_MENU_PASTE, 0, {}},
                                {"新規挿入", ID_LIST_MENU_INSERT, 0, {}},
                                {"削除", ID_LIST_MENU_DELETE, 0, {}}}}}};

// Offers clearing in place of insertion and deletion: a record is emptied here, not taken out of
// the list.
const MenuTemplate kListMenuDb{IDR_LIST_MENU_DB,
                               {{"リスト",
                                 0,
                                 0,
                                 {{"切り取り", ID_LIST_MENU_CUT, 0, {}},
                                  {"コピー", ID_LIST_MENU_COPY, 0, {}},
                                  {"貼り付け", ID_LIST_MENU_PASTE, 0, {}},
                                  {"データのクリア", ID_LIST_MENU_CLEAR, 0, {}}}}}};

// The other keys (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Y, Ctrl+Z) are the event editor's.
const AccelTemplate kEntryAccel{IDR_ENTRY_ACCEL,
                                {{FVIRTKEY | FCONTROL, 'X', ID_ENTRY_KEY_CUT},
                                 {FVIRTKEY | FCONTROL, 'C', ID_ENTRY_KEY_COPY},
                                 {FVIRTKEY | FCONTROL, 'V', ID_ENTRY_KEY_PASTE},
                                 {FVIRTKEY, VK_DELETE, ID_ENTRY_KEY_DELETE},
                                 {FVIRTKEY | FCONTROL, 'N', 40036},
                                 {FVIRTKEY | FCONTROL, 'I', ID_ENTRY_KEY_INSERT},
                                 {FVIRTKEY | FCONTROL, 'O', 40074},
                                 {FVIRTKEY | FCONTROL, 'Y', 40072},
                                 {FVIRTKEY | FCONTROL, 'S', 40037},
                                 {FVIRTKEY | FCONTROL, 'Z', 40073}}};

// Same layout as the record list's menu but with ids of its own, so cutting an entry (40075)
// cannot be taken for cutting a record (40027).
const MenuTemplate kEntryMenu{IDR_ENTRY_MENU,
                              {{"リスト",
                                0,
                                0,
                                {{"切り取り", ID_ENTRY_MENU_CUT, 0, {}},
                                 {"コピー", ID_ENTRY_MENU_COPY, 0, {}},
                                 {"貼り付け", ID_ENTRY_MENU_PASTE, 0, {}},
                                 {"新規作成", ID_ENTRY_MENU_INSERT, 0, {}},
                                 {"削除", ID_ENTRY_MENU_DELETE, 0, {}}}}}};

}  // namespace

// Several registration functions call this, so the same tables may be registered more than once.
void RegisterListCommandResources() {
  RegisterAccelTemplate(&kListAccel);
  // Goes through the main menu's function so that the table has one definition. That function must
  // not call back into this one, or the two would recurse without end.
  RegisterMainAccelerators();
  RegisterMenuTemplate(&kListMenu);
  RegisterMenuTemplate(&kListMenuDb);
  RegisterAccelTemplate(&kEntryAccel);
  RegisterMenuTemplate(&kEntryMenu);
}
