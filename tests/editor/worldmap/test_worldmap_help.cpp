// The world map's ヘルプ: F1 pressed on the world-map editor through Qt's event delivery opens
// the manual's world-map page, and the menu bar ends with ヘルプ, whose マニュアル does the same.
// The browser is replaced by a recording opener.

#include "editor/worldmap/DLG_WORLDMAP.h"
#include "editor/worldmap/world_map_file.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "resources/help_menu.h"
#include "resources/list_commands.h"
#include "resources/worldmap_dialogs.h"
#include "shared/editing/WORLD_EDIT.h"
#include "shared/records/cEditConfig.h"
#include "shared/records/project_objects.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/shell/editor_project_fixture.h"
#include "tests/editor/stage/fake_manual.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens a world-map editor on the project fixture, asks for help by key and by menu command, and
// compares the pages the fake manual recorded with the expected one. SetUp puts the recorder in
// place before the editor opens, and TearDown removes the editor before the recorder.
class WorldMapHelp : public EditorProjectTest {
 protected:
  void SetUp() override {
    EditorProjectTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so it has to be checked
    // again here.
    if (HasFatalFailure()) return;
    manual = std::make_unique<FakeManual>(helpFolder.path(), std::vector<std::string>{"worldmap.html"});
    RegisterListCommandResources();
    RegisterWorldMapDialogs();
    for (int slot : {cEditConfig::kWorldMapWindow, cEditConfig::kWorldChipPalette, cEditConfig::kWorldEventPalette})
      EditorConfig().m_WndPos[slot].m_bValid = 0;
    ASSERT_NE(OpenWorldMapEditor(nullptr, &registry, editor, [] {}), nullptr);
    PumpMessages();
    SetActiveWindow(editor->m_hWnd);
  }
  void TearDown() override {
    // gtest runs TearDown even after a failed SetUp, so editor may still be null. The window goes
    // first because its handle is read from the object.
    if (editor && IsWindow(editor->m_hWnd)) DestroyWindow(editor->m_hWnd);
    delete editor;
    editor = nullptr;
    PumpMessages();
    WorldMapChanged() = 0;
    manual.reset();
    EditorProjectTest::TearDown();
  }

  TempFolder helpFolder;
  std::unique_ptr<FakeManual> manual;
  WND_MANAGER registry;
  DLG_WORLDMAP* editor = nullptr;
};

TEST_F(WorldMapHelp, F1OpensTheWorldMapPage) {
  QTest::keyClick(NativeWidget(editor->m_hWnd), Qt::Key_F1);
  PumpMessages();
  // Comparing the whole list makes a second opening from one key press fail too, not just a
  // missing one.
  EXPECT_EQ(manual->opened, std::vector<std::string>{manual->Url("worldmap.html")});
}

TEST_F(WorldMapHelp, TheLastMenuIsHelpAndItsManualOpensTheWorldMapPage) {
  ExpectHelpMenuLast(editor->m_hWnd);
  // Sending the command id directly tests its handling without opening the menu.
  SendMessageA(editor->m_hWnd, WM_COMMAND, ID_HELP_MANUAL, 0);
  PumpMessages();
  EXPECT_EQ(manual->opened, std::vector<std::string>{manual->Url("worldmap.html")});
}

}  // namespace
