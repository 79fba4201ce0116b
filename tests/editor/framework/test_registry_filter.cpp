// The registry's message filter for property sheets: a page's accelerators fire only while its
// sheet is active and shows that page; a sheet the user closed is deleted at the next message
// and its owner's variable cleared; the sheets' dialog navigation; RemoveSheet.

#include "editor/framework/sheet_services.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/property_sheet.h"
#include "resources/sample_menus.h"
#include "shared/window/WND_CLASS.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The sheets of these tests: top-level windows whose procedure answers the sheet messages.
struct FakeSheet {
  HWND window = nullptr;
  // Null tells the registry that the user closed the sheet, since SheetProc hands this value back
  // as the answer to PSM_GETCURRENTPAGEHWND.
  HWND currentPage = nullptr;
  bool takesDialogMessages = false;
  bool deleted = false;
};
// Lets the plain window procedure find the state behind a window handle; a window not entered here
// gets default handling for every message.
std::map<HWND, FakeSheet*> gSheets;
std::vector<std::string> gPageCommands;

LRESULT SheetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = gSheets.find(window);
  if (it != gSheets.end()) {
    if (message == PSM_GETCURRENTPAGEHWND) return reinterpret_cast<LRESULT>(it->second->currentPage);
    if (message == PSM_ISDIALOGMESSAGE) return it->second->takesDialogMessages ? 1 : 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the low word, the command id, is kept: for an accelerator the high word of wParam is 1
  // and would spoil the comparison.
  if (message == WM_COMMAND) gPageCommands.push_back(std::to_string(LOWORD(wParam)));
  return DefWindowProcA(window, message, wParam, lParam);
}

// The result is a FakeSheet under another type, not a real PROP_CLASS, so it serves only as a
// handle: nothing may be read through it until FromSheet has turned it back.
PROP_CLASS* AsSheet(FakeSheet* sheet) { return reinterpret_cast<PROP_CLASS*>(sheet); }
FakeSheet* FromSheet(PROP_CLASS* sheet) { return reinterpret_cast<FakeSheet*>(sheet); }

class RegistryFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkTestDialogs();
    SHEET_SERVICES services;
    services.window = [](PROP_CLASS* sheet) { return FromSheet(sheet)->window; };
    services.destroyWindow = [](PROP_CLASS* sheet) {
      DestroyWindow(FromSheet(sheet)->window);
      // Cleared so that TearDown does not destroy the same window a second time.
      FromSheet(sheet)->window = nullptr;
    };
    services.style = [](PROP_CLASS* sheet, DWORD bits, bool set) {
      HWND window = FromSheet(sheet)->window;
      DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
      // Only the given bits change: set adds them, otherwise they are masked out, and the rest of
      // the window's style is written back as it was read.
      SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(set ? style | bits : style & ~bits));
    };
    // Nothing is freed, because the sheets are members of the fixture. The flag records the call
    // for the tests, and the entry is taken out of the registry here.
    services.deleteSheet = [this](PROP_CLASS* sheet) {
      FromSheet(sheet)->deleted = true;
      registry_.RemoveSheet(sheet);
    };
    // The services are shared beyond this fixture, so the earlier set is kept and TearDown puts it
    // back.
    previous_ = SetSheetServices(services);
    gPageCommands.clear();
  }
  void TearDown() override {
    // Skips a sheet that the test never opened or whose window the destroyWindow service already
    // destroyed.
    for (FakeSheet* sheet : {&a_, &b_})
      if (sheet->window) DestroyWindow(sheet->window);
    gSheets.clear();
    SetSheetServices(previous_);
  }

  void Open(FakeSheet& sheet, PROP_CLASS** owner) {
    sheet.window = CreateTopWindow("FwFakeSheet", SheetProc, WS_POPUP | WS_VISIBLE, 100, 80);
    // The handle exists only after creation, so messages sent while the window is being created
    // still go to DefWindowProcA.
    gSheets[sheet.window] = &sheet;
    registry_.m_Sheets.push_back(WND_SHEET_ENTRY{AsSheet(&sheet), owner});
  }

  WND_MANAGER registry_;
  FakeSheet a_, b_;
  SHEET_SERVICES previous_;
};

