/*
 * Keeps the pixels as ARGB words and puts off two kinds of work: draw calls a device holds back,
 * and whole-surface fills. Writes go through RowsToWrite, which has the held calls drawn, raises
 * the version, forgets row sources, widens the changed span and carries out a pending fill before
 * giving out the pointer. Readers settle the same two debts first. The owner and target of the
 * held calls are shared by the whole process, while version, span and row caches belong to one
 * surface.
 */
#include "platform/gfx/IDirect3DSurface9.h"

#include <algorithm>
#include <atomic>

namespace {

// Ids start at 1, which leaves 0 free to mean "no known copy" in RowSource.
std::uint64_t NextSurfaceId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

std::atomic<IDirect3DSurface9::HeldDraws*> IDirect3DSurface9::s_heldOwner{nullptr};
std::atomic<const IDirect3DSurface9*> IDirect3DSurface9::s_heldTarget{nullptr};

void IDirect3DSurface9::HoldDraws(HeldDraws* owner, const IDirect3DSurface9* target) {
  HeldDraws* last = s_heldOwner.load(std::memory_order_relaxed);
  // There is room for one owner only, so another owner's calls must be drawn before its entry is
  // overwritten. The same owner may register again with nothing drawn.
  if (last && last != owner) DrawHeldNow();
  s_heldTarget.store(target, std::memory_order_relaxed);
  s_heldOwner.store(owner, std::memory_order_relaxed);
}

void IDirect3DSurface9::StopHolding(const HeldDraws* owner) {
  // An owner that has already been replaced must not clear its successor's entry.
  if (s_heldOwner.load(std::memory_order_relaxed) != owner) return;
  s_heldOwner.store(nullptr, std::memory_order_relaxed);
  s_heldTarget.store(nullptr, std::memory_order_relaxed);
}

void IDirect3DSurface9::DrawHeldNow() {
  // The entry is cleared before DrawHeld runs; otherwise a RowsToWrite made while drawing would
  // find the owner still set and come back here without end.
  HeldDraws* owner = s_heldOwner.exchange(nullptr, std::memory_order_relaxed);
  s_heldTarget.store(nullptr, std::memory_order_relaxed);
  if (owner) owner->DrawHeld();
}

IDirect3DSurface9::IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage,
                                     D3DPOOL pool, bool lockable)
    : IDirect3DSurface9(width, height, format, usage, pool, lockable,
                        ZeroPixelWords(static_cast<std::size_t>(width) * height)) {}

// The pointer returned is to the surface's first pixel, not to row `first`. An empty range leaves
// version and span alone but still settles held calls and a pending fill. The span is one bounding
// box: writes to rows [2, 4) and then [10, 12) report [2, 12).
std::uint32_t* IDirect3DSurface9::RowsToWrite(int first, int end, int left, int right) {
  if (s_heldOwner.load(std::memory_order_relaxed)) DrawHeldNow();
  if (first < end && left < right) {
    ++m_nVersion;
    // Rows are clamped here because they index a vector; the span below keeps the raw values, and
    // TakeChangedRows clamps them.
    for (int y = std::max(first, 0); y < std::min(end, height()) && !m_RowSources.empty(); ++y)
      m_RowSources[static_cast<std::size_t>(y)].surface = 0;
    if (m_nChangedFirst == m_nChangedEnd) {
      m_nChangedFirst = first;
      m_nChangedEnd = end;
      m_nChangedLeft = left;
      m_nChangedRight = right;
    } else {
      m_nChangedFirst = std::min(m_nChangedFirst, first);
      m_nChangedEnd = std::max(m_nChangedEnd, end);
      m_nChangedLeft = std::min(m_nChangedLeft, left);
      m_nChangedRight = std::max(m_nChangedRight, right);
    }
  }
  // Even a partial write needs the fill made first, since the rows it leaves alone must show the
  // fill colour.
  if (m_bFillPending) FillNow();
  return m_pixels.data();
}

void IDirect3DSurface9::FillLater(std::uint32_t colour) {
  m_bFillPending = false;  // an earlier fill is overwritten whole
  RowsToWrite(0, height());
  // Set only after RowsToWrite, which would otherwise carry out the fill at once, and with the
  // earlier colour.
  m_bFillPending = true;
  m_nFillColour = colour;
}

// Const because readers trigger it. The version stays as it is: FillLater has already counted this
// write.
void IDirect3DSurface9::FillNow() const {
  m_bFillPending = false;
  PixelWords& words = const_cast<PixelWords&>(m_pixels);
  std::fill(words.begin(), words.end(), m_nFillColour);
}

// The caller must pass a row within the surface; y is not checked.
bool IDirect3DSurface9::RowOpaque(int y) const {
  // Comes before the version test, because drawing the held calls can raise the version.
  DrawHeldBeforeReading();
  if (m_RowOpaque.size() != m_height || m_nOpaqueVersion != m_nVersion) {
    m_RowOpaque.assign(m_height, 0);
    m_nOpaqueVersion = m_nVersion;
  }
  std::uint8_t& known = m_RowOpaque[static_cast<std::size_t>(y)];
  if (known == 0) {
    const std::uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    std::uint32_t all = 0xFFFFFFFFu;
    // The AND keeps a top byte of 0xFF only if each pixel has alpha 0xFF; a single 0xFE leaves
    // 0xFE, and the row is remembered as 2.
    for (UINT x = 0; x < m_width; ++x) all &= row[x];
    known = (all >> 24) == 0xFF ? 1 : 2;
  }
  return known == 1;
}

