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
#include <QMessageBox>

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
