/*
 * Turns a size or an image file into a drawable descriptor: a texture record, a texture, its level
 * surface and the picture and texture sizes. Both creation calls share the same helpers and go
 * through them in that order, and a new descriptor enters the restore registry only when all of it
 * has succeeded. Recreating keeps the record, its id and its registry place and renews only what
 * has to be made again. The device and the drawing context must exist first, and the colour key
 * has to be set before the loads and clears that use it.
 */
#include "game/render/surface_create.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/dd_vertex.h"
#include "game/render/image_size.h"
#include "game/render/renderer_device.h"
#include "game/render/surface_mirror.h"
#include "game/render/surface_list.h"
#include "platform/fs/file_system.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DTexture9.h"
#include "platform/gfx/d3dx9.h"
#include "shared/boxes/message_box.h"
#include "shared/containers/bad_index.h"
#include "shared/log/report_log.h"
#include "shared/util/path_util.h"

#include <algorithm>
#include <cctype>

namespace {


// A name without an extension gives false, and ReadImageSize then hands it to the BMP reader.
bool IsPngName(const std::string& name) {
  std::string ext;
  if (!GetExtension(ext, name)) return false;
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "png";
}

}  // namespace

// Never destroyed: program-wide descriptors (the fonts' work surfaces) release themselves
// during static destruction, in no fixed order with this list.
std::vector<DD_SURFACE*>& RestoreRegistry() {
  // The caller gets the live list, not a copy. Creating or releasing a descriptor changes it, so
  // neither may happen inside a loop over it; recreating adds nothing.
  static auto* registry = new std::vector<DD_SURFACE*>();
  return *registry;
}

// Sets the colour that later loads turn transparent; textures already made keep the key they were
// loaded with. Each component is cut to a byte, so 256 becomes 0.
void DDSetTransmit(int red, int green, int blue) {
  if (!lpDTCon) return;
  lpDTCon->rgbTransmit.rgbtRed = static_cast<BYTE>(red);
  lpDTCon->rgbTransmit.rgbtGreen = static_cast<BYTE>(green);
  lpDTCon->rgbTransmit.rgbtBlue = static_cast<BYTE>(blue);
  ECSP("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,"
       "lpDTCon->rgbTransmit.rgbtBlue = %d",
       lpDTCon->rgbTransmit.rgbtRed, lpDTCon->rgbTransmit.rgbtGreen,
       lpDTCon->rgbTransmit.rgbtBlue);
  lpDTCon->colClear = 0;
  // The key is packed as opaque ARGB: red 255, green 0, blue 255 gives 0xFFFF00FF. The full alpha
  // is needed because D3DX compares alpha too and takes a key of 0 as no keying, which is what
  // black would otherwise become.
  lpDTCon->colKey = 0xFF000000u | (static_cast<DWORD>(lpDTCon->rgbTransmit.rgbtRed) << 16) |
                    (static_cast<DWORD>(lpDTCon->rgbTransmit.rgbtGreen) << 8) |
                    lpDTCon->rgbTransmit.rgbtBlue;
}

// Rounds up to a power of two: 512 stays 512, 640 becomes 1024. Zero and negative sizes come back
// unchanged, and the result fits an int for n up to 2 to the power 30.
int NextPow2(int n) {
  if (n <= 0) return n;
  unsigned u = static_cast<unsigned>(n);
  // Clearing the lowest set bit leaves zero only when there was a single bit, so exact powers are
  // not doubled.
  if ((u & (u - 1)) == 0) return n;
  unsigned top = 1;
  while (u >>= 1) top <<= 1;
  return static_cast<int>(top << 1);
}

// Rounding comes before squaring, so the larger side is already a power of two when it is copied
// to the other. With both limits 640x480 becomes 1024x512, then 1024x1024. Without a context the
// sizes stay as they are.
void FitTextureSize(int& width, int& height) {
  if (!lpDTCon) return;
  if (lpDTCon->bTexPow2) {
    width = NextPow2(width);
    height = NextPow2(height);
  }
  if (lpDTCon->bTexSquareOnly) width = height = std::max(width, height);
}

