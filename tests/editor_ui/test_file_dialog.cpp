// The open and save dialogs through the responder: the request they show, the result layout in
// the caller's buffer, failures, and the current folder left alone.

#include "platform/fs/file_system.h"
#include "platform/fs/host_path.h"
#include "platform/text/cp932.h"
#include "platform/ui/choice_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_boxes.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/support/temp_folder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Installs a responder that records the request and answers `paths`.
class Responder {
 public:
  explicit Responder(std::vector<std::string> paths) : m_paths(std::move(paths)) {
    SetFileDialogResponder([this](const FileDialogRequest& request) {
      m_request = request;
      ++m_calls;
      FileDialogAnswer answer;
      answer.hostPaths = m_paths;
      answer.filterIndex = m_filterIndex;
      return answer;
    });
  }
  ~Responder() { SetFileDialogResponder(nullptr); }

  const FileDialogRequest& request() const { return m_request; }
  int calls() const { return m_calls; }
  void ChooseFilter(int index) { m_filterIndex = index; }

 private:
  std::vector<std::string> m_paths;
  FileDialogRequest m_request;
  int m_calls = 0;
  int m_filterIndex = -1;
};

struct Dialog {
  char buffer[260];
  OPENFILENAMEA ofn{};
  explicit Dialog(DWORD extraFlags = 0) {
    // No proposed name; the rest is filler that the result must end properly within.
    std::memset(buffer, 'x', sizeof buffer);
    buffer[0] = '\0';
    buffer[sizeof buffer - 1] = '\0';
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.lpstrFilter = "ステージ ( *.stg2 )\0*.stg2\0すべて\0*.*\0";
    ofn.lpstrInitialDir = "data\\stg";
    ofn.lpstrTitle = "ステージを開く";
    ofn.Flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | extraFlags;
  }
  // The buffer up to its first empty piece, NULs kept.
  std::string Pieces() const {
    std::size_t n = 0;
    while (n + 1 < sizeof buffer && !(buffer[n] == '\0' && buffer[n + 1] == '\0')) ++n;
    return std::string(buffer, n + 2);
  }
};

std::string CurrentFolder() {
  std::string folder;
  EXPECT_TRUE(GetCurrentFolder(folder));
  return folder;
}

TEST(FileDialog, OpenReturnsTheChosenPathInProgramFormAndKeepsTheCurrentFolder) {
  TempFolder folder;
  folder.WriteBytes(u8"Data/Stg/ソ.stg2", "s");
  const std::string before = CurrentFolder();
  Responder responder({u8"Data/Stg/ソ.stg2"});
  Dialog dialog;
  ASSERT_TRUE(GetOpenFileNameA(&dialog.ofn));

  const std::string expected = before + "\\Data\\Stg\\ソ.stg2";
  EXPECT_EQ(std::string(dialog.buffer), expected);
  EXPECT_EQ(dialog.buffer[expected.size() + 1], '\0');
  // The name starts after the last separator; "ソ" (0x83 0x5C) holds no separator.
  EXPECT_EQ(dialog.ofn.nFileOffset, expected.size() - std::strlen("ソ.stg2"));
  EXPECT_EQ(dialog.ofn.nFileExtension, expected.size() - 4);
  EXPECT_EQ(CurrentFolder(), before);

  const FileDialogRequest& r = responder.request();
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, u8"ステージを開く");
  ASSERT_EQ(r.filters.size(), 2u);
  EXPECT_EQ(r.filters[0].first, u8"ステージ ( *.stg2 )");
  EXPECT_EQ(r.filters[0].second, "*.stg2");
  EXPECT_EQ(r.filters[1].second, "*.*");
  EXPECT_EQ(r.initialFolder, folder.path() + "/Data/Stg");  // matched ignoring case
  EXPECT_TRUE(r.proposedName.empty());                          // open: the buffer was not a name
}

TEST(FileDialog, MultipleChoicesUseTheFolderThenNamesLayout) {
  TempFolder folder;
  for (const char* name : {"a.mid", "b.mid", "c.ogg"}) folder.WriteBytes(std::string("bgm/") + name, "");
  Responder responder({"bgm/a.mid", "bgm/b.mid", "bgm/c.ogg"});
  Dialog dialog(OFN_ALLOWMULTISELECT);
  ASSERT_TRUE(GetOpenFileNameA(&dialog.ofn));
  const std::string bgm = CurrentFolder() + "\\bgm";
  EXPECT_EQ(dialog.Pieces(), bgm + std::string("\0a.mid\0b.mid\0c.ogg\0\0", 20));
  EXPECT_EQ(dialog.ofn.nFileOffset, bgm.size() + 1);

  // One file with multi-selection on: its full path, ended by two NULs.
  Responder single({"bgm/b.mid"});
  Dialog one(OFN_ALLOWMULTISELECT);
  ASSERT_TRUE(GetOpenFileNameA(&one.ofn));
  EXPECT_EQ(one.Pieces(), bgm + std::string("\\b.mid\0\0", 8));
}

