// The world-map editor on the sample project, offscreen: a right-drag picks a block and a left
// click stamps it clipped at the map's edges, four changes leave three undo steps (the menu and
// the tool bar follow), a failed save keeps the changed mark and the close question, "save and
// close" closes without a question, the chip palette's selection, placing a template with free
// stage numbers, cancelling the editor opened just before placing, and the world-event
// palette (no template on the terminator row, insert and cancel, copy as the copied event). A screenshot of the
// editor with the sample's map and of the chip palette go to test_output/ in the build tree.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "editor/shell/editor_images.h"
#include "editor/shell/editor_state.h"
#include "editor/stage/DLG_MAIN.h"
#include "editor/worldmap/DLG_WORLDCHIP.h"
#include "editor/worldmap/DLG_WORLDEVENT.h"
#include "editor/worldmap/DLG_WORLDMAP.h"
#include "editor/worldmap/world_map_file.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/stage_resources.h"
#include "resources/worldmap_dialogs.h"
#include "shared/boxes/message_box.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/project/project_paths.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor/worldmap/window_shot.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>

namespace {

// Answers boxes from a script (IDCANCEL once it is empty) and keeps their texts.
class ScriptedBoxes : public MessageBoxBackend {
 public:
  ScriptedBoxes() : m_previous(SetMessageBoxBackend(this)) {}
  ~ScriptedBoxes() override { SetMessageBoxBackend(m_previous); }
  int Show(HWND, const std::string& text, const std::string&, UINT) override {
    texts.push_back(text);
    if (answers.empty()) return IDCANCEL;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  std::vector<std::string> texts;

 private:
  MessageBoxBackend* m_previous;
};

// The map's size, cells and events, to tell one state of the map from another.
std::string MapState(const cWorldMap& world) {
  std::string state = std::to_string(world.m_nWidth) + "x" + std::to_string(world.m_nHeight) + ":";
  for (int cell : world.m_Cells) state += std::to_string(cell) + ",";
  for (const cWorldEvent& event : world.m_Events)
    state += "@" + std::to_string(event.m_nX) + "," + std::to_string(event.m_nY);
  return state;
}

int Cell(int x, int y) {
  const cWorldMap& world = ProjectWorldMap();
  return world.m_Cells[static_cast<std::size_t>(y * world.m_nStride + x)];
}

class WorldMapEditorTest : public EditorProjectTest {
 protected:
  void SetUp() override {
    EditorProjectTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterListCommandResources();
    RegisterWorldMapDialogs();
    EditorConfig().m_WndPos[cEditConfig::kWorldMapWindow].m_bValid = 0;
    EditorConfig().m_WndPos[cEditConfig::kWorldChipPalette].m_bValid = 0;
    EditorConfig().m_WndPos[cEditConfig::kWorldEventPalette].m_bValid = 0;
    ASSERT_NE(OpenWorldMapEditor(nullptr, &registry, editor, [this] { ++closed; }), nullptr);
    PumpMessages();
  }
  void TearDown() override {
    if (editor && IsWindow(editor->m_hWnd)) DestroyWindow(editor->m_hWnd);
    delete editor;
    editor = nullptr;
    PumpMessages();
    WorldMapChanged() = 0;
    EditorProjectTest::TearDown();
  }

