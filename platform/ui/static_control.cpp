// Static texts and the picture item.

#include "platform/ui/controls.h"

#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/picture.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/ui_types.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace {

// The picture item's widget: paints its back buffer (32-bit, bottom-up rows).
class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {}
  ~PictureWidget() override { Release(); }

  // Keeps handing out the same DC while the widget's size stands. A resize builds a new back
  // buffer, so the earlier drawing is lost and a DC obtained before it is no longer valid. A zero
  // side counts as 1 because a DIB section cannot be empty. Null means the allocation failed; the
  // next call tries again.
  HDC Context() {
    int width = this->width() > 0 ? this->width() : 1, height = this->height() > 0 ? this->height() : 1;
    if (!dc_ || width != width_ || height != height_) Allocate(width, height);
    return dc_;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!bits_) {
      painter.fillRect(rect(), Qt::white);
      return;
    }
    // The QImage only borrows bits_; mirrored() makes the copy that has the top row first. At 4
    // bytes a pixel a row needs no padding, so the stride is exactly width_ * 4.
    QImage image(static_cast<const uchar*>(bits_), width_, height_, width_ * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image.mirrored(false, true));
  }

 private:
  void Allocate(int width, int height) {
    Release();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!bitmap_) {
      Release();
      return;
    }
    SelectObject(dc_, bitmap_);
    width_ = width, height_ = height;
  }
  // The DC goes first, since a bitmap cannot be deleted while a DC has it selected. bits_ belongs
  // to the bitmap and is just cleared.
  void Release() {
    if (dc_) DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr, bitmap_ = nullptr, bits_ = nullptr, width_ = height_ = 0;
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

QWidget* CreateStatic(HWND, const CREATESTRUCTA& create, QWidget* parent) {
  // The type is a number in the low bits, not a set of flags, so it is compared whole after
  // masking.
  DWORD type = static_cast<DWORD>(create.style) & SS_TYPEMASK;
  if (type == SS_OWNERDRAW) return new PictureWidget(parent);
  auto* label = new QLabel(FromCp932(create.lpszName ? create.lpszName : ""), parent);
  label->setAlignment((type == SS_RIGHT ? Qt::AlignRight : type == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                      Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

}  // namespace

void RegisterStaticClass(QtWindowBackend* backend) {
  RegisterControl(backend, kStaticClass, StaticProc, CreateStatic);
}

// Just the picture item has a context here; for another kind of control the result is null.
HDC GetDC(HWND window) {
  auto* picture = dynamic_cast<PictureWidget*>(NativeWidget(window));
  return picture ? picture->Context() : nullptr;
}

// Frees nothing: the DC stays with the widget for the next GetDC. What was drawn reaches the
// screen through the repaint requested here.
int ReleaseDC(HWND window, HDC dc) {
  auto* picture = dynamic_cast<PictureWidget*>(NativeWidget(window));
  if (!picture || !dc) return 0;
  picture->update();
  return 1;
}
