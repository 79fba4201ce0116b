// The world-event editor and the world-map settings, modal and offscreen: what a page's kind
// enables, the road and wall rule, OK writing the event and cancel leaving it by bytes, the
// graphic choices of the world-event picture, and the settings' clamps and resize on OK.
// Designer paths are taken only inside the project folder. Screenshots of both dialogs go to
// test_output/ in the build tree.

#include "editor/framework/DIB_CLASS.h"
#include "editor/framework/editor_pictures.h"
#include "editor/framework/project_relative_path.h"
#include "editor/shell/editor_images.h"
#include "editor/worldmap/DLG_WORLDEVENT_SET.h"
#include "editor/worldmap/DLG_WORLDMAP_SET.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/records/cWorldMap.h"
#include "shared/util/path_util.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/worldmap/window_shot.h"
#include "tests/editor/worldmap/world_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The helpers below find their controls through this handle, so they work only inside the steps of
// a running dialog, after the handle has been set.
HWND g_open = nullptr;  // the dialog under test, while it runs
HWND Dialog() { return g_open; }
HWND Item(WORD id) { return GetDlgItem(Dialog(), id); }
bool Enabled(WORD id) { return IsWindowEnabled(Item(id)) != FALSE; }

std::string Text(WORD id) {
  // The buffer starts zeroed, so a control that cannot be read gives an empty string. Text beyond
  // 299 bytes is cut.
  char text[300] = {};
  GetWindowTextA(Item(id), text, sizeof text);
  return text;
}

// CB_SETCURSEL does not notify the parent, unlike a choice made by the user, so CBN_SELCHANGE is
// sent by hand. Without it the dialog would never react to the new kind or variable. The pump then
// lets queued work finish before the caller checks anything.
void Choose(WORD combo, int index) {
  SendMessageA(Item(combo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(combo)));
  PumpMessages(Dialog());
}

void Type(WORD edit, const char* text) {
  SetWindowTextA(Item(edit), text);
  PumpMessages(Dialog());
}

void Click(WORD button) {
  SendMessageA(Item(button), BM_CLICK, 0, 0);
  PumpMessages(Dialog());
}

// The record as its file holds it.
std::string Bytes(cSerial& record, const TempFolder& folder, const char* name) {
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns a string.
  EXPECT_TRUE(record.SaveFile(name));
  return folder.ReadBytes(name);
}

// A dialog that the steps left open is a failure, not a hang.
void CloseIfLeftOpen() {
  // The handle is copied because the check runs later from the queue. A dialog that closed
  // normally fails the window test and is skipped; otherwise EndDialog with 0 lets DoModal return,
  // so the test run goes on.
  HWND dialog = g_open;
  AfterQueue([dialog] {
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return;
    ADD_FAILURE() << "the dialog is still open";
    EndDialog(dialog, 0);
  });
}

class WorldDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    RegisterListCommandResources();
    RegisterWorldMapDialogs();
    // A world-event picture of three rows: column 0 red, column 1 (the cleared look) blue.
    DIB_CLASS& sheet = EditorPicture(IMG_WORLD_EVENT);
    // At 32 pixels a cell this is two columns by three rows, which is where the three graphic
    // choices come from (96 / 32 = 3).
    ASSERT_TRUE(sheet.Create(64, 96, 24, 0));
    sheet.Clear(RGB(255, 0, 0));
    // Painted after Clear, which would otherwise cover the second column in red again.
    sheet.FillRows(32, 64, 96, RGB(0, 0, 255));
    gvals.resize(kGValInfoCount);
    gvals[3].m_strName = "難易度";
    event = WorldEventOf(0, 12, "城");
    event.m_Pages[0].m_strStageName = "王都";
    event.m_Pages[0].m_strStageFile = "data\\stg\\castle.stg2";
    // Growing to two pages keeps page 0 with its number 12. The second page gets 13, so tests can
    // tell the pages apart and see when one moves.
    event.m_Pages.resize(2);
    event.m_Pages[1].m_nStageNum = 13;
  }
  void TearDown() override { PumpMessages(); }

  // Runs the editor modally and returns its answer. DoModal blocks, so the steps are queued first
  // with Later and run from inside the modal loop. The lambda may capture locals by reference
  // because they outlive that call.
  int RunEventEditor(const std::function<void()>& steps) {
    WORLDEVENT_SET_PARAM param;
    param.lpEvent = &event;
    param.lpGVals = &gvals;
    // Counts the calls made before the event is overwritten: one after OK, none after cancel.
    param.beforeStore = [this] { ++snapshots; };
    DLG_WORLDEVENT_SET dialog(nullptr, &registry, param);
    current = &dialog;
    bool ran = false;
    Later([&] {
      ran = true;
      g_open = dialog.m_hWnd;
      steps();
      CloseIfLeftOpen();
    });
    int answer = dialog.DoModal(0);
    // If the queued steps never ran, their expectations would be skipped silently and the test
    // could pass without checking anything.
    EXPECT_TRUE(ran);
    return answer;
  }

  WND_MANAGER registry;
  VECTOR_CLASS<cGValInfo> gvals;
  cWorldEvent event;
  int snapshots = 0;
  // Points at a local of RunEventEditor, so it may be used only from within the steps.
  DLG_WORLDEVENT_SET* current = nullptr;
};

