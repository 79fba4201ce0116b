/*
 * Paints the editor's shared pictures once per suite, then gives each test a small project with a
 * main window open on it. The project, the stage and the edit state are reached through global
 * accessors, so SetUp fills them before it creates the window, and TearDown deletes the window
 * before it puts the saved context back. Mouse and command helpers send their messages straight to
 * that window, while the chip helpers read and write the stage's array directly.
 */
#include "tests/editor/stage/stage_window_fixture.h"

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/shell/editor_data.h"
#include "editor/stage/STAGE_EDIT.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "shared/records/cClass.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "platform/ui/QtWindowBackend.h"
#include "tests/editor/framework/dialog_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/image_files.h"

#include <QTest>
#include <QWidget>

#include <filesystem>

namespace {

// LoadPicture must come first, as it provides the pixel memory written below. Rows are
// bmWidthBytes apart and pixels are stored blue, green, red, so 0x2060C0 becomes the bytes C0 60
// 20.
void PaintSurface(DIB_CLASS& surface, int width, int height, bool mask,
                  const std::function<std::uint32_t(int, int)>& colour) {
  PIC_LOAD_INFO request;
  request.strFile = "E";
  request.nWidth = width;
  request.nHeight = height;
  request.bMask = mask ? 1 : 0;
  ASSERT_TRUE(surface.LoadPicture(request));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = colour(x, y);
      BYTE* p = surface.m_pBits + surface.m_Info.bmWidthBytes * y + 3 * x;
      p[0] = c & 0xFF, p[1] = (c >> 8) & 0xFF, p[2] = (c >> 16) & 0xFF;
      if (mask) {
        BYTE* m = surface.m_pMaskBits + surface.m_Info.bmWidthBytes * y + 3 * x;
        // Colour 0 marks a transparent pixel: its mask is white, and the mask of any other colour
        // is black.
        m[0] = m[1] = m[2] = c == 0 ? 0xFF : 0;
      }
    }
}

}  // namespace

// Numbers outside the six terrains give black, so cells 6 to 15 of the 16-cell sheet stay black.
std::uint32_t ChipColour(int n) {
  static const std::uint32_t colours[kFixtureLands] = {0x208020, 0x2060C0, 0xC0A040, 0x806040, 0x909090, 0x40C0C0};
  return n >= 0 && n < kFixtureLands ? colours[n] : 0;
}

// Installs itself and keeps the backend it replaced. Nested boxes must therefore be destroyed in
// reverse order, or an outdated backend is put back.
ScriptedBoxes::ScriptedBoxes() : m_previous(SetMessageBoxBackend(this)) {}
ScriptedBoxes::~ScriptedBoxes() { SetMessageBoxBackend(m_previous); }

// A queued 0 is returned as it stands; only in `answer` does 0 stand for the box's default.
int ScriptedBoxes::Show(HWND, const std::string& text, const std::string&, UINT type) {
  texts.push_back(text);
  if (!answers.empty()) {
    int next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
  return answer ? answer : DefaultBoxAnswer(type);
}

void StageWindow::SetUpTestSuite() {
  EnsureUiLayer();
  InstallWindowSurfaces();
  DLG_CLASS::SetScrollBarIds(1196, 1197);
  // Map chips: cell n of the sheet (eight to a row) in colour n.
  PaintSurface(EditorPicture(0), 256, 64, false, [](int x, int y) { return ChipColour((y / 32) * 8 + x / 32); });
  // Map characters: graphic 0's map cell at (32, 0), red with a transparent (black) corner.
  PaintSurface(EditorPicture(1), 64, 640, true, [](int x, int y) {
    return x >= 32 && y < 32 && !(x == 32 && y == 0) ? 0xE02020u : 0u;
  });
  // Accessories: the start-group mark at (0, 64), orange; the group-cell mark at (64, 64), sky blue.
  PaintSurface(EditorPicture(31), 96, 96, true, [](int x, int y) {
    if (y < 64) return 0u;
    return x < 32 ? 0xFF8000u : x >= 64 ? kGroupMarkColour : 0u;
  });
}

void StageWindow::SetUp() {
  // Taken before anything below changes the project, since TearDown restores this copy.
  savedContext = CurrentProject();
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "data" / "stg");
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "e_data");
  // The tool-bar strips: one grey 16 x 15 picture per button.
  std::filesystem::create_directories(std::filesystem::path(folder.path()) / "e_image");
  for (auto [file, count] : {std::pair<const char*, int>{"ToolBar_Palette.bmp", 3}, {"ToolBar_TestPlay.bmp", 1},
                             {"ToolBar_Pen.bmp", 4}})
    folder.WriteBytes(std::string("e_image/") + file,
                      MakeBmp(16 * count, 15, 24, std::vector<std::uint32_t>(16 * count * 15, 0xFF808080u)));
  // Clearing before resizing gives new default entries instead of keeping those of an earlier
  // test.
  LandList().clear();
  LandList().resize(kFixtureLands);
  for (int i = 0; i < kFixtureLands; ++i) {
    // Terrain i uses cell i, so a test can expect ChipColour(i) where that terrain is drawn.
    LandList()[static_cast<std::size_t>(i)].m_nChip = i;
    LandList()[static_cast<std::size_t>(i)].m_strName = "地形" + std::to_string(i);
  }
  ClassList().clear();
  ClassList().resize(2);
  EnemyList().clear();
  EnemyList().resize(2);
  // Enemy 1 leads to class 1 and so to map graphic 0, the one painted in picture 1. Entry 0 of
  // both lists keeps its defaults.
  EnemyList()[1].m_nClass = 1;
  ClassList()[1].m_nGraphic = 0;
  RefreshProjectContext();
  EditorConfig().ResetToDefault();
  cStage& stage = ProjectStage();
  stage.ResetToDefault();
  stage.ResizeMap(8, 6);
  stage.ClearChips();
  // Replaces whatever an earlier test left in the edit state, so the open flag has to be set after
  // it.
  StageEdit() = STAGE_EDIT();
  StageEdit().m_bStageOpen = 1;
  // `dialogAnswer` is read when a dialog is requested, so a test may set it at any time before
  // that. Left empty, it answers with no paths.
  SetFileDialogResponder([this](const FileDialogRequest& request) {
    dialogs.push_back(request);
    FileDialogAnswer answer;
    answer.hostPaths = dialogAnswer;
    return answer;
  });
  main = new DLG_MAIN(nullptr, &registry, palette);
  ASSERT_EQ(main->CreateModeless(0, true), 1);
  PumpMessages();
  SetActiveWindow(main->m_hWnd);
  main->SetPaletteMode(kPaletteChips);
  PumpMessages();
  // Activated again so that the test starts with the main window active, whatever the palette
  // change did.
  SetActiveWindow(main->m_hWnd);
}

