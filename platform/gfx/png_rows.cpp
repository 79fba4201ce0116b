#include "platform/gfx/png_rows.h"

#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read as BGRA bytes");

namespace {

// The Paeth predictor written as selects, without branches (the choice depends on the data
// and defeats branch prediction), in a form equal to the textbook one whose dependence on `a`,
// the byte just undone, is short: the nearest of a, b and c to a + b - c, ties to a, then b.
inline int Paeth(int a, int b, int c) {
  int threshold = 3 * c - (a + b);
  int lo = a < b ? a : b;
  int hi = a < b ? b : a;
  int t0 = hi <= threshold ? lo : c;
  return threshold <= lo ? hi : t0;
}

template <int kBpp>
bool UnfilterPortable(int filter, const unsigned char* __restrict in, unsigned char* __restrict row,
                      const unsigned char* __restrict prev, std::size_t bytes) {
  switch (filter) {
    case 0:
      std::memcpy(row, in, bytes);
      return true;
    case 1:
      for (std::size_t i = 0; i < kBpp; ++i) row[i] = in[i];
      for (std::size_t i = kBpp; i < bytes; ++i) row[i] = static_cast<unsigned char>(in[i] + row[i - kBpp]);
      return true;
    case 2:
      for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<unsigned char>(in[i] + prev[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < kBpp; ++i) row[i] = static_cast<unsigned char>(in[i] + (prev[i] >> 1));
      for (std::size_t i = kBpp; i < bytes; ++i)
        row[i] = static_cast<unsigned char>(in[i] + ((row[i - kBpp] + prev[i]) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < kBpp; ++i) row[i] = static_cast<unsigned char>(in[i] + prev[i]);
      for (std::size_t i = kBpp; i < bytes; ++i)
        row[i] = static_cast<unsigned char>(in[i] + Paeth(row[i - kBpp], prev[i], prev[i - kBpp]));
      return true;
    default:
      return false;
  }
}

inline std::uint32_t Keyed(std::uint32_t word, std::uint32_t key) {
  return word & (0u - static_cast<std::uint32_t>(word != key));
}

// RGB bytes r, g, b in the low three bytes of `v` as the pixel word 0xFFRRGGBB.
inline std::uint32_t RgbWord(std::uint32_t v) { return __builtin_bswap32(v << 8) | 0xFF000000u; }

// Pixels from `x` on, one at a time.
template <int kBpp>
void WordsFrom(std::uint32_t x, const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out) {
  for (const unsigned char* p = row + static_cast<std::size_t>(x) * kBpp; x < width; ++x, p += kBpp) {
    std::uint32_t alpha = kBpp == 4 ? p[3] : 0xFFu;
    std::uint32_t word = (alpha << 24) | (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    out[x] = Keyed(word, key);
  }
}

// RGB rows are read four pixels, three words, at a time.
template <int kBpp>
void WordsPortable(const unsigned char* __restrict p, std::uint32_t width, std::uint32_t key, std::uint32_t* __restrict out) {
  std::uint32_t x = 0;
  if (kBpp == 3) {
    for (; x + 4 <= width; x += 4, p += 12) {
      std::uint32_t w[3];
      std::memcpy(w, p, 12);
      out[x] = Keyed(RgbWord(w[0]), key);
      out[x + 1] = Keyed(RgbWord((w[0] >> 24) | (w[1] << 8)), key);
      out[x + 2] = Keyed(RgbWord((w[1] >> 16) | (w[2] << 16)), key);
      out[x + 3] = Keyed(RgbWord(w[2] >> 8), key);
    }
  }
  WordsFrom<kBpp>(x, p - static_cast<std::size_t>(x) * kBpp, width, key, out);
}

#if defined(__SSE2__)

// One pixel of kBytes bytes in the low lane; the other bytes are 0. An RGB pixel that is not
// the last of its row is read and written as four bytes (the fourth belongs to the next pixel and
// is written again by its step): a read of three bytes through memory stalls the step.
template <int kBytes>
inline __m128i LoadPixel(const unsigned char* p) {
  std::uint32_t v;
  if (kBytes == 4)
    std::memcpy(&v, p, 4);
  else
    v = p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16;
  return _mm_cvtsi32_si128(static_cast<int>(v));
}

template <int kBytes>
inline void StorePixel(unsigned char* p, __m128i v) {
  std::uint32_t w = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
  if (kBytes == 4) {
    std::memcpy(p, &w, 4);
  } else {
    p[0] = static_cast<unsigned char>(w);
    p[1] = static_cast<unsigned char>(w >> 8);
    p[2] = static_cast<unsigned char>(w >> 16);
  }
}

template <int kBytes>
using Width = std::integral_constant<int, kBytes>;

// Calls step(i, Width<n>) for each pixel at byte i, n being the bytes it may read and write.
template <int kBpp, typename Step>
inline void EachPixel(std::size_t bytes, Step step) {
  std::size_t i = 0;
  for (; i + 4 <= bytes; i += kBpp) step(i, Width<4>());
  if (i < bytes) step(i, Width<kBpp>());
}

template <int kBpp>
void SubSse2(const unsigned char* in, unsigned char* row, std::size_t bytes) {
  __m128i a = _mm_setzero_si128();
  std::size_t i = 0;
  if (kBpp == 4) {
    // Sixteen bytes at a time: a running sum over the four pixels, plus the pixel before them.
    for (; i + 16 <= bytes; i += 16) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
      x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
      x = _mm_add_epi8(x, a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), x);
      a = _mm_shuffle_epi32(x, 0xFF);
    }
  }
  EachPixel<kBpp>(bytes - i, [&](std::size_t j, auto width) {
    constexpr int n = decltype(width)::value;
    a = _mm_add_epi8(LoadPixel<n>(in + i + j), a);
    StorePixel<n>(row + i + j, a);
  });
}

void UpSse2(const unsigned char* in, unsigned char* row, const unsigned char* prev, std::size_t bytes) {
  std::size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
  }
  for (; i < bytes; ++i) row[i] = static_cast<unsigned char>(in[i] + prev[i]);
}

// The average rounded down: the byte average of SSE2 rounds up, so the odd sums lose their one.
template <int kBpp>
void AverageSse2(const unsigned char* in, unsigned char* row, const unsigned char* prev, std::size_t bytes) {
  const __m128i one = _mm_set1_epi8(1);
  __m128i a = _mm_setzero_si128();
  EachPixel<kBpp>(bytes, [&](std::size_t i, auto width) {
    constexpr int n = decltype(width)::value;
    __m128i b = LoadPixel<n>(prev + i);
    __m128i average = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
    a = _mm_add_epi8(LoadPixel<n>(in + i), average);
    StorePixel<n>(row + i, a);
  });
}

// One step of Paeth on pixels whose bytes are in 16-bit lanes, in the select form above: with
// t = 3c - (a + b), the choice is max(a, b) when t <= min(a, b), else min(a, b) when
// max(a, b) <= t, else c. Everything not made from `a`, the pixel just undone, is made before
// it is needed, and the choice is made with masks: the step waits about six operations on a.
// Byte adds keep each sum to its low byte; the high bytes of the lanes stay 0.
inline __m128i PaethStep(__m128i a, __m128i b, __m128i c, __m128i x) {
  __m128i k = _mm_sub_epi16(_mm_add_epi16(c, _mm_add_epi16(c, c)), b);
  __m128i t = _mm_sub_epi16(k, a);
  __m128i lo = _mm_min_epi16(a, b);
  __m128i hi = _mm_max_epi16(a, b);
  __m128i takeC = _mm_cmpgt_epi16(hi, t);  // when not max
  __m128i notMax = _mm_cmpgt_epi16(t, lo);
  __m128i pick = _mm_xor_si128(hi, _mm_and_si128(notMax, _mm_xor_si128(lo, hi)));
  pick = _mm_xor_si128(pick, _mm_and_si128(_mm_and_si128(takeC, notMax), _mm_xor_si128(c, lo)));
  return _mm_add_epi8(x, pick);
}

template <int kBytes>
inline __m128i LoadWidened(const unsigned char* p) {
  return _mm_unpacklo_epi8(LoadPixel<kBytes>(p), _mm_setzero_si128());
}

// One pixel a step. The first pixel needs no case of its own: with a = c = 0 the choice is b.
template <int kBpp>
void PaethSse2(const unsigned char* in, unsigned char* row, const unsigned char* prev, std::size_t bytes) {
  __m128i a = _mm_setzero_si128();
  __m128i c = a;
  EachPixel<kBpp>(bytes, [&](std::size_t i, auto width) {
    constexpr int n = decltype(width)::value;
    __m128i b = LoadWidened<n>(prev + i);
    a = PaethStep(a, b, c, LoadWidened<n>(in + i));
    StorePixel<n>(row + i, _mm_packus_epi16(a, a));
    c = b;
  });
}

// Two Paeth rows in one pass, the lower one a pixel behind: each step undoes pixel i of the upper
// row in the low half of the lanes and pixel i - 1 of the lower row in the high half, whose pixel
// above is the upper row's pixel of the step before. The two dependent chains share the step's
// operations, so the pair costs little more than one row.
template <int kBpp>
void PaethPairSse2(const unsigned char* in0, const unsigned char* in1, const unsigned char* prev, unsigned char* row0,
                   unsigned char* row1, std::size_t bytes) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = zero;
  __m128i c = zero;
  EachPixel<kBpp>(bytes, [&](std::size_t i, auto width) {
    constexpr int n = decltype(width)::value;
    __m128i b = _mm_unpacklo_epi64(LoadWidened<n>(prev + i), a);
    __m128i x1 = i ? LoadWidened<4>(in1 + i - kBpp) : zero;
    a = PaethStep(a, b, c, _mm_unpacklo_epi64(LoadWidened<n>(in0 + i), x1));
    __m128i packed = _mm_packus_epi16(a, a);
    StorePixel<n>(row0 + i, packed);
    if (i) StorePixel<4>(row1 + i - kBpp, _mm_srli_si128(packed, 4));
    c = b;
  });
  // The lower row's last pixel.
  std::size_t last = bytes - kBpp;
  __m128i b = _mm_unpacklo_epi64(zero, a);
  a = PaethStep(a, b, c, _mm_unpacklo_epi64(zero, LoadWidened<kBpp>(in1 + last)));
  StorePixel<kBpp>(row1 + last, _mm_srli_si128(_mm_packus_epi16(a, a), 4));
}

