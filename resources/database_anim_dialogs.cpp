/*
 * Builds the two animation pages and the two frame editors as templates and registers them. One
 * builder makes both pages and another both editors, so each pair differs through its arguments
 * alone. The builders return templates by value, and nothing reaches the registry until
 * RegisterAnimationDialogs runs. That call has to come after RegisterDatabaseDialogs, which
 * registers placeholders under the same two page ids.
 */
#include "resources/database_anim_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/database_dialogs.h"
#include "resources/dialog_styles.h"

namespace {

using namespace dialog_style;

constexpr DWORD kPicture = kChild | SS_OWNERDRAW;

// Name, frame list with its buttons, and the preview column; `picture` is the preview's size in
// dialog units.
DlgTemplate MakePage(WORD id, const char* caption, short width, short height, WORD listId, short picture) {
  DlgTemplate page{id, caption, kPageStyle, width, height, {}};
  // The shared column ends at x 137 (7 + 130), so what the page adds itself starts at 148.
  AddRecordColumn(page, listId);
  page.items.push_back({kStaticClass, 1032, "名称", kLabel, 148, 9, 30, 10});
  page.items.push_back({kEditClass, IDC_ANIM_NAME, "", kEdit, 180, 7, 100, 13});
  page.items.push_back({kListBoxClass, IDC_ANIM_FRAME_LIST, "",
                        kList, 148, 27, 190, 362});
  page.items.push_back({kButtonClass, IDC_ANIM_FRAME_INSERT, "挿入", kTab, 148, 394, 44, 14});
  page.items.push_back({kButtonClass, IDC_ANIM_FRAME_EDIT, "編集", kTab, 196, 394, 44, 14});
  page.items.push_back({kButtonClass, IDC_ANIM_FRAME_DELETE, "削除", kTab, 244, 394, 44, 14});
  page.items.push_back({kStaticClass, 1033, "プレビュー", kLabel, 350, 27, 60, 10});
  page.items.push_back({kEditClass, IDC_ANIM_GRAPHIC, "", kNumber | ES_NUMBER, 350, 39, 36, 13});
  page.items.push_back({kUpDownClass, IDC_ANIM_GRAPHIC_SPIN, "", kChild | UDS_SETBUDDYINT, 386, 39, 10, 13});
  page.items.push_back({kButtonClass, IDC_ANIM_GRAPHIC_LIST, "一覧", kTab, 400, 39, 30, 13});
  page.items.push_back({kStaticClass, IDC_ANIM_PREVIEW, "", kPicture, 350, 57, picture, picture});
  return page;
}

// Adds one row with the up-down touching its edit: 84 + 50 = 134. `extra` is ES_NUMBER where
// digits alone may be typed; the two move fields pass 0, since that style would refuse a minus
// sign.
void AddValue(DlgTemplate& dialog, const char* label, WORD edit, WORD spin, short y, DWORD extra) {
  dialog.items.push_back({kStaticClass, 0, label, kLabel, 10, static_cast<short>(y + 2), 70, 10});
  dialog.items.push_back({kEditClass, edit, "", kNumber | extra, 84, y, 50, 13});
  dialog.items.push_back({kUpDownClass, spin, "", kChild | UDS_SETBUDDYINT, 134, y, 10, 13});
}

// The frame editor: the character one has the effect-start box, the effect one does not;
// `picture` is the cell picture's size in dialog units.
DlgTemplate MakeFrameEditor(WORD id, short height, bool effectStart, short picture) {
  DlgTemplate dialog{id, "アニメ", kModalStyle, 201, height, {}};
  dialog.items.push_back({kStaticClass, IDC_DB_ICON, "", WS_CHILD | SS_OWNERDRAW, 0, 0, 1, 1});
  AddValue(dialog, "コマ", IDC_FRAME_CELL, IDC_FRAME_CELL_SPIN, 8, ES_NUMBER);
  AddValue(dialog, "移動X(dot)", IDC_FRAME_MOVE_X, IDC_FRAME_MOVE_X_SPIN, 26, 0);
  AddValue(dialog, "移動Y(dot)", IDC_FRAME_MOVE_Y, IDC_FRAME_MOVE_Y_SPIN, 44, 0);
  AddValue(dialog, "表示時間(1/60s)", IDC_FRAME_TIME, IDC_FRAME_TIME_SPIN, 62, ES_NUMBER);
  // `y` runs down the rows below the four values. With the effect-start box the note lands at 112
  // and the picture at 138; without it they land at 98 and 124.
  short y = 82;
  dialog.items.push_back({kButtonClass, IDC_FRAME_INSTANT, "瞬間移動", kTab | BS_AUTOCHECKBOX, 10, y, 120, 10});
  if (effectStart) {
    y = static_cast<short>(y + 14);
    dialog.items.push_back(
        {kButtonClass, IDC_FRAME_EFFECT_START, "ここからエフェクトを開始", kTab | BS_AUTOCHECKBOX, 10, y, 150, 10});
  }
  y = static_cast<short>(y + 16);
  dialog.items.push_back(
      {kStaticClass, 0, "☆瞬間移動でない場合の移動速度＝移動距離÷表示時間", kLabel, 10, y, 181, 22});
  y = static_cast<short>(y + 26);
  dialog.items.push_back({kStaticClass, IDC_FRAME_PICTURE, "", kPicture, 10, y, picture, picture});
  // Measured from the bottom edge, so `height` has to leave room for the picture: 225 gives 204,
  // below a picture ending at 138 + 32 = 170.
  const auto buttons = static_cast<short>(height - 21);
  dialog.items.push_back({kButtonClass, IDC_FRAME_OK, "OK", kTab | BS_DEFPUSHBUTTON, 87, buttons, 50, 14});
  dialog.items.push_back({kButtonClass, IDC_FRAME_CANCEL, "ｷｬﾝｾﾙ", kTab, 141, buttons, 50, 14});
  return dialog;
}

}  // namespace

// The templates are registered by address, so they are static and outlive the call.
void RegisterAnimationDialogs() {
  // Picture sizes: 48 and 64 pixels at the layer's base units.
  static const DlgTemplate templates[] = {
      MakePage(IDD_DB_CHARAANIM, "キャラアニメ", 502, 421, IDC_CHARAANIM_LIST, 32),
      MakePage(IDD_DB_EFFECTANIM, "エフェクトアニメ", 541, 422, IDC_EFFECTANIM_LIST, 43),
      MakeFrameEditor(IDD_DB_CHARAANIM_ANIM, 225, true, 32),
      MakeFrameEditor(IDD_DB_EFFECTANIM_ANIM, 205, false, 43)};
  for (const DlgTemplate& dialog : templates) RegisterDialogTemplate(&dialog);
}