// Tests both sides before returning, so a picture too large in both directions gets both messages.
// The creation calls treat false as a warning and still try to make the texture.
bool CheckTextureSize(int width, int height) {
  if (!lpDTCon) return false;
  bool ok = true;
  if (width > static_cast<int>(lpDTCon->caps.MaxTextureWidth)) {
    WriteReportEC("このビデオカードでは横幅%dを超える画像はサポートされていません！",
                  static_cast<int>(lpDTCon->caps.MaxTextureWidth));
    ok = false;
  }
  if (height > static_cast<int>(lpDTCon->caps.MaxTextureHeight)) {
    WriteReportEC("このビデオカードでは縦幅%dを超える画像はサポートされていません！",
                  static_cast<int>(lpDTCon->caps.MaxTextureHeight));
    ok = false;
  }
  return ok;
}

namespace {

// Step 1 of both creation calls: the texture record, and for new descriptors their id and the
// vertex buffer used when drawing into them.
HRESULT PrepareRecord(DD_SURFACE* sd, const char* type, const std::string& fileName,
                      int colorKey, int memoryType, int sizeOnly, int recreate) {
  if (!sd->lpDT) sd->lpDT = new DD_TEXTURE();
  // A recreated descriptor keeps its id, colour key and vertex buffer; the buffer is in the
  // managed pool, which survives a device reset.
  if (recreate) return D3D_OK;
  sd->szSurfaceType = type;
  sd->szFileName = fileName;
  DD_TEXTURE& dt = *sd->lpDT;
  // This overwrites the record without releasing the interfaces it pointed to, so a descriptor
  // already in use must go through DDReleaseSurface first, as LoadImageEntry does.
  dt = DD_TEXTURE();
  dt.nMemoryType = memoryType;
  dt.nBits = 32;
  dt.bColorKey = colorKey == 1;
  if (sizeOnly) return D3D_OK;
  dt.nId = lpDTCon->nNextSurfaceId++;
  return lpDevice->CreateVertexBuffer(kDDQuadBytes, D3DUSAGE_WRITEONLY, 0x144,
                                      D3DPOOL_MANAGED, &dt.lpVB, nullptr);
}

// Steps 6 and 8 of the empty creation: the level surface, its description, and the sizes.
bool FinishSurface(DD_SURFACE* sd, int width, int height, int texWidth, int texHeight) {
  DD_TEXTURE& dt = *sd->lpDT;
  // GetSurfaceLevel hands out its own reference, so the surface of the previous texture has to be
  // released separately when recreating.
  if (dt.lpSurface) dt.lpSurface->Release();
  dt.lpSurface = nullptr;
  HRESULT hr = dt.lpTexture->GetSurfaceLevel(0, &dt.lpSurface);
  if (FAILED(hr)) {
    WriteReportEC("GetSurfaceLevel Err hr = %x", static_cast<unsigned>(hr));
    return false;
  }
  dt.lpTexture->GetLevelDesc(0, &dt.desc);
  // The picture's size and the texture's are kept apart because the texture may be larger: 640x480
  // can sit in the corner of 1024x512.
  sd->nWidth = width;
  sd->nHeight = height;
  sd->nTexWidth = texWidth;
  sd->nTexHeight = texHeight;
  return true;
}

// The format must take exactly one unsigned value. The false result lets callers log, close the
// window and fail in one return statement.
bool FailTextureCreation(const char* format, HRESULT hr) {
  WriteReportEC(format, static_cast<unsigned>(hr));
  if (lpDTCon && !lpDTCon->strTextureFailure.empty())
    ErrorBoxF("%s", lpDTCon->strTextureFailure.c_str());
  CloseMainWindow(CloseStyle::PostClose);
  return false;
}

// Stores a bare pointer without checking for duplicates, hence the calls only for new descriptors.
// The descriptor must stay at that address until it is released or relinked.
void Register(DD_SURFACE* sd) { RestoreRegistry().push_back(sd); }

}  // namespace