TEST_F(RegistryFilterTest, PageAcceleratorFiresOnlyOnTheActiveSheetsCurrentPage) {
  PROP_CLASS* owner = nullptr;
  Open(a_, &owner);
  WND_CLASS page;
  page.m_nKind = 2;
  page.m_hSheet = a_.window;
  page.m_hWnd = CreateTopWindow("FwFakePage", PageProc, WS_POPUP, 40, 30);
  HWND otherPage = CreateTopWindow("FwFakePage", PageProc, WS_POPUP, 40, 30);
  page.AddAccelerator(page.m_hWnd, IDR_SAMPLE_ACCEL);
  registry_.m_Windows.push_back(&page);

  MSG f5{page.m_hWnd, WM_KEYDOWN, VK_F5, 1, 0, {0, 0}};
  struct Case {
    HWND active, current;
    bool fires;
  };
  HWND elsewhere = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 20, 20);
  // The first case meets both conditions; the second breaks only the current page, the third only
  // the active window, so each condition is tested alone.
  const Case cases[] = {{a_.window, page.m_hWnd, true}, {a_.window, otherPage, false}, {elsewhere, page.m_hWnd, false}};
  for (const Case& test : cases) {
    gPageCommands.clear();
    SetActiveWindow(test.active);
    a_.currentPage = test.current;
    // Consumed either way: the dialog-navigation step takes messages of registered windows.
    registry_.PreTranslate(&f5);
    // 40010 is the command that F5 yields through the page's accelerator table, as PageProc wrote
    // it down; an empty list means no command came.
    EXPECT_EQ(gPageCommands, test.fires ? std::vector<std::string>{"40010"} : std::vector<std::string>{});
  }
  // The registry holds a pointer to this local object, so it is taken out before the object goes
  // out of scope.
  registry_.Remove(&page);
  DestroyWindow(page.m_hWnd);
  DestroyWindow(otherPage);
  DestroyWindow(elsewhere);
}

TEST_F(RegistryFilterTest, ClosedSheetIsDeletedAndItsOwnerVariableCleared) {
  // Both owner variables start out pointing at their sheets, so that clearing one and leaving the
  // other can be told apart.
  PROP_CLASS* ownerA = AsSheet(&a_);
  PROP_CLASS* ownerB = AsSheet(&b_);
  Open(a_, &ownerA);
  Open(b_, &ownerB);
  HWND pageA = CreateTopWindow("FwFakePage", PageProc, WS_POPUP, 40, 30);
  HWND pageB = CreateTopWindow("FwFakePage", PageProc, WS_POPUP, 40, 30);
  a_.currentPage = pageA;
  b_.currentPage = pageB;
  // WM_NULL asks for nothing itself, so the result of PreTranslate depends on the sheets alone.
  MSG nothing{pageA, WM_NULL, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(registry_.PreTranslate(&nothing));

  b_.currentPage = nullptr;  // the user closed sheet b
  // Copied first, because deleting the sheet sets b_.window to null and the handle is still needed
  // for the IsWindow check.
  HWND closedWindow = b_.window;
  EXPECT_FALSE(registry_.PreTranslate(&nothing));  // it goes on to its window
  EXPECT_TRUE(b_.deleted);
  EXPECT_FALSE(IsWindow(closedWindow));
  EXPECT_EQ(ownerB, nullptr);
  EXPECT_EQ(ownerA, AsSheet(&a_));
  ASSERT_EQ(registry_.m_Sheets.count(), 1);
  EXPECT_EQ(registry_.m_Sheets[0].lpSheet, AsSheet(&a_));

  a_.takesDialogMessages = true;  // the sheet's own navigation takes it
  EXPECT_TRUE(registry_.PreTranslate(&nothing));
  EXPECT_FALSE(a_.deleted);

  EXPECT_TRUE(registry_.RemoveSheet(AsSheet(&a_)));
  // A sheet no longer in the list gives false, so a repeated removal is harmless.
  EXPECT_FALSE(registry_.RemoveSheet(AsSheet(&a_)));
  DestroyWindow(pageA);
  DestroyWindow(pageB);
}

// Sheets are hidden and disabled with the windows, and re-enabled only when the switch
// disabled them.
TEST_F(RegistryFilterTest, ShowAndEnableAllReachTheSheets) {
  PROP_CLASS* ownerA = nullptr;
  PROP_CLASS* ownerB = nullptr;
  Open(a_, &ownerA);
  Open(b_, &ownerB);
  // Sheet b is disabled before the switch, so EnableAll(true) must leave it so, while sheet a,
  // disabled by EnableAll(false), comes back.
  EnableWindow(b_.window, FALSE);
  registry_.ShowAll(false);
  EXPECT_FALSE(IsWindowVisible(a_.window) || IsWindowVisible(b_.window));
  registry_.ShowAll(true);
  EXPECT_TRUE(IsWindowVisible(a_.window) && IsWindowVisible(b_.window));
  registry_.EnableAll(false);
  EXPECT_FALSE(IsWindowEnabled(a_.window));
  registry_.EnableAll(true);
  EXPECT_TRUE(IsWindowEnabled(a_.window));
  EXPECT_FALSE(IsWindowEnabled(b_.window));
}

}  // namespace