const IDirect3DSurface9::RowSource* IDirect3DSurface9::RowSourceOf(int y) const {
  if (y < 0 || static_cast<std::size_t>(y) >= m_RowSources.size()) return nullptr;
  const RowSource& source = m_RowSources[static_cast<std::size_t>(y)];
  return source.surface != 0 ? &source : nullptr;
}

// Call this after the row's pixels are written: RowsToWrite wipes the source of the rows it
// covers.
void IDirect3DSurface9::SetRowSource(int y, const RowSource& source) {
  if (y < 0 || y >= height()) return;
  if (m_RowSources.empty()) m_RowSources.resize(m_height);
  m_RowSources[static_cast<std::size_t>(y)] = source;
}

void IDirect3DSurface9::TakeChangedRows(int* first, int* end, int* left, int* right) {
  DrawHeldBeforeReading();
  *first = std::max(m_nChangedFirst, 0);
  *end = std::max(*first, std::min(m_nChangedEnd, height()));
  const int from = std::clamp(m_nChangedLeft, 0, width());
  if (left) *left = from;
  if (right) *right = std::clamp(m_nChangedRight, from, width());
  // Equal ends mark the span as empty, so the next write replaces all four bounds and the old
  // columns need no reset.
  m_nChangedFirst = m_nChangedEnd = 0;
}

// Starting the changed span at the full height makes a new surface report all its rows. The length
// of `pixels` is not checked here, though row access relies on width x height words.
IDirect3DSurface9::IDirect3DSurface9(UINT width, UINT height, D3DFORMAT format, DWORD usage,
                                     D3DPOOL pool, bool lockable, PixelWords&& pixels)
    : m_width(width),
      m_height(height),
      m_format(format),
      m_usage(usage),
      m_pool(pool),
      m_lockable(lockable),
      m_pixels(std::move(pixels)),
      m_nChangedEnd(static_cast<int>(height)),
      m_nId(NextSurfaceId()) {}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{m_format, D3DRTYPE_SURFACE, m_usage, m_pool, 0, 0, m_width, m_height};
  return D3D_OK;
}

// One lock at a time. The pointer is to the rectangle's top-left pixel while the pitch spans a
// full surface row: at width 640, left 10 and top 2 give offset 2 * 640 + 10 = 1290 pixels, with a
// pitch of 1280 bytes for 16-bit formats and 2560 otherwise.
HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD) {
  if (!locked || !m_lockable || m_locked) return D3DERR_INVALIDCALL;
  int left = 0, top = 0;
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<LONG>(m_width) ||
        rect->bottom > static_cast<LONG>(m_height) || rect->left > rect->right ||
        rect->top > rect->bottom)
      return D3DERR_INVALIDCALL;
    left = rect->left;
    top = rect->top;
  }
  RowsToWrite(0, height());  // the caller may write anywhere through the pointer
  std::size_t offset = static_cast<std::size_t>(top) * m_width + left;
  if (Is16Bit(m_format)) {
    // The whole surface is converted even for a small rectangle, because UnlockRect writes every
    // pixel back from this copy.
    m_lock16.resize(m_pixels.size());
    for (std::size_t i = 0; i < m_pixels.size(); ++i) m_lock16[i] = To16(m_pixels[i], m_format);
    locked->pBits = m_lock16.data() + offset;
    locked->Pitch = static_cast<int>(m_width * 2);
  } else {
    locked->pBits = m_pixels.data() + offset;
    locked->Pitch = static_cast<int>(m_width * 4);
  }
  m_locked = true;
  return D3D_OK;
}

HRESULT IDirect3DSurface9::UnlockRect() {
  if (!m_locked) return D3DERR_INVALIDCALL;
  // Counted again although LockRect did so: the version may have been read, or the changed rows
  // taken, while the caller was still writing.
  RowsToWrite(0, height());
  if (Is16Bit(m_format)) {
    for (std::size_t i = 0; i < m_pixels.size(); ++i) m_pixels[i] = From16(m_lock16[i], m_format);
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<std::uint16_t>().swap(m_lock16);
  }
  m_locked = false;
  return D3D_OK;
}

std::uint16_t IDirect3DSurface9::To16(std::uint32_t c, D3DFORMAT format) {
  DWORD r = ChannelR(c), g = ChannelG(c), b = ChannelB(c);
  if (format == D3DFMT_R5G6B5)
    return static_cast<std::uint16_t>(((r * 31 / 255) << 11) | ((g * 63 / 255) << 5) | (b * 31 / 255));
  // Integer division leaves the alpha bit set only for 255; 254 already gives 0.
  DWORD a = ChannelA(c) / 255;
  return static_cast<std::uint16_t>((a << 15) | ((r * 31 / 255) << 10) | ((g * 31 / 255) << 5) |
                                    (b * 31 / 255));
}

// Adding about half the divisor rounds to nearest: a 5-bit 16 becomes (16 * 255 + 15) / 31 = 132.
// R5G6B5 has no alpha bit, so its pixels come back opaque.
std::uint32_t IDirect3DSurface9::From16(std::uint16_t v, D3DFORMAT format) {
  DWORD r, g, b, a = 0xFF;
  if (format == D3DFMT_R5G6B5) {
    r = (v >> 11) & 31;
    g = (v >> 5) & 63;
    b = v & 31;
    g = (g * 255 + 31) / 63;
  } else {
    a = (v & 0x8000) ? 0xFF : 0;
    r = (v >> 10) & 31;
    g = (v >> 5) & 31;
    b = v & 31;
    g = (g * 255 + 15) / 31;
  }
  r = (r * 255 + 15) / 31;
  b = (b * 255 + 15) / 31;
  return (a << 24) | (r << 16) | (g << 8) | b;
}
