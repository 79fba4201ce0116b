// The PNG decoder against libpng's own reading of the same bytes: intact files of every row
// filter, chunk layout and pixel kind give the same pixels, and damaged copies (cut, bytes
// flipped with and without their check sums made right) are refused exactly when libpng
// refuses them, with the same pixels when both read them.

#include "platform/gfx/image_decode.h"
#include "platform/gfx/png_rows.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Be32(std::uint32_t v) {
  std::string s;
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string Chunk(const std::string& type, const std::string& body) {
  std::string typed = type + body;
  uLong sum = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  return Be32(static_cast<std::uint32_t>(body.size())) + typed + Be32(static_cast<std::uint32_t>(sum));
}

std::string Deflate(const std::string& raw, int level) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), level);
  out.resize(size);
  return out;
}

int PaethOf(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Row y filtered with filters[y mod its length].
std::string FilteredRows(const std::vector<std::string>& rows, int bpp, const std::string& filters) {
  std::string out;
  std::string prev(rows[0].size(), '\0');
  for (std::size_t y = 0; y < rows.size(); ++y) {
    int filter = filters[y % filters.size()] - '0';
    const std::string& row = rows[y];
    out += static_cast<char>(filter);
    for (std::size_t i = 0; i < row.size(); ++i) {
      int x = static_cast<unsigned char>(row[i]);
      int a = i >= static_cast<std::size_t>(bpp) ? static_cast<unsigned char>(row[i - bpp]) : 0;
      int b = static_cast<unsigned char>(prev[i]);
      int c = i >= static_cast<std::size_t>(bpp) ? static_cast<unsigned char>(prev[i - bpp]) : 0;
      int predicted[5] = {0, a, b, (a + b) / 2, PaethOf(a, b, c)};
      out += static_cast<char>(x - predicted[filter]);
    }
    prev = row;
  }
  return out;
}

struct PngSpec {
  int width = 0;
  int height = 0;
  int type = 2;           // 2 RGB, 6 RGBA, 3 palette
  int idatPieces = 1;     // the compressed data split over this many chunks
  std::string before;     // chunks between the header and the data
  std::string after;      // chunks between the data and the end
  int level = 9;
  unsigned seed = 1;
  bool flat = false;      // long runs of one colour instead of noise
  std::string filters = "01234";  // the rows' filters in turn: every filter meets every neighbour
};

// Runs of Paeth rows, even and odd, which the decoder undoes two at a time, between other filters.
const char kPaethRuns[] = "44414442444402";

std::string BuildPng(const PngSpec& spec) {
  int bpp = spec.type == 6 ? 4 : spec.type == 3 ? 1 : 3;
  std::mt19937 rng(spec.seed);
  std::vector<std::string> rows;
  for (int y = 0; y < spec.height; ++y) {
    std::string row;
    for (int x = 0; x < spec.width * bpp; ++x) {
      int value = spec.flat ? ((x / bpp / 7 + y / 3) % 2) * 200 + x % bpp * 20 : static_cast<int>(rng() & 0xFF);
      row += static_cast<char>(spec.type == 3 ? value % 4 : value);
    }
    rows.push_back(row);
  }
  std::string ihdr = Be32(static_cast<std::uint32_t>(spec.width)) + Be32(static_cast<std::uint32_t>(spec.height)) +
                     std::string{8, static_cast<char>(spec.type), 0, 0, 0};
  std::string out = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", ihdr);
  if (spec.type == 3) out += Chunk("PLTE", std::string("\x10\x20\x30\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12));
  out += spec.before;
  std::string data = Deflate(FilteredRows(rows, bpp, spec.filters), spec.level);
  std::size_t piece = data.size() / static_cast<std::size_t>(spec.idatPieces) + 1;
  for (std::size_t at = 0; at < data.size(); at += piece) out += Chunk("IDAT", data.substr(at, piece));
  return out + spec.after + Chunk("IEND", "");
}

// libpng's simplified reading into BGRA words: the reference.
bool ReferenceDecode(const std::string& bytes, DecodedImage& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
  png.format = PNG_FORMAT_BGRA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.argb.assign(static_cast<std::size_t>(png.width) * png.height, 0u);
  bool ok = png_image_finish_read(&png, nullptr, image.argb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

bool Decode(const std::string& bytes, DecodedImage& image) {
  std::vector<unsigned char> exact(bytes.begin(), bytes.end());  // a read past the end is caught
  return DecodePng(exact.data(), exact.size(), image, nullptr);
}

std::vector<std::pair<std::string, PngSpec>> Fixtures() {
  std::vector<std::pair<std::string, PngSpec>> cases;
  PngSpec rgb;
  rgb.width = 37;
  rgb.height = 23;
  cases.push_back({"rgb noise", rgb});
  PngSpec rgba = rgb;
  rgba.type = 6;
  rgba.seed = 2;
  cases.push_back({"rgba noise", rgba});
  PngSpec flat = rgb;
  flat.width = 300;
  flat.height = 120;
  flat.flat = true;
  cases.push_back({"rgb runs", flat});
  PngSpec large = flat;
  large.width = 700;
  large.height = 500;
  large.type = 6;
  cases.push_back({"rgba runs, inflated in growing steps", large});
  PngSpec split = rgba;
  split.idatPieces = 7;
  split.seed = 3;
  cases.push_back({"data in seven chunks", split});
  PngSpec stored = rgb;
  stored.level = 0;
  cases.push_back({"stored blocks", stored});
  PngSpec text = rgb;
  text.before = Chunk("pHYs", std::string(9, '\1')) + Chunk("tEXt", std::string("Title\0x", 7));
  text.after = Chunk("tIME", std::string(7, '\2'));
  cases.push_back({"text and time chunks", text});
  PngSpec gamma = rgb;
  gamma.before = Chunk("gAMA", Be32(100000));
  cases.push_back({"gamma 1.0", gamma});
  PngSpec key = rgb;
  key.before = Chunk("tRNS", std::string("\0\x10\0\x20\0\x30", 6));
  cases.push_back({"rgb transparency key", key});
  PngSpec palette = rgb;
  palette.type = 3;
  cases.push_back({"palette", palette});
  for (int type : {2, 6}) {
    PngSpec paeth = rgb;
    paeth.type = type;
    paeth.filters = kPaethRuns;
    paeth.height = 31;
    paeth.seed = static_cast<unsigned>(40 + type);
    cases.push_back({type == 6 ? "rgba, runs of Paeth rows" : "rgb, runs of Paeth rows", paeth});
  }
  PngSpec wide = rgb;
  wide.width = 1;
  wide.height = 1;
  cases.push_back({"one pixel", wide});
  // Rows shorter than a step of the row work and with a remainder after its steps; fourteen rows
  // give each filter twice, or every run of Paeth rows once.
  for (int type : {2, 6}) {
    for (int width : {1, 2, 3, 5, 6, 9, 18}) {
      for (const char* filters : {"01234", kPaethRuns}) {
        PngSpec narrow = rgb;
        narrow.type = type;
        narrow.width = width;
        narrow.height = 14;
        narrow.filters = filters;
        narrow.seed = static_cast<unsigned>(10 * width + type);
        cases.push_back({(type == 6 ? "rgba " : "rgb ") + std::to_string(width) + " wide, filters " + filters, narrow});
      }
    }
  }
  return cases;
}

TEST(PngDecode, IntactFilesGiveLibpngsPixels) {
  for (const auto& [name, spec] : Fixtures()) {
    std::string bytes = BuildPng(spec);
    DecodedImage expected, image;
    ASSERT_TRUE(ReferenceDecode(bytes, expected)) << name;
    ASSERT_TRUE(Decode(bytes, image)) << name;
    EXPECT_EQ(image.width, expected.width) << name;
    EXPECT_EQ(image.height, expected.height) << name;
    EXPECT_TRUE(image.argb == expected.argb) << name;
    // Keyed while decoding: exactly the pixels of the key's colour become 0.
    std::uint32_t key = expected.argb[expected.argb.size() / 2];
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    DecodedImage keyed;
    ASSERT_TRUE(DecodePng(exact.data(), exact.size(), keyed, nullptr, key)) << name;
    EXPECT_EQ(keyed.keyedColor, key) << name;
    for (std::uint32_t& pixel : expected.argb)
      if (pixel == key) pixel = 0;
    EXPECT_TRUE(keyed.argb == expected.argb) << name;
  }
}

// A picture of several MiB, like the character sheets, whose pixel memory is taken in huge pages
// where the kernel gives them.
TEST(PngDecode, LargeImageGivesLibpngsPixels) {
  PngSpec spec;
  spec.width = 1200;
  spec.height = 900;
  spec.flat = true;
  spec.level = 1;
  std::string bytes = BuildPng(spec);
  DecodedImage expected, image;
  ASSERT_TRUE(ReferenceDecode(bytes, expected));
  ASSERT_TRUE(Decode(bytes, image));
  EXPECT_EQ(image.width, 1200);
  EXPECT_EQ(image.height, 900);
  EXPECT_TRUE(image.argb == expected.argb);
}

// The textbook undoing of a row's filter, byte by byte.
std::vector<unsigned char> ReferenceUnfilter(int filter, int bpp, const std::vector<unsigned char>& in,
                                             const std::vector<unsigned char>& prev) {
  std::vector<unsigned char> row(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
    int b = prev[i];
    int c = i >= static_cast<std::size_t>(bpp) ? prev[i - bpp] : 0;
    int predicted[5] = {0, a, b, (a + b) / 2, PaethOf(a, b, c)};
    row[i] = static_cast<unsigned char>(in[i] + predicted[filter]);
  }
  return row;
}

// Both forms of the row work (the one the decoder uses here and the portable one) against the
// textbook, on every filter and on two Paeth rows undone together, for both pixel kinds, over
// widths around the steps of four pixels, with bytes from all values and from a few (so that
// Paeth's ties and its every choice occur).
TEST(PngDecode, RowWorkMatchesTheTextbookInBothForms) {
  using Unfilter = bool (*)(int, int, const unsigned char*, unsigned char*, const unsigned char*, std::size_t);
  using Words = void (*)(int, const unsigned char*, std::uint32_t, std::uint32_t, std::uint32_t*);
  using PaethPair = void (*)(int, const unsigned char*, const unsigned char*, const unsigned char*, unsigned char*,
                             unsigned char*, std::size_t);
  struct Form {
    const char* name;
    Unfilter unfilter;
    Words words;
    PaethPair paethPair;
  };
  const Form forms[] = {
      {"used", UnfilterPngRow, PngRowToWords, UnfilterPaethRowPair},
      {"portable", png_rows_portable::UnfilterPngRow, png_rows_portable::PngRowToWords,
       png_rows_portable::UnfilterPaethRowPair}};
  const unsigned char few[] = {0, 1, 2, 127, 128, 254, 255};
  std::mt19937 rng(27);
  for (const Form& functions : forms) {
    const char* form = functions.name;
    for (int bpp : {3, 4}) {
      for (std::uint32_t width : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 11u, 16u, 33u}) {
        for (int trial = 0; trial < 40; ++trial) {
          std::size_t bytes = width * static_cast<std::size_t>(bpp);
          std::vector<unsigned char> in(bytes), below(bytes), prev(bytes);
          for (std::size_t i = 0; i < bytes; ++i) {
            in[i] = trial % 2 ? few[rng() % sizeof few] : static_cast<unsigned char>(rng());
            below[i] = trial % 2 ? few[rng() % sizeof few] : static_cast<unsigned char>(rng());
            prev[i] = trial % 2 ? few[rng() % sizeof few] : static_cast<unsigned char>(rng());
          }
          std::string what = std::string(form) + ", " + std::to_string(bpp) + " bytes, " + std::to_string(width) + " wide";
          for (int filter = 0; filter < 5; ++filter) {
            std::vector<unsigned char> row(bytes, 0xAA);
            ASSERT_TRUE(functions.unfilter(filter, bpp, in.data(), row.data(), prev.data(), bytes)) << what;
            ASSERT_EQ(row, ReferenceUnfilter(filter, bpp, in, prev)) << what << ", filter " << filter;
          }
          std::vector<unsigned char> upper(bytes, 0xAA), lower(bytes, 0xAA);
          functions.paethPair(bpp, in.data(), below.data(), prev.data(), upper.data(), lower.data(), bytes);
          std::vector<unsigned char> expectedUpper = ReferenceUnfilter(4, bpp, in, prev);
          ASSERT_EQ(upper, expectedUpper) << what << ", Paeth pair, upper row";
          ASSERT_EQ(lower, ReferenceUnfilter(4, bpp, below, expectedUpper)) << what << ", Paeth pair, lower row";
          std::vector<unsigned char> row(bytes);
          EXPECT_FALSE(functions.unfilter(5, bpp, in.data(), row.data(), prev.data(), bytes)) << what;
          std::vector<std::uint32_t> expected(width);
          for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &in[x * bpp];
            std::uint32_t alpha = bpp == 4 ? p[3] : 0xFF;
            expected[x] = alpha << 24 | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
          }
          std::uint32_t key = expected[rng() % width];
          std::vector<std::uint32_t> words(width + 1, 0x12345678u);
          functions.words(bpp, in.data(), width, 0, words.data());
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), words.begin())) << what;
          EXPECT_EQ(words[width], 0x12345678u) << what << ": written past the row";
          functions.words(bpp, in.data(), width, key, words.data());
          for (std::uint32_t& word : expected)
            if (word == key) word = 0;
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), words.begin())) << what << ", keyed";
        }
      }
    }
  }
}

