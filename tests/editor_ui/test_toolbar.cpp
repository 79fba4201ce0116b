// Tool bars from 16 x 15 image strips with check groups, states and tool tips asked of the
// parent; status bars with parts.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/toolbar.h"
#include "tests/editor_ui/gdi_test_util.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The Editor's record: the button description followed by its tool tip.
struct ToolRecord {
  // The description must stay the first member: the tool bar gets the address of the first one and
  // the size of the whole record as its step, and so passes over the tip to the next button.
  TBBUTTON button;
  const char* tip;
};

// Commands the parent received, each as "<id> <notification code>". It is shared by all tests of
// the file, so SetUp empties it.
std::vector<std::string> gCommands;

// Logs commands and answers tool tip requests for button 102 alone. Commands still go on to
// DefWindowProcA, while notifications end here with 0.
LRESULT BarParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) gCommands.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
  if (message == WM_NOTIFY) {
    // Other notifications arrive through this cast as well, so just the common header may be read
    // until the code is known. The text is a literal and therefore outlives the call.
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    if (info->hdr.code == TTN_GETDISPINFOA && info->hdr.idFrom == 102) info->lpszText = "ペン";
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class ToolbarTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    parent_ = CreateTopWindow("BarTestParent", BarParentProc, WS_OVERLAPPED | WS_VISIBLE, 320, 240);
    // Emptied after the parent is made, so that neither an earlier test nor the creation leaves
    // entries behind.
    gCommands.clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    PumpMessages();
  }
  // Builds the bar most tests here use: 100 and 101 form a check group with 100 checked, then come
  // a separator and the plain button 102. The strip has to hold three images side by side, which
  // is 48 pixels at 16 each.
  HWND MakeToolbar(const TestDib& strip) {
    ToolRecord records[4] = {};
    records[0].button = {0, 100, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP, {0, 0}, 0, 0};
    records[1].button = {1, 101, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, {0, 0}, 0, 0};
    records[2].button = {0, 0, 0, TBSTYLE_SEP, {0, 0}, 0, 0};
    records[3].button = {2, 102, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0};
    // With a null instance the bitmap argument is a bitmap handle, not a resource id. 107 is the
    // bar's own control id, 3 the number of images, 4 the number of records including the
    // separator, and 16 x 15 the image size.
    return CreateToolbarEx(parent_, WS_VISIBLE | TBSTYLE_TOOLTIPS, 107, 3, nullptr,
                           reinterpret_cast<UINT_PTR>(strip.bitmap()), &records[0].button, 4, 0, 0, 16, 15,
                           sizeof(ToolRecord));
  }
  // Counts QToolButton widgets, not tool bar positions. The separator is none of them, so index 2
  // is button 102 although its record is the fourth. An index past the end answers null.
  static QToolButton* ButtonAt(HWND toolbar, int index) {
    QList<QToolButton*> buttons = NativeWidget(toolbar)->findChildren<QToolButton*>();
    return index < buttons.size() ? buttons[index] : nullptr;
  }
  // The message takes a command id such as 100, not a position.
  static bool Checked(HWND toolbar, int id) { return SendMessageA(toolbar, TB_ISBUTTONCHECKED, id, 0) == 1; }
  HWND parent_ = nullptr;
};

