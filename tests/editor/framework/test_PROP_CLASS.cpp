// A two-page sheet built on the sheet base from two page templates: pages made at their first
// display, activation, the active page, closing through the registry's filter with the registry
// cleaned up, a sheet that cannot be made, and a screenshot (editor_property_sheet.png beside
// the test program).

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/PROP_CLASS.h"
#include "editor/framework/sheet_services.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/property_sheet.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QCoreApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr WORD IDD_PAGE_BASIC = 950;
constexpr WORD IDD_PAGE_DETAIL = 951;
constexpr WORD IDD_PAGE_NONE = 952;  // no template
constexpr DWORD kItem = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

const DlgTemplate kBasic{IDD_PAGE_BASIC, "基本", WS_CHILD | WS_CAPTION, 160, 90,
                         {{kStaticClass, 1001, "名前", WS_CHILD | WS_VISIBLE, 8, 10, 40, 10},
                          {kEditClass, 1077, "", kItem | WS_BORDER, 50, 8, 90, 14}}};
const DlgTemplate kDetail{IDD_PAGE_DETAIL, "詳細設定", WS_CHILD | WS_CAPTION, 160, 90,
                          {{kButtonClass, 1100, "追加", kItem, 8, 8, 50, 14}}};

std::vector<std::string> gLog;
int gPagesDeleted = 0;

// A page class logs its first display and each activation under its name.
template <class Self>
class TestPage : public DLG_CLASS {
 public:
  TestPage(WORD id, const char* name, DLG_CLASS* parent, WND_MANAGER* registry)
      : DLG_CLASS(id, parent, 2, registry), m_strPage(name) {
    BindClass<Self>();
  }
  ~TestPage() override { ++gPagesDeleted; }
  LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    int handled = OnMessage(window, message, wParam, lParam);
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE)
      gLog.push_back("active " + m_strPage);
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY)
      gLog.push_back("apply " + m_strPage);
    return handled ? 1 : 0;
  }
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    DLG_CLASS::OnInitDialog(wParam, lParam);
    gLog.push_back("init " + m_strPage);
    m_bInit = 1;
  }
  std::string m_strPage;
};
class DLG_PAGE_BASIC : public TestPage<DLG_PAGE_BASIC> {
 public:
  DLG_PAGE_BASIC(DLG_CLASS* parent, WND_MANAGER* registry, WORD id = IDD_PAGE_BASIC)
      : TestPage(id, "basic", parent, registry) {}
};
class DLG_PAGE_DETAIL : public TestPage<DLG_PAGE_DETAIL> {
 public:
  DLG_PAGE_DETAIL(DLG_CLASS* parent, WND_MANAGER* registry, WORD id = IDD_PAGE_DETAIL)
      : TestPage(id, "detail", parent, registry) {}
};

// A derived sheet as the Editor's sheets are made: pages, registration, then Create.
class PROP_TEST : public PROP_CLASS {
 public:
  PROP_TEST(WND_MANAGER* registry, PROP_TEST** owner, WORD secondPage = IDD_PAGE_DETAIL)
      : PROP_CLASS(0, nullptr, registry) {
    m_lpKey = this;
    m_Pages.push_back(new DLG_PAGE_BASIC(nullptr, registry));
    m_Pages.push_back(new DLG_PAGE_DETAIL(nullptr, registry, secondPage));
    registry->m_Sheets.push_back(WND_SHEET_ENTRY{this, reinterpret_cast<PROP_CLASS**>(owner)});
    m_bMade = Create();
    if (m_hSheet) SetWindowTextA(m_hSheet, "データベース");
  }
  ~PROP_TEST() override {
    for (DLG_CLASS* page : m_Pages) delete page;
  }
  bool m_bMade = false;
};

class PropertySheetBase : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterDialogTemplate(&kBasic);
    RegisterDialogTemplate(&kDetail);
    gLog.clear();
    gPagesDeleted = 0;
  }
  void TearDown() override {
    delete sheet_;
    PumpMessages();
  }
  QTabBar* Tabs() {
    auto tab = reinterpret_cast<HWND>(SendMessageA(sheet_->m_hSheet, PSM_GETTABCONTROL, 0, 0));
    return qobject_cast<QTabBar*>(NativeWidget(tab));
  }
  void ChooseTab(int index) {
    QTabBar* bar = Tabs();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    PumpMessages();
  }
  // One pass of the Editor's loop: the registry's filter sees a message.
  bool Filter() {
    MSG message{nullptr, WM_NULL, 0, 0, 0, {0, 0}};
    return registry_.PreTranslate(&message);
  }

  WND_MANAGER registry_;
  BoxRecorder boxes_;
  PROP_TEST* sheet_ = nullptr;
};

