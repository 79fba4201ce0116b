/*
 * Drives and observes other programs' windows through one X connection, m_display, which Open must
 * have set up before the other methods run. Window searches walk the whole tree with Collect and
 * then filter by title, visibility or size, while the other reads ask for a window's attributes,
 * properties or pixels. Simulated input goes out as XTest requests that Sync pushes to the server,
 * with pauses where the receiving program needs separate steps. Requests to a window manager are
 * only messages, so their effect has to be polled for afterwards. WaitUntil does the polling for
 * the waiting methods here.
 */
#include "tests/real_display/x_client.h"

#include "tests/support/image_files.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

namespace {

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Adds the windows below `window` depth first, each parent before its own children and siblings
// from bottom to top; `window` itself is not added. A window that vanishes during the walk makes
// XQueryTree fail, which just ends that branch.
void Collect(::Display* display, Window window, std::vector<Window>& into) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    into.push_back(children[i]);
    Collect(display, children[i], into);
  }
  if (children) XFree(children);
}

}  // namespace

// Uses the steady clock, so a change of the system time cannot stretch or cut the wait. `reached`
// runs at least once, even with a timeout of 0, and once more after the deadline, so a condition
// met during the last 20 ms sleep still counts. A slow `reached` can make the call last longer
// than `timeoutMs`.
bool WaitUntil(int timeoutMs, const std::function<bool()>& reached) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (reached()) return true;
    Pause(20);
  }
  return reached();
}

XClient::~XClient() { Close(); }

void XClient::Close() {
  if (m_display) XCloseDisplay(m_display);
  // Clearing the pointer makes a second call do nothing, as when the destructor runs after an
  // explicit Close.
  m_display = nullptr;
}

namespace {
// Windows come and go while they are looked at: a request about one that has gone is no fault.
int IgnoreError(::Display*, XErrorEvent*) { return 0; }
}  // namespace