  // A mouse message at the centre of map cell (x, y) (the view starts at the top-left cell).
  void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    LPARAM at = MAKELPARAM(editor->m_nViewX + x * 32 + 16, editor->m_nViewY + y * 32 + 16);
    SendMessageA(editor->m_hWnd, message, keys, at);
    PumpMessages();
  }
  void Command(WORD id) {
    SendMessageA(editor->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpMessages();
  }
  bool MenuGrayed(WORD id) { return (GetMenuState(GetMenu(editor->m_hWnd), id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  bool ButtonEnabled(WORD id) { return (SendMessageA(editor->m_hToolBar, TB_GETSTATE, id, 0) & TBSTATE_ENABLED) != 0; }

  WND_MANAGER registry;
  DLG_WORLDMAP* editor = nullptr;
  int closed = 0;
};

TEST_F(WorldMapEditorTest, ShowsTheSampleMapAndItsChipPalette) {
  EXPECT_EQ(editor->m_nViewW, 640);
  EXPECT_EQ(editor->m_nViewH, 480);
  ASSERT_NE(editor->m_pChipPalette, nullptr);
  EXPECT_EQ(editor->m_pEventPalette, nullptr);
  Mouse(WM_MOUSEMOVE, 3, 8);
  EXPECT_EQ(editor->StatusText(), "座標 (3,8)");
  // The cell (3, 8) of the view shows its chip's graphic from the world chip sheet.
  const cWorldMap& world = ProjectWorldMap();
  int g = world.m_WorldChips[static_cast<std::size_t>(Cell(3, 8))].m_nChip;
  const DIB_CLASS& sheet = EditorPicture(IMG_WORLD_MAPCHIP);
  ASSERT_NE(sheet.m_pBits, nullptr);
  for (int d : {5, 10, 20})
    EXPECT_EQ(PixelOf(editor->m_Back, 3 * 32 + d, 8 * 32 + d), PixelOf(sheet, g % 8 * 32 + d, g / 8 * 32 + d)) << d;
  SaveWindowPng(editor->m_hWnd, "world_map_editor.png");
  SaveWindowPng(editor->m_pChipPalette->m_hWnd, "world_chip_palette.png");
}

// Sum of the view's brightness in the 16 x 16 icon of the event on cell (x, y): white digits,
// drawn with smoothed edges, raise it.
int WhiteInIcon(const DIB_CLASS& view, int x, int y) {
  int sum = 0;
  for (int py = y * 32 + 2; py < y * 32 + 16; ++py)
    for (int px = x * 32 + 16; px < x * 32 + 31; ++px) {
      unsigned p = PixelOf(view, px, py);
      sum += static_cast<int>((p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF));
    }
  return sum;
}

TEST_F(WorldMapEditorTest, StageNumbersUpToThreeDigitsArePrintedOnTheIcons) {
  cWorldEvent* stage = ProjectWorldMap().FindEventAt(5, 4);
  ASSERT_NE(stage, nullptr);
  struct Case {
    int number;
    bool printed;
  } cases[] = {{1, true}, {42, true}, {999, true}, {1000, false}, {-5, true}};
  stage->m_Pages[0].m_nStageNum = 1000;
  editor->OnPaint();
  int none = WhiteInIcon(editor->m_Back, 5, 4);
  for (const Case& c : cases) {
    stage->m_Pages[0].m_nStageNum = c.number;
    editor->OnPaint();
    EXPECT_EQ(WhiteInIcon(editor->m_Back, 5, 4) > none, c.printed) << c.number;
  }
}

TEST_F(WorldMapEditorTest, ARightDragPicksABlockAndALeftClickStampsItClippedAtTheEdges) {
  cWorldMap before = ProjectWorldMap();
  Mouse(WM_RBUTTONDOWN, 5, 5);
  EXPECT_EQ(WorldEdit().m_nSelected, -1);
  EXPECT_EQ(editor->m_pChipPalette->StatusText(), "");
  Mouse(WM_MOUSEMOVE, 2, 3, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 2, 3);
  ASSERT_EQ(WorldEdit().m_nBrushWidth, 4);
  ASSERT_EQ(WorldEdit().m_nBrushHeight, 3);
  EXPECT_EQ(WorldMapChanged(), 1);  // any press marks the map
  Mouse(WM_LBUTTONDOWN, 18, 13, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 18, 13);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      EXPECT_EQ(Cell(18 + j, 13 + i), before.m_Cells[static_cast<std::size_t>((3 + i) * before.m_nStride + 2 + j)]);
  EXPECT_EQ(Cell(17, 13), before.m_Cells[static_cast<std::size_t>(13 * before.m_nStride + 17)]);
  EXPECT_FALSE(MenuGrayed(ID_WM_UNDO));
  EXPECT_TRUE(ButtonEnabled(ID_WM_UNDO));
}

TEST_F(WorldMapEditorTest, FourChangesLeaveThreeUndoStepsAndTheCommandsFollow) {
  EXPECT_TRUE(MenuGrayed(ID_WM_UNDO));
  EXPECT_FALSE(ButtonEnabled(ID_WM_UNDO));
  WorldEdit().m_nSelected = 1;
  WorldEdit().m_Brush[0] = 1;
  WorldEdit().m_nBrushWidth = WorldEdit().m_nBrushHeight = 1;
  for (int x = 0; x < 4; ++x) {
    WorldEdit().m_Brush[0] = x + 1;
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 0, 0);
  }
  EXPECT_EQ(Cell(0, 0), 4);
  for (int step = 0; step < 3; ++step) Command(ID_WM_KEY_UNDO);
  EXPECT_EQ(Cell(0, 0), 1);
  EXPECT_TRUE(MenuGrayed(ID_WM_UNDO));
  Command(ID_WM_UNDO);
  EXPECT_EQ(Cell(0, 0), 1);  // the fourth undo does nothing
  EXPECT_FALSE(MenuGrayed(ID_WM_REDO));
  Command(ID_WM_REDO);
  EXPECT_EQ(Cell(0, 0), 2);
}

// Ctrl+Z back to the saved map clears the changed mark, so closing asks nothing; Ctrl+Y past
// it sets the mark again, and closing asks. An edit of the event palette, which the history does
// not hold, keeps the mark through the undo.
TEST_F(WorldMapEditorTest, UndoBackToTheSavedMapClearsTheMarkAndRedoPastItSetsItAgain) {
  ScriptedBoxes boxes;
  auto key = [this](Qt::Key qtKey) {
    QTest::keyClick(NativeWidget(editor->m_hWnd), qtKey, Qt::ControlModifier);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (registry.PreTranslate(&message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    PumpMessages();
  };
  WorldEdit().m_nSelected = 1;
  WorldEdit().m_nBrushWidth = WorldEdit().m_nBrushHeight = 1;
  WorldEdit().m_Brush[0] = 1;
  Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 0, 0);
  Command(ID_WM_SAVE);
  ASSERT_EQ(WorldMapChanged(), 0);
  WorldEdit().m_Brush[0] = 2;
  Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(WorldMapChanged(), 1);
  key(Qt::Key_Z);
  EXPECT_EQ(Cell(0, 0), 1);
  EXPECT_EQ(WorldMapChanged(), 0);
  key(Qt::Key_Z);  // before the save: the file holds the cell this takes back
  EXPECT_EQ(WorldMapChanged(), 1);
  key(Qt::Key_Y);
  EXPECT_EQ(WorldMapChanged(), 0);
  key(Qt::Key_Y);
  EXPECT_EQ(Cell(0, 0), 2);
  EXPECT_EQ(WorldMapChanged(), 1);
  boxes.answers = {IDCANCEL};
  SendMessageA(editor->m_hWnd, WM_CLOSE, 0, 0);
  PumpMessages();
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ワールドマップが変更された可能性があります。\n保存しますか？");

  MarkWorldMapChangedOutsideHistory();
  key(Qt::Key_Z);
  EXPECT_EQ(Cell(0, 0), 1);
  EXPECT_EQ(WorldMapChanged(), 1);
  key(Qt::Key_Z);
  key(Qt::Key_Y);
  EXPECT_EQ(WorldMapChanged(), 1);
}

TEST_F(WorldMapEditorTest, AFailedSaveKeepsTheMarkAndTheCloseQuestion) {
  ScriptedBoxes boxes;
  Command(ID_WM_SAVE);
  ASSERT_EQ(WorldMapChanged(), 0);
  ASSERT_EQ(chmod(HostPath(ProjectPaths[kPathWorldMap]).c_str(), 0444), 0);
  Mouse(WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
  Command(ID_WM_SAVE_CLOSE);
  EXPECT_EQ(WorldMapChanged(), 1);
  EXPECT_TRUE(IsWindow(editor->m_hWnd));  // not closed after the failure
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("WorldMap.dat"), std::string::npos);
  boxes.answers = {IDCANCEL};
  SendMessageA(editor->m_hWnd, WM_CLOSE, 0, 0);
  PumpMessages();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "ワールドマップが変更された可能性があります。\n保存しますか？");
  EXPECT_TRUE(IsWindow(editor->m_hWnd));
  EXPECT_EQ(closed, 0);
}

TEST_F(WorldMapEditorTest, SaveAndCloseClosesWithoutAQuestion) {
  ScriptedBoxes boxes;
  Mouse(WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
  Command(ID_WM_SAVE_CLOSE);
  PumpMessages();
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(IsWindow(editor->m_hWnd));
  cWorldMap saved;
  ASSERT_TRUE(saved.LoadFile(ProjectPaths[kPathWorldMap]));
  EXPECT_TRUE(saved.IsEqual(ProjectWorldMap()));
  EXPECT_TRUE(EditorConfig().m_WndPos[cEditConfig::kWorldMapWindow].m_bValid);
}

// A size change empties the history: Ctrl+Z afterwards must not put back cells of the old size.
TEST_F(WorldMapEditorTest, ASizeChangeEmptiesTheUndoHistory) {
  cWorldMap& world = ProjectWorldMap();
  WorldEdit().m_nSelected = 1;
  WorldEdit().m_nBrushWidth = WorldEdit().m_nBrushHeight = 1;
  WorldEdit().m_Brush[0] = (Cell(0, 0) + 1) % world.m_WorldChips.count();
  Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 0, 0);
  ASSERT_FALSE(MenuGrayed(ID_WM_UNDO));
  const int width = world.m_nWidth - 1, height = world.m_nHeight - 1;
  bool opened = false;
  Later([&] {
    HWND dialog = GetActiveWindow();
    opened = dialog && GetDlgItem(dialog, IDC_WS_WIDTH);
    if (!opened) return;
    SetWindowTextA(GetDlgItem(dialog, IDC_WS_WIDTH), std::to_string(width).c_str());
    SetWindowTextA(GetDlgItem(dialog, IDC_WS_HEIGHT), std::to_string(height).c_str());
    PumpMessages(dialog);
    SendMessageA(GetDlgItem(dialog, IDC_WM_OK), BM_CLICK, 0, 0);
  });
  Command(ID_WM_SETTINGS);
  ASSERT_TRUE(opened);
  ASSERT_EQ(world.m_nWidth, width);
  ASSERT_EQ(world.m_nHeight, height);
  const std::string resized = MapState(world);
  EXPECT_TRUE(MenuGrayed(ID_WM_UNDO));
  EXPECT_FALSE(ButtonEnabled(ID_WM_UNDO));
  Command(ID_WM_KEY_UNDO);
  EXPECT_EQ(world.m_nWidth, width);
  EXPECT_EQ(world.m_nHeight, height);
  EXPECT_EQ(MapState(world), resized);
}

// "Clear all" of the chips or of the events is one undo step.
TEST_F(WorldMapEditorTest, ClearingAllChipsOrAllEventsCanBeUndone) {
  cWorldMap& world = ProjectWorldMap();
  WorldEdit().m_nSelected = 1;
  WorldEdit().m_nBrushWidth = WorldEdit().m_nBrushHeight = 1;
  WorldEdit().m_Brush[0] = 1;
  Mouse(WM_LBUTTONDOWN, 2, 1, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 2, 1);
  world.PutEvent(world.m_EventPalette[0], 3, 1);
  const std::string before = MapState(world);
  ASSERT_EQ(Cell(2, 1), 1);
  for (WORD command : {ID_WM_CLEAR_CHIPS, ID_WM_CLEAR_EVENTS}) {
    SCOPED_TRACE(command);
    ScriptedBoxes boxes;
    boxes.answers = {IDYES};
    Command(command);
    ASSERT_EQ(boxes.texts.size(), 1u);
    if (command == ID_WM_CLEAR_CHIPS) EXPECT_EQ(Cell(2, 1), 0);
    else EXPECT_EQ(world.m_Events.count(), 0);
    EXPECT_NE(MapState(world), before);
    Command(ID_WM_KEY_UNDO);
    EXPECT_EQ(MapState(world), before);
  }
}

// Copy and paste through the map's context-menu commands: with
// automatic numbers the pasted stage page takes the smallest free number, without them it keeps
// the copied one.
TEST_F(WorldMapEditorTest, APastedEventTakesAFreeStageNumberWhileNumbersAreAutomatic) {
  cWorldMap& world = ProjectWorldMap();
  Command(ID_WM_PALETTE_EVENTS);
  ASSERT_EQ(WorldEdit().m_nEditMode, 1);
  world.RemoveEventsAt(0, 0);
  world.RemoveEventsAt(1, 0);
  cWorldEvent source = world.m_EventPalette[0];
  source.m_Pages.resize(1);
  source.m_Pages[0].m_nType = 0;
  source.m_Pages[0].m_nStageNum = world.NextStageNumber(nullptr);
  world.PutEvent(source, 0, 0);
  // The context menu's command for cell (x, y), as the menu opened on that cell sends it.
  auto menuCommand = [this](int x, int y, WORD id) {
    editor->m_MenuCell = MapPos(x, y);
    Command(id);
  };
  for (int automatic : {1, 0}) {
    SCOPED_TRACE(automatic);
    EditorConfig().m_bAutoStageNumber = automatic;
    world.RemoveEventsAt(1, 0);
    const int copied = world.FindEventAt(0, 0)->m_Pages[0].m_nStageNum;
    const int free = world.NextStageNumber(nullptr);
    ASSERT_NE(free, copied);
    menuCommand(0, 0, ID_WM_EVENT_COPY);
    menuCommand(1, 0, ID_WM_EVENT_PASTE);
    const cWorldEvent* pasted = world.FindEventAt(1, 0);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->m_Pages[0].m_nStageNum, automatic ? free : copied);
    EXPECT_EQ(world.FindEventAt(0, 0)->m_Pages[0].m_nStageNum, copied);
  }
}

TEST_F(WorldMapEditorTest, TheChipPaletteSelectsByPositionAndNamesTheChip) {
  DLG_WORLDCHIP& palette = *editor->m_pChipPalette;
  int chips = ProjectWorldMap().m_WorldChips.count();
  palette.SelectAt(32 + 5, 5);
  EXPECT_EQ(WorldEdit().m_nSelected, 1);
  EXPECT_EQ(WorldEdit().m_Brush[0], 1);
  EXPECT_EQ(palette.StatusText(), "2 : " + ProjectWorldMap().m_WorldChips[1].m_strName);
  palette.SelectAt(7 * 32 + 5, ((chips + 7) / 8) * 32 + 5);  // below the chips: none chosen
  EXPECT_EQ(WorldEdit().m_nSelected, 1);
  // A number past the last chip is named by no status and never stamped.
  WorldEdit().m_nSelected = WorldEdit().m_Brush[0] = chips;
  EXPECT_EQ(palette.StatusText(), "");
  int before = Cell(0, 0);
  Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  EXPECT_EQ(Cell(0, 0), before);  // not stamped
}

// A palette shorter than its sheet, scrolled by its bar: a click picks the chip under the mouse.
TEST_F(WorldMapEditorTest, TheScrolledChipPalettePicksTheChipUnderTheClick) {
  cWorldMap& world = ProjectWorldMap();
  const cWorldChip model = world.m_WorldChips[0];
  while (world.m_WorldChips.count() < 8 * 40) {
    cWorldChip chip = model;
    chip.m_strName = "チップ" + std::to_string(world.m_WorldChips.count());
    world.m_WorldChips.push_back(chip);
  }
  Command(ID_WM_PALETTE_EVENTS);
  Command(ID_WM_PALETTE_CHIPS);
  ASSERT_NE(editor->m_pChipPalette, nullptr);
  DLG_WORLDCHIP& palette = *editor->m_pChipPalette;
  QWidget* window = NativeWidget(palette.m_hWnd);
  ASSERT_LT(window->height(), 40 * 32);  // shorter than its sheet
  QScrollBar* bar = nullptr;
  for (QScrollBar* candidate : window->findChildren<QScrollBar*>())
    if (candidate->orientation() == Qt::Vertical && candidate->isVisible()) bar = candidate;
  ASSERT_NE(bar, nullptr);
  for (int step = 0; step < 5; ++step) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  PumpMessages();
  ASSERT_EQ(palette.m_nTopRow, 5);
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(3 * 32 + 5, 2 * 32 + 5));
  PumpMessages();
  EXPECT_EQ(WorldEdit().m_nSelected, (5 + 2) * 8 + 3);
  EXPECT_EQ(palette.StatusText(), "60 : チップ59");
}

// Either palette's close box hides it and leaves the editor open; the パレット変更 item shows the
// same window again.
TEST_F(WorldMapEditorTest, APaletteClosedByItsCloseBoxComesBackFromTheMenu) {
  for (WORD command : {WORD(ID_WM_PALETTE_CHIPS), WORD(ID_WM_PALETTE_EVENTS)}) {
    SCOPED_TRACE(command);
    SendMessageA(editor->m_hWnd, WM_COMMAND, command, 0);
    PumpMessages();
    auto palette = [&]() -> HWND {
      DLG_CLASS* open = command == ID_WM_PALETTE_CHIPS ? static_cast<DLG_CLASS*>(editor->m_pChipPalette)
                                                        : static_cast<DLG_CLASS*>(editor->m_pEventPalette);
      return open ? open->m_hWnd : nullptr;
    };
    HWND window = palette();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsWindowVisible(window));
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindowVisible(editor->m_hWnd));
    SendMessageA(editor->m_hWnd, WM_COMMAND, command, 0);
    PumpMessages();
    EXPECT_EQ(palette(), window);
    EXPECT_TRUE(IsWindowVisible(window));
  }
}

