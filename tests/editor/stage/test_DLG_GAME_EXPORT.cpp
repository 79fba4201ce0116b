// The game export dialog of the File menu, run modally on a copy of the sample: it offers the
// stored version and the installed sound fonts with their sizes, smallest first; Export writes
// the game and its archive into the folder typed, keeps the version typed, and ends with a box
// naming what was written; a project that would not start is refused in a box and nothing is
// written; Cancel writes nothing; 参照... chooses the folder in the folder dialog.

#include "editor/stage/DLG_GAME_EXPORT.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/ui_types.h"
#include "resources/game_export_dialog.h"
#include "shared/files/data_version.h"
#include "shared/records/cStage.h"
#include "shared/records/record_checks.h"
#include "shared/window/WND_MANAGER.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/editor/stage/modal_dialog_run.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/answering_boxes.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <memory>

namespace fs = std::filesystem;

namespace {

class GameExportDialog : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    fs::copy(DRAVENFOLD_SAMPLE_FOLDER, project, fs::copy_options::recursive);
    SetCurrentFolder(FromHostPath(project));
    InitDataVersionState(0);
  }
  void TearDown() override { SetCurrentFolder(FromHostPath(folder.path())); }

  int Run(std::function<void(DLG_GAME_EXPORT&)> step) { return RunModalDialog<DLG_GAME_EXPORT>(registry, step); }
  static void Click(DLG_GAME_EXPORT& dialog, WORD id) { ClickDialogButton(dialog.m_hWnd, id); }
  static std::string Text(DLG_GAME_EXPORT& dialog, WORD id) {
    char buffer[1024] = {};
    GetDlgItemTextA(dialog.m_hWnd, id, buffer, sizeof buffer);
    return buffer;
  }
  static void TypeInto(DLG_GAME_EXPORT& dialog, WORD id, const std::string& text) {
    SetDlgItemTextA(dialog.m_hWnd, id, text.c_str());
    PumpMessages();
  }

  // Acts on the folder dialog once it runs its own loop; a dialog still open after 10 s is
  // closed, so that the test fails instead of hanging.
  static void WhenFolderDialogOpens(std::function<void(QFileDialog&)> act) {
    auto* poll = new QTimer(QCoreApplication::instance());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, started] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!files && started->elapsed() < 10000) return;
      poll->stop();
      poll->deleteLater();
      if (!files) {
        ADD_FAILURE() << "no folder dialog";
        return;
      }
      if (started->elapsed() >= 10000) {
        ADD_FAILURE() << "the folder dialog stayed open";
        files->reject();
        return;
      }
      act(*files);
    });
    poll->start(20);
  }
  // A click on the control `id` as a person gives it, through Qt's event delivery.
  static void ClickControl(DLG_GAME_EXPORT& dialog, WORD id) {
    QWidget* button = NativeWidget(GetDlgItem(dialog.m_hWnd, id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static int BarPosition(DLG_GAME_EXPORT& dialog) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog.m_hWnd, IDC_GE_PROGRESS_BAR), PBM_GETPOS, 0, 0));
  }
  static void ClickBrowse(DLG_GAME_EXPORT& dialog) {
    QWidget* browse = NativeWidget(GetDlgItem(dialog.m_hWnd, IDC_GE_FOLDER_BROWSE));
    ASSERT_NE(browse, nullptr);
    QTest::mouseClick(browse, Qt::LeftButton);
    PumpMessages();
  }

  TempFolder folder;
  std::string project = folder.path() + "/project";
  std::string out = folder.path() + "/out";
  WND_MANAGER registry;
  BoxRecorder boxes;
};

