// The control classes of the Editor's windows, one scenario per class, each walking that class's
// rows of BEHAVIOURS.md with real pointer and key events on an X server of the test's own (with
// openbox and without a window manager): the property sheet, the edit and number field, the
// drop-down list, buttons and check boxes, the tool bar, and the main window in enemy mode. What
// a row did is read from the project's files after the Editor saved them, or from the screen.
// Pictures: build/test_output/real_display_classes_*.png.

#include "tests/real_display/editor_session.h"

#include "resources/database_dialogs.h"
#include "resources/stage_settings_dialogs.h"
#include "shared/records/cClass.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
constexpr const char* kClassFile = "data/database/Class.dat";
constexpr const char* kStageSettings = u8"ステージの設定";
// The main window's map starts below its menu and tool bars; a cell is 32 pixels.
constexpr int kMenuBar = 20, kMapTop = 48, kCell = 32;
// Long enough for a key served twice, or a window closing late, to have shown.
constexpr int kSettleMs = 800;

// Alt and Ctrl held with a key.
const std::vector<unsigned long> kAlt{XK_Alt_L}, kCtrl{XK_Control_L}, kCtrlShift{XK_Control_L, XK_Shift_L};

class ControlClasses : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterStageSettingsDialogs();
    RegisterDatabaseDialogs();
    RealDisplayTest::SetUp();
  }
  std::string Picture(const std::string& what) const {
    return "real_display_classes_" + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
  void Pause(int ms) { WaitUntil(ms, [] { return false; }); }
  // The sample's first stage opened, then ステージの設定 over it.
  XWindow OpenStageAndSettings() {
    OpenStage(kStage);
    return HasFatalFailure() ? 0 : OpenStageSettings();
  }
  // ステージの設定 from its menu, drawn; 0 with a failure when it does not come.
  XWindow OpenStageSettings() {
    ChooseMenuItem(3, 0);
    if (HasFatalFailure()) return 0;
    const XWindow dialog = WindowTitled(kStageSettings);
    EXPECT_NE(dialog, 0u) << "no " << kStageSettings << "; shown: " << ShownTitles();
    if (dialog) WaitUntilReady(dialog, false, kStageSettings);
    return dialog;
  }
  // A click on item `item` of ステージの設定, which then has the keyboard.
  void ClickItem(XWindow dialog, WORD item) {
    const ScreenPoint at = ItemCentre(x.Rect(dialog), IDD_STAGE, item);
    x.Click(at.x, at.y);
    WaitUntilReady(dialog, true, kStageSettings);
  }
  // A click on OK; waits until the dialog has gone.
  void ClickOk(XWindow dialog) {
    const ScreenPoint at = ItemCentre(x.Rect(dialog), IDD_STAGE, IDC_STG_OK);
    x.Click(at.x, at.y);
    ExpectClosed(dialog, "a click on OK");
  }
  // Waits until `window` has gone; a failure naming `what` when it stays.
  void ExpectClosed(XWindow window, const std::string& what) {
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(window); })) << what << " left the window open";
  }
  // Waits a moment and fails when `window` went (a key that should have stayed inside it).
  void ExpectStillShown(XWindow window, const std::string& what) {
    WaitUntil(kSettleMs, [&] { return !x.Shown(window); });
    EXPECT_TRUE(x.Shown(window)) << what << " closed the window";
  }
  // Ctrl+S on the main window; waits until the stage file differs from `before`.
  void SaveStage(const std::string& before) {
    FocusMainWindow();
    if (HasFatalFailure()) return;
    x.Key(XK_s, kCtrl);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != before; })) << "Ctrl+S saved nothing";
  }
  // The saved stage as the file holds it: this process has no database to check its indexes
  // against, and the checks would reset them.
  cStage SavedStage() {
    const HoldRepairs asRead;
    cStage stage;
    EXPECT_EQ(LoadFresh(stage, ProjectPath(kStageFile)), 1);
    return stage;
  }
  // The popup window (an open list or menu) standing at the screen point; 0 when none.
  XWindow PopupAt(int atX, int atY) {
    const XWindow top = x.TopWindowAt(atX, atY);
    return top && x.IsPopup(top) ? top : 0;
  }
  // The screen point of cell (cellX, cellY) of the main window's map.
  ScreenPoint Cell(int cellX, int cellY) {
    const ScreenRect main = x.Rect(mainWindow);
    return {main.x + cellX * kCell + kCell / 2, main.y + kMapTop + cellY * kCell + kCell / 2};
  }
};

