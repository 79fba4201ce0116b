// The input dialogs, offscreen and modal: the user types into the edit and leaves with OK,
// Return, cancel, Escape or the close box; what the caller's variable holds afterwards and
// what the functions answer.

#include "editor/framework/input_dialogs.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ui_types.h"
#include "resources/input_dialogs.h"
#include "tests/editor/framework/value_fixture.h"
#include "tests/editor_ui/ui_test_util.h"
#include "tests/editor_ui/window_pictures.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

class InputDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterValueTestDialogs();
    RegisterInputDialogs();
  }
  void TearDown() override { PumpMessages(); }
  WND_MANAGER registry_;
};

// The open input dialog: the parent of the focused edit.
HWND OpenDialog() { return GetParent(GetFocus()); }
HWND Edit() { return GetFocus(); }

std::string Text(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

void Type(const char* keys) {
  QTest::keyClicks(NativeWidget(Edit()), QString::fromUtf8(keys));
  PumpMessages();
}

void Compose(const char* utf8) {
  QInputMethodEvent event(QString(), {});
  event.setCommitString(QString::fromUtf8(utf8));
  QCoreApplication::sendEvent(NativeWidget(Edit()), &event);
  PumpMessages();
}

void Click(WORD id) { SendMessageA(GetDlgItem(OpenDialog(), id), BM_CLICK, 0, 0); }

enum class Leave { Ok, Return, Cancel, CloseBox, Escape };

void LeaveBy(Leave how) {
  HWND dialog = OpenDialog();
  switch (how) {
    case Leave::Ok: Click(IDC_INPUT_OK); break;
    case Leave::Return: QTest::keyClick(NativeWidget(Edit()), Qt::Key_Return); break;
    case Leave::Cancel: Click(IDC_INPUT_CANCEL); break;
    case Leave::CloseBox: SendMessageA(OpenDialog(), WM_CLOSE, 0, 0); break;
    case Leave::Escape: QTest::keyClick(NativeWidget(Edit()), Qt::Key_Escape); break;  // what キャンセル does
  }
  // Once the dialog's own loop has served what the action queued, the dialog must be closed;
  // one left open is a failure, not a hang.
  AfterQueue([dialog] {
    if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return;
    ADD_FAILURE() << "the dialog is still open";
    EndDialog(dialog, 0);
  });
}

TEST_F(InputDialogTest, InputValueStoresOnlyOnOk) {
  struct Case {
    const char* name;
    const char* keys;
    Leave leave;
    int answer;
    int value;
  } cases[] = {
      {"OK stores the typed number", "42", Leave::Ok, 1, 42},
      {"Return is OK", "7", Leave::Return, 1, 7},
      {"above the maximum stores the maximum", "150", Leave::Ok, 1, 99},
      {"below the minimum stores the minimum", "0", Leave::Ok, 1, 1},
      {"full-width digits typed through the input method", nullptr, Leave::Ok, 1, 12},
      {"cancel leaves the variable", "42", Leave::Cancel, 0, 20},
      {"the close box leaves the variable", "42", Leave::CloseBox, 0, 20},
      {"Escape is cancel: it leaves the variable", "42", Leave::Escape, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int value = 20;
    bool ran = false;
    Later([&] {
      ran = true;
      HWND dialog = OpenDialog();
      EXPECT_EQ(Text(dialog), "データ数");
      EXPECT_EQ(Text(Edit()), "20");
      DWORD start = 9, end = 9;
      SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start, 0u);  // the whole text is selected: typing replaces it
      EXPECT_EQ(end, 2u);
      if (c.keys) Type(c.keys);
      else Compose(u8"１２");
      LeaveBy(c.leave);
    });
    EXPECT_EQ(InputValue(nullptr, &registry_, &value, 1, 99, "データ数", nullptr, 0), c.answer);
    EXPECT_TRUE(ran);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(InputDialogTest, InputTextLimitsCharactersOrBytes) {
  struct Case {
    const char* name;
    int limit;
    int countChars;
    const char* keys;  // typed keys, or input-method text when compose is set
    bool compose;
    Leave leave;
    int answer;
    const char* text;
  } cases[] = {
      {"thirteen half-width characters keep twelve", 12, 1, "abcdefghijklm", false, Leave::Ok, 1, "abcdefghijkl"},
      {"six full-width characters are six", 12, 1, u8"六文字の名前", true, Leave::Ok, 1, "六文字の名前"},
      {"twelve full-width characters fit, the thirteenth not", 12, 1, u8"一二三四五六七八九十百千万", true,
       Leave::Ok, 1, "一二三四五六七八九十百千"},
      {"byte limit", 8, 0, "abcdefghij", false, Leave::Ok, 1, "abcdefgh"},
      {"Return is OK", 12, 1, "xyz", false, Leave::Return, 1, "xyz"},
      {"cancel leaves the text", 12, 1, "xyz", false, Leave::Cancel, 0, "旧名"},
      {"the close box leaves the text", 12, 1, "xyz", false, Leave::CloseBox, 0, "旧名"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "旧名";
    bool ran = false;
    Later([&] {
      ran = true;
      EXPECT_EQ(Text(OpenDialog()), "変数名の入力");
      EXPECT_EQ(Text(Edit()), "旧名");
      if (c.compose) Compose(c.keys);
      else Type(c.keys);
      LeaveBy(c.leave);
    });
    EXPECT_EQ(InputText(nullptr, &registry_, &text, c.limit, c.countChars, "変数名の入力", nullptr, 0), c.answer);
    EXPECT_TRUE(ran);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(InputDialogTest, MissingTitleGivesAnEmptyCaptionAndTheDialogCentresOnItsAnchor) {
  auto owner = std::make_unique<DLG_VALTEST>(&registry_);
  ASSERT_EQ(owner->CreateModeless(0, true), 1);
  CTRL_CLASS* anchor = &owner->m_Combos[0];
  RECT anchorRect{}, anchorClient{};
  GetWindowRect(anchor->m_hWnd, &anchorRect);
  GetClientRect(anchor->m_hWnd, &anchorClient);
  int value = 3;
  Later([&] {
    HWND dialog = OpenDialog();
    EXPECT_EQ(Text(dialog), "");
    // The window's corner is placed so that a client area of its size is centred on the
    // anchor's client area (the window base's placement rule).
    RECT rect{}, client{};
    GetWindowRect(dialog, &rect);
    GetClientRect(dialog, &client);
    EXPECT_EQ(rect.left, anchorRect.left + anchorClient.right / 2 - client.right / 2);
    EXPECT_EQ(rect.top, anchorRect.top + anchorClient.bottom / 2 - client.bottom / 2);
    LeaveBy(Leave::Cancel);
  });
  EXPECT_EQ(InputValue(owner.get(), &registry_, &value, 0, 10, nullptr, anchor, 1), 0);
  EXPECT_EQ(value, 3);
}

}  // namespace

namespace {

// Saves both input dialogs as PNG files (input_value.png, input_text.png in the test's folder),
// the caption drawn above the client area, to look at their layout; the edit and the buttons
// must show their texts.
QImage Shot(HWND dialog) {
  QWidget* widget = NativeWidget(dialog);
  QImage client = widget->grab().toImage();
  int caption = GetSystemMetrics(SM_CYCAPTION);
  QImage shot(client.width(), client.height() + caption, QImage::Format_RGB32);
  shot.fill(QColor(0x30, 0x50, 0x90));
  QPainter painter(&shot);
  painter.setPen(Qt::white);
  painter.setFont(widget->font());
  painter.drawText(QRect(6, 0, client.width() - 12, caption), Qt::AlignVCenter | Qt::AlignLeft, widget->windowTitle());
  painter.drawImage(0, caption, client);
  return shot;
}

TEST_F(InputDialogTest, ScreenshotsShowTheTexts) {
  int value = 250;
  std::string name = "アーサー";
  for (const char* file : {"input_value.png", "input_text.png"}) {
    SCOPED_TRACE(file);
    Later([&] {
      HWND dialog = OpenDialog();
      PumpMessages();
      QImage shot = Shot(dialog);
      EXPECT_TRUE(shot.save(QString::fromUtf8(file)));
      SendMessageA(GetDlgItem(dialog, IDC_INPUT_EDIT), EM_SETSEL, static_cast<WPARAM>(-1), 0);  // text drawn plain
      PumpMessages();
      QImage client = NativeWidget(dialog)->grab().toImage();
      for (WORD id : {IDC_INPUT_EDIT, IDC_INPUT_OK, IDC_INPUT_CANCEL})
        EXPECT_TRUE(ShowsTextIn(client, dialog, GetDlgItem(dialog, id))) << id;
      LeaveBy(Leave::Cancel);
    });
    if (std::string(file) == "input_value.png") InputValue(nullptr, &registry_, &value, 1, 999, "データ数", nullptr, 0);
    else InputText(nullptr, &registry_, &name, 12, 1, "変数名の入力", nullptr, 0);
  }
}

}  // namespace
