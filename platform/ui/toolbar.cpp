/*
 * Builds toolbars out of Qt buttons in a row layout and drives them with the Win32 toolbar
 * messages. Each bar has an entry in gBars with its images and buttons; the state byte stored
 * there decides how a button looks, and the widget merely follows it. Images are added before the
 * buttons that show them, because an icon is fixed when its button is made. A click updates the
 * stored state first and then sends WM_COMMAND to the parent. Standard icons are drawn once and
 * shared by the bars, and the fitting of a bar to its parent's edge also serves the status bar.
 */
#include "platform/ui/toolbar.h"

#include "platform/core/message_queue.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/bar_layout.h"
#include "platform/ui/QtWindowBackend.h"
#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace {

// A separator has an entry too, with a null widget, so positions in the list match the order on
// the bar.
struct Button {
  int id = 0;
  // The state that counts: change this and call Apply, rather than changing the widget alone.
  BYTE state = 0;
  BYTE style = 0;
  QPointer<QToolButton> widget;
};

// A button image: made, or the style's standard icon made on first use.
struct ToolImage {
  QImage image;
  // SP_CustomBase says that image is already final. Another value with a null image is an icon
  // still to be drawn by ImageOf.
  QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
};

struct ToolState {
  std::vector<ToolImage> images;
  std::vector<Button> buttons;
  // Distance in bytes between the caller's button records, set by TB_BUTTONSTRUCTSIZE.
  UINT structSize = sizeof(TBBUTTON);
};

// Filled in CreateToolWidget and erased at WM_NCDESTROY. Signal handlers look the bar up by its
// handle each time, so one that runs after the erase finds nothing and stops.
std::map<HWND, ToolState> gBars;

// Asks the parent for a button's tool tip just before it shows.
class TipFilter : public QObject {
 public:
  TipFilter(HWND toolbar, int id, QObject* parent) : QObject(parent), toolbar_(toolbar), id_(id) {}
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{toolbar_, static_cast<UINT_PTR>(id_), TTN_GETDISPINFOA};
    if (HWND parent = GetParent(toolbar_))
      SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(id_), reinterpret_cast<LPARAM>(&info));
    // The parent may answer with a pointer or write into szText. That array can be full with no
    // terminator, hence the bounded length.
    std::string text = info.lpszText ? info.lpszText : std::string(info.szText, strnlen(info.szText, sizeof(info.szText)));
    static_cast<QWidget*>(target)->setToolTip(FromCp932(text));
    // The event goes on to the button, which then shows the text just set.
    return false;
  }

 private:
  HWND toolbar_;
  int id_;
};

// The first match wins. Separators are skipped because their id could equal a button's. The
// pointer holds only until buttons are added, as the vector may then move.
Button* Find(ToolState& bar, int id) {
  for (Button& button : bar.buttons)
    if (button.id == id && !(button.style & TBSTYLE_SEP)) return &button;
  return nullptr;
}

// Copies the stored state to the widget. setChecked emits toggled, and the handler in AddButtons
// sets the widget back to the stored state, so the state has to be updated before this call.
void Apply(const Button& button) {
  if (!button.widget) return;
  button.widget->setEnabled((button.state & TBSTATE_ENABLED) != 0);
  button.widget->setChecked((button.state & TBSTATE_CHECKED) != 0);
  button.widget->setVisible(!(button.state & TBSTATE_HIDDEN));
}

// 16 x 15 tiles of a 24- or 32-bit DIB section strip.
bool AddStrip(ToolState& bar, HBITMAP bitmap, int count) {
  DIBSECTION section{};
  // GetObjectA fills the whole structure only for a DIB section. A plain bitmap returns fewer
  // bytes and is refused, since its pixels cannot be read directly.
  if (GetObjectA(bitmap, sizeof(section), &section) < static_cast<int>(sizeof(section)) || !section.dsBm.bmBits)
    return false;
  int bpp = section.dsBm.bmBitsPixel, width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
  if ((bpp != 24 && bpp != 32) || height < kToolImageHeight) return false;
  bool topDown = section.dsBmih.biHeight < 0;
  const auto* bits = static_cast<const BYTE*>(section.dsBm.bmBits);
  for (int i = 0; i < count; ++i) {
    QImage image(kToolImageWidth, kToolImageHeight, QImage::Format_RGB32);
    // Grey stays wherever the strip has no pixels, so count images are added even from a short
    // strip. With a width of 40 and a count of 3, the last tile starts at column 32, gets 8
    // columns and keeps 8 grey ones.
    image.fill(Qt::lightGray);
    for (int y = 0; y < kToolImageHeight; ++y) {
      // Bottom-up strips store the lowest row first: in one 15 rows high, y = 0 reads row 14.
      const BYTE* row = bits + static_cast<std::size_t>(topDown ? y : height - 1 - y) * section.dsBm.bmWidthBytes;
      for (int x = 0; x < kToolImageWidth; ++x) {
        int column = i * kToolImageWidth + x;
        if (column >= width) break;
        const BYTE* pixel = row + column * (bpp / 8);
        // DIB pixels are stored blue, green, red.
        image.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
      }
    }
    bar.images.push_back(ToolImage{image});
  }
  return true;
}