// The property sheet, on the database sheet's class page (the first class's name field): Alt+A
// presses 適用(&A), the class file is written with what the field holds and the sheet stays;
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the page from the field; a click
// on the page's tab, then Right and Left turn it from the tab row; Return in the field is OK and
// Escape キャンセル. Which page is shown is read from F1, which asks a stand-in browser for the
// manual at the page of the window with the keyboard.
TEST_P(ControlClasses, PropertySheet) {
  VECTOR_CLASS<cClass> before;
  ASSERT_EQ(LoadFreshList(before, ProjectPath(kClassFile)), 1);
  // Record 0 is the list's "none"; the page opens on the first class, record 1.
  ASSERT_GT(before.count(), 1);
  const std::string name = before[1].m_strName;
  auto savedName = [&] {
    VECTOR_CLASS<cClass> saved;
    return LoadFreshList(saved, ProjectPath(kClassFile)) == 1 && saved.count() > 1 ? saved[1].m_strName : "?";
  };
  RestartWithStandInBrowser();
  if (HasFatalFailure()) return;
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  XWindow sheet = OpenDatabaseSheet();
  ASSERT_NE(sheet, 0u);
  const ScreenRect inside = x.Rect(sheet);
  const ScreenRect page{inside.x + kSheetPageLeft, inside.y + kSheetPageTop, 0, 0};
  const ScreenPoint field = ItemCentre(page, IDD_DBCLASS, IDC_CLASS_NAME);
  ASSERT_GE(field.x, 0);
  auto clickField = [&] {
    x.Click(field.x, field.y);
    WaitUntilReady(sheet, true, kDatabaseSheetTitle);
    x.Key(XK_End);
  };
  // The page F1 names: the anchor of the manual's address it asks for.
  auto expectPage = [&](const char* row, const std::string& expected) {
    SCOPED_TRACE(row);
    const std::size_t before = AskedAddresses().size();
    x.Key(XK_F1);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return AskedAddresses().size() > before; })) << "F1 asked for nothing";
    const std::string asked = LastAskedAddress();
    EXPECT_EQ(asked.substr(asked.rfind('#') + 1), expected) << asked;
  };
  clickField();
  if (HasFatalFailure()) return;
  // Alt+A: applied, the letter typed before it saved and no "a" after it; the sheet stays.
  x.Type("Z");
  x.Key(XK_a, kAlt);
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return savedName() == name + "Z"; }))
      << "Alt+A: the class file holds \"" << savedName() << "\"";
  ExpectStillShown(sheet, "Alt+A");
  SaveScreen(Picture("sheet_applied"));
  // The page turned by keys from the field, then from the tab row.
  struct PageRow {
    const char* what;
    unsigned long key;
    std::vector<unsigned long> held;
    const char* page;
  };
  const PageRow keyRows[] = {{"Ctrl+Tab", XK_Tab, kCtrl, "friend"},
                             {"Ctrl+Shift+Tab", XK_Tab, kCtrlShift, "class"},
                             {"Ctrl+PageDown", XK_Next, kCtrl, "friend"},
                             {"Ctrl+PageUp", XK_Prior, kCtrl, "class"}};
  expectPage("before the keys", "class");
  for (const PageRow& row : keyRows) {
    x.Key(row.key, row.held);
    ASSERT_TRUE(x.WaitUntilDrawn(sheet, kReadyMs));
    expectPage(row.what, row.page);
  }
  // The class page's tab is the first of the row, at its left.
  x.Click(inside.x + Scaled(30), inside.y + Scaled(19));
  ASSERT_TRUE(x.WaitUntilDrawn(sheet, kReadyMs));
  expectPage("a click on the first tab", "class");
  const PageRow tabRows[] = {{"Right after the click", XK_Right, {}, "friend"},
                             {"Left after it", XK_Left, {}, "class"}};
  for (const PageRow& row : tabRows) {
    x.Key(row.key, row.held);
    ASSERT_TRUE(x.WaitUntilDrawn(sheet, kReadyMs));
    expectPage(row.what, row.page);
  }
  // Return in the field: OK, what it holds saved.
  clickField();
  if (HasFatalFailure()) return;
  x.Type("Y");
  x.Key(XK_Return);
  ExpectClosed(sheet, "Return in the name field");
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return savedName() == name + "ZY"; }))
      << "Return: the class file holds \"" << savedName() << "\"";
  // Escape in the field: キャンセル, nothing written.
  sheet = OpenDatabaseSheet();
  ASSERT_NE(sheet, 0u);
  clickField();
  if (HasFatalFailure()) return;
  x.Type("W");
  x.Key(XK_Escape);
  ExpectClosed(sheet, "Escape in the name field");
  Pause(kSettleMs);
  EXPECT_EQ(savedName(), name + "ZY") << "Escape";
}

