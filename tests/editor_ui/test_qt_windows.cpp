// Windows of the table as Qt widgets: geometry by client coordinates, text, enabling (also
// through WS_DISABLED), visibility, focus, z-order as tab order, fixed metrics and the picture
// item's back buffer.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/picture.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives every test a fresh frame with an outer size of 400 x 300 at (100, 50). The frame is
// created without WS_VISIBLE, so a test that needs it on screen has to show it itself. Controls
// made with Child() belong to the frame and are destroyed with it.
class QtWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    frame = CreateWindowExA(0, kDialogClass, "枠", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    // A test may already have destroyed the frame, as the destruction test does, so the handle is
    // checked first. Pumping afterwards serves what the destruction left queued before the next
    // test starts.
    if (IsWindow(frame)) DestroyWindow(frame);
    PumpMessages();
  }
  // `style` holds just the control's own bits, since WS_CHILD and WS_VISIBLE are added here. For a
  // child window the menu parameter carries the control id; it is widened through uintptr_t
  // because a handle is as wide as a pointer.
  HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id = 0) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, frame,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }
  HWND frame = nullptr;
};

TEST_F(QtWindowTest, WidgetsFollowClientGeometry) {
  RECT client{};
  GetClientRect(frame, &client);
  int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  // The size given at creation is the outer one. The client area loses the frame on both sides,
  // and the caption once from its height.
  EXPECT_EQ(client.right, 400 - 2 * frameX);
  EXPECT_EQ(client.bottom, 300 - 2 * frameY - GetSystemMetrics(SM_CYCAPTION));
  QWidget* top = NativeWidget(frame);
  // The top widget stands for the client area alone, so its corner is the window's corner moved in
  // by one frame width, and down by one frame height plus the caption.
  EXPECT_EQ(top->geometry(), QRect(100 + frameX, 50 + frameY + GetSystemMetrics(SM_CYCAPTION), client.right, client.bottom));
  HWND button = Child(kButtonClass, "決定", BS_PUSHBUTTON, 10, 20, 80, 24);
  EXPECT_EQ(NativeWidget(button)->geometry(), QRect(10, 20, 80, 24));
  MoveWindow(button, 30, 40, 60, 22, TRUE);
  EXPECT_EQ(NativeWidget(button)->geometry(), QRect(30, 40, 60, 22));
  MoveWindow(frame, 0, 0, 500, 400, TRUE);
  GetClientRect(frame, &client);
  EXPECT_EQ(top->size(), QSize(client.right, client.bottom));
  EXPECT_EQ(NativeWidget(button)->geometry(), QRect(30, 40, 60, 22));  // children keep client coordinates
  // GetWindowRect answers in screen coordinates. The client origin (0, 0) of the frame, taken to
  // the screen, plus the button's (30, 40) must give the same corner.
  RECT outer{};
  GetWindowRect(button, &outer);
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  EXPECT_EQ(outer.left, origin.x + 30);
  EXPECT_EQ(outer.top, origin.y + 40);
}

TEST_F(QtWindowTest, TextsAreCp932BothWays) {
  // The u8 literals are UTF-8 whatever the execution character set is, while the plain literals
  // are the bytes handed to the window API. Comparing the two shows that the text was really
  // decoded on its way to Qt.
  EXPECT_EQ(NativeWidget(frame)->windowTitle(), QString::fromUtf8(u8"枠"));
  SetWindowTextA(frame, "ドラベンフォルド2");
  EXPECT_EQ(NativeWidget(frame)->windowTitle(), QString::fromUtf8(u8"ドラベンフォルド2"));
  char buffer[64];
  GetWindowTextA(frame, buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "ドラベンフォルド2");
  // A path in a title shows the yen sign the windows' font draws for 0x5C; a second byte 0x5C
  // (ソ) is part of its character, and the text itself keeps its bytes.
  SetWindowTextA(frame, "data\\stg\\ソ.stg2");
  // The two separators turn into yen signs, but ソ, which is 0x83 0x5C in CP932, stays whole.
  // Replacing bytes before decoding would break that character.
  EXPECT_EQ(NativeWidget(frame)->windowTitle(), QString::fromUtf8(u8"data¥stg¥ソ.stg2"));
  GetWindowTextA(frame, buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "data\\stg\\ソ.stg2");
  HWND button = Child(kButtonClass, "決定", BS_PUSHBUTTON, 0, 0, 80, 24);
  EXPECT_EQ(static_cast<QPushButton*>(NativeWidget(button))->text(), QString::fromUtf8(u8"決定"));
  SetWindowTextA(button, "取消");
  EXPECT_EQ(static_cast<QPushButton*>(NativeWidget(button))->text(), QString::fromUtf8(u8"取消"));
}

