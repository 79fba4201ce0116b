// The graphic picker over the four overview sheets: the cell a click answers, the close box,
// the frame that follows the mouse, and a screenshot (editor_graphic_picker.png beside the test
// program).

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/editor_pictures.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>


namespace {

DLG_SELECTGRAPHIC* OpenPicker() { return static_cast<DLG_SELECTGRAPHIC*>(DLG_INSTANCE<DLG_SELECTGRAPHIC>::s_pCurrent); }

// Fills the four sheets: a checkerboard of cells in two greys, with a transparent (masked)
// corner pixel in every cell.
void PrepareSheets() {
  const int sheets[4] = {PIC_CHARA_SHEET, PIC_EFFECT_SHEET, PIC_MAPCHIP_SHEET, PIC_EVENT_SHEET};
  for (int kind = 0; kind < 4; ++kind) {
    int width, height, cell;
    DLG_SELECTGRAPHIC::SheetSize(kind, width, height, cell);
    DIB_CLASS& sheet = EditorPicture(sheets[kind]);
    PIC_LOAD_INFO request;
    request.strFile = "E";
    request.nWidth = kind == GRAPHIC_EVENT ? 2048 : width;
    request.nHeight = height;
    request.bMask = 1;
    ASSERT_TRUE(sheet.LoadPicture(request));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < request.nWidth; ++x) {
        BYTE* p = sheet.m_pBits + sheet.m_Info.bmWidthBytes * y + 3 * x;
        BYTE* m = sheet.m_pMaskBits + sheet.m_Info.bmWidthBytes * y + 3 * x;
        bool corner = x % cell == cell / 2 && y % cell == cell / 2;
        BYTE grey = ((x / cell + y / cell) % 2) ? 0x60 : 0xA0;
        p[0] = p[1] = p[2] = corner ? 0 : grey;
        m[0] = m[1] = m[2] = corner ? 0xFF : 0;
      }
  }
}

// 0xRRGGBB of the picture item's back buffer (32-bit, bottom-up).
std::uint32_t BackPixel(const DLG_SELECTGRAPHIC& picker, int x, int y) {
  const CTRL_PICTURE_CLASS& picture = picker.m_Picture;
  const BYTE* p = picture.m_pBackBits + (static_cast<long>(picture.m_nBackH - 1 - y) * picture.m_nBackW + x) * 4;
  return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

// Puts the mouse at (x, y) of the picker's view and tells the dialog.
void MoveMouse(DLG_SELECTGRAPHIC& picker, int x, int y) {
  POINT point{x + picker.m_nViewX, y + picker.m_nViewY};
  ClientToScreen(picker.m_hWnd, &point);
  UpdateCursorPos(point.x, point.y);
  SendMessageA(picker.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

class GraphicPicker : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureUiLayer();
    PrepareSheets();
  }
  void TearDown() override { PumpMessages(); }

  // Opens the picker of `kind`; `step` runs inside its modal loop.
  int Run(int kind, int* value, std::function<void(DLG_SELECTGRAPHIC&)> step) {
    Later([step] {
      DLG_SELECTGRAPHIC* picker = OpenPicker();
      ASSERT_NE(picker, nullptr);
      ASSERT_NE(picker->m_hWnd, nullptr);
      step(*picker);
    });
    switch (kind) {
      case GRAPHIC_EFFECT: return SelectEffectGraphic(value, nullptr, nullptr);
      case GRAPHIC_MAPCHIP: return SelectMapChipGraphic(value, nullptr, nullptr);
      case GRAPHIC_EVENT: return SelectEventGraphic(value, nullptr, nullptr);
      default: return SelectCharaGraphic(value, nullptr, nullptr);
    }
  }
};

struct Click {
  int kind;
  int x, y;
  int cell;
};

TEST_F(GraphicPicker, AClickAnswersTheCellUnderTheMouse) {
  const Click clicks[] = {{GRAPHIC_CHARA, 100, 60, 21},   {GRAPHIC_CHARA, 767, 479, 159}, {GRAPHIC_EFFECT, 130, 70, 17},
                          {GRAPHIC_EFFECT, 1023, 511, 127}, {GRAPHIC_MAPCHIP, 260, 40, 136}, {GRAPHIC_MAPCHIP, 40, 40, 9},
                          {GRAPHIC_MAPCHIP, 511, 511, 255}, {GRAPHIC_EVENT, 70, 500, 47},    {GRAPHIC_EVENT, 0, 0, 0}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    int value = -1;
    int width = 0, height = 0;
    int result = Run(c.kind, &value, [&](DLG_SELECTGRAPHIC& picker) {
      RECT client{};
      GetClientRect(picker.m_hWnd, &client);
      width = client.right, height = client.bottom;
      MoveMouse(picker, c.x, c.y);
      // The press arrives as the window layer delivers it: cursor position, then the message.
      PostMessageA(picker.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, c.cell);
    int sheetWidth, sheetHeight, cell;
    DLG_SELECTGRAPHIC::SheetSize(c.kind, sheetWidth, sheetHeight, cell);
    EXPECT_EQ(width, sheetWidth);
    EXPECT_EQ(height, sheetHeight);
  }
  EXPECT_EQ(DLG_SELECTGRAPHIC::CellAt(GRAPHIC_MAPCHIP, 255, 0), 7);
  EXPECT_EQ(DLG_SELECTGRAPHIC::CellAt(GRAPHIC_MAPCHIP, 256, 0), 128);
}

// The mouse as a person moves and clicks it: Qt's events reach the picker through the window
// layer, which places the cursor and posts the messages itself.
TEST_F(GraphicPicker, ARealClickAnswersTheCellUnderIt) {
  const Click clicks[] = {{GRAPHIC_CHARA, 100, 60, 21},
                          {GRAPHIC_EFFECT, 1023, 511, 127},
                          {GRAPHIC_MAPCHIP, 260, 40, 136},
                          {GRAPHIC_EVENT, 70, 500, 47}};
  for (const Click& c : clicks) {
    SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    int value = -1;
    int result = Run(c.kind, &value, [&](DLG_SELECTGRAPHIC& picker) {
      QWindow* window = NativeWidget(picker.m_hWnd)->windowHandle();
      ASSERT_NE(window, nullptr);
      QTest::mouseMove(window, QPoint(5, 5));
      QTest::mouseMove(window, QPoint(c.x, c.y));
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, c.y));
      // Queued behind the click's messages: closes the picker should the click not arrive.
      PostMessageA(picker.m_hWnd, WM_CLOSE, 0, 0);
    });
    PumpMessages();  // the close left for the picker gone already
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, c.cell);
  }
}