// Tries video memory first if asked, then falls back to system memory. A size-only surface gets
// its sizes and nothing else: no texture and no registry entry. When recreating, the stored kind
// and memory type win over the arguments.
bool DDCreateSurface(DD_SURFACE* sd, int width, int height, int colorKey, int kind,
                     int memoryType, int sizeOnly, int recreate) {
  if (!sd || !lpDTCon || !lpDevice) return false;
  if (FAILED(PrepareRecord(sd, "OffScreen", "E", colorKey, memoryType, sizeOnly, recreate))) {
    WriteReportEC("CreateVertexBuffer Err");
    return false;
  }
  DD_TEXTURE& dt = *sd->lpDT;
  if (!recreate) sd->nKind = kind;
  if (sizeOnly) {
    sd->nWidth = sd->nTexWidth = width;
    sd->nHeight = sd->nTexHeight = height;
    return true;
  }
  int tw = width, th = height;
  FitTextureSize(tw, th);
  if (!CheckTextureSize(tw, th))
    WriteReportEC("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_NORT) dt.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
    dt.bRenderTarget = true;
    if (dt.lpTexture) dt.lpTexture->Release();
    dt.lpTexture = nullptr;
    // Render targets have to live in the default pool, whose contents are lost on a device reset;
    // that is why such surfaces are recreated.
    HRESULT hr = D3DXCreateTexture(lpDevice, tw, th, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                   D3DPOOL_DEFAULT, &dt.lpTexture);
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      WriteReportEC("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
      // Changing the memory type sends control into the next block, which makes the texture there;
      // later recreations stay in system memory as well.
      dt.nMemoryType = DTMEMORYTYPE_SYSTEM;
    } else if (FAILED(hr)) {
      dt.lpTexture = nullptr;
      return false;
    }
  }
  // A system-memory texture survives a reset and is kept when recreating, unless the fallback
  // above has just left the pointer null.
  if (dt.nMemoryType == DTMEMORYTYPE_SYSTEM && !(recreate && dt.lpTexture)) {
    dt.bRenderTarget = false;
    HRESULT hr = D3DXCreateTexture(lpDevice, tw, th, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8,
                                   D3DPOOL_SYSTEMMEM, &dt.lpTexture);
    if (FAILED(hr)) {
      dt.lpTexture = nullptr;
      return FailTextureCreation("D3DXCreateTexture Err hr = %x", hr);
    }
  }
  if (!FinishSurface(sd, width, height, tw, th)) return false;
  // The system-memory companion has the texture's rounded size and survives a reset, so it is made
  // only once.
  if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT && !recreate) {
    HRESULT hr = lpDevice->CreateOffscreenPlainSurface(tw, th, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                       &dt.lpSystemSurface, nullptr);
    if (FAILED(hr)) {
      dt.lpSystemSurface = nullptr;
      return FailTextureCreation("CreateOffscreenPlainSurface Err hr = %x", hr);
    }
  }
  // A new render target has undefined contents, so it is filled with the key colour, and drawing
  // then goes back to the resting target.
  if (dt.bRenderTarget && DDSetRenderTarget(sd)) {
    lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, lpDTCon->colKey, 1.0f, 0);
    DDSetRenderTarget(lpDTCon->lpRestTarget);
  }
  if (!recreate) Register(sd);
  return true;
}

// Checks only that the PNG is present. The BMP name is returned even when neither file exists,
// leaving the failure to whoever reads it.
std::string ImageFileToLoad(const std::string& fileName) {
  if (!IsExtension(fileName, "*")) return fileName;
  std::string path;
  ChangeExtension(path, fileName, "png");
  if (IsRegularFile(path)) return path;
  ChangeExtension(path, fileName, "bmp");
  return path;
}

namespace {

// Step 2: the image's size, trying PNG then BMP for a name ending in ".*". The extension is
// compared without regard to case, so "X.PNG" is read as PNG.
bool ReadImageSize(const std::string& fileName, std::string& path, int& width, int& height) {
  if (fileName.empty()) return false;
  if (IsExtension(fileName, "*")) {
    ChangeExtension(path, fileName, "png");
    if (ReadPngSize(width, height, path)) return true;
    ChangeExtension(path, fileName, "bmp");
    if (ReadBmpSize(width, height, path)) return true;
  } else {
    path = fileName;
    if (IsPngName(fileName) ? ReadPngSize(width, height, path) : ReadBmpSize(width, height, path))
      return true;
  }
  std::string shown;
  ChangeExtension(shown, fileName, "png(bmp)");
  WriteReportEC("LoadImage Err %s", shown.c_str());
  return false;
}

// The colour key is passed for every file, whatever bColorKey says. With D3DX_FILTER_NONE the
// picture is not stretched, and the area beyond it becomes transparent black.
HRESULT LoadTexture(DD_TEXTURE& dt, const std::string& path, int tw, int th, bool system) {
  if (dt.lpTexture) dt.lpTexture->Release();
  dt.lpTexture = nullptr;
  HRESULT hr = D3DXCreateTextureFromFileExA(
      lpDevice, path.c_str(), tw, th, 1, system ? D3DUSAGE_DYNAMIC : 0, D3DFMT_A8R8G8B8,
      system ? D3DPOOL_SYSTEMMEM : D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
      lpDTCon->colKey, nullptr, nullptr, &dt.lpTexture);
  if (FAILED(hr)) dt.lpTexture = nullptr;
  return hr;
}

// Step 7's mirrored sheet: every frame of a temporary copy is drawn flipped into the texture.
bool BuildMirror(DD_SURFACE* sd, const std::string& path, int frameWidth, int frameHeight) {
  // The zero frame sizes stop the copy from building a mirror of its own. This is a second read of
  // the same file, which is why prefetch requests count two uses for framed pictures. The copy is
  // released on failure too, since its record may already exist.
  DD_SURFACE temp;
  bool ok = DDCreateSurfaceFromFile(&temp, path, sd->lpDT->bColorKey ? 1 : 0, 32, sd->nKind,
                                    sd->lpDT->nMemoryType, 0, 0, 0, 0, 0) == 0;
  if (ok) ok = MirrorFrames(sd, &temp, frameWidth, frameHeight);
  DDReleaseSurface(&temp);
  return ok;
}

}  // namespace

