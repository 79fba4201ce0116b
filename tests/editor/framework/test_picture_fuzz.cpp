// Truncated and bit-flipped copies of valid pictures: every load ends with a clean answer and,
// when it succeeds, a surface of a size the file could hold. Run under the sanitizers in CI,
// this also shows that no reader passes a row or the end of the file.

#include "editor/framework/DIB_CLASS.h"
#include "tests/editor/framework/box_recorder.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> Picture(int width, int height) {
  std::vector<std::uint32_t> argb;
  for (int i = 0; i < width * height; ++i)
    argb.push_back((i % 3 == 0 ? 0x00000000u : 0xFF000000u) | static_cast<std::uint32_t>(i * 0x0A1B2C));
  return argb;
}

void LoadOne(const TempFolder& folder, const std::string& name, const std::string& bytes) {
  folder.WriteBytes(name, bytes);
  DIB_CLASS dib;
  if (dib.LoadPictureFile(name.c_str(), 24, 1)) {
    ASSERT_GT(dib.m_nWidth, 0);
    ASSERT_GT(dib.m_nHeight, 0);
    ASSERT_LE(static_cast<long long>(dib.m_nWidth) * dib.m_nHeight, kMaxPicturePixels);
    ASSERT_NE(dib.m_pBits, nullptr);
  }
}

TEST(PictureFuzz, TruncatedAndFlippedCopiesNeverCrash) {
  TempFolder folder;
  BoxRecorder boxes;
  const std::vector<std::uint32_t> argb = Picture(7, 5);
  const std::vector<std::pair<std::string, std::string>> seeds = {
      {"f.bmp", MakeBmp(7, 5, 8, argb)},           {"f.bmp", MakeBmp(7, 5, 24, argb, true)},
      {"f.bmp", MakeBmp(7, 5, 32, argb)},          {"f.png", MakePng(7, 5, 8, argb)},
      {"f.png", MakePng(7, 5, 24, argb)},          {"f.png", MakePng(7, 5, 32, argb)}};
  std::mt19937 random(12345);
  int loads = 0;
  for (const auto& [name, bytes] : seeds) {
    SCOPED_TRACE(name + " of " + std::to_string(bytes.size()) + " bytes");
    for (std::size_t length = 0; length < bytes.size(); ++length, ++loads) LoadOne(folder, name, bytes.substr(0, length));
    for (int round = 0; round < 400; ++round, ++loads) {
      std::string copy = bytes;
      int flips = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < flips; ++i) copy[random() % copy.size()] ^= static_cast<char>(1u << (random() % 8));
      LoadOne(folder, name, copy);
    }
  }
  // Most damaged copies were refused with a message.
  EXPECT_GT(boxes.texts.size(), static_cast<std::size_t>(loads / 4));
}

}  // namespace
