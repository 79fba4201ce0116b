// Modeless property sheets: pages made at first activation, PSN_SETACTIVE on every activation,
// PSN_APPLY to the pages made so far, and the sheet messages the owner polls.

#include "platform/core/message_queue.h"
#include "platform/core/platform_report.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tab_control.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens property sheets and follows what their pages are told. PageProc writes a line to gLog for
// each init, activation and apply, tagged with the page's index, and answers an apply from
// gApplyAnswer. The tests act through tab clicks, button clicks and PSM_ messages and then compare
// the log, clearing it first where earlier lines would be in the way. A closed sheet is just
// hidden, so its handle stays in sheet_ until the test or TearDown destroys it.
constexpr WORD kPageA = 300;
constexpr WORD kPageB = 301;
constexpr DWORD kItem = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

const DlgTemplate kPageATemplate{kPageA, "基本", WS_POPUP | WS_CAPTION, 120, 60,
                                 {{kEditClass, 10, "", kItem, 4, 4, 80, 12}}};
const DlgTemplate kPageBTemplate{kPageB, "詳細　設定", WS_POPUP | WS_CAPTION, 140, 80,
                                 {{kEditClass, 20, "", kItem, 4, 4, 80, 12}}};

std::vector<std::string> gLog;
// Indexed by the page's lParam, 0 or 1; SetUp puts both back to acceptance.
LONG_PTR gApplyAnswer[2] = {PSNRET_NOERROR, PSNRET_NOERROR};

INT_PTR PageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* info = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    // The page structure comes with WM_INITDIALOG, and a notification carries just its header, so
    // the index is kept in DWLP_USER for later.
    SetWindowLongPtrA(page, DWLP_USER, info->lParam);
    gLog.push_back("init " + std::to_string(info->lParam));
    return TRUE;
  }
  if (message != WM_NOTIFY) return FALSE;
  int index = static_cast<int>(GetWindowLongPtrA(page, DWLP_USER));
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == PSN_SETACTIVE) gLog.push_back("setactive " + std::to_string(index));
  if (header->code == PSN_APPLY) {
    gLog.push_back("apply " + std::to_string(index));
    // The return value of a dialog procedure says merely that the message was handled. The answer
    // to the notification itself travels in DWLP_MSGRESULT.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, gApplyAnswer[index]);
  }
  return TRUE;
}

class PropertySheetTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterDialogTemplate(&kPageATemplate);
    RegisterDialogTemplate(&kPageBTemplate);
    gLog.clear();
    gApplyAnswer[0] = gApplyAnswer[1] = PSNRET_NOERROR;
  }
  void TearDown() override {
    // A sheet closed by OK, Cancel or its close box still exists as a hidden window, so it has to
    // be destroyed here. The check passes over a null handle or one already destroyed.
    if (IsWindow(sheet_)) DestroyWindow(sheet_);
    PumpMessages();
  }
  void Open() {
    HPROPSHEETPAGE pages[2];
    PROPSHEETPAGEA page{sizeof(PROPSHEETPAGEA), 0, nullptr, MAKEINTRESOURCEA(kPageA), nullptr, nullptr, PageProc, 0};
    pages[0] = CreatePropertySheetPageA(&page);
    // The first page names its template by resource id, the second hands over the template itself,
    // so both ways are exercised. The structure is reused before the sheet opens, so the first
    // page must have kept its own values; "init 0" in the log depends on that.
    page.dwFlags = PSP_DLGINDIRECT;
    page.pResource = &kPageBTemplate;
    page.lParam = 1;
    pages[1] = CreatePropertySheetPageA(&page);
    ASSERT_NE(pages[0], nullptr);
    ASSERT_NE(pages[1], nullptr);
    PROPSHEETHEADERA header{sizeof(PROPSHEETHEADERA), PSH_MODELESS, nullptr, nullptr, "データベース", 2, 0, pages,
                            nullptr};
    // For a modeless sheet the result is the window handle, and -1 means failure.
    INT_PTR result = PropertySheetA(&header);
    ASSERT_NE(result, -1);
    sheet_ = reinterpret_cast<HWND>(result);
    ASSERT_TRUE(IsWindow(sheet_));
  }
  // Null once the sheet has been closed, by which the owner learns that it may destroy it.
  HWND CurrentPage() { return reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0)); }
  HWND Tab() { return reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETTABCONTROL, 0, 0)); }
  // The user clicks a tab.
  void ChooseTab(int index) {
    auto* bar = qobject_cast<QTabBar*>(NativeWidget(Tab()));
    ASSERT_NE(bar, nullptr);
    // Clicks the real tab, so the change takes the same path as a user's.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    PumpMessages();
  }
  void Click(int id) {
    QTest::mouseClick(NativeWidget(GetDlgItem(sheet_, id)), Qt::LeftButton);
    PumpMessages();
  }
  HWND sheet_ = nullptr;
};

