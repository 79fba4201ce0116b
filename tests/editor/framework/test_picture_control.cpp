// The picture control's back buffer and its painting through the item's paint event, the
// anchored placement, and a screenshot of the test dialog (framework_test_dialog.png in the
// test's folder).

#include "editor/framework/CTRL_BUTTON_CLASS.h"
#include "editor/framework/CTRL_PICTURE_CLASS.h"
#include "editor/framework/DLG_CLASS.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/paint.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test an open modeless dialog with its picture control ready to draw on. The dialog
// classes are registered before the dialog is created, and a failed creation stops the test in
// SetUp, so the tests may use dlg_->m_Picture at once.
class PictureTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameworkTestDialogs();
    dlg_ = std::make_unique<DLG_FWTEST>(&registry_);
    ASSERT_EQ(dlg_->CreateModeless(0, true), 1);
  }
  void TearDown() override {
    dlg_.reset();
    // Handles what closing the dialog left in the queue, so that it does not reach the next test.
    PumpMessages();
  }

  // Fills the back buffer with one colour, at four bytes a pixel in the order blue, green, red,
  // unused, with no gap between rows. It changes only the buffer; the item shows the colour after
  // Present.
  void Fill(CTRL_PICTURE_CLASS& picture, BYTE blue, BYTE green, BYTE red) {
    BYTE* bits = picture.GetBackBits();
    for (int i = 0; i < picture.GetBackWidth() * picture.GetBackHeight(); ++i) {
      bits[i * 4] = blue, bits[i * 4 + 1] = green, bits[i * 4 + 2] = red, bits[i * 4 + 3] = 0;
    }
  }

  // Declared before dlg_ so that it is destroyed after it, since the dialog is given a pointer to
  // it.
  WND_MANAGER registry_;
  std::unique_ptr<DLG_FWTEST> dlg_;
};

TEST_F(PictureTest, CreateSizesTheBufferAndPlacesTheItem) {
  CTRL_PICTURE_CLASS& picture = dlg_->m_Picture;
  RECT client{};
  GetClientRect(picture.m_hWnd, &client);
  // Width 0 keeps the item's size: the buffer has its client size (50 dialog units = 75 pixels).
  EXPECT_EQ(picture.GetBackWidth(), client.right);
  EXPECT_EQ(picture.GetBackHeight(), client.bottom);
  EXPECT_EQ(picture.GetBackWidth(), 75);
  ASSERT_NE(picture.GetBackDC(), nullptr);
  POINT before{picture.m_ClientPos.x, picture.m_ClientPos.y};

  HDC firstDC = picture.GetBackDC();
  // Creating the control again on the same item resizes both the item and the buffer. Width and
  // height are pixels, unlike x and y, which are dialog units.
  picture.Create(dlg_.get(), PICTURE_PARAM{IDC_FW_PICTURE, 40, 30, -1, -1});
  EXPECT_EQ(picture.GetBackWidth(), 40);
  EXPECT_EQ(picture.GetBackHeight(), 30);
  GetClientRect(picture.m_hWnd, &client);
  EXPECT_EQ(client.right, 40);
  EXPECT_EQ(client.bottom, 30);
  EXPECT_EQ(picture.m_ClientPos.x, before.x);  // x, y of -1 keep the place
  EXPECT_EQ(picture.m_ClientPos.y, before.y);
  EXPECT_NE(picture.GetBackDC(), nullptr);
  (void)firstDC;

  // Dialog units: x * 6 / 4, y * 12 / 8.
  picture.Create(dlg_.get(), PICTURE_PARAM{IDC_FW_PICTURE, 0, 0, 10, 20});
  // 10 * 6 / 4 = 15 and 20 * 12 / 8 = 30.
  EXPECT_EQ(picture.m_ClientPos.x, 15);
  EXPECT_EQ(picture.m_ClientPos.y, 30);
  EXPECT_EQ(picture.GetBackWidth(), 40);  // the item keeps the size it had
}

// What is drawn into the back buffer shows once the item paints; nothing is drawn on the item
// before that.
TEST_F(PictureTest, BackBufferShowsThroughThePaintEvent) {
  CTRL_PICTURE_CLASS& picture = dlg_->m_Picture;
  Fill(picture, 0x20, 0x40, 0xC0);
  picture.Present();
  PumpMessages();
  // grab renders the widget through its paint event, so the image holds what the control paints,
  // not a copy of the screen.
  QImage shown = NativeWidget(picture.m_hWnd)->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
  EXPECT_EQ(qRed(centre), 0xC0);
  EXPECT_EQ(qGreen(centre), 0x40);
  EXPECT_EQ(qBlue(centre), 0x20);

  Fill(picture, 0xFF, 0, 0);
  // grab paints the item again, yet the old blue 0x20 must appear: painting shows what was last
  // presented, not the buffer's current bytes.
  QImage unchanged = NativeWidget(picture.m_hWnd)->grab().toImage();
  EXPECT_EQ(qBlue(unchanged.pixel(5, 5)), 0x20);  // not yet presented
  picture.Present();
  PumpMessages();
  EXPECT_EQ(qBlue(NativeWidget(picture.m_hWnd)->grab().toImage().pixel(5, 5)), 0xFF);
}