template <int kBpp>
bool UnfilterSse2(int filter, const unsigned char* in, unsigned char* row, const unsigned char* prev, std::size_t bytes) {
  switch (filter) {
    case 0:
      std::memcpy(row, in, bytes);
      return true;
    case 1:
      SubSse2<kBpp>(in, row, bytes);
      return true;
    case 2:
      UpSse2(in, row, prev, bytes);
      return true;
    case 3:
      AverageSse2<kBpp>(in, row, prev, bytes);
      return true;
    case 4:
      PaethSse2<kBpp>(in, row, prev, bytes);
      return true;
    default:
      return false;
  }
}

// Four pixel words as read, 0x..BBGGRR, into 0x..RRGGBB with `high` in the top byte.
inline __m128i SwapRedBlue(__m128i w, __m128i keepMask, __m128i high) {
  const __m128i low = _mm_set1_epi32(0xFF);
  const __m128i third = _mm_set1_epi32(0xFF0000);
  __m128i red = _mm_and_si128(_mm_slli_epi32(w, 16), third);
  __m128i blue = _mm_and_si128(_mm_srli_epi32(w, 16), low);
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(w, keepMask), high), _mm_or_si128(red, blue));
}

inline void StoreKeyed(std::uint32_t* out, __m128i words, __m128i key) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_andnot_si128(_mm_cmpeq_epi32(words, key), words));
}

