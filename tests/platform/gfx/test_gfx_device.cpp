// The drawing device: exact clears, point-sampled quads (the rectangle path and the general
// triangle path agree), wrapped texture reads, blending, texture stages, the rows each drawing
// changes and presenting.

#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"
#include "platform/gfx/present_sink.h"
#include "platform/gfx/rasterizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = TRUE;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &device), D3D_OK);
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetFVF(kFvf);
  }
  void TearDown() override {
    SetPresentSink(nullptr);
    if (vb) vb->Release();
    if (texture) texture->Release();
    back->Release();
    device->Release();
    d3d->Release();
  }

  // A texture of the given pixels (rows top to bottom).
  void MakeTexture(int w, int h, const std::vector<std::uint32_t>& pixels) {
    ASSERT_EQ(device->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    std::memcpy(texture->surface()->pixels(), pixels.data(), pixels.size() * 4);
    device->SetTexture(0, texture);
  }

  // Draws the quad for pixels (x, y, w, h) reading texture coordinates u0..u1, v0..v1, either as
  // a 4-vertex strip or as a list of the same two triangles.
  void DrawQuad(int x, int y, int w, int h, float u0, float v0, float u1, float v1, DWORD diffuse,
                bool asList) {
    RasterVertex q[4] = {{x - 0.5f, y - 0.5f, 0, 1, diffuse, u0, v0},
                         {x - 0.5f, y + h - 0.5f, 0, 1, diffuse, u0, v1},
                         {x + w - 0.5f, y - 0.5f, 0, 1, diffuse, u1, v0},
                         {x + w - 0.5f, y + h - 0.5f, 0, 1, diffuse, u1, v1}};
    RasterVertex list[6] = {q[0], q[1], q[2], q[1], q[3], q[2]};
    if (!vb) device->CreateVertexBuffer(sizeof list, 0, kFvf, D3DPOOL_MANAGED, &vb, nullptr);
    void* data = nullptr;
    vb->Lock(0, 0, &data, 0);
    std::memcpy(data, asList ? static_cast<void*>(list) : static_cast<void*>(q), asList ? sizeof list : sizeof q);
    vb->Unlock();
    device->SetStreamSource(0, vb, 0, sizeof(RasterVertex));
    device->BeginScene();
    ASSERT_EQ(device->DrawPrimitive(asList ? D3DPT_TRIANGLELIST : D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
  }

  std::vector<std::uint32_t> Region(int x, int y, int w, int h) const {
    std::vector<std::uint32_t> out;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) out.push_back(back->Pixel(i, j));
    return out;
  }

  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  IDirect3DSurface9* back = nullptr;
  IDirect3DTexture9* texture = nullptr;
  IDirect3DVertexBuffer9* vb = nullptr;
};

TEST_F(DeviceTest, ClearWritesTheExactValueInsideTheRectangle) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233u, 1.0f, 0);
  D3DRECT r{2, 3, 5, 4};
  device->Clear(1, &r, D3DCLEAR_TARGET, 0x40FF0000u, 1.0f, 0);
  EXPECT_EQ(back->Pixel(2, 3), 0x40FF0000u);
  EXPECT_EQ(back->Pixel(4, 3), 0x40FF0000u);
  EXPECT_EQ(back->Pixel(5, 3), 0xFF112233u);
  EXPECT_EQ(back->Pixel(2, 4), 0xFF112233u);
  EXPECT_EQ(back->Pixel(1, 3), 0xFF112233u);
}