bool XClient::Open(const std::string& name) {
  // Xlib's default handler ends the process on a protocol error such as BadWindow. The handler
  // holds for the whole process, not for this display alone, and the methods below rely on it:
  // they read a failed return value as "the window is gone".
  XSetErrorHandler(IgnoreError);
  m_display = XOpenDisplay(name.c_str());
  if (!m_display) return false;
  int event = 0, error = 0, major = 0, minor = 0;
  return XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

// Reads _NET_WM_NAME alone, so a window that sets just the older WM_NAME counts as untitled. The
// result is empty for a missing property, a type other than UTF8_STRING or a vanished window.
std::string XClient::Title(Window window) const {
  Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
  Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length is given in 32-bit units: 4096 of them allow a title of 16384 bytes.
  if (XGetWindowProperty(m_display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

bool XClient::Shown(Window window) const {
  XWindowAttributes attributes;
  // IsViewable needs the window and all its ancestors mapped, so a client inside an unmapped frame
  // is not shown although it is mapped itself.
  return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

bool XClient::Exists(Window window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(m_display, window, &attributes) != 0;
}

std::vector<Window> XClient::ShownWindows(const std::string& part) const {
  std::vector<Window> all, found;
  XSync(m_display, False);
  Collect(m_display, DefaultRootWindow(m_display), all);
  for (Window window : all) {
    const std::string title = Title(window);
    // An empty `part` is found in every title, which WindowsOf uses to get all titled windows.
    // Untitled ones are dropped first, even then.
    if (title.empty() || title.find(part) == std::string::npos || !Shown(window)) continue;
    // Qt's hidden group leader of the program's windows is a 1 x 1 window off screen.
    const ScreenRect rect = Rect(window);
    // This also drops a window that vanished after the tree was read, since Rect then gives 0 x 0.
    if (rect.width > 2 && rect.height > 2) found.push_back(window);
  }
  return found;
}

Window XClient::WaitForWindow(const std::string& part, int timeoutMs) const {
  Window found = None;
  WaitUntil(timeoutMs, [&] {
    std::vector<Window> windows = ShownWindows(part);
    // Two matches count as none and the wait goes on, so a caller never gets an arbitrary one of
    // them. `found` is set anew in each poll and therefore holds the last poll's answer.
    found = windows.size() == 1 ? windows.front() : None;
    return found != None;
  });
  return found;
}

bool XClient::WaitUntilGone(const std::string& part, int timeoutMs) const {
  return WaitUntil(timeoutMs, [&] { return ShownWindows(part).empty(); });
}

ScreenRect XClient::Rect(Window window) const {
  ScreenRect rect;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(m_display, window, &attributes)) return rect;
  Window child = None;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame. Translating the window's own (0, 0) to the root gives the true screen position.
  XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &rect.x, &rect.y, &child);
  rect.width = attributes.width;
  rect.height = attributes.height;
  return rect;
}

Window XClient::Focus() const {
  Window focus = None;
  int revert = 0;
  // The answer can also be None or PointerRoot, which are not windows; callers must sort these out
  // before they query the tree with it.
  XGetInputFocus(m_display, &focus, &revert);
  return focus;
}

std::string XClient::FocusName() const {
  const Window focus = Focus();
  if (focus == None) return "no window";
  if (focus == PointerRoot) return "the window under the pointer";
  if (focus == DefaultRootWindow(m_display)) return "the root window";
  // The nearest titled window from the focus up (Qt's focus may sit in a child; a window
  // manager's frame has no title of its own).
  for (Window at = focus; at != None && at != DefaultRootWindow(m_display);) {
    const std::string title = Title(at);
    if (!title.empty()) return title;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, at, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    at = parent;
  }
  return "an untitled window";
}

bool XClient::IsPopup(Window window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(m_display, window, &attributes) && attributes.override_redirect;
}

std::vector<Window> XClient::WindowsOf(long pid) const {
  std::vector<Window> found;
  Atom netPid = XInternAtom(m_display, "_NET_WM_PID", False);
  for (Window window : ShownWindows("")) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib returns a 32-bit property value in an unsigned long, which has 8 bytes on 64-bit Linux,
    // hence the cast. A window without the property gives a count of 0 and is left out.
    if (XGetWindowProperty(m_display, window, netPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && static_cast<long>(*reinterpret_cast<unsigned long*>(data)) == pid)
      found.push_back(window);
    if (data) XFree(data);
  }
  return found;
}

void XClient::AskToClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window. That program decides what to do, so the window may still exist when this returns.
  XSendEvent(m_display, window, False, NoEventMask, &event);
  Sync();
}

// Climbs from the focused window towards the root, because a toolkit may put the focus in a child
// of the window asked about.
bool XClient::HasFocus(Window window) const {
  for (Window at = Focus(); at != None && at != PointerRoot;) {
    if (at == window) return true;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, at, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    // Stopping below the root keeps the root from counting as a match for a focus that lies in one
    // of its descendants.
    at = parent == root ? None : parent;
  }
  return false;
}

Window XClient::TopWindowAt(int x, int y) const {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  XSync(m_display, False);
  if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) return None;
  Window found = None;
  // Bottom to top: the last that holds the point is on top.
  for (unsigned int i = 0; i < count; ++i) {
    if (!Shown(children[i])) continue;
    const ScreenRect rect = Rect(children[i]);
    // The right and bottom edges are exclusive: a window at x 100 with width 50 holds 100 to 149.
    // Later children overwrite `found`, so the loop must not stop at the first hit.
    if (x >= rect.x && x < rect.right() && y >= rect.y && y < rect.bottom()) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// Climbs until the parent is the root: for a client in a frame, the first round moves to the frame
// and the second returns it. The root itself has no parent and gives None, as does a window nested
// more than 16 levels deep.
Window XClient::OnRoot(Window window) const {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  for (int depth = 0; depth < 16 && window != None; ++depth) {
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    children = nullptr;
    if (parent == root) return window;
    window = parent;
  }
  return None;
}

// Tests the centre point only, so a window that covers just a corner goes unnoticed. A vanished
// window has no OnRoot and gives false.
bool XClient::StandsOnTop(Window window) const {
  const ScreenRect rect = Rect(window);
  const Window top = TopWindowAt(rect.x + rect.width / 2, rect.y + rect.height / 2);
  return top != None && top == OnRoot(window);
}

bool XClient::WaitUntilDrawn(Window window, int timeoutMs) const {
  int width = 0, height = 0;
  std::vector<std::uint32_t> last;
  return WaitUntil(timeoutMs, [&] {
    std::vector<std::uint32_t> now = Pixels(window, &width, &height);
    // `last` starts empty, so the first picture can never count as settled. The test for a second
    // colour keeps a blank window that has not been painted yet from passing as finished.
    const bool settled = !now.empty() && now == last &&
                         std::any_of(now.begin(), now.end(), [&](std::uint32_t p) { return p != now.front(); });
    last = std::move(now);
    // The wait before the next picture is this pause plus WaitUntil's own 20 ms, about 170 ms.
    if (!settled) Pause(150);
    return settled;
  });
}

ScreenRect XClient::FrameExtents(Window window) const {
  ScreenRect extents;  // x left, y top, width right, height bottom
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && count == 4) {
    const long* values = reinterpret_cast<const long*>(data);
    // The property lists left, right, top, bottom, while the rectangle takes left, top, right,
    // bottom, hence the swapped indices: 1, 2, 24, 5 becomes x 1, y 24, width 2, height 5. right()
    // and bottom() mean nothing on this result.
    extents = ScreenRect{static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                         static_cast<int>(values[3])};
  }
  if (data) XFree(data);
  return extents;
}

bool XClient::ClassHint(Window window, std::string* instance, std::string* windowClass) const {
  XClassHint hint{};
  // On failure the two output strings keep their old values. On success the names are copied
  // before Xlib's own strings are freed.
  if (!XGetClassHint(m_display, window, &hint)) return false;
  *instance = hint.res_name ? hint.res_name : "";
  *windowClass = hint.res_class ? hint.res_class : "";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return true;
}

Window XClient::TransientFor(Window window) const {
  Window owner = 0;
  return XGetTransientForHint(m_display, window, &owner) ? owner : 0;
}

std::vector<WindowIcon> XClient::Icons(Window window) const {
  std::vector<WindowIcon> icons;
  // Up to 1 Mi values: more than the icons of every usual size together.
  const std::vector<unsigned long> values = PropertyValues(window, "_NET_WM_ICON", XA_CARDINAL, 1L << 20);
  std::size_t at = 0;
  // The property is a row of pictures, each a width, a height and then width x height pixels. A 16
  // x 16 picture takes 2 + 256 values, so the next one starts at 258.
  while (at + 2 <= values.size()) {
    WindowIcon icon;
    icon.width = static_cast<int>(values[at]);
    icon.height = static_cast<int>(values[at + 1]);
    const std::size_t size = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    // The sizes come from another program, so they are checked before a pixel is read. The
    // subtraction cannot wrap because the loop condition leaves at least two values. A bad entry
    // ends the parsing, as the start of the next is then unknown, but the pictures before it are
    // kept.
    if (icon.width <= 0 || icon.height <= 0 || size > values.size() - at - 2) break;
    for (std::size_t i = 0; i < size; ++i) icon.pixels.push_back(static_cast<std::uint32_t>(values[at + 2 + i]));
    icons.push_back(std::move(icon));
    at += 2 + size;
  }
  return icons;
}

void XClient::RequestMaximised(Window window, bool maximised) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = maximised ? 1 : 0;  // add or remove
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 2;  // a pager or task bar asks, as a person's click there does
  // Sent to the root, where the window manager listens with these masks; the event's window field
  // tells it which window is meant. Both directions travel in one message and so change together.
  // Poll Maximised for the result.
  XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  Sync();
}

// The atoms of the window's _NET_WM_STATE, as the window manager set them.
std::vector<Atom> XClient::NetStates(Window window) const {
  return PropertyValues(window, "_NET_WM_STATE", XA_ATOM, 32);
}

// `most` counts 32-bit units, and values beyond it are cut off without notice. A property of
// another type gives an empty result.
std::vector<unsigned long> XClient::PropertyValues(Window window, const char* name, unsigned long type,
                                                   long most) const {
  std::vector<unsigned long> values;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The format check matters for the cast below: 8-bit or 16-bit data is packed more tightly and
  // would be read past its end as longs.
  if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, most, False, type, &actual,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit values over as longs.
    const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

bool XClient::Maximised(Window window) const {
  const std::vector<Atom> states = NetStates(window);
  auto has = [&](const char* name) {
    return std::find(states.begin(), states.end(), XInternAtom(m_display, name, False)) != states.end();
  };
  // A window maximised in one direction only is not counted.
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool XClient::Minimised(Window window) const {
  const std::vector<Atom> states = NetStates(window);
  return std::find(states.begin(), states.end(), XInternAtom(m_display, "_NET_WM_STATE_HIDDEN", False)) != states.end();
}

bool XClient::SizeHints(Window window, int* minWidth, int* minHeight, int* maxWidth, int* maxHeight) const {
  XSizeHints hints{};
  long supplied = 0;
  // The flags tell which fields the program really set, so a size without its flag is reported as
  // 0. When there are no hints at all, the outputs stay untouched.
  if (!XGetWMNormalHints(m_display, window, &hints, &supplied)) return false;
  *minWidth = (hints.flags & PMinSize) ? hints.min_width : 0;
  *minHeight = (hints.flags & PMinSize) ? hints.min_height : 0;
  *maxWidth = (hints.flags & PMaxSize) ? hints.max_width : 0;
  *maxHeight = (hints.flags & PMaxSize) ? hints.max_height : 0;
  return true;
}

// Sends the buffered requests and waits until the server has handled them; False keeps the queued
// events. The receiving program may still be behind, which is why the input methods also pause.
void XClient::Sync() const { XSync(m_display, False); }

void XClient::MoveTo(int x, int y) {
  // The -1 stands for the screen the pointer is on; x and y are root coordinates.
  XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
  Sync();
  Pause(30);
}

// The pauses let the program handle the hover before the press, and the press before the release.
void XClient::Click(int x, int y, unsigned button) {
  MoveTo(x, y);
  XTestFakeButtonEvent(m_display, button, True, CurrentTime);
  Sync();
  Pause(30);
  XTestFakeButtonEvent(m_display, button, False, CurrentTime);
  Sync();
  Pause(60);
}

void XClient::Button(unsigned button, bool down) {
  XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
  Sync();
}

// The second press follows the first after about 55 ms (15 held, 40 released) and without a move
// between, which keeps it within the usual double-click time and distance.
void XClient::DoubleClick(int x, int y, unsigned button) {
  MoveTo(x, y);
  for (int i = 0; i < 2; ++i) {
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    Sync();
    Pause(15);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    Sync();
    Pause(40);
  }
}

void XClient::Key(unsigned long keysym, const std::vector<unsigned long>& modifiers, int holdMs) {
  for (unsigned long modifier : modifiers)
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, modifier), True, CurrentTime);
  // A key code names a physical key, not a character, so a shifted symbol needs Shift among the
  // modifiers.
  const KeyCode code = XKeysymToKeycode(m_display, keysym);
  XTestFakeKeyEvent(m_display, code, True, CurrentTime);
  Sync();
  Pause(holdMs);
  XTestFakeKeyEvent(m_display, code, False, CurrentTime);
  // Modifiers are let go in reverse order and after the key, so the program sees the whole
  // combination until the key is up.
  for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *modifier), False, CurrentTime);
  Sync();
  Pause(60);
}

