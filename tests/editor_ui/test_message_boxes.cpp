// The Editor's message boxes: answers by button and by the close box, the nested loop that
// keeps serving the queue, the disabled owner, the test answerer; beep and cursors.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/ui_types.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QMessageBox* OpenBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  return nullptr;
}

int gServed = 0;

LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++gServed;
  return DefWindowProcA(window, message, wParam, lParam);
}

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureUiLayer();
    SetMessageBoxAnswerer(nullptr);
  }
  void TearDown() override { SetMessageBoxAnswerer(nullptr); }
};

TEST_F(MessageBoxTest, AnswersByButtonAndByCloseBox) {
  struct Case {
    const char* name;
    UINT type;
    std::function<void(QMessageBox*)> act;
    int expected;
  };
  const Case cases[] = {
      {"OK", MB_OK, [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }, IDOK},
      {"Yes", MB_YESNO, [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, IDYES},
      {"No", MB_YESNO, [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, IDNO},
      {"Cancel of three", MB_YESNOCANCEL, [](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); }, IDCANCEL},
      {"closed Yes/No box is not Yes", MB_YESNO, [](QMessageBox* box) { box->done(0); }, IDNO},
      {"closed OK box", MB_OK, [](QMessageBox* box) { box->done(0); }, IDOK},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    QString shownText;
    Later([&] {
      QMessageBox* box = OpenBox();
      ASSERT_NE(box, nullptr);
      shownText = box->text();
      test.act(box);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "終了しますか？", "終了確認", test.type), test.expected);
    EXPECT_EQ(shownText, QString::fromUtf8(u8"終了しますか？"));
  }
}

// A person answers the box while the loop that runs it is asleep: the click or key comes from Qt's
// own event delivery (a timer of Qt's loop, well after the box opened), not from our queue. The
// call must return at once, with no further message; a watchdog posts one after a few seconds
// so that a loop that missed the answer ends and the test can tell.
TEST_F(MessageBoxTest, AnswerDeliveredByQtEndsTheBoxWithoutFurtherInput) {
  struct Case {
    const char* name;
    UINT type;
    std::function<void(QMessageBox*)> act;
    int expected;
  };
  const Case cases[] = {
      {"click OK", MB_OK, [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); }, IDOK},
      {"click No", MB_YESNO, [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); }, IDNO},
      {"Return on the default button", MB_YESNOCANCEL, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, IDYES},
      {"Escape", MB_OKCANCEL, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, IDCANCEL},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    bool acted = false, stalled = false;
    QTimer::singleShot(250, QCoreApplication::instance(), [&] {
      QMessageBox* box = OpenBox();
      ASSERT_NE(box, nullptr);
      acted = true;
      test.act(box);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
      stalled = true;
      PostMessageA(nullptr, WM_NULL, 0, 0);
    });
    watchdog.start(4000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(MessageBoxA(nullptr, "続けますか？", "確認", test.type), test.expected);
    qint64 took = clock.elapsed();
    watchdog.stop();
    EXPECT_TRUE(acted);
    EXPECT_FALSE(stalled) << "the box returned only after another message, " << took << " ms";
    EXPECT_LT(took, 2000);
  }
}

TEST_F(MessageBoxTest, QueueIsServedAndOwnerDisabledWhileTheBoxIsOpen) {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  info.lpfnWndProc = CountingProc;
  info.lpszClassName = "BoxTestOwner";
  RegisterClassExA(&info);
  HWND owner = CreateWindowExA(0, "BoxTestOwner", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  gServed = 0;
  bool ownerDisabled = false;
  int servedWhileOpen = 0;
  Later([&] {
    PostMessageA(owner, WM_APP, 0, 0);
    AfterQueue([&] {
      servedWhileOpen = gServed;
      ownerDisabled = !IsWindowEnabled(owner);
      OpenBox()->button(QMessageBox::Ok)->click();
    });
  });
  EXPECT_EQ(MessageBoxA(owner, "エラー", "エラー", MB_OK), IDOK);
  EXPECT_EQ(servedWhileOpen, 1);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

// The owner destroyed while its box is open (a stop request, a rebuilt main window) takes the box
// with it: the box answers as closed, and is not freed a second time.
TEST_F(MessageBoxTest, OwnerDestroyedWhileTheBoxIsOpenEndsTheBoxAsClosed) {
  HWND owner = CreateTopWindow("BoxTestDoomedOwner", DefWindowProcA, WS_OVERLAPPED | WS_VISIBLE, 100, 100);
  bool boxWasOpen = false;
  Later([&] {
    boxWasOpen = OpenBox() != nullptr;
    DestroyWindow(owner);
  });
  EXPECT_EQ(MessageBoxA(owner, "エラー", "エラー", MB_YESNO), IDNO);
  EXPECT_TRUE(boxWasOpen);
  EXPECT_FALSE(IsWindow(owner));
  PumpMessages();
  EXPECT_EQ(OpenBox(), nullptr);
}

// Qt's own words on the standard buttons are in Japanese, as every other word of the Editor.
TEST_F(MessageBoxTest, StandardButtonsReadJapanese) {
  QStringList shown;
  Later([&] {
    QMessageBox* box = OpenBox();
    ASSERT_NE(box, nullptr);
    for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      shown << box->button(button)->text().remove(QLatin1Char('&'));
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(MessageBoxA(nullptr, "保存しますか？", "確認", MB_YESNOCANCEL), IDCANCEL);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(u8"はい"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith(QString::fromUtf8(u8"いいえ"))) << shown[1].toStdString();
  EXPECT_TRUE(shown[2].startsWith(QString::fromUtf8(u8"キャンセル"))) << shown[2].toStdString();
}

TEST_F(MessageBoxTest, AnswererReplacesTheWidget) {
  std::string text, caption;
  UINT type = 0;
  SetMessageBoxAnswerer([&](const std::string& t, const std::string& c, UINT y) {
    text = t, caption = c, type = y;
    return IDNO;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "保存しますか？", "確認", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(text, "保存しますか？");
  EXPECT_EQ(caption, "確認");
  EXPECT_EQ(type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(MessageBoxTest, BeepAndCursors) {
  int before = MessageBeepCount();
  EXPECT_TRUE(MessageBeep(MB_OK));
  EXPECT_EQ(MessageBeepCount(), before + 1);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(wait, nullptr);
  SetCursor(wait);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