// The number of text lines of a popup menu's picture: blocks of rows, five or more high, with
// pixels well apart from the menu's background (a disabled item's grey text too; a separator is
// a thin line and is not counted).
int TextLines(const std::vector<std::uint32_t>& pixels, int width, int height) {
  if (width < 16 || height < 16) return 0;
  auto at = [&](int column, int row) { return pixels[static_cast<std::size_t>(row) * width + column]; };
  const std::uint32_t background = at(width - 4, height / 2);
  auto far = [&](std::uint32_t pixel) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF)) > 40)
        return true;
    return false;
  };
  int lines = 0, run = 0;
  for (int row = 3; row < height - 3; ++row) {
    bool busy = false;
    for (int column = 4; column < width - 4 && !busy; ++column) busy = far(at(column, row));
    run = busy ? run + 1 : 0;
    if (run == 5) ++lines;
  }
  return lines;
}

// The edit field and the number field with its up-down, in ステージの設定: typing and Backspace
// edit ステージ名 at its end, and Alt+Q types nothing; Ctrl+Z takes back a digit deleted from
// 敵の獲得金の修正; a right click in クリア2回目以降の修正 opens the field's menu of six items, whose
// すべて選択 lets the typed number replace the text; the reward's up-down arrows, clicked up twice
// and down once, step the number by one. OK and Ctrl+S: the saved stage holds each row's result.
TEST_P(ControlClasses, EditAndNumberField) {
  const cStage before = SavedStage();
  const std::string file = ReadProjectFile(kStageFile);
  const XWindow dialog = OpenStageAndSettings();
  if (HasFatalFailure() || !dialog) return;
  const ScreenRect inside = x.Rect(dialog);
  ClickItem(dialog, IDC_STG_NAME);
  x.Key(XK_End);
  x.Type("ab");
  x.Key(XK_BackSpace);
  x.Key(XK_q, kAlt);
  ClickItem(dialog, IDC_STG_MONEY);
  x.Key(XK_End);
  x.Key(XK_BackSpace);
  x.Key(XK_z, kCtrl);
  // The field's menu opens at the pointer, below and right of it.
  const ScreenPoint repeat = ItemCentre(inside, IDD_STAGE, IDC_STG_REPEAT);
  x.Click(repeat.x, repeat.y, 3);
  XWindow menu = 0;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return (menu = PopupAt(repeat.x + 12, repeat.y + 12)) != 0; }))
      << "the right click opened no menu; shown: " << ShownTitles();
  ASSERT_TRUE(x.WaitUntilDrawn(menu, kReadyMs));
  SaveScreen(Picture("field_menu"));
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = x.Pixels(menu, &width, &height);
  EXPECT_EQ(TextLines(pixels, width, height), 6) << "the field's menu's items";
  // すべて選択 is the last item.
  const ScreenRect items = x.Rect(menu);
  x.Click(items.x + items.width / 3, items.bottom() - Scaled(14));
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(menu); })) << "the menu stayed open";
  x.Type("42");
  // The up-down's arrows: its upper and lower half.
  const ScreenRect spin = ItemRect(inside, IDD_STAGE, IDC_STG_REWARD_SPIN);
  for (int step : {1, 1, -1}) {
    x.Click(spin.x + spin.width / 2, step > 0 ? spin.y + spin.height / 4 : spin.bottom() - spin.height / 4);
    // Apart, so that two clicks are not one double click.
    Pause(500);
  }
  SaveScreen(Picture("fields"));
  ClickOk(dialog);
  SaveStage(file);
  if (HasFatalFailure()) return;
  const cStage after = SavedStage();
  EXPECT_EQ(after.m_strName, before.m_strName + "a") << "typing, Backspace and Alt+Q in ステージ名";
  EXPECT_EQ(after.m_nMoneyPercent, before.m_nMoneyPercent) << "Ctrl+Z";
  EXPECT_EQ(after.m_nRepeatRewardPercent, 42) << "すべて選択 of the field's menu, then typing";
  EXPECT_EQ(after.m_nReward, before.m_nReward + 1) << "the up-down's arrows";
}

