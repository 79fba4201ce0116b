#include "platform/gfx/rasterizer.h"

#include "platform/gfx/IDirect3DSurface9.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Texel positions exactly on a texel edge are taken as the texel after it; the small bias keeps
// float rounding of the caller's coordinates from choosing the texel before.
constexpr double kTexelBias = 1.0 / 1024.0;

// round(x / 255) for 0 <= x <= 65535.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline DWORD Modulate(DWORD a, DWORD b) {
  return (Div255(ChannelA(a) * ChannelA(b)) << 24) | (Div255(ChannelR(a) * ChannelR(b)) << 16) |
         (Div255(ChannelG(a) * ChannelG(b)) << 8) | Div255(ChannelB(a) * ChannelB(b));
}

// Div255 of two 16-bit lanes at once (bits 0-15 and 16-31), each lane at most 255 * 255: no
// step carries into the other lane.
inline std::uint32_t Div255Pair(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Each channel (alpha too, whose source value is `a` itself) becomes
// Div255(source * a + dest * (255 - a)); red with blue and alpha with green share a word.
inline std::uint32_t BlendOver(std::uint32_t d, std::uint32_t s) {
  std::uint32_t a = s >> 24, ia = 255 - a;
  std::uint32_t rb = Div255Pair((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia);
  std::uint32_t ag = Div255Pair(((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * ia);
  return rb | (ag << 8);
}

// Four pixels, and their channels as eight 16-bit lanes (blue and red, or green and alpha).
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
typedef std::uint16_t Lanes8 __attribute__((vector_size(16)));

inline Lanes8 Div255Lanes(Lanes8 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// BlendOver of a row, four pixels a step: the same lanes and rounding, so the same pixels.
// Opaque and transparent source pixels come out as the source and the destination.
void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n) {
  const Pixels4 mask = {0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Pixels4 sv, dv;
    std::memcpy(&sv, s + i, sizeof sv);
    std::memcpy(&dv, d + i, sizeof dv);
    Pixels4 a = sv >> 24;
    Lanes8 a16 = reinterpret_cast<Lanes8>(a | (a << 16));
    Lanes8 ia16 = 255 - a16;
    Lanes8 rb = Div255Lanes(reinterpret_cast<Lanes8>(sv & mask) * a16 + reinterpret_cast<Lanes8>(dv & mask) * ia16);
    Lanes8 ag = Div255Lanes(reinterpret_cast<Lanes8>((sv >> 8) & mask) * a16 +
                            reinterpret_cast<Lanes8>((dv >> 8) & mask) * ia16);
    Pixels4 out = reinterpret_cast<Pixels4>(rb) | (reinterpret_cast<Pixels4>(ag) << 8);
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; ++i) d[i] = BlendOver(d[i], s[i]);
}

// BlendRow of one colour over a row: the same lanes, with the colour's products made once.
void BlendColourRow(std::uint32_t* d, std::uint32_t c, int n) {
  const Pixels4 mask = {0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
  const Pixels4 sv = {c, c, c, c};
  const Pixels4 a = sv >> 24;
  const Lanes8 a16 = reinterpret_cast<Lanes8>(a | (a << 16));
  const Lanes8 ia16 = 255 - a16;
  const Lanes8 srb = reinterpret_cast<Lanes8>(sv & mask) * a16;
  const Lanes8 sag = reinterpret_cast<Lanes8>((sv >> 8) & mask) * a16;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Pixels4 dv;
    std::memcpy(&dv, d + i, sizeof dv);
    Lanes8 rb = Div255Lanes(srb + reinterpret_cast<Lanes8>(dv & mask) * ia16);
    Lanes8 ag = Div255Lanes(sag + reinterpret_cast<Lanes8>((dv >> 8) & mask) * ia16);
    Pixels4 out = reinterpret_cast<Pixels4>(rb) | (reinterpret_cast<Pixels4>(ag) << 8);
    std::memcpy(d + i, &out, sizeof out);
  }
  for (; i < n; ++i) d[i] = BlendOver(d[i], c);
}

inline void Put(std::uint32_t* d, std::uint32_t s) {
  std::uint32_t a = s >> 24;
  if (a == 255) *d = s;
  else if (a != 0) *d = BlendOver(*d, s);
}

DWORD Arg(DWORD arg, DWORD texel, DWORD diffuse, DWORD current, DWORD factor) {
  switch (arg & 0xF) {
    case D3DTA_DIFFUSE: return diffuse;
    case D3DTA_CURRENT: return current;
    case D3DTA_TEXTURE: return texel;
    case D3DTA_TFACTOR: return factor;
    default: return 0;
  }
}

DWORD Operate(DWORD op, DWORD a1, DWORD a2) {
  switch (op) {
    case D3DTOP_SELECTARG2: return a2;
    case D3DTOP_MODULATE: return Modulate(a1, a2);
    default: return a1;
  }
}

int Wrap(long long t, int size) {
  if (t >= 0 && t < size) return static_cast<int>(t);  // the common case, without a division
  long long m = t % size;
  return static_cast<int>(m < 0 ? m + size : m);
}

// floor() as an integer, with values no real coordinate reaches held at a safe bound.
long long SafeFloor(double v) {
  if (!(v > -1e15)) return v < 0 ? -1000000000000000LL : 0;
  if (v > 1e15) return 1000000000000000LL;
  return static_cast<long long>(std::floor(v));
}

int WrappedTexel(double coordinate, int size) {
  return Wrap(SafeFloor(coordinate * size + kTexelBias), size);
}

DWORD Sample(const IDirect3DSurface9* texture, double u, double v) {
  if (!texture) return 0xFFFFFFFFu;
  int tx = WrappedTexel(u, texture->width());
  int ty = WrappedTexel(v, texture->height());
  return texture->Pixel(tx, ty);
}

// First pixel centre at or after `a`, limited to the target.
int FirstCentre(double a, int limit) {
  if (std::isnan(a) || a <= 0) return 0;
  if (a >= limit) return limit;
  return static_cast<int>(std::ceil(a));
}

enum class Mode { kTexture, kConstant, kGeneral };

bool UsesTexture(DWORD op, DWORD a1, DWORD a2) {
  if (op == D3DTOP_DISABLE) return false;
  if (op == D3DTOP_SELECTARG2) return (a2 & 0xF) == D3DTA_TEXTURE;
  if (op == D3DTOP_MODULATE) return (a1 & 0xF) == D3DTA_TEXTURE || (a2 & 0xF) == D3DTA_TEXTURE;
  return (a1 & 0xF) == D3DTA_TEXTURE;
}

// How the stages colour a quad of one diffuse colour: the texel itself, one colour for every
// pixel, or neither.
Mode Classify(const RasterState& st, DWORD diffuse, DWORD* constant) {
  if (kStageCount > 1 && st.stages[1].colorOp != D3DTOP_DISABLE) return Mode::kGeneral;
  const RasterStage& s = st.stages[0];
  if (!UsesTexture(s.colorOp, s.colorArg1, s.colorArg2) &&
      !UsesTexture(s.alphaOp, s.alphaArg1, s.alphaArg2)) {
    *constant = ShadePixel(st, 0, 0, diffuse);
    return Mode::kConstant;
  }
  if (!s.texture) {
    *constant = ShadePixel(st, 0xFFFFFFFFu, 0xFFFFFFFFu, diffuse);
    return Mode::kConstant;
  }
  const DWORD probes[2] = {0xFFFFFFFFu, 0x80408020u};
  for (DWORD p : probes)
    if (ShadePixel(st, p, p, diffuse) != p) return Mode::kGeneral;
  return Mode::kTexture;
}

// Texel index along one axis for `count` pixel centres from `first`.
void AxisTable(double a, double b, double ta, double tb, int first, int count, int size,
               std::vector<int>& out) {
  out.resize(static_cast<std::size_t>(count));
  double step = (tb - ta) * size / (b - a);
  double base = ta * size + (first - a) * step + kTexelBias;
  // Unscaled (one texel a pixel): base + i has the same floor as floor(base) + i as long as
  // the sum is exact, which holds for coordinates of real size whose fraction is not within
  // rounding of the next whole texel.
  if (step == 1.0 && std::fabs(base) < 1e6 && count < 1000000) {
    double whole = std::floor(base);
    if (base - whole < 1.0 - 1e-6) {
      long long t = static_cast<long long>(whole);
      for (int i = 0; i < count; ++i) out[static_cast<std::size_t>(i)] = Wrap(t + i, size);
      return;
    }
  }
  for (int i = 0; i < count; ++i)
    out[static_cast<std::size_t>(i)] = Wrap(SafeFloor(base + i * step), size);
}

bool Contiguous(const std::vector<int>& table) {
  for (std::size_t i = 1; i < table.size(); ++i)
    if (table[i] != table[0] + static_cast<int>(i)) return false;
  return true;
}

void FillConstant(IDirect3DSurface9* t, int x0, int x1, int y0, int y1, DWORD c, bool blend) {
  std::uint32_t a = c >> 24;
  if (blend && a == 0) return;
  int pitch = t->width();
  std::uint32_t* pixels = t->RowsToWrite(y0, y1, x0, x1);
  const bool copy = !blend || a == 255;
  static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "a wide character is one pixel word");
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitch;
    if (copy) {
      std::wmemset(reinterpret_cast<wchar_t*>(row + x0), static_cast<wchar_t>(c), static_cast<std::size_t>(x1 - x0));
    } else {
      BlendColourRow(row + x0, c, x1 - x0);
    }
  }
}

// True when every pixel of the run is opaque, so that blending it over anything copies it.
// Looks at eight pixels a step and stops at the first step with a pixel that is not.
bool RunOpaque(const std::uint32_t* s, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint32_t all = s[i] & s[i + 1] & s[i + 2] & s[i + 3] & s[i + 4] & s[i + 5] & s[i + 6] & s[i + 7];
    if ((all >> 24) != 0xFF) return false;
  }
  std::uint32_t all = 0xFFFFFFFFu;
  for (; i < n; ++i) all &= s[i];
  return (all >> 24) == 0xFF;
}

void CopyTexture(const RasterState& st, int x0, int x1, int y0, int y1,
                 const std::vector<int>& cols, const std::vector<int>& rows) {
  const IDirect3DSurface9* tex = st.stages[0].texture;
  IDirect3DSurface9* t = st.target;
  const IDirect3DSurface9* target = t;
  int n = x1 - x0;
  const std::size_t bytes = static_cast<std::size_t>(n) * 4;
  bool straight = Contiguous(cols);
  for (int j = 0; j < y1 - y0; ++j) {
    const int y = y0 + j;
    const std::size_t at = static_cast<std::size_t>(y) * t->width() + x0;
    const std::uint32_t* src =
        tex->pixels() + static_cast<std::size_t>(rows[static_cast<std::size_t>(j)]) * tex->width();
    if (straight) {
      const std::uint32_t* s = src + cols[0];
      // A background redrawn every frame is opaque: a plain row copy draws it as blending would.
      // A row that still holds the same copy (neither surface written since) is left alone, and
      // so is a row equal to it; neither counts as changed.
      const IDirect3DSurface9::RowSource copy{tex->id(), tex->version(), static_cast<std::size_t>(s - tex->pixels()),
                                              x0, n};
      const IDirect3DSurface9::RowSource* held = tex != target ? target->RowSourceOf(y) : nullptr;
      if (held && held->SameRun(copy)) continue;
      // A texture row found opaque once stays so until the texture is written.
      if (!st.blend || tex->RowOpaque(rows[static_cast<std::size_t>(j)]) || RunOpaque(s, n)) {
        if (std::memcmp(target->pixels() + at, s, bytes) != 0)
          std::memcpy(t->RowsToWrite(y, y + 1, x0, x1) + at, s, bytes);
        if (tex != target) t->SetRowSource(y, copy);
      } else {
        BlendRow(t->RowsToWrite(y, y + 1, x0, x1) + at, s, n);
      }
    } else {
      std::uint32_t* dst = t->RowsToWrite(y, y + 1, x0, x1) + at;
      for (int i = 0; i < n; ++i) {
        std::uint32_t c = src[cols[static_cast<std::size_t>(i)]];
        if (st.blend) Put(dst + i, c);
        else dst[i] = c;
      }
    }
  }
}

}  // namespace

