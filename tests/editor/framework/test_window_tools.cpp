// The Editor-only members of the window base: tool-bar buttons from the standard images and
// from a BMP strip with their tool tips, and the popup menu at the mouse.

#include "editor/framework/DLG_CLASS.h"
#include "editor/framework/TOOL_BUTTON.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/program_files.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "resources/sample_menus.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens a real modeless dialog with an empty tool bar for each test and drives it through the
// dialog's own methods. Results are read back from outside: the button count by a message to the
// bar, the tips by a notification to the dialog, the menu choice from the dialog's log. Strip
// images and standard images share one numbering in the bar, so the order of the adding calls
// decides the image numbers. The dialog must be open before the bar is created, and the bar must
// exist before buttons are added.
class WindowToolsTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkTestDialogs();
    RegisterBarClasses();
    dlg_ = std::make_unique<DLG_FWTEST>(&registry_);
    ASSERT_EQ(dlg_->CreateModeless(0, true), 1);
    // The bar starts with no buttons and no images, so the first strip added gets image 0. The
    // size passed is that of TOOL_BUTTON, which carries the tip text behind the plain button
    // record.
    dlg_->m_hToolBar = CreateToolbarEx(dlg_->m_hWnd, WS_VISIBLE | TBSTYLE_TOOLTIPS, 107, 0, nullptr, 0, nullptr, 0,
                                       0, 0, 16, 15, sizeof(TOOL_BUTTON));
    ASSERT_NE(dlg_->m_hToolBar, nullptr);
  }
  // The dialog goes first, while the registry it was given still exists; the pump then serves what
  // its closing left in the queue.
  void TearDown() override {
    dlg_.reset();
    PumpMessages();
  }

  // Asks for a tip as the bar does when the mouse rests on a button. The zeroed info leaves the
  // text pointer null if the dialog fills in nothing, and that becomes an empty string.
  std::string TipOf(int id) {
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{dlg_->m_hToolBar, static_cast<UINT_PTR>(id), TTN_GETDISPINFOA};
    SendMessageA(dlg_->m_hWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? info.lpszText : "";
  }

  WND_MANAGER registry_;
  std::unique_ptr<DLG_FWTEST> dlg_;
};

TEST_F(WindowToolsTest, StripAndStandardButtonsGetTheirImagesAndTips) {
  TempFolder folder;
  // At 16 x 15 pixels an image, this strip holds two.
  std::vector<std::uint32_t> pixels(32 * 15, 0xFF3366CCu);
  folder.WriteBytes("tools.bmp", MakeBmp(32, 15, 24, pixels));
  TOOL_BUTTON own[3] = {{{0, 501, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "ペン"},
                        {{0, 0, 0, TBSTYLE_SEP, {0, 0}, 0, 0}, nullptr},
                        {{1, 502, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "塗りつぶし"}};
  dlg_->AddToolButtons(own, 3, "missing.bmp");  // nothing happens
  EXPECT_EQ(SendMessageA(dlg_->m_hToolBar, TB_BUTTONCOUNT, 0, 0), 0);
  // Only the pen and the separator are added, yet both images of the strip enter the bar.
  dlg_->AddToolButtons(own, 2, "tools.bmp");
  EXPECT_EQ(SendMessageA(dlg_->m_hToolBar, TB_BUTTONCOUNT, 0, 0), 2);
  EXPECT_EQ(own[0].button.iBitmap, 0);  // the first images of the bar

  TOOL_BUTTON standard[3] = {{{STD_CUT, 601, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "切り取り"},
                             {{0, 0, 0, TBSTYLE_SEP, {0, 0}, 0, 0}, nullptr},
                             {{STD_PASTE, 602, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "貼り付け"}};
  dlg_->AddStdToolButtons(standard, 3);
  EXPECT_EQ(SendMessageA(dlg_->m_hToolBar, TB_BUTTONCOUNT, 0, 0), 5);
  // The shift is the number of images already in the bar, 32 / 16 = 2, and is written back into
  // the caller's array. STD_CUT is 0 and STD_PASTE is 2, so they become 2 and 4.
  EXPECT_EQ(standard[0].button.iBitmap, 2 + STD_CUT);  // after the strip's two images
  // In a separator this field is a width, not an image number, so shifting it would change the
  // gap.
  EXPECT_EQ(standard[1].button.iBitmap, 0);            // separators keep theirs
  EXPECT_EQ(standard[2].button.iBitmap, 2 + STD_PASTE);

  // Tips of the first call must survive the second one.
  EXPECT_EQ(TipOf(501), "ペン");
  EXPECT_EQ(TipOf(601), "切り取り");
  EXPECT_EQ(TipOf(602), "貼り付け");
  EXPECT_EQ(TipOf(999), "");
}

// A project without the Editor's own pictures ("e_image\\...") gets them from the files
// installed with the Editor; with neither, the bar stays empty.
TEST_F(WindowToolsTest, ToolPicturesMissingInTheProjectComeFromTheInstalledFiles) {
  TempFolder folder;
  std::vector<std::uint32_t> pixels(32 * 15, 0xFF3366CCu);
  folder.WriteBytes("installed/e_image/ToolBar_Pen.bmp", MakeBmp(32, 15, 24, pixels));
  // The project has the folder but not the picture, so the search must go by the file itself.
  std::filesystem::create_directories(folder.path() + "/project/e_image");
  std::filesystem::create_directories(folder.path() + "/nothing");
  std::filesystem::current_path(folder.path() + "/project");
  TOOL_BUTTON own[2] = {{{0, 501, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "ペン"},
                        {{1, 502, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}, "塗りつぶし"}};
  OverrideInstalledDataFolder(folder.path() + "/nothing");
  dlg_->AddToolButtons(own, 2, "e_image\\ToolBar_Pen.bmp");
  EXPECT_EQ(SendMessageA(dlg_->m_hToolBar, TB_BUTTONCOUNT, 0, 0), 0);
  OverrideInstalledDataFolder(folder.path() + "/installed");
  // The failed call before left nothing behind: the same array now gives 2 buttons.
  dlg_->AddToolButtons(own, 2, "e_image\\ToolBar_Pen.bmp");
  EXPECT_EQ(SendMessageA(dlg_->m_hToolBar, TB_BUTTONCOUNT, 0, 0), 2);
  OverrideInstalledDataFolder("");
  std::filesystem::current_path(folder.path());
}

TEST_F(WindowToolsTest, PopupMenuChoiceArrivesAsCommand) {
  HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SAMPLE_MENU));
  // The key presses are queued before the menu opens, because ShowPopupMenu does not return while
  // it waits for a choice. Down marks the first entry and Return takes it.
  Later([] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
    }
  });
  dlg_->m_Log.clear();
  dlg_->ShowPopupMenu(GetSubMenu(menu, 0));
  // The log is read only after the pump, so a command that was posted rather than sent is in it as
  // well.
  PumpMessages();
  bool commanded = false;
  for (const std::string& entry : dlg_->m_Log) commanded = commanded || entry.rfind("command 4000", 0) == 0;
  EXPECT_TRUE(commanded);
  // Destroying the loaded menu also destroys the submenu that was shown, so that one needs no call
  // of its own.
  DestroyMenu(menu);
}

}  // namespace