TEST_F(ToolbarTest, ButtonsShowTheirImageOfTheStripAndLieAcrossTheTop) {
  TestDib strip(48, 15, 32);
  // Images lie side by side, so image 1 covers columns 16 to 31 and image 2 columns 32 to 47.
  // Marking single edge pixels on white shows a cut that is off by one column.
  strip.Fill(0xFFFFFF);
  for (int y = 0; y < 15; ++y) strip.Set(16, y, 0xFF0000);  // first column of image 1 red
  strip.Set(47, 0, 0x00FF00);                               // top right of image 2 green
  HWND toolbar = MakeToolbar(strip);
  ASSERT_NE(toolbar, nullptr);
  // The separator counts as a button for this message, so the answer is 4 with three QToolButtons.
  EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 4);
  RECT bar, client;
  GetWindowRect(toolbar, &bar);
  GetClientRect(parent_, &client);
  EXPECT_EQ(bar.right - bar.left, client.right);
  EXPECT_EQ(bar.bottom - bar.top, kToolbarHeight);

  // Asking for exactly 16 x 15 avoids scaling, which would blur the marked pixels.
  QImage second = ButtonAt(toolbar, 1)->icon().pixmap(16, 15).toImage();
  QImage third = ButtonAt(toolbar, 2)->icon().pixmap(16, 15).toImage();
  EXPECT_EQ(second.pixel(0, 7) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(second.pixel(1, 7) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(third.pixel(15, 0) & 0xFFFFFF, 0x00FF00u);  // bottom-up rows read the right way round

  MoveWindow(parent_, 0, 0, 400, 240, TRUE);
  // BarParentProc does not pass size changes on, so the test sends WM_SIZE itself. The bar has to
  // take its new width from the parent's client area, as the parameters are zero.
  SendMessageA(toolbar, WM_SIZE, 0, 0);
  GetWindowRect(toolbar, &bar);
  GetClientRect(parent_, &client);
  EXPECT_EQ(bar.right - bar.left, client.right);
}

TEST_F(ToolbarTest, ClicksSendCommandsAndMoveTheCheckWithinTheGroup) {
  TestDib strip(48, 15, 24);
  HWND toolbar = MakeToolbar(strip);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(Checked(toolbar, 100));
  QTest::mouseClick(ButtonAt(toolbar, 1), Qt::LeftButton);
  EXPECT_TRUE(Checked(toolbar, 101));
  EXPECT_FALSE(Checked(toolbar, 100));
  // The check is looked up in the Qt buttons as well as through the messages, since the two states
  // must not drift apart.
  EXPECT_TRUE(ButtonAt(toolbar, 1)->isChecked());
  EXPECT_FALSE(ButtonAt(toolbar, 0)->isChecked());
  QTest::mouseClick(ButtonAt(toolbar, 1), Qt::LeftButton);  // a checked group button stays checked
  EXPECT_TRUE(Checked(toolbar, 101));
  QTest::mouseClick(ButtonAt(toolbar, 2), Qt::LeftButton);
  // The second click on 101 changes no check but still sends its command, so 101 appears twice.
  // The code after each id is 0, the one for a click.
  EXPECT_EQ(gCommands, (std::vector<std::string>{"101 0", "101 0", "102 0"}));

  // Enabled or none, as the undo buttons are set.
  EXPECT_TRUE(SendMessageA(toolbar, TB_SETSTATE, 102, MAKELPARAM(0, 0)));
  EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 102, 0), 0);
  EXPECT_FALSE(ButtonAt(toolbar, 2)->isEnabled());
  gCommands.clear();
  QTest::mouseClick(ButtonAt(toolbar, 2), Qt::LeftButton);
  EXPECT_TRUE(gCommands.empty());
  SendMessageA(toolbar, TB_SETSTATE, 102, MAKELPARAM(TBSTATE_ENABLED, 0));
  EXPECT_TRUE(ButtonAt(toolbar, 2)->isEnabled());
  // An unknown command id is refused: -1 when the state is read, 0 when it is set. Since 0 is also
  // a valid state, reading needs the different answer.
  EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 555, 0), -1);
  EXPECT_FALSE(SendMessageA(toolbar, TB_SETSTATE, 555, 0));
}

TEST_F(ToolbarTest, ToolTipTextIsAskedOfTheParent) {
  TestDib strip(48, 15, 24);
  HWND toolbar = MakeToolbar(strip);
  QToolButton* pen = ButtonAt(toolbar, 2);
  // The event is sent straight to the button, so the test does not depend on a resting cursor or
  // on Qt's tool tip delay. The bar then has to ask BarParentProc, which knows a text for 102.
  QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), pen->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(pen, &event);
  EXPECT_EQ(pen->toolTip(), QString::fromUtf8(u8"ペン"));
}

TEST_F(ToolbarTest, AddBitmapAnswersTheIndexOfItsFirstImage) {
  // Names no bitmap at all. The add is refused with -1, and the three images announced with it
  // must not be counted, for the next add still starts at index 0.
  TBADDBITMAP missing{nullptr, 0};
  HWND toolbar = CreateToolbarEx(parent_, WS_VISIBLE, 107, 0, nullptr, 0, nullptr, 0, 0, 0, 16, 15, sizeof(TBBUTTON));
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 3, reinterpret_cast<LPARAM>(&missing)), -1);
  TBADDBITMAP standard{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard)), 0);
  // 32 pixels hold two images of 16, the number passed with the message below.
  TestDib strip(32, 15, 24);
  TBADDBITMAP own{nullptr, reinterpret_cast<UINT_PTR>(strip.bitmap())};
  EXPECT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&own)), 15);  // after the 15 standard ones
}

// Drawn ahead of the tool bar (as the main window does while the fonts are still being found),
// the standard images are the style's icons at the strip's positions, as drawn on first show.
TEST_F(ToolbarTest, StandardImagesDrawnAheadAreTheStylesIconsAtTheirPositions) {
  // Has to run before the bar is made, as the case tested is the one where the images are ready
  // when the bar asks for them.
  DrawStandardToolImages();
  // The first field is the image index. The standard images are added first and start at 0, so the
  // STD_ constants can be used as indexes without an offset.
  TBBUTTON records[3] = {{STD_FILEOPEN, 200, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
                         {STD_FILESAVE, 201, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0},
                         {STD_UNDO, 202, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0}};
  HWND toolbar = CreateToolbarEx(parent_, WS_VISIBLE, 107, 0, nullptr, 0, nullptr, 0, 0, 0, 16, 15, sizeof(TBBUTTON));
  ASSERT_NE(toolbar, nullptr);
  TBADDBITMAP standard{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  ASSERT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard)), 0);
  ASSERT_EQ(SendMessageA(toolbar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(records)), TRUE);
  const QStyle::StandardPixmap expected[3] = {QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
                                              QStyle::SP_ArrowBack};
  for (int i = 0; i < 3; ++i) {
    QToolButton* button = ButtonAt(toolbar, i);
    ASSERT_NE(button, nullptr) << i;
    // Both sides are brought to the same format, so that the comparison is about pixels and not
    // about how each image happens to be stored.
    const QImage shown = button->icon().pixmap(16, 15).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QApplication::style()->standardIcon(expected[i]).pixmap(16, 15).toImage().convertToFormat(
        QImage::Format_ARGB32);
    // Two null images would compare equal, so an icon the style cannot supply must fail here
    // instead of passing below.
    ASSERT_FALSE(icon.isNull()) << i;
    EXPECT_EQ(shown, icon) << "button " << i;
  }
}