// The drop-down list, 背景 in ステージの設定 (the sample's background is its last item): opened
// by a click and closed by Escape first, so that it has the keyboard; then each row opens it by
// its key and closes it by the next: the list closes, the dialog stays, and the box shows the
// item taken (Up, Return) or the one it showed. OK and Ctrl+S: the item above is saved.
TEST_P(ControlClasses, DropDownList) {
  const cStage before = SavedStage();
  const std::string file = ReadProjectFile(kStageFile);
  const XWindow dialog = OpenStageAndSettings();
  if (HasFatalFailure() || !dialog) return;
  const ScreenPoint box = DropDownBoxCentre(x.Rect(dialog), IDD_STAGE, IDC_STG_BACK);
  // The item's number and name on the closed box's left, clear of its frame.
  auto boxText = [&] {
    std::vector<std::uint32_t> shown;
    for (int y = box.y - 5; y <= box.y + 5; ++y)
      for (int column = box.x - 112; column < box.x - 40; ++column) shown.push_back(x.ScreenPixel(column, y));
    return shown;
  };
  // The list opens over its box, its chosen item on the box's place.
  auto waitForList = [&] {
    XWindow list = 0;
    WaitUntil(kReadyMs, [&] { return (list = PopupAt(box.x, box.y)) != 0; });
    if (list) x.WaitUntilDrawn(list, kReadyMs);
    return list;
  };
  x.Click(box.x, box.y);
  ASSERT_NE(waitForList(), 0u) << "the click opened no list";
  x.Key(XK_Escape);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !PopupAt(box.x, box.y); })) << "Escape left the list open";
  ExpectStillShown(dialog, "Escape in the list");
  struct Row {
    const char* what;
    unsigned long open;
    std::vector<unsigned long> held;
    std::vector<unsigned long> keys;  // in the open list
    bool takesAnItem;
  };
  const Row rows[] = {{"F4, then Escape", XK_F4, {}, {XK_Escape}, false},
                      {"Alt+Down, then Up, Return", XK_Down, kAlt, {XK_Up, XK_Return}, true},
                      {"Alt+Up, then Escape", XK_Up, kAlt, {XK_Escape}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(x.WaitUntilDrawn(dialog, kReadyMs));
    const std::vector<std::uint32_t> shown = boxText();
    x.Key(row.open, row.held);
    const XWindow list = waitForList();
    ASSERT_NE(list, 0u) << "the key opened no list; shown: " << ShownTitles();
    SaveScreen(Picture("drop_down_" + std::to_string(&row - rows)));
    for (unsigned long key : row.keys) x.Key(key);
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(list); })) << "the list stayed open";
    ExpectStillShown(dialog, "the keys in the list");
    ASSERT_TRUE(x.Shown(dialog));
    ASSERT_TRUE(x.WaitUntilDrawn(dialog, kReadyMs));
    EXPECT_EQ(boxText() != shown, row.takesAnItem) << "the box's item";
  }
  ClickOk(dialog);
  SaveStage(file);
  if (HasFatalFailure()) return;
  EXPECT_EQ(SavedStage().m_nBack, before.m_nBack - 1);
}

