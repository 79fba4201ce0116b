// The painting bracket: marked areas gather into one WM_PAINT, BeginPaint answers the picture
// item's context and the marked area, and a DIB drawn between BeginPaint and EndPaint shows.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/gdi_test_util.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Follows paint messages through a subclassed static control. PaintingProc stands in for the
// picture item's procedure, logs each WM_PAINT and copies gSource to the screen if a test has set
// it; other messages go on to the procedure kept in gPictureProc. A test marks areas, lets
// PumpMessages or UpdateWindow serve the paint, and then reads the log. SetUp serves and discards
// the first paint, so the counts begin at zero.
WNDPROC gPictureProc = nullptr;
// One entry per WM_PAINT, so its size is the number of paints; gHadDc runs parallel to it.
std::vector<RECT> gPainted;
std::vector<bool> gHadDc;
// Borrowed from the test that sets it, and null when there is nothing to draw.
TestDib* gSource = nullptr;

LRESULT PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CallWindowProcA(gPictureProc, window, message, wParam, lParam);
  PAINTSTRUCT paint;
  // BeginPaint also takes the marked area off the window, which is why the update rectangle is
  // empty after a paint.
  HDC dc = BeginPaint(window, &paint);
  gPainted.push_back(paint.rcPaint);
  gHadDc.push_back(dc != nullptr);
  if (dc && gSource) BitBlt(dc, 0, 0, 8, 6, gSource->dc(), 0, 0, SRCCOPY);
  EndPaint(window, &paint);
  return 0;
}

LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class PaintTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    frame_ = CreateTopWindow("PaintTestFrame", FrameProc, WS_OVERLAPPED | WS_VISIBLE, 200, 150);
    picture_ = CreateWindowExA(0, kStaticClass, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 40, 30, frame_,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(picture_, nullptr);
    gPictureProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(picture_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintingProc)));
    PumpMessages();
    gPainted.clear();
    gHadDc.clear();
  }
  void TearDown() override {
    // The DIB was a local of the test body and no longer exists here, so the pointer is dropped
    // before destroying and pumping can serve another paint.
    gSource = nullptr;
    DestroyWindow(frame_);
    PumpMessages();
  }
  HWND frame_ = nullptr;
  HWND picture_ = nullptr;
};

TEST_F(PaintTest, MarkedAreasGatherIntoOnePaintAndADibShows) {
  TestDib source(8, 6, 24);
  source.Fill(0x0000FF);  // blue
  // One red corner in a blue field shows the orientation: an image drawn upside down would have
  // blue at (0, 0).
  source.Set(0, 0, 0xFF0000);
  gSource = &source;
  // The bounding box of the two is (2, 2) to (60, 12); the item is 40 wide, so the right edge is
  // cut to 40.
  RECT first{2, 2, 10, 10}, second{20, 5, 60, 12};
  ASSERT_TRUE(InvalidateRect(picture_, &first, FALSE));
  ASSERT_TRUE(InvalidateRect(picture_, &second, TRUE));
  RECT marked;
  EXPECT_TRUE(GetUpdateRect(picture_, &marked, FALSE));
  EXPECT_EQ(marked.right, 40);  // clipped to the client area
  PumpMessages();
  ASSERT_EQ(gPainted.size(), 1u);
  EXPECT_EQ(gPainted[0].left, 2);
  EXPECT_EQ(gPainted[0].top, 2);
  EXPECT_EQ(gPainted[0].right, 40);
  EXPECT_EQ(gPainted[0].bottom, 12);
  EXPECT_TRUE(gHadDc[0]);
  EXPECT_FALSE(GetUpdateRect(picture_, &marked, FALSE));
  QImage shot = NativeWidget(picture_)->grab().toImage();
  // The mask drops the alpha byte. The pixel (0, 0) lies outside the marked area, which starts at
  // (2, 2), so the drawing must not be clipped to rcPaint.
  EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.pixel(7, 5) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceOnlyWhenSomethingIsMarked) {
  // With nothing marked the call still reports success; it just sends no paint.
  EXPECT_TRUE(UpdateWindow(picture_));
  EXPECT_TRUE(gPainted.empty());
  // A null rectangle marks the whole client area, 40 by 30.
  InvalidateRect(picture_, nullptr, FALSE);
  EXPECT_TRUE(UpdateWindow(picture_));
  ASSERT_EQ(gPainted.size(), 1u);
  EXPECT_EQ(gPainted[0].right, 40);
  EXPECT_EQ(gPainted[0].bottom, 30);
  PumpMessages();  // painted: no second WM_PAINT
  EXPECT_EQ(gPainted.size(), 1u);
  InvalidateRect(picture_, nullptr, FALSE);
  // Validating takes the mark away, so neither UpdateWindow nor the pump has anything left to
  // paint and the count stays at 1.
  EXPECT_TRUE(ValidateRect(picture_, nullptr));
  EXPECT_TRUE(UpdateWindow(picture_));
  PumpMessages();
  EXPECT_EQ(gPainted.size(), 1u);
}

TEST_F(PaintTest, WindowsWithoutASurfaceGetNoContext) {
  PAINTSTRUCT paint;
  EXPECT_EQ(BeginPaint(frame_, &paint), nullptr);
  // EndPaint succeeds even though BeginPaint gave no context, so a procedure may pair the two
  // without checking.
  EXPECT_TRUE(EndPaint(frame_, &paint));
  EXPECT_EQ(BeginPaint(frame_, nullptr), nullptr);
  // A null window is refused here, not taken to mean all windows.
  EXPECT_FALSE(InvalidateRect(nullptr, nullptr, FALSE));
}

int gFramePaints = 0;

// The bracket draws nothing, but it clears the marked area, so the same paint does not come again.
LRESULT CountingFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    ++gFramePaints;
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A hidden window that is shown paints itself once, with no click or other message to prompt it;
// one already on screen shown again does not paint again.
TEST_F(PaintTest, AShownWindowPaintsWithoutFurtherInput) {
  HWND window = CreateTopWindow("PaintOnShow", CountingFrameProc, WS_OVERLAPPED, 120, 80);
  PumpMessages();
  gFramePaints = 0;
  ShowWindow(window, SW_SHOW);
  PumpMessages();
  EXPECT_EQ(gFramePaints, 1);
  ShowWindow(window, SW_SHOW);
  PumpMessages();
  EXPECT_EQ(gFramePaints, 1);
  ShowWindow(window, SW_HIDE);
  // Hiding and showing again counts as a new appearance, also with SW_SHOWNA, which does not
  // activate the window: the total goes from 1 to 2.
  ShowWindow(window, SW_SHOWNA);
  PumpMessages();
  EXPECT_EQ(gFramePaints, 2);
  DestroyWindow(window);
}

}  // namespace
