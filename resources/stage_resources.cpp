/*
 * Defines the main window, the map-chip palette and the event context menu as constant tables and
 * registers them by address. The tables live until the program ends, so the pointers stay valid.
 * The palette has only the vertical bar, while the main window has both.
 */
#include "resources/stage_resources.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/menu_template.h"
#include "platform/ui/ui_types.h"

namespace {

// Both windows are a drawing area filling the client with the scroll bars the dialog base
// attaches (1196, 1197); the windows size and place them themselves.
const DlgTemplate kMainDialog{
    IDD_MAIN, "ドラベンフォルド2", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, 427, 320,
    {{kStaticClass, IDC_MAP_VIEW, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 427, 320},
     {kScrollBarClass, 1196, "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 320, 427, 10},
     {kScrollBarClass, 1197, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 427, 0, 10, 320}}};

const DlgTemplate kChipDialog{
    IDD_CHIP, "マップチップパレット", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 171, 400,
    {{kStaticClass, IDC_MAP_VIEW, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 171, 400},
     {kScrollBarClass, 1197, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 171, 0, 10, 400}}};

// Must stay above kContextMenu, which copies it: objects in one file are initialised in order of
// definition.
const MenuItemTemplate kSeparator{nullptr, 0, 0, {}};

// The single top entry only wraps the popup, because a context menu is shown from a submenu, here
// the one at index 0.
const MenuTemplate kContextMenu{IDR_MAIN_CONTEXT,
                                {{"イベント",
                                  0,
                                  0,
                                  {{"編集", ID_EVENT_EDIT, 0, {}},
                                   kSeparator,
                                   {"切り取り", ID_EVENT_CUT, 0, {}},
                                   {"コピー", ID_EVENT_COPY, 0, {}},
                                   {"貼り付け", ID_EVENT_PASTE, 0, {}},
                                   kSeparator,
                                   {"新規作成", ID_EVENT_NEW, 0, {}},
                                   {"削除", ID_EVENT_DELETE, 0, {}}}}}};

}  // namespace

void RegisterStageResources() {
  RegisterDialogTemplate(&kMainDialog);
  RegisterDialogTemplate(&kChipDialog);
  RegisterMenuTemplate(&kContextMenu);
}