// The standard strip's images by position; SP_CustomBase marks a blank one.
constexpr QStyle::StandardPixmap kStandardIcons[] = {
      QStyle::SP_CustomBase,      QStyle::SP_CustomBase,        QStyle::SP_CustomBase,
      QStyle::SP_ArrowBack,       QStyle::SP_ArrowForward,      QStyle::SP_TrashIcon,
      QStyle::SP_FileIcon,        QStyle::SP_DialogOpenButton,  QStyle::SP_DialogSaveButton,
      QStyle::SP_CustomBase,      QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogHelpButton,
      QStyle::SP_CustomBase,      QStyle::SP_CustomBase,        QStyle::SP_CustomBase};

void AddStandard(ToolState& bar) {
  for (QStyle::StandardPixmap icon : kStandardIcons) {
    ToolImage entry;
    entry.standard = icon;
    // Blank positions still get an image, so that a button's image index keeps pointing at the
    // right icon.
    if (icon == QStyle::SP_CustomBase) {
      entry.image = QImage(kToolImageWidth, kToolImageHeight, QImage::Format_RGB32);
      entry.image.fill(Qt::lightGray);
    }
    bar.images.push_back(entry);
  }
}

// The style's own 16-pixel files of the standard icons, as the plain style draws them when no
// icon theme stands in: scaled smoothly to fit the 16 x 15 tile (15 x 15).
struct StandardFile {
  QStyle::StandardPixmap icon;
  const char* path;
};
constexpr StandardFile kStandardFiles[] = {
    {QStyle::SP_ArrowBack, ":/qt-project.org/styles/commonstyle/images/left-16.png"},
    {QStyle::SP_ArrowForward, ":/qt-project.org/styles/commonstyle/images/right-16.png"},
    {QStyle::SP_TrashIcon, ":/qt-project.org/styles/commonstyle/images/trash-16.png"},
    {QStyle::SP_FileIcon, ":/qt-project.org/styles/commonstyle/images/file-16.png"},
    {QStyle::SP_DialogOpenButton, ":/qt-project.org/styles/commonstyle/images/standardbutton-open-16.png"},
    {QStyle::SP_DialogSaveButton, ":/qt-project.org/styles/commonstyle/images/standardbutton-save-16.png"},
    {QStyle::SP_FileDialogDetailedView, ":/qt-project.org/styles/commonstyle/images/viewdetailed-16.png"},
    {QStyle::SP_DialogHelpButton, ":/qt-project.org/styles/commonstyle/images/standardbutton-help-16.png"}};

// Shared by ReadStandardToolFiles and FileImage: the first caller reads the files and a caller
// arriving meanwhile waits. gFileImages is written only inside that one run, so reading it
// afterwards needs no lock.
std::once_flag gFilesRead;
QImage gFileImages[std::size(kStandardFiles)];

