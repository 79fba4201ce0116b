// The look at a PNG file that lets the Editor put its decoding off: sound files pass, and any
// damage, truncation or header the decoder would refuse fails it.

#include "editor/shell/picture_check.h"
#include "tests/editor/shell/png_chunks.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Pixels run row by row and cycle through opaque red, opaque green and half-transparent blue. At
// width 7 the cycle shifts from row to row: the second row starts at index 7, and 7 % 3 = 1 gives
// green.
std::vector<std::uint32_t> Stripes(int width, int height) {
  std::vector<std::uint32_t> argb;
  for (int i = 0; i < width * height; ++i) argb.push_back(i % 3 == 0 ? 0xFFFF0000 : i % 3 == 1 ? 0xFF00FF00 : 0x800000FF);
  return argb;
}

// The length goes along with the pointer, so zero bytes inside the PNG do not end it early.
bool LooksWhole(const std::string& bytes) {
  return PngBytesLookWhole(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A type that is not there gives chunks.size(), which is no valid index; the ASSERT_LT on IDAT
// below stops the test before a case could erase or read at it.
std::size_t IndexOf(const std::vector<PngChunk>& chunks, const char* type) {
  for (std::size_t k = 0; k < chunks.size(); ++k)
    if (chunks[k].type == type) return k;
  return chunks.size();
}

// PNG stores its numbers high byte first: 16385 (0x4001) becomes 00 00 40 01. The body must
// already hold four bytes from `at`, since they are overwritten in place.
void SetBe32(std::string& body, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) body[at + k] = static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
}

TEST(PngLooksWhole, SoundFilesOfEachFormatPass) {
  for (int bits : {8, 24, 32}) {
    const std::string png = MakePng(7, 5, bits, Stripes(7, 5));
    EXPECT_TRUE(LooksWhole(png)) << bits;
    // Chunks that do not change the pixels, before and after the image data, are no damage.
    std::vector<PngChunk> chunks = SplitPng(png);
    // The explicit 13 counts the zero byte between keyword and text (5 + 1 + 7); without it the
    // string would end at "Title".
    chunks.insert(chunks.begin() + 1, PngChunk{"tEXt", std::string("Title\0stripes", 13)});
    // A lower-case first letter marks a chunk as ancillary, so a reader that does not know it may
    // skip it, unlike QUUX in the failing cases.
    chunks.insert(chunks.end() - 1, PngChunk{"prVt", "private"});
    EXPECT_TRUE(LooksWhole(JoinPng(chunks))) << bits;
  }
}

TEST(PngLooksWhole, DamagedTruncatedOrRefusedFilesFail) {
  const std::string png = MakePng(7, 5, 24, Stripes(7, 5));
  const std::string palette = MakePng(7, 5, 8, Stripes(7, 5));
  const std::vector<PngChunk> chunks = SplitPng(png);
  ASSERT_LT(IndexOf(chunks, "IDAT"), chunks.size());
  // Joined again with fresh check sums after `change`: only that change can fail the file.
  auto rebuilt = [](const std::string& source, const std::function<void(std::vector<PngChunk>&)>& change) {
    std::vector<PngChunk> parts = SplitPng(source);
    change(parts);
    return JoinPng(parts);
  };
  // Flips one bit and leaves the stored check sums alone, so data and sum no longer agree. At 18,
  // the third byte of the width, 7 becomes 4103, still below the refused 16385.
  auto flipped = [&png](std::size_t at) {
    std::string bytes = png;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
  };
  // Points at the chunk's type, not its data: the data starts 4 bytes on, so idatAt + 6 is its
  // third byte and a cut at idatAt + 10 keeps six.
  const std::size_t idatAt = png.find("IDAT");
  // Header edits use fixed offsets in the IHDR body: width at 0, bit depth at 8, interlace at 12.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"signature only", png.substr(0, 8)},
      {"not a PNG", MakeBmp(7, 5, 24, Stripes(7, 5))},
      {"cut in the image data", png.substr(0, idatAt + 10)},
      {"last byte missing", png.substr(0, png.size() - 1)},
      {"a byte of the image data changed", flipped(idatAt + 6)},
      {"a byte of the header changed", flipped(18)},
      {"a check sum changed", flipped(png.size() - 1)},
      {"bytes after the end", png + "tail"},
      {"no end chunk", rebuilt(png, [](auto& c) { c.pop_back(); })},
      {"no image data", rebuilt(png, [](auto& c) { c.erase(c.begin() + IndexOf(c, "IDAT")); })},
      {"header not first", rebuilt(png, [](auto& c) { c.insert(c.begin(), PngChunk{"tEXt", "a"}); })},
      {"zero width", rebuilt(png, [](auto& c) { SetBe32(c[0].body, 0, 0); })},
      {"wider than a picture may be", rebuilt(png, [](auto& c) { SetBe32(c[0].body, 0, 16385); })},
      // Whole files, their pixels all there, but one side past the largest a picture may have.
      {"a whole picture wider than a picture may be", MakePng(16385, 1, 24, Stripes(16385, 1))},
      {"a whole picture taller than a picture may be, and narrow", MakePng(1, 16385, 24, Stripes(1, 16385))},
      {"bit depth the colour type forbids", rebuilt(png, [](auto& c) { c[0].body[8] = 4; })},
      {"unknown interlace", rebuilt(png, [](auto& c) { c[0].body[12] = 2; })},
      {"palette image without its palette",
       rebuilt(palette, [](auto& c) { c.erase(c.begin() + IndexOf(c, "PLTE")); })},
      {"unknown critical chunk", rebuilt(png, [](auto& c) { c.insert(c.begin() + 1, PngChunk{"QUUX", "x"}); })},
      {"image data split by another chunk",
       rebuilt(png,
               [](auto& c) {
                 const std::size_t at = IndexOf(c, "IDAT");
                 // Copied before the chunk is shortened, because the second IDAT still needs the
                 // bytes from 4 on.
                 const std::string body = c[at].body;
                 c[at].body = body.substr(0, 4);
                 // No image byte is lost; only the rule that IDAT chunks follow each other
                 // directly is broken.
                 c.insert(c.begin() + at + 1, {PngChunk{"tEXt", "a"}, PngChunk{"IDAT", body.substr(4)}});
               })},
  };
  for (const auto& c : cases) EXPECT_FALSE(LooksWhole(c.bytes)) << c.what;
}

TEST(PngLooksWhole, ReadsTheFileByItsProgramPath) {
  TempFolder folder;
  folder.WriteBytes("image/Sound.png", MakePng(3, 2, 24, Stripes(3, 2)));
  // 40 bytes hold the signature (8), the whole header chunk (25) and 7 bytes of the next chunk, so
  // the cut falls inside that chunk's type.
  folder.WriteBytes("image/Cut.png", MakePng(3, 2, 24, Stripes(3, 2)).substr(0, 40));
  EXPECT_TRUE(PngFileLooksWhole("image\\Sound.png"));
  EXPECT_FALSE(PngFileLooksWhole("image\\Cut.png"));
  EXPECT_FALSE(PngFileLooksWhole("image\\Missing.png"));
}

}  // namespace
