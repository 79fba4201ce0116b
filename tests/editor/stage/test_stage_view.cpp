// The stage view drawn into a surface and checked by regions: chips, a placeholder for numbers
// outside the database's lists, enemy marks, event marks, the start group, the grid and the
// cursor in its two colours.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_view.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"

namespace {

// Reads one pixel as 0xRRGGBB. The rows are bmWidthBytes apart and each pixel takes three bytes,
// blue first, so this holds for 24-bit surfaces only. There is no bounds check: x and y must lie
// inside the surface.
std::uint32_t Pixel(const DIB_CLASS& surface, int x, int y) {
  const BYTE* p = surface.m_pBits + surface.m_Info.bmWidthBytes * y + 3 * x;
  return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

// COLORREF keeps red in its low byte, so red and blue change places to match what Pixel returns:
// RGB(255, 128, 0) is 0x0080FF and becomes 0xFF8000.
std::uint32_t Rgb(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Puts each layer under test in a cell of its own, so that a wrong pixel points to one layer.
// Moving an item here means moving its probes in the tests below.
class StageView : public StageWindow {
 protected:
  void SetUp() override {
    StageWindow::SetUp();
    cStage& stage = ProjectStage();
    SetChip(0, 0, 1);
    SetChip(2, 1, kFixtureLands + 3);
    stage.m_PutEnemy.resize(3);
    stage.m_PutEnemy[0].m_nEnemy = 1;
    stage.m_PutEnemy[0].m_nX = 1, stage.m_PutEnemy[0].m_nY = 1;
    stage.m_PutEnemy[1].m_nEnemy = 9;  // past the enemy list
    stage.m_PutEnemy[1].m_nX = 3, stage.m_PutEnemy[1].m_nY = 1;
    stage.m_PutEnemy[2].m_nEnemy = 0;  // no enemy: not drawn
    stage.m_PutEnemy[2].m_nX = 4, stage.m_PutEnemy[2].m_nY = 1;
    cEvent event;
    // The same event goes in twice, first with the pages it was built with, then with none; only
    // the cell at (2, 2) is expected to show a frame.
    stage.PutEvent(event, 2, 2);
    event.m_Pages.clear();
    stage.PutEvent(event, 3, 2);
    stage.m_GroupPos[1].m_Cells.push_back(MapPos(4, 4));
    stage.m_nStartGroup = 1;
    // At 32 pixels a cell this holds 8 by 6 cells; Pixel needs the 24 bits.
    ASSERT_TRUE(surface.Create(256, 192, 24, 0));
    input.stage = &stage;
    input.lands = &LandList();
    input.enemies = &EnemyList();
    input.classes = &ClassList();
    input.pictures = {&EditorPicture(0), &EditorPicture(1), &EditorPicture(31)};
    // A pointer, so what a test changes in StageEdit() after SetUp still reaches the drawing.
    input.edit = &StageEdit();
    input.cursor = MapPos(5, 3);
  }
  void TearDown() override {
    surface.ReleaseAll();
    StageWindow::TearDown();
  }
  DIB_CLASS surface;
  StageViewInput input;
};

// Zoomed, every layer keeps its place inside its cell: each probe is a point of a cell given
// in the cell's own 32 pixels, found at the zoomed cell size.
TEST_F(StageView, LayersFollowTheZoom) {
  // Room for the same 8 by 6 cells at the larger size, 64 pixels.
  ASSERT_TRUE(surface.Create(512, 384, 24, 0));
  struct Probe {
    const char* what;
    int column, row, x, y;
    std::uint32_t colour;
  };
  const Probe probes[] = {
      {"chip 1", 0, 0, 10, 10, ChipColour(1)},
      {"chip 0", 1, 0, 10, 10, ChipColour(0)},
      {"chip past the list", 2, 1, 10, 10, Rgb(kPlaceholderColour)},
      {"enemy", 1, 1, 10, 10, 0xE02020},
      {"enemy past the list", 3, 1, 10, 10, Rgb(kPlaceholderColour)},
      {"event frame", 2, 2, 15, 8, Rgb(kEventFrameColour)},
      {"event cell outside its mark", 2, 2, 5, 20, ChipColour(0)},
      {"start group", 4, 4, 10, 10, 0xFF8000},
      {"grid", 2, 5, 0, 10, Rgb(kGridColour)},
  };
  for (int size : {16, 64}) {
    input.cellPixels = size;
    DrawStageView(surface, input);
    // The offset is multiplied before it is divided, to keep whole-number precision: the event
    // frame's x of 15 in column 2 becomes 32 + 7 = 39 at size 16 and 128 + 30 = 158 at size 64.
    for (const Probe& p : probes)
      EXPECT_EQ(Pixel(surface, p.column * size + p.x * size / 32, p.row * size + p.y * size / 32), p.colour)
          << p.what << " at " << size;
  }
}

TEST_F(StageView, LayersAreDrawnInTheirCells) {
  DrawStageView(surface, input);
  struct Probe {
    const char* what;
    int x, y;
    std::uint32_t colour;
  };
  // Positions are cell * 32 plus an offset: (138, 42) is 10 pixels into cell (4, 1). The grid is
  // probed on a cell's left edge and on a top edge, the cursor on the top edge of cell (5, 3).
  const Probe probes[] = {
      {"chip 1", 10, 10, ChipColour(1)},
      {"chip 0", 42, 10, ChipColour(0)},
      {"chip past the list", 74, 42, Rgb(kPlaceholderColour)},
      {"enemy", 42, 42, 0xE02020},
      {"enemy past the list", 106, 42, Rgb(kPlaceholderColour)},
      {"no enemy", 138, 42, ChipColour(0)},
      {"event frame", 64 + 15, 64 + 8, Rgb(kEventFrameColour)},
      {"event cell outside its mark", 64 + 5, 64 + 20, ChipColour(0)},
      {"event without pages", 96 + 15, 64 + 8, ChipColour(0)},
      {"start group", 138, 138, 0xFF8000},
      {"grid", 64, 170, Rgb(kGridColour)},
      {"grid", 100, 160, Rgb(kGridColour)},
      {"cursor", 175, 96, Rgb(kCursorColour)},
      {"inside the cursor", 175, 112, ChipColour(0)},
  };
  for (const Probe& p : probes) EXPECT_EQ(Pixel(surface, p.x, p.y), p.colour) << p.what;
}

TEST_F(StageView, RangeSelectionIsFramedInPinkFromAnchorToCursor) {
  StageEdit().m_nCursorMode = kCursorRange;
  // The anchor lies right of and below the cursor at (5, 3), so the frame must span x 160 to 255
  // and y 96 to 191 whichever corner came first. The probes sit on its top and bottom edges.
  StageEdit().m_RangeAnchor = MapPos(7, 5);
  DrawStageView(surface, input);
  EXPECT_EQ(Pixel(surface, 175, 96), Rgb(kRangeCursorColour));
  EXPECT_EQ(Pixel(surface, 240, 191), Rgb(kRangeCursorColour));
}

TEST_F(StageView, WithoutAStageTheViewIsBlack) {
  // The input still points to the filled stage; only the open flag differs from the other tests.
  StageEdit().m_bStageOpen = 0;
  DrawStageView(surface, input);
  // A step of 7 shares no factor with 32, so the samples fall on varying offsets within the cells,
  // edges included.
  for (int y = 0; y < 192; y += 7)
    for (int x = 0; x < 256; x += 7) ASSERT_EQ(Pixel(surface, x, y), 0u) << x << "," << y;
}

TEST_F(StageView, LinePreviewShowsTheChipsTheLineWouldPaint) {
  STAGE_EDIT& edit = StageEdit();
  edit.m_nBlockWidth = 2;
  // The second index runs along the line: columns 0 to 3 show chips 3, 4, 3, 4, and column 4, past
  // the cursor, keeps chip 0.
  edit.Block(0, 0) = 3;
  edit.Block(0, 1) = 4;
  edit.SetPenTool(kPenLine);
  edit.m_LineStart = MapPos(0, 5);
  input.cursor = MapPos(3, 5);
  input.dragging = true;
  DrawStageView(surface, input);
  EXPECT_EQ(Pixel(surface, 10, 170), ChipColour(3));
  EXPECT_EQ(Pixel(surface, 42, 170), ChipColour(4));
  EXPECT_EQ(Pixel(surface, 106, 170), ChipColour(4));
  EXPECT_EQ(Pixel(surface, 138, 170), ChipColour(0));
  // Row 5, column 0: a row starts at its number shifted left by m_nShift.
  EXPECT_EQ(ProjectStage().m_Chips[static_cast<std::size_t>(5 << ProjectStage().m_nShift)], 0);  // a preview only
}

}  // namespace
