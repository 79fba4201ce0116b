/*
 * Registers the graphic picker's window, whose only item is an owner-drawn picture that covers the
 * whole client area of the template.
 */
#include "resources/picker_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"

namespace {

const DlgTemplate kSelectGraphic{
    IDD_SELECTGRAPHIC, "一覧", WS_POPUP | WS_CAPTION | WS_SYSMENU, 179, 301,
    {{kStaticClass, static_cast<WORD>(IDC_PICTURE), "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 179, 301}}};

}  // namespace

void RegisterPickerDialogs() { RegisterDialogTemplate(&kSelectGraphic); }