DWORD ShadePixel(const RasterState& st, DWORD texel0, DWORD texel1, DWORD diffuse) {
  DWORD current = diffuse;
  for (DWORD i = 0; i < kStageCount; ++i) {
    const RasterStage& s = st.stages[i];
    if (s.colorOp == D3DTOP_DISABLE) break;
    DWORD texel = i == 0 ? texel0 : texel1;
    DWORD rgb = Operate(s.colorOp, Arg(s.colorArg1, texel, diffuse, current, st.textureFactor),
                        Arg(s.colorArg2, texel, diffuse, current, st.textureFactor));
    // A disabled alpha operation passes the alpha of the stage before (the diffuse alpha first).
    DWORD alpha = s.alphaOp == D3DTOP_DISABLE
                      ? current
                      : Operate(s.alphaOp, Arg(s.alphaArg1, texel, diffuse, current, st.textureFactor),
                                Arg(s.alphaArg2, texel, diffuse, current, st.textureFactor));
    current = (alpha & 0xFF000000u) | (rgb & 0x00FFFFFFu);
  }
  return current;
}

void BlendPixel(std::uint32_t* dest, DWORD source, bool blend) {
  if (blend) Put(dest, source);
  else *dest = source;
}

namespace {

// An axis-aligned quad of one diffuse colour, with its edges in order and the pixel centres it
// covers: columns [x0, x1), rows [y0, y1).
struct RectangleSpan {
  double xa, xb, ua, ub, ya, yb, va, vb;
  DWORD diffuse;
  int x0, x1, y0, y1;
};

bool SpanOf(const IDirect3DSurface9* t, const RasterVertex* v, RectangleSpan* r) {
  if (v[0].x != v[1].x || v[2].x != v[3].x || v[0].y != v[2].y || v[1].y != v[3].y) return false;
  if (v[0].u != v[1].u || v[2].u != v[3].u || v[0].v != v[2].v || v[1].v != v[3].v) return false;
  r->diffuse = v[0].diffuse;
  if (v[1].diffuse != r->diffuse || v[2].diffuse != r->diffuse || v[3].diffuse != r->diffuse) return false;
  r->xa = v[0].x, r->xb = v[2].x, r->ua = v[0].u, r->ub = v[2].u;
  if (r->xa > r->xb) std::swap(r->xa, r->xb), std::swap(r->ua, r->ub);
  r->ya = v[0].y, r->yb = v[1].y, r->va = v[0].v, r->vb = v[1].v;
  if (r->ya > r->yb) std::swap(r->ya, r->yb), std::swap(r->va, r->vb);
  r->x0 = FirstCentre(r->xa, t->width()), r->x1 = FirstCentre(r->xb, t->width());
  r->y0 = FirstCentre(r->ya, t->height()), r->y1 = FirstCentre(r->yb, t->height());
  return true;
}

}  // namespace

