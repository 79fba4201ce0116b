#include "tests/editor/worldmap/window_shot.h"

#include "platform/core/window_table.h"
#include "platform/ui/QtWindowBackend.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

void SaveWindowPng(HWND window, const std::string& name) {
  PumpMessages();
  QWidget* widget = NativeWidget(window);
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
