// Keys a person presses in fields, lists and boxes, with real key events on an X server of the
// test's own (with openbox and without a window manager): the context-menu keys, Return in a
// multi-line field, Escape in every box, and the enemy palette's list after a right-button range.
// Each family is one scenario walking a table of rows; BEHAVIOURS.md lists the rows.
// Pictures: build/test_output/real_display_fields_*.png.

#include "tests/real_display/editor_session.h"

#include "resources/database_dialogs.h"
#include "resources/enemy_dialogs.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/event_stage_action_dialogs.h"
#include "resources/stage_settings_dialogs.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/records/record_checks.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
// The main window's map starts below its menu and tool bars; a cell is 32 pixels.
constexpr int kMapTop = 48, kCell = 32;
// Long enough for a key served late, or a window closing late, to have shown.
constexpr int kSettleMs = 800;
// A list box's rows below its frame, in the Editor's pixels.
constexpr int kListFrame = 2, kListRowHeight = 12;

class FieldKeys : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterDatabaseDialogs();
    RegisterEventDialogs();
    RegisterEnemyDialogs();
    RegisterEventStageActionDialogs();
    RegisterStageSettingsDialogs();
    RealDisplayTest::SetUp();
  }
  std::string Picture(const std::string& what) const {
    return "real_display_fields_" + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
  // The popup window (an open menu) standing at the screen point; 0 when none.
  XWindow PopupAt(int atX, int atY) const {
    const XWindow top = x.TopWindowAt(atX, atY);
    return top && x.IsPopup(top) ? top : 0;
  }
};

// The context-menu keys, on the database sheet's class page: Shift+F10 and the Menu key in the
// class name field open the field's menu at the field, as a right click does; in the class list,
// after a click on its first row, they open the list's menu at that row. Escape closes each menu
// and leaves the sheet open.
TEST_P(FieldKeys, ContextMenuKeysOpenTheMenuOfAFieldOrList) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow sheet = OpenDatabaseSheet();
  ASSERT_NE(sheet, 0u);
  const ScreenRect inside = x.Rect(sheet);
  const ScreenRect page{inside.x + kSheetPageLeft, inside.y + kSheetPageTop, 0, 0};
  const ScreenRect field = ItemRect(page, IDD_DBCLASS, IDC_CLASS_NAME);
  const ScreenRect list = ItemRect(page, IDD_DBCLASS, IDC_CLASS_LIST);
  ASSERT_GT(field.width, 0);
  ASSERT_GT(list.width, 0);
  // The list's first row, where a click chooses it and its menu opens.
  const ScreenPoint row{list.x + list.width / 3, list.y + Scaled(kListFrame + kListRowHeight / 2)};
  struct Row {
    const char* what;
    bool inTheList;
    unsigned long key;
    std::vector<unsigned long> held;
  };
  const Row rows[] = {{"Shift+F10 in the name field", false, XK_F10, {XK_Shift_L}},
                      {"the Menu key in the name field", false, XK_Menu, {}},
                      {"Shift+F10 in the class list", true, XK_F10, {XK_Shift_L}},
                      {"the Menu key in the class list", true, XK_Menu, {}}};
  for (const Row& test : rows) {
    SCOPED_TRACE(test.what);
    // The field's menu stands at its top left; the list's at the chosen row.
    const ScreenPoint click = test.inTheList ? row : ScreenPoint{field.x + field.width / 2, field.y + field.height / 2};
    const ScreenPoint menuAt = test.inTheList ? ScreenPoint{row.x + 12, row.y + 12} : ScreenPoint{field.x + 12, field.y + 12};
    x.Click(click.x, click.y);
    WaitUntilReady(sheet, true, kDatabaseSheetTitle);
    if (HasFatalFailure()) return;
    ASSERT_EQ(PopupAt(menuAt.x, menuAt.y), 0u) << "a menu was open before the key";
    x.Key(test.key, test.held);
    XWindow menu = 0;
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return (menu = PopupAt(menuAt.x, menuAt.y)) != 0; }))
        << "no menu opened; shown: " << ShownTitles() << "; the keyboard: " << x.FocusName();
    if (!menu) continue;
    ASSERT_TRUE(x.WaitUntilDrawn(menu, kReadyMs));
    SaveScreen(Picture(std::string("context_menu_") + std::to_string(&test - rows)));
    x.Key(XK_Escape);
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(menu); })) << "Escape left the menu open";
    WaitUntil(kSettleMs, [&] { return !x.Shown(sheet); });
    ASSERT_TRUE(x.Shown(sheet)) << "Escape in the menu also closed the sheet";
  }
  x.Key(XK_Escape);
  EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(sheet); })) << "Escape left the sheet open";
  ASSERT_FALSE(editor.Poll()) << "the Editor ended";
}

