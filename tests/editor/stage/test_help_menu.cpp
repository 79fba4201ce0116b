// The ヘルプ menu and F1: F1 pressed in a window, delivered through Qt, opens the manual page of
// the window that has the keyboard (the main window, a modal dialog over it, a database-style
// sheet by its current page); the menu's マニュアル opens the main window's page; a missing
// manual is told by name and starts nothing; バージョン情報 shows the build's version. The
// browser is replaced by a recording opener, and the manual by a small tree in the test folder.

#include "editor/help/about_text.h"
#include "editor/help/help_key.h"
#include "editor/help/help_pages.h"
#include "editor/help/manual_launcher.h"
#include "editor/stage/DLG_TESTPLAY.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/sys/program_files.h"
#include "platform/text/cp932.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/tab_control.h"
#include "resources/help_dialogs.h"
#include "resources/help_menu.h"
#include "resources/main_menus.h"
#include "resources/stage_resources.h"
#include "resources/terrain_dialogs.h"
#include "resources/testplay_dialog.h"
#include "resources/worldmap_dialogs.h"
#include "tests/editor/stage/fake_manual.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main window of the stage fixture, with an installed-looking manual beside a data folder
// in the test folder and the opener recording the URLs it is given.
class HelpMenu : public StageWindow {
 protected:
  void SetUp() override {
    StageWindow::SetUp();
    // Built from the fixture's folder path, so it comes after the base SetUp; TearDown drops it
    // before the base TearDown, while that folder is still in use.
    manual = std::make_unique<FakeManual>(folder.path(),
                                          std::vector<std::string>{"index.html", "stage.html", "database.html"});
  }
  void TearDown() override {
    manual.reset();
    StageWindow::TearDown();
  }

  // F1 pressed on the window's widget through Qt's event delivery.
  static void PressF1(HWND window) {
    // keyClick delivers the key to this very widget, so the caller decides which window gets F1.
    // The pump then handles what the key posted, before a test looks at manual->opened.
    QTest::keyClick(NativeWidget(window), Qt::Key_F1);
    PumpMessages();
  }
  std::string Url(const std::string& pageAndAnchor) const { return manual->Url(pageAndAnchor); }

  std::unique_ptr<FakeManual> manual;
};

TEST_F(HelpMenu, F1InTheMainWindowOpensTheStagePage) {
  SetActiveWindow(main->m_hWnd);
  PressF1(main->m_hWnd);
  EXPECT_EQ(manual->opened, std::vector<std::string>{Url("stage.html")});
}

TEST_F(HelpMenu, F1InAModalDialogOpensItsOwnAnchorAndLeavesTheDialogOpen) {
  bool stillOpen = false;
  // Queued before the command because the modal dialog holds Command() until it closes. The steps
  // run inside that call, so the locals captured by reference are still alive.
  Later([&] {
    auto* dialog = DLG_INSTANCE<DLG_TESTPLAY>::s_pCurrent;
    ASSERT_NE(dialog, nullptr);
    // The key goes to an edit field, not to the dialog itself, so the page has to be found from a
    // control inside the dialog.
    PressF1(GetDlgItem(dialog->m_hWnd, IDC_TP_PATH));
    // Read before Cancel is pressed; afterwards the dialog is closed anyway and the answer would
    // say nothing about F1.
    stillOpen = IsWindowVisible(dialog->m_hWnd) != FALSE;
    SendMessageA(GetDlgItem(dialog->m_hWnd, IDC_TP_CANCEL), BM_CLICK, 0, 0);
    // WM_NULL does nothing by itself; it gives a loop that waits for messages one more to take,
    // after which it can see that the dialog has ended.
    PostMessageA(dialog->m_hWnd, WM_NULL, 0, 0);
  });
  Command(ID_TEST_PLAY_SETTINGS);
  PumpMessages();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(manual->opened, std::vector<std::string>{Url("stage.html#test-play")});
}

