// The event editor, offscreen and modal, over an event handed to it: actions inserted through
// the chooser, what OK and cancel leave in the event, the initial event's restrictions and its
// file, and the exchange with the action palette (its file and its submenus).

#include "editor/event/DLG_EVENTACT.h"
#include "editor/event/DLG_EVENTACTPLT.h"
#include "editor/event/DLG_EVENT_SET.h"
#include "editor/event/action_palette.h"
#include "editor/event/event_page_rules.h"
#include "editor/shell/editor_data.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_dialogs.h"
#include "resources/list_commands.h"
#include "shared/boxes/message_box.h"
#include "shared/records/cEvent.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/answering_boxes.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Packs each number into four bytes, lowest byte first, the form the palette file is compared in:
// 240 becomes F0 00 00 00.
std::string Le(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values)
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

// Reads a row through the list's own message, so a test sees the text the list holds and not the
// data behind it. The message carries no buffer size, so a row has to fit in 511 bytes and its
// NUL. The zeroed buffer makes the result an empty string if nothing is written to it.
std::string ListLine(HWND dialog, WORD list, int row) {
  HWND box = GetDlgItem(dialog, list);
  char text[512] = {};
  SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

// The message is sent, not posted, so a click that opens a modal dialog returns only after that
// dialog has closed. Whatever must happen inside such a dialog therefore has to be queued with
// Later before the click.
void Click(HWND dialog, WORD id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Sends the command in the form a menu item uses, with 0 in the high word and no control handle.
// Like Click, it does not return while a dialog opened by the command is still up.
void Command(HWND dialog, WORD id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

// Replaces the whole text at once and then sends the dialog the change notice with the edit's
// handle, so its handler for typed text runs.
void Type(HWND dialog, WORD id, const char* text) {
  SetWindowTextA(GetDlgItem(dialog, id), text);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Pictures go to test_output two levels above the folder of the test program, whatever the current
// folder is. A second picture of the same name replaces the first.
void SaveShot(HWND window, const char* name) {
  QImage shot = NativeWidget(window)->grab().toImage();
  std::string path = QCoreApplication::applicationDirPath().toStdString() + "/../../test_output";
  std::filesystem::create_directories(path);
  EXPECT_TRUE(shot.save(QString::fromStdString(path + "/" + name)));
}

// Relies on ResetToDefault leaving at least one page, since page 0 is indexed without a check.
// Several tests compare against the name set here to tell an untouched event from an edited one.
cEvent OnePageEvent(std::vector<cEventAct> acts) {
  cEvent event;
  event.ResetToDefault();
  event.m_strName = "宝箱";
  event.m_Pages[0].m_Acts.assign(acts.begin(), acts.end());
  return event;
}

// Holds what the editor tests share: the registered dialogs, an empty palette and Run, which opens
// the editor and drives it from inside its own modal loop.
class EventEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterEventActionDialogs();
    RegisterEventDialogs();
    RegisterListCommandResources();
    // The palette outlives a single editor and a single test, so it is emptied on both sides of
    // each test; otherwise an entry left by one would shift the menu rows and command numbers of
    // the next.
    ActionPalette().clear();
  }
  void TearDown() override {
    ActionPalette().clear();
    // Handles messages still waiting, so that they do not reach the windows of the next test.
    PumpMessages();
  }
  // Opens the editor on `event`; `step` runs once it is open and must close it.
  int Run(cEvent& event, int mode, std::function<void(DLG_EVENT_SET&)> step) {
    // The editor gets the caller's event by pointer, so what OK stores is visible to the test
    // afterwards. Mode 0 is an ordinary event and mode 1 the initial event.
    DLG_EVENT_SET editor(nullptr, &registry_, &event, mode);
    // Queued before DoModal, which blocks until the editor closes. The references it captures stay
    // valid because `step` and `editor` both live until DoModal has returned.
    Later([&] { step(editor); });
    // The tests get 1 here after OK and 0 after cancel. The editor is destroyed on return, so a
    // step has to copy out whatever the test wants to check later.
    return editor.DoModal(0);
  }
  WND_MANAGER registry_;
};

TEST_F(EventEditorTest, InsertedStageClearShowsItsLineAndThePageCount) {
  TempFolder folder;
  cEvent event = OnePageEvent({});
  std::string actionLine, pageLine, chooserShot;
  int result = Run(event, 0, [&](DLG_EVENT_SET& editor) {
    // Queued first, because the insert click below stays inside the chooser until a kind is
    // picked.
    Later([&] {
      ASSERT_NE(editor.m_lpChooser, nullptr);
      SaveShot(editor.m_lpChooser->m_hWnd, "event_action_chooser.png");
      // The chooser's buttons start at kind 1, so the offset is the kind less one: first button +
      // 23 is kind 24, the stage clear.
      Click(editor.m_lpChooser->m_hWnd, IDC_EVENTACT_FIRST_BUTTON + 23);
    });
    Click(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    // The click has returned, so the chooser is closed and both lists already show the inserted
    // action.
    actionLine = ListLine(editor.m_hWnd, IDC_EVS_ACTIONS, 0);
    pageLine = ListLine(editor.m_hWnd, IDC_EVS_PAGES, 0);
    // Graphic 0 is no graphic: the preview is black.
    ASSERT_NE(editor.m_Preview.GetBackBits(), nullptr);
    // The three colour bytes of the first pixel are joined with OR, so the result is 0 only if
    // each of them is 0.
    EXPECT_EQ(editor.m_Preview.GetBackBits()[0] | editor.m_Preview.GetBackBits()[1] | editor.m_Preview.GetBackBits()[2], 0);
    // Lets pending messages, painting among them, be handled before the picture is taken.
    PumpMessages(editor.m_hWnd);
    SaveShot(editor.m_hWnd, "event_editor.png");
    Click(editor.m_hWnd, IDC_EVS_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(actionLine, "ステージクリア");
  // The page row is made of the page number and its number of actions.
  EXPECT_EQ(pageLine, "1 ｱｸｼｮﾝ×1");
  ASSERT_EQ(event.m_Pages.count(), 1);
  ASSERT_EQ(event.m_Pages[0].m_Acts.count(), 1);
  EXPECT_EQ(event.m_Pages[0].m_Acts[0].m_nKind, 24);
}

// A row whose record cannot be found shows "?" and is reported once for this opening of the
// editor, however often the list is drawn (opening, an action inserted on the end row); two such
// rows give two lines.
TEST_F(EventEditorTest, AnUnresolvableRowIsReportedOncePerOpening) {
  ReportCapture report;
  // Sound 9 is past the fixture's list, so rows 0 and 2 cannot be resolved while row 1 can. Row 3
  // is the end row.
  cEvent event = OnePageEvent({MakeAction(14, {9}), MakeAction(24, {}), MakeAction(14, {9})});
  std::string firstLine, insertedLine;
  // Counts the reports that begin with the summary's prefix; rfind with position 0 matches at the
  // start of the line only, so other captured reports do not disturb the count.
  auto summaryLines = [&report] {
    int count = 0;
    for (const std::string& line : report.Lines()) count += line.rfind("event action summary", 0) == 0;
    return count;
  };
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    firstLine = ListLine(editor.m_hWnd, IDC_EVS_ACTIONS, 0);
    Later([&] {
      ASSERT_NE(editor.m_lpChooser, nullptr);
      Click(editor.m_lpChooser->m_hWnd, IDC_EVENTACT_FIRST_BUTTON + 23);
    });
    HWND list = GetDlgItem(editor.m_hWnd, IDC_EVS_ACTIONS);
    // The list takes multiple selection: -1 clears the rows selected at opening, and then the end
    // row alone is selected and given the caret.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, 3);
    SendMessageA(list, LB_SETCARETINDEX, 3, 0);
    // Setting the selection by message does not notify the dialog, so the notice a user's click
    // would cause is sent by hand. Without it the editor would go on with the old selection.
    SendMessageA(editor.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EVS_ACTIONS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Click(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    PumpMessages(editor.m_hWnd);
    // Inserting on the end row puts the action in front of it, so the new action takes index 3 and
    // the end row moves to 4.
    insertedLine = ListLine(editor.m_hWnd, IDC_EVS_ACTIONS, 3);
    Click(editor.m_hWnd, IDC_EVS_CANCEL);
  });
  EXPECT_EQ(firstLine, "効果音の再生 : ?");
  EXPECT_EQ(insertedLine, "ステージクリア");
  EXPECT_EQ(summaryLines(), 2) << testing::PrintToString(report.Lines());
  // A new opening reports again.
  Run(event, 0, [&](DLG_EVENT_SET& editor) { Click(editor.m_hWnd, IDC_EVS_CANCEL); });
  // Cancel kept the insertion out of the event, so the second opening again finds two unresolvable
  // rows: 2 + 2 = 4.
  EXPECT_EQ(summaryLines(), 4);
}

TEST_F(EventEditorTest, CancelLeavesTheEventAsItWasAfterEdits) {
  cEvent event = OnePageEvent({MakeAction(3, {10})});
  // A copy to compare with, since the editor works on `event` itself.
  cEvent before = event;
  int undoSteps = 0;
  int result = Run(event, 0, [&](DLG_EVENT_SET& editor) {
    // This hook runs just before the event is changed. The count must stay 0, because a cancelled
    // edit may not leave an undo step behind.
    editor.m_BeforeApply = [&] { ++undoSteps; };
    Type(editor.m_hWnd, IDC_EVS_NAME, "別名");
    Click(editor.m_hWnd, IDC_EVS_TURN_A);
    Later([&] { Click(editor.m_lpChooser->m_hWnd, IDC_EVENTACT_FIRST_BUTTON + 24); });
    Click(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    Click(editor.m_hWnd, IDC_EVS_PAGE_INSERT);
    // Shows that the edits did reach the editor's own pages; without this check the test would
    // also pass if the clicks had done nothing.
    EXPECT_EQ(editor.m_Pages.count(), 2);
    Click(editor.m_hWnd, IDC_EVS_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(undoSteps, 0);
  EXPECT_EQ(event.m_strName, before.m_strName);
  ASSERT_EQ(event.m_Pages.count(), 1);
  EXPECT_EQ(event.m_Pages[0].m_bTurnA, 0);
  ASSERT_EQ(event.m_Pages[0].m_Acts.count(), 1);
  // The wait, kind 3, is still the only action; the inserted one would have been kind 25.
  EXPECT_EQ(event.m_Pages[0].m_Acts[0].m_nKind, 3);
}

TEST_F(EventEditorTest, OkStoresTheEditsAfterTheUndoStep) {
  cEvent event = OnePageEvent({});
  std::string nameAtUndo;
  int result = Run(event, 0, [&](DLG_EVENT_SET& editor) {
    // The lambda reads the event at the moment the hook runs, which fixes the order: first the
    // undo step, then the store.
    editor.m_BeforeApply = [&] { nameAtUndo = event.m_strName; };
    Type(editor.m_hWnd, IDC_EVS_NAME, "扉");
    Click(editor.m_hWnd, IDC_EVS_TURN_A);
    Click(editor.m_hWnd, IDC_EVS_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(nameAtUndo, "宝箱");  // the snapshot sees the event before the change
  EXPECT_EQ(event.m_strName, "扉");
  EXPECT_EQ(event.m_Pages[0].m_bTurnA, 1);
}

// OK hands back every page of the event, whichever rows of the page list are selected (one
// page, the other, both, or the dashed end row), with the selected page's edits.
TEST_F(EventEditorTest, OkKeepsEveryPageWhateverIsSelected) {
  struct Case {
    const char* what;
    std::vector<int> rows;  // selected rows of the page list; 2 is the end row
    bool turnA;             // the turn check clicked on the selected page
  } cases[] = {{"first page", {0}, true},
               {"second page", {1}, true},
               {"both pages", {0, 1}, false},
               {"end row", {2}, false}};
  for (const Case& test : cases) {
    cEvent event = OnePageEvent({MakeAction(3, {10})});
    event.m_Pages.push_back(event.m_Pages[0]);
    // The two pages get different kinds, so a lost, doubled or swapped page shows up in the lists
    // compared below.
    event.m_Pages[1].m_Acts.assign({MakeAction(24, {}), MakeAction(17, {9})});
    int result = Run(event, 0, [&](DLG_EVENT_SET& editor) {
      HWND list = GetDlgItem(editor.m_hWnd, IDC_EVS_PAGES);
      SendMessageA(list, LB_SETSEL, FALSE, -1);
      for (int row : test.rows) SendMessageA(list, LB_SETSEL, TRUE, row);
      // Makes the editor load the page or pages now selected; the turn check clicked next then
      // applies to the newly selected page.
      SendMessageA(editor.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EVS_PAGES, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      if (test.turnA) Click(editor.m_hWnd, IDC_EVS_TURN_A);
      Click(editor.m_hWnd, IDC_EVS_OK);
    });
    EXPECT_EQ(result, 1) << test.what;
    ASSERT_EQ(event.m_Pages.count(), 2) << test.what;
    std::vector<int> first, second;
    for (const cEventAct& act : event.m_Pages[0].m_Acts) first.push_back(act.m_nKind);
    for (const cEventAct& act : event.m_Pages[1].m_Acts) second.push_back(act.m_nKind);
    EXPECT_EQ(first, std::vector<int>{3}) << test.what;
    EXPECT_EQ(second, (std::vector<int>{24, 17})) << test.what;
    if (test.turnA) {
      // The turn check is clicked only in the cases with a single selected row, so rows[0] is the
      // edited page and 1 - edited is the other of the two.
      int edited = test.rows[0];
      EXPECT_EQ(event.m_Pages[edited].m_bTurnA, 1) << test.what;
      EXPECT_EQ(event.m_Pages[1 - edited].m_bTurnA, 0) << test.what;
    }
  }
}

TEST_F(EventEditorTest, CancelledChooserLeavesNoAction) {
  cEvent event = OnePageEvent({});
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    // Closes the chooser without a choice, as its close box would.
    Later([&] { SendMessageA(editor.m_lpChooser->m_hWnd, WM_CLOSE, 0, 0); });
    Click(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    EXPECT_EQ(editor.m_Page.m_Acts.count(), 0);
    EXPECT_EQ(ListLine(editor.m_hWnd, IDC_EVS_PAGES, 0), "1 ｱｸｼｮﾝ×0");
    // Ends with OK, not cancel, so the last check proves that no empty action is stored with the
    // page.
    Click(editor.m_hWnd, IDC_EVS_OK);
  });
  EXPECT_EQ(event.m_Pages[0].m_Acts.count(), 0);
}

// The action list and its chooser driven as a person drives them, through Qt's own delivery of
// the mouse and keys (timers of Qt's loop run the next step while a menu or dialog waits).
class ActionListInputTest : public EventEditorTest {
 protected:
  // Gives null if the control is not backed by a QListWidget, so callers check the pointer before
  // using it.
  static QListWidget* ActionList(DLG_EVENT_SET& editor) {
    return qobject_cast<QListWidget*>(NativeWidget(GetDlgItem(editor.m_hWnd, IDC_EVS_ACTIONS)));
  }
  // The centre of a row in viewport coordinates, which is why the mouse events are sent to the
  // list's viewport and not to the list.
  static QPoint RowPoint(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }
  // Runs `step` from Qt's loop after `ms`, wherever the program waits by then.
  static void After(int ms, std::function<void()> step) {
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(step));
  }
};

TEST_F(ActionListInputTest, ARightClickOnARowOpensTheListMenu) {
  cEvent event = OnePageEvent({MakeAction(24, {}), MakeAction(26, {})});
  QStringList items;
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    QListWidget* list = ActionList(editor);
    ASSERT_NE(list, nullptr);
    // Started before the right click, since the menu may hold that click in a loop of its own. If
    // no menu has opened by then, `items` stays empty and the test fails below without hanging.
    After(400, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions())
          if (!action->isSeparator()) items << action->text().remove(QLatin1Char('&'));
        menu->close();
      }
      // A second, later step closes the editor, which gives the menu's loop time to end first.
      After(50, [&] { Click(editor.m_hWnd, IDC_EVS_CANCEL); });
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, RowPoint(list, 1));
  });
  ASSERT_FALSE(items.isEmpty()) << "no context menu opened";
  EXPECT_TRUE(items.front().startsWith(QString::fromUtf8(u8"切り取り"))) << items.front().toStdString();
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const QString& text) {
    return text.contains(QString::fromUtf8(u8"アクションパレット"));
  }));
}

TEST_F(ActionListInputTest, ADoubleClickOnARowNotYetSelectedOpensIt) {
  cEvent event = OnePageEvent({MakeAction(24, {}), MakeAction(26, {})});
  bool chooserShown = false;
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    QListWidget* list = ActionList(editor);
    ASSERT_NE(list, nullptr);
    // The point of the test: the double click itself has to select the row before the editor acts
    // on it.
    ASSERT_FALSE(list->item(1)->isSelected());
    After(400, [&] {
      if (editor.m_lpChooser && editor.m_lpChooser->m_hWnd) {
        // Read into a variable here, because the chooser is closed by the next line.
        chooserShown = IsWindowVisible(editor.m_lpChooser->m_hWnd) != 0;
        SendMessageA(editor.m_lpChooser->m_hWnd, WM_CLOSE, 0, 0);
      }
      After(50, [&] { Click(editor.m_hWnd, IDC_EVS_CANCEL); });
    });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(list, 1));
  });
  EXPECT_TRUE(chooserShown);
}

TEST_F(ActionListInputTest, EscapeClosesTheChooser) {
  cEvent event = OnePageEvent({});
  DLG_EVENT_SET* open = nullptr;
  bool watchdogClosed = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // If Escape had no effect, the insert click would wait in the chooser for ever. After a second
  // this timer closes the chooser and records that it had to.
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (!open || !open->m_lpChooser) return;
    watchdogClosed = true;
    SendMessageA(open->m_lpChooser->m_hWnd, WM_CLOSE, 0, 0);
  });
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    open = &editor;
    Later([&] {
      ASSERT_NE(editor.m_lpChooser, nullptr);
      HWND chooser = editor.m_lpChooser->m_hWnd;
      QWidget* focus = QApplication::focusWidget();
      // A key press goes to the widget with the focus, so that one is used if it lies in the
      // chooser's window; otherwise the key goes to the chooser itself.
      QWidget* target = focus && focus->window() == NativeWidget(chooser)->window() ? focus : NativeWidget(chooser);
      watchdog.start(1000);
      QTest::keyClick(target, Qt::Key_Escape);
    });
    Click(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    // The chooser has closed by now, so the timer must not fire any more.
    watchdog.stop();
    EXPECT_EQ(editor.m_Page.m_Acts.count(), 0);
    Click(editor.m_hWnd, IDC_EVS_CANCEL);
  });
  EXPECT_FALSE(watchdogClosed) << "Escape left the chooser open";
}

