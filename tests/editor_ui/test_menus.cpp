// Menus from tables, greying and check marks by id, popup menus whose choice arrives later as
// WM_COMMAND, and accelerator tables.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/menus.h"
#include "resources/sample_dialog.h"
#include "resources/sample_menus.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks menus and accelerators by what reaches a window: OwnerProc turns an arriving command into
// text here, and the tests compare that text. An entry is the low word of wParam, a space, then
// the high word, so "40002 0" is a menu choice of command 40002 and "40002 1" the same command
// from an accelerator. A menu choice is posted, so the list stays empty until PumpMessages runs;
// an accelerator's command is there as soon as TranslateAcceleratorA returns. The list is global
// and shared by the windows of the test class, so SetUp empties it and longer tests clear it
// between steps.
std::vector<std::string> gCommands;

// Records before passing the message on, so DefWindowProcA still sees it. MAKEWPARAM(7, 0) with a
// zero lParam is recorded as "7 0"; without the lParam test, notices from the EDIT and BUTTON
// children some tests create would mix into the expected lists.
LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands of menus and accelerators (controls' notices carry the control).
  if (message == WM_COMMAND && lParam == 0)
    gCommands.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

// Gives a test a fresh visible top-level window whose commands land in gCommands. The window class
// outlives the tests while the window does not, so menus, focus and bar state on owner_ do not
// carry over.
class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterSampleMenus();
    // The framework makes a new fixture object for each test, so a member flag would be lost. The
    // function's static keeps its value for the process, and the class name is registered a single
    // time.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA info{};
      info.cbSize = sizeof(info);
      info.lpfnWndProc = OwnerProc;
      info.lpszClassName = "MenuTestOwner";
      RegisterClassExA(&info);
      registered = true;
    }
    owner_ = CreateWindowExA(0, "MenuTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
    // Cleared after the window exists, so that nothing recorded while it was being created counts
    // in the test.
    gCommands.clear();
    ResetInputState();
  }
  void TearDown() override {
    DestroyWindow(owner_);
    // Pumped after the window is destroyed, so that messages still queued by this test are used up
    // before the next one starts.
    PumpMessages();
    ResetInputState();
  }
  // Presses keys in the popup menu that is showing, from inside its loop.
  static void KeysInPopup(std::vector<Qt::Key> keys) {
    // The keys are captured by value because this function returns before the popup exists. Call
    // it before TrackPopupMenu, which does not return until the popup is finished. The popup is
    // looked up once and receives the whole list, so a sequence that moves into a sub-menu needs a
    // lookup per key, as in RunTimeItemsAreChosenFromThePopup.
    Later([keys] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (Qt::Key key : keys) QTest::keyClick(menu, key);
    });
  }
  HWND owner_ = nullptr;
};

TEST_F(MenuTest, MenuTableLoadsApartFromTheDialogOfTheSameNumber) {
  ASSERT_NE(FindDialogTemplate(IDD_SAMPLE), nullptr);
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  HMENU edit = GetSubMenu(menu, 0);
  ASSERT_NE(edit, nullptr);
  // The layout the other tests count on: 0 cut, 1 copy, 2 separator, 3 paste, 4 the view popup
  // holding grid and zoom. The separator takes up a position like a command does.
  EXPECT_EQ(GetMenuItemCount(edit), 5);
  EXPECT_EQ(GetMenuItemID(edit, 1), IDM_SAMPLE_COPY);
  EXPECT_EQ(MenuItemText(edit, 1, MF_BYPOSITION), std::string("コピー(&C)\tCtrl+C"));
  EXPECT_TRUE(GetMenuState(edit, 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetSubMenu(edit, 9), nullptr);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(edit));  // destroyed with its parent
  // A handle that has gone stale through its parent is answered with -1, which cannot be confused
  // with the 0 of an empty menu.
  EXPECT_EQ(GetMenuItemCount(edit), -1);
}