TEST_F(GraphicPicker, TheFrameFollowsARealMouse) {
  int value = -1;
  int result = Run(GRAPHIC_MAPCHIP, &value, [](DLG_SELECTGRAPHIC& picker) {
    QWindow* window = NativeWidget(picker.m_hWnd)->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseMove(window, QPoint(300, 100));  // cell 128 + 3 * 8 + 1 = 153: column 9, row 3
    PumpMessages();
    EXPECT_EQ(picker.m_nCell, 153);
    EXPECT_EQ(BackPixel(picker, 288 + 16, 96), 0xFFFFFFu);  // the frame's top edge
    EXPECT_EQ(BackPixel(picker, 16, 0), 0xA0A0A0u);       // no frame left at cell 0
    QImage shot = NativeWidget(picker.m_hWnd)->grab().toImage();
    std::string path = QCoreApplication::applicationDirPath().toStdString() + "/editor_graphic_picker_mouse.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
    QTest::mouseMove(window, QPoint(20, 20));
    PumpMessages();
    EXPECT_EQ(picker.m_nCell, 0);
    PostMessageA(picker.m_hWnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(value, -1);
}

TEST_F(GraphicPicker, TheCloseBoxAnswersZeroAndKeepsTheValue) {
  int value = 77;
  int result = Run(GRAPHIC_EVENT, &value, [](DLG_SELECTGRAPHIC& picker) {
    MoveMouse(picker, 70, 500);
    PostMessageA(picker.m_hWnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(value, 77);
}

TEST_F(GraphicPicker, TheFrameFollowsTheMouseOverTheMaskedSheet) {
  int value = -1;
  Run(GRAPHIC_CHARA, &value, [](DLG_SELECTGRAPHIC& picker) {
    MoveMouse(picker, 100, 60);  // cell 21: column 2, row 1
    EXPECT_EQ(picker.m_nCell, 21);
    EXPECT_EQ(BackPixel(picker, 96 + 20, 48), 0xFFFFFFu);       // top edge of the frame
    EXPECT_EQ(BackPixel(picker, 96, 48 + 20), 0xFFFFFFu);       // left edge
    EXPECT_EQ(BackPixel(picker, 96 + 20, 48 + 20), 0x606060u);  // inside the cell: the sheet
    EXPECT_EQ(BackPixel(picker, 96 + 24, 48 + 24), 0x000000u);  // the masked pixel shows black
    EXPECT_EQ(BackPixel(picker, 20, 20), 0xA0A0A0u);

    MoveMouse(picker, 10, 10);  // cell 0
    EXPECT_EQ(picker.m_nCell, 0);
    EXPECT_EQ(BackPixel(picker, 96 + 20, 48), 0x606060u);
    EXPECT_EQ(BackPixel(picker, 20, 0), 0xFFFFFFu);

    MoveMouse(picker, 100, 60);
    PumpMessages();  // the item's WM_PAINT shows the back buffer
    QImage shot = NativeWidget(picker.m_hWnd)->grab().toImage();
    std::string path = QCoreApplication::applicationDirPath().toStdString() + "/editor_graphic_picker.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
    PostMessageA(picker.m_hWnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(value, -1);
}

}  // namespace