TEST(FileDialog, FailuresAnswerFalseWithAnEmptyBuffer) {
  TempFolder folder;
  folder.WriteBytes("a.png", "");
  folder.WriteBytes("sub/b.png", "");
  struct Case {
    const char* what;
    std::vector<std::string> answer;
    DWORD flags;
    DWORD bufferSize;
  };
  const std::vector<Case> cases = {
      {"cancel", {}, 0, 260},
      {"missing file", {"nothing.png"}, 0, 260},
      {"buffer too small", {"a.png"}, 0, 8},
      {"several folders", {"a.png", "sub/b.png"}, OFN_ALLOWMULTISELECT, 260},
      {"name outside the code page", {u8"\U0001F600.png"}, 0, 260},
  };
  for (const Case& c : cases) {
    if (c.what == std::string("name outside the code page")) folder.WriteBytes(c.answer[0], "");
    Responder responder(c.answer);
    Dialog dialog(c.flags);
    std::strcpy(dialog.buffer, "old.png");  // a proposed name that must not survive
    dialog.ofn.nMaxFile = c.bufferSize;
    EXPECT_FALSE(GetOpenFileNameA(&dialog.ofn)) << c.what;
    EXPECT_EQ(dialog.buffer[0], '\0') << c.what;
    EXPECT_EQ(responder.calls(), 1) << c.what;
  }
}

TEST(FileDialog, SaveProposesTheBufferAndAddsTheDefaultExtension) {
  TempFolder folder;
  CreateFolder("csv");
  // The save dialog's flags include must-exist and multi-selection; a new file is still saved,
  // and only as one name.
  Responder responder({"csv/skills", "csv/other"});
  Dialog dialog(OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT);
  std::strcpy(dialog.buffer, "Skill00.csv");
  dialog.ofn.lpstrDefExt = "csv";
  dialog.ofn.lpstrInitialDir = nullptr;
  responder.ChooseFilter(1);
  ASSERT_TRUE(GetSaveFileNameA(&dialog.ofn));
  EXPECT_EQ(dialog.Pieces(), CurrentFolder() + std::string("\\csv\\skills.csv\0\0", 17));
  EXPECT_EQ(dialog.ofn.nFilterIndex, 2u);
  const FileDialogRequest& r = responder.request();
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.proposedName, "Skill00.csv");
  EXPECT_EQ(r.initialFolder, folder.path());
  EXPECT_TRUE(r.flags & OFN_OVERWRITEPROMPT);
}

TEST(FileDialog, TheQtDialogAnswersTheFileItWasGiven) {
  TempFolder folder;
  folder.WriteBytes("data/stg/one.stg2", "");
  const std::string before = CurrentFolder();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), u8"ステージを開く");
    dialog->selectFile("one.stg2");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Dialog dialog;
  ASSERT_TRUE(GetOpenFileNameA(&dialog.ofn));
  EXPECT_EQ(std::string(dialog.buffer), before + "\\data\\stg\\one.stg2");
  EXPECT_EQ(CurrentFolder(), before);
}

// The detail view's type column names the type by its extension (the MIME database knows a stage
// file only as "unknown"), a folder as a folder, and the date column reads in Japanese form,
// whatever the host's locale.
TEST(FileDialog, TheDetailColumnsReadTheTypeByExtensionAndAJapaneseDate) {
  TempFolder folder;
  folder.WriteBytes("data/stg/one.stg2", "x");
  folder.WriteBytes("data/stg/old/keep.stg2", "x");
  std::map<QString, QStringList> rows;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    // The folder's entries come from a background reader.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 10000));
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
      QStringList columns;
      for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
        columns << model->index(row, column, view->rootIndex()).data().toString();
      rows[columns.value(0)] = columns;
    }
    dialog->reject();
  });
  Dialog dialog;
  dialog.ofn.lpstrFilter = "すべて\0*.*\0";
  EXPECT_FALSE(GetSaveFileNameA(&dialog.ofn));
  ASSERT_EQ(rows.count("one.stg2"), 1u);
  ASSERT_EQ(rows.count("old"), 1u);
  ASSERT_GE(rows["one.stg2"].size(), 4);
  EXPECT_EQ(rows["one.stg2"][2].toStdString(), u8"STG2 ファイル");
  EXPECT_EQ(rows["old"][2].toStdString(), u8"ファイル フォルダー");
  const QString date = rows["one.stg2"][3];
  EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$").match(date).hasMatch())
      << date.toStdString();
  EXPECT_TRUE(date.startsWith(QString::number(QDate::currentDate().year()))) << date.toStdString();
}

