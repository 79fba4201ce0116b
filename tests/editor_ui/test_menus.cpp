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
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gCommands;

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands of menus and accelerators (controls' notices carry the control).
  if (message == WM_COMMAND && lParam == 0)
    gCommands.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterSampleMenus();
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
    gCommands.clear();
    ResetInputState();
  }
  void TearDown() override {
    DestroyWindow(owner_);
    PumpMessages();
    ResetInputState();
  }
  // Presses keys in the popup menu that is showing, from inside its loop.
  static void KeysInPopup(std::vector<Qt::Key> keys) {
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
  EXPECT_EQ(GetMenuItemCount(edit), 5);
  EXPECT_EQ(GetMenuItemID(edit, 1), IDM_SAMPLE_COPY);
  EXPECT_EQ(MenuItemText(edit, 1, MF_BYPOSITION), std::string("コピー(&C)\tCtrl+C"));
  EXPECT_TRUE(GetMenuState(edit, 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetSubMenu(edit, 9), nullptr);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(edit));  // destroyed with its parent
  EXPECT_EQ(GetMenuItemCount(edit), -1);
}

TEST_F(MenuTest, ItemsAreGreyedAndCheckedByCommandAndAnswerTheirPreviousState) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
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
  EXPECT_EQ(CheckMenuItem(GetSubMenu(menu, 0), 1, MF_CHECKED | MF_BYPOSITION), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(menu, IDM_SAMPLE_COPY, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 7, MF_CHECKED | MF_BYPOSITION), kMenuItemMissing);
  EXPECT_EQ(GetMenuState(menu, IDM_SAMPLE_GRID, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, IDM_SAMPLE_ZOOM2, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(reinterpret_cast<HMENU>(0x7777), IDM_SAMPLE_CUT, MF_GRAYED), kMenuItemMissing);
  DestroyMenu(menu);
}

TEST_F(MenuTest, PopupChoiceArrivesAsCommandAfterTheCallReturns) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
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
  EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 50, 50, 0, owner_, nullptr), static_cast<BOOL>(IDM_SAMPLE_COPY));
  KeysInPopup({Qt::Key_Escape});
  EXPECT_TRUE(TrackPopupMenu(edit, 0, 50, 50, 0, owner_, nullptr));
  KeysInPopup({Qt::Key_Escape});
  EXPECT_EQ(TrackPopupMenu(edit, TPM_RETURNCMD, 50, 50, 0, owner_, nullptr), 0);
  PumpMessages();
  EXPECT_TRUE(gCommands.empty());
  DestroyMenu(menu);
}

TEST_F(MenuTest, PopupKeepsServingTheQueue) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  PostMessageA(owner_, WM_COMMAND, MAKEWPARAM(7, 0), 0);
  Later([] {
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
  EXPECT_EQ(GetMenu(owner_), nullptr);
}

struct AccelCase {
  UINT message;
  WPARAM key;
  std::vector<int> held;
  int expected;  // command sent, 0 for none
};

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
    ResetInputState();
    for (int key : test.held) UpdateKeyState(key, true);
    gCommands.clear();
    MSG message{owner_, test.message, test.key, 0, 0, {0, 0}};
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
  QTest::keyClick(NativeWidget(other), Qt::Key_F5);
  serve();
  EXPECT_TRUE(gCommands.empty());
  SetFocus(target);
  QTest::keyClick(NativeWidget(target), Qt::Key_C);  // without Control
  QTest::keyClick(NativeWidget(target), Qt::Key_F5);
  serve();
  EXPECT_EQ(gCommands, std::vector<std::string>{"40010 1"});
}

}  // namespace
