/*
 * Defines a small menu and a set of keys and registers both. Unlike the record lists' resources, a
 * key here sends the same id as the menu entry, so one handler serves both.
 */
#include "resources/sample_menus.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/menus.h"

namespace {

// Covers the forms an entry can take: plain, separator, grayed, checked, and a popup nested in a
// popup. Graying and the check mark are only starting states.
const MenuTemplate kSampleMenu{IDR_SAMPLE_MENU,
                               {{"編集(&E)",
                                 0,
                                 0,
                                 {{"切り取り(&T)\tCtrl+X", IDM_SAMPLE_CUT, 0, {}},
                                  {"コピー(&C)\tCtrl+C", IDM_SAMPLE_COPY, 0, {}},
                                  {nullptr, 0, 0, {}},
                                  {"貼り付け(&P)\tCtrl+V", IDM_SAMPLE_PASTE, MF_GRAYED, {}},
                                  {"表示", 0, 0, {{"グリッド", IDM_SAMPLE_GRID, MF_CHECKED, {}},
                                                  {"2倍", IDM_SAMPLE_ZOOM2, 0, {}}}}}}}};

// F5 sends the grid command; the 2倍 entry has no key.
const AccelTemplate kSampleAccel{IDR_SAMPLE_ACCEL,
                                 {{FVIRTKEY | FCONTROL, 'X', IDM_SAMPLE_CUT},
                                  {FVIRTKEY | FCONTROL, 'C', IDM_SAMPLE_COPY},
                                  {FVIRTKEY | FCONTROL | FSHIFT, 'V', IDM_SAMPLE_PASTE},
                                  {FVIRTKEY, VK_F5, IDM_SAMPLE_GRID}}};

}  // namespace

void RegisterSampleMenus() {
  RegisterMenuTemplate(&kSampleMenu);
  RegisterAccelTemplate(&kSampleAccel);
}