void XClient::Type(const std::string& text) {
  for (char c : text) {
    const char name[2] = {c, 0};
    // Letters and digits are their own key symbol names, but punctuation goes by words such as
    // "slash", so these three are mapped by hand.
    KeySym keysym = c == '/' ? XK_slash : c == '.' ? XK_period : c == '_' ? XK_underscore : XStringToKeysym(name);
    if (c >= 'A' && c <= 'Z') Key(keysym, {XK_Shift_L});
    else if (c == '_') Key(keysym, {XK_Shift_L});
    else Key(keysym);
  }
}

std::vector<std::uint32_t> XClient::Pixels(Window window, int* width, int* height) const {
  XWindowAttributes attributes;
  std::vector<std::uint32_t> pixels;
  if (!XGetWindowAttributes(m_display, window, &attributes)) return pixels;
  // Fails for a window that is not viewable or lies partly off the screen; the result is then
  // empty and width and height stay unset. Where another window overlaps this one, its pixels are
  // in the picture.
  XImage* image = XGetImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return pixels;
  *width = attributes.width;
  *height = attributes.height;
  pixels.reserve(static_cast<std::size_t>(*width) * *height);
  // Only the low 24 bits carry colour, so the top byte is replaced by a fixed alpha of 255. That
  // keeps pictures comparable value by value, as WaitUntilDrawn does.
  for (int y = 0; y < *height; ++y)
    for (int x = 0; x < *width; ++x)
      pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return pixels;
}

