// Saves the sample dialog as a PNG (ui_sample_dialog.png in the test's folder), its caption
// drawn above the client area, so the layout and the Japanese texts can be looked at.

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture.h"
#include "resources/sample_dialog.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Builds the sample dialog modeless, fills its controls by window messages and renders it to an
// image through its Qt widget. Counting dark pixels inside the label and the OK button shows that
// their text was really drawn, which a check of the stored strings could not. The picture is saved
// only after those checks, with a caption strip painted by hand because grabbing a widget leaves
// out the window frame.
INT_PTR QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// Dark pixels inside `area` of `image`: text was drawn there.
int DarkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  // QRect's bottom() and right() are the last row and column inside it, hence <=. The area must
  // lie within the image.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 96) ++count;
  return count;
}

TEST(DialogScreenshot, SampleDialogIsSavedWithJapaneseTexts) {
  EnsureUiLayer();
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_SAMPLE), nullptr, QuietProc, 0);
  ASSERT_NE(dialog, nullptr);
  SetDlgItemTextA(dialog, IDC_SAMPLE_EDIT, "アーサー");
  SetDlgItemTextA(dialog, IDC_SAMPLE_NOTE, "王国の騎士。\r\n剣の腕は一流。");
  for (const char* row : {"剣士", "弓兵", "魔術師"}) {
    SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_COMBO), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  // LB_SETSEL takes the row in its last argument, CB_SETCURSEL in the first: row 1 is 弓兵, row 2 is
  // 魔術師.
  SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_LIST), LB_SETSEL, TRUE, 1);
  SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_COMBO), CB_SETCURSEL, 2, 0);
  SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_CHECK), BM_SETCHECK, BST_CHECKED, 0);
  ShowWindow(dialog, SW_SHOW);
  HWND picture = GetDlgItem(dialog, IDC_SAMPLE_PICTURE);
  HDC dc = GetDC(picture);
  ASSERT_NE(dc, nullptr);
  // BLACKNESS reads no source, so the source DC can be null.
  BitBlt(dc, 0, 0, 200, 200, nullptr, 0, 0, BLACKNESS);
  ReleaseDC(picture, dc);
  PumpMessages(dialog);

  QWidget* label = NativeWidget(GetDlgItem(dialog, IDC_SAMPLE_LABEL));
  // QFontInfo reports the font really in use, so a silent fallback to another family fails here.
  EXPECT_TRUE(QFontInfo(label->font()).family().startsWith(QStringLiteral("IPA"))) << QFontInfo(label->font()).family().toStdString();
  QImage client = NativeWidget(dialog)->grab().toImage();
  EXPECT_GT(DarkPixels(client, label->geometry()), 10);
  QWidget* ok = NativeWidget(GetDlgItem(dialog, IDC_SAMPLE_OK));
  // Four pixels off each side keep the button's border from counting as text.
  EXPECT_GT(DarkPixels(client, ok->geometry().adjusted(4, 4, -4, -4)), 10);

  int caption = GetSystemMetrics(SM_CYCAPTION);
  QImage shot(client.width(), client.height() + caption, QImage::Format_RGB32);
  shot.fill(QColor(0x30, 0x50, 0x90));
  QPainter painter(&shot);
  painter.setFont(label->font());
  painter.setPen(Qt::white);
  painter.drawText(QRect(6, 0, client.width() - 12, caption), Qt::AlignVCenter | Qt::AlignLeft,
                   NativeWidget(dialog)->windowTitle());
  painter.drawImage(0, caption, client);
  // Painting must end before the image is saved.
  painter.end();
  ASSERT_TRUE(shot.save(QStringLiteral("ui_sample_dialog.png")));
  EXPECT_TRUE(QFileInfo(QStringLiteral("ui_sample_dialog.png")).size() > 0);
  DestroyWindow(dialog);
}

}  // namespace
