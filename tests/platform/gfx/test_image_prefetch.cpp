// Images decoded ahead of their loads: each named file is handed out as the decoder reads it,
// once per announced load; a file not named, or one that cannot be decoded, is left to the
// loader; the texture loader makes the same texture from a prefetched image as from the file.
// Several sets decode at once, a file named twice is decoded once, and readiness is asked without
// waiting.

#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "platform/gfx/d3dx9.h"
#include "platform/gfx/image_prefetch.h"
#include "tests/support/image_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::uint32_t> Pixels(int width, int height, std::uint32_t seed) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u + seed) >> 8;
  return argb;
}

class ImagePrefetchTest : public ::testing::Test {
 protected:
  void TearDown() override { EndImagePrefetch(); }
  // Twelve small pictures, more than the workers run ahead, and a damaged one.
  void WriteFiles() {
    for (int i = 0; i < 12; ++i) {
      std::string name = "p" + std::to_string(i) + ".png";
      images.push_back(Pixels(8 + i, 5, static_cast<std::uint32_t>(i)));
      folder.WriteBytes(name, MakePng(8 + i, 5, 32, images.back()));
      names.push_back(name);
    }
    std::string damaged = MakePng(4, 4, 24, Pixels(4, 4, 99));
    folder.WriteBytes("damaged.png", damaged.substr(0, damaged.size() / 2));
  }
  TempFolder folder;
  std::vector<std::string> names;
  std::vector<std::vector<std::uint32_t>> images;
};

}  // namespace

TEST_F(ImagePrefetchTest, EachFileIsHandedOutDecodedOncePerAnnouncedLoad) {
  WriteFiles();
  std::vector<PrefetchRequest> requests;
  for (std::size_t i = 0; i < names.size(); ++i) requests.push_back({names[i], i == 3 ? 2 : 1});
  requests.push_back({"damaged.png", 1});
  PrefetchImages(requests);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    auto image = TakePrefetchedImage(names[i]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 8 + static_cast<int>(i));
    EXPECT_EQ(image->height, 5);
    EXPECT_EQ(std::vector<std::uint32_t>(image->argb.begin(), image->argb.end()), images[i]);
  }
  EXPECT_NE(TakePrefetchedImage(names[3]), nullptr) << "announced twice";
  EXPECT_EQ(TakePrefetchedImage(names[3]), nullptr) << "no third time";
  EXPECT_EQ(TakePrefetchedImage(names[0]), nullptr);
  EXPECT_EQ(TakePrefetchedImage("damaged.png"), nullptr);
  EXPECT_EQ(TakePrefetchedImage("never named.png"), nullptr);
  EndImagePrefetch();
  PrefetchImages({{names[5], 1}});
  EndImagePrefetch();
  EXPECT_EQ(TakePrefetchedImage(names[5]), nullptr) << "ended prefetches hand out nothing";
}

TEST_F(ImagePrefetchTest, TheTextureIsTheSameWithOrWithoutThePrefetch) {
  WriteFiles();
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.Windowed = TRUE;
  IDirect3DDevice9* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3D_OK);
  // A texture larger than the image (16 x 8) and one of the image's own size (D3DX_DEFAULT).
  auto load = [device](const std::string& name, UINT side, std::uint32_t key) {
    IDirect3DTexture9* texture = nullptr;
    std::vector<std::uint32_t> pixels;
    if (D3DXCreateTextureFromFileExA(device, name.c_str(), side ? side : D3DX_DEFAULT, side ? 8 : D3DX_DEFAULT, 1,
                                     0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, key,
                                     nullptr, nullptr, &texture) != D3D_OK)
      return pixels;
    IDirect3DSurface9* surface = texture->surface();
    pixels.assign(surface->pixels(), surface->pixels() + surface->width() * surface->height());
    texture->Release();
    return pixels;
  };
  std::uint32_t key = images[7][0];
  std::uint32_t otherKey = images[7][1];
  for (UINT side : {16u, 0u}) {
    SCOPED_TRACE(side);
    std::vector<std::uint32_t> plain = load(names[7], side, key);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[0], 0u) << "the key's pixel is transparent";
    EXPECT_EQ(plain[1], images[7][1]);
    std::vector<std::uint32_t> unkeyed = load(names[7], side, 0);
    EXPECT_EQ(unkeyed[0], key);
    PrefetchImages({{names[7], 1}, {"damaged.png", 1}});
    EXPECT_EQ(load(names[7], side, key), plain) << "unkeyed prefetch";
    PrefetchImages({{names[7], 1, key}});
    EXPECT_EQ(load(names[7], side, key), plain) << "prefetch keyed with the loader's key";
    PrefetchImages({{names[7], 1, otherKey}});
    EXPECT_EQ(load(names[7], side, key), plain) << "prefetch keyed with another key";
    PrefetchImages({{names[7], 1, key}});
    EXPECT_EQ(load(names[7], side, 0), unkeyed) << "prefetch keyed, loader without a key";
    PrefetchImages({{"damaged.png", 1}});
    EXPECT_TRUE(load("damaged.png", side, key).empty()) << "the loader's own decoding still refuses it";
    EndImagePrefetch();
  }
  device->Release();
  d3d->Release();
}

