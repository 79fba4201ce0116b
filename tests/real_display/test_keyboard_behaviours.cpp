// What a person's keyboard does in the Editor's windows, family by family, with real key events on
// an X server of the test's own (with openbox and without a window manager): keys in every
// palette, menus by keys, and keys in a dialog (Tab and its selection, Return, drop-down lists).
// Each family is one scenario walking a table of rows; BEHAVIOURS.md lists the rows.
// Pictures: build/test_output/real_display_keys_*.png.

#include "tests/real_display/editor_session.h"

#include "resources/event_dialogs.h"
#include "resources/group_dialogs.h"
#include "resources/stage_settings_dialogs.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/real_display/dialog_points.h"

#include <X11/keysym.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStage = "Stage01.stg2";
constexpr const char* kStageFile = "data/stg/Stage01.stg2";
constexpr int kPaletteCount = 3;
const char* const* const kPaletteTitles = kPaletteWindowTitles;
constexpr const char* kStageSettings = u8"ステージの設定";
constexpr const char* kGroupList = u8"位置グループの設定";
// The main window's map starts below its menu and tool bars.
constexpr int kMapTop = 48;
// Long enough for a second, wrong step (a key served twice) to have shown.
constexpr int kSettleMs = 1500;

class KeyboardBehaviours : public RealDisplayTest {
 protected:
  void SetUp() override {
    RegisterStageSettingsDialogs();
    RegisterGroupDialogs();
    RegisterEventDialogs();
    RealDisplayTest::SetUp();
  }
  // The shown palette's index; -1 when none or more than one is shown.
  int ShownPalette() const {
    int shown = -1;
    for (int palette = 0; palette < kPaletteCount; ++palette) {
      if (x.ShownWindows(kPaletteTitles[palette]).empty()) continue;
      if (shown != -1) return -1;
      shown = palette;
    }
    return shown;
  }
  // A click in the middle of `window`, which gives it the keyboard.
  void FocusWindow(XWindow window, const std::string& what) {
    const ScreenRect rect = x.Rect(window);
    x.Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    WaitUntilReady(window, true, what);
  }
  // Part of the map far below the menus' popups.
  std::vector<std::uint32_t> MapStrip() {
    const ScreenRect main = x.Rect(mainWindow);
    std::vector<std::uint32_t> pixels;
    for (int y = main.y + kMapTop + 240; y < main.y + kMapTop + 300; y += 4)
      for (int column = main.x + 8; column < main.right() - 24; column += 4) pixels.push_back(x.ScreenPixel(column, y));
    return pixels;
  }
  std::string Picture(const std::string& what) const {
    return "real_display_keys_" + what + "_" + WindowManagerName({GetParam(), 0}) + ".png";
  }
};

// Keys in every palette. Each row types its key in the main window or in a palette that a click
// gave the keyboard: Space shows the next palette (chips, enemies, events, chips), exactly one
// step; F5 starts a test play, whose window shows a picture, and which is stopped. The Editor
// lives on after every row (a palette that its own Space closed used to read itself after it
// was freed, and the Editor fell).
TEST_P(KeyboardBehaviours, KeysInEveryPalette) {
  struct Row {
    const char* typedIn;
    int from;  // -1: the main window, with the palette shown at the time
    unsigned long key;
  };
  const Row rows[] = {{"the main window", -1, XK_space}, {"the chip palette", 0, XK_space},
                      {"the enemy palette", 1, XK_space}, {"the event palette", 2, XK_space},
                      {"the chip palette", 0, XK_F5},     {"the enemy palette", 1, XK_F5},
                      {"the event palette", 2, XK_F5}};
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key == XK_space ? "Space" : "F5") + " in " + row.typedIn);
    int before = row.from;
    if (row.from < 0) {
      before = ShownPalette();
      FocusMainWindow();
    } else {
      const XWindow palette = ShowPalette(row.from);
      if (HasFatalFailure() || !palette) return;
      FocusWindow(palette, row.typedIn);
    }
    if (HasFatalFailure()) return;
    x.Key(row.key);
    if (row.key == XK_space) {
      const int next = (before + 1) % kPaletteCount;
      EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return ShownPalette() == next; }))
          << "Space did not show " << kPaletteTitles[next] << "; shown: " << ShownTitles();
      // A key served twice moves on a moment later.
      WaitUntil(kSettleMs, [&] { return ShownPalette() != next; });
      EXPECT_EQ(ShownPalette(), next) << "shown: " << ShownTitles();
    } else {
      EndTestPlay(WaitForTestPlay());
      if (HasFatalFailure()) return;
    }
    ASSERT_FALSE(editor.Poll()) << "the Editor ended, status " << editor.Status();
  }
  SaveScreen(Picture("palettes"));
}