// The message text of the sample's opening event (the stage's bottom right cell, its first
// line a メッセージの表示), the field the action's own template gives the want-return style:
// in event mode a right click on the cell, its menu's 編集 by Down and Return, the first action
// line chosen and 編集 clicked; then Ctrl+End and at once Return, "b", keypad Enter, "c",
// Shift+Return, "d". The dialog stays; OK, the event editor's OK and Ctrl+S: the saved message
// (its line breaks written as CR LF) ends in the three new lines.
TEST_P(FieldKeys, ReturnInTheMessageTextBreaksTheLine) {
  const HoldRepairs asRead;
  auto messageText = [&] {
    cStage stage;
    if (LoadFresh(stage, ProjectPath(kStageFile)) != 1) return std::string("?");
    const cEvent* event = stage.FindEventAt(19, 14);
    if (!event || event->m_Pages.empty() || event->m_Pages[0].m_Acts.empty() || event->m_Pages[0].m_Acts[0].m_Texts.empty())
      return std::string("?");
    return event->m_Pages[0].m_Acts[0].m_Texts[0];
  };
  const std::string before = messageText();
  ASSERT_NE(before, "?");
  const std::string file = ReadProjectFile(kStageFile);
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow events = ShowPalette(2);
  if (HasFatalFailure() || !events) return;
  const ScreenRect main = x.Rect(mainWindow);
  x.Click(main.x + 19 * kCell + kCell / 2, main.y + kMapTop + 14 * kCell + kCell / 2, 3);
  WaitUntil(kSettleMs, [] { return false; });
  x.Key(XK_Down);
  x.Key(XK_Return);
  const XWindow editor = WindowTitled(u8"イベント");
  ASSERT_NE(editor, 0u) << "the context menu's 編集 opened no event editor; shown: " << ShownTitles();
  WaitUntilReady(editor, true, "the event editor");
  if (HasFatalFailure()) return;
  const ScreenRect editorInside = x.Rect(editor);
  const ScreenRect lines = ItemRect(editorInside, IDD_EVENT_SET, IDC_EVS_ACTIONS);
  ASSERT_GT(lines.width, 0);
  x.Click(lines.x + lines.width / 3, lines.y + Scaled(kListFrame + kListRowHeight / 2));
  const ScreenPoint edit = ItemCentre(editorInside, IDD_EVENT_SET, IDC_EVS_ACT_EDIT);
  x.Click(edit.x, edit.y);
  const XWindow dialog = WindowTitled(u8"メッセージの表示");
  ASSERT_NE(dialog, 0u) << "編集 opened no メッセージの表示; shown: " << ShownTitles();
  WaitUntilReady(dialog, true, u8"メッセージの表示");
  if (HasFatalFailure()) return;
  const ScreenRect inside = x.Rect(dialog);
  const ScreenPoint text = ItemCentre(inside, IDD_EACT_MESSAGE, IDC_MSG_TEXT);
  x.Click(text.x, text.y);
  x.Key(XK_End, {XK_Control_L});
  x.Key(XK_Return);
  x.Type("b");
  x.Key(XK_KP_Enter);
  x.Type("c");
  x.Key(XK_Return, {XK_Shift_L});
  x.Type("d");
  WaitUntil(kSettleMs, [&] { return !x.Shown(dialog); });
  ASSERT_TRUE(x.Shown(dialog)) << "a key closed the dialog";
  ASSERT_TRUE(x.WaitUntilDrawn(dialog, kReadyMs));
  SaveScreen(Picture("message_text"));
  const ScreenPoint ok = ItemCentre(inside, IDD_EACT_MESSAGE, IDC_EACT_OK);
  x.Click(ok.x, ok.y);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(dialog); })) << "OK left the dialog open";
  WaitUntilReady(editor, true, "the event editor");
  if (HasFatalFailure()) return;
  const ScreenPoint editorOk = ItemCentre(editorInside, IDD_EVENT_SET, IDC_EVS_OK);
  x.Click(editorOk.x, editorOk.y);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(editor); })) << "OK left the event editor open";
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != file; })) << "Ctrl+S saved nothing";
  std::string written;
  for (std::size_t at = 0; at < before.size(); ++at) {
    if (before[at] == '\n' && (at == 0 || before[at - 1] != '\r')) written += '\r';
    written += before[at];
  }
  EXPECT_EQ(messageText(), written + "\r\nb\r\nc\r\nd");
}