TEST_F(WorldMapEditorTest, SpaceSwitchesToEventsAndAClickPlacesTheTemplateWithAFreeStageNumber) {
  EditorConfig().m_bWorldEventEditPlaced = 0;
  EditorConfig().m_bWorldEventEditOnPut = 0;
  EditorConfig().m_bAutoStageNumber = 1;
  cWorldMap& world = ProjectWorldMap();
  world.m_EventPalette[0].m_Pages[0].m_nType = 0;
  world.m_EventPalette[0].m_Pages[0].m_nStageNum = 500;
  SendMessageA(editor->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  PumpMessages();
  ASSERT_NE(editor->m_pEventPalette, nullptr);
  EXPECT_EQ(editor->m_pChipPalette, nullptr);
  EXPECT_EQ(GetMenuState(GetMenu(editor->m_hWnd), ID_WM_PALETTE_EVENTS, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  ASSERT_EQ(WorldEdit().m_nSelected, 0);
  int expected = world.NextStageNumber(nullptr);
  int count = world.m_Events.count();
  Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  ASSERT_EQ(world.m_Events.count(), count + 1);
  EXPECT_EQ(world.FindEventAt(0, 0)->m_Pages[0].m_nStageNum, expected);
  EXPECT_EQ(WorldEdit().m_UndoCells.count(), 1);
}

TEST_F(WorldMapEditorTest, CancellingTheEditorOpenedBeforePlacingLeavesTheMapAndTheHistory) {
  EditorConfig().m_bWorldEventEditPlaced = 0;
  EditorConfig().m_bWorldEventEditOnPut = 1;
  Command(ID_WM_PALETTE_EVENTS);
  cWorldMap before = ProjectWorldMap();
  bool opened = false;
  Later([&opened] {
    HWND dialog = GetActiveWindow();
    opened = dialog && GetDlgItem(dialog, IDC_WE_PAGES);
    if (opened) SendMessageA(GetDlgItem(dialog, IDC_WM_CANCEL), BM_CLICK, 0, 0);
  });
  Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(ProjectWorldMap().m_Events.count() == before.m_Events.count());
  EXPECT_TRUE(WorldEdit().m_UndoCells.empty());
}

// The smallest rectangle holding every pixel of `colour`; empty when there is none.
QRect BoxOf(const QImage& image, QRgb colour) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
  return box;
}

// An event placed by a click whose editor opens on the put (a modal dialog that disables the
// other windows meanwhile): the button's release at the same spot keeps the cursor on the
// event's cell, and the picture shows the cursor frame around that cell and the event's icon
// inside it.
TEST_F(WorldMapEditorTest, TheCursorFrameStandsOnTheEventPlacedThroughItsEditor) {
  EditorConfig().m_bWorldEventEditPlaced = 0;
  EditorConfig().m_bWorldEventEditOnPut = 1;
  Command(ID_WM_PALETTE_EVENTS);
  cWorldMap& world = ProjectWorldMap();
  const int cellX = 2, cellY = 1;
  world.RemoveEventsAt(cellX, cellY);
  // The cell's centre where the picture shows it, in the editor's client coordinates.
  RECT picture{};
  GetWindowRect(editor->m_Picture.m_hWnd, &picture);
  POINT origin{picture.left, picture.top};
  ScreenToClient(editor->m_hWnd, &origin);
  int px = (cellX - editor->m_Scroll.x) * 32, py = (cellY - editor->m_Scroll.y) * 32;
  LPARAM at = MAKELPARAM(origin.x + px + 16, origin.y + py + 16);
  bool opened = false;
  Later([&opened] {
    HWND dialog = GetActiveWindow();
    opened = dialog && GetDlgItem(dialog, IDC_WE_PAGES);
    if (opened) SendMessageA(GetDlgItem(dialog, IDC_WM_OK), BM_CLICK, 0, 0);
  });
  SendMessageA(editor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PumpMessages();
  SendMessageA(editor->m_hWnd, WM_LBUTTONUP, 0, at);
  PumpMessages();
  ASSERT_TRUE(opened);
  ASSERT_NE(world.FindEventAt(cellX, cellY), nullptr);
  EXPECT_EQ(editor->m_Cursor.x, cellX);
  EXPECT_EQ(editor->m_Cursor.y, cellY);
  editor->OnPaint();
  SaveWindowPng(editor->m_hWnd, "worldmap_frame_on_event.png");
  // The view as the window shows it (the window's picture holds its menu bar as well).
  QWidget* window = NativeWidget(editor->m_hWnd);
  QPoint view = NativeWidget(editor->m_Picture.m_hWnd)->mapTo(window, QPoint(0, 0));
  QImage shot = window->grab().toImage().copy(view.x(), view.y(), editor->m_Back.m_nWidth, editor->m_Back.m_nHeight);
  // The two-pixel frame runs along the cell's edges; the icon sits in the cell's top right.
  EXPECT_EQ(BoxOf(shot, qRgb(128, 0, 255)), QRect(QPoint(px - 1, py - 1), QPoint(px + 32, py + 32)));
  EXPECT_FALSE(BoxOf(shot.copy(px, py, 32, 32), qRgb(255, 255, 0)).isEmpty());
}

class WorldEventPaletteTest : public WorldMapEditorTest {
 protected:
  void SetUp() override {
    WorldMapEditorTest::SetUp();
    if (HasFatalFailure()) return;
    Command(ID_WM_PALETTE_EVENTS);
    ASSERT_NE(editor->m_pEventPalette, nullptr);
    palette = editor->m_pEventPalette;
    list = GetDlgItem(palette->m_hWnd, IDC_WP_LIST);
    WorldMapChanged() = 0;
  }
  void PaletteCommand(WORD id, WORD code = BN_CLICKED) {
    SendMessageA(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), 0);
    PumpMessages();
  }
  void SelectRow(int row) {
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    PaletteCommand(IDC_WP_LIST, LBN_SELCHANGE);
  }
  // Answers the world-event editor that the next command opens with OK or cancel.
  static void AnswerEditor(WORD button, bool* opened) {
    Later([button, opened] {
      HWND dialog = GetActiveWindow();
      *opened = dialog && GetDlgItem(dialog, IDC_WE_PAGES);
      if (*opened) SendMessageA(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
    });
  }
  DLG_WORLDEVENT* palette = nullptr;
  HWND list = nullptr;
};

TEST_F(WorldEventPaletteTest, TheTerminatorRowSelectsNoTemplate) {
  int templates = ProjectWorldMap().m_EventPalette.count();
  SelectRow(0);
  SaveWindowPng(palette->m_hWnd, "world_event_palette.png");
  EXPECT_EQ(WorldEdit().m_nSelected, 0);
  EXPECT_EQ(WorldEdit().m_nBrushWidth, 1);
  SelectRow(templates);  // the terminator row
  EXPECT_EQ(WorldEdit().m_nSelected, -1);
  EXPECT_EQ(WorldEdit().m_nBrushWidth, 0);
  EXPECT_EQ(WorldEdit().m_nBrushHeight, 0);
  EXPECT_EQ(WorldMapChanged(), 0);  // selecting changes nothing
}

TEST_F(WorldEventPaletteTest, InsertKeepsTheTemplateOnOkAndMarksTheMapAndCancelRemovesIt) {
  int templates = ProjectWorldMap().m_EventPalette.count();
  bool opened = false;
  SelectRow(0);
  AnswerEditor(IDC_WM_CANCEL, &opened);
  PaletteCommand(IDC_WP_INSERT);
  EXPECT_TRUE(opened);
  EXPECT_EQ(ProjectWorldMap().m_EventPalette.count(), templates);
  EXPECT_EQ(WorldMapChanged(), 0);
  AnswerEditor(IDC_WM_OK, &opened);
  PaletteCommand(IDC_WP_INSERT);
  EXPECT_TRUE(opened);
  ASSERT_EQ(ProjectWorldMap().m_EventPalette.count(), templates + 1);
  EXPECT_EQ(ProjectWorldMap().m_EventPalette[0].m_Pages.count(), 1);  // a new default template first
  EXPECT_EQ(WorldMapChanged(), 1);
}

TEST_F(WorldEventPaletteTest, CopyingATemplateMakesItTheMapsCopiedEvent) {
  ProjectWorldMap().m_EventPalette[0].m_strName = "村";
  palette->Refresh();
  SelectRow(0);
  SetFocus(list);
  PumpMessages();
  WorldEdit().m_bHasClipboard = 0;
  PaletteCommand(ID_LIST_MENU_COPY, 0);
  EXPECT_EQ(WorldEdit().m_bHasClipboard, 1);
  EXPECT_EQ(WorldEdit().m_Clipboard.m_strName, "村");
  EXPECT_EQ(WorldMapChanged(), 0);
}

// A right click released over a template row selects that row and opens the list's menu; its
// "削除" removes that template (not the one selected before) and marks the map changed.
TEST_F(WorldEventPaletteTest, ARightClickOnARowOpensTheListsMenuForThatRow) {
  VECTOR_CLASS<cWorldEvent>& templates = ProjectWorldMap().m_EventPalette;
  ASSERT_GE(templates.count(), 1);
  while (templates.count() < 3) templates.push_back(templates[0]);
  templates[0].m_strName = "村";
  templates[1].m_strName = "砦";
  palette->Refresh();
  const int count = templates.count();
  SelectRow(0);
  // Five presses pass the separators to "削除".
  EXPECT_EQ(RightClickRow(list, 1, palette->m_hWnd, palette->m_hWnd, 5), 1);
  ASSERT_EQ(templates.count(), count - 1);
  EXPECT_EQ(templates[0].m_strName, "村");
  EXPECT_NE(templates[1].m_strName, "砦");
  EXPECT_EQ(WorldMapChanged(), 1);
}

// The main window's "ワールドマップ(&W)" opens the editor with the other windows hidden, and
// closing the editor shows them again.
TEST_F(EditorProjectTest, TheMainWindowsWorldMapCommandOpensTheEditorAndGetsItsWindowsBack) {
  InstallWindowSurfaces();
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  WND_MANAGER registry;
  auto* main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  PumpMessages();
  SendMessageA(main->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_WORLD_MAP, 0), 0);
  PumpMessages();
  ASSERT_NE(main->m_pWorldMap, nullptr);
  HWND world = main->m_pWorldMap->m_hWnd;
  EXPECT_TRUE(IsWindowVisible(world));
  EXPECT_FALSE(IsWindowVisible(main->m_hWnd));
  EXPECT_EQ(nEditMode, kEditModeWorldMap);
  // The frame window hides and shows the editor with its palette as one set.
  const WindowSetHooks& hooks = GetWindowSetHooks(kEditModeWorldMap);
  ASSERT_TRUE(hooks.show && hooks.ready);
  EXPECT_TRUE(hooks.ready());
  HWND palette = main->m_pWorldMap->m_pChipPalette->m_hWnd;
  hooks.show(false);
  EXPECT_FALSE(IsWindowVisible(world));
  EXPECT_FALSE(IsWindowVisible(palette));
  hooks.show(true);
  EXPECT_TRUE(IsWindowVisible(palette));
  SendMessageA(world, WM_COMMAND, MAKEWPARAM(ID_WM_SAVE_CLOSE, 0), 0);
  PumpMessages();
  EXPECT_FALSE(IsWindow(world));
  EXPECT_TRUE(IsWindowVisible(main->m_hWnd));
  EXPECT_TRUE(IsWindowEnabled(main->m_hWnd));
  EXPECT_EQ(nEditMode, kEditModeStage);
  EXPECT_FALSE(GetWindowSetHooks(kEditModeWorldMap).show);
  DestroyWindow(main->m_hWnd);
  delete main;
  PumpMessages();
}

// Opened for the first time (no stored place), the world-event palette stands just right of the
// main window, 10 pixels below its top, not beside the program's frame, which lies off the desktop.
TEST_F(EditorProjectTest, TheWorldEventPaletteFirstOpensBesideTheMainWindow) {
  InstallWindowSurfaces();
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  EditorConfig().m_WndPos[cEditConfig::kWorldEventPalette].m_bValid = 0;
  HWND frame = CreateWindowExA(0, kDialogClass, "", WS_OVERLAPPED, 9999, 9999, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetMainWindowHandle(frame);
  WND_MANAGER registry;
  auto* main = new DLG_MAIN(nullptr, &registry, EventPalette());
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  MoveWindow(main->m_hWnd, 40, 30, 500, 400, TRUE);
  PumpMessages();
  SendMessageA(main->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_WORLD_MAP, 0), 0);
  PumpMessages();
  ASSERT_NE(main->m_pWorldMap, nullptr);
  main->m_pWorldMap->ShowEventPalette();
  PumpMessages();
  ASSERT_NE(main->m_pWorldMap->m_pEventPalette, nullptr);
  RECT mainRect{}, placed{};
  GetWindowRect(main->m_hWnd, &mainRect);
  GetWindowRect(main->m_pWorldMap->m_pEventPalette->m_hWnd, &placed);
  EXPECT_EQ(placed.left, mainRect.right);
  EXPECT_EQ(placed.top, mainRect.top + 10);
  SendMessageA(main->m_pWorldMap->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_WM_SAVE_CLOSE, 0), 0);
  PumpMessages();
  SetMainWindowHandle(nullptr);
  DestroyWindow(frame);
  DestroyWindow(main->m_hWnd);
  delete main;
  PumpMessages();
}

// The world-map chip palette opens where the stage palettes open: at its stored place when that
// is mostly on the work area (1024 x 768 here), otherwise beside the world-map editor, which
// moves left when both do not fit; neither then covers the other.
TEST_F(EditorProjectTest, TheWorldChipPaletteOpensBesideTheEditorOrWhereItWasLeft) {
  InstallWindowSurfaces();
  RegisterListCommandResources();
  RegisterWorldMapDialogs();
  const struct {
    const char* what;
    bool stored;
    POINT at;
    bool kept;
    POINT want;  // where a kept palette stands
    SIZE size{280, 300};  // the stored size
  } cases[] = {
      {"no stored place", false, {}, false, {}},
      {"stored mostly past the right edge", true, {1000, 100}, false, {}},
      {"stored partly past the right edge", true, {850, 100}, true, {850, 100}},
      {"stored above the screen, moved down to y = 8", true, {100, -400}, true, {100, 8}},
      // A placement of no size is none, though its corner lies on the screen.
      {"stored with no size", true, {100, 100}, false, {}, {0, 0}},
      {"stored with no width", true, {100, 100}, false, {}, {0, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The editor at a stored place from which the palette at its right would leave the screen.
    EditorConfig().m_WndPos[cEditConfig::kWorldMapWindow].Set(300, 20, 641, 481);
    cWndPosInfo& chips = EditorConfig().m_WndPos[cEditConfig::kWorldChipPalette];
    chips.m_bValid = 0;
    if (c.stored) chips.Set(c.at.x, c.at.y, c.size.cx, c.size.cy);
    WND_MANAGER registry;
    DLG_WORLDMAP* editor = nullptr;
    ASSERT_NE(OpenWorldMapEditor(nullptr, &registry, editor, [] {}), nullptr);
    PumpMessages();
    ASSERT_NE(editor->m_pChipPalette, nullptr);
    RECT work{}, map{}, palette{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(editor->m_hWnd, &map);
    GetWindowRect(editor->m_pChipPalette->m_hWnd, &palette);
    if (c.kept) {
      EXPECT_EQ(palette.left, c.want.x);
      EXPECT_EQ(palette.top, c.want.y);
    } else {
      EXPECT_EQ(palette.left, map.right) << "the palette stands right of the editor";
      EXPECT_EQ(palette.top, map.top + 10);
      EXPECT_LE(palette.right, work.right);
      EXPECT_GE(map.left, work.left);
      EXPECT_EQ(editor->m_nViewW, 640) << "the editor keeps its width where it need not narrow";
    }
    DestroyWindow(editor->m_hWnd);
    delete editor;
    PumpMessages();
  }
}

}  // namespace