// A set decoding in the background and the loader's list decode side by side: the loader takes
// each file from the set that names it, and ending the list leaves the other set alone.
TEST_F(ImagePrefetchTest, SetsDecodeSideBySideAndEachHandsOutItsOwnFiles) {
  WriteFiles();
  ImagePrefetch background;
  background.Start({{names[0], 1}, {names[1], 1}, {names[2], 1}, {names[3], 1}}, 2);
  PrefetchImages({{names[6], 1}, {names[7], 1}});
  ImagePrefetch again;
  again.Start({{names[0], 1}});
  EXPECT_EQ(again.Workers(), 0u) << "a file another set holds is left to it";
  auto held = TakePrefetchedImage(names[0]);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(std::vector<std::uint32_t>(held->argb.begin(), held->argb.end()), images[0]);
  auto listed = TakePrefetchedImage(names[7]);
  auto early = TakePrefetchedImage(names[1]);
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(std::vector<std::uint32_t>(listed->argb.begin(), listed->argb.end()), images[7]);
  EXPECT_EQ(std::vector<std::uint32_t>(early->argb.begin(), early->argb.end()), images[1]);
  EndImagePrefetch();
  auto late = TakePrefetchedImage(names[3]);
  ASSERT_NE(late, nullptr) << "the list's end does not end the background set";
  EXPECT_EQ(std::vector<std::uint32_t>(late->argb.begin(), late->argb.end()), images[3]);
  EXPECT_EQ(TakePrefetchedImage(names[6]), nullptr) << "the list's set ended";
  background.End();
  EXPECT_FALSE(background.Active());
  EXPECT_EQ(TakePrefetchedImage(names[2]), nullptr) << "nor the background set's after its end";
}

// A set decoding a file without a key covers a later set's loads of it with any key (the texture
// loader keys the image); a set decoding it with one key does not cover another key.
TEST_F(ImagePrefetchTest, AnUnkeyedSetCoversTheLoadsOfAnyKey) {
  WriteFiles();
  const std::uint32_t key = images[2][0];
  ImagePrefetch unkeyed;
  unkeyed.Start({{names[2], 2}, {names[3], 1, key}}, 2);
  ImagePrefetch keyedList;
  keyedList.Start({{names[2], 2, key}});
  EXPECT_EQ(keyedList.Workers(), 0u) << "left to the unkeyed set";
  ImagePrefetch otherKey;
  otherKey.Start({{names[3], 1, images[3][1]}});
  EXPECT_EQ(otherKey.Workers(), 1u) << "a set keyed otherwise does not cover it";
  auto first = TakePrefetchedImage(names[2]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->keyedColor, 0u);
  EXPECT_EQ(std::vector<std::uint32_t>(first->argb.begin(), first->argb.end()), images[2]);
  EXPECT_NE(TakePrefetchedImage(names[2]), nullptr);
  EXPECT_EQ(TakePrefetchedImage(names[2]), nullptr) << "two loads named, two handed out";
}

// A file named twice with the same key is decoded once and handed out twice; with another key it
// is another image.
TEST_F(ImagePrefetchTest, AFileNamedTwiceInASetIsDecodedOnce) {
  WriteFiles();
  const std::uint32_t key = images[4][0];
  ImagePrefetch set;
  set.Start({{names[4], 1}, {names[5], 1}, {names[4], 1}, {names[4], 1, key}});
  auto first = TakePrefetchedImage(names[4]);
  auto second = TakePrefetchedImage(names[4]);
  auto keyed = TakePrefetchedImage(names[4]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first.get(), second.get());
  ASSERT_NE(keyed, nullptr);
  EXPECT_NE(keyed.get(), first.get());
  EXPECT_EQ(keyed->keyedColor, key);
  EXPECT_EQ(TakePrefetchedImage(names[4]), nullptr) << "three loads named, three handed out";
}

// The readiness question never waits: a file beyond the workers' reach is not ready when first
// asked (the question is what lets the workers reach it), and is ready, with its image, later.
TEST_F(ImagePrefetchTest, ReadinessIsAnsweredWithoutWaiting) {
  WriteFiles();
  std::vector<PrefetchRequest> requests;
  for (const std::string& name : names) requests.push_back({name, 1});
  requests.push_back({"damaged.png", 1});
  ImagePrefetch set;
  set.Start(requests, 1);  // one worker decodes at most three files past the loader's
  EXPECT_FALSE(PrefetchedImageReady(names[9]));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!PrefetchedImageReady(names[9]) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(PrefetchedImageReady(names[9]));
  auto image = TakePrefetchedImage(names[9]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::vector<std::uint32_t>(image->argb.begin(), image->argb.end()), images[9]);
  EXPECT_TRUE(PrefetchedImageReady("never named.png"));
  while (!PrefetchedImageReady("damaged.png") && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(TakePrefetchedImage("damaged.png"), nullptr) << "the loader decodes it and reports";
}