TEST_F(MenuTest, ItemsAreGreyedAndCheckedByCommandAndAnswerTheirPreviousState) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  // The rows run in order on one menu, so a row's previous state is what the table or an earlier
  // row left. Paste starts greyed in the table, row one enables it and answers MF_GRAYED, row two
  // greys it and answers MF_ENABLED. Reordering the rows changes the expected values.
  struct Case {
    bool check;
    UINT id;
    UINT flags;
    UINT previous;
  } cases[] = {
      {false, IDM_SAMPLE_PASTE, MF_ENABLED, MF_GRAYED},
      {false, IDM_SAMPLE_PASTE, MF_GRAYED, MF_ENABLED},
      {false, IDM_SAMPLE_ZOOM2, MF_GRAYED, MF_ENABLED},  // found in a nested popup
      {true, IDM_SAMPLE_GRID, MF_UNCHECKED, MF_CHECKED},
      {true, IDM_SAMPLE_GRID, MF_CHECKED, MF_UNCHECKED},
      {true, 12345, MF_CHECKED, kMenuItemMissing},
      {false, 12345, MF_GRAYED, kMenuItemMissing},
  };
  for (const Case& test : cases) {
    UINT previous = test.check ? CheckMenuItem(menu, test.id, test.flags) : EnableMenuItem(menu, test.id, test.flags);
    EXPECT_EQ(previous, test.previous) << test.id;
  }
  // Sets the mark by position 1 in the sub-menu and reads it back by command id from the top menu,
  // so both ways of naming must reach the same item.
  EXPECT_EQ(CheckMenuItem(GetSubMenu(menu, 0), 1, MF_CHECKED | MF_BYPOSITION), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(menu, IDM_SAMPLE_COPY, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // The top menu has one item, so position 7 is out of range. The same call with MF_BYCOMMAND
  // would search for an id instead.
  EXPECT_EQ(CheckMenuItem(menu, 7, MF_CHECKED | MF_BYPOSITION), kMenuItemMissing);
  EXPECT_EQ(GetMenuState(menu, IDM_SAMPLE_GRID, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, IDM_SAMPLE_ZOOM2, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(reinterpret_cast<HMENU>(0x7777), IDM_SAMPLE_CUT, MF_GRAYED), kMenuItemMissing);
  DestroyMenu(menu);
}

TEST_F(MenuTest, PopupChoiceArrivesAsCommandAfterTheCallReturns) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  // The first Down highlights cut, the second copy, and Return chooses it, hence command 40002
  // below.
  KeysInPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  EXPECT_TRUE(TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, 50, 50, 0, owner_, nullptr));
  EXPECT_TRUE(gCommands.empty());  // posted, not sent
  PumpMessages();
  EXPECT_EQ(gCommands, std::vector<std::string>{"40002 0"});
  DestroyMenu(menu);
}

TEST_F(MenuTest, GreyedItemsCannotBeChosenAndDismissingPostsNothing) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  HMENU edit = GetSubMenu(menu, 0);
  EnableMenuItem(menu, IDM_SAMPLE_CUT, MF_GRAYED);
  // Down passes over the greyed cut item to copy.
  KeysInPopup({Qt::Key_Down, Qt::Key_Return});
  // With TPM_RETURNCMD the chosen id is the return value and no WM_COMMAND is posted, which the
  // empty list at the end of the test confirms.
  EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 50, 50, 0, owner_, nullptr), static_cast<BOOL>(IDM_SAMPLE_COPY));
  KeysInPopup({Qt::Key_Escape});
  EXPECT_TRUE(TrackPopupMenu(edit, 0, 50, 50, 0, owner_, nullptr));
  KeysInPopup({Qt::Key_Escape});
  // The same Escape gives 0 here and TRUE in the call before: with TPM_RETURNCMD the result is a
  // command id and 0 means no choice, without it the result tells that the popup was shown.
  EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 50, 50, 0, owner_, nullptr), 0);
  PumpMessages();
  EXPECT_TRUE(gCommands.empty());
  DestroyMenu(menu);
}

TEST_F(MenuTest, PopupKeepsServingTheQueue) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  // Posted before the popup opens and not pumped here, so it can be recorded before the call
  // returns only if the popup's own loop serves the queue.
  PostMessageA(owner_, WM_COMMAND, MAKEWPARAM(7, 0), 0);
  Later([] {
    // Two stages: the outer callback runs once the popup's loop is going, the inner one after the
    // queued command has been served. The inner one must also send Escape, since nothing else in
    // the test closes the popup and TrackPopupMenu would go on waiting.
    AfterQueue([] {
      EXPECT_EQ(gCommands, std::vector<std::string>{"7 0"});
      if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    });
  });
  EXPECT_TRUE(TrackPopupMenu(GetSubMenu(menu, 0), 0, 50, 50, 0, owner_, nullptr));
  EXPECT_EQ(gCommands, std::vector<std::string>{"7 0"});
  DestroyMenu(menu);
}