TEST_F(GameExportDialog, ExportWritesTheGameAndKeepsTheVersion) {
  const int result = Run([this](DLG_GAME_EXPORT& dialog) {
    EXPECT_EQ(Text(dialog, IDC_GE_VERSION), "1.0");
    HWND fonts = GetDlgItem(dialog.m_hWnd, IDC_GE_SOUNDFONT);
    EXPECT_TRUE(IsWindowEnabled(fonts));  // the sample plays MIDI
    ASSERT_GE(SendMessageA(fonts, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(fonts, CB_GETCURSEL, 0, 0), 0);
    char first[128] = {};
    SendMessageA(fonts, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "TimGM6mb.sf2 (6.0 MB)");
    TypeInto(dialog, IDC_GE_FOLDER, out);
    TypeInto(dialog, IDC_GE_VERSION, "2.0");
    QImage shot = NativeWidget(dialog.m_hWnd)->grab().toImage();
    fs::create_directories(fs::path(DRAVENFOLD_BINARY_DIR) / "test_output");
    EXPECT_TRUE(shot.save(QString::fromStdString(
        (fs::path(DRAVENFOLD_BINARY_DIR) / "test_output" / "editor_game_export.png").string())));
    Click(dialog, IDC_GE_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(StoredGameVersion(), "2.0");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("ゲームを書き出しました。"), std::string::npos);
  bool archive = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(out))
    archive = archive || entry.path().filename().string().find("-2.0-x86_64.tar.gz") != std::string::npos;
  EXPECT_TRUE(archive);
}

TEST_F(GameExportDialog, ProjectThatWouldNotStartIsRefusedInABoxAndNothingIsWritten) {
  fs::remove(project + "/data/database/Class.dat");
  const int result = Run([this](DLG_GAME_EXPORT& dialog) {
    TypeInto(dialog, IDC_GE_FOLDER, out);
    Click(dialog, IDC_GE_OK);
    EXPECT_TRUE(WaitAndPumpUntil([&] { return !boxes.texts.empty(); }, 30000));
    EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "the dialog stays open after a refusal";
    EXPECT_EQ(Text(dialog, IDC_GE_PROGRESS), "[1/7] プロジェクトを確かめています");
    QImage shot = NativeWidget(dialog.m_hWnd)->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(
        (fs::path(DRAVENFOLD_BINARY_DIR) / "test_output" / "editor_game_export_refused.png").string())));
    Click(dialog, IDC_GE_CANCEL);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Class.dat"), std::string::npos) << boxes.texts[0];
  EXPECT_FALSE(fs::exists(out) && !fs::is_empty(out));
}

TEST_F(GameExportDialog, AProjectWithErrorsAsksFirstAndNoWritesNothing) {
  {
    HoldRepairs hold;  // the file keeps a music entry the list does not have
    cStage stage;
    ASSERT_TRUE(stage.LoadFile("data\\stg\\Stage02.stg2"));
    stage.m_nBgm = 99;
    ASSERT_TRUE(stage.SaveFile("data\\stg\\Stage02.stg2"));
  }
  AnsweringBoxes no(IDNO);
  const int result = Run([this](DLG_GAME_EXPORT& dialog) {
    TypeInto(dialog, IDC_GE_FOLDER, out);
    Click(dialog, IDC_GE_OK);
    EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "the dialog stays open after いいえ";
    Click(dialog, IDC_GE_CANCEL);
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(no.texts.size(), 1u);
  EXPECT_NE(no.texts[0].find("data\\stg\\Stage02.stg2：音楽 99 はありません"), std::string::npos) << no.texts[0];
  EXPECT_NE(no.texts[0].find("このままゲームを書き出しますか？"), std::string::npos);
  EXPECT_FALSE(fs::exists(out) && !fs::is_empty(out));
}

// 参照... opens the folder dialog on the nearest existing folder of the one typed; the folder
// typed into the dialog's own field and taken with Return replaces the target, Escape there
// keeps it, and Export writes into the folder chosen.
TEST_F(GameExportDialog, BrowseChoosesTheTargetFolderInTheFolderDialog) {
  const std::string chosen = folder.path() + "/games/chosen";
  fs::create_directories(chosen);
  std::string opened, afterChoice, afterEscape;
  const int result = Run([&](DLG_GAME_EXPORT& dialog) {
    TypeInto(dialog, IDC_GE_FOLDER, folder.path() + "/games/not-yet/deeper");
    WhenFolderDialogOpens([&](QFileDialog& files) {
      opened = files.directory().absolutePath().toStdString();
      auto* name = files.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      // Set whole: typed key by key in this headless run, the dialog answered "/".
      name->setText(QString::fromStdString(chosen));
      QTest::keyClick(name, Qt::Key_Return);
    });
    ClickBrowse(dialog);
    afterChoice = Text(dialog, IDC_GE_FOLDER);
    WhenFolderDialogOpens([&](QFileDialog& files) {
      opened += " | " + files.directory().absolutePath().toStdString();
      QTest::keyClick(&files, Qt::Key_Escape);
    });
    ClickBrowse(dialog);
    afterEscape = Text(dialog, IDC_GE_FOLDER);
    Click(dialog, IDC_GE_OK);
  });
  EXPECT_EQ(opened, folder.path() + "/games | " + chosen);
  EXPECT_EQ(afterChoice, chosen);
  EXPECT_EQ(afterEscape, chosen);
  EXPECT_EQ(result, 1);
  bool archive = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(chosen))
    archive = archive || entry.path().filename().string().find("-x86_64.tar.gz") != std::string::npos;
  EXPECT_TRUE(archive);
}

TEST_F(GameExportDialog, CancelWritesNothing) {
  const int result = Run([this](DLG_GAME_EXPORT& dialog) {
    TypeInto(dialog, IDC_GE_FOLDER, out);
    TypeInto(dialog, IDC_GE_VERSION, "3.0");
    Click(dialog, IDC_GE_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(fs::exists(project + "/e_data/Export.ini"));
  EXPECT_TRUE(boxes.texts.empty());
}

// Export runs beside the dialog: the click returns at once, the dialog keeps serving its
// messages while the bar moves through the steps with Export greyed, and the end's box comes
// when the export is whole.
TEST_F(GameExportDialog, ExportRunsBesideTheDialogWithAProgressBar) {
  std::set<int> positions;
  bool greyedWhileRunning = true;
  int served = 0;
  const int result = Run([&](DLG_GAME_EXPORT& dialog) {
    TypeInto(dialog, IDC_GE_FOLDER, out);
    ClickControl(dialog, IDC_GE_OK);
    bool shot = false;
    WaitAndPumpUntil(
        [&] {
          if (!boxes.texts.empty() || !IsWindow(dialog.m_hWnd)) return true;
          ++served;
          const int position = BarPosition(dialog);
          positions.insert(position);
          greyedWhileRunning = greyedWhileRunning && !IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_GE_OK));
          if (!shot && position >= 2) {
            shot = NativeWidget(dialog.m_hWnd)->grab().toImage().save(QString::fromStdString(
                (fs::path(DRAVENFOLD_BINARY_DIR) / "test_output" / "editor_game_export_progress.png").string()));
          }
          return false;
        },
        60000);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("ゲームを書き出しました。"), std::string::npos);
  EXPECT_GE(served, 5) << "the dialog served no messages while the export ran";
  EXPECT_TRUE(greyedWhileRunning);
  int midway = 0;
  for (int position : positions) midway += position > 0 && position < 7 ? 1 : 0;
  EXPECT_GE(midway, 2) << "the bar did not move through the steps";
}

// キャンセル during the export ends it: the dialog closes with nothing written, neither the
// game nor its archive nor a hidden temporary, and the folder the export made is gone again.
TEST_F(GameExportDialog, CancelDuringTheExportLeavesNothingBehind) {
  std::string stepWhenCancelled;
  const int result = Run([&](DLG_GAME_EXPORT& dialog) {
    TypeInto(dialog, IDC_GE_FOLDER, out);
    ClickControl(dialog, IDC_GE_OK);
    ASSERT_TRUE(WaitAndPumpUntil([&] { return BarPosition(dialog) >= 1; }, 30000));
    stepWhenCancelled = Text(dialog, IDC_GE_PROGRESS);
    ClickControl(dialog, IDC_GE_CANCEL);
    // The export's end enables the fields again, then closes the dialog.
    EXPECT_TRUE(WaitAndPumpUntil(
        [&] { return !IsWindow(dialog.m_hWnd) || IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_GE_OK)); }, 30000));
  });
  EXPECT_EQ(result, 0) << stepWhenCancelled;
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  EXPECT_FALSE(fs::exists(out));
}

// The folder typed is offered the next time (at first the folder beside the project's); an
// export into a folder that holds an earlier one asks first: いいえ leaves it, はい replaces it.
TEST_F(GameExportDialog, TypedFolderIsOfferedNextTimeAndAnEarlierExportIsReplacedOnlyAfterAsking) {
  std::string offered;
  EXPECT_EQ(Run([&](DLG_GAME_EXPORT& dialog) {
              offered = Text(dialog, IDC_GE_FOLDER);
              TypeInto(dialog, IDC_GE_FOLDER, out);
              ClickControl(dialog, IDC_GE_OK);
            }),
            1);
  EXPECT_EQ(offered, folder.path() + "/project-export");
  std::string bundle;
  for (const fs::directory_entry& entry : fs::directory_iterator(out))
    if (entry.is_directory()) bundle = entry.path().string();
  ASSERT_FALSE(bundle.empty());
  std::ofstream(bundle + "/player-notes.txt") << "mine";

  for (int answer : {IDNO, IDYES}) {
    AnsweringBoxes boxesAnswered(answer);
    const int result = Run([&](DLG_GAME_EXPORT& dialog) {
      offered = Text(dialog, IDC_GE_FOLDER);
      ClickControl(dialog, IDC_GE_OK);
      WaitAndPumpUntil([&] { return !IsWindow(dialog.m_hWnd) || !boxesAnswered.texts.empty(); }, 30000);
      if (answer == IDNO) {
        WaitAndPumpUntil([&] { return IsWindowEnabled(GetDlgItem(dialog.m_hWnd, IDC_GE_OK)) != 0; }, 5000);
        ClickControl(dialog, IDC_GE_CANCEL);
      }
    });
    EXPECT_EQ(offered, out);
    ASSERT_GE(boxesAnswered.texts.size(), 1u);
    EXPECT_NE(boxesAnswered.texts[0].find("以前に書き出したゲームがあります"), std::string::npos) << boxesAnswered.texts[0];
    EXPECT_EQ(result, answer == IDYES ? 1 : 0);
    EXPECT_EQ(fs::exists(bundle + "/player-notes.txt"), answer == IDNO);
    EXPECT_TRUE(fs::is_regular_file(bundle + "/play.sh"));
  }
}

}  // namespace