// Four pixels a step; RGB reads exactly their twelve bytes.
template <int kBpp>
void WordsSse2(const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out) {
  const __m128i keyed = _mm_set1_epi32(static_cast<int>(key));
  std::uint32_t x = 0;
  const unsigned char* p = row;
  if (kBpp == 4) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    for (; x + 4 <= width; x += 4, p += 16)
      StoreKeyed(out + x, SwapRedBlue(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), keep, _mm_setzero_si128()), keyed);
  } else {
    const __m128i keep = _mm_set1_epi32(0xFF00);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= width; x += 4, p += 12) {
      std::uint32_t last;
      std::memcpy(&last, p + 8, 4);
      __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                     _mm_cvtsi32_si128(static_cast<int>(last)));
      __m128i first = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
      __m128i second = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
      StoreKeyed(out + x, SwapRedBlue(_mm_unpacklo_epi64(first, second), keep, opaque), keyed);
    }
  }
  WordsFrom<kBpp>(x, row, width, key, out);
}

#endif

}  // namespace

namespace png_rows_portable {

bool UnfilterPngRow(int filter, int bpp, const unsigned char* filtered, unsigned char* row,
                    const unsigned char* prev, std::size_t bytes) {
  return bpp == 4 ? UnfilterPortable<4>(filter, filtered, row, prev, bytes)
                  : UnfilterPortable<3>(filter, filtered, row, prev, bytes);
}

void PngRowToWords(int bpp, const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out) {
  if (bpp == 4)
    WordsPortable<4>(row, width, key, out);
  else
    WordsPortable<3>(row, width, key, out);
}

void UnfilterPaethRowPair(int bpp, const unsigned char* filtered0, const unsigned char* filtered1,
                          const unsigned char* prev, unsigned char* row0, unsigned char* row1, std::size_t bytes) {
  UnfilterPngRow(4, bpp, filtered0, row0, prev, bytes);
  UnfilterPngRow(4, bpp, filtered1, row1, row0, bytes);
}

}  // namespace png_rows_portable