bool RectangleCoversTarget(const RasterState& st, const RasterVertex* strip) {
  RectangleSpan r;
  const IDirect3DSurface9* t = st.target;
  if (!SpanOf(t, strip, &r) || r.x0 != 0 || r.y0 != 0 || r.x1 != t->width() || r.y1 != t->height()) return false;
  if (!st.blend) return true;
  DWORD constant = 0;
  const Mode mode = Classify(st, r.diffuse, &constant);
  if (mode == Mode::kConstant) return (constant >> 24) == 0xFF;
  if (mode != Mode::kTexture) return false;
  // A picture whose rows are all opaque is copied whatever the target held (a background).
  const IDirect3DSurface9* tex = st.stages[0].texture;
  if (tex == t) return false;
  thread_local std::vector<int> rows;
  AxisTable(r.ya, r.yb, r.va, r.vb, r.y0, r.y1 - r.y0, tex->height(), rows);
  for (int row : rows)
    if (!tex->RowOpaque(row)) return false;
  return true;
}

bool RasterRectangle(const RasterState& st, const RasterVertex* v) {
  RectangleSpan r;
  IDirect3DSurface9* t = st.target;
  if (!SpanOf(t, v, &r)) return false;
  const double xa = r.xa, xb = r.xb, ua = r.ua, ub = r.ub, ya = r.ya, yb = r.yb, va = r.va, vb = r.vb;
  const DWORD diffuse = r.diffuse;
  const int x0 = r.x0, x1 = r.x1, y0 = r.y0, y1 = r.y1;
  if (x0 >= x1 || y0 >= y1) return true;

  DWORD constant = 0;
  Mode mode = Classify(st, diffuse, &constant);
  if (mode == Mode::kConstant) {
    FillConstant(t, x0, x1, y0, y1, constant, st.blend);
    return true;
  }
  thread_local std::vector<int> cols, rows, cols1, rows1;
  const IDirect3DSurface9* tex0 = st.stages[0].texture;
  if (mode == Mode::kTexture) {
    AxisTable(xa, xb, ua, ub, x0, x1 - x0, tex0->width(), cols);
    AxisTable(ya, yb, va, vb, y0, y1 - y0, tex0->height(), rows);
    CopyTexture(st, x0, x1, y0, y1, cols, rows);
    return true;
  }
  const IDirect3DSurface9* tex1 = kStageCount > 1 ? st.stages[1].texture : nullptr;
  if (tex0) {
    AxisTable(xa, xb, ua, ub, x0, x1 - x0, tex0->width(), cols);
    AxisTable(ya, yb, va, vb, y0, y1 - y0, tex0->height(), rows);
  }
  if (tex1) {
    AxisTable(xa, xb, ua, ub, x0, x1 - x0, tex1->width(), cols1);
    AxisTable(ya, yb, va, vb, y0, y1 - y0, tex1->height(), rows1);
  }
  std::uint32_t* pixels = t->RowsToWrite(y0, y1, x0, x1);
  // The shade depends on the texels alone here: a run of equal texels (most of a picture made
  // of few colours) is shaded once.
  DWORD lastT0 = 0, lastT1 = 0, lastShade = ShadePixel(st, 0, 0, diffuse);
  for (int j = 0; j < y1 - y0; ++j) {
    std::uint32_t* dst = pixels + static_cast<std::size_t>(y0 + j) * t->width() + x0;
    auto uj = static_cast<std::size_t>(j);
    const std::uint32_t* row0 =
        tex0 ? tex0->pixels() + static_cast<std::size_t>(rows[uj]) * static_cast<std::size_t>(tex0->width()) : nullptr;
    const std::uint32_t* row1 =
        tex1 ? tex1->pixels() + static_cast<std::size_t>(rows1[uj]) * static_cast<std::size_t>(tex1->width()) : nullptr;
    for (int i = 0; i < x1 - x0; ++i) {
      auto ui = static_cast<std::size_t>(i);
      DWORD t0 = row0 ? row0[cols[ui]] : 0xFFFFFFFFu;
      DWORD t1 = row1 ? row1[cols1[ui]] : 0xFFFFFFFFu;
      if (t0 != lastT0 || t1 != lastT1) {
        lastT0 = t0;
        lastT1 = t1;
        lastShade = ShadePixel(st, t0, t1, diffuse);
      }
      BlendPixel(dst + i, lastShade, st.blend);
    }
  }
  return true;
}