TEST_F(MenuTest, SetMenuAttachesToTheWindowUntilItGoes) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  EXPECT_TRUE(SetMenu(owner_, menu));
  EXPECT_EQ(GetMenu(owner_), menu);
  EXPECT_FALSE(SetMenu(owner_, reinterpret_cast<HMENU>(0x7777)));
  EXPECT_TRUE(SetMenu(owner_, nullptr));
  EXPECT_EQ(GetMenu(owner_), nullptr);
  EXPECT_TRUE(IsMenu(menu));  // not destroyed by removal
  SetMenu(owner_, menu);
  DestroyMenu(menu);
  // Destroying an attached menu also detaches it, so the window does not go on answering with a
  // dead handle.
  EXPECT_EQ(GetMenu(owner_), nullptr);
}

// The bar a window shows above its client area, or null.
QMenuBar* BarOf(HWND window) {
  QWidget* widget = NativeWidget(window);
  // Looks at direct children only, so that a bar deeper in the widget tree is not taken for this
  // window's own.
  return widget ? widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The bar's action with this text, searched through its menus.
QAction* FindAction(const QList<QAction*>& actions, const char* utf8) {
  // Searches depth first and compares the whole text, including the ampersand and the tab with its
  // shortcut. It sees only actions that already exist, so a menu that has not been filled yields
  // nothing; call BuildBarMenus first.
  for (QAction* action : actions) {
    if (action->text() == QString::fromUtf8(utf8)) return action;
    if (action->menu())
      if (QAction* found = FindAction(action->menu()->actions(), utf8)) return found;
  }
  return nullptr;
}

// The outer rectangle and the origin are in screen coordinates. The client rectangle starts at 0,
// 0, so its right and bottom are the width and height.
struct Frame {
  RECT outer;
  RECT client;
  POINT origin;  // client origin on the screen
};

Frame FrameOf(HWND window) {
  // The zeroed origin is an input: ClientToScreen converts the point it is given, and 0, 0 is the
  // client area's top left corner.
  Frame frame{};
  GetWindowRect(window, &frame.outer);
  GetClientRect(window, &frame.client);
  ClientToScreen(window, &frame.origin);
  return frame;
}

TEST_F(MenuTest, MenuBarShowsAboveTheClientAreaWhichKeepsItsSize) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  HMENU other = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  HWND child = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 10, 20, 80, 24, owner_,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(5)), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  Frame before = FrameOf(owner_);
  EXPECT_EQ(BarOf(owner_), nullptr);
  // Both passes compare with the frame measured when there was no bar. After the second menu the
  // window must be 20 taller, not 40, so the first bar's height has to be given back on
  // replacement.
  for (HMENU shown : {menu, other}) {  // a second menu replaces the first bar
    ASSERT_TRUE(SetMenu(owner_, shown));
    Frame with = FrameOf(owner_);
    EXPECT_EQ(with.client.right, before.client.right);
    EXPECT_EQ(with.client.bottom, before.client.bottom);
    EXPECT_EQ(with.outer.left, before.outer.left);
    EXPECT_EQ(with.outer.top, before.outer.top);
    EXPECT_EQ(with.outer.right, before.outer.right);
    // The bar's 20 pixels are added at the bottom of the window while its top stays, and the
    // client area moves down by 20. That is how the client size survives.
    EXPECT_EQ(with.outer.bottom, before.outer.bottom + 20);
    EXPECT_EQ(with.origin.y, before.origin.y + 20);
    QMenuBar* bar = BarOf(owner_);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, before.client.right, 20));
    // The native widget covers bar and client together, so it starts 20 above the client origin
    // and is 20 taller than the client area.
    EXPECT_EQ(NativeWidget(owner_)->geometry(),
              QRect(with.origin.x, with.origin.y - 20, before.client.right, before.client.bottom + 20));
    // The child was created at client y 20. Inside the native widget that becomes 20 + 20 = 40,
    // yet its screen position is still the client origin plus 20, so callers of the window
    // functions do not notice the bar.
    EXPECT_EQ(NativeWidget(child)->geometry(), QRect(10, 40, 80, 24));  // below the bar
    RECT childRect{};
    GetWindowRect(child, &childRect);
    EXPECT_EQ(childRect.top, with.origin.y + 20);
  }
  // The bar is built from the items: texts, separators, a nested menu.
  BuildBarMenus(owner_);
  QList<QAction*> top = BarOf(owner_)->actions();
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(top[0]->text(), QString::fromUtf8(u8"編集(&E)"));
  ASSERT_NE(top[0]->menu(), nullptr);
  QList<QAction*> edit = top[0]->menu()->actions();
  ASSERT_EQ(edit.size(), 5);
  EXPECT_EQ(edit[1]->text(), QString::fromUtf8(u8"コピー(&C)\tCtrl+C"));
  EXPECT_TRUE(edit[2]->isSeparator());
  ASSERT_NE(edit[4]->menu(), nullptr);
  EXPECT_EQ(edit[4]->menu()->actions().size(), 2);

  EXPECT_TRUE(SetMenu(owner_, nullptr));
  EXPECT_EQ(BarOf(owner_), nullptr);
  Frame after = FrameOf(owner_);
  EXPECT_EQ(after.outer.bottom, before.outer.bottom);
  EXPECT_EQ(after.client.bottom, before.client.bottom);
  EXPECT_EQ(after.origin.y, before.origin.y);
  // Removing the bar must move the children back as well: y returns from 40 to 20.
  EXPECT_EQ(NativeWidget(child)->geometry(), QRect(10, 20, 80, 24));
  DestroyMenu(menu);
  DestroyMenu(other);
}