TEST_F(PropertySheetTest, SecondPageIsMadeAtFirstActivationAndBothApplyOnOk) {
  Open();
  EXPECT_TRUE(IsWindowVisible(sheet_));
  EXPECT_EQ(gLog, (std::vector<std::string>{"init 0", "setactive 0"}));
  HWND first = CurrentPage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetParent(first), sheet_);
  EXPECT_EQ(SendMessageA(Tab(), TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(Tab(), TCM_GETCURSEL, 0, 0), 0);

  ChooseTab(1);
  ChooseTab(0);
  ChooseTab(1);
  // Page 1 logs its init just once, at the first visit; later visits bring setactive alone.
  EXPECT_EQ(gLog, (std::vector<std::string>{"init 0", "setactive 0", "init 1", "setactive 1", "setactive 0",
                                            "setactive 1"}));
  EXPECT_EQ(SendMessageA(Tab(), TCM_GETCURSEL, 0, 0), 1);
  HWND second = CurrentPage();
  EXPECT_NE(second, first);
  EXPECT_TRUE(IsWindowVisible(second));
  EXPECT_FALSE(IsWindowVisible(first));

  HWND apply = GetDlgItem(sheet_, kSheetApplyId);
  EXPECT_FALSE(IsWindowEnabled(apply));
  // The Apply button starts disabled and wakes when a page reports a change.
  SendMessageA(sheet_, PSM_CHANGED, reinterpret_cast<WPARAM>(second), 0);
  EXPECT_TRUE(IsWindowEnabled(apply));

  gLog.clear();
  Click(IDOK);
  // Pages apply in index order, although page 1 is the one on show.
  EXPECT_EQ(gLog, (std::vector<std::string>{"apply 0", "apply 1"}));
  EXPECT_FALSE(IsWindowVisible(sheet_));
  EXPECT_TRUE(IsWindow(sheet_));  // the owner destroys it
  EXPECT_EQ(CurrentPage(), nullptr);
}

TEST_F(PropertySheetTest, ApplyReachesOnlyMadePagesAndARefusalKeepsTheSheetOpen) {
  Open();
  // Without this the Apply button would stay disabled and the click below would do nothing.
  SendMessageA(sheet_, PSM_CHANGED, 0, 0);
  gLog.clear();
  Click(kSheetApplyId);
  // Page 1 has not been visited, so it has no window and hears nothing.
  EXPECT_EQ(gLog, (std::vector<std::string>{"apply 0"}));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet_, kSheetApplyId)));
  EXPECT_NE(CurrentPage(), nullptr);  // Apply stays open

  // Visiting page 1 makes its window; going back to page 0 leaves something to see when the
  // refusal brings page 1 forward.
  ChooseTab(1);
  ChooseTab(0);
  gApplyAnswer[1] = PSNRET_INVALID;
  gLog.clear();
  Click(IDOK);
  // The refusing page is shown and the sheet stays.
  EXPECT_EQ(gLog, (std::vector<std::string>{"apply 0", "apply 1", "setactive 1"}));
  EXPECT_TRUE(IsWindowVisible(sheet_));
  EXPECT_EQ(SendMessageA(Tab(), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_NE(CurrentPage(), nullptr);
}

TEST_F(PropertySheetTest, CancelAndCloseBoxCloseWithoutApplying) {
  for (int way = 0; way < 2; ++way) {
    Open();
    gLog.clear();
    if (way == 0)
      Click(IDCANCEL);
    else
      SendMessageA(sheet_, WM_CLOSE, 0, 0);
    PumpMessages();
    // Neither way out may send PSN_APPLY or activate a page.
    EXPECT_TRUE(gLog.empty()) << way;
    EXPECT_EQ(CurrentPage(), nullptr) << way;
    // The message is for the sheet's own OK button, so the FALSE comes from the sheet being closed
    // and not from a foreign window.
    MSG message{GetDlgItem(sheet_, IDOK), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_EQ(SendMessageA(sheet_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&message)), FALSE) << way;
    // The next round overwrites sheet_, so this sheet must go first.
    DestroyWindow(sheet_);
  }
}

TEST_F(PropertySheetTest, DialogMessagesOfTheSheetAndItsPages) {
  Open();
  HWND edit = GetDlgItem(CurrentPage(), 10);
  ASSERT_NE(edit, nullptr);
  MSG typed{edit, WM_CHAR, 'a', 0, 0, {0, 0}};
  // TRUE means the sheet has already delivered the message, so the owner's loop must not dispatch
  // it again; the "a" in the edit shows that it arrived.
  EXPECT_EQ(SendMessageA(sheet_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&typed)), TRUE);
  char text[8] = {};
  GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "a");
  // A window of its own, belonging to neither the sheet nor a page, whose messages are left to the
  // caller.
  HWND other = CreateWindowExA(0, kEditClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG foreign{other, WM_CHAR, 'a', 0, 0, {0, 0}};
  EXPECT_EQ(SendMessageA(sheet_, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(&foreign)), FALSE);
  DestroyWindow(other);
}

