#pragma once
// The Editor's window back-end: every window of the table owns one Qt widget. Top-level windows
// are widgets whose area is the window's client area; children are placed in their parent's
// widget by client coordinates. Keys pressed in our widgets become WM_KEYDOWN / WM_KEYUP posted
// to the window (their characters come back through TranslateMessage), so a window procedure
// sees every key before the control acts on it. The mouse over a window of a registered class
// (a dialog, a frame, a plain child) becomes the mouse messages posted to that window; a static
// lets it through to the window below; the other controls handle it in Qt. The back-end lives
// on the UI thread and needs the application object.

#include "platform/core/WindowBackend.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QObject;
class QEvent;
class QMenuBar;
class QMouseEvent;
class QPointF;

class QtWindowBackend : public WindowBackend {
 public:
  // Makes the widget of a window of a control class (null: a plain child widget).
  using Factory = QWidget* (*)(HWND window, const CREATESTRUCTA& create, QWidget* parent);

  QtWindowBackend();
  ~QtWindowBackend() override;

  void RegisterFactory(const char* className, Factory factory);
  QWidget* Widget(HWND window) const;
  HWND WindowOf(const QObject* object) const;
  // Children in z-order, which is also their tab order.
  std::vector<HWND> Children(HWND parent) const;
  // Sends a key to a widget as if typed, past the key filter (the control's default action).
  void ReplayKey(HWND window, UINT message, WPARAM virtualKey);
  // True while a key message is being handed on to its widget (the key was seen already).
  bool IsReplayingKey() const { return replaying_; }
  // Opens the widget's own context menu at `client` (a right-button release that reached the
  // control's class procedure).
  void ReplayContextMenu(HWND window, POINT client);
  // Shows `bar` (a child of the window's widget; null: none) along the top of a top-level
  // window, above its client area, and frees the previous one.
  void SetMenuBar(HWND window, QWidget* bar);

  bool CreateNative(HWND window, const CREATESTRUCTA& create) override;
  void DestroyNative(HWND window) override;
  // Gives the class procedure of one of our controls (or the dialog default) its WM_NCDESTROY.
  void ReleaseClassState(HWND window);
  void ShowNative(HWND window, int showCommand) override;
  void MoveNative(HWND window, int x, int y, int width, int height) override;
  void SetTextNative(HWND window, const std::string& text) override;
  void EnableNative(HWND window, bool enable) override;
  void FocusNative(HWND window) override;
  void StyleChanged(HWND window, DWORD oldStyle, DWORD newStyle) override;
  void ZOrderNative(HWND window, HWND insertAfter) override;
  void ActivateNative(HWND window) override;
  void PumpEvents() override;
  void WaitEvents(DWORD milliseconds) override;
  void Wake() override;
  int SystemMetric(int index) override;
  bool WorkArea(RECT* area) override;
  bool TranslateKey(const MSG& message, std::string* characters) override;

  // The window system moved or resized the top-level window's widget (a person dragged its frame,
  // the window manager placed it): the table follows, and the procedure hears WM_MOVE and WM_SIZE.
  void FollowFrameGeometry(HWND window);
  // The window system maximised the window or ended its maximise: the table's WS_MAXIMIZE
  // follows, and the procedure hears WM_SIZE with SIZE_MAXIMIZED or SIZE_RESTORED.
  void FollowFrameState(HWND window);

  // Called by the application-wide event filter.
  bool FilterEvent(QObject* target, QEvent* event);

 private:
  struct Native {
    QPointer<QWidget> widget;
    HWND parent = nullptr;
    bool topLevel = false;
    QPointer<QWidget> menuBar;
    // Its procedure hears the mouse (a window of a registered class, not a Qt control).
    bool takesMouse = false;
    // A static that lets the mouse through to its parent.
    bool passesMouse = false;
    // The class asks for double clicks (CS_DBLCLKS).
    bool doubleClicks = false;
    // A control whose context menu waits for WM_RBUTTONUP to pass its procedures (a scroll bar).
    bool menuOnRightUp = false;
    // When the layer last activated it (a count), for finding the dialog an owner waits for.
    unsigned long long lastActive = 0;
  };
  // The last button press posted, for telling a double click.
  struct LastPress {
    HWND window = nullptr;
    int button = 0;
    unsigned long time = 0;
    POINT at{0, 0};
    bool wasDouble = false;
  };
  struct PendingKey {
    HWND window = nullptr;
    WPARAM key = 0;
    std::string text;
  };

