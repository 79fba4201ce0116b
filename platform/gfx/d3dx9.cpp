/*
 * Creates textures through the device, either empty or filled from an image file. The file loader
 * prefers an image decoded ahead and otherwise reads and decodes the file itself. It then hands
 * the pixels over whole when it may give them away and the sizes match, or copies the overlapping
 * part row by row.
 */
#include "platform/gfx/d3dx9.h"

#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "platform/gfx/image_decode.h"
#include "platform/gfx/image_prefetch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture) {
  if (!device || !texture) return D3DERR_INVALIDCALL;
  // Zero levels means a single level here, not a full mip chain.
  return device->CreateTexture(width, height, levels == 0 ? 1 : levels, usage, format, pool,
                               texture, nullptr);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* programPath,
                                     UINT width, UINT height, UINT levels, DWORD usage,
                                     D3DFORMAT format, D3DPOOL pool, DWORD, DWORD,
                                     D3DCOLOR colorKey, void*, void*,
                                     IDirect3DTexture9** texture) {
  if (!device || !programPath || !texture) return D3DERR_INVALIDCALL;
  // May wait for a worker, and uses up one of the file's counted loads even if the image is
  // dropped below or the texture cannot be created. The argument check comes first so that a bad
  // call uses up none.
  std::shared_ptr<DecodedImage> prefetched = TakePrefetchedImage(programPath);
  // An image keyed with another colour cannot be keyed again: its file is read afresh.
  if (prefetched && prefetched->keyedColor != 0 && prefetched->keyedColor != colorKey) prefetched.reset();
  DecodedImage decoded;
  if (!prefetched) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(programPath, bytes) || !DecodeImage(bytes.data(), bytes.size(), decoded, nullptr, colorKey))
      return D3DXERR_INVALIDDATA;
  }
  DecodedImage& image = prefetched ? *prefetched : decoded;
  if (width == 0 || width == D3DX_DEFAULT) width = static_cast<UINT>(image.width);
  if (height == 0 || height == D3DX_DEFAULT) height = static_cast<UINT>(image.height);
  // A count of one means the prefetch slot has let go after its last use. Until then later loads
  // share these pixels, so they must be neither moved out nor keyed in place.
  bool owned = !prefetched || prefetched.use_count() == 1;
  if (owned && levels <= 1 && width == static_cast<UINT>(image.width) && height == static_cast<UINT>(image.height)) {
    // A texture of the image's own size takes the decoded pixels as they are.
    ApplyColorKey(image, image.keyedColor == 0 ? colorKey : 0);
    return device->CreateTextureWithPixels(width, height, usage, format, pool, image.argb, texture);
  }
  // A local pointer keeps the caller's `texture` untouched if creation fails.
  IDirect3DTexture9* created = nullptr;
  HRESULT hr = device->CreateTexture(width, height, levels == 0 ? 1 : levels, usage, format, pool,
                                     &created, nullptr);
  if (FAILED(hr)) return hr;
  IDirect3DSurface9* surface = created->surface();
  // Only the overlap is copied: a 100 by 50 image in a 64 by 64 texture fills 64 by 50, and the
  // other rows stay as CreateTexture left them.
  int w = std::min(image.width, surface->width());
  int h = std::min(image.height, surface->height());
  // Zero when the image is already keyed. Otherwise the key is applied to the copy, leaving a
  // shared image unchanged.
  std::uint32_t key = image.keyedColor == 0 ? colorKey : 0;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* src = image.argb.data() + static_cast<std::size_t>(y) * image.width;
    std::uint32_t* dst = surface->pixels() + static_cast<std::size_t>(y) * surface->width();
    for (int x = 0; x < w; ++x) dst[x] = (key != 0 && src[x] == key) ? 0u : src[x];
  }
  *texture = created;
  return D3D_OK;
}
