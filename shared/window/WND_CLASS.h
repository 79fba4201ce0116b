#pragma once
// The base of every window object of both programs (the Editor's dialogs and pages, the frame
// windows of both programs). It owns the window handle, two drawing surfaces, the mouse state,
// the geometry of the window's frame, bars and scroll bars and the view inside them, and turns
// window messages into calls of its virtual slots. The window itself is created by the
// derived class; the object outlives it.

#include "platform/core/win_types.h"
#include "shared/window/cMouseState.h"
#include "shared/window/cRect.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CTRL_CLASS;
class DIB_CLASS;
class WND_MANAGER;
struct TOOL_BUTTON;

// The Editor's drawing surface is made in the Editor's layer; it installs how a window's two
// surfaces are made, released (pen, bitmap and font given back) and copied for BlitBack. A
// program that installs nothing has no surfaces.
struct WindowSurfaceHooks {
  std::function<DIB_CLASS*()> create;
  std::function<void(DIB_CLASS*)> destroy;
  // Copies the whole content surface onto the screen surface at (x, y), through the content
  // surface's mask when it has one.
  std::function<void(DIB_CLASS* content, DIB_CLASS* screen, int x, int y)> blitBack;
};
void SetWindowSurfaceHooks(WindowSurfaceHooks hooks);

// WM_PAINT runs OnPaint between the platform's begin and end of painting; the Editor's drawing
// layer installs that bracket. Without one, OnPaint runs alone.
void SetWindowPaintBracket(std::function<void(HWND, const std::function<void()>&)> bracket);

class WND_CLASS {
 public:
  WND_CLASS();
  // Placed against the anchor control's window when it initialises (centred on it when
  // anchorCenter is 1). Defined by the Editor's framework library, as are the Editor-only
  // members below.
  WND_CLASS(CTRL_CLASS* anchor, int anchorCenter);
  virtual ~WND_CLASS();
  WND_CLASS(const WND_CLASS&) = delete;
  WND_CLASS& operator=(const WND_CLASS&) = delete;

  virtual void OnIdle() {}
  virtual void OnCommand(WPARAM, LPARAM) {}
  virtual void OnMouseMove(WPARAM, LPARAM) {}
  virtual void OnLButtonDown(WPARAM, LPARAM) {}
  virtual void OnRButtonDown(WPARAM, LPARAM) {}
  virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnLButtonUp(WPARAM, LPARAM) {}
  virtual void OnRButtonUp(WPARAM, LPARAM) {}
  virtual LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  // The message handler: 1 when the message was handled.
  virtual int OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void RedrawList() {}
  virtual void OnPaint() {}

  // Counts a procedure of the object as running while it lives on the stack; the object is
  // freed by the last one to return when it was released meanwhile.
  class Dispatch {
   public:
    explicit Dispatch(WND_CLASS& object);
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    WND_CLASS& m_Object;
  };
  // Deletes the object. While one of its procedures is running (a palette that hands a key to
  // the main window, which closes the palette), its window goes now and the object is deleted
  // once that procedure has returned, so the procedure never reads a freed object.
  void Release();

  void InitMembers();
  void Setup(WORD resourceId, HWND parent, WND_MANAGER* registry);
  void Destruct();

  // Layout.
  void SetLayout(int viewWidth, int viewHeight, int minWidth, int minHeight, int maxWidth, int maxHeight,
                 DWORD style, int wantMenu, int wantToolBar, int wantStatusBar, int unused, BYTE scrollFlags);
  void CalcFrames();
  void RefreshLayout();
  void MoveTo(int x, int y);
  void MoveAndSize(int x, int y, int viewWidth, int viewHeight);
  void SetClientSize(int viewWidth, int viewHeight);
  void PlaceWindow();
  void CenterOnDesktop();
  void GetMinMaxInfo(MINMAXINFO* info) const;
  int GetMaxWidth() const;
  int GetMaxHeight() const;
  void GetPos(POINT* point) const;
  void CopyClientRect(cRect& rect) const;
  int GetToolBarHeight() const;
  int GetStatusBarHeight() const;
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  void SetEnabled(bool enabled);
  void Show(bool show);