// Menus by keys. Each row types its keys on the main window (the first rows click the menu's
// title first) and expects a menu open over the first item's place of a menu, or a dialog;
// Escape (or the dialog's Cancel) ends the row. An open menu keeps its keys: the map under it
// does not move and F5 starts no test play.
TEST_P(KeyboardBehaviours, MenusByKeys) {
  struct Stroke {
    unsigned long key;
    bool alt;
  };
  struct Row {
    const char* what;
    bool clickFirstMenu;
    std::vector<Stroke> keys;
    int openMenu;        // the menu then open, or -1
    const char* dialog;  // the dialog then shown, or null
    WORD dialogId, cancelId;
  };
  const Row rows[] = {
      {"a click on ファイル, Down", true, {{XK_Down, false}}, 0, nullptr, 0, 0},
      {"a click on ファイル, F5", true, {{XK_F5, false}}, 0, nullptr, 0, 0},
      {"Alt+F", false, {{XK_f, true}}, 0, nullptr, 0, 0},
      {"Alt+F, Down, Up", false, {{XK_f, true}, {XK_Down, false}, {XK_Up, false}}, 0, nullptr, 0, 0},
      {"F10", false, {{XK_F10, false}}, 0, nullptr, 0, 0},
      {"F10, Right", false, {{XK_F10, false}, {XK_Right, false}}, 1, nullptr, 0, 0},
      {"Alt+S, E", false, {{XK_s, true}, {XK_e, false}}, -1, kStageSettings, IDD_STAGE, IDC_STG_CANCEL},
      {"Alt+S, Down, Return", false, {{XK_s, true}, {XK_Down, false}, {XK_Return, false}}, -1, kGroupList, IDD_GROUPPOS, IDC_GP_CANCEL},
  };
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FocusMainWindow();
    if (HasFatalFailure()) return;
    const std::vector<std::uint32_t> map = MapStrip();
    if (row.clickFirstMenu) {
      const ScreenRect main = x.Rect(mainWindow);
      x.Click(main.x + 36, main.y + 10);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return PopupOverMenu(0) != 0; })) << "the click opened no menu";
    }
    for (const Stroke& stroke : row.keys) {
      x.Key(stroke.key, stroke.alt ? std::vector<unsigned long>{XK_Alt_L} : std::vector<unsigned long>{});
      // Each key once the menu or dialog it opens is there.
      WaitUntil(kSettleMs / 3, [&] { return false; });
    }
    if (row.openMenu >= 0) {
      EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return PopupOverMenu(row.openMenu) != 0; }))
          << "menu " << row.openMenu << " is not open; shown: " << ShownTitles();
      SaveScreen(Picture("menu_" + std::to_string(&row - rows)));
      EXPECT_EQ(MapStrip(), map) << "the map under the open menu moved";
      x.Key(XK_Escape);
      EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return PopupOverMenu(row.openMenu) == 0; })) << "Escape left the menu open";
      // The first Escape closes the menu and leaves its title chosen in the bar; the second
      // leaves the bar.
      x.Key(XK_Escape);
    }
    if (row.dialog) {
      const XWindow dialog = WindowTitled(row.dialog, kReadyMs);
      EXPECT_NE(dialog, 0u) << "no " << row.dialog << "; shown: " << ShownTitles();
      if (!dialog) continue;
      WaitUntilReady(dialog, false, row.dialog);
      SaveScreen(Picture("menu_" + std::to_string(&row - rows)));
      const ScreenPoint cancel = ItemCentre(x.Rect(dialog), row.dialogId, row.cancelId);
      x.Click(cancel.x, cancel.y);
      EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(dialog); })) << "Cancel left " << row.dialog << " open";
    }
    EXPECT_EQ(MapStrip(), map) << "the map moved";
    // No key of a row is the main window's (F5 there starts a test play).
    WaitUntil(kSettleMs, [&] { return RunningGame() != 0; });
    EXPECT_EQ(RunningGame(), 0) << "a test play started";
    if (pid_t game = RunningGame()) kill(game, SIGKILL);
    ASSERT_FALSE(editor.Poll()) << "the Editor ended";
  }
}