// The preview's centre pixel as 0xRRGGBB (the back buffer holds bottom-up B, G, R, A rows).
unsigned PreviewCentre(const DLG_WORLDEVENT_SET& dialog) {
  const CTRL_PICTURE_CLASS& p = dialog.m_Preview;
  const BYTE* bits = p.GetBackBits();
  // A real colour has a zero top byte, so this value can match none of them and a missing buffer
  // fails the comparison.
  if (!bits) return 0xFFFFFFFFu;
  // Rows are stored bottom-up, so row 16 from the top is row height - 1 - 16 in memory. For a 32 x
  // 32 buffer that is row 15, and the pixel starts at byte (15 * 32 + 16) * 4 = 1984.
  const BYTE* px = bits + ((p.GetBackHeight() - 1 - 16) * p.GetBackWidth() + 16) * 4;
  return (unsigned(px[2]) << 16) | (unsigned(px[1]) << 8) | px[0];
}

TEST_F(WorldDialogTest, ARoadPageLosesItsStageNumberAndStageControlsAndOkWritesTheEvent) {
  int answer = RunEventEditor([this] {
    EXPECT_EQ(Text(IDC_WE_NAME), "城");
    EXPECT_EQ(Text(IDC_WE_STAGE), "12");
    EXPECT_EQ(PreviewCentre(*current), 0xFF0000u);  // a numbered stage: the open look
    EXPECT_TRUE(Enabled(IDC_WE_STAGE));
    EXPECT_FALSE(Enabled(IDC_WE_VAR_VAR));  // variation off
    // The new kind resets the number from 12 to 0, and the preview follows the number, turning
    // from red to blue.
    Choose(IDC_WE_KIND, 1);
    EXPECT_EQ(Text(IDC_WE_STAGE), "0");
    EXPECT_EQ(PreviewCentre(*current), 0x0000FFu);  // stage number 0: the cleared look
    for (WORD id : {IDC_WE_STAGE, IDC_WE_STAGE_NAME, IDC_WE_STAGE_FILE, IDC_WE_STAGE_BROWSE, IDC_WE_VARIATION,
                    IDC_WE_PASSABLE, IDC_WE_REPLAY, IDC_WE_AFTER_CLEAR})
      EXPECT_FALSE(Enabled(id)) << id;
    Choose(IDC_WE_KIND, 0);  // back to a stage: the number stays 0
    EXPECT_TRUE(Enabled(IDC_WE_STAGE));
    EXPECT_EQ(Text(IDC_WE_STAGE), "0");
    // The combo index is what the page stores as its type, so this choice must come back as
    // m_nType 2.
    Choose(IDC_WE_KIND, 2);
    Click(IDC_WM_OK);
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(snapshots, 1);
  ASSERT_EQ(event.m_Pages.count(), 2);
  EXPECT_EQ(event.m_Pages[0].m_nType, 2);
  EXPECT_EQ(event.m_Pages[0].m_nStageNum, 0);
  EXPECT_EQ(event.m_Pages[0].m_strStageName, "王都");  // kept, only disabled
  EXPECT_EQ(event.m_Pages[1].m_nStageNum, 13);
}

TEST_F(WorldDialogTest, CancelLeavesTheEventAsItWas) {
  TempFolder folder;
  std::string before = Bytes(event, folder, "before.dat");
  // The name, the kind and the page count are all changed before cancelling, so an editor that
  // wrote straight into the event would be caught by the byte comparison.
  int answer = RunEventEditor([] {
    Type(IDC_WE_NAME, "砦");
    Choose(IDC_WE_KIND, 1);
    Click(IDC_WE_INSERT);
    Click(IDC_WM_CANCEL);
  });
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(snapshots, 0);
  EXPECT_EQ(Bytes(event, folder, "after.dat"), before);
  EXPECT_EQ(event.m_strName, "城");
}

TEST_F(WorldDialogTest, ChoicesComeFromThePictureAndTheCommonVariables) {
  RunEventEditor([] {
    HWND graphics = Item(IDC_WE_GRAPHIC);
    // A failed ASSERT leaves only this lambda; CloseIfLeftOpen still runs afterwards and ends the
    // dialog.
    ASSERT_EQ(SendMessageA(graphics, CB_GETCOUNT, 0, 0), 3);  // 96 pixels high: "1" to "3"
    char text[64] = {};
    SendMessageA(graphics, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "3");
    HWND cond = Item(IDC_WE_COND_VAR);
    SendMessageA(cond, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "コモン変数条件なし");
    char named[64] = {};
    // The list index equals the variable number, with entry 0 given to "no condition". Variable 3
    // is therefore at index 3, shown with its number padded to three digits.
    SendMessageA(cond, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(named));
    EXPECT_STREQ(named, "003 難易度");
    EXPECT_FALSE(Enabled(IDC_WE_COND_VALUE));
    EXPECT_FALSE(Enabled(IDC_WE_COND_COMPARE));
    Choose(IDC_WE_COND_VAR, 3);
    EXPECT_TRUE(Enabled(IDC_WE_COND_VALUE));
    EXPECT_TRUE(Enabled(IDC_WE_COND_COMPARE));
    // BM_SETCHECK changes the box without telling the dialog, so BN_CLICKED is sent separately to
    // have the variation controls enabled.
    SendMessageA(Item(IDC_WE_VARIATION), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDC_WE_VARIATION, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDC_WE_VARIATION)));
    PumpMessages(Dialog());
    EXPECT_TRUE(Enabled(IDC_WE_VAR_VAR));
    // Taken before OK, which closes the window.
    SaveWindowPng(Dialog(), "world_event_editor.png");
    Click(IDC_WM_OK);
  });
  EXPECT_EQ(event.m_Pages[0].m_nGVal, 3);
  EXPECT_EQ(event.m_Pages[0].m_bVariation, 1);
}