namespace {

inline double Edge(const RasterVertex& a, const RasterVertex& b, double px, double py) {
  return (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
}

// With the triangle's area positive (y down), left edges run upwards and top edges run to the
// right: pixel centres exactly on them belong to this triangle.
inline bool TopLeft(const RasterVertex& a, const RasterVertex& b) {
  double dy = double(b.y) - a.y, dx = double(b.x) - a.x;
  return dy < 0 || (dy == 0 && dx > 0);
}

inline DWORD Mix(DWORD c0, DWORD c1, DWORD c2, double l0, double l1, double l2) {
  DWORD out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double v = ((c0 >> shift) & 0xFF) * l0 + ((c1 >> shift) & 0xFF) * l1 + ((c2 >> shift) & 0xFF) * l2;
    long ch = std::lround(v);
    out |= static_cast<DWORD>(std::clamp(ch, 0L, 255L)) << shift;
  }
  return out;
}

}  // namespace

void RasterTriangle(const RasterState& st, const RasterVertex& a, const RasterVertex& b0,
                    const RasterVertex& c0) {
  const RasterVertex* pb = &b0;
  const RasterVertex* pc = &c0;
  double area = Edge(a, *pb, pc->x, pc->y);
  if (area == 0 || !std::isfinite(area)) return;
  if (area < 0) std::swap(pb, pc), area = -area;
  const RasterVertex& b = *pb;
  const RasterVertex& c = *pc;
  IDirect3DSurface9* t = st.target;
  int x0 = FirstCentre(std::min({a.x, b.x, c.x}), t->width());
  int x1 = std::min(t->width(), FirstCentre(std::max({a.x, b.x, c.x}), t->width()) + 1);
  int y0 = FirstCentre(std::min({a.y, b.y, c.y}), t->height());
  int y1 = std::min(t->height(), FirstCentre(std::max({a.y, b.y, c.y}), t->height()) + 1);
  bool tlA = TopLeft(b, c), tlB = TopLeft(c, a), tlC = TopLeft(a, b);
  const IDirect3DSurface9* tex1 = kStageCount > 1 ? st.stages[1].texture : nullptr;
  std::uint32_t* pixels = t->RowsToWrite(y0, y1, x0, x1);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * t->width();
    for (int x = x0; x < x1; ++x) {
      double w0 = Edge(b, c, x, y), w1 = Edge(c, a, x, y), w2 = Edge(a, b, x, y);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !tlA) || (w1 == 0 && !tlB) || (w2 == 0 && !tlC)) continue;
      double l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
      double u = a.u * l0 + b.u * l1 + c.u * l2;
      double v = a.v * l0 + b.v * l1 + c.v * l2;
      DWORD diffuse = Mix(a.diffuse, b.diffuse, c.diffuse, l0, l1, l2);
      DWORD t0 = Sample(st.stages[0].texture, u, v);
      DWORD t1 = tex1 ? Sample(tex1, u, v) : 0xFFFFFFFFu;
      BlendPixel(row + x, ShadePixel(st, t0, t1, diffuse), st.blend);
    }
  }
}