TEST_F(QtWindowTest, EnableShowAndFocus) {
  HWND edit = Child(kEditClass, "", WS_TABSTOP, 0, 0, 80, 20);
  HWND button = Child(kButtonClass, "b", WS_TABSTOP, 0, 30, 80, 20);
  QWidget* widget = NativeWidget(button);
  // EnableWindow answers whether the window was disabled before the call, not whether it
  // succeeded: false for the enabled button here, true for the disabled one below.
  EXPECT_FALSE(EnableWindow(button, FALSE));
  EXPECT_FALSE(widget->isEnabled());
  EXPECT_TRUE(EnableWindow(button, TRUE));
  EXPECT_TRUE(widget->isEnabled());
  // Writing the style bit directly must reach the widget just as EnableWindow does. The other
  // style bits are read and written back so that WS_DISABLED is the sole change.
  SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | static_cast<LONG>(WS_DISABLED));
  EXPECT_FALSE(widget->isEnabled());
  EXPECT_FALSE(IsWindowEnabled(button));
  SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) & ~static_cast<LONG>(WS_DISABLED));
  EXPECT_TRUE(widget->isEnabled());
  ShowWindow(button, SW_HIDE);
  // isHidden() reports the widget's own state. isVisible() would be false even after SW_SHOW,
  // because the frame itself is not shown in this test.
  EXPECT_TRUE(widget->isHidden());
  ShowWindow(button, SW_SHOW);
  EXPECT_FALSE(widget->isHidden());
  SetFocus(edit);
  EXPECT_EQ(GetFocus(), edit);
  HWND disabledAtStart = Child(kButtonClass, "c", WS_DISABLED, 0, 60, 80, 20);
  EXPECT_FALSE(NativeWidget(disabledAtStart)->isEnabled());
}

TEST_F(QtWindowTest, ZOrderIsTabOrder) {
  HWND a = Child(kButtonClass, "a", WS_TABSTOP, 0, 0, 10, 10, 1);
  HWND b = Child(kButtonClass, "b", WS_TABSTOP, 0, 0, 10, 10, 2);
  HWND c = Child(kButtonClass, "c", WS_TABSTOP, 0, 0, 10, 10, 3);
  // Children() lists the top of the z-order first, and a new sibling goes in at the bottom, so
  // creation order and tab order agree.
  EXPECT_EQ(QtBackend()->Children(frame), (std::vector<HWND>{a, b, c}));
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(QtBackend()->Children(frame), (std::vector<HWND>{c, a, b}));
  SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(QtBackend()->Children(frame), (std::vector<HWND>{a, b, c}));
  // The second argument is the window to be placed behind: a goes directly after b, which turns a,
  // b, c into b, a, c.
  SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(QtBackend()->Children(frame), (std::vector<HWND>{b, a, c}));
  EXPECT_EQ(NativeWidget(b)->nextInFocusChain(), NativeWidget(a));
  SetWindowPos(b, HWND_TOP, 5, 5, 0, 0, SWP_NOZORDER | SWP_NOSIZE);  // a move keeps the order
  EXPECT_EQ(QtBackend()->Children(frame), (std::vector<HWND>{b, a, c}));
}

TEST_F(QtWindowTest, FixedMetricsPropertiesAndDestruction) {
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
  HWND button = Child(kButtonClass, "b", 0, 0, 0, 10, 10);
  int data = 5;
  EXPECT_TRUE(SetPropA(button, "Owner", &data));
  // Property names are matched without regard to case: set as "Owner", read as "owner", removed as
  // "OWNER". Removal hands back the stored pointer.
  EXPECT_EQ(GetPropA(button, "owner"), &data);
  EXPECT_EQ(RemovePropA(button, "OWNER"), &data);
  EXPECT_EQ(GetPropA(button, "Owner"), nullptr);
  // A QPointer becomes null when its widget is deleted, so it can still be asked after the
  // destruction, when a plain pointer would dangle. The queue is pumped first so that a deletion
  // left to the event loop counts too.
  QPointer<QWidget> widget = NativeWidget(button);
  DestroyWindow(frame);
  PumpMessages();
  EXPECT_TRUE(widget.isNull());
  EXPECT_EQ(NativeWidget(button), nullptr);
}

TEST_F(QtWindowTest, PictureItemShowsItsBackBuffer) {
  HWND picture = Child(kStaticClass, "", SS_OWNERDRAW, 0, 0, 40, 30);
  HWND label = Child(kStaticClass, "名前", SS_LEFT, 0, 40, 40, 12);
  // A plain text label answers no device context, in contrast to the owner-drawn item below, which
  // has a back buffer to draw into.
  EXPECT_EQ(GetDC(label), nullptr);
  ShowWindow(frame, SW_SHOW);
  HDC dc = GetDC(picture);
  ASSERT_NE(dc, nullptr);
  // WHITENESS and BLACKNESS take no source, hence the null one. The whole 40 x 30 item becomes
  // white, then 10 x 5 pixels in its top left corner black.
  ASSERT_TRUE(BitBlt(dc, 0, 0, 40, 30, nullptr, 0, 0, WHITENESS));
  ASSERT_TRUE(BitBlt(dc, 0, 0, 10, 5, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(ReleaseDC(picture, dc), 1);
  QImage shot = NativeWidget(picture)->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(40, 30));
  // (2, 2) lies in the black block, (2, 20) below it and (30, 2) to its right. A picture shown
  // upside down would have the black in rows 25 to 29 and fail here. The mask drops the alpha
  // byte.
  EXPECT_EQ(shot.pixel(2, 2) & 0xFFFFFF, 0x000000u);  // top rows are at the top
  EXPECT_EQ(shot.pixel(2, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(shot.pixel(30, 2) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