// Returns 0, one of the two positive error codes or a negative device result. A size-only call
// reads just the header, yet still stores the frame sizes and kind. Those are stored when
// recreating as well, so the caller has to pass the original values again.
int DDCreateSurfaceFromFile(DD_SURFACE* sd, const std::string& fileName, int colorKey, int,
                            int kind, int memoryType, int sizeOnly, int palette, int frameWidth,
                            int frameHeight, int recreate) {
  if (!sd || !lpDTCon || !lpDevice) return LOADIMAGE_ERR;
  HRESULT prepared =
      PrepareRecord(sd, "OffScreenFromFile", fileName, colorKey, memoryType, sizeOnly, recreate);
  if (FAILED(prepared)) WriteReportEC("CreateVertexBuffer Err %x", static_cast<unsigned>(prepared));
  DD_TEXTURE& dt = *sd->lpDT;
  std::string path;
  int width = 0, height = 0;
  if (!ReadImageSize(fileName, path, width, height)) return LOADIMAGE_ERR;
  if (sizeOnly) {
    sd->nWidth = sd->nTexWidth = width;
    sd->nHeight = sd->nTexHeight = height;
  } else {
    int tw = width, th = height;
    FitTextureSize(tw, th);
    if (!CheckTextureSize(tw, th))
      WriteReportEC("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", fileName.c_str());
    if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_NORT) {
      ECSP("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
           "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
      dt.nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    }
    if (dt.nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
      // Here the video type means a managed texture filled from the file; bRenderTarget stays
      // unset, unlike in the empty creation.
      HRESULT hr = LoadTexture(dt, path, tw, th, false);
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        WriteReportEC("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", fileName.c_str());
        dt.nMemoryType = DTMEMORYTYPE_SYSTEM;
      } else if (FAILED(hr)) {
        WriteReportEC("テクスチャの作成に失敗。(%s)", fileName.c_str());
        return hr;
      }
    }
    if (dt.nMemoryType == DTMEMORYTYPE_SYSTEM && !(recreate && dt.lpTexture)) {
      HRESULT hr = LoadTexture(dt, path, tw, th, true);
      if (FAILED(hr)) {
        WriteReportEC("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr),
                      fileName.c_str());
        return hr;
      }
    }
    if (!FinishSurface(sd, width, height, tw, th)) return E_FAIL;
    // Comes after FinishSurface because the flipped frames are drawn into the finished texture. A
    // failure returns before registration.
    if ((frameWidth || frameHeight) && !BuildMirror(sd, path, frameWidth, frameHeight)) {
      WriteReportEC("CreateMirror Err");
      return CREATEMIRROR_ERR;
    }
    if (!recreate) Register(sd);
  }
  sd->nFrameWidth = frameWidth;
  sd->nFrameHeight = frameHeight;
  sd->nKind = kind;
  if (palette) ECSP("DDCreatePixelInfo_PalNumは非対応");
  return 0;
}

// Needs neither device nor descriptor, so it can run well before the textures are made. Pixel data
// is not decoded.
bool DDImageFileReadable(const std::string& fileName) {
  std::string path;
  int width = 0, height = 0;
  return ReadImageSize(fileName, path, width, height);
}

// CREATEMIRROR_ERR is 1, so it passes as success here.
bool DDSurfaceResult(int result) {
  if (result == LOADIMAGE_ERR || result < 0) {
    ECSP("LOADIMAGE_ERR");
    return false;
  }
  return true;
}