void ReadStandardFiles() {
  for (std::size_t i = 0; i < std::size(kStandardFiles); ++i) {
    QImage image(QString::fromLatin1(kStandardFiles[i].path));
    // A file that is absent or of another size leaves its slot null, and StandardImage then asks
    // the style for the icon.
    if (image.isNull() || image.size() != QSize(16, 16)) continue;
    // Smooth scaling mixes neighbouring pixels; with premultiplied alpha the colour of transparent
    // ones does not leak into the edges.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    gFileImages[i] = image.scaled(15, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
}

// The file image of `icon` where the style would draw that file itself: the plain style, no
// icon theme, one device pixel per pixel. Null otherwise.
QImage FileImage(QStyle::StandardPixmap icon) {
  QStyle* style = QApplication::style();
  if (!style || style->name() != QLatin1String("fusion") || !QIcon::themeName().isEmpty() ||
      qApp->devicePixelRatio() != 1.0)
    return QImage();
  std::call_once(gFilesRead, ReadStandardFiles);
  for (std::size_t i = 0; i < std::size(kStandardFiles); ++i)
    if (kStandardFiles[i].icon == icon) return gFileImages[i];
  return QImage();
}

// A standard icon's image, drawn once per program.
const QImage& StandardImage(QStyle::StandardPixmap icon) {
  // There is no lock, and the fallback makes a pixmap, so this belongs on the GUI thread.
  // References handed out stay valid because a map does not move its entries. An icon already
  // drawn is not drawn again if the style changes later.
  static std::map<QStyle::StandardPixmap, QImage> drawn;
  auto found = drawn.find(icon);
  if (found == drawn.end()) {
    QImage image = FileImage(icon);
    if (image.isNull())
      image = QApplication::style()->standardIcon(icon).pixmap(kToolImageWidth, kToolImageHeight).toImage();
    found = drawn.emplace(icon, image).first;
  }
  return found->second;
}

// The image of `entry`; a standard icon is drawn when a button first shows it.
const QImage& ImageOf(ToolImage& entry) {
  if (entry.standard == QStyle::SP_CustomBase || !entry.image.isNull()) return entry.image;
  // This assignment is cheap: QImage shares its pixels until one of the copies is written to.
  entry.image = StandardImage(entry.standard);
  return entry.image;
}

// Returns the index of the first image added, or -1 when the source is refused. A bar holding the
// 15 standard images returns 15 for a strip of 4, whose tiles are then 15 to 18. The standard set
// is added whole, whatever the count.
LRESULT AddBitmap(ToolState& bar, int count, const TBADDBITMAP* source) {
  if (!source) return -1;
  int first = static_cast<int>(bar.images.size());
  if (source->hInst == HINST_COMMCTRL) {
    if (source->nID != IDB_STD_SMALL_COLOR) return -1;
    AddStandard(bar);
    return first;
  }
  if (source->hInst || count <= 0) return -1;
  // Without an instance, nID carries a bitmap handle. AddStrip copies the pixels, so the images do
  // not depend on the bitmap afterwards.
  return AddStrip(bar, reinterpret_cast<HBITMAP>(source->nID), count) ? first : -1;
}

// Checking a button of a check group releases the others of its run.
void CheckInGroup(ToolState& bar, std::size_t index) {
  // The style combines two bits, so both must be present; testing for either one would also accept
  // a plain check button.
  auto grouped = [&bar](std::size_t i) { return (bar.buttons[i].style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP; };
  // The run spreads both ways from the button until a neighbour is not of a check group. In group,
  // group, separator, group, checking index 1 affects 0 and 1 and leaves 3 alone.
  std::size_t first = index, last = index;
  while (first > 0 && grouped(first - 1)) --first;
  while (last + 1 < bar.buttons.size() && grouped(last + 1)) ++last;
  for (std::size_t i = first; i <= last; ++i) {
    if (i == index) bar.buttons[i].state |= TBSTATE_CHECKED;
    else bar.buttons[i].state &= static_cast<BYTE>(~TBSTATE_CHECKED);
    Apply(bar.buttons[i]);
  }
}

void Clicked(HWND toolbar, int id) {
  auto it = gBars.find(toolbar);
  if (it == gBars.end()) return;
  ToolState& bar = it->second;
  for (std::size_t i = 0; i < bar.buttons.size(); ++i) {
    Button& button = bar.buttons[i];
    if (button.id != id || (button.style & TBSTYLE_SEP)) continue;
    // Check groups are tested first because their style includes TBSTYLE_CHECK; the plain branch
    // would let a second click release the checked button.
    if ((button.style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) CheckInGroup(bar, i);
    else if (button.style & TBSTYLE_CHECK) button.state ^= TBSTATE_CHECKED, Apply(button);
    break;
  }
  // Sent after the state is updated, so a parent that asks with TB_ISBUTTONCHECKED gets the new
  // value. The bar is not touched after this, as the parent's handler may destroy it.
  if (HWND parent = GetParent(toolbar))
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
}

LRESULT AddButtons(HWND toolbar, ToolState& bar, int count, const BYTE* records) {
  QWidget* widget = NativeWidget(toolbar);
  if (!widget || !records || count < 0) return FALSE;
  auto* layout = static_cast<QHBoxLayout*>(widget->layout());
  // The stride is at least one TBBUTTON, and a longer caller's record has its tail skipped: with a
  // TBBUTTON of 32 bytes and a declared size of 40, records are read at 0, 40 and 80.
  UINT stride = bar.structSize < sizeof(TBBUTTON) ? sizeof(TBBUTTON) : bar.structSize;
  for (int i = 0; i < count; ++i) {
    TBBUTTON record;
    // Copied out since the caller's bytes need not be aligned for a TBBUTTON.
    std::memcpy(&record, records + static_cast<std::size_t>(i) * stride, sizeof(record));
    Button button{record.idCommand, record.fsState, record.fsStyle, nullptr};
    if (record.fsStyle & TBSTYLE_SEP) {
      auto* line = new QFrame(widget);
      line->setFrameShape(QFrame::VLine);
      line->setFixedWidth(8);
      // The layout's last item is the stretch from CreateToolWidget; inserting before it keeps the
      // row packed to the left.
      layout->insertWidget(layout->count() - 1, line);
    } else {
      auto* tool = new QToolButton(widget);
      tool->setAutoRaise(true);
      tool->setFixedSize(23, 22);
      tool->setIconSize(QSize(kToolImageWidth, kToolImageHeight));
      tool->setCheckable((record.fsStyle & TBSTYLE_CHECK) != 0);
      // An index outside the images leaves the button without an icon. Images added later do not
      // fill it in, as the icon is set just here.
      if (record.iBitmap >= 0 && record.iBitmap < static_cast<int>(bar.images.size()))
        tool->setIcon(QIcon(QPixmap::fromImage(ImageOf(bar.images[record.iBitmap]))));
      // The handlers capture the id rather than a Button pointer, which would dangle once the
      // vector grows.
      int id = record.idCommand;
      // The state is ours: Qt's own toggle is undone before the click is handled.
      QObject::connect(tool, &QToolButton::clicked, tool, [toolbar, id] { Clicked(toolbar, id); });
      // Qt emits toggled before clicked, so by the time Clicked runs the widget is back at the
      // stored state. The blocker keeps the setChecked in here from calling this handler again.
      QObject::connect(tool, &QToolButton::toggled, tool, [toolbar, id](bool) {
        auto it = gBars.find(toolbar);
        if (it == gBars.end()) return;
        if (Button* own = Find(it->second, id)) {
          QSignalBlocker block(own->widget.data());
          own->widget->setChecked((own->state & TBSTATE_CHECKED) != 0);
        }
      });
      // Installing a filter does not pass ownership; making the button its parent is what deletes
      // it.
      tool->installEventFilter(new TipFilter(toolbar, id, tool));
      layout->insertWidget(layout->count() - 1, tool);
      button.widget = tool;
    }
    bar.buttons.push_back(button);
    Apply(bar.buttons.back());
  }
  return TRUE;
}

}  // namespace

// Does the file reading ahead of time. It makes only QImages, no pixmaps, and needs no style,
// unlike DrawStandardToolImages.
void ReadStandardToolFiles() { std::call_once(gFilesRead, ReadStandardFiles); }

// Fills the cache of StandardImage so that the first toolbar need not wait for it. Drawing needs
// the application's style, so without an application it does nothing.
void DrawStandardToolImages() {
  if (!QApplication::instance()) return;
  for (QStyle::StandardPixmap icon : kStandardIcons)
    if (icon != QStyle::SP_CustomBase) StandardImage(icon);
}

// Stretches a bar across the parent's client area, at the bottom for a status bar or at the top
// for a toolbar. Does nothing without a parent.
void FitBarToParent(HWND window, bool bottom) {
  RECT client;
  HWND parent = GetParent(window);
  if (!parent || !GetClientRect(parent, &client)) return;
  int height = bottom ? kStatusBarHeight : kToolbarHeight;
  RECT now;
  GetWindowRect(window, &now);
  // GetWindowRect gives screen coordinates, which must become the parent's before they can be
  // compared with the target place.
  POINT origin{now.left, now.top};
  ScreenToClient(parent, &origin);
  int y = bottom ? client.bottom - height : 0;
  // This stop is essential: both bar procedures call here on WM_SIZE, and MoveWindow can cause
  // another WM_SIZE.
  if (origin.x == 0 && origin.y == y && now.right - now.left == client.right && now.bottom - now.top == height) return;
  MoveWindow(window, 0, y, client.right, height, TRUE);
}

namespace {

LRESULT ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = gBars.find(window);
  if (message == WM_NCDESTROY && it != gBars.end()) gBars.erase(it);
  if (it == gBars.end() || message == WM_NCDESTROY) return DefWindowProcA(window, message, wParam, lParam);
  ToolState& bar = it->second;
  // Depending on the message, wParam is a count or a command id. The first switch takes the
  // messages that need no button.
  int id = static_cast<int>(wParam);
  Button* button = nullptr;
  switch (message) {
    case TB_BUTTONSTRUCTSIZE: bar.structSize = static_cast<UINT>(wParam); return 0;
    case TB_ADDBITMAP: return AddBitmap(bar, id, reinterpret_cast<const TBADDBITMAP*>(lParam));
    case TB_ADDBUTTONSA: return AddButtons(window, bar, id, reinterpret_cast<const BYTE*>(lParam));
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(bar.buttons.size());
    case TB_AUTOSIZE: FitBarToParent(window, false); return 0;
    case WM_SIZE:
      FitBarToParent(window, false);
      return DefWindowProcA(window, message, wParam, lParam);
    default: break;
  }
  // Looked up only now, when wParam can be a command id; an unknown id gives null, which the cases
  // below answer with FALSE or -1.
  button = Find(bar, id);
  switch (message) {
    case TB_SETSTATE:
      if (!button) return FALSE;
      // Replaces the whole state, so a bit left out is cleared: sending TBSTATE_CHECKED alone also
      // disables the button.
      button->state = static_cast<BYTE>(LOWORD(lParam));
      Apply(*button);
      return TRUE;
    // -1 tells an unknown id from a button whose state is 0.
    case TB_GETSTATE: return button ? button->state : -1;
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON: {
      if (!button) return FALSE;
      BYTE bit = message == TB_ENABLEBUTTON ? TBSTATE_ENABLED : TBSTATE_CHECKED;
      // Changes the one bit and keeps the rest. No WM_COMMAND follows, because setChecked emits
      // toggled but not clicked.
      button->state = LOWORD(lParam) ? (button->state | bit) : (button->state & static_cast<BYTE>(~bit));
      Apply(*button);
      return TRUE;
    }
    case TB_ISBUTTONCHECKED: return button ? (button->state & TBSTATE_CHECKED) != 0 : -1;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

QWidget* CreateToolWidget(HWND window, const CREATESTRUCTA&, QWidget* parent) {
  gBars[window] = ToolState{};
  auto* widget = new QWidget(parent);
  auto* layout = new QHBoxLayout(widget);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  // AddButtons counts on this stretch being the last item, so it has to be there before the first
  // button.
  layout->addStretch(1);
  return widget;
}

}  // namespace

void RegisterBarClasses() {
  static bool done = false;
  if (done) return;
  QtWindowBackend* backend = InstallQtWindowBackend();
  if (!backend) return;
  RegisterControl(backend, kToolbarClass, ToolbarProc, CreateToolWidget);
  RegisterStatusBarClass(backend);
  // Reached only when both classes have been registered; until then a later call tries again.
  done = true;
}

HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int bitmaps, HINSTANCE instance, UINT_PTR bitmap,
                     const TBBUTTON* buttons, int count, int, int, int, int, UINT structSize) {
  RegisterBarClasses();
  HWND toolbar = CreateWindowExA(0, kToolbarClass, "", style | WS_CHILD, 0, 0, 0, kToolbarHeight, parent,
                                 reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  if (!toolbar) return nullptr;
  // The order matters: the record size must be known before the records are read, and the images
  // must be present before buttons refer to them. TB_AUTOSIZE comes last to give the bar its place
  // and width.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, structSize, 0);
  if (bitmaps > 0) {
    TBADDBITMAP source{instance, bitmap};
    SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(bitmaps), reinterpret_cast<LPARAM>(&source));
  }
  if (buttons && count > 0)
    SendMessageA(toolbar, TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons));
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  return toolbar;
}