// The files read ahead on another thread give every standard image exactly as the style draws it.
TEST_F(ToolbarTest, StandardImagesReadOnAnotherThreadAreTheStylesIcons) {
  // Joined at once: the reading is complete before the bar asks for its images, and the two never
  // overlap.
  std::thread(ReadStandardToolFiles).join();
  // Pairs a position in the standard strip with the style icon expected there. Positions 0 to 2, 9
  // and 12 to 14 are not compared.
  const struct {
    int position;
    QStyle::StandardPixmap icon;
  } cases[] = {{3, QStyle::SP_ArrowBack},       {4, QStyle::SP_ArrowForward},
               {5, QStyle::SP_TrashIcon},       {6, QStyle::SP_FileIcon},
               {7, QStyle::SP_DialogOpenButton}, {8, QStyle::SP_DialogSaveButton},
               {10, QStyle::SP_FileDialogDetailedView}, {11, QStyle::SP_DialogHelpButton}};
  constexpr int kCount = static_cast<int>(std::size(cases));
  TBBUTTON records[kCount] = {};
  // Command ids follow the row of the table, not the strip: position 7 stands in row 4 and gets id
  // 304.
  for (int i = 0; i < kCount; ++i)
    records[i] = TBBUTTON{cases[i].position, 300 + i, TBSTATE_ENABLED, TBSTYLE_BUTTON, {0, 0}, 0, 0};
  HWND toolbar = CreateToolbarEx(parent_, WS_VISIBLE, 107, 0, nullptr, 0, nullptr, 0, 0, 0, 16, 15, sizeof(TBBUTTON));
  ASSERT_NE(toolbar, nullptr);
  TBADDBITMAP standard{HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  ASSERT_EQ(SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard)), 0);
  ASSERT_EQ(SendMessageA(toolbar, TB_ADDBUTTONSA, kCount, reinterpret_cast<LPARAM>(records)), TRUE);
  for (int i = 0; i < kCount; ++i) {
    QToolButton* button = ButtonAt(toolbar, i);
    ASSERT_NE(button, nullptr) << i;
    const QImage shown = button->icon().pixmap(16, 15).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QApplication::style()->standardIcon(cases[i].icon).pixmap(16, 15).toImage().convertToFormat(
        QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull()) << i;
    EXPECT_EQ(shown, icon) << "position " << cases[i].position;
  }
}

TEST_F(ToolbarTest, StatusBarPartsKeepTheirTextsAtTheBottom) {
  HWND status = CreateStatusWindowA(WS_VISIBLE, "準備完了", parent_, 200);
  ASSERT_NE(status, nullptr);
  RECT bar, client;
  GetWindowRect(status, &bar);
  GetClientRect(parent_, &client);
  // The bar's corner comes in screen coordinates and is taken into the parent's client area, where
  // the bar has to end exactly at the bottom edge.
  POINT origin{bar.left, bar.top};
  ScreenToClient(parent_, &origin);
  EXPECT_EQ(origin.y, client.bottom - kStatusBarHeight);
  EXPECT_EQ(bar.right - bar.left, client.right);

  char text[32] = {};
  // The low word of the answer is the length, the high word the way the part is drawn, so it is
  // cut off. The length counts bytes, as std::string::size() does.
  EXPECT_EQ(LOWORD(SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text))), std::string("準備完了").size());
  EXPECT_STREQ(text, "準備完了");
  // Right edges of the parts: the first ends at 100, and -1 lets the last run to the end of the
  // bar. Just parts 0 and 1 exist afterwards, so a text for part 5 is refused.
  int edges[] = {100, -1};
  EXPECT_TRUE(SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges)));
  EXPECT_TRUE(SendMessageA(status, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("X:10 Y:20")));
  EXPECT_FALSE(SendMessageA(status, SB_SETTEXTA, 5, reinterpret_cast<LPARAM>("no")));
  EXPECT_EQ(LOWORD(SendMessageA(status, SB_GETTEXTLENGTHA, 1, 0)), 9);
  SendMessageA(status, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "X:10 Y:20");
  QList<QLabel*> labels = NativeWidget(status)->findChildren<QLabel*>();
  // Each part is one QLabel, found in the order of the parts, so labels[1] shows the text set for
  // part 1.
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[1]->text(), QStringLiteral("X:10 Y:20"));
}

}  // namespace
