/*
 * Gives a window that stands over the game window the game window's own class and icon, though
 * another X client made it. The constructor reads both over a second display connection, asks for
 * creation events on the root window and starts a thread. That thread passes events to Handle, and
 * Adopt does the copying. Once the thread runs, it alone uses the Watch, until the destructor sets
 * the stop flag and joins it.
 */
#include "platform/gamewin/BoxIdentity.h"

#include "platform/sys/runtime_library.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

// One list yields both the typed members and the symbol table, so a function added here is
// declared and looked up alike.
#define DRAVENFOLD_X11_FUNCTIONS(X)                                                                           \
  X(XOpenDisplay) X(XCloseDisplay) X(XDisplayString) X(XDefaultRootWindow) X(XSelectInput) X(XSync) X(XFlush) \
  X(XPending) X(XNextEvent) X(XConnectionNumber) X(XGetClassHint) X(XSetClassHint) X(XFree)                 \
  X(XGetTransientForHint) X(XInternAtom) X(XGetWindowProperty) X(XChangeProperty) X(XSetErrorHandler)

struct X11Functions {
#define DRAVENFOLD_X11_MEMBER(name) decltype(&::name) name = nullptr;
  DRAVENFOLD_X11_FUNCTIONS(DRAVENFOLD_X11_MEMBER)
#undef DRAVENFOLD_X11_MEMBER
};

// libX11, which SDL has loaded already wherever the game window is an X window.
const X11Functions* X11() {
  static auto* library = new RuntimeLibraryOnce<X11Functions>([](X11Functions& functions, std::string& failure) {
    // Filled apart and copied only on success, so a failed lookup leaves no half-filled table in
    // `functions`.
    X11Functions found;
#define DRAVENFOLD_X11_SYMBOL(name) {#name, reinterpret_cast<void**>(&found.name)},
    const std::vector<RuntimeSymbol> symbols{DRAVENFOLD_X11_FUNCTIONS(DRAVENFOLD_X11_SYMBOL)};
#undef DRAVENFOLD_X11_SYMBOL
    if (!OpenRuntimeLibrary("libX11.so.6", "the X library", symbols, failure)) return false;
    functions = found;
    return true;
  });
  std::string error;
  return library->Get(error);
}

// A window that is gone before it is read is no fault of the watch's. Installed only while the
// box stands, when the UI thread waits for the box and makes no X request of its own.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct BoxIdentity::Watch {
  const X11Functions& x;
  Display* display = nullptr;
  Window owner = 0;
  XClassHint hint{};
  std::vector<long> icon;  // the game window's _NET_WM_ICON values
  Atom iconAtom = 0;
  std::set<Window> done;
  int (*previousHandler)(Display*, XErrorEvent*) = nullptr;

  explicit Watch(const X11Functions& functions) : x(functions) {}
  // Also runs when the constructor gives up early. The old handler goes back last, since closing
  // the display can still report errors.
  ~Watch() {
    if (hint.res_name) x.XFree(hint.res_name);
    if (hint.res_class) x.XFree(hint.res_class);
    if (display) x.XCloseDisplay(display);
    x.XSetErrorHandler(previousHandler);
  }

  void ReadOwnersIcon() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // Xlib hands over format 32 data as an array of long, whatever the width of long, so `count`
    // is in values, not bytes. A 32 by 32 icon is width, height and 1024 pixels: 1026 values.
    if (x.XGetWindowProperty(display, owner, iconAtom, 0, 1L << 20, False, XA_CARDINAL, &type, &format, &count,
                             &left, &data) == Success &&
        data && format == 32) {
      const long* values = reinterpret_cast<const long*>(data);
      icon.assign(values, values + count);
    }
    if (data) x.XFree(data);
  }

  // Gives the window the owner's class and icon when it stands over the owner.
  void Adopt(Window window) {
    Window over = 0;
    // A window is marked done only once it names the owner; one that names nobody yet is tried
    // again when its property changes.
    if (done.count(window) || !x.XGetTransientForHint(display, window, &over) || over != owner) return;
    done.insert(window);
    if (hint.res_name || hint.res_class) x.XSetClassHint(display, window, &hint);
    if (!icon.empty())
      x.XChangeProperty(display, window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    x.XFlush(display);
  }

  void Handle(const XEvent& event) {
    if (event.type == CreateNotify) {
      // Selected before the hint is read: a hint set earlier is found by Adopt, a later one
      // arrives as PropertyNotify.
      x.XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
      Adopt(event.xcreatewindow.window);  // its owner may be named already
    } else if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_TRANSIENT_FOR) {
      Adopt(event.xproperty.window);
    }
  }
};

BoxIdentity::BoxIdentity(SDL_Window* owner) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills in the rest, so it must be set first.
  SDL_VERSION(&info.version);
  if (!owner || !SDL_GetWindowWMInfo(owner, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const X11Functions* x = X11();
  if (!x) return;
  auto watch = std::make_unique<Watch>(*x);
  watch->previousHandler = x->XSetErrorHandler(IgnoreError);
  watch->display = x->XOpenDisplay(x->XDisplayString(info.info.x11.display));
  if (!watch->display) return;
  watch->owner = info.info.x11.window;
  watch->iconAtom = x->XInternAtom(watch->display, "_NET_WM_ICON", False);
  x->XGetClassHint(watch->display, watch->owner, &watch->hint);
  watch->ReadOwnersIcon();
  // Watching before the box is asked for: its window's creation is never missed.
  x->XSelectInput(watch->display, x->XDefaultRootWindow(watch->display), SubstructureNotifyMask);
  // Waits until the server has taken the event selection; left in the output buffer, it could
  // arrive after the box's window is made.
  x->XSync(watch->display, False);
  m_pWatch = std::move(watch);
  Watch* w = m_pWatch.get();
  try {
    m_Thread = std::thread([this, w] {
      pollfd wait{w->x.XConnectionNumber(w->display), POLLIN, 0};
      while (!m_bStop) {
        while (w->x.XPending(w->display) > 0) {
          XEvent event;
          w->x.XNextEvent(w->display, &event);
          w->Handle(event);
        }
        // Reached only with Xlib's own queue empty, as poll sees the socket but not events already
        // read from it. The 20 ms limit lets the loop notice the stop flag when no events come.
        poll(&wait, 1, 20);
      }
    });
  } catch (const std::system_error&) {
    // Without a thread the box still appears, only with its own class and icon.
    m_pWatch.reset();
  }
}

BoxIdentity::~BoxIdentity() {
  m_bStop = true;
  if (m_Thread.joinable()) m_Thread.join();
}
