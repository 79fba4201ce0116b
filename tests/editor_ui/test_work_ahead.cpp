// The start-up work done on a thread of its own: once it is finished, the image-format plugins
// are loaded (the menu bar's first icon then waits for none) and images still read.

#include "platform/ui/work_ahead.h"
#include "tests/editor_ui/ui_test_util.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <link.h>

#include <string>

namespace {

int CountImageFormatLibraries() {
  int count = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        if (info->dlpi_name && std::string(info->dlpi_name).find("/imageformats/") != std::string::npos)
          ++*static_cast<int*>(data);
        return 0;
      },
      &count);
  return count;
}

TEST(WorkAheadTest, TheImageFormatPluginsAreLoadedOnceItIsFinished) {
  EnsureUiLayer();
  StartQtWorkAhead();
  StartQtWorkAhead();  // a second start while the first runs is ignored
  FinishQtWorkAhead();
  FinishQtWorkAhead();
  const int loaded = CountImageFormatLibraries();
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  if (formats.contains("gif") || formats.contains("jpeg") || formats.contains("ico")) {
    EXPECT_GT(loaded, 0);
  }

  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(qRgb(10, 200, 30));
  QByteArray bytes;
  QBuffer out(&bytes);
  ASSERT_TRUE(image.save(&out, "PNG"));
  QBuffer in(&bytes);
  QImageReader reader(&in, "png");
  const QImage read = reader.read();
  ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(read.pixel(2, 1) & 0xFFFFFF, 0x0AC81Eu);
}

}  // namespace
