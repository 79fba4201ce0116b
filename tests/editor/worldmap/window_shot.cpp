/*
 * Grabs a window's Qt widget as an image, paints a strip with its title above and writes the
 * result to disk; a separate reader takes single pixels straight from a surface's memory.
 */
#include "tests/editor/worldmap/window_shot.h"

#include "editor/framework/DIB_CLASS.h"
#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

void SaveWindowPng(HWND window, const std::string& name) {
  // Waiting messages are handled before the grab, so that the picture shows their effect.
  PumpMessages();
  QWidget* widget = NativeWidget(window);
  // ASSERT_NE leaves this function alone on failure; the calling test goes on.
  ASSERT_NE(widget, nullptr);
  QImage client = widget->grab().toImage();
  int caption = GetSystemMetrics(SM_CYCAPTION);
  QImage shot(client.width(), client.height() + caption, QImage::Format_RGB32);
  shot.fill(QColor(0x30, 0x50, 0x90));
  QPainter painter(&shot);
  painter.setFont(widget->font());
  painter.setPen(Qt::white);
  painter.drawText(QRect(6, 0, client.width() - 12, caption), Qt::AlignVCenter | Qt::AlignLeft, widget->windowTitle());
  painter.drawImage(0, caption, client);
  painter.end();
  std::filesystem::path dir = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(shot.save(QString::fromStdString((dir / name).string())));
}

// 24-bit surfaces hold their rows top-down, 32-bit ones bottom-up.
unsigned PixelOf(const DIB_CLASS& dib, int x, int y) {
  // Rows are padded to four bytes: 5 pixels at 24 bits take 15 bytes, a stride of 16.
  int bytes = dib.m_nDepth / 8, stride = (dib.m_nWidth * bytes + 3) & ~3;
  int row = dib.m_nDepth == 32 ? dib.m_nHeight - 1 - y : y;
  const BYTE* p = dib.m_pBits + row * stride + x * bytes;
  return (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
}