TEST_F(MenuTest, ChoiceFromTheBarArrivesAsCommandAfterwards) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_TRUE(SetMenu(owner_, menu));
  ASSERT_NE(BarOf(owner_), nullptr);
  BuildBarMenus(owner_);
  QList<QAction*> actions = BarOf(owner_)->actions();
  QAction* copy = FindAction(actions, u8"コピー(&C)\tCtrl+C");
  QAction* zoom = FindAction(actions, u8"2倍");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(zoom, nullptr);
  copy->trigger();
  EXPECT_TRUE(gCommands.empty());  // posted, not sent
  // Chosen while copy's command is still queued, so the comparison below also checks that the two
  // arrive in the order chosen.
  zoom->trigger();
  PumpMessages();
  EXPECT_EQ(gCommands, (std::vector<std::string>{"40002 0", "40021 0"}));
  DestroyMenu(menu);
}

TEST_F(MenuTest, BarShowsGreyingAndChecksAtOnceAndGreyedItemsCannotBeChosen) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_TRUE(SetMenu(owner_, menu));
  ASSERT_NE(BarOf(owner_), nullptr);
  BuildBarMenus(owner_);
  QList<QAction*> actions = BarOf(owner_)->actions();
  QAction* paste = FindAction(actions, u8"貼り付け(&P)\tCtrl+V");
  QAction* grid = FindAction(actions, u8"グリッド");
  QAction* view = FindAction(actions, u8"表示");
  ASSERT_TRUE(paste && grid && view);

  EXPECT_FALSE(paste->isEnabled());  // greyed in the table
  paste->trigger();
  PumpMessages();
  EXPECT_TRUE(gCommands.empty());
  EnableMenuItem(menu, IDM_SAMPLE_PASTE, MF_ENABLED);
  // The action pointer was taken before the change and is still used, so a change of state has to
  // update the existing action in place.
  EXPECT_TRUE(paste->isEnabled());
  paste->trigger();
  PumpMessages();
  EXPECT_EQ(gCommands, std::vector<std::string>{"40003 0"});
  gCommands.clear();
  // The item as it is when chosen decides, whatever the action shows.
  EnableMenuItem(menu, IDM_SAMPLE_PASTE, MF_GRAYED);
  EXPECT_FALSE(paste->isEnabled());
  // Qt ignores trigger() on a disabled action. Enabling it by hand lets the trigger through, so
  // the empty list shows that the menu item's own state is checked as well.
  paste->setEnabled(true);
  paste->trigger();
  PumpMessages();
  EXPECT_TRUE(gCommands.empty());
  // Position 4 of the sub-menu is the view popup. It is named by position because a popup item has
  // no command id to search for.
  EnableMenuItem(GetSubMenu(menu, 0), 4, MF_BYPOSITION | MF_GRAYED);
  EXPECT_FALSE(view->isEnabled());

  EXPECT_TRUE(grid->isChecked());  // checked in the table
  CheckMenuItem(menu, IDM_SAMPLE_GRID, MF_UNCHECKED);
  EXPECT_FALSE(grid->isChecked());
  CheckMenuItem(menu, IDM_SAMPLE_GRID, MF_CHECKED);
  EXPECT_TRUE(grid->isChecked());
  // Choosing does not toggle the mark: the window sets it.
  grid->trigger();
  // A checkable Qt action flips its own mark when triggered, so without a correction the mark
  // would be gone here. OwnerProc does not touch it either, so the mark must still be set before
  // the command is even delivered.
  EXPECT_TRUE(grid->isChecked());
  PumpMessages();
  EXPECT_EQ(gCommands, std::vector<std::string>{"40010 0"});
  DestroyMenu(menu);
}