  void PlaceWidget(HWND window, QWidget* widget, bool topLevel);
  // The sizes the window system lets a person give a top-level window: a window without a sizing
  // frame keeps its size; one with it the procedure's track sizes (WM_GETMINMAXINFO), widened to
  // hold the size the program gave it.
  void ApplySizeLimits(HWND window, QWidget* widget);
  // Height of the menu bar shown above a window's client area (0 without one).
  int MenuBarHeight(HWND window) const;
  void ApplyTabOrder(HWND parent);
  // The top-level window of `window` becomes the layer's active window (a click, the focus or
  // the activation moved to it), so accelerators and whatever asks GetActiveWindow follow the
  // window the person chose.
  void ActivateTopOf(HWND window);
  // Owned windows stand above their owner: the shown ones of `owner` are raised over it, theirs
  // over them.
  void RaiseOwnedWindows(HWND owner, int depth = 0);
  // The shown, enabled window that `owner` (disabled under it) waits for: the innermost of its
  // owned windows, of several the one active last; null when none.
  HWND EnabledOwnedWindow(HWND owner, int depth = 0) const;
  // The dialog that a window disabled under it waits for: the enabled window of the window's
  // whole family of owned windows that EnabledOwnedWindow finds; null when none.
  HWND DialogWaitedFor(HWND window) const;
  // A box of Qt's own open over the windows (a message box) is asked to take the keyboard: a
  // window disabled under it never does. False when none is open.
  bool ActivateQtBox();
  // Qt reports `widget` (a top-level widget) activated. The echo of a request of ours (an
  // activation or a showing) is dropped, and so is a report that a later request of ours
  // overtakes; any other came from outside (the window manager, the keyboard) and makes the
  // window the layer's active one.
  void FollowActivation(QWidget* widget);
  // The widget was asked to become active or shown: Qt's report of it is ours. `awaited`: the
  // report is expected, and reports of other windows before it are stale.
  void ExpectActivation(QWidget* widget, bool awaited);
  // Asks Qt again for the window of the latest awaited request (a report of another overtook it).
  void ReassertActivation();
  // Whether Qt's report of `widget` may answer an activation or showing asked before the
  // person's latest press, which was in another window a moment ago.
  bool AnswersARequestBeforeThePress(QWidget* widget, long long now) const;
  // A window that was hidden and is shown gets WM_PAINT (with its windows of registered classes
  // inside), so that it draws itself without waiting for some other message.
  void PaintShown(HWND window);
  // Input that Qt handles in its own widgets (a click on a control's button, the close box)
  // queues none of our messages; once Qt has handled it, a WM_NULL is queued in its stead, so that
  // a loop that acts on each message it reads (the registry's filter noticing a sheet the click
  // closed) sees that input came.
  void QueueInputMark();
  // Qt found the application activated or deactivated: WM_ACTIVATEAPP to every top-level window.
  void AnnounceApplicationState(bool active);
  bool FilterKey(HWND window, QEvent* event);
  // The menu bar of the top-level window that holds `window`; null without one.
  QMenuBar* MenuBarAbove(HWND window) const;
  // Opens the first menu of that bar, as F10 does; false without one.
  bool OpenFirstMenu(HWND window);
  // The menu bar, left with the keyboard by a menu that closed, gives it back to the window's
  // focus; false when no bar had it (or a menu is still open).
  bool LeaveMenuBar();
  // Mouse events of the widgets of `owner` (the window of `target` or of one of its parents).
  bool FilterMouse(QWidget* target, HWND owner, QEvent* event);
  // The window whose procedure hears a mouse event of `target` at `local`, or null.
  HWND MouseTarget(QWidget* target, const QPointF& local, QMouseEvent* mouse);
  // The button states follow every mouse event of the application (wherever a button was let
  // go), except releases still held back for their press.
  void SyncButtons(QEvent* event);
  // The screen point of `local` (in `target`, a widget inside `window`'s widget).
  POINT ScreenPoint(HWND window, QWidget* target, const QPointF& local) const;
  // The window whose procedure hears the mouse over `window`, or null.
  HWND MouseReceiver(HWND window) const;
  // At `local` of `target`, no part of another window (a control, a menu bar) lies on top of
  // `window`: Qt hands a parent the mouse events its children leave.
  bool UnderMouse(QWidget* target, const QPointF& local, HWND window) const;
  // WM_*BUTTONDOWN or WM_*BUTTONDBLCLK of a press at `screen`.
  UINT PressMessage(HWND window, int button, unsigned long time, POINT screen);
  void PostWheel(HWND window, QEvent* event, POINT screen);
  // A press or release that a control handles in Qt: its parent hears WM_PARENTNOTIFY of the
  // press (sent) and WM_CONTEXTMENU after a right release (posted), so that a dialog that
  // watches the mouse (a list's context menu) sees the click.
  void NotifyControlParent(HWND control, QMouseEvent* mouse);
  // Widgets of destroyed windows are freed by the outermost pump, where no handler of theirs
  // can still be running.
  void FreeRetired();
  // A released key reads held (GetAsyncKeyState) until the messages of its press (and their
  // characters) have been served, so that a handler of those messages still sees it held, as
  // when typing at speed. The messages posted after its release carry it up.
  void FlushKeyUps(bool force);
  // The key is let go: our window `window` hears its release after the messages queued before it.
  void PostKeyUp(HWND window, int virtualKey);
  // A modifier the layer holds down that a person's key press or click shows up (its release
  // went to no window, as while a dialog was taking the focus) is let go: our window `window`
  // hears its release before that input, another window nothing.
  void ReleaseLostModifiers(HWND window, QEvent* event);
  // A released button reads as held until the message of its press has been served, so that
  // the press handler still sees it down when press and release came in one pump.
  void FlushButtonUps();