TEST_F(DeviceTest, RectanglePathAndTrianglePathCoverAndSampleAlike) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < 16; ++i) pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 0x0F0F0F));
  MakeTexture(4, 4, pixels);
  struct Case {
    int x, y, w, h;
    float u0, v0, u1, v1;
  } cases[] = {
      {3, 2, 4, 4, 0, 0, 1, 1},           // one to one
      {3, 2, 8, 8, 0, 0, 1, 1},           // doubled
      {3, 2, 4, 4, 1, 0, 0, 1},           // mirrored
      {3, 2, 8, 4, 0.5f, 0, 2.5f, 1},     // wrapped twice across
  };
  for (const Case& c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    DrawQuad(c.x, c.y, c.w, c.h, c.u0, c.v0, c.u1, c.v1, 0xFFFFFFFFu, false);
    std::vector<std::uint32_t> strip = Region(0, 0, 16, 16);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    DrawQuad(c.x, c.y, c.w, c.h, c.u0, c.v0, c.u1, c.v1, 0xFFFFFFFFu, true);
    EXPECT_EQ(strip, Region(0, 0, 16, 16)) << c.x << "," << c.w << "," << c.u0;
  }
  // The last case: texels 2, 3, 0, 1, 2, 3, 0, 1 of row 0, and nothing outside the quad.
  EXPECT_EQ(back->Pixel(3, 2), pixels[2]);
  EXPECT_EQ(back->Pixel(5, 2), pixels[0]);
  EXPECT_EQ(back->Pixel(10, 2), pixels[1]);
  EXPECT_EQ(back->Pixel(11, 2), 0xFF0000FFu);
  EXPECT_EQ(back->Pixel(3, 6), 0xFF0000FFu);
}

TEST_F(DeviceTest, BlendsWithSourceAlphaAndSkipsTransparentTexels) {
  MakeTexture(3, 1, {0x80FF0000u, 0x00123456u, 0xFF00FF00u});
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  DrawQuad(0, 0, 3, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  // Colour: s*a + d*(1-a); alpha: a*a + da*(1-a), each rounded to 8 bits.
  EXPECT_EQ(back->Pixel(0, 0), 0xBF80007Fu);
  EXPECT_EQ(back->Pixel(1, 0), 0xFF0000FFu);
  EXPECT_EQ(back->Pixel(2, 0), 0xFF00FF00u);
}

TEST_F(DeviceTest, StagesSelectAndModulate) {
  MakeTexture(1, 1, {0xFFC86432u});
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80203040u);
  struct Case {
    DWORD colorOp, colorArg2, alphaOp, alphaArg2;
    DWORD diffuse;
    std::uint32_t expected;
  } cases[] = {
      {D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0x10808080u, 0xFF643219u},
      {D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_DIFFUSE, 0x10ABCDEFu, 0x10ABCDEFu},
      {D3DTOP_SELECTARG2, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TFACTOR, 0xFFFFFFFFu, 0x80203040u},
      {D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTOP_DISABLE, D3DTA_DIFFUSE, 0x33445566u, 0x33445566u},
      {D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_DIFFUSE, 0x80FFFFFFu, 0x80C86432u},
  };
  for (const Case& c : cases) {
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.colorOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, c.colorArg2);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.alphaArg2);
    DrawQuad(1, 1, 2, 1, 0, 0, 1, 1, c.diffuse, false);
    EXPECT_EQ(back->Pixel(1, 1), c.expected) << c.colorOp << "/" << c.alphaOp;
    EXPECT_EQ(back->Pixel(2, 1), c.expected);
  }
}

// A shaded rectangle shades a run of equal texels once: every pixel still gets its own texel's
// shade, whatever came before it in the row (the triangle path shades each pixel).
TEST_F(DeviceTest, ShadedRunsOfEqualTexelsMatchThePixelByPixelPath) {
  const std::uint32_t a = 0xFFC86432u, b = 0x80FF0010u;
  MakeTexture(7, 2, {0u, 0u, a, a, b, a, 0u, b, b, a, 0u, 0u, a, b});
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  DrawQuad(0, 0, 7, 2, 0, 0, 1, 1, 0xC0808080u, false);
  DrawQuad(0, 4, 7, 2, 0, 0, 1, 1, 0xC0808080u, true);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(back->Pixel(x, y), back->Pixel(x, y + 4)) << x << "," << y;
  EXPECT_NE(back->Pixel(2, 0), back->Pixel(4, 0));
}

TEST_F(DeviceTest, DrawingOutsideASceneOrPastTheStreamFails) {
  MakeTexture(1, 1, {0xFFFFFFFFu});
  device->CreateVertexBuffer(4 * sizeof(RasterVertex), 0, kFvf, D3DPOOL_MANAGED, &vb, nullptr);
  device->SetStreamSource(0, vb, 0, sizeof(RasterVertex));
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
  device->BeginScene();
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  device->EndScene();
}