// Keys in a dialog, on ステージの設定: Tab and Shift+Tab into a number field select its whole
// text (typing replaces it); in an open drop-down list Up and Return take the item above and
// close the list, Escape closes it, and neither presses the dialog's default button; Return in a
// field presses it (OK); Alt with a letter types nothing into a field. The box shows the item
// taken; the saved stage holds the typed numbers and the name as it was.
TEST_P(KeyboardBehaviours, KeysInADialog) {
  cStage before;
  ASSERT_EQ(LoadFresh(before, ProjectPath(kStageFile)), 1);
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  ChooseMenuItem(3, 0);
  if (HasFatalFailure()) return;
  const XWindow dialog = WindowTitled(kStageSettings, kReadyMs);
  ASSERT_NE(dialog, 0u) << "no " << kStageSettings << "; shown: " << ShownTitles();
  WaitUntilReady(dialog, false, kStageSettings);
  if (HasFatalFailure()) return;
  const ScreenRect inside = x.Rect(dialog);
  const ScreenPoint exp = ItemCentre(inside, IDD_STAGE, IDC_STG_EXP);
  const ScreenPoint back = DropDownBoxCentre(inside, IDD_STAGE, IDC_STG_BACK);
  ASSERT_GE(exp.x, 0);
  // Tab from 獲得EX to its 'cleared' field, Shift+Tab back.
  x.Click(exp.x, exp.y);
  WaitUntilReady(dialog, true, kStageSettings);
  x.Key(XK_Tab);
  x.Type("77");
  x.Key(XK_Tab, {XK_Shift_L});
  x.Type("88");
  // The drop-down (the sample's background is its last item): opened by a click, Up, Return;
  // opened again, Escape.
  struct Row {
    const char* what;
    std::vector<unsigned long> keys;
    bool takesAnItem;  // the closed box then shows another item
  };
  const Row rows[] = {{"Up, Return in the open list", {XK_Up, XK_Return}, true},
                      {"Escape in the open list", {XK_Escape}, false}};
  // The item's number and name on the closed box's left, clear of its frame.
  auto boxText = [&] {
    std::vector<std::uint32_t> pixels;
    for (int y = back.y - 5; y <= back.y + 5; ++y)
      for (int column = back.x - 112; column < back.x - 40; ++column) pixels.push_back(x.ScreenPixel(column, y));
    return pixels;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<std::uint32_t> shown = boxText();
    x.Click(back.x, back.y);
    // The list opens over its box, its chosen item on the box's place.
    XWindow list = 0;
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] {
      list = x.TopWindowAt(back.x, back.y);
      return list && x.IsPopup(list);
    })) << "the click opened no list";
    ASSERT_TRUE(x.WaitUntilDrawn(list, kReadyMs));
    SaveScreen(Picture("drop_down"));
    for (unsigned long key : row.keys) x.Key(key);
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(list); })) << "the list stayed open";
    WaitUntil(kSettleMs, [&] { return !x.Shown(dialog); });
    ASSERT_TRUE(x.Shown(dialog)) << "the key in the list also closed the dialog";
    ASSERT_TRUE(x.WaitUntilDrawn(dialog, kReadyMs));
    EXPECT_EQ(boxText() != shown, row.takesAnItem) << "the box's item";
  }
  // Alt with a letter no caption underlines (Q), or the menu bar's (T, J), types nothing into
  // ステージ名.
  const ScreenPoint name = ItemCentre(inside, IDD_STAGE, IDC_STG_NAME);
  x.Click(name.x, name.y);
  WaitUntilReady(dialog, true, kStageSettings);
  x.Key(XK_End);
  for (unsigned long letter : {XK_q, XK_t, XK_j}) x.Key(letter, {XK_Alt_L});
  WaitUntil(kSettleMs / 3, [&] { return false; });
  ASSERT_TRUE(x.Shown(dialog)) << "an Alt key closed the dialog";
  // Return in a field presses OK.
  x.Click(exp.x, exp.y);
  x.Key(XK_Return);
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(dialog); })) << "Return left the dialog open";
  const std::string saved = ReadProjectFile(kStageFile);
  FocusMainWindow();
  if (HasFatalFailure()) return;
  x.Key(XK_s, {XK_Control_L});
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return ReadProjectFile(kStageFile) != saved; })) << "Ctrl+S saved nothing";
  cStage after;
  ASSERT_EQ(LoadFresh(after, ProjectPath(kStageFile)), 1);
  EXPECT_EQ(after.m_nExpPercent, 88);
  EXPECT_EQ(after.m_nExpClearedPercent, 77);
  EXPECT_EQ(after.m_strName, before.m_strName);
}