TEST_F(EventEditorTest, InitialEventDisablesThePageControlsAndOkWritesItsFile) {
  TempFolder folder;
  // Writing an empty file provides the folder in which OK stores the initial event.
  folder.WriteBytes("data/database/.keep", "");
  cEvent event = OnePageEvent({});
  std::vector<WORD> enabled;
  int result = Run(event, 1, [&](DLG_EVENT_SET& editor) {
    for (WORD id : {IDC_EVS_NAME, IDC_EVS_HELD, IDC_EVS_PAGES, IDC_EVS_PAGE_INSERT, IDC_EVS_GRAPHIC, IDC_EVS_TURN_A,
                    IDC_EVS_TIMING, IDC_EVS_AREA, IDC_EVS_GVAL_RENAME, IDC_EVS_ACTIONS, IDC_EVS_ACT_INSERT, IDC_EVS_OK})
      if (IsWindowEnabled(GetDlgItem(editor.m_hWnd, id))) enabled.push_back(id);
    Later([&] {
      HWND chooser = editor.m_lpChooser->m_hWnd;
      // Sent to the chooser as a command, past the button, so it is the handler that has to refuse
      // kind 24 and not merely a disabled button.
      SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_EVENTACT_FIRST_BUTTON + 23, BN_CLICKED), 0);  // refused here
      EXPECT_TRUE(IsWindow(chooser));
      SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    Click(editor.m_hWnd, IDC_EVS_ACT_INSERT);
    Click(editor.m_hWnd, IDC_EVS_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(enabled, (std::vector<WORD>{IDC_EVS_ACTIONS, IDC_EVS_ACT_INSERT, IDC_EVS_OK}));
  EXPECT_EQ(event.m_Pages[0].m_Acts.count(), 0);
  cEvent saved;
  // Reads the file back through the event's own loader, which checks that it exists and can be
  // loaded.
  ASSERT_TRUE(saved.LoadFile("data\\database\\StartEvent.dat"));
  EXPECT_EQ(saved.m_strName, "宝箱");
}

TEST_F(EventEditorTest, PasteFromThePaletteKeepsOnlyAllowedKindsInTheInitialEvent) {
  cEventActPlt entry;
  entry.m_strName = "初期";
  entry.m_Acts.assign({MakeAction(1, {}), MakeAction(11, {1, 1, 5}), MakeAction(24, {}), MakeAction(17, {100})});
  // Added before the editor opens, so the paste submenu already lists it. The entry stays in the
  // palette for both cases.
  ActionPalette().push_back(entry);
  struct Case {
    int mode;
    // The kinds left after pasting: mode 1 drops the message (1) and the stage clear (24), mode 0
    // keeps the four, and the order is kept in both.
    std::vector<int> kinds;
  } cases[] = {{1, {11, 17}}, {0, {1, 11, 24, 17}}};
  for (const Case& test : cases) {
    TempFolder folder;
    folder.WriteBytes("data/database/.keep", "");
    cEvent event = OnePageEvent({});
    std::string pasteItem;
    Run(event, test.mode, [&](DLG_EVENT_SET& editor) {
      HMENU paste = GetSubMenu(editor.m_ActList.m_hMenu, kActionMenuPastePosition);
      pasteItem = MenuItemText(paste, 0, MF_BYPOSITION);
      Command(editor.m_hWnd, PalettePasteCommand(0));
      Click(editor.m_hWnd, IDC_EVS_OK);
    });
    // Menu entries are numbered from 1 with two digits, so palette index 0 shows as 01.
    EXPECT_EQ(pasteItem, "01 初期");
    std::vector<int> kinds;
    for (const cEventAct& act : event.m_Pages[0].m_Acts) kinds.push_back(act.m_nKind);
    EXPECT_EQ(kinds, test.kinds) << test.mode;
  }
}

TEST_F(EventEditorTest, NewPaletteEntryWritesTheFileAndListsItInBothSubmenus) {
  TempFolder folder;
  folder.WriteBytes("data/.keep", "");
  cEvent event = OnePageEvent({MakeAction(24, {}), MakeAction(3, {7})});
  std::string contents, pasteItem, overwriteItem;
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    Later([&] {
      ASSERT_NE(editor.m_lpPalette, nullptr);
      HWND dialog = editor.m_lpPalette->m_hWnd;
      char text[256] = {};
      GetWindowTextA(GetDlgItem(dialog, IDC_EAP_CONTENTS), text, sizeof(text));
      contents = text;
      Type(dialog, IDC_EAP_NAME, "回復");
      PumpMessages(dialog);
      SaveShot(dialog, "event_action_palette.png");
      Click(dialog, IDC_EVS_OK);
    });
    // Blocks until the queued step has pressed OK in the palette dialog, so the menus read below
    // already contain the new entry.
    Command(editor.m_hWnd, ID_ACT_PALETTE_NEW);  // the first action row is selected
    HMENU menu = editor.m_ActList.m_hMenu;
    pasteItem = MenuItemText(GetSubMenu(menu, kActionMenuPastePosition), 0, MF_BYPOSITION);
    // The overwrite list is nested: it is a submenu of the save submenu.
    HMENU save = GetSubMenu(menu, kActionMenuSavePosition);
    overwriteItem = MenuItemText(GetSubMenu(save, kActionMenuOverwritePosition), 0, MF_BYPOSITION);
    Click(editor.m_hWnd, IDC_EVS_CANCEL);
  });
  // Only the selected first action is taken; the wait in the second row does not appear.
  EXPECT_EQ(contents, "内容： ステージクリア");
  EXPECT_EQ(pasteItem, "01 回復");
  EXPECT_EQ(overwriteItem, "01 回復");
  // Version, one entry: its name (length with the NUL, the CP932 bytes 89 F1 95 9C, NUL), its
  // empty description (length 1 and no bytes), one action: kind 24, no numbers, no texts.
  std::string expected = Le({240, 1, 5}) + "\x89\xF1\x95\x9C" + std::string(1, '\0') + Le({1}) + Le({1}) +
                         Le({24, 0, 0});
  // The whole file is compared, 37 bytes: 12 for the three leading numbers, 5 for the name with
  // its NUL, 8 for the description length and the action count, and 12 for the action. The NUL is
  // added as a one-character string because appending "\0" as a literal would add nothing.
  EXPECT_EQ(folder.ReadBytes("data/EventActionPlt.dat"), expected);
}

TEST_F(EventEditorTest, CancelledNewPaletteEntryAddsNothing) {
  TempFolder folder;
  folder.WriteBytes("data/.keep", "");
  cEvent event = OnePageEvent({MakeAction(24, {})});
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    Later([&] { Click(editor.m_lpPalette->m_hWnd, IDC_EVS_CANCEL); });
    Command(editor.m_hWnd, ID_ACT_PALETTE_NEW);
    // Counted while the editor is still open, so a menu entry added too early would be seen.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(editor.m_ActList.m_hMenu, kActionMenuPastePosition)), 0);
    Click(editor.m_hWnd, IDC_EVS_CANCEL);
  });
  EXPECT_TRUE(ActionPalette().empty());
  EXPECT_EQ(folder.ReadBytes("data/EventActionPlt.dat"), "");
}