// Buttons and check boxes, in ステージの設定. Return on a focused push button presses that button,
// not the default one: a letter typed into ステージ名, Shift+Tab from it to キャンセル (the last tab
// stop), Return, and the dialog closes without storing the letter. Opened again: a click ticks
// a check box; a click and Space on another tick and untick it; a click on OK stores. Ctrl+S: the
// saved stage holds the first box changed, the second and the name as they were.
TEST_P(ControlClasses, ButtonsAndCheckBoxes) {
  const cStage before = SavedStage();
  const std::string file = ReadProjectFile(kStageFile);
  XWindow dialog = OpenStageAndSettings();
  if (HasFatalFailure() || !dialog) return;
  ClickItem(dialog, IDC_STG_NAME);
  x.Key(XK_End);
  x.Type("x");
  x.Key(XK_Tab, {XK_Shift_L});
  SaveScreen(Picture("cancel_focused"));
  x.Key(XK_Return);
  ExpectClosed(dialog, "Return on the focused キャンセル");
  dialog = OpenStageSettings();
  if (HasFatalFailure() || !dialog) return;
  ClickItem(dialog, IDC_STG_ALL_GROUPS);
  ClickItem(dialog, IDC_STG_SHOW_CLEAR);
  x.Key(XK_space);
  ASSERT_TRUE(x.WaitUntilDrawn(dialog, kReadyMs));
  SaveScreen(Picture("check_boxes"));
  ClickOk(dialog);
  SaveStage(file);
  if (HasFatalFailure()) return;
  const cStage after = SavedStage();
  EXPECT_EQ(after.m_strName, before.m_strName) << "Return on キャンセル stored the name";
  EXPECT_EQ(after.m_bAllGroupsAppear, before.m_bAllGroupsAppear ? 0 : 1) << "a click on a check box";
  EXPECT_EQ(after.m_bShowClear, before.m_bShowClear) << "a click and Space on a check box";
}

// The tool bars: a click on each palette button of the main window's bar runs its command (its
// palette is shown, alone) and moves the group's check off the button that had it; on the chip
// palette's pen bar a click on 矩形 moves the check off 普通, and a drag on the map then paints a
// rectangle; a click on the main bar's 上書き保存 saves. The saved stage holds the rectangle's
// six cells as water, and nothing else changed.
TEST_P(ControlClasses, ToolBar) {
  const cStage before = SavedStage();
  const std::string file = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  // Buttons are 23 pixels wide after a margin of 2, separators 8: the left edge of each used.
  constexpr int kSaveLeft = 48, kPaletteLeft[3] = {133, 156, 179}, kPenLeft[2] = {2, 48};
  auto buttonArea = [&](XWindow bar, int top, int left) {
    const ScreenRect inside = x.Rect(bar);
    return ScreenRect{inside.x + Scaled(left + 3), inside.y + Scaled(top + 4), Scaled(17), Scaled(14)};
  };
  auto click = [&](const ScreenRect& area) { x.Click(area.x + area.width / 2, area.y + area.height / 2); };
  auto shownPalette = [&] {
    int shown = -1;
    for (int palette = 0; palette < 3; ++palette)
      if (!x.ShownWindows(kPaletteWindowTitles[palette]).empty()) shown = shown == -1 ? palette : 3;
    return shown;
  };
  struct Row {
    int palette, checkedBefore;
  };
  for (const Row& row : {Row{1, 0}, Row{2, 1}, Row{0, 2}}) {
    SCOPED_TRACE(kPaletteWindowTitles[row.palette]);
    const ScreenRect checked = buttonArea(mainWindow, kMenuBar, kPaletteLeft[row.checkedBefore]);
    const std::vector<std::uint32_t> look = x.ScreenArea(checked);
    click(buttonArea(mainWindow, kMenuBar, kPaletteLeft[row.palette]));
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return shownPalette() == row.palette; })) << "shown: " << ShownTitles();
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.ScreenArea(checked) != look; }))
        << "the button that was checked looks as it did";
  }
  const XWindow chips = WindowTitled(kPaletteWindowTitles[0]);
  ASSERT_NE(chips, 0u);
  WaitUntilReady(chips, false, kPaletteWindowTitles[0]);
  if (HasFatalFailure()) return;
  const ScreenRect plain = buttonArea(chips, 0, kPenLeft[0]);
  const std::vector<std::uint32_t> plainLook = x.ScreenArea(plain);
  click(buttonArea(chips, 0, kPenLeft[1]));
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return x.ScreenArea(plain) != plainLook; })) << "普通 kept its check";
  // The river chip: the fourth of the palette's first row, below the pen bar.
  constexpr int kWater = 3, kPenBar = 28;
  const ScreenRect palette = x.Rect(chips);
  x.Click(palette.x + Scaled(kWater * kCell + kCell / 2), palette.y + Scaled(kPenBar + kCell / 2));
  const ScreenPoint from = Cell(3, 12), to = Cell(5, 13);
  x.Drag(from.x, from.y, to.x, to.y);
  SaveScreen(Picture("tool_bars"));
  click(buttonArea(mainWindow, kMenuBar, kSaveLeft));
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != file; }))
      << "上書き保存 saved nothing";
  const cStage after = SavedStage();
  ASSERT_EQ(after.m_nStride, before.m_nStride);
  ASSERT_GE(after.m_Chips.size(), static_cast<std::size_t>(15 * after.m_nStride));
  for (int y = 0; y < 15; ++y)
    for (int column = 0; column < 20; ++column) {
      const std::size_t at = static_cast<std::size_t>(y * after.m_nStride + column);
      const bool inside = column >= 3 && column <= 5 && y >= 12 && y <= 13;
      EXPECT_EQ(after.m_Chips[at], inside ? kWater : before.m_Chips[at]) << "cell " << column << "," << y;
    }
}

