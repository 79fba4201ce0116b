// The file menu's recent projects and stages, chosen through Qt's event delivery (a click on
// the bar, then the entry's number): the other projects and this project's stages are listed, most recent
// first; a stage is opened as the open dialog opens one (the save question first); a missing
// entry is taken off the list with a box naming it.

#include "editor/shell/editor_data.h"
#include "editor/shell/recent_files.h"
#include "editor/stage/STAGE_EDIT.h"
#include "editor/stage/stage_files.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/menus.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "tests/editor/stage/stage_window_fixture.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

class RecentMenu : public StageWindow {
 protected:
  void SetUp() override {
    const char* state = std::getenv("XDG_STATE_HOME");
    previousState = state ? state : "";
    setenv("XDG_STATE_HOME", (folder.path() + "/state").c_str(), 1);
    project = fs::current_path().string();
    other = fs::path(project).parent_path().string() + "/recent_menu_other";
    fs::create_directories(other + "/data");
    StageWindow::SetUp();
    cStage wide;
    wide.ResizeMap(10, 9);
    ASSERT_EQ(SaveStageFile(wide, "data\\stg\\wide.stg2"), 1);
    cStage tall;
    tall.ResizeMap(7, 12);
    ASSERT_EQ(SaveStageFile(tall, "data\\stg\\tall.stg2"), 1);
  }
  void TearDown() override {
    StageWindow::TearDown();
    fs::remove_all(other);
    setenv("XDG_STATE_HOME", previousState.c_str(), 1);
  }

  // Writes the list (oldest last) and lets the window show it.
  void WriteList(const std::string& text) {
    folder.WriteBytes("state/dravenfold/recent-files", text);
    main->UpdateMenuItems();
  }
  std::string List() { return folder.ReadBytes("state/dravenfold/recent-files"); }

  QMenuBar* Bar() {
    return NativeWidget(main->m_hWnd)->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // The file menu's items from its second-last separator to its last, as shown; the last
  // stands before the game export.
  QStringList RecentItems() {
    BuildBarMenus(main->m_hWnd);
    QMenuBar* bar = Bar();
    QStringList items, before;
    if (!bar || bar->actions().isEmpty() || !bar->actions()[0]->menu()) return items;
    for (QAction* action : bar->actions()[0]->menu()->actions()) {
      if (action->isSeparator()) {
        before = items;
        items.clear();
      } else {
        items << action->text();
      }
    }
    EXPECT_EQ(items, QStringList{Text(u8"ゲームの書き出し...")});
    return before;
  }

  // Opens the file menu with a click on the bar and presses the entry's number in it, as a person does.
  void Choose(int number) {
    bool chosen = false;
    Later([&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QTest::keyClick(menu, static_cast<Qt::Key>(Qt::Key_0 + number));
      chosen = true;
    });
    QMenuBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[0]).center());
    PumpMessages();
    ASSERT_TRUE(chosen) << "the file menu did not open";
  }

  std::string previousState;
  std::string project;
  std::string other;
};

}  // namespace

TEST_F(RecentMenu, OtherProjectsAndThisProjectsStagesAreListedNewestFirst) {
  WriteList("stage\t" + project + "/data/stg/wide.stg2\n" +   //
            "project\t" + project + "\n" +                     // this project: not listed
            "project\t" + other + "\n" +                       //
            "stage\t" + other + "/data/stg/x.stg2\n" +         // another project's stage: not listed
            "stage\t" + project + "/data/stg/tall.stg2\n");
  EXPECT_EQ(RecentItems(), (QStringList{Text(u8"&1 ステージ: data\\stg\\wide.stg2"),
                                        Text(u8"&2 プロジェクト: " + other),
                                        Text(u8"&3 ステージ: data\\stg\\tall.stg2")}));
  // Opening a stage puts it first in the list; the menu, made again, leaves it out while it is open.
  Choose(3);
  EXPECT_EQ(ProjectStage().m_nWidth, 7);
  EXPECT_EQ(List().substr(0, List().find('\n')), "stage\t" + project + "/data/stg/tall.stg2");
  EXPECT_EQ(RecentItems(), (QStringList{Text(u8"&1 ステージ: data\\stg\\wide.stg2"), Text(u8"&2 プロジェクト: " + other)}));
  // Another stage opened, the one before is offered first.
  Choose(1);
  EXPECT_EQ(ProjectStage().m_nWidth, 10);
  EXPECT_EQ(RecentItems(), (QStringList{Text(u8"&1 ステージ: data\\stg\\tall.stg2"), Text(u8"&2 プロジェクト: " + other)}));
}

TEST_F(RecentMenu, AChosenStageIsOpenedAfterTheSaveQuestion) {
  WriteList("stage\t" + project + "/data/stg/wide.stg2\n");
  SetChip(1, 1, 3);
  StageEdit().m_bStageModified = 1;
  boxes.answers = {IDCANCEL};
  Choose(1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ステージが変更された可能性があります。\n保存しますか？");
  EXPECT_EQ(ProjectStage().m_nWidth, 8);  // cancelled: the stage stays
  EXPECT_EQ(Chip(1, 1), 3);

  boxes.answers = {IDNO};
  Choose(1);
  EXPECT_EQ(ProjectStage().m_nWidth, 10);
  EXPECT_EQ(StageEdit().m_strStagePath, "data\\stg\\wide.stg2");
  EXPECT_EQ(StageEdit().m_bStageModified, 0);
  EXPECT_EQ(StageEdit().UndoCount(), 0);
}

// A missing entry is named in a box and taken off the list, before any save question; the
// others stay.
TEST_F(RecentMenu, AMissingEntryIsTakenOffTheListWithAWord) {
  const std::string gone = project + "/data/stg/gone.stg2";
  const std::string goneProject = other + "_gone";
  WriteList("stage\t" + gone + "\nproject\t" + goneProject + "\nstage\t" + project + "/data/stg/wide.stg2\n");
  StageEdit().m_bStageModified = 1;
  Choose(1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ステージ " + gone + " が見つかりません。\n最近使ったファイルの一覧から外しました。");
  EXPECT_EQ(ProjectStage().m_nWidth, 8);
  EXPECT_EQ(List(), "project\t" + goneProject + "\nstage\t" + project + "/data/stg/wide.stg2\n");
  EXPECT_EQ(RecentItems(), (QStringList{Text(u8"&1 プロジェクト: " + goneProject),
                                        Text(u8"&2 ステージ: data\\stg\\wide.stg2")}));
  Choose(1);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "プロジェクト " + goneProject + " が見つかりません。\n最近使ったファイルの一覧から外しました。");
  EXPECT_EQ(List(), "stage\t" + project + "/data/stg/wide.stg2\n");
}

// A path with '&' shows it as it is, not as an underline.
TEST_F(RecentMenu, AnAmpersandInAPathIsShownAsItIs) {
  fs::create_directories(other + "&co/data");
  WriteList("project\t" + other + "&co\n");
  EXPECT_EQ(RecentItems(), QStringList{Text(u8"&1 プロジェクト: " + other + "&&co")});
  fs::remove_all(other + "&co");
}
