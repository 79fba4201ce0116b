// The event-graphic dialog: its preview follows the number in the edit while it is typed, and
// the graphic picker puts the chosen cell into the edit (cancelling it changes nothing). The
// event sheet is filled with a checkerboard of two greys, one grey per cell.

#include "editor/event/DLG_EACT_CHANGEEVENTPIC.h"
#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/DLG_SELECTGRAPHIC.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_images.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/event_action_dialogs.h"
#include "resources/event_value_dialogs.h"
#include "tests/editor/event/kind_dialog_fixture.h"
#include "tests/editor/event/summary_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The width and height in pixels that the preview's buffer must have.
constexpr int kCell = 32;

// Paints a known pattern into the sheets, so a test can tell a drawn graphic from a black preview
// without any picture of the game.
class EventGraphicDialogTest : public KindDialogTest {
 protected:
  void SetUp() override {
    KindDialogTest::SetUp();
    int width, height, cell;
    // Fills the three variables; the cell size sets the squares of the pattern and the height the
    // number of rows painted.
    DLG_SELECTGRAPHIC::SheetSize(GRAPHIC_EVENT, width, height, cell);
    // The picker's sheet and the one the preview draws from.
    for (int picture : {PIC_EVENT_SHEET, static_cast<int>(IMG_EVENT)}) {
      DIB_CLASS& sheet = EditorPicture(picture);
      PIC_LOAD_INFO request;
      request.strFile = "E";
      request.nWidth = 2048;
      request.nHeight = height;
      request.bMask = 1;
      ASSERT_TRUE(sheet.LoadPicture(request));
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < request.nWidth; ++x) {
          // Three bytes per pixel, with rows bmWidthBytes apart. The mask is addressed with the
          // same row length as the picture.
          BYTE* p = sheet.m_pBits + sheet.m_Info.bmWidthBytes * y + 3 * x;
          BYTE* m = sheet.m_pMaskBits + sheet.m_Info.bmWidthBytes * y + 3 * x;
          // Neighbouring cells differ: column 0, row 0 sums to 0 and gets 0xA0, while column 1,
          // row 0 sums to 1 and gets 0x60. Neither grey is 0, so a painted pixel cannot be
          // mistaken for the black of an empty preview.
          p[0] = p[1] = p[2] = ((x / cell + y / cell) % 2) ? 0x60 : 0xA0;
          m[0] = m[1] = m[2] = 0;
        }
    }
  }

  // The preview's pixel (x, y) as 0xRRGGBB.
  std::uint32_t PreviewPixel(int x, int y) {
    // Valid only while the kind dialog is open, so it is called from inside the step given to Run.
    auto* dialog = static_cast<DLG_EACT_CHANGEEVENTPIC*>(chooser_->m_lpKindDialog);
    const CTRL_PICTURE_CLASS& picture = dialog->m_Pictures[0];
    EXPECT_EQ(picture.m_nBackW, kCell);
    EXPECT_EQ(picture.m_nBackH, kCell);
    // The buffer holds its bottom row first, four bytes per pixel. For (5, 5) that is row 32 - 1 -
    // 5 = 26, so the byte offset is (26 * 32 + 5) * 4 = 3348.
    const BYTE* p = picture.m_pBackBits + (static_cast<long>(picture.m_nBackH - 1 - y) * picture.m_nBackW + x) * 4;
    return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
  }
};

TEST_F(EventGraphicDialogTest, PreviewFollowsTheTypedNumber) {
  cEventAct act;
  act.m_nKind = 13;
  std::vector<std::uint32_t> pixels;
  Run(act, 1, 0, [&](HWND dialog) {
    pixels.push_back(PreviewPixel(5, 5));
    TypeInto(dialog, IDC_EACT_GRAPHIC, "1");
    pixels.push_back(PreviewPixel(5, 5));
    // Going back to 0 checks that the old graphic is cleared and not left standing.
    TypeInto(dialog, IDC_EACT_GRAPHIC, "0");
    pixels.push_back(PreviewPixel(5, 5));
    Click(dialog, IDC_EACT_CANCEL);
  });
  ASSERT_EQ(pixels.size(), 3u);
  EXPECT_EQ(pixels[0], 0u);  // no graphic: black
  EXPECT_NE(pixels[1], 0u);
  EXPECT_EQ(pixels[1] & 0xFF, pixels[1] >> 16);  // one of the sheet's greys
  EXPECT_EQ(pixels[2], 0u);
}

TEST_F(EventGraphicDialogTest, PickerSetsTheNumberAndCancellingItChangesNothing) {
  cEventAct act = MakeAction(13, {5});
  std::vector<std::string> shown;
  EXPECT_EQ(Run(act, 0, 0,
                [&](HWND dialog) {
                  // Queued before the click, which does not return until the picker has closed.
                  Later([] {
                    auto* picker = static_cast<DLG_SELECTGRAPHIC*>(DLG_INSTANCE<DLG_SELECTGRAPHIC>::s_pCurrent);
                    ASSERT_NE(picker, nullptr);
                    SendMessageA(picker->m_hWnd, WM_CLOSE, 0, 0);
                  });
                  Click(dialog, IDC_EACT_GRAPHIC_LIST);
                  shown.push_back(TextOf(dialog, IDC_EACT_GRAPHIC));
                  Later([] {
                    auto* picker = static_cast<DLG_SELECTGRAPHIC*>(DLG_INSTANCE<DLG_SELECTGRAPHIC>::s_pCurrent);
                    ASSERT_NE(picker, nullptr);
                    // The cursor position is set along with the messages, with the view's offset
                    // added to the client point before it is turned into screen coordinates.
                    POINT point{70 + picker->m_nViewX, 500 + picker->m_nViewY};
                    ClientToScreen(picker->m_hWnd, &point);
                    UpdateCursorPos(point.x, point.y);
                    SendMessageA(picker->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(70, 500));
                    // Posted, not sent, so the press is handled by the picker's own loop after
                    // this step has returned.
                    PostMessageA(picker->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 500));
                  });
                  Click(dialog, IDC_EACT_GRAPHIC_LIST);
                  shown.push_back(TextOf(dialog, IDC_EACT_GRAPHIC));
                  Click(dialog, IDC_EACT_OK);
                }),
            1);
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "47"}));
  // The picked number reaches the action through OK; until then it stands only in the edit.
  EXPECT_EQ(act.m_Params[0], 47);
}

}  // namespace