// A chosen file that cannot be opened (a link loop, a link to nothing) is named with its reason
// in one box of ours, and the dialog stays open for another choice: no box of the dialog's own,
// no second dialog.
TEST(FileDialog, TheQtDialogNamesAFileItCannotOpenAndStaysOpen) {
  TempFolder folder;
  folder.WriteBytes("data/stg/one.stg2", "");
  std::filesystem::create_symlink("Loop2.stg2", "data/stg/Loop1.stg2");
  std::filesystem::create_symlink("Loop1.stg2", "data/stg/Loop2.stg2");
  std::filesystem::create_symlink("Gone.stg2", "data/stg/Dangling.stg2");
  const std::string stg = std::filesystem::current_path().string() + "/data/stg/";
  std::vector<std::string> shown;
  SetMessageBoxAnswerer([&shown](const std::string& text, const std::string& caption, UINT) {
    shown.push_back(Cp932ToUtf8(caption) + "|" + Cp932ToUtf8(text));
    return IDOK;
  });
  std::vector<bool> openAfter;
  int otherWindows = -1;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    for (const char* name : {"Loop1.stg2", "Dangling.stg2"}) {
      dialog->selectFile(name);
      QMetaObject::invokeMethod(dialog, "accept");
      openAfter.push_back(dialog->isVisible());
    }
    otherWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != dialog && widget->isVisible() && (qobject_cast<QMessageBox*>(widget) || qobject_cast<QFileDialog*>(widget)))
        ++otherWindows;
    dialog->selectFile("one.stg2");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Dialog dialog;
  bool chosen = GetOpenFileNameA(&dialog.ofn);
  SetMessageBoxAnswerer(nullptr);
  ASSERT_TRUE(chosen);
  EXPECT_NE(std::string(dialog.buffer).find("one.stg2"), std::string::npos);
  EXPECT_EQ(openAfter, (std::vector<bool>{true, true}));
  EXPECT_EQ(otherWindows, 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], u8"エラー|「" + stg + u8"Loop1.stg2」を開けません。\nシンボリックリンクが循環しています。");
  EXPECT_EQ(shown[1], u8"エラー|「" + stg + u8"Dangling.stg2」を開けません。\nリンク先のファイルがありません。");
}

// A stop request while that box stands over the dialog (a file in a folder that is a link loop
// chosen) ends the box and the dialog as Cancel: the caller goes on, where the request waited
// behind the box for ever.
TEST(FileDialog, CancellingTheDialogEndsTheBoxOfAFileItCannotOpen) {
  EnsureUiLayer();
  TempFolder folder;
  CreateFolder("data");
  CreateFolder("data\\stg");
  std::filesystem::create_directory_symlink("Round2", "data/stg/Round1");
  std::filesystem::create_directory_symlink("Round1", "data/stg/Round2");
  bool boxShown = false;
  Later([&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Later([&] {
      boxShown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
      CancelOpenFileDialog();
    });
    dialog->selectFile("Round1/Stage01.stg2");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Dialog dialog;
  EXPECT_FALSE(GetOpenFileNameA(&dialog.ofn));
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(OpenMessageBoxCount(), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The new-project folder dialog takes a typed name that does not exist yet, as a save dialog
// does, when its parent is there; a missing parent is named in a box of ours and the dialog stays
// open. The dialog makes nothing itself.
TEST(FileDialog, TheFolderDialogTakesATypedNewFolderInAFolderThatIsThere) {
  TempFolder folder;
  const std::string here = std::filesystem::current_path().string();
  std::vector<std::string> shown;
  SetMessageBoxAnswerer([&shown](const std::string& text, const std::string& caption, UINT) {
    shown.push_back(Cp932ToUtf8(caption) + "|" + Cp932ToUtf8(text));
    return IDOK;
  });
  bool openAfterMissing = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "missing/game");
    QTest::keyClick(name, Qt::Key_Return);
    openAfterMissing = dialog->isVisible();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);  // the field's text replaced, as a person does
    QTest::keyClicks(name, "game");
    QTest::keyClick(name, Qt::Key_Return);
  });
  std::string chosen;
  const bool taken = ChooseFolder("新しいフォルダ", here, chosen, true);
  SetMessageBoxAnswerer(nullptr);
  ASSERT_TRUE(taken);
  EXPECT_EQ(chosen, here + "/game");
  EXPECT_FALSE(std::filesystem::exists(chosen));
  EXPECT_TRUE(openAfterMissing);
  EXPECT_EQ(shown, std::vector<std::string>{u8"新しいフォルダ|" + here +
                                            u8"/missing が見つかりません。\n新しいフォルダは、今あるフォルダの中に一つだけ作れます。"});
}

}  // namespace