TEST_F(PropertySheetBase, PagesAreMadeAtFirstDisplayAndActivatedByTab) {
  sheet_ = new PROP_TEST(&registry_, &sheet_);
  ASSERT_TRUE(sheet_->m_bMade);
  HWND window = sheet_->m_hSheet;
  ASSERT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(sheet_->m_nMode, 1);  // constructed with 0, shown modeless
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
  ASSERT_EQ(Tabs()->count(), 2);
  EXPECT_EQ(Tabs()->tabText(0), QStringLiteral("基本"));
  EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("詳細設定"));
  DLG_CLASS* basic = sheet_->m_Pages[0];
  DLG_CLASS* detail = sheet_->m_Pages[1];
  for (DLG_CLASS* page : sheet_->m_Pages) {
    EXPECT_EQ(page->m_bModeless, 1);
    EXPECT_EQ(page->m_lpSheet, sheet_);
    EXPECT_EQ(page->m_hSheet, window);
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"init basic", "active basic"}));
  EXPECT_NE(basic->m_hWnd, nullptr);
  EXPECT_EQ(GetParent(basic->m_hWnd), window);
  EXPECT_EQ(detail->m_hWnd, nullptr);
  EXPECT_EQ(sheet_->GetActivePage(), 0);

  ChooseTab(1);
  ChooseTab(0);
  ChooseTab(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"init basic", "active basic", "init detail", "active detail",
                                            "active basic", "active detail"}));
  EXPECT_EQ(sheet_->GetActivePage(), 1);
  EXPECT_NE(detail->m_hWnd, nullptr);
  // Both pages stand in the registry as modeless windows.
  EXPECT_EQ(registry_.m_Windows.count(), 2);
  EXPECT_FALSE(Filter());  // an open sheet is left alone
  // The registry's switches reach the sheet window through its style.
  registry_.EnableAll(false);
  EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, 0);
  registry_.EnableAll(true);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, 0);

  PumpMessages();
  QImage shot = NativeWidget(window)->grab().toImage();
  std::string path = QCoreApplication::applicationDirPath().toStdString() + "/editor_property_sheet.png";
  EXPECT_TRUE(shot.save(QString::fromStdString(path)));
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(PropertySheetBase, ClosingTheSheetLeavesNothingInTheRegistry) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "cancel button" : "close box");
    gPagesDeleted = 0;
    sheet_ = new PROP_TEST(&registry_, &sheet_);
    ASSERT_TRUE(sheet_->m_bMade);
    HWND window = sheet_->m_hSheet;
    ChooseTab(1);
    if (way == 0)
      QTest::mouseClick(NativeWidget(GetDlgItem(window, IDCANCEL)), Qt::LeftButton);
    else
      SendMessageA(window, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(sheet_->GetActivePage() >= 0, true);  // the window stays until the filter runs
    EXPECT_FALSE(Filter());  // ends the sheet; the message that noticed it goes on
    EXPECT_EQ(sheet_, nullptr);  // deleted through the owner's pointer
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(gPagesDeleted, 2);  // by the derived sheet
    EXPECT_EQ(registry_.m_Sheets.count(), 0);
    EXPECT_EQ(registry_.m_Windows.count(), 0);
    EXPECT_FALSE(Filter());
  }
  EXPECT_TRUE(boxes_.texts.empty());
}

// Keys typed in a field of the sheet's first page, as a person types them: Return is OK (the
// pages apply, the sheet closes), Escape is キャンセル (nothing applied), the Ctrl keys turn the
// page, Alt+A presses 適用(&A) and Alt with a letter no caption underlines does nothing; no key
// types into the field.
TEST_F(PropertySheetBase, KeysInAFieldOfTheSheet) {
  enum Outcome { kClosed, kOnPage1, kOpen };
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Outcome outcome;
    bool applied;
  };
  const Case cases[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, kClosed, true},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, kClosed, false},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, kOnPage1, false},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, kOnPage1, false},
      {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, kOnPage1, false},
      {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, kOnPage1, false},
      {"Alt+A", Qt::Key_A, Qt::AltModifier, kOpen, true},
      {"Alt+Q", Qt::Key_Q, Qt::AltModifier, kOpen, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    sheet_ = new PROP_TEST(&registry_, &sheet_);
    ASSERT_TRUE(sheet_->m_bMade);
    HWND window = sheet_->m_hSheet;
    HWND field = GetDlgItem(sheet_->m_Pages[0]->m_hWnd, 1077);
    QTest::mouseClick(NativeWidget(field), Qt::LeftButton);
    QTest::keyClicks(NativeWidget(field), "x");
    ServeThroughRegistry(registry_);
    SendMessageA(window, PSM_CHANGED, reinterpret_cast<WPARAM>(sheet_->m_Pages[0]->m_hWnd), 0);
    gLog.clear();
    QTest::keyClick(NativeWidget(field), test.key, test.modifiers);
    ServeThroughRegistry(registry_);
    bool applied = std::find(gLog.begin(), gLog.end(), "apply basic") != gLog.end();
    EXPECT_EQ(applied, test.applied);
    if (test.outcome == kClosed) {
      EXPECT_EQ(sheet_, nullptr);
      EXPECT_FALSE(IsWindow(window));
      delete sheet_;
      sheet_ = nullptr;
      PumpMessages();
      continue;
    }
    ASSERT_NE(sheet_, nullptr);
    EXPECT_EQ(sheet_->GetActivePage(), test.outcome == kOnPage1 ? 1 : 0);
    char text[16] = {};
    GetWindowTextA(field, text, sizeof(text));
    EXPECT_STREQ(text, "x");
    delete sheet_;
    sheet_ = nullptr;
    PumpMessages();
  }
}