TEST_F(WorldDialogTest, InsertingAPageAddsADefaultPageBeforeTheSelectedOne) {
  RunEventEditor([] {
    Click(IDC_WE_INSERT);
    // The first page was selected, so the new one takes index 0 and becomes the page shown. The
    // numbers go from 12, 13 to 0, 12, 13.
    EXPECT_EQ(Text(IDC_WE_STAGE), "0");
    Click(IDC_WM_OK);
  });
  ASSERT_EQ(event.m_Pages.count(), 3);
  EXPECT_EQ(event.m_Pages[0].m_nStageNum, 0);
  EXPECT_EQ(event.m_Pages[1].m_nStageNum, 12);
  EXPECT_EQ(event.m_Pages[2].m_nStageNum, 13);
}

TEST_F(WorldDialogTest, SettingsClampOnOkAndResizeTheMap) {
  cWorldMap world = SmallWorld();
  // The start is placed on the last cell of the 10 x 8 map, so shrinking the height must move it
  // while widening must not.
  world.m_nStartX = 9;
  world.m_nStartY = 7;
  DLG_WORLDMAP_SET dialog(nullptr, &registry, world);
  Later([&dialog] {
    g_open = dialog.m_hWnd;
    EXPECT_EQ(Text(IDC_WS_WIDTH), "10");
    EXPECT_EQ(Text(IDC_WS_HEIGHT), "8");
    SaveWindowPng(Dialog(), "world_map_settings.png");
    // 300 is above the width limit and becomes 200 on OK; the height 4 is in range and is taken as
    // typed.
    Type(IDC_WS_WIDTH, "300");
    Type(IDC_WS_HEIGHT, "4");
    Click(IDC_WM_OK);
    CloseIfLeftOpen();
  });
  EXPECT_EQ(dialog.DoModal(0), 1);
  EXPECT_EQ(world.m_nWidth, 200);
  EXPECT_EQ(world.m_nHeight, 4);
  EXPECT_EQ(world.m_nStartX, 9);
  EXPECT_EQ(world.m_nStartY, 3);  // pulled into the new height
  // Column 9 of the last row that remains still holds its old chip, 18 % 12 = 6: a resize keeps
  // cells by their coordinates.
  EXPECT_EQ(CellAt(world, 9, 3), (9 + 9) % 12);
}

TEST_F(WorldDialogTest, SettingsCancelLeavesTheMap) {
  cWorldMap world = SmallWorld();
  cWorldMap before = world;
  DLG_WORLDMAP_SET dialog(nullptr, &registry, world);
  Later([&dialog] {
    g_open = dialog.m_hWnd;
    Type(IDC_WS_WIDTH, "30");
    Click(IDC_WM_CANCEL);
    CloseIfLeftOpen();
  });
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_TRUE(world.IsEqual(before));
}

TEST(WorldDesignerPaths, AreTakenOnlyInsideTheProjectFolder) {
  TempFolder folder;
  std::string inside = "image\\back.png";
  // Rewrites the path in place, so the first case below starts from an absolute path inside the
  // temporary project folder.
  ASSERT_EQ(MakeAbsolutePath(inside), 1);
  struct Case {
    std::string path;
    bool taken;
    std::string result;
  } cases[] = {
      {inside, true, "image\\back.png"},
      {"data\\stg\\a.stg2", true, "data\\stg\\a.stg2"},
      {"..\\other\\a.stg2", false, ""},
      {"image\\..\\..\\a.png", false, ""},
      {"Z:\\elsewhere\\a.png", false, ""},
      {"image\\sub\\..\\b.png", false, ""},  // any ".." step is refused
  };
  for (const Case& c : cases) {
    // A copy is passed because the function changes its argument when it accepts the path.
    std::string path = c.path;
    EXPECT_EQ(MakeProjectRelativePath(path), c.taken) << c.path;
    // A refused path must come back unchanged, so it is compared with the input and the empty
    // `result` of those cases is not used.
    EXPECT_EQ(path, c.taken ? c.result : c.path) << c.path;
  }
}

}  // namespace