// The check sums of every chunk after a changed byte made right again, so that damage inside
// the compressed data reaches the inflater instead of failing a check sum.
std::string WithSumsMadeRight(std::string bytes) {
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(bytes[at + i]);
    if (length > bytes.size() - at - 12) break;
    uLong sum = crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), length + 4);
    bytes.replace(at + 8 + length, 4, Be32(static_cast<std::uint32_t>(sum)));
    at += 12 + length;
  }
  return bytes;
}

TEST(PngDecode, DamagedFilesAreRefusedExactlyWhenLibpngRefusesThem) {
  std::mt19937 rng(20261214);
  int refused = 0, read = 0;
  for (const auto& [name, spec] : Fixtures()) {
    std::string intact = BuildPng(spec);
    std::vector<std::pair<std::string, std::string>> damaged;
    for (std::size_t cut = 0; cut < intact.size(); cut += 1 + intact.size() / 40)
      damaged.push_back({"cut at " + std::to_string(cut), intact.substr(0, cut)});
    damaged.push_back({"without the end chunk", intact.substr(0, intact.size() - 12)});
    for (int i = 0; i < 60; ++i) {
      std::string bytes = intact;
      std::size_t at = rng() % bytes.size();
      bytes[at] = static_cast<char>(bytes[at] ^ (1 + rng() % 255));
      damaged.push_back({"flipped at " + std::to_string(at), bytes});
      damaged.push_back({"flipped at " + std::to_string(at) + ", sums right", WithSumsMadeRight(bytes)});
    }
    for (const auto& [what, bytes] : damaged) {
      DecodedImage expected, image;
      bool expectedOk = ReferenceDecode(bytes, expected);
      bool ok = Decode(bytes, image);
      ASSERT_EQ(ok, expectedOk) << name << ", " << what;
      if (!ok) {
        ++refused;
        continue;
      }
      ++read;
      EXPECT_TRUE(image.argb == expected.argb) << name << ", " << what;
    }
  }
  EXPECT_GT(refused, 500);
  EXPECT_GT(read, 50);
}

}  // namespace