TEST_F(DeviceTest, PresentHandsTheBackBufferToTheSinkUntilTheDeviceIsLost) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);
  std::vector<std::uint32_t> shown;
  int w = 0, h = 0;
  SetPresentSink([&](const std::uint32_t* argb, int width, int height, const FrameChange&) {
    shown.assign(argb, argb + width * height);
    w = width;
    h = height;
  });
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ASSERT_EQ(shown.size(), 640u * 480u);
  EXPECT_EQ(shown[1234], 0xFF123456u);
  device->SimulateDeviceLost(true);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
}

TEST_F(DeviceTest, RenderTargetTexturesAreReadThroughSystemSurfaces) {
  IDirect3DTexture9* rt = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &rt, nullptr), D3D_OK);
  IDirect3DSurface9* level = nullptr;
  rt->GetSurfaceLevel(0, &level);
  D3DLOCKED_RECT lock{};
  EXPECT_EQ(level->LockRect(&lock, nullptr, 0), D3DERR_INVALIDCALL);
  device->SetRenderTarget(0, level);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x7F010203u, 1.0f, 0);
  IDirect3DSurface9* system = nullptr;
  device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &system, nullptr);
  ASSERT_EQ(device->GetRenderTargetData(level, system), D3D_OK);
  ASSERT_EQ(system->LockRect(&lock, nullptr, 0), D3D_OK);
  EXPECT_EQ(lock.Pitch, 16);
  static_cast<std::uint32_t*>(lock.pBits)[5] = 0xFFABCDEFu;
  system->UnlockRect();
  ASSERT_EQ(device->UpdateSurface(system, nullptr, level, nullptr), D3D_OK);
  EXPECT_EQ(level->Pixel(1, 1), 0xFFABCDEFu);
  EXPECT_EQ(level->Pixel(0, 0), 0x7F010203u);
  device->SetRenderTarget(0, back);
  system->Release();
  level->Release();
  rt->Release();
}

TEST_F(DeviceTest, BlendedRowsMatchThePixelByPixelPathForEveryAlpha) {
  // 259 texels (not a multiple of four) with every alpha, over a background of varied pixels.
  const int n = 259;
  std::vector<std::uint32_t> texels, background;
  for (int i = 0; i < n; ++i) {
    texels.push_back((static_cast<std::uint32_t>(i % 256) << 24) |
                     static_cast<std::uint32_t>(i * 0x01F3A7u & 0xFFFFFFu));
    background.push_back((static_cast<std::uint32_t>(255 - i % 256) << 24) |
                         static_cast<std::uint32_t>((i * 0x3C5E1Bu + 0x102030u) & 0xFFFFFFu));
  }
  MakeTexture(n, 1, texels);
  std::vector<std::uint32_t> drawn[2];
  for (bool asList : {false, true}) {
    std::memcpy(back->pixels(), background.data(), background.size() * 4);
    DrawQuad(0, 0, n, 1, 0, 0, 1, 1, 0xFFFFFFFFu, asList);
    drawn[asList] = Region(0, 0, n, 1);
  }
  EXPECT_EQ(drawn[0], drawn[1]);
  EXPECT_EQ(drawn[0][0], background[0]) << "alpha 0 leaves the pixel";
  EXPECT_EQ(drawn[0][255], texels[255]) << "alpha 255 replaces it";
  EXPECT_EQ(drawn[0][128], 0x809C8098u);  // 0x80F9D380 over 0x7F3F2DB0, by hand
}