// A click on a tab gives the tab row the keyboard: Right and Left then turn the page.
TEST_F(PropertySheetBase, ArrowsAfterAClickOnATabTurnThePage) {
  sheet_ = new PROP_TEST(&registry_, &sheet_);
  ASSERT_TRUE(sheet_->m_bMade);
  ChooseTab(0);
  QTabBar* bar = Tabs();
  EXPECT_EQ(GetFocus(), reinterpret_cast<HWND>(SendMessageA(sheet_->m_hSheet, PSM_GETTABCONTROL, 0, 0)));
  const struct {
    Qt::Key key;
    int page;
  } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Right, 1}, {Qt::Key_Left, 0}, {Qt::Key_Left, 0}};
  for (const auto& step : steps) {
    QTest::keyClick(bar, step.key);
    ServeThroughRegistry(registry_);
    EXPECT_EQ(sheet_->GetActivePage(), step.page);
  }
  EXPECT_EQ(gLog.back(), "active basic");
}

TEST_F(PropertySheetBase, ASheetThatCannotBeMadeIsReportedAndNothingCloses) {
  std::vector<std::string> parentLog;
  HWND parent = CreateTopWindow("SheetParentProbe", [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_CLOSE) gLog.push_back("parent close");
    return DefWindowProcA(window, message, wParam, lParam);
  }, WS_OVERLAPPEDWINDOW, 200, 100);
  sheet_ = new PROP_TEST(&registry_, &sheet_, IDD_PAGE_NONE);
  EXPECT_FALSE(sheet_->m_bMade);
  EXPECT_EQ(sheet_->m_hSheet, nullptr);
  EXPECT_EQ(sheet_->GetActivePage(), -1);
  EXPECT_EQ(boxes_.texts, std::vector<std::string>{"ウインドウの生成に失敗！"});
  PumpMessages();
  EXPECT_TRUE(IsWindow(parent));
  EXPECT_TRUE(gLog.empty());
  // The owner deletes it; it leaves the registry without complaint.
  delete sheet_;
  sheet_ = nullptr;
  EXPECT_EQ(registry_.m_Sheets.count(), 0);
  EXPECT_EQ(boxes_.texts.size(), 1u);
  DestroyWindow(parent);
}

// Another caller (a test's fake sheets, say) installs services of its own after a sheet was
// made: the next sheet still reaches the registry's switches, and the other caller gets the
// services it replaced back to restore.
TEST_F(PropertySheetBase, ASheetMadeAfterAnotherCallersServicesStillReachesTheSwitches) {
  delete new PROP_TEST(&registry_, nullptr);
  SHEET_SERVICES sheetServices = SetSheetServices(SHEET_SERVICES());
  EXPECT_TRUE(sheetServices.window && sheetServices.style);
  sheet_ = new PROP_TEST(&registry_, &sheet_);
  ASSERT_TRUE(sheet_->m_bMade);
  HWND window = sheet_->m_hSheet;
  registry_.EnableAll(false);
  EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, 0);
  registry_.EnableAll(true);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, 0);
  registry_.ShowAll(false);
  EXPECT_FALSE(IsWindowVisible(window));
  registry_.ShowAll(true);
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(PropertySheetBase, AnUnregisteredSheetIsReportedWhenDestroyed) {
  {
    PROP_TEST sheet(&registry_, nullptr);
    registry_.m_Sheets.clear();
  }
  EXPECT_EQ(boxes_.texts, std::vector<std::string>{"ウインドウの破棄に失敗！"});
  EXPECT_EQ(gPagesDeleted, 2);
}

}  // namespace