// FALSE leaves every message to the default handling. Both pages share this procedure, so only
// their templates tell them apart.
INT_PTR QuietPage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(HelpMenu, F1InASheetOpensTheAnchorOfItsCurrentPage) {
  RegisterHelpDialogs();
  RegisterTerrainDialogs();
  HPROPSHEETPAGE pages[2];
  const WORD ids[2] = {IDD_DBLAND, IDD_DB_HELP};
  for (int n = 0; n < 2; ++n) {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.pszTemplate = MAKEINTRESOURCEA(ids[n]);
    page.pfnDlgProc = QuietPage;
    pages[n] = CreatePropertySheetPageA(&page);
    ASSERT_NE(pages[n], nullptr);
  }
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header;
  // A modeless sheet returns its window at once instead of running a loop of its own. The steps
  // can therefore follow in line without Later(), and the test has to destroy the sheet itself.
  header.dwFlags = PSH_MODELESS;
  header.hwndParent = main->m_hWnd;
  header.pszCaption = "データベース";
  header.nPages = 2;
  header.phpage = pages;
  auto sheet = reinterpret_cast<HWND>(PropertySheetA(&header));
  ASSERT_NE(sheet, nullptr);
  SetActiveWindow(sheet);
  PumpMessages();
  PressF1(sheet);
  // The second tab chosen as a person chooses it: the page shown changes what F1 opens.
  HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  SelectTabAsUser(tabs, 1);
  PumpMessages();
  PressF1(sheet);
  DestroyWindow(sheet);
  PumpMessages();
  // The list is not cleared between the two presses, so it also checks the order: the page of tab
  // 0 first, then that of tab 1.
  EXPECT_EQ(manual->opened, (std::vector<std::string>{Url("database.html#land"), Url("database.html#help")}));
}

TEST_F(HelpMenu, ManualCommandOfTheMenuBarOpensTheMainWindowsPage) {
  ExpectHelpMenuLast(main->m_hWnd);
  Command(ID_HELP_MANUAL);
  EXPECT_EQ(manual->opened, std::vector<std::string>{Url("stage.html")});
}

TEST_F(HelpMenu, MissingManualIsToldByPathAndOpensNothing) {
  // Only the files go. The recorder stays in place, so an attempt to open the page would still
  // show up in manual->opened.
  fs::remove_all(manual->folder);
  Command(ID_HELP_MANUAL);
  EXPECT_TRUE(manual->opened.empty());
  ASSERT_EQ(boxes.texts.size(), 1u);
  // The folder's path is converted to code page 932, the encoding of the box's text, before it is
  // searched for. find() leaves the wording around the path free.
  EXPECT_NE(boxes.texts[0].find(Utf8ToCp932(manual->folder + "/ja/stage.html")), std::string::npos) << boxes.texts[0];
}

TEST_F(HelpMenu, EnglishLocaleOpensTheEnglishPage) {
  // The English page has to exist before the command, since a missing page is reported and not
  // opened.
  folder.WriteBytes("prefix/share/doc/dravenfold/manual/en/stage.html", "<html></html>");
  setenv("LANG", "en_GB.UTF-8", 1);
  Command(ID_HELP_MANUAL);
  EXPECT_EQ(manual->opened, std::vector<std::string>{"file://" + manual->folder + "/en/stage.html"});
}

TEST_F(HelpMenu, AboutBoxShowsTheBuildsVersionAndTheLibraries) {
  std::string version, libraries;
  Later([&] {
    HWND box = GetActiveWindow();
    // Stops the steps here if another window is in front, before controls are read that it would
    // not have.
    ASSERT_EQ(DialogTemplateId(box), IDD_ABOUT);
    char text[4096] = {};
    GetDlgItemTextA(box, IDC_ABOUT_VERSION, text, sizeof text);
    version = text;
    GetDlgItemTextA(box, IDC_ABOUT_LIBRARIES, text, sizeof text);
    libraries = text;
    // The control texts show what the box holds; the picture, taken while it is still open, shows
    // that the three fields are really drawn.
    const QImage picture = SaveWindowPicture(box, "about_box.png");
    for (WORD id : {IDC_ABOUT_VERSION, IDC_ABOUT_LICENCE, IDC_ABOUT_LIBRARIES})
      EXPECT_TRUE(ShowsTextIn(picture, box, GetDlgItem(box, id))) << id;
    SendMessageA(GetDlgItem(box, IDC_ABOUT_OK), BM_CLICK, 0, 0);
  });
  Command(ID_HELP_ABOUT);
  PumpMessages();
  EXPECT_EQ(version, "Dravenfold バージョン " DRAVENFOLD_VERSION);
  // qVersion() gives the version of the Qt library loaded at run time, so the box must name the
  // one in use. The libraries below are checked by name only.
  EXPECT_NE(libraries.find(std::string("Qt ") + qVersion()), std::string::npos) << libraries;
  for (const char* name : {"SDL2 ", "libpng ", "zlib ", "FluidSynth ", "IPA"})
    EXPECT_NE(libraries.find(name), std::string::npos) << name;
}