// A rectangle of one colour (no texture) takes the fill path: opaque colours are written as
// they are, translucent ones blended as the pixel-by-pixel triangle path blends them, over rows
// longer than the fill's blocks and not a multiple of them.
TEST_F(DeviceTest, OneColourRectanglesMatchTheTrianglePath) {
  const int w = 150, h = 3;
  std::vector<std::uint32_t> background;
  for (int i = 0; i < w * h; ++i)
    background.push_back((static_cast<std::uint32_t>(i * 7 % 256) << 24) |
                         static_cast<std::uint32_t>((i * 0x3C5E1Bu + 0x102030u) & 0xFFFFFFu));
  device->SetTexture(0, nullptr);
  for (DWORD colour : {0xFF336699u, 0x80336699u, 0x01FEDCBAu, 0xFE000000u}) {
    std::vector<std::uint32_t> drawn[2];
    for (bool asList : {false, true}) {
      for (int y = 0; y < h; ++y)
        std::memcpy(back->pixels() + static_cast<std::size_t>(y) * back->width(),
                    background.data() + static_cast<std::size_t>(y) * w, w * 4);
      DrawQuad(0, 0, w, h, 0, 0, 1, 1, colour, asList);
      drawn[asList] = Region(0, 0, w, h);
    }
    EXPECT_EQ(drawn[0], drawn[1]) << std::hex << colour;
    if (colour >> 24 == 0xFF) {
      EXPECT_EQ(drawn[0], std::vector<std::uint32_t>(w * h, colour));
    }
  }
}