  std::map<HWND, Native> natives_;
  std::map<const QObject*, HWND> byWidget_;
  std::map<HWND, std::vector<HWND>> children_;
  std::map<std::string, Factory> factories_;
  PendingKey pending_[256];
  unsigned nextKey_ = 0;
  std::vector<QPointer<QWidget>> retired_;
  std::vector<int> pendingUps_;  // virtual keys let go, read held until their keys are served
  std::vector<int> pendingButtonUps_;
  unsigned buttonPresses_[8] = {};  // by virtual key of the button
  LastPress lastPress_;
  // Activations asked of Qt whose report has not come yet, oldest first.
  struct ActivationRequest {
    QPointer<QWidget> widget;
    long long at = 0;  // steady clock, milliseconds
    bool awaited = false;
  };
  std::vector<ActivationRequest> activations_;
  // Every activation or showing asked in the last seconds, answered or not, oldest first.
  std::vector<ActivationRequest> asked_;
  // The top-level widget the person last pressed a button in, and when.
  struct Press {
    QPointer<QWidget> widget;
    long long at = 0;
  };
  Press press_;
  bool following_ = false;  // a Qt report is being followed: Qt is there already
  HWND grabWindow_ = nullptr;  // the window that a held button was pressed on
  HWND wheelWindow_ = nullptr;
  int wheelRest_ = 0;
  int pumpDepth_ = 0;
  bool replaying_ = false;
  bool markQueued_ = false;
  bool menuByMouse_ = false;  // the menu bar's menu was opened by a click, not by Alt or F10
  QObject* filter_ = nullptr;
};

// Creates the back-end, installs it for the calling (UI) thread and registers the dialog and
// control classes. Idempotent; needs the application object.
QtWindowBackend* InstallQtWindowBackend();
// The installed Qt back-end, or null.
QtWindowBackend* QtBackend();
QWidget* NativeWidget(HWND window);
// WM_COMMAND(id, code, control) sent to the control's parent.
LRESULT NotifyParent(HWND control, WORD code);
// Fixed system metrics of the Editor's layer (scroll bar sizes, frame, caption).
int QtSystemMetric(int index);