TEST_F(MenuTest, DestroyedMenuTakesItsBarAndChildrenGetNoBar) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  Frame before = FrameOf(owner_);
  ASSERT_TRUE(SetMenu(owner_, menu));
  ASSERT_NE(BarOf(owner_), nullptr);
  DestroyMenu(menu);
  EXPECT_EQ(GetMenu(owner_), nullptr);
  EXPECT_EQ(BarOf(owner_), nullptr);
  // The window has to shrink back by the bar's height when the menu is destroyed, just as when it
  // is removed with SetMenu.
  EXPECT_EQ(FrameOf(owner_).outer.bottom, before.outer.bottom);
  EXPECT_EQ(FrameOf(owner_).origin.y, before.origin.y);

  // A child's id is not a menu: it keeps its id, its rectangle and its widget.
  menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  HWND child = CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 10, 20, 80, 24, owner_,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(5)), nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  // For a child window the menu argument of CreateWindowExA holds the control id, here 5. Storing
  // a menu handle in the same place would lose the id, which the next line rules out.
  SetMenu(child, menu);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 5);
  EXPECT_EQ(NativeWidget(child)->findChild<QMenuBar*>(), nullptr);
  EXPECT_EQ(NativeWidget(child)->geometry(), QRect(10, 20, 80, 24));
  DestroyMenu(menu);
}

// The texts of a menu's items, nested menus in brackets, "-" for a separator.
QString Items(QMenu* menu) {
  // A nested menu that has not been filled appears as empty brackets. The grey and checked marks
  // are written for plain items only, so a greyed popup item looks the same as an enabled one in
  // this text.
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) texts << QStringLiteral("-");
    else if (action->menu()) texts << action->text() + QLatin1Char('[') + Items(action->menu()) + QLatin1Char(']');
    else texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral("(grey)")) +
                      (action->isChecked() ? QStringLiteral("(checked)") : QString());
  }
  return texts.join(QLatin1Char('|'));
}

// Items added to or taken from a bar menu already made show at once, and each shown item chooses
// its own command (the made menu names items by position).
TEST_F(MenuTest, ItemsAddedAndTakenAfterTheMenuWasMadeShowAndChooseTheirOwnCommand) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_TRUE(SetMenu(owner_, menu));
  BuildBarMenus(owner_);
  QMenu* edit = BarOf(owner_)->actions()[0]->menu();
  HMENU editMenu = GetSubMenu(menu, 0);
  // Removing cut shifts the rest up by one: copy goes from position 1 to 0. An action still tied
  // to its old position would choose its neighbour, so the first and last items are triggered
  // below.
  ASSERT_TRUE(DeleteMenu(editMenu, 0, MF_BYPOSITION));  // 切り取り
  ASSERT_TRUE(AppendMenuA(editMenu, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(editMenu, MF_STRING, 40100, "&1 最近"));
  // The view menu's brackets are empty because its items are not present at this point;
  // BarMenuGetsItsItemsWhenFirstOpened shows them arriving on opening.
  EXPECT_EQ(Items(edit).toStdString(), u8"コピー(&C)\tCtrl+C|-|貼り付け(&P)\tCtrl+V(grey)|表示[]|-|&1 最近");
  edit->actions().first()->trigger();
  edit->actions().last()->trigger();
  PumpMessages();
  EXPECT_EQ(gCommands, (std::vector<std::string>{"40002 0", "40100 0"}));
}