// Rows are counted as changed only when a drawing may have changed them; copying the same
// opaque picture again changes nothing, but a write to either surface makes it draw again.
TEST_F(DeviceTest, ACopyThatChangesNothingCountsNoRowAndAChangedSourceIsDrawnAgain) {
  std::vector<std::uint32_t> picture;
  for (int i = 0; i < 32; ++i) picture.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 0x070503u));
  MakeTexture(8, 4, picture);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  int first = -1, end = -1;
  back->TakeChangedRows(&first, &end);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(end, 480);

  DrawQuad(10, 20, 8, 4, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  back->TakeChangedRows(&first, &end);
  EXPECT_EQ(first, 20);
  EXPECT_EQ(end, 24);
  DrawQuad(10, 20, 8, 4, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  back->TakeChangedRows(&first, &end);
  EXPECT_EQ(first, end) << "the same copy again";
  EXPECT_EQ(Region(10, 20, 8, 4), picture);

  D3DRECT r{12, 21, 14, 22};
  device->Clear(1, &r, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
  DrawQuad(10, 20, 8, 4, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  back->TakeChangedRows(&first, &end);
  EXPECT_EQ(first, 21);
  EXPECT_EQ(end, 22);
  EXPECT_EQ(Region(10, 20, 8, 4), picture) << "the cleared pixels are drawn again";

  D3DLOCKED_RECT lock{};
  ASSERT_EQ(texture->surface()->LockRect(&lock, nullptr, 0), D3D_OK);
  static_cast<std::uint32_t*>(lock.pBits)[2 * 8 + 5] = 0xFF123456u;
  texture->surface()->UnlockRect();
  DrawQuad(10, 20, 8, 4, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  back->TakeChangedRows(&first, &end);
  EXPECT_EQ(first, 22);
  EXPECT_EQ(end, 23);
  EXPECT_EQ(back->Pixel(15, 22), 0xFF123456u);
}

// A picture drawn opaque once is blended again after one of its pixels turned translucent.
TEST_F(DeviceTest, APictureMadeTranslucentAfterDrawingBlendsAgain) {
  MakeTexture(2, 1, {0xFFFF0000u, 0xFFFF0000u});
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  DrawQuad(0, 0, 2, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  EXPECT_EQ(back->Pixel(1, 0), 0xFFFF0000u);
  D3DLOCKED_RECT lock{};
  ASSERT_EQ(texture->surface()->LockRect(&lock, nullptr, 0), D3D_OK);
  static_cast<std::uint32_t*>(lock.pBits)[1] = 0x80FF0000u;
  texture->surface()->UnlockRect();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  DrawQuad(0, 0, 2, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  EXPECT_EQ(back->Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(back->Pixel(1, 0), 0xBF80007Fu);
}

// A clear of the whole target is written when the target is next used: every way of reading
// or writing it sees the clear's colour, and the last clear wins.
TEST_F(DeviceTest, AWholeClearIsSeenByEveryReadAndWrite) {
  MakeTexture(1, 1, {0xFF00FF00u});
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233u, 1.0f, 0);
  EXPECT_EQ(back->Pixel(639, 479), 0xFF112233u);
  EXPECT_TRUE(back->RowOpaque(0));
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80445566u, 1.0f, 0);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x70778899u, 1.0f, 0);
  EXPECT_FALSE(back->RowOpaque(479));
  DrawQuad(4, 5, 1, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  EXPECT_EQ(back->Pixel(4, 5), 0xFF00FF00u);
  EXPECT_EQ(back->Pixel(5, 5), 0x70778899u);
  EXPECT_EQ(back->pixels()[640 * 479], 0x70778899u);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFABCDEFu, 1.0f, 0);
  D3DLOCKED_RECT lock{};
  ASSERT_EQ(back->LockRect(&lock, nullptr, 0), D3D_OK);
  EXPECT_EQ(static_cast<const std::uint32_t*>(lock.pBits)[640 * 10 + 10], 0xFFABCDEFu);
  back->UnlockRect();
}

// A blended drawing is not remembered as a copy: drawn twice, it blends twice.
TEST_F(DeviceTest, ATranslucentPictureBlendsAgainAtEachDrawing) {
  MakeTexture(2, 1, {0x80FF0000u, 0x80FF0000u});
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  DrawQuad(0, 0, 2, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  EXPECT_EQ(back->Pixel(0, 0), 0xBF80007Fu);
  DrawQuad(0, 0, 2, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  EXPECT_EQ(back->Pixel(1, 0), 0x9FC0003Fu);
}

TEST_F(DeviceTest, PresentNamesItsSourceSequenceAndTheRowsDrawnSinceTheLastPresent) {
  std::vector<FrameChange> heard;
  SetPresentSink([&](const std::uint32_t*, int, int, const FrameChange& change) { heard.push_back(change); });
  device->Present(nullptr, nullptr, nullptr, nullptr);
  MakeTexture(1, 1, {0xFF00FF00u});
  DrawQuad(4, 5, 3, 3, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  device->Present(nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NE(heard[0].source, 0u);
  EXPECT_EQ(heard[1].source, heard[0].source);
  EXPECT_EQ(heard[0].sequence + 1, heard[1].sequence);
  EXPECT_EQ(heard[1].sequence + 1, heard[2].sequence);
  EXPECT_EQ(heard[0].firstRow, 0);
  EXPECT_EQ(heard[0].endRow, 480) << "a new back buffer counts every pixel";
  EXPECT_EQ(heard[0].firstColumn, 0);
  EXPECT_EQ(heard[0].endColumn, 640);
  EXPECT_EQ(heard[1].firstRow, 5);
  EXPECT_EQ(heard[1].endRow, 8);
  EXPECT_EQ(heard[1].firstColumn, 4);
  EXPECT_EQ(heard[1].endColumn, 7);
  EXPECT_EQ(heard[2].firstRow, heard[2].endRow);

  IDirect3DDevice9* other = nullptr;
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.Windowed = TRUE;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &other), D3D_OK);
  other->Present(nullptr, nullptr, nullptr, nullptr);
  other->Release();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_NE(heard[3].source, heard[0].source);
}

// Frames whose draw calls repeat the last presented frame's are not drawn again; the picture
// stays exact wherever a frame differs, reads its back buffer or writes a surface.
class RepeatedFrameTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    SetPresentSink([this](const std::uint32_t*, int, int, const FrameChange& change) { heard.push_back(change); });
    MakeTexture(2, 1, {0xFFFF0000u, 0x80FFFF00u});
  }
  // One frame: the whole back buffer cleared blue, then the texture over (4, 5)-(6, 5) tinted by
  // `diffuse`.
  void DrawFrame(DWORD diffuse = 0xFFFFFFFFu) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    DrawQuad(4, 5, 2, 1, 0, 0, 1, 1, diffuse, false);
  }
  void Present() { device->Present(nullptr, nullptr, nullptr, nullptr); }

  std::vector<FrameChange> heard;
};

TEST_F(RepeatedFrameTest, ARepeatedFrameDrawsNothingAndShowsTheSamePicture) {
  DrawFrame();
  Present();
  const std::vector<std::uint32_t> first = Region(0, 0, 640, 480);
  DrawFrame();
  Present();
  DrawFrame();
  Present();
  EXPECT_EQ(device->framesRepeated(), 2);
  EXPECT_EQ(Region(0, 0, 640, 480), first);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].firstRow, heard[2].endRow) << "nothing changed, nothing to show again";
  EXPECT_EQ(back->Pixel(5, 5), 0xBF80807Fu) << "the translucent texel blended once over the clear";
}

// Each case changes one thing in the second frame; the picture must show it.
TEST_F(RepeatedFrameTest, AFrameThatDiffersIsDrawnWhole) {
  struct Case {
    const char* what;
    std::function<void()> second;
    int x, y;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"another tint in the last call", [this] { DrawFrame(0xFF808080u); }, 4, 5, 0xFF800000u},
      {"one call more",
       [this] {
         DrawFrame();
         D3DRECT r{0, 0, 1, 1};
         device->Clear(1, &r, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);
       },
       0, 0, 0xFF123456u},
      {"one call less",
       [this] { device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0); }, 4, 5,
       0xFF0000FFu},
      {"the texture written between the frames",
       [this] {
         texture->surface()->pixels()[0] = 0xFF00FFFFu;
         DrawFrame();
       },
       4, 5, 0xFF00FFFFu},
      {"the texture written while the frame's calls were held",
       [this] {
         DrawFrame();
         texture->surface()->pixels()[0] = 0xFF00FFFFu;
       },
       4, 5, 0xFFFF0000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    texture->surface()->pixels()[0] = 0xFFFF0000u;
    DrawFrame();
    Present();
    DrawFrame();
    Present();
    const int repeated = device->framesRepeated();
    c.second();
    Present();
    EXPECT_EQ(back->Pixel(c.x, c.y), c.expected);
    EXPECT_EQ(device->framesRepeated(), repeated);
  }
}

