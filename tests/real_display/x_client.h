#pragma once
// The test's own connection to its X server: finds top-level windows by their titles, reads
// where they stand on the screen, and sends real pointer and key events through the XTest
// extension, which the server delivers as it delivers a person's input.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// X window ids; the X headers stay out of the tests, whose names they would take.
using XWindow = unsigned long;
struct _XDisplay;

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
};

// One picture of a window's icon (_NET_WM_ICON): 0xAARRGGBB, rows top to bottom.
struct WindowIcon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

class XClient {
 public:
  XClient() = default;
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // False when the display cannot be opened or has no XTest.
  bool Open(const std::string& name);
  // Before the server goes.
  void Close();
  _XDisplay* display() const { return m_display; }

  // Client windows that are shown (mapped and viewable) and whose title (UTF-8) holds `part`.
  std::vector<XWindow> ShownWindows(const std::string& part) const;
  // Client windows whose title holds `part`, shown or not (a minimised window, one never mapped).
  std::vector<XWindow> AllWindows(const std::string& part) const;
  // Waits until exactly one shown window holds `part`; 0 after the time.
  XWindow WaitForWindow(const std::string& part, int timeoutMs) const;
  // Waits until no shown window holds `part`.
  bool WaitUntilGone(const std::string& part, int timeoutMs) const;
  std::string Title(XWindow window) const;
  // The window's inside (without a window manager's frame) in screen coordinates.
  ScreenRect Rect(XWindow window) const;
  bool Shown(XWindow window) const;
  // Whether `window` is still there, shown or not (the server destroys a client's windows when
  // it closes the client's connection).
  bool Exists(XWindow window) const;
  // The window that has the keyboard focus (0 when none).
  XWindow Focus() const;
  // Whether `window` or a window inside it has the keyboard focus.
  bool HasFocus(XWindow window) const;
  // The title of the window that has the keyboard (or of its nearest titled parent), or what
  // holds the keyboard instead; for failure messages.
  std::string FocusName() const;
  // The top-most shown window directly on the root (a client, a window manager's frame or a
  // popup menu) that holds the screen point; 0 when none.
  XWindow TopWindowAt(int x, int y) const;
  // The window directly on the root that holds `window`: a window manager's frame, or the
  // window itself without one; 0 when it is gone.
  XWindow OnRoot(XWindow window) const;
  // Whether nothing stands over the middle of the window (the window, or its frame, is the
  // top-most there).
  bool StandsOnTop(XWindow window) const;
  // Whether the window bypasses the window manager (popup menus, tool tips).
  bool IsPopup(XWindow window) const;
  // Shown client windows of the process `pid` (by the process id the program sets on them).
  std::vector<XWindow> WindowsOf(long pid) const;
  // Asks the window to close as a window manager's close box does (WM_DELETE_WINDOW).
  void AskToClose(XWindow window);
  // Waits until the window's picture has stopped changing (two pictures 150 ms apart alike, not
  // of one colour): the program has drawn it whole. False after the time.
  bool WaitUntilDrawn(XWindow window, int timeoutMs) const;

  // The window manager's frame around the window: left, right, top and bottom widths
  // (_NET_FRAME_EXTENTS); all 0 when none is announced.
  ScreenRect FrameExtents(XWindow window) const;
  // Asks the window manager to maximise the window or to restore it, as a task bar does.
  void RequestMaximised(XWindow window, bool maximised);
  // Whether the window manager has the window maximised both ways.
  bool Maximised(XWindow window) const;
  // Whether the window manager has the window minimised (hidden, as a task bar shows it).
  bool Minimised(XWindow window) const;
  // The window's WM_CLASS: its instance and class names; false when it has none.
  bool ClassHint(XWindow window, std::string* instance, std::string* windowClass) const;
  // The window WM_TRANSIENT_FOR names (the one it stands over); 0 when none.
  XWindow TransientFor(XWindow window) const;
  // The icon pictures the window offers a task bar, in their order; empty when none.
  std::vector<WindowIcon> Icons(XWindow window) const;
  // The smallest and largest client size the window asks of the window manager (0 when unset).
  bool SizeHints(XWindow window, int* minWidth, int* minHeight, int* maxWidth, int* maxHeight) const;

  void MoveTo(int x, int y);
  void Click(int x, int y, unsigned button = 1);
  // `button` pressed (`down`) or let go where the pointer is, at the server when this returns.
  void Button(unsigned button, bool down);
  void DoubleClick(int x, int y, unsigned button = 1);
  // A click as a quick hand gives it: the move there, the press and the release reach the
  // server at once, so that the program reads them in one go.
  void QuickClick(int x, int y);
  // A key (an X key symbol) pressed and let go with the modifier keys (key symbols) held; held
  // down `holdMs` (a program that reads the keyboard once a frame needs it held a frame or more).
  void Key(unsigned long keysym, const std::vector<unsigned long>& modifiers = {}, int holdMs = 20);
  // Types plain ASCII text key by key.
  void Type(const std::string& text);

  // A drag with `button` from one screen point to another, moved in steps as a hand moves, with
  // the modifier keys (key symbols) held throughout.
  void Drag(int fromX, int fromY, int toX, int toY, unsigned button = 1,
            const std::vector<unsigned long>& modifiers = {});
  // The window directly on the root that holds `window`: a window manager's frame, or the
  // window itself without one.
  XWindow TopLevelOf(XWindow window) const;
  // Asks the server to put the window's inside at (x, y) with the size, as a window manager
  // places a window (under one, the request goes to it, which serves it).
  void MoveResize(XWindow window, int x, int y, int width, int height);
  // Asks the window manager to make the window active, as a task bar does (it also shows a
  // minimised one again); without a window manager no one serves it.
  void AskToActivate(XWindow window);

  // The window's pixels as 0xAARRGGBB (alpha 255), rows top to bottom; empty when unreadable.
  std::vector<std::uint32_t> Pixels(XWindow window, int* width, int* height) const;
  // The screen's pixel at (x, y) as 0xFFRRGGBB; 0 when unreadable.
  std::uint32_t ScreenPixel(int x, int y) const;
  // The screen's pixels inside `rect` where it lies on the screen, rows top to bottom (a window
  // partly off the screen has no image of its own to read).
  std::vector<std::uint32_t> ScreenArea(const ScreenRect& rect) const;
  // The whole screen saved as a PNG file.
  bool SaveScreen(const std::string& path) const;

 private:
  void Sync() const;
  std::vector<unsigned long> NetStates(XWindow window) const;
  // The 32-bit values (at most `most`) of the window's property `name` of the type `type`; empty
  // when it has none.
  std::vector<unsigned long> PropertyValues(XWindow window, const char* name, unsigned long type, long most) const;
  _XDisplay* m_display = nullptr;
};

// Polls `reached` every 20 ms up to `timeoutMs`; its last answer.
bool WaitUntil(int timeoutMs, const std::function<bool()>& reached);