// The main window in enemy mode (the enemy palette shown): a right double click on a placed
// enemy opens its settings (敵), closed by Escape; a right-button range over two enemies keeps
// both as the block, and the next click moves them both, keeping their places to each other.
// Ctrl+S: the two enemies stand moved, the others where they stood.
TEST_P(ControlClasses, MainWindowInEnemyMode) {
  const cStage before = SavedStage();
  const std::string file = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow enemies = ShowPalette(1);
  if (HasFatalFailure() || !enemies) return;
  // The sample stage's enemies stand at (14,5), (15,7), (16,3) and (17,8).
  const ScreenPoint placed = Cell(16, 3);
  x.DoubleClick(placed.x, placed.y, 3);
  const XWindow settings = WindowTitled(u8"敵");
  ASSERT_NE(settings, 0u) << "the right double click opened no settings; shown: " << ShownTitles();
  WaitUntilReady(settings, true, u8"敵");
  if (HasFatalFailure()) return;
  SaveScreen(Picture("enemy_settings"));
  x.Key(XK_Escape);
  ExpectClosed(settings, "Escape in the enemy's settings");
  const ScreenPoint first = Cell(14, 5), last = Cell(15, 7), target = Cell(4, 10);
  x.Drag(first.x, first.y, last.x, last.y, 3);
  Pause(kSettleMs);
  SaveScreen(Picture("enemy_range"));
  x.Click(target.x, target.y);
  SaveStage(file);
  if (HasFatalFailure()) return;
  const cStage after = SavedStage();
  ASSERT_EQ(after.m_PutEnemy.count(), before.m_PutEnemy.count());
  for (int i = 0; i < before.m_PutEnemy.count(); ++i) {
    const cPutEnemy& was = before.m_PutEnemy[i];
    const bool inRange = was.m_nX >= 14 && was.m_nX <= 15 && was.m_nY >= 5 && was.m_nY <= 7;
    SCOPED_TRACE("the enemy at " + std::to_string(was.m_nX) + "," + std::to_string(was.m_nY));
    EXPECT_EQ(after.m_PutEnemy[i].m_nX, inRange ? was.m_nX - 10 : was.m_nX);
    EXPECT_EQ(after.m_PutEnemy[i].m_nY, inRange ? was.m_nY + 5 : was.m_nY);
  }
}

INSTANTIATE_TEST_SUITE_P(, ControlClasses, ::testing::Bool(), WindowManagerName);

}  // namespace