TEST_F(EventEditorTest, OverwritingAnEntryAsksAndWritesOnlyOnYes) {
  struct Case {
    int answer;
    std::vector<int> kinds;
    bool written;
  } cases[] = {{IDNO, {3}, false}, {IDYES, {24, 17}, true}};
  for (const Case& test : cases) {
    TempFolder folder;
    folder.WriteBytes("data/.keep", "");
    cEventActPlt entry;
    entry.m_strName = "旧";
    entry.m_Acts.assign({MakeAction(3, {5})});
    // Replaces the whole palette, so the second case starts from the old entry again and not from
    // the result of the first.
    ActionPalette().assign({entry});
    cEvent event = OnePageEvent({MakeAction(24, {}), MakeAction(17, {9})});
    AnsweringBoxes boxes(test.answer);
    Run(event, 0, [&](DLG_EVENT_SET& editor) {
      HWND list = GetDlgItem(editor.m_hWnd, IDC_EVS_ACTIONS);
      // Adds row 1 to row 0, which is selected at opening, so both actions are written: kinds 24
      // and 17.
      SendMessageA(list, LB_SETSEL, TRUE, 1);
      SendMessageA(editor.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EVS_ACTIONS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      Command(editor.m_hWnd, PaletteOverwriteCommand(0));
      Click(editor.m_hWnd, IDC_EVS_CANCEL);
    });
    // The question comes exactly once for either answer, and it names the entry about to be
    // replaced.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "「旧」を上書きします。\nよろしいですか？\n");
    std::vector<int> kinds;
    for (const cEventAct& act : ActionPalette()[0].m_Acts) kinds.push_back(act.m_nKind);
    EXPECT_EQ(kinds, test.kinds);
    // After No the file has no bytes, after Yes it has some. Cancelling the editor does not take
    // the overwrite back.
    EXPECT_EQ(!folder.ReadBytes("data/EventActionPlt.dat").empty(), test.written);
  }
}

// A closed drop-down list chosen by keys as the designer presses them: Home, then Down.
void ChooseByKeys(HWND dialog, WORD id, int index) {
  auto* combo = qobject_cast<QComboBox*>(NativeWidget(GetDlgItem(dialog, id)));
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  // Home gives a known start whatever was chosen before, so index 3 is Home and three times Down.
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
  PumpMessages(dialog);
  // Fails if a key was swallowed, for example by a disabled list. An ASSERT in a helper leaves
  // only the helper, so the calling test goes on.
  ASSERT_EQ(combo->currentIndex(), index);
}

bool ItemEnabled(HWND dialog, WORD id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// With an area chosen, the ally condition is enabled for every target that can be one of the
// player's units (the leader included) and the enemy conditions for those that can be an enemy.
TEST_F(EventEditorTest, AllyAndEnemyConditionsFollowTheChosenTarget) {
  cEvent event = OnePageEvent({});
  const struct {
    int target;
    bool ally, enemy;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true},
               {3, true, true},   {4, true, false}, {5, true, true}};
  Run(event, 0, [&](DLG_EVENT_SET& editor) {
    HWND dialog = editor.m_hWnd;
    // The area comes first, because without one the target list is disabled and would take no
    // keys.
    ChooseByKeys(dialog, IDC_EVS_AREA, 1);
    // The targets are changed in one open editor, so the controls have to switch off as well as
    // on: going from target 1 to 2 turns the ally condition off and the enemy ones on.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.target);
      ChooseByKeys(dialog, IDC_EVS_WHO, c.target);
      EXPECT_EQ(ItemEnabled(dialog, IDC_EVS_ALLY), c.ally);
      EXPECT_EQ(ItemEnabled(dialog, IDC_EVS_ENEMY_GROUP), c.enemy);
      EXPECT_EQ(ItemEnabled(dialog, IDC_EVS_ENEMY_ID), c.enemy);
    }
    // Target 5 is still chosen and would allow the ally condition; taking the area away has to
    // disable it all the same.
    ChooseByKeys(dialog, IDC_EVS_AREA, 0);
    EXPECT_FALSE(ItemEnabled(dialog, IDC_EVS_ALLY));
    Click(dialog, IDC_EVS_CANCEL);
  });
}