// Held calls are drawn before anyone reads the back buffer.
TEST_F(RepeatedFrameTest, ReadingTheBackBufferMidFrameSeesTheHeldCallsDrawn) {
  DrawFrame();
  Present();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);  // held: it repeats
  EXPECT_EQ(back->Pixel(4, 5), 0xFF0000FFu) << "the clear, not the last frame's texel";
  DrawQuad(4, 5, 2, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);
  Present();
  EXPECT_EQ(back->Pixel(4, 5), 0xFFFF0000u);
  EXPECT_EQ(device->framesRepeated(), 0);

  IDirect3DSurface9* system = nullptr;
  ASSERT_EQ(device->CreateOffscreenPlainSurface(640, 480, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &system, nullptr),
            D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  ASSERT_EQ(device->GetRenderTargetData(back, system), D3D_OK);
  EXPECT_EQ(system->Pixel(4, 5), 0xFF0000FFu);
  system->Release();
}

// A frame whose first call leaves pixels as they were depends on the frame before: drawn again,
// a translucent quad blends again.
TEST_F(RepeatedFrameTest, AFrameThatBuildsOnTheLastOneIsAlwaysDrawn) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  Present();
  for (int frame = 0; frame < 2; ++frame) {
    DrawQuad(5, 5, 1, 1, 0.5f, 0, 1, 1, 0xFFFFFFFFu, false);
    Present();
  }
  EXPECT_EQ(back->Pixel(5, 5), 0x9FC0C03Fu) << "blended twice";
  EXPECT_EQ(device->framesRepeated(), 0);
}

