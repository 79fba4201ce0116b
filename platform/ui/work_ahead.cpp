#include "platform/ui/work_ahead.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <system_error>
#include <thread>

namespace {

std::thread gAhead;

// Reading an image whose format is named asks every image-format plugin whether it reads that
// format, loading each plugin library once per program.
void LoadImageFormats() {
  QByteArray bytes;
  QBuffer device(&bytes);
  QImageReader reader(&device, "png");
  reader.canRead();
}

// A gradient fill wider than a few rows is split over Qt's painting threads, which the first
// such fill starts.
void StartPaintingThreads() {
  QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 0, 256);
  gradient.setColorAt(0, Qt::white);
  gradient.setColorAt(1, Qt::gray);
  painter.fillRect(image.rect(), gradient);
}

}  // namespace

void StartQtWorkAhead() {
  if (gAhead.joinable()) return;
  try {
    gAhead = std::thread([] {
      LoadImageFormats();
      StartPaintingThreads();
    });
  } catch (const std::system_error&) {
    // The first window does the work itself.
  }
}

void FinishQtWorkAhead() {
  if (gAhead.joinable()) gAhead.join();
}