// A bar's menu gets its items when it first opens: the items, greying and checks of the table as
// it is then, the same as a bar made whole at once.
TEST_F(MenuTest, BarMenuGetsItsItemsWhenFirstOpened) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_TRUE(SetMenu(owner_, menu));
  QMenuBar* bar = BarOf(owner_);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* edit = bar->actions()[0]->menu();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->actions().isEmpty());  // not made yet
  // Changed while the bar's menu has no items, so the texts read after opening must come from the
  // current state and not from the table as loaded.
  EnableMenuItem(menu, IDM_SAMPLE_PASTE, MF_ENABLED);
  CheckMenuItem(menu, IDM_SAMPLE_GRID, MF_UNCHECKED);
  CheckMenuItem(menu, IDM_SAMPLE_ZOOM2, MF_CHECKED);
  // Opened as a person does: the bar's menu, then the nested one by the Right key.
  QString opened, nested;
  // Set up before the bar's menu is opened. The callbacks write to locals of this test by
  // reference, so they have to finish within the PumpMessages call below.
  Later([&] {
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!shown) return;
    opened = Items(shown);
    shown->setActiveAction(shown->actions().last());
    QTest::keyClick(shown, Qt::Key_Right);
    // A second stage gives the nested popup time to open before it is read. The pointer shown is
    // captured by value because it is a local of the outer callback, which has returned by then.
    Later([&, shown] {
      auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // If the Right key opened nothing, the active popup is still the outer menu. The comparison
      // keeps its items from being taken for the nested ones, and the check on nested then fails
      // as it should.
      if (sub && sub != shown) nested = Items(sub);
      if (sub) sub->close();
      shown->close();
    });
  });
  bar->setActiveAction(bar->actions()[0]);
  PumpMessages();
  EXPECT_EQ(opened, QString::fromUtf8(u8"切り取り(&T)\tCtrl+X|コピー(&C)\tCtrl+C|-|貼り付け(&P)\tCtrl+V|表示[]"));
  EXPECT_EQ(nested, QString::fromUtf8(u8"グリッド|2倍(checked)"));
  // Unlike the text taken at the first opening, this one has the view menu's items between the
  // brackets, since that menu has been opened meanwhile.
  const QString whole = Items(edit);
  EXPECT_EQ(whole, QString::fromUtf8(u8"切り取り(&T)\tCtrl+X|コピー(&C)\tCtrl+C|-|貼り付け(&P)\tCtrl+V|表示[グリッド|2倍(checked)]"));

  // A second window's bar made whole at once holds the same.
  HWND second = CreateWindowExA(0, "MenuTestOwner", "second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(second, nullptr);
  // One menu handle now serves two windows with a bar each, so the later greying of cut has to
  // reach both.
  ASSERT_TRUE(SetMenu(second, menu));
  BuildBarMenus(second);
  ASSERT_NE(BarOf(second), nullptr);
  EXPECT_EQ(Items(BarOf(second)->actions()[0]->menu()), whole);
  // A change after the making shows in both.
  EnableMenuItem(menu, IDM_SAMPLE_CUT, MF_GRAYED);
  EXPECT_EQ(Items(edit), Items(BarOf(second)->actions()[0]->menu()));
  EXPECT_TRUE(Items(edit).startsWith(QString::fromUtf8(u8"切り取り(&T)\tCtrl+X(grey)|")));
  DestroyWindow(second);
  DestroyMenu(menu);
}

// The held keys are virtual key codes marked as down before the message is offered; the key is the
// message's wParam, a letter or a VK code.
struct AccelCase {
  UINT message;
  WPARAM key;
  std::vector<int> held;
  int expected;  // command sent, 0 for none
};