// The window goes first, while the registry and palette it was given still exist. The responder
// holds `this` and must be removed before the fixture is destroyed.
void StageWindow::TearDown() {
  delete main;
  PumpMessages();
  SetFileDialogResponder(nullptr);
  CurrentProject() = savedContext;
}

// Cells are 32 pixels wide and high, and 16 reaches the centre. With scroll (1, 0) and view offset
// (10, 20), cell (3, 2) gives (2 * 32 + 16 + 10, 2 * 32 + 16 + 20) = (90, 100).
LPARAM StageWindow::CellPoint(int x, int y) const {
  return MAKELPARAM((x - main->m_nScrollX) * 32 + 16 + main->m_nViewX, (y - main->m_nScrollY) * 32 + 16 + main->m_nViewY);
}

void StageWindow::Mouse(UINT message, WPARAM keys, int x, int y) {
  SendMessageA(main->m_hWnd, message, keys, CellPoint(x, y));
}

// The only move message is at `to`, so cells between the ends get none. The release carries no
// button flag, as the button is already up by then.
void StageWindow::LeftDrag(MapPos from, MapPos to) {
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, from.x, from.y);
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, to.x, to.y);
  Mouse(WM_LBUTTONUP, 0, to.x, to.y);
}

void StageWindow::RightDrag(MapPos from, MapPos to) {
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, from.x, from.y);
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, to.x, to.y);
  Mouse(WM_RBUTTONUP, 0, to.x, to.y);
}

void StageWindow::Command(WORD id) { SendMessageA(main->m_hWnd, WM_COMMAND, id, 0); }

void StageWindow::Key(int qtKey, bool control) {
  QTest::keyClick(NativeWidget(main->m_hWnd), static_cast<Qt::Key>(qtKey),
                  control ? Qt::ControlModifier : Qt::NoModifier);
  ServeThroughRegistry(registry);
}

// A row takes 1 << m_nShift entries, which can be more than the map's width. With a shift of 3,
// cell (2, 5) is entry 2 + 40 = 42. Nothing checks the range, so x and y must lie on the map.
int StageWindow::Chip(int x, int y) const {
  const cStage& stage = ProjectStage();
  return stage.m_Chips[static_cast<std::size_t>(x + (y << stage.m_nShift))];
}

// Changes only the stage's data; the window is sent no message about it.
void StageWindow::SetChip(int x, int y, int chip) {
  cStage& stage = ProjectStage();
  stage.m_Chips[static_cast<std::size_t>(x + (y << stage.m_nShift))] = chip;
}

// Both ends are included: from 1 to 4 gives four chips, and `from` above `to` gives an empty row.
std::vector<int> StageWindow::Row(int y, int from, int to) const {
  std::vector<int> row;
  for (int x = from; x <= to; ++x) row.push_back(Chip(x, y));
  return row;
}