// A page whose window cannot be made (a control of no known class) is reported through the
// platform's report hook, and the sheet stays on the page it had.
TEST_F(PropertySheetTest, APageThatCannotBeMadeIsReportedThroughTheHook) {
  static const DlgTemplate kBroken{302, "壊れた", WS_POPUP | WS_CAPTION, 100, 50,
                                   {{"NoSuchControlClass", 30, "", kItem, 4, 4, 80, 12}}};
  std::vector<std::string> reported;
  SetPlatformReportHook([&reported](const std::string& line) { reported.push_back(line); });
  HPROPSHEETPAGE pages[2];
  PROPSHEETPAGEA page{sizeof(PROPSHEETPAGEA), PSP_DLGINDIRECT, nullptr, nullptr, &kPageATemplate, nullptr, PageProc, 0};
  pages[0] = CreatePropertySheetPageA(&page);
  page.pResource = &kBroken;
  page.lParam = 1;
  pages[1] = CreatePropertySheetPageA(&page);
  PROPSHEETHEADERA header{sizeof(PROPSHEETHEADERA), PSH_MODELESS, nullptr, nullptr, "x", 2, 0, pages, nullptr};
  INT_PTR result = PropertySheetA(&header);
  ASSERT_NE(result, -1);
  sheet_ = reinterpret_cast<HWND>(result);
  HWND first = CurrentPage();
  // The broken page is not tried until its tab is chosen, so the sheet itself opens normally and
  // the report comes here.
  ChooseTab(1);
  // The hook holds a reference to the local vector, so it is removed before that goes out of
  // scope.
  SetPlatformReportHook(nullptr);
  EXPECT_EQ(reported, std::vector<std::string>{"property page 1: no window"});
  EXPECT_EQ(CurrentPage(), first);
}

TEST_F(PropertySheetTest, MissingTemplatesAndModalSheetsFail) {
  PROPSHEETPAGEA page{sizeof(PROPSHEETPAGEA), 0, nullptr, MAKEINTRESOURCEA(999), nullptr, nullptr, PageProc, 0};
  // No template is registered under 999, so the failure already shows when the page is created.
  EXPECT_EQ(CreatePropertySheetPageA(&page), nullptr);
  page.pszTemplate = MAKEINTRESOURCEA(kPageA);
  HPROPSHEETPAGE made = CreatePropertySheetPageA(&page);
  ASSERT_NE(made, nullptr);
  PROPSHEETHEADERA header{sizeof(PROPSHEETHEADERA), 0, nullptr, nullptr, "x", 1, 0, &made, nullptr};
  // Without PSH_MODELESS the sheet would be modal, which is refused before any page procedure
  // runs.
  EXPECT_EQ(PropertySheetA(&header), -1);
  EXPECT_TRUE(gLog.empty());
  // The refused sheet did not take the page over, so its creator can still destroy it; a second
  // attempt on the same handle fails.
  EXPECT_TRUE(DestroyPropertySheetPage(made));
  EXPECT_FALSE(DestroyPropertySheetPage(made));
}

// A sheet whose pages make it taller than the work area is laid out smaller as a whole: its OK
// and キャンセル row is on the screen, and its page stands inside it at the sheet's own scale.
TEST_F(PropertySheetTest, ASheetTallerThanTheWorkAreaFitsItWithItsPages) {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Eight vertical dialog units make kDialogBaseY pixels. If that were 16, a work area 1040 high
  // would give 520 units, so the page alone would fill it before the tabs and buttons are added.
  const short cy = static_cast<short>((work.bottom - work.top) * 8 / kDialogBaseY);
  const DlgTemplate tall{303, "縦長", WS_POPUP | WS_CAPTION, 300, cy, {{kEditClass, 40, "", kItem, 4, 4, 80, 12}}};
  PROPSHEETPAGEA page{sizeof(PROPSHEETPAGEA), PSP_DLGINDIRECT, nullptr, nullptr, &tall, nullptr, PageProc, 0};
  HPROPSHEETPAGE made = CreatePropertySheetPageA(&page);
  PROPSHEETHEADERA header{sizeof(PROPSHEETHEADERA), PSH_MODELESS, nullptr, nullptr, "x", 1, 0, &made, nullptr};
  INT_PTR result = PropertySheetA(&header);
  ASSERT_NE(result, -1);
  sheet_ = reinterpret_cast<HWND>(result);
  RECT outer{}, ok{}, shown{}, pageClient{};
  GetWindowRect(sheet_, &outer);
  GetWindowRect(GetDlgItem(sheet_, IDOK), &ok);
  GetWindowRect(CurrentPage(), &shown);
  GetClientRect(CurrentPage(), &pageClient);
  EXPECT_GE(outer.top, work.top);
  EXPECT_LE(outer.bottom, work.bottom);
  EXPECT_LE(ok.bottom, outer.bottom);
  EXPECT_LT(shown.bottom, ok.top);
  // MapDialogRect converts at the page's own scale, so equality with the client height shows that
  // the page was sized at that scale.
  RECT units{0, 0, 300, cy};
  MapDialogRect(CurrentPage(), &units);
  EXPECT_EQ(pageClient.bottom, units.bottom);
  // The right side is the page's height at the unreduced scale; being below it proves that the
  // layout was shrunk.
  EXPECT_LT(units.bottom, cy * kDialogBaseY / 8);
}

}  // namespace