// The enemy group number typed one past its maximum keeps the maximum, 100.
TEST_F(EventEditorTest, EnemyGroupTypedPastItsMaximumKeepsTheMaximum) {
  cEvent event = OnePageEvent({});
  // Area, target and the group check together enable the number edit at opening, which the
  // assertion below depends on.
  event.m_Pages[0].m_nArea = 1;
  event.m_Pages[0].m_nTarget = 2;
  event.m_Pages[0].m_bEnemyGroup = 1;
  int result = Run(event, 0, [&](DLG_EVENT_SET& editor) {
    HWND edit = GetDlgItem(editor.m_hWnd, IDC_EVS_ENEMY_GROUP_NO);
    ASSERT_TRUE(IsWindowEnabled(edit));
    SetFocus(edit);
    // Selects the old text so that the typed digits replace it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // Typed digit by digit, the text passes through 1 and 10 before 101. Refusing the last digit
    // would leave 10, so the stored 100 shows that the number is capped.
    QTest::keyClicks(NativeWidget(edit), QStringLiteral("101"));
    PumpMessages(editor.m_hWnd);
    Click(editor.m_hWnd, IDC_EVS_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(event.m_Pages[0].m_nEnemyGroup, 100);
}

// The enabling rules of the page controls, by page values.
TEST(EventPageRules, ConditionsSwitchTheirControls) {
  auto enabled = [](const cEventPage& page, WORD id) {
    for (const ControlEnable& rule : PageControlEnables(page))
      if (rule.id == id) return rule.enabled;
    // A control without a rule is a failure of its own; returning false alone would let it pass in
    // the lists of disabled controls.
    ADD_FAILURE() << "no rule for " << id;
    return false;
  };
  // `set` changes a default page, and `on` and `off` name the controls whose state matters for
  // that case; others are not checked. In the last row target 5 with the id check enables the id
  // number, while the group number stays off because its own check is not set.
  struct Case {
    const char* what;
    std::function<void(cEventPage&)> set;
    std::vector<WORD> on;
    std::vector<WORD> off;
  } cases[] = {
      {"default", [](cEventPage&) {}, {},
       {IDC_EVS_TURN_A_BASE, IDC_EVS_TURN_B_TO, IDC_EVS_EVENTVAR_VALUE, IDC_EVS_GVAL_VALUE, IDC_EVS_COMMAND,
        IDC_EVS_WHO, IDC_EVS_PRESENCE, IDC_EVS_GROUP, IDC_EVS_ALLY, IDC_EVS_ENEMY_GROUP, IDC_EVS_ENEMY_ID_NO}},
      {"turn A", [](cEventPage& p) { p.m_bTurnA = 1; }, {IDC_EVS_TURN_A_BASE, IDC_EVS_TURN_A_STEP, IDC_EVS_LABEL_PLUS},
       {IDC_EVS_TURN_B_FROM}},
      {"common variable chosen", [](cEventPage& p) { p.m_nGVal = 4; }, {IDC_EVS_GVAL_VALUE, IDC_EVS_GVAL_COMPARE}, {}},
      {"timing E-1", [](cEventPage& p) { p.m_nTiming = 3; }, {IDC_EVS_COMMAND}, {}},
      {"timing E-2", [](cEventPage& p) { p.m_nTiming = 16; }, {IDC_EVS_COMMAND}, {}},
      {"other timing", [](cEventPage& p) { p.m_nTiming = 4; }, {}, {IDC_EVS_COMMAND}},
      {"group area, character", [](cEventPage& p) { p.m_nArea = 3; },
       {IDC_EVS_WHO, IDC_EVS_PRESENCE, IDC_EVS_GROUP}, {IDC_EVS_ALLY, IDC_EVS_ENEMY_GROUP, IDC_EVS_ENEMY_ID}},
      {"map, ally", [](cEventPage& p) { p.m_nArea = 1; p.m_nTarget = 1; }, {IDC_EVS_ALLY},
       {IDC_EVS_GROUP, IDC_EVS_ENEMY_GROUP, IDC_EVS_ENEMY_ID}},
      {"enemy with group", [](cEventPage& p) { p.m_nArea = 2; p.m_nTarget = 2; p.m_bEnemyGroup = 1; },
       {IDC_EVS_ENEMY_GROUP, IDC_EVS_ENEMY_GROUP_NO, IDC_EVS_ENEMY_ID}, {IDC_EVS_ALLY, IDC_EVS_ENEMY_ID_NO}},
      {"holder with id", [](cEventPage& p) { p.m_nArea = 1; p.m_nTarget = 5; p.m_bEnemyID = 1; },
       {IDC_EVS_ALLY, IDC_EVS_ENEMY_ID, IDC_EVS_ENEMY_ID_NO}, {IDC_EVS_ENEMY_GROUP_NO}},
  };
  for (const Case& test : cases) {
    cEventPage page;
    // Each case starts from a fresh default page, so no condition carries over from the case
    // before.
    page.ResetToDefault();
    test.set(page);
    for (WORD id : test.on) EXPECT_TRUE(enabled(page, id)) << test.what << " " << id;
    for (WORD id : test.off) EXPECT_FALSE(enabled(page, id)) << test.what << " " << id;
  }
}

}  // namespace