// The modifiers must match exactly in both directions: C with Control is copy, but adding Shift
// matches nothing, while V needs Control and Shift and fails with Control alone. A key release
// does not match either.
TEST_F(MenuTest, AcceleratorsSendCommandWithCodeOneOnExactModifiers) {
  HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_ACCEL));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
  const AccelCase cases[] = {
      {WM_KEYDOWN, 'C', {VK_CONTROL}, IDM_SAMPLE_COPY},
      {WM_KEYDOWN, 'C', {}, 0},
      {WM_KEYDOWN, 'C', {VK_CONTROL, VK_SHIFT}, 0},
      {WM_KEYUP, 'C', {VK_CONTROL}, 0},
      {WM_KEYDOWN, 'V', {VK_CONTROL, VK_SHIFT}, IDM_SAMPLE_PASTE},
      {WM_KEYDOWN, 'V', {VK_CONTROL}, 0},
      {WM_KEYDOWN, VK_F5, {}, IDM_SAMPLE_GRID},
      {WM_KEYDOWN, 'Q', {VK_CONTROL}, 0},
  };
  for (const AccelCase& test : cases) {
    // Key state lasts from case to case, so without the reset a Control held for one row would
    // still count in the next.
    ResetInputState();
    for (int key : test.held) UpdateKeyState(key, true);
    gCommands.clear();
    MSG message{owner_, test.message, test.key, 0, 0, {0, 0}};
    // The list is compared below without pumping, so the command must be sent during this call,
    // not posted as a menu's is.
    int translated = TranslateAcceleratorA(owner_, table, &message);
    std::vector<std::string> expected;
    if (test.expected) expected.push_back(std::to_string(test.expected) + " 1");
    EXPECT_EQ(translated != 0, test.expected != 0) << test.key;
    EXPECT_EQ(gCommands, expected) << test.key;
  }
  MSG message{owner_, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(owner_, reinterpret_cast<HACCEL>(0x1234), &message), 0);
  EXPECT_EQ(TranslateAcceleratorA(owner_, table, nullptr), 0);
}

// Typed keys through the layer: a loop offers the key messages of the target to the table only
// while the target has the focus, as the Editor's message filter does.
TEST_F(MenuTest, TypedAcceleratorReachesTheTableWithItsModifiersHeld) {
  HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_ACCEL));
  HWND target = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 4, 4, 100, 20, owner_,
                                reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(11)), nullptr, nullptr);
  HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 4, 30, 100, 20, owner_,
                               reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(12)), nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  // The window's bar menus were never opened (so have no items yet): keys reach the table all the same.
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  ASSERT_TRUE(SetMenu(owner_, menu));
  ASSERT_NE(BarOf(owner_), nullptr);
  ASSERT_TRUE(BarOf(owner_)->actions()[0]->menu()->actions().isEmpty());
  // The order of the tests matters: a message is offered to the table only if it is for the target
  // and the target has the focus. A translated message is dropped with continue, so it is neither
  // turned into a character nor dispatched to the edit control.
  auto serve = [&] {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.hwnd == target && GetFocus() == target && TranslateAcceleratorA(owner_, table, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  };
  SetFocus(target);
  QTest::keyClick(NativeWidget(target), Qt::Key_C, Qt::ControlModifier);
  serve();
  EXPECT_EQ(gCommands, std::vector<std::string>{"40002 1"});
  gCommands.clear();
  SetFocus(other);
  QTest::keyClick(NativeWidget(other), Qt::Key_C, Qt::ControlModifier);
  // F5 needs no modifier and is in the table, so its silence here comes from the focus condition
  // and not from a failed match.
  QTest::keyClick(NativeWidget(other), Qt::Key_F5);
  serve();
  EXPECT_TRUE(gCommands.empty());
  SetFocus(target);
  QTest::keyClick(NativeWidget(target), Qt::Key_C);  // without Control
  QTest::keyClick(NativeWidget(target), Qt::Key_F5);
  serve();
  EXPECT_EQ(gCommands, std::vector<std::string>{"40010 1"});
  DestroyMenu(menu);
}

}  // namespace

