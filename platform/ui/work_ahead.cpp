#include "platform/ui/work_ahead.h"

#include "platform/ui/toolbar.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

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

void WorkAhead() {
  LoadImageFormats();
  ReadStandardToolFiles();
}

}  // namespace

void StartQtWorkAhead() {
  if (gAhead.joinable()) return;
  try {
    gAhead = std::thread(WorkAhead);
  } catch (const std::system_error&) {
    // The first window does the work itself.
  }
}

void FinishQtWorkAhead() {
  if (gAhead.joinable()) gAhead.join();
}
