/*
 * Builds two database pages as dialog templates in memory and registers them together with the
 * list commands, input dialogs and pickers. Each page maker starts with an empty control list, and
 * the helpers append to it through a reference, so their call order is the order in which the
 * controls are added. Edit ids, up-down ids and labels of the nine corrections sit in parallel
 * arrays joined by index. Registration passes addresses, so the finished pages are kept in static
 * storage.
 */
#include "resources/terrain_dialogs.h"

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "resources/database_dialogs.h"
#include "resources/dialog_styles.h"
#include "resources/input_dialogs.h"
#include "resources/list_commands.h"
#include "resources/picker_dialogs.h"

// Index i means the same correction here, in kLandCorrectSpinIds and in kCorrectNames: entry 6 is
// edit 11043, up-down 11066 and label 技能. Reordering one array alone would put values under the
// wrong label. A const array is private to its file by default; the extern declarations in the
// included header make these two visible elsewhere.
const WORD kLandCorrectIds[9] = {11037, 11038, 11039, 11040, 11041, 11042, 11043, 11044, 11045};
const WORD kLandCorrectSpinIds[9] = {11060, 11061, 11062, 11063, 11064, 11065, 11066, 11067, 11068};

namespace {

using namespace dialog_style;

const char* const kCorrectNames[9] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷"};

// Puts the up-down flush against the edit's right edge: x 204 and cx 30 give an up-down at 234, 10
// wide, ending at 244. Callers must leave those 10 units free. The cast is there because adding
// two shorts yields an int.
void AddNumber(DlgTemplate& page, WORD edit, WORD spin, short x, short y, short cx) {
  Add(page, kEditClass, edit, "", kNumber, x, y, cx, 13);
  Add(page, kUpDownClass, spin, "", kSpin, static_cast<short>(x + cx), y, 10, 13);
}

// Name, movement, chip, training and background: the left column's head.
void AddLandHead(DlgTemplate& page) {
  Add(page, kStaticClass, 1030, "名称", kLabel, 148, 9, 50, 10);
  Add(page, kEditClass, IDC_LAND_NAME, "", kEdit, 204, 7, 80, 13);
  Add(page, kStaticClass, 1031, "移動コスト", kLabel, 148, 27, 50, 10);
  AddNumber(page, IDC_LAND_MOVE_COST, IDC_LAND_MOVE_COST_SPIN, 204, 25, 30);
  Add(page, kButtonClass, IDC_LAND_NO_ENTRY, "移動不可", kCheck, 250, 26, 60, 10);
  Add(page, kStaticClass, 1032, "グラフィック", kLabel, 148, 45, 50, 10);
  AddNumber(page, IDC_LAND_CHIP, IDC_LAND_CHIP_SPIN, 204, 43, 30);
  Add(page, kButtonClass, IDC_LAND_CHIP_LIST, "一覧", kTab, 248, 43, 30, 13);
  Add(page, kStaticClass, IDC_LAND_CHIP_PICTURE, "", kChild | SS_OWNERDRAW, 286, 39, 22, 22);
  Add(page, kButtonClass, IDC_LAND_TRAINING, "トレーニングで選択可", kCheck, 148, 66, 120, 10);
  Add(page, kStaticClass, 1033, "戦闘時の背景", kLabel, 148, 84, 54, 10);
  Add(page, kComboBoxClass, IDC_LAND_BACK, "", kCombo, 204, 82, 130, 160);
}

// The nine rows are 15 units apart from y 130, so the last (i = 8) starts at 250 and ends at 263,
// inside the group box that ends at 272. A tenth row would not fit.
void AddCorrections(DlgTemplate& page) {
  Add(page, kButtonClass, 1034, "能力値修正", kGroup, 148, 102, 186, 170);
  Add(page, kButtonClass, IDC_LAND_PERCENT, "％で指定↓", kCheck, 156, 115, 80, 10);
  for (int i = 0; i < 9; ++i) {
    auto y = static_cast<short>(130 + i * 15);
    // The label sits 2 units lower than its edit so that the two texts line up.
    Add(page, kStaticClass, 0, kCorrectNames[i], kLabel, 160, static_cast<short>(y + 2), 40, 10);
    AddNumber(page, kLandCorrectIds[i], kLandCorrectSpinIds[i], 204, y, 60);
  }
  Add(page, kButtonClass, 1037, "属性修正(%)", kGroup, 346, 5, 188, 267);
  // List and button both end at x 526, inside the group box that ends at 534.
  Add(page, kListBoxClass, IDC_LAND_ELEM_LIST, "", kList, 354, 18, 172, 230);
  Add(page, kButtonClass, IDC_LAND_ELEM_EDIT, "編集", kTab, 486, 252, 40, 14);
}

// Starts at y 284, below both group boxes, which end at 272. The symbol preview is owner-drawn:
// the template only reserves its area.
void AddSpecialAndExplain(DlgTemplate& page) {
  Add(page, kStaticClass, 1038, "特殊効果", kLabel, 148, 286, 50, 10);
  Add(page, kComboBoxClass, IDC_LAND_SPECIAL, "", kCombo, 204, 284, 110, 80);
  AddNumber(page, IDC_LAND_SPECIAL_VALUE, IDC_LAND_SPECIAL_VALUE_SPIN, 320, 284, 50);
  Add(page, kStaticClass, 1039, "説明", kLabel, 148, 308, 50, 10);
  Add(page, kEditClass, IDC_LAND_EXPLAIN, "", kEdit, 148, 320, 300, 13);
  Add(page, kStaticClass, 1040, "参照：#P", kLabel, 456, 308, 50, 10);
  Add(page, kComboBoxClass, IDC_LAND_SYMBOL, "", kCombo, 456, 320, 48, 100);
  Add(page, kStaticClass, IDC_LAND_SYMBOL_PICTURE, "", kChild | SS_OWNERDRAW, 510, 321, 11, 11);
}

DlgTemplate MakeTerrainPage() {
  DlgTemplate page{IDD_DBLAND, "　　地形　　", WS_CHILD | WS_CAPTION, 541, 422, {}};
  AddRecordColumn(page, IDC_LAND_LIST);
  AddLandHead(page);
  AddCorrections(page);
  AddSpecialAndExplain(page);
  return page;
}

// Uses the terrain page's numbers again for name, graphic, preview and impassable flag (1044,
// 1511, 1512, 1070, 1035). Control ids need to be unique only within one dialog.
DlgTemplate MakeWorldChipPage() {
  DlgTemplate page{IDD_DBWORLDCHIP, "ワールドチップ", WS_CHILD | WS_CAPTION, 541, 422, {}};
  AddRecordColumn(page, IDC_WORLDCHIP_LIST);
  Add(page, kStaticClass, 1030, "名称", kLabel, 148, 9, 50, 10);
  Add(page, kEditClass, IDC_WORLDCHIP_NAME, "", kEdit, 204, 7, 80, 13);
  Add(page, kStaticClass, 1031, "グラフィック", kLabel, 148, 27, 50, 10);
  AddNumber(page, IDC_WORLDCHIP_GRAPHIC, IDC_WORLDCHIP_GRAPHIC_SPIN, 204, 25, 30);
  Add(page, kStaticClass, IDC_WORLDCHIP_PICTURE, "", kChild | SS_OWNERDRAW, 250, 21, 22, 22);
  Add(page, kButtonClass, IDC_WORLDCHIP_NO_ENTRY, "移動不可", kCheck, 148, 48, 60, 10);
  return page;
}

}  // namespace

void RegisterTerrainDialogs() {
  // Built once, on the first call, and kept until the program ends, so the addresses registered
  // below stay valid after the return.
  static const DlgTemplate pages[] = {MakeTerrainPage(), MakeWorldChipPage()};
  // The loop variable must stay a reference: with a copy, the address registered would be that of
  // a temporary loop object.
  for (const DlgTemplate& page : pages) RegisterDialogTemplate(&page);
  RegisterListCommandResources();
  RegisterInputDialogs();
  RegisterPickerDialogs();
}
