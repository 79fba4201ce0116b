/*
 * Grabs the Qt widget behind a window handle into an image, saves it to disk and counts dark
 * pixels or colours in rectangles of it, to judge whether text was drawn. Places come from the
 * live widgets but pixels from the earlier picture, so the layout must not change between the grab
 * and the checks.
 */
#include "tests/editor_ui/window_pictures.h"

#include "platform/ui/QtWindowBackend.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <set>

namespace {

constexpr int kTextGrey = 96;
constexpr int kBorder = 3;
constexpr int kLeastTextPixels = 6;

}  // namespace

int DarkPixels(const QImage& picture, const QRect& area) {
  // QRect's bottom() and right() are the last row and column inside it, hence <= in the loops. An
  // area wholly outside the picture leaves an empty rectangle and answers 0.
  const QRect inside = area & picture.rect();
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += qGray(picture.pixel(x, y)) < kTextGrey;
  return count;
}

int DistinctColours(const QImage& picture, const QRect& area) {
  const QRect inside = area & picture.rect();
  // The mask at the insert drops alpha, so pixels that differ only in opacity count as one colour.
  std::set<QRgb> colours;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) colours.insert(picture.pixel(x, y) & 0xFFFFFF);
  return static_cast<int>(colours.size());
}

QRect PlaceIn(HWND window, HWND control) {
  QWidget* outer = NativeWidget(window);
  QWidget* inner = NativeWidget(control);
  // mapTo needs `outer` to be an ancestor of `inner`. A widget is not its own ancestor, so passing
  // the window as its own control gives an empty rectangle too.
  if (!outer || !inner || !inner->isVisible() || !outer->isAncestorOf(inner)) return QRect();
  return QRect(inner->mapTo(outer, QPoint(0, 0)), inner->size());
}

QImage SaveWindowPicture(HWND window, const std::string& name) {
  QWidget* widget = NativeWidget(window);
  return widget ? SaveWidgetPicture(widget, name) : QImage();
}

QImage SaveWidgetPicture(QWidget* widget, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(DRAVENFOLD_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(folder);
  QImage picture = widget->grab().toImage();
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string()))) << name;
  return picture;
}

testing::AssertionResult ShowsTextIn(const QImage& picture, HWND window, HWND control) {
  const QRect place = PlaceIn(window, control);
  if (place.isEmpty()) return testing::AssertionFailure() << "the control is not shown in the window";
  // The whole control must lie in the picture; one cut off at an edge fails here rather than being
  // judged by its visible part.
  if (!picture.rect().contains(place))
    return testing::AssertionFailure() << "the control stands outside the picture at (" << place.x() << ", "
                                       << place.y() << ")";
  // Trims the frame so its dark lines don't count as text: an 80 x 20 control is searched over 74
  // x 14.
  const int dark = DarkPixels(picture, place.adjusted(kBorder, kBorder, -kBorder, -kBorder));
  if (dark < kLeastTextPixels)
    return testing::AssertionFailure() << dark << " text pixels inside the control at (" << place.x() << ", "
                                       << place.y() << ") " << place.width() << " x " << place.height();
  return testing::AssertionSuccess();
}

int ExpectEditTextsShown(const QImage& picture, HWND window) {
  QWidget* outer = NativeWidget(window);
  if (!outer) {
    ADD_FAILURE() << "the window has no widget";
    return 0;
  }
  int checked = 0;
  for (QLineEdit* edit : outer->findChildren<QLineEdit*>()) {
    if (!edit->isVisible() || !edit->isEnabled() || edit->text().trimmed().isEmpty()) continue;
    const QRect place(edit->mapTo(outer, QPoint(0, 0)), edit->size());
    // A failed expectation doesn't stop the loop, so every blank edit is reported and still
    // counted. A window with no fitting edit passes with 0, which only the caller can notice.
    EXPECT_GE(DarkPixels(picture, place.adjusted(1, 1, -1, -1)), kLeastTextPixels)
        << "\"" << edit->text().toStdString() << "\" at (" << place.x() << ", " << place.y() << ")";
    ++checked;
  }
  return checked;
}