// Every page and anchor the window table names is in both language versions of the manual.
TEST(ManualPages, EveryPageOfTheTableIsInBothLanguagesWithItsAnchor) {
  const fs::path manualSources = fs::path(DRAVENFOLD_SOURCE_DIR) / "doc" / "manual";
  for (const char* language : {"ja", "en"})
    for (const HelpPage& page : HelpPagesInTable()) {
      const fs::path file = manualSources / language / page.file;
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
      // An empty anchor means the page as a whole, for which the file's existence is enough.
      if (!*page.anchor) continue;
      std::ifstream in(file);
      const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The closing quote is part of the search, so an id "act-warp" does not pass for an anchor
      // "act".
      EXPECT_NE(html.find(std::string("id=\"") + page.anchor + "\""), std::string::npos) << file << "#" << page.anchor;
    }
}

// A bare # or ? in the folder name would end the path, so they become %23 and %3F, and a space
// becomes %20. Other characters go byte by byte in UTF-8: ゆ is E3 82 86. The slashes and the #
// before the anchor stay as they are.
TEST(ManualUrl, PercentEncodesThePathAndKeepsTheAnchor) {
  struct Case {
    const char* folder;
    HelpPage page;
    const char* url;
  } cases[] = {
      {"/usr/share/doc/dravenfold/manual", {"stage.html", ""}, "file:///usr/share/doc/dravenfold/manual/ja/stage.html"},
      {"/opt/my games/manual", {"events.html", "act-warp"}, "file:///opt/my%20games/manual/ja/events.html#act-warp"},
      {u8"/home/ゆう/m#a?b", {"index.html", ""}, "file:///home/%E3%82%86%E3%81%86/m%23a%3Fb/ja/index.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(ManualUrl(c.folder, "ja", c.page), c.url) << c.folder;
}

// The order is LC_ALL, LC_MESSAGES, LANG, and the first one that is not empty decides alone: de_DE
// in LC_MESSAGES gives "en" although LANG says ja_JP. No locale at all and the C locale give "ja",
// another language than Japanese gives "en".
TEST(ManualLanguage, FollowsTheFirstLocaleVariableSet) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
  } cases[] = {
      {"", "", "", "ja"},           {"", "", "ja_JP.UTF-8", "ja"}, {"", "", "en_US.UTF-8", "en"},
      {"", "", "C.UTF-8", "ja"},    {"", "de_DE", "ja_JP", "en"},  {"ja_JP", "en_US", "en_US", "ja"},
  };
  // The environment belongs to the whole process, so the values are put back for later tests. The
  // names stand in the same order as values[] below, which relies on it; an unset variable is kept
  // as an empty string and unset again at the end.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value ? value : "");
  }
  for (const Case& c : cases) {
    const char* values[3] = {c.all, c.messages, c.lang};
    for (int n = 0; n < 3; ++n)
      if (*values[n]) setenv(saved[n].first.c_str(), values[n], 1);
      else unsetenv(saved[n].first.c_str());
    // EXPECT, not ASSERT: a failed case must not leave the test before the variables are restored.
    EXPECT_EQ(ManualLanguage(), c.language) << c.all << "|" << c.messages << "|" << c.lang;
  }
  for (const auto& [name, value] : saved)
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