// A frame that starts by copying a picture over the whole back buffer with blending on (a
// background) repeats when its picture is opaque; one translucent texel makes it build on the
// last frame, and it is drawn again.
TEST_F(RepeatedFrameTest, AnOpaqueBackgroundStartsARepeatableFrame) {
  struct Case {
    const char* what;
    std::uint32_t corner;  // the background's first texel
    int repeated;
  };
  const Case cases[] = {{"opaque", 0xFF102030u, 2}, {"one translucent texel", 0x80102030u, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IDirect3DTexture9* background = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &background, nullptr), D3D_OK);
    std::uint32_t* texels = background->surface()->pixels();
    std::fill(texels, texels + 16, 0xFF405060u);
    texels[0] = c.corner;
    const int before = device->framesRepeated();
    std::vector<std::uint32_t> pictures[3];
    for (std::vector<std::uint32_t>& picture : pictures) {
      device->SetTexture(0, background);
      DrawQuad(0, 0, 640, 480, 0, 0, 1, 1, 0xFFFFFFFFu, false);  // stretched over the whole buffer
      device->SetTexture(0, texture);
      DrawQuad(400, 300, 2, 1, 0, 0, 1, 1, 0xFFFFFFFFu, false);  // outside the first texel's part
      Present();
      picture = Region(0, 0, 640, 480);
    }
    EXPECT_EQ(device->framesRepeated() - before, c.repeated);
    EXPECT_EQ(pictures[2][640 * 300 + 401], pictures[0][640 * 300 + 401]) << "the small quad blended once a frame";
    EXPECT_NE(pictures[2][640 * 300 + 401], 0xFF405060u);
    if (c.repeated > 0)
      EXPECT_EQ(pictures[2], pictures[0]);
    else
      EXPECT_NE(pictures[2][0], pictures[1][0]) << "the translucent texel blended over the last frame's pixel";
    device->SetTexture(0, nullptr);
    background->Release();
  }
}

// A write into the back buffer besides the calls (a lock) is part of that frame's picture only.
TEST_F(RepeatedFrameTest, AFrameWithTheBackBufferWrittenBesidesItsCallsIsNotRepeated) {
  DrawFrame();
  D3DLOCKED_RECT lock{};
  ASSERT_EQ(back->LockRect(&lock, nullptr, 0), D3D_OK);
  static_cast<std::uint32_t*>(lock.pBits)[0] = 0xFF654321u;
  back->UnlockRect();
  Present();
  DrawFrame();
  Present();
  EXPECT_EQ(back->Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(device->framesRepeated(), 0);
}

// A held call keeps its texture alive when every other reference is dropped, and draws with it.
TEST_F(RepeatedFrameTest, AHeldCallKeepsItsTexture) {
  DrawFrame();
  Present();
  DrawFrame();  // both calls held
  device->SetTexture(0, nullptr);
  texture->Release();
  texture = nullptr;
  D3DRECT r{0, 0, 1, 1};
  device->Clear(1, &r, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);  // differs: the held calls draw
  Present();
  EXPECT_EQ(back->Pixel(4, 5), 0xFFFF0000u);
  EXPECT_EQ(back->Pixel(0, 0), 0xFF123456u);
}

// A 16-bit back buffer is shown quantised; only the rows drawn are converted again, and the
// frame handed over is still the whole back buffer's quantised form.
TEST_F(DeviceTest, SixteenBitFramesAreQuantisedWholeAfterPartialDrawing) {
  IDirect3DDevice9* narrow = nullptr;
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferFormat = D3DFMT_R5G6B5;
  pp.Windowed = TRUE;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &pp, &narrow), D3D_OK);
  IDirect3DSurface9* narrowBack = nullptr;
  narrow->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &narrowBack);
  std::vector<std::uint32_t> shown;
  SetPresentSink([&](const std::uint32_t* argb, int w, int h, const FrameChange&) {
    shown.assign(argb, argb + w * h);
  });
  narrow->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699u, 1.0f, 0);
  narrow->Present(nullptr, nullptr, nullptr, nullptr);
  D3DRECT r{0, 100, 640, 101};
  narrow->Clear(1, &r, D3DCLEAR_TARGET, 0xFFC08040u, 1.0f, 0);
  narrow->Present(nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(shown.size(), 640u * 480u);
  auto quantised = [](std::uint32_t c) {
    return IDirect3DSurface9::From16(IDirect3DSurface9::To16(c, D3DFMT_R5G6B5), D3DFMT_R5G6B5);
  };
  EXPECT_EQ(shown[640 * 100 + 7], quantised(0xFFC08040u));
  EXPECT_EQ(shown[640 * 99 + 7], quantised(0xFF336699u));
  EXPECT_EQ(shown[640 * 479 + 639], quantised(0xFF336699u));
  narrowBack->Release();
  narrow->Release();
}

}  // namespace