// The main window has the keyboard again, with no click, whenever a window it opened closes:
// each row closes such a window by keys and then presses Ctrl+O, which the main window alone
// answers with its file dialog (closed again by Escape). The database sheet used to leave the
// chip palette active, and a menu opened by a click, by Alt+F or by F10 and closed by Escape the
// menu bar with the keyboard; Ctrl+S then saved nothing, with nothing on screen to say so.
TEST_P(KeyboardBehaviours, TheMainWindowHasTheKeysWhenAWindowItOpenedCloses) {
  struct Row {
    const char* what;
    int menu, item;       // the menu item that opens the window, or -1 for a menu opened alone
    const char* title;    // the window's title
    unsigned long menuKey;  // the key (with Alt for a letter) that opens the menu alone; 0: a click
  };
  const Row rows[] = {
      {"the database sheet closed by Escape", 4, 0, kDatabaseSheetTitle, 0},
      {"a menu opened by a click, closed by Escape", -1, -1, nullptr, 0},
      {"a menu opened by Alt+F, closed by Escape", -1, -1, nullptr, XK_f},
      {"a menu opened by F10, closed by Escape", -1, -1, nullptr, XK_F10},
  };
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FocusMainWindow();
    if (HasFatalFailure()) return;
    if (row.title) {
      const XWindow opened = OpenFromMenu(row.menu, row.item, row.title);
      ASSERT_NE(opened, 0u);
      WaitUntilReady(opened, true, row.title);
      if (HasFatalFailure()) return;
      SaveScreen(Picture("opened_" + std::to_string(&row - rows)));
      x.Key(XK_Escape);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(opened); })) << "Escape left " << row.title << " open";
    } else {
      const ScreenRect main = x.Rect(mainWindow);
      if (row.menuKey == XK_F10) x.Key(XK_F10);
      else if (row.menuKey) x.Key(row.menuKey, {XK_Alt_L});
      else x.Click(main.x + 36, main.y + 10);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return PopupOverMenu(0) != 0; })) << "no menu opened";
      x.Key(XK_Escape);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return PopupOverMenu(0) == 0; })) << "Escape left the menu open";
    }
    // The keyboard comes back by itself, a moment after the window is gone (a slow build takes
    // longer than a person's next key); no click is made.
    WaitUntilReady(mainWindow, true, std::string("the main window after ") + row.what);
    if (HasFatalFailure()) return;
    x.Key(XK_o, {XK_Control_L});
    const XWindow files = x.WaitForWindow(u8"読み込むファイルの選択", kReadyMs);
    EXPECT_NE(files, 0u) << "Ctrl+O opened no file dialog; shown: " << ShownTitles();
    if (!files) continue;
    WaitUntilReady(files, true, "the file dialog");
    if (HasFatalFailure()) return;
    x.Key(XK_Escape);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(files); })) << "Escape left the file dialog open";
    ASSERT_FALSE(editor.Poll()) << "the Editor ended";
  }
}

// A list's selected row: the highlight's blue.
bool Highlight(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, b = pixel & 0xFF;
  return b >= 150 && b - r >= 80;
}