// Menus built and changed at run time: popup menus, items appended and inserted, items deleted
// with their sub-menus.
TEST_F(MenuTest, CreatedPopupTakesAppendedAndInsertedItemsInOrder) {
  // The list grows as 101, separator, 103; then 100 goes in at position 0, 102 before command 103,
  // and 104 at the end because position 99 is past it. That gives 100, 101, 0, 102, 103, 104, the
  // separator answering with id 0.
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetMenuItemCount(menu), 0);
  EXPECT_TRUE(AppendMenuA(menu, MF_STRING, 101, "一"));
  EXPECT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
  EXPECT_TRUE(AppendMenuA(menu, MF_STRING | MF_GRAYED, 103, "三"));
  EXPECT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION, 100, "零"));
  EXPECT_TRUE(InsertMenuA(menu, 103, MF_BYCOMMAND, 102, "二"));  // before the command 103
  EXPECT_TRUE(InsertMenuA(menu, 99, MF_BYPOSITION, 104, "四"));  // past the end: appended
  EXPECT_FALSE(InsertMenuA(menu, 555, MF_BYCOMMAND, 105, "x"));  // no command 555
  EXPECT_FALSE(AppendMenuA(reinterpret_cast<HMENU>(0x7777), 0, 1, "x"));
  std::vector<UINT> ids;
  std::vector<std::string> texts;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    ids.push_back(GetMenuItemID(menu, i));
    texts.push_back(MenuItemText(menu, i, MF_BYPOSITION));
  }
  EXPECT_EQ(ids, (std::vector<UINT>{100, 101, 0, 102, 103, 104}));
  EXPECT_EQ(texts, (std::vector<std::string>{"零", "一", "", "二", "三", "四"}));
  EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_TRUE(GetMenuState(menu, 103, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(DestroyMenu(menu));
}

TEST_F(MenuTest, AppendedSubMenuBelongsToItsParentAndCannotFormACycle) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(sub, 0, 201, "子"));
  // With MF_POPUP the id argument carries the sub-menu's handle. From here the parent owns it:
  // destroying the parent destroys it too, so it must not be destroyed separately.
  EXPECT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "親"));
  EXPECT_EQ(GetSubMenu(menu, 0), sub);
  EXPECT_EQ(GetMenuItemID(menu, 0), kMenuItemMissing);
  // Refused because a menu inside its own sub-menu would make a ring, and a search or a destroy
  // that goes down through sub-menus would have no end.
  EXPECT_FALSE(AppendMenuA(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "環"));  // would hold its parent
  EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "二度目"));  // has a parent
  EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, 0x7777, "無効"));
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND) & MF_GRAYED, 0u);  // found through the sub-menu
  DestroyMenu(menu);
  EXPECT_FALSE(IsMenu(sub));
}

TEST_F(MenuTest, DeleteMenuRemovesByCommandOrPositionWithTheSubMenu) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  HMENU edit = GetSubMenu(menu, 0);
  HMENU view = GetSubMenu(edit, 4);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(DeleteMenu(menu, IDM_SAMPLE_ZOOM2, MF_BYCOMMAND));  // inside a nested popup
  EXPECT_EQ(GetMenuItemCount(view), 1);
  EXPECT_FALSE(DeleteMenu(menu, IDM_SAMPLE_ZOOM2, MF_BYCOMMAND));
  EXPECT_TRUE(DeleteMenu(edit, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemID(edit, 0), static_cast<UINT>(IDM_SAMPLE_COPY));
  // The view popup was at position 4 and moved to 3 when cut was deleted. Afterwards copy, the
  // separator and paste remain, so position 3 no longer exists and the repeated delete fails.
  EXPECT_TRUE(DeleteMenu(edit, 3, MF_BYPOSITION));  // the popup item: its menu goes with it
  EXPECT_FALSE(IsMenu(view));
  EXPECT_EQ(GetMenuItemCount(edit), 3);
  EXPECT_FALSE(DeleteMenu(edit, 3, MF_BYPOSITION));
  EXPECT_FALSE(DeleteMenu(reinterpret_cast<HMENU>(0x7777), 0, MF_BYPOSITION));
  DestroyMenu(menu);
}

TEST_F(MenuTest, RunTimeItemsAreChosenFromThePopup) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenuA(sub, 0, 35500, "01 一番");
  AppendMenuA(sub, 0, 35501, "02 二番");
  AppendMenuA(menu, 0, 300, "先頭");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "パレット");
  // Each key goes to the popup showing at the time: Right opens the sub-menu.
  Later([] {
    // The two Downs reach the popup item, Right opens the sub-menu with its first item
    // highlighted, and the third Down moves to the second, 35501. The active popup is looked up
    // again for each key because it changes after Right.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) {
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(popup, nullptr);
      QTest::keyClick(popup, key);
    }
  });
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner_, nullptr), 35501);
  DestroyMenu(menu);
}
