#pragma once
// The Editor's drawing calls: memory device contexts over DIB sections, blits, pens and lines,
// fonts and text. Pixel memory keeps the Windows layouts (24-bit rows B,G,R padded to 4 bytes;
// 32-bit B,G,R,A), so callers may address pixels directly. Failures answer FALSE or null and
// change nothing. Handles belong to one thread at a time, as in the system they replace.
//
// On 32-bit bitmaps the drawing calls (lines, text, WHITENESS, BLACKNESS) write alpha 0; blits carry the
// source's fourth byte (0 from a 24-bit source).

#include "platform/gdi/gdi_types.h"

// A memory context with a 1 x 1 stock bitmap, the black 1-pixel pen and the default font
// selected, black text, opaque white background. The argument is not used.
HDC CreateCompatibleDC(HDC reference);
// Deselects everything (objects stay alive) and frees the context.
BOOL DeleteDC(HDC dc);

// 24- and 32-bit sections, BI_RGB or (32-bit) BI_BITFIELDS with the masks 0xFF0000, 0xFF00,
// 0xFF. The memory starts zeroed and is owned by the bitmap; `bits` receives it. Other depths,
// masks, a zero size or a shared section answer null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// Selects a bitmap, pen or font and answers the one it replaces (null on failure: a bad handle,
// or a bitmap selected into another context).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees an object. One still selected somewhere is freed when it is deselected for the last
// time. Stock objects are never freed.
BOOL DeleteObject(HGDIOBJ object);
// A bitmap's BITMAP (size >= sizeof(BITMAP)) or DIBSECTION (size >= sizeof(DIBSECTION)); with a
// null buffer the size needed. 0 on failure.
int GetObjectA(HGDIOBJ object, int size, void* buffer);

// Copies with SRCCOPY, SRCAND, SRCPAINT, or fills with WHITENESS or BLACKNESS (no source). The rectangle is clipped to
// both bitmaps; source and destination may overlap.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Scales the source rectangle into the destination one, then combines as BitBlt. Shrinking ANDs
// the source pixels that fall on one destination pixel (the default BLACKONWHITE mode);
// enlarging repeats pixels. Mirroring (negative sizes) is not supported.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);

// PS_SOLID or PS_DOT (3 pixels on, 3 off; solid when wider than 1). Width 0 is 1.
HPEN CreatePen(int style, int width, COLORREF color);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// A 1-pixel line leaves out its end point; a wider one covers width x width pixels around every
// point, both ends included. The dot pattern runs on across joined lines until MoveToEx.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Previous value, or 0 on failure.
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);

// Face names are the Windows ones; they are mapped to installed families. Height > 0 is the
// cell height, < 0 the character height, 0 the default; a width other than 0 stretches the
// characters to that average width.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charset, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face);
// CP932 text with its top-left at (x, y); an opaque background fills the text's cell.
// Needs the application object (FALSE without one).
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