#if defined(__SSE2__)

bool UnfilterPngRow(int filter, int bpp, const unsigned char* filtered, unsigned char* row,
                    const unsigned char* prev, std::size_t bytes) {
  return bpp == 4 ? UnfilterSse2<4>(filter, filtered, row, prev, bytes) : UnfilterSse2<3>(filter, filtered, row, prev, bytes);
}

void PngRowToWords(int bpp, const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out) {
  if (bpp == 4)
    WordsSse2<4>(row, width, key, out);
  else
    WordsSse2<3>(row, width, key, out);
}

void UnfilterPaethRowPair(int bpp, const unsigned char* filtered0, const unsigned char* filtered1,
                          const unsigned char* prev, unsigned char* row0, unsigned char* row1, std::size_t bytes) {
  if (bpp == 4)
    PaethPairSse2<4>(filtered0, filtered1, prev, row0, row1, bytes);
  else
    PaethPairSse2<3>(filtered0, filtered1, prev, row0, row1, bytes);
}

#else

bool UnfilterPngRow(int filter, int bpp, const unsigned char* filtered, unsigned char* row,
                    const unsigned char* prev, std::size_t bytes) {
  return png_rows_portable::UnfilterPngRow(filter, bpp, filtered, row, prev, bytes);
}

void PngRowToWords(int bpp, const unsigned char* row, std::uint32_t width, std::uint32_t key, std::uint32_t* out) {
  png_rows_portable::PngRowToWords(bpp, row, width, key, out);
}

void UnfilterPaethRowPair(int bpp, const unsigned char* filtered0, const unsigned char* filtered1,
                          const unsigned char* prev, unsigned char* row0, unsigned char* row1, std::size_t bytes) {
  png_rows_portable::UnfilterPaethRowPair(bpp, filtered0, filtered1, prev, row0, row1, bytes);
}

#endif