bool XClient::SaveScreen(const std::string& path) const {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels = Pixels(DefaultRootWindow(m_display), &width, &height);
  if (pixels.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out << MakePng(width, height, 24, pixels);
  return static_cast<bool>(out);
}

std::uint32_t XClient::ScreenPixel(int x, int y) const {
  XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
  // 0 cannot be mistaken for a real pixel, since even black comes back as 0xFF000000.
  if (!image) return 0;
  const std::uint32_t pixel = 0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

std::vector<std::uint32_t> XClient::ScreenArea(const ScreenRect& rect) const {
  std::vector<std::uint32_t> pixels;
  // The request is clipped because the server refuses an area that reaches beyond the screen. With
  // x -20 and width 100, left is 0 and right 80, so rows are 80 pixels wide and callers must not
  // index by the width they asked for.
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.right(), DisplayWidth(m_display, DefaultScreen(m_display)));
  const int bottom = std::min(rect.bottom(), DisplayHeight(m_display, DefaultScreen(m_display)));
  // Without this, a rectangle wholly off the screen would turn a negative size into a huge
  // unsigned one.
  if (right <= left || bottom <= top) return pixels;
  XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), left, top, static_cast<unsigned>(right - left),
                            static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(right - left) * (bottom - top));
  for (int y = 0; y < bottom - top; ++y)
    for (int x = 0; x < right - left; ++x)
      pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return pixels;
}