// Arrows in a list, on the event palette's template list: a click takes the first item, then each
// row's key moves the selection as lists do everywhere (Down and Up one item, End to the last,
// Home to the first). The keys are the list's: the map does not scroll and the palette stays.
TEST_P(KeyboardBehaviours, ArrowsInAList) {
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  const XWindow palette = ShowPalette(2);
  if (HasFatalFailure() || !palette) return;
  WaitUntilReady(palette, false, kPaletteTitles[2]);
  if (HasFatalFailure()) return;
  const ScreenRect inside = x.Rect(palette);
  const ScreenRect list = ItemRect(inside, IDD_EVENT_PALETTE, IDC_EVP_LIST);
  ASSERT_GT(list.width, 0);
  // The highlighted row's top along a column inside the list; -1 when none is.
  auto selectedTop = [&] {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = x.Pixels(palette, &width, &height);
    const int column = list.x + list.width / 3 - inside.x;
    for (int y = list.y - inside.y; y < height && y < list.bottom() - inside.y && column < width; ++y)
      if (Highlight(pixels[static_cast<std::size_t>(y) * width + column])) return y;
    return -1;
  };
  // The first item, just inside the list's top.
  x.Click(list.x + list.width / 3, list.y + 6);
  WaitUntilReady(palette, true, kPaletteTitles[2]);
  if (HasFatalFailure()) return;
  int first = -1;
  ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return (first = selectedTop()) >= 0; })) << "the click selected nothing";
  const std::vector<std::uint32_t> map = MapStrip();
  enum Moves { kOneDown, kOneUp, kToTheLast, kToTheFirst };
  struct Row {
    const char* key;
    unsigned long keysym;
    Moves moves;
  };
  const Row rows[] = {{"Down", XK_Down, kOneDown}, {"Down", XK_Down, kOneDown}, {"Up", XK_Up, kOneUp},
                      {"End", XK_End, kToTheLast}, {"Home", XK_Home, kToTheFirst}};
  int itemHeight = 0, top = first;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    const int before = top;
    x.Key(row.keysym);
    ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return (top = selectedTop()) != before; }))
        << "the selection stayed; shown: " << ShownTitles();
    // A key served twice moves on a moment later.
    WaitUntil(kSettleMs / 3, [&] { return selectedTop() != top; });
    top = selectedTop();
    switch (row.moves) {
      case kOneDown:
        if (!itemHeight) itemHeight = top - before;
        EXPECT_GT(itemHeight, 0);
        EXPECT_EQ(top - before, itemHeight) << "not one item down";
        break;
      case kOneUp: EXPECT_EQ(before - top, itemHeight) << "not one item up"; break;
      case kToTheLast: EXPECT_GE(top - first, 3 * itemHeight) << "not at the last of the sample's templates"; break;
      case kToTheFirst: EXPECT_EQ(top, first) << "not at the first item"; break;
    }
  }
  SaveScreen(Picture("list"));
  EXPECT_EQ(MapStrip(), map) << "the map moved";
  EXPECT_EQ(ShownPalette(), 2) << "shown: " << ShownTitles();
  ASSERT_FALSE(editor.Poll()) << "the Editor ended";
}

INSTANTIATE_TEST_SUITE_P(, KeyboardBehaviours, ::testing::Bool(), WindowManagerName);

// F1 opens the manual at the page of the window that has the keyboard: the main window, a dialog
// over it and the database sheet's first page, each by real keys. The browser is a stand-in
// found first on PATH that writes down what it was asked to open.
TEST_P(KeyboardBehaviours, F1OpensTheManualAtThePageOfTheWindowWithTheKeys) {
  RestartWithStandInBrowser();
  if (HasFatalFailure()) return;
  OpenStage(kStage);
  if (HasFatalFailure()) return;
  auto endsWith = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  struct Row {
    int menu, item;       // the menu item that opens the window, or -1 for the main window
    const char* title;
    const char* page;     // the end of the address asked for
  };
  const Row rows[] = {
      {-1, -1, nullptr, "/manual/ja/stage.html"},
      {3, 0, kStageSettings, "/manual/ja/stage.html#stage-settings"},
      {4, 0, kDatabaseSheetTitle, "/manual/ja/database.html#class"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page);
    XWindow window = 0;
    if (row.title) {
      window = OpenFromMenu(row.menu, row.item, row.title);
      ASSERT_NE(window, 0u);
      WaitUntilReady(window, true, row.title);
    } else {
      FocusMainWindow();
    }
    if (HasFatalFailure()) return;
    x.Key(XK_F1);
    EXPECT_TRUE(WaitUntil(kReadyMs, [&] { return endsWith(LastAskedAddress(), row.page); }))
        << "asked for: \"" << LastAskedAddress() << "\"";
    EXPECT_EQ(LastAskedAddress().rfind("file:///", 0), 0u) << LastAskedAddress();
    if (row.title) {
      x.Key(XK_Escape);
      ASSERT_TRUE(WaitUntil(kReadyMs, [&] { return !x.Shown(window); })) << "Escape left " << row.title << " open";
    }
  }
}

}  // namespace