// Escape closes every box as its cancel button or its only button does: the about box (opened by
// Alt+H, A; its one button is OK) and ステージの設定 (opened by Alt+S, E). The main window has the
// keyboard again after each.
TEST_P(FieldKeys, EscapeClosesEveryBox) {
  struct Row {
    const char* title;
    unsigned long menu, item;  // the underlined letters of the menu and its item
  };
  const Row rows[] = {{u8"バージョン情報", XK_h, XK_a}, {u8"ステージの設定", XK_s, XK_e}};
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    FocusMainWindow();
    if (HasFatalFailure()) return;
    x.Key(row.menu, {XK_Alt_L});
    WaitUntil(kSettleMs / 2, [] { return false; });
    x.Key(row.item);
    const XWindow box = WindowTitled(row.title, kReadyMs);
    ASSERT_NE(box, 0u) << "no " << row.title << "; shown: " << ShownTitles();
    WaitUntilReady(box, true, row.title);
    if (HasFatalFailure()) return;
    SaveScreen(Picture(std::string("box_") + std::to_string(&row - rows)));
    x.Key(XK_Escape);
    const bool closed = WaitUntil(kReadyMs, [&] { return !x.Shown(box); });
    EXPECT_TRUE(closed) << "Escape left " << row.title << " open";
    if (!closed) {
      // Its button closes it, as a person would then.
      x.Key(XK_Return);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(box); })) << "Return left " << row.title << " open";
    }
    WaitUntilReady(mainWindow, true, std::string("the main window after ") + row.title);
    if (HasFatalFailure()) return;
  }
  ASSERT_FALSE(editor.Poll()) << "the Editor ended";
}

// The enemy palette's list after a right-button range on the map, in enemy mode: a right click
// on one placed enemy chooses that enemy's row; a range over two enemies and a right click on an
// empty cell leave no row chosen (the list kept its first row, and named another enemy than the
// pen put down). A chosen row is told by the far right of its band, where no text reaches.
TEST_P(FieldKeys, TheEnemyListFollowsARightButtonRange) {
  const HoldRepairs asRead;
  cStage stage;
  ASSERT_EQ(LoadFresh(stage, ProjectPath(kStageFile)), 1);
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow palette = ShowPalette(1);
  if (HasFatalFailure() || !palette) return;
  WaitUntilReady(palette, false, kPaletteWindowTitles[1]);
  if (HasFatalFailure()) return;
  const ScreenRect list = ItemRect(x.Rect(palette), IDD_ENEMY_PALETTE, IDC_ENP_LIST);
  ASSERT_GT(list.width, 0);
  const int rows = stage.m_PutEnemy.count();
  const std::uint32_t background = x.ScreenPixel(list.right() - Scaled(6), list.bottom() - Scaled(6));
  auto chosenRows = [&] {
    std::vector<int> chosen;
    for (int row = 0; row < rows; ++row) {
      const int y = list.y + Scaled(kListFrame + row * kListRowHeight + kListRowHeight / 2);
      if (x.ScreenPixel(list.right() - Scaled(6), y) != background) chosen.push_back(row);
    }
    return chosen;
  };
  const ScreenRect main = x.Rect(mainWindow);
  auto cell = [&](int column, int row) {
    return ScreenPoint{main.x + column * kCell + kCell / 2, main.y + kMapTop + row * kCell + kCell / 2};
  };
  struct Row {
    const char* what;
    int fromX, fromY, toX, toY;
    std::vector<int> chosen;
  };
  std::vector<Row> table;
  for (int index : {rows - 1, 1}) {
    const cPutEnemy& placed = stage.m_PutEnemy[index];
    table.push_back({"a right click on a placed enemy", placed.m_nX, placed.m_nY, placed.m_nX, placed.m_nY, {index}});
  }
  const cPutEnemy &first = stage.m_PutEnemy[0], &second = stage.m_PutEnemy[1];
  table.push_back({"a range over two enemies", first.m_nX, first.m_nY, second.m_nX, second.m_nY, {}});
  table.push_back({"a right click on an empty cell", 4, 10, 4, 10, {}});
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(row.fromX) + "," + std::to_string(row.fromY));
    const ScreenPoint from = cell(row.fromX, row.fromY), to = cell(row.toX, row.toY);
    if (row.fromX == row.toX && row.fromY == row.toY)
      x.Click(from.x, from.y, 3);
    else
      x.Drag(from.x, from.y, to.x, to.y, 3);
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return chosenRows() == row.chosen; }))
        << "chosen rows: " << ::testing::PrintToString(chosenRows());
    // Apart, so that two right clicks are not one double click (which opens the settings).
    WaitUntil(kSettleMs, [] { return false; });
  }
  SaveScreen(Picture("enemy_list"));
  ASSERT_FALSE(editor.Poll()) << "the Editor ended";
}

INSTANTIATE_TEST_SUITE_P(, FieldKeys, ::testing::Bool(), WindowManagerName);

}  // namespace