void XClient::Drag(int fromX, int fromY, int toX, int toY, unsigned button,
                   const std::vector<unsigned long>& modifiers) {
  for (unsigned long modifier : modifiers)
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, modifier), True, CurrentTime);
  MoveTo(fromX, fromY);
  XTestFakeButtonEvent(m_display, button, True, CurrentTime);
  Sync();
  Pause(60);
  constexpr int kSteps = 12;
  // Multiplying before dividing makes the last step land exactly on the target: from 100 to 150
  // the steps give 104, 108 and so on to 125 at step 6 and 150 at step 12. The moves in between
  // let a program notice a drag rather than a jump.
  for (int step = 1; step <= kSteps; ++step)
    MoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  Pause(60);
  // The button goes up before the modifiers, so the drop still happens with them held.
  XTestFakeButtonEvent(m_display, button, False, CurrentTime);
  for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *modifier), False, CurrentTime);
  Sync();
  Pause(100);
}

// Follows the parents without a depth limit and ends at the child of the root. Passing the root
// itself, which has no parent, gives None.
Window XClient::TopLevelOf(Window window) const {
  for (Window at = window; at != None;) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, at, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    if (parent == root) return at;
    at = parent;
  }
  return None;
}

void XClient::MoveResize(Window window, int x, int y, int width, int height) {
  // Both sizes must be above 0: the server rejects a zero with an error that IgnoreError swallows,
  // and the window stays as it was.
  XMoveResizeWindow(m_display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  Sync();
}

void XClient::AskToActivate(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // from a pager or task bar: the person's own request
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  Sync();
}

// Skips the visibility and size tests of ShownWindows, so tiny helper windows with a matching
// title are in the result too.
std::vector<Window> XClient::AllWindows(const std::string& part) const {
  std::vector<Window> all, found;
  XSync(m_display, False);
  Collect(m_display, DefaultRootWindow(m_display), all);
  for (Window window : all) {
    const std::string title = Title(window);
    if (!title.empty() && title.find(part) != std::string::npos) found.push_back(window);
  }
  return found;
}

void XClient::QuickClick(int x, int y) {
  // MoveTo is avoided because it would sync and pause. The three requests stay in Xlib's buffer
  // until the single Sync sends them together.
  XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
  XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
  Sync();
  Pause(60);
}
