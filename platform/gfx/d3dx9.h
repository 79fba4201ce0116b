#pragma once
// The texture helpers of the drawing device: an empty texture, and a texture loaded from a PNG
// or BMP file (decoded whole, placed unscaled at the top left, colour key applied).

#include "platform/gfx/d3d_types.h"

class IDirect3DDevice9;
class IDirect3DTexture9;

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture);

// `width` and `height` of 0 or D3DX_DEFAULT take the image's size; a larger texture keeps the
// image at its top left with transparent black around it, a smaller one crops it. Pixels that
// equal `colorKey` (all four channels) become transparent black; a key of 0 keys nothing. A
// file that cannot be read or decoded gives D3DXERR_INVALIDDATA. `info` and `palette` are not
// filled.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice9* device, const char* programPath,
                                     UINT width, UINT height, UINT levels, DWORD usage,
                                     D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, void* info,
                                     void* palette, IDirect3DTexture9** texture);