// A dialog built with an anchor opens at the anchor control's corner, or centred on it.
TEST_F(PictureTest, AnchoredDialogOpensAtItsAnchor) {
  // This test opens its own dialogs, so the one from SetUp is closed first.
  dlg_.reset();
  HWND host = CreateTopWindow("FwPlainWindow", DefWindowProcA, WS_POPUP | WS_VISIBLE, 400, 300);
  MoveWindow(host, 120, 90, 400, 300, TRUE);
  CTRL_BUTTON_CLASS anchor(1);
  // The button object only carries a window handle here; the dialog takes its anchor from m_hWnd.
  anchor.m_hWnd = host;
  RECT at{};
  // Reads back where the window really stands, so the checks do not rely on the position asked
  // for.
  GetWindowRect(host, &at);
  for (int center : {0, 1}) {
    auto placed = std::make_unique<DLG_FWTEST>(&registry_, &anchor, center);
    EXPECT_EQ(placed->m_hAnchor, host);
    ASSERT_EQ(placed->CreateModeless(0, true), 1);
    RECT own{}, ownClient{};
    GetWindowRect(placed->m_hWnd, &own);
    GetClientRect(placed->m_hWnd, &ownClient);
    if (center) {
      // Centring uses the dialog's client size, not its outer size. With a client width of 200,
      // for example, the left edge would be 200 - 100 = 100 pixels right of the anchor's.
      EXPECT_EQ(own.left, at.left + 400 / 2 - ownClient.right / 2);
      EXPECT_EQ(own.top, at.top + 300 / 2 - ownClient.bottom / 2);
    } else {
      EXPECT_EQ(own.left, at.left);
      EXPECT_EQ(own.top, at.top);
    }
  }
  // Each placed dialog is destroyed at the end of its loop pass, so the anchor window outlives
  // both.
  DestroyWindow(host);
}

TEST_F(PictureTest, ScreenshotOfTheTestDialog) {
  HWND window = dlg_->m_hWnd;
  for (const char* row : {"0001: 村の入口", "0002: 王城の門", "0003: 森の奥", "0004: 洞窟"})
    SendMessageA(GetDlgItem(window, IDC_FW_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  // Selects the second row, as rows count from 0.
  SendMessageA(GetDlgItem(window, IDC_FW_LIST), LB_SETSEL, TRUE, 1);
  for (const char* row : {"剣士", "弓兵"}) {
    SendMessageA(GetDlgItem(window, IDC_FW_LIST2), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(GetDlgItem(window, IDC_FW_COMBO), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  SendMessageA(GetDlgItem(window, IDC_FW_COMBO), CB_SETCURSEL, 1, 0);
  SetDlgItemTextA(window, IDC_FW_EDIT2, "説明文");
  dlg_->m_VScroll.SetRange(0, 100);
  dlg_->m_VScroll.SetPage(25);
  dlg_->m_VScroll.SetPos(30);
  dlg_->m_HScroll.SetRange(0, 100);
  dlg_->m_HScroll.SetPage(50);
  CTRL_PICTURE_CLASS& picture = dlg_->m_Picture;
  BYTE* bits = picture.GetBackBits();
  int width = picture.GetBackWidth(), height = picture.GetBackHeight();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = bits + (y * width + x) * 4;
      // Blue grows downwards and green to the right, with red fixed. In a picture 75 pixels wide
      // the last column has green 255 * 74 / 75 = 251. Multiplying before dividing matters,
      // because x / width alone would be 0 in integers.
      pixel[0] = static_cast<BYTE>(255 * y / height), pixel[1] = static_cast<BYTE>(255 * x / width), pixel[2] = 60;
    }
  picture.Present();
  PumpMessages(window);

  QImage client = NativeWidget(window)->grab().toImage();
  int caption = GetSystemMetrics(SM_CYCAPTION);
  // The grabbed image has no title bar, so the picture is made taller by the caption height and
  // the title is drawn there by hand.
  QImage shot(client.width(), client.height() + caption, QImage::Format_RGB32);
  shot.fill(QColor(0x30, 0x50, 0x90));
  QPainter painter(&shot);
  painter.setFont(NativeWidget(dlg_->m_Labels[0].m_hWnd)->font());
  painter.setPen(Qt::white);
  painter.drawText(QRect(6, 0, client.width() - 12, caption), Qt::AlignVCenter | Qt::AlignLeft,
                   NativeWidget(window)->windowTitle());
  painter.drawImage(0, caption, client);
  // The painter must finish with the image before it is saved.
  painter.end();
  // The name is relative, so the file lands in the current directory and replaces one from an
  // earlier run.
  ASSERT_TRUE(shot.save(QStringLiteral("framework_test_dialog.png")));
  EXPECT_GT(QFileInfo(QStringLiteral("framework_test_dialog.png")).size(), 0);
  // The picture shows its gradient inside the dialog.
  QWidget* item = NativeWidget(picture.m_hWnd);
  // Looks near the item's top right corner, where green is highest: 255 * 73 / 75 = 248 at a width
  // of 75, well over the limit of 200. The item's geometry is relative to its parent widget, so it
  // is used directly as a position in the dialog's image.
  QRgb corner = client.pixel(item->geometry().right() - 1, item->geometry().top() + 1);
  EXPECT_GT(qGreen(corner), 200);
}

}  // namespace