  // Drawing and mouse.
  void BlitBack();
  int CheckRightClick();
  int UpdateMouse(int anywhere, int flags);
  int AcceptCommand(int commandId);
  void EndCommand();

  // Editor only. Accelerators of table `tableId` fire while `target` has the focus in this
  // window (or always, when the target is this window).
  void AddAccelerator(HWND target, WORD tableId);
  // A tool tip for the tool-bar button `index` (-1: the last), with the record's text.
  void AddToolTip(const TOOL_BUTTON& button, int index);
  // The buttons' image numbers are moved past the images already in the tool bar.
  void AddStdToolButtons(TOOL_BUTTON* buttons, int count);
  // Loads a strip of count x 16 x 15 images from a BMP file; nothing happens when it fails.
  void AddToolButtons(TOOL_BUTTON* buttons, int count, const char* bitmapFile);
  // Opens the menu at the last mouse position; its choice arrives as WM_COMMAND.
  void ShowPopupMenu(HMENU menu);

  // Members, in the order of the window record.
  int m_nKind = 0;  // 0 frame or view, 1 dialog, 2 property-sheet page
  HWND m_hWnd = nullptr;
  HINSTANCE m_hInst = nullptr;
  WORD m_wResId = 0;
  HWND m_hParent = nullptr;
  HWND m_hSheet = nullptr;
  WNDPROC m_pfnDlgProc = nullptr;         // the dialog framework's procedure
  WND_CLASS* m_pRegistered = nullptr;     // the dialog framework's registered-window pointer
  WND_MANAGER* m_pManager = nullptr;
  DIB_CLASS* m_pScreen = nullptr;   // owned, through WindowSurfaceHooks
  DIB_CLASS* m_pContent = nullptr;  // owned, through WindowSurfaceHooks
  int m_nPosX = 0, m_nPosY = 0;
  int m_nViewX = 0, m_nViewY = 0, m_nViewW = 0, m_nViewH = 0;
  cMouseState m_Mouse;
  int m_nMouseScreenX = 0, m_nMouseScreenY = 0;
  cMouseState m_Mouse2;
  int m_bRightArmed = 0;
  int m_bRightLooked = 0;  // CheckRightClick has sampled the button before
  cRect m_DesiredClient;
  cRect m_ClientRect;
  cRect m_MinSize, m_MaxSize;
  cRect m_OuterSize;
  DWORD m_dwStyle = 0;
  int m_bWantMenu = 0, m_bWantToolBar = 0, m_bWantStatusBar = 0;
  BYTE m_byScrollFlags = 0;  // bit 0 own horizontal scroll bar, bit 1 own vertical one
  HWND m_hToolBar = nullptr, m_hStatusBar = nullptr;
  // The twelve frame sizes.
  int m_nFrameW = 0, m_nFrameH = 0;
  int m_nFrameLeft = 0, m_nFrameRight = 0, m_nFrameTop = 0, m_nFrameBottom = 0;
  int m_nInnerW = 0, m_nInnerH = 0;
  int m_nReservedW = 0;
  int m_nOwnVScrollW = 0;
  int m_nToolBarH = 0;
  int m_nBottomBarsH = 0;  // own horizontal scroll bar plus status bar
  std::vector<std::pair<HANDLE, HWND>> m_Accelerators;  // (table, target window)
  int m_bRightMenu = 0;
  int m_bLaidOut = 0;
  int m_bInCommand = 0;
  std::string m_strName;
  int m_bTrace = 0;
  int m_nSavedX = -1000, m_nSavedY = -1000;
  HWND m_hAnchor = nullptr;
  HWND m_hCenterAnchor = nullptr;
  int m_bCenter = 0;

 protected:
  // Lets go of the window and of what refers to the object; the destructor and a release while a
  // procedure runs call it. Safe to call more than once.
  virtual void Unlink() {}

 private:
  int m_nDispatching = 0;    // procedures of the object on the stack
  bool m_bReleased = false;  // released while one ran: the last to return deletes it

  void ComputeInnerExtras();
  void FirstLayout();
  void TraceMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
  void ResizeStatusBar(WPARAM wParam, LPARAM lParam);
};
