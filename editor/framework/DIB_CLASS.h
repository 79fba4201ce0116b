#pragma once
// The Editor's off-screen drawing surface: a DIB section selected into a memory context, with an
// optional transparency mask of the same size and depth, a current pen and a font. Every window
// owns two (its screen and its content); the project's pictures are loaded into a program-wide
// array of them (editor_pictures.h). Pictures come from PNG (through libpng) or BMP files.
//
// 24-bit surfaces are top-down (B, G, R, rows padded to 4 bytes), 32-bit ones bottom-up
// (B, G, R, A). A transparent pixel of a 24-bit surface with a mask is black in the image and
// white in the mask; Blt through the mask ANDs the mask and then ORs the image.

#include "platform/gdi/gdi_types.h"

#include <string>

struct DecodedImage;

// What to load into a surface.
struct PIC_LOAD_INFO {
  // A path relative to the project folder ending in "png", "bmp" (any other extension is read
  // as BMP) or "*" (the PNG file, else the BMP file); "E" asks for an empty white surface.
  std::string strFile;
  int nDepth = 24;      // the readers fill 24-bit surfaces only
  int bMask = 0;        // 1: build the transparency mask
  int nReserved1 = 0;
  int nReserved2 = 0;
  int nWidth = 0;       // for "E"
  int nHeight = 0;      // for "E"
  int bOptional = 0;    // 1: a missing "*" file is no error
};

// Largest side and area of a picture the readers accept; larger files are refused by name.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 1LL << 26;

class DIB_CLASS {
 public:
  DIB_CLASS() = default;
  // Gives back everything the surface still holds.
  ~DIB_CLASS();
  DIB_CLASS(const DIB_CLASS&) = delete;
  DIB_CLASS& operator=(const DIB_CLASS&) = delete;

  // A white surface of that size: depth 32 bottom-up with the colour masks, any other depth
  // top-down plain RGB; with the mask flag a second surface of the same kind. A surface that
  // exists is released first. False when a bitmap cannot be made (nothing is left half-made).
  bool Create(int width, int height, int depth, int mask);
  // Gives back the image and mask bitmaps and their contexts (pen and font stay).
  void Release();
  // Gives back the current pen, selecting the previous one again.
  void DeletePen();
  void DeleteFont();
  // Release, DeletePen and DeleteFont.
  void ReleaseAll();

  // Copies a rectangle of `source`; through the source's mask unless `opaque`.
  BOOL Blt(int x, int y, int width, int height, const DIB_CLASS* source, int srcX, int srcY, int opaque);
  BOOL StretchBlt(int x, int y, int width, int height, const DIB_CLASS* source, int srcX, int srcY,
                  int srcWidth, int srcHeight, int opaque);

  // With the current pen; the end point is not drawn.
  void Line(int x1, int y1, int x2, int y2);
  // The outline through the four corners (x, y) .. (x + width, y + height).
  void FrameRect(int x, int y, int width, int height);
  // Lines every cell width and cell height plus one on the last column and row; nothing when a
  // cell size is 0. Uses a pen of its own and deletes it.
  void Grid(int x, int y, int width, int height, int cellWidth, int cellHeight, COLORREF color);
  // A dotted pen also makes the background transparent, so the gaps keep the picture.
  bool SetPen(int style, int width, COLORREF color);
  // Lines from (left, y) to (right, y) for y = 0 .. rows - 1 with a solid pen that stays selected.
  void FillRows(int left, int right, int rows, COLORREF color);
  void Clear(COLORREF color);
  void ClearBGR(BYTE blue, BYTE green, BYTE red);

  // A normal-weight Shift-JIS font; it replaces the surface's font.
  bool CreateFont(const char* face, int width, int height);
  // Line by line (a line ends at '\n'), each next line 20 pixels lower.
  void Text(int x, int y, const char* text, COLORREF color, int bkMode);
  // At most 1023 bytes of output, in white on a transparent background.
  void TextF(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));

  // Loads a picture as the request says; errors are shown in boxes. On failure the surface is
  // as before the call or (when "E" could not be made) not created.
  bool LoadPicture(const PIC_LOAD_INFO& request);
  bool LoadPictureFile(const char* file, int depth, int mask);
  // As LoadPicture when the request's PNG file has already been decoded into `image` (by
  // DecodePlainPng, `alpha` as it answered), but shows nothing: false when the surface cannot
  // be made, for the caller to load the file the ordinary way. Any thread may call it for a
  // surface that no other thread touches meanwhile.
  bool LoadDecodedPicture(const PIC_LOAD_INFO& request, const DecodedImage& image, bool alpha);
  // The readers. `report`: show a box when the file cannot be opened.
  bool ReadPng(const char* file, const PIC_LOAD_INFO& request, int report);
  bool ReadBmp(const char* file, const PIC_LOAD_INFO& request, int report);

  bool HasMask() const { return m_hMaskDC != nullptr; }

  // Members, in the order of the surface record.
  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  BITMAP m_Info{};  // as the system reports the image bitmap
  BYTE* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nDepth = 0;
  HFONT m_hFont = nullptr;
  int m_bAlpha = 0;  // the picture came from a PNG file with alpha
  HDC m_hMaskDC = nullptr;
  HBITMAP m_hMaskBitmap = nullptr;
  HGDIOBJ m_hOldMaskBitmap = nullptr;
  BYTE* m_pMaskBits = nullptr;
  HPEN m_hPen = nullptr;
  HGDIOBJ m_hOldPen = nullptr;

 private:
  // Create without the white fill, for a caller that writes every pixel.
  bool MakeSurface(int width, int height, int depth, int mask);
  // Fills a new 24-bit surface from decoded rows (B, G, R, width * 3 bytes each, top row first).
  bool Fill24(const PIC_LOAD_INFO& request, int width, int height, const BYTE* bgr);
  // A new 24-bit surface from decoded PNG words; false when it cannot be made.
  bool FillFromDecoded(const DecodedImage& image, bool alpha, int mask);
  // As FillFromDecoded, for a request; errors are shown by the file's name.
  bool TakePng(const char* file, const PIC_LOAD_INFO& request, const DecodedImage& image, bool alpha);
  void BuildMask();
};

// Bytes before the first line feed or the end of the text.
int LineLength(const char* text);

// Makes every window's two surfaces DIB_CLASS objects (the Editor calls it once at start-up).
void InstallWindowSurfaces();
