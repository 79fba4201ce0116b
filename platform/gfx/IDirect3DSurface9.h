#pragma once
// A surface of the drawing device: a width x height block of pixels. Every surface keeps its
// pixels as 32-bit ARGB words, whatever its format; a 16-bit surface shows its 16-bit form only
// through a lock (converted on lock and back on unlock) and when it is presented.

#include "platform/gfx/RefCounted.h"
#include "platform/gfx/d3d_types.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/gfx/pixel_words.h"

class IDirect3DSurface9 : public RefCounted {
 public:
  IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
                    bool lockable);
  // With the given width x height ARGB words as its pixels (moved from; no copy).
  IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage, D3DPOOL pool,
                    bool lockable, PixelWords&& pixels);

  HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
  // Fails for surfaces that cannot be locked (render targets of textures in the default pool).
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect();

  // Direct access of the device and of tests. Writable pixels count every pixel as changed;
  // RowsToWrite counts only rows [first, end), between columns [left, right), that the caller is
  // about to write.
  int width() const { return static_cast<int>(m_width); }
  int height() const { return static_cast<int>(m_height); }
  D3DFORMAT format() const { return m_format; }
  std::uint32_t* pixels() { return RowsToWrite(0, height()); }
  const std::uint32_t* pixels() const {
    DrawHeldBeforeReading();
    return m_pixels.data();
  }
  std::uint32_t* RowsToWrite(int first, int end, int left = 0, int right = INT_MAX);
  // A write of `colour` to every pixel, made in memory only when the pixels are next read or
  // written: a whole surface cleared and never drawn on costs no pass over its memory.
  void FillLater(std::uint32_t colour);
  // The rows that may have changed since the last call, as one span [*first, *end) (empty when
  // equal), and the columns [*left, *right) that hold every change; the count starts over. A
  // new surface counts every pixel.
  void TakeChangedRows(int* first, int* end, int* left = nullptr, int* right = nullptr);

  // A number of this surface, never reused in the process, and the count of its writes: equal
  // counts mean equal pixels.
  std::uint64_t id() const { return m_nId; }
  std::uint64_t version() const { return m_nVersion; }

  // What a row holds after a plain copy into it: `count` pixels from index `from` of another
  // surface's pixels, at column `x`, as they were at that surface's `version`. Any write to the
  // row forgets it. (Blending those pixels over themselves gives them again, so the copy stands
  // for a blended drawing of them too.)
  struct RowSource {
    std::uint64_t surface = 0;
    std::uint64_t version = 0;
    std::size_t from = 0;
    int x = 0;
    int count = 0;
    bool SameRun(const RowSource& o) const {
      return surface != 0 && surface == o.surface && version == o.version && from == o.from && x == o.x &&
             count == o.count;
    }
  };
  // True when every pixel of row y is opaque; found once and remembered until the next write.
  bool RowOpaque(int y) const;
  // Null when the row holds no known copy.
  const RowSource* RowSourceOf(int y) const;
  void SetRowSource(int y, const RowSource& source);
  std::uint32_t Pixel(int x, int y) const {
    DrawHeldBeforeReading();
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
  }
  bool IsRenderTarget() const { return (m_usage & D3DUSAGE_RENDERTARGET) != 0; }
  bool IsLocked() const { return m_locked; }

  // The pixels as the format stores them: 16-bit formats quantised, alpha kept otherwise.
  static std::uint16_t To16(std::uint32_t argb, D3DFORMAT format);
  static std::uint32_t From16(std::uint16_t value, D3DFORMAT format);
  static bool Is16Bit(D3DFORMAT format) { return format == D3DFMT_R5G6B5 || format == D3DFMT_A1R5G5B5; }

  // Draw calls a device holds back for one target surface, not yet drawn (the device's frame
  // may end the same as the last one, which the target holds already). They are drawn before
  // that target is read and before any surface is written. One owner at a time in the process:
  // a new owner has the last one's calls drawn first.
  class HeldDraws {
   public:
    virtual void DrawHeld() = 0;

   protected:
    ~HeldDraws() = default;
  };
  static void HoldDraws(HeldDraws* owner, const IDirect3DSurface9* target);
  // The owner holds nothing any more (its calls drawn or dropped).
  static void StopHolding(const HeldDraws* owner);
  // Draws the held calls, if any, now.
  static void DrawHeldNow();

 private:
  void DrawHeldBeforeReading() const {
    if (s_heldTarget.load(std::memory_order_relaxed) == this) DrawHeldNow();
    if (m_bFillPending) FillNow();
  }
  void FillNow() const;

  static std::atomic<HeldDraws*> s_heldOwner;
  static std::atomic<const IDirect3DSurface9*> s_heldTarget;

  UINT m_width;
  UINT m_height;
  D3DFORMAT m_format;
  DWORD m_usage;
  D3DPOOL m_pool;
  bool m_lockable;
  bool m_locked = false;
  PixelWords m_pixels;
  mutable bool m_bFillPending = false;  // every pixel is m_nFillColour, not yet written
  std::uint32_t m_nFillColour = 0;
  std::vector<std::uint16_t> m_lock16;  // the 16-bit view while a 16-bit surface is locked
  int m_nChangedFirst = 0;
  int m_nChangedEnd;
  int m_nChangedLeft = 0;
  int m_nChangedRight = INT_MAX;
  const std::uint64_t m_nId;
  std::uint64_t m_nVersion = 0;
  std::vector<RowSource> m_RowSources;  // by row; empty until a row is given one
  mutable std::vector<std::uint8_t> m_RowOpaque;  // by row: 0 not yet known, 1 opaque, 2 not
  mutable std::uint64_t m_nOpaqueVersion = 0;     // the version m_RowOpaque describes
};
