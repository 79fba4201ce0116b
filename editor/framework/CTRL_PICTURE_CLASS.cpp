/*
 * Shows a dialog item from an off-screen 32-bit bitmap. Create binds the item, builds the bitmap
 * at the item's size and replaces the item's window procedure. Drawing goes into the bitmap;
 * Present only marks the item dirty, and the paint message then copies the bitmap across. A window
 * property holds the object's address, which is how the static procedure finds its object, so the
 * object has to unhook before it goes away.
 */
#include "editor/framework/CTRL_PICTURE_CLASS.h"

#include "editor/framework/DLG_CLASS.h"
#include "platform/core/window_table.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/paint.h"

namespace {

constexpr char kProperty[] = "CTRL_PICTURE_CLASS";

}  // namespace

CTRL_PICTURE_CLASS::CTRL_PICTURE_CLASS() { m_nType = CTRL_TYPE_PICTURE; }

CTRL_PICTURE_CLASS::CTRL_PICTURE_CLASS(const PICTURE_PARAM& param) : CTRL_PICTURE_CLASS() { m_Param = param; }

// A copy carries the base members and the parameter record; it builds its own surfaces in Create.
CTRL_PICTURE_CLASS::CTRL_PICTURE_CLASS(const CTRL_PICTURE_CLASS& other) : CTRL_CLASS(other) {
  // The window's hook belongs to the original, whose address is in the window property. With no
  // previous procedure stored, the copy's destructor leaves that hook alone.
  m_lpOldProc = nullptr;
  m_Param = other.m_Param;
}

CTRL_PICTURE_CLASS& CTRL_PICTURE_CLASS::operator=(const CTRL_PICTURE_CLASS& other) {
  CTRL_CLASS::operator=(other);
  m_Param = other.m_Param;
  return *this;
}

CTRL_PICTURE_CLASS::~CTRL_PICTURE_CLASS() {
  Unsubclass();
  ReleaseBack();
}

void CTRL_PICTURE_CLASS::ReleaseBack() {
  // The context goes first because the bitmap is still selected into it, and GDI does not delete a
  // selected bitmap.
  if (m_hBackDC) DeleteDC(m_hBackDC);
  if (m_hBackBitmap) DeleteObject(m_hBackBitmap);
  m_hBackDC = nullptr;
  m_hBackBitmap = nullptr;
  m_pBackBits = nullptr;
  m_nBackW = m_nBackH = 0;
}

void CTRL_PICTURE_CLASS::Create(DLG_CLASS* dlg, const PICTURE_PARAM& param) {
  m_Param = param;
  // Unsubclass works on the handle in m_hWnd, so it runs before Attach binds the object to the
  // requested item.
  Unsubclass();
  Attach(dlg, param.nID);
  int width = 0, height = 0;
  if (param.nWidth != 0 && param.nHeight != 0) {
    // Sized where it stands: its place in the dialog's client area.
    SetWindowPos(m_hWnd, nullptr, m_ClientPos.x, m_ClientPos.y, param.nWidth, param.nHeight, 0);
    width = param.nWidth, height = param.nHeight;
  } else {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    width = client.right, height = client.bottom;
  }
  if (param.nX != -1 && param.nY != -1) {
    // MapDialogRect turns 4 by 8 dialog units into the pixel size of the dialog's base unit. With
    // a base unit of 6 by 13 pixels, nX 10 gives 10 * 6 / 4 = 15 and nY 10 gives 10 * 13 / 8 = 16.
    RECT units{4, 8, 0, 0};
    MapDialogRect(m_hParent, &units);
    Move(param.nX * units.left / 4, param.nY * units.top / 8);
  }
  ReleaseBack();
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hBackDC = CreateCompatibleDC(nullptr);
    m_hBackBitmap = CreateDIBSection(m_hBackDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_hBackBitmap) {
      SelectObject(m_hBackDC, m_hBackBitmap);
      m_pBackBits = static_cast<BYTE*>(bits);
      m_nBackW = width, m_nBackH = height;
    } else {
      ReleaseBack();
    }
  }
  Subclass();
}

void CTRL_PICTURE_CLASS::Present() {
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTRL_PICTURE_CLASS::Subclass() {
  if (!m_hWnd || m_lpOldProc) return;
  SetPropA(m_hWnd, kProperty, this);
  m_lpOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PictureSubclassProc)));
}

void CTRL_PICTURE_CLASS::Unsubclass() {
  if (!m_lpOldProc) return;
  // The window may already be gone, or its property may name another object. The procedure is then
  // left as it is and only the stored pointer is cleared.
  if (IsWindow(m_hWnd) && GetPropA(m_hWnd, kProperty) == this) {
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOldProc));
    RemovePropA(m_hWnd, kProperty);
  }
  m_lpOldProc = nullptr;
}

// The item's paint event copies the back buffer onto the item.
LRESULT CTRL_PICTURE_CLASS::PictureSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* picture = static_cast<CTRL_PICTURE_CLASS*>(GetPropA(window, kProperty));
  if (!picture || !picture->m_lpOldProc) return DefWindowProcA(window, message, wParam, lParam);
  WNDPROC previous = picture->m_lpOldProc;
  if (message == WM_PAINT) {
    if (picture->m_fnDrawAtPaint) {
      // Taken out first: the draw may ask for the next one.
      std::function<void()> draw = std::move(picture->m_fnDrawAtPaint);
      picture->m_fnDrawAtPaint = nullptr;
      draw();
    }
    // BeginPaint comes after the draw, so an invalidation made by the draw, such as a call to
    // Present, is settled by this same paint.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    if (dc && picture->m_hBackDC)
      BitBlt(dc, 0, 0, picture->m_nBackW, picture->m_nBackH, picture->m_hBackDC, 0, 0, SRCCOPY);
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_DESTROY) {
    // Clearing m_lpOldProc makes a later Unsubclass return at once; the local copy in previous
    // still receives this message.
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kProperty);
    picture->m_lpOldProc = nullptr;
  }
  return CallWindowProcA(previous, window, message, wParam, lParam);
}
