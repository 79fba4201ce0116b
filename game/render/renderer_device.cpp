/*
 * Brings up the Direct3D 9 device with its back buffer and two off-screen screens, and paces the
 * frames shown on it. DDInit stores the settings in g_DD, and D3DInit then builds the context,
 * device and surfaces in that order, calling DDUnInit when a step after the context fails. Drawing
 * code opens the scene on demand through DDBeginScene, and D3DPresent closes it before showing the
 * frame. Without vertical sync the pacer counts frame slots within a running second; with it,
 * refreshes reported by the device are counted instead. Both counts are shared by the present and
 * by frames left out.
 */
#include "game/render/renderer_device.h"

#include "game/render/DD_CONTEXT.h"
#include "game/render/display_report.h"
#include "game/render/surface_create.h"
#include "game/render/surface_list.h"
#include "platform/gfx/IDirect3D9.h"
#include "platform/gfx/IDirect3DDevice9.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/IDirect3DVertexBuffer9.h"
#include "platform/sys/clock.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Borrowed from gContextOwner; null before D3DInit and after DDUnInit, which the functions here
// test to see whether the renderer is up.
DD_CONTEXT* lpDTCon = nullptr;
IDirect3DDevice9* lpDevice = nullptr;
DD_RENDERER g_DD;

namespace {

// Owns the context so that it is freed at program exit even without DDUnInit.
std::unique_ptr<DD_CONTEXT> gContextOwner;
std::function<void()> gMinimize;
// Display refreshes taken as shown by frames left out since the last present (vertical sync).
int gRefreshesTaken = 0;

const char* FormatName(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8: return "X8R8G8B8";
    case D3DFMT_R5G6B5: return "R5G6B5";
    case D3DFMT_A1R5G5B5: return "A1R5G5B5";
    case D3DFMT_A4R4G4B4: return "A4R4G4B4";
    default: return "";
  }
}

// Each channel is stored as a bit count and a shift, the form PackScreenColor reads. A count of 0
// means the screen has no such channel.
void SetLayout(int a, int aShift, int r, int rShift, int g, int gShift, int b, int bShift) {
  g_DD.chAlpha = {a, aShift};
  g_DD.chRed = {r, rShift};
  g_DD.chGreen = {g, gShift};
  g_DD.chBlue = {b, bShift};
}

// Steps 4 and 6: the presentation size, rate and interval, and the formats.
bool ChoosePresentation(D3DPRESENT_PARAMETERS& pp, int colorBits) {
  if (g_DD.bWindowed) {
    // Zero sizes let Direct3D take the size of the window's client area.
    pp.BackBufferWidth = 0;
    pp.BackBufferHeight = 0;
    pp.FullScreen_RefreshRateInHz = 0;
    // The desktop's refresh rate is never changed: the rate is only read, and VSync is given up
    // when it is not 60 Hz.
    if (g_DD.bVSync) {
      D3DDISPLAYMODE mode{};
      g_DD.lpD3D->GetAdapterDisplayMode(0, &mode);
      WriteReportEC("RefreshRate : %d", static_cast<int>(mode.RefreshRate));
      if (mode.RefreshRate != 60) {
        g_DD.bVSync = false;
        WriteReportEC("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
      }
    }
  } else {
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    pp.FullScreen_RefreshRateInHz = 60;
  }
  // Must follow the windowed check above, which may have switched bVSync off.
  pp.PresentationInterval = g_DD.bVSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
  if (colorBits == 16) {
    // 16-bit colour differs by mode: five bits a channel with one alpha bit in a window, 5-6-5
    // without alpha in full screen. The layout has to match the format chosen.
    lpDTCon->fmtBackBuffer = g_DD.bWindowed ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
    if (g_DD.bWindowed) SetLayout(1, 15, 5, 10, 5, 5, 5, 0);
    else SetLayout(0, 0, 5, 11, 6, 5, 5, 0);
  } else if (colorBits == 32) {
    lpDTCon->fmtBackBuffer = D3DFMT_X8R8G8B8;
    SetLayout(8, 24, 8, 16, 8, 8, 8, 0);
  } else {
    return false;
  }
  lpDTCon->fmtTexture = D3DFMT_A8R8G8B8;
  lpDTCon->fmtAdapter = lpDTCon->fmtBackBuffer;
  return true;
}

bool CreateTheDevice(HWND window, D3DPRESENT_PARAMETERS& pp) {
  pp.BackBufferFormat = lpDTCon->fmtBackBuffer;
  pp.BackBufferCount = 1;
  pp.SwapEffect = (lpDTCon->caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD)
                      ? D3DSWAPEFFECT_DISCARD
                      : D3DSWAPEFFECT_COPY;
  pp.hDeviceWindow = nullptr;
  pp.Windowed = g_DD.bWindowed ? TRUE : FALSE;
  pp.EnableAutoDepthStencil = FALSE;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  const char* kind = "Device HAL-HARD";
  HRESULT hr = g_DD.lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, window,
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &lpDevice);
  // A card without hardware vertex processing gets a second try with the vertices processed in
  // software.
  if (FAILED(hr)) {
    kind = "Device HAL-SOFT";
    hr = g_DD.lpD3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                  &pp, &lpDevice);
  }
  if (FAILED(hr)) {
    lpDevice = nullptr;
    ECSP("CreateDevice Err");
    return false;
  }
  WriteReportEC("%s", kind);
  WriteReportEC("%s", FormatName(lpDTCon->fmtBackBuffer));
  lpDTCon->d3dpp = pp;
  return true;
}

bool BuildBackBuffer(int colorBits) {
  DD_SURFACE& back = g_DD.sdBackBuffer;
  // The back buffer belongs to the swap chain, so its descriptor is filled by hand instead of
  // through DDCreateSurface. It takes id 0, and the counter for later surfaces starts at 1.
  back = DD_SURFACE();
  back.lpDT = new DD_TEXTURE();
  back.szSurfaceType = "BackBuffer";
  back.szFileName = "E";
  back.nWidth = back.nTexWidth = 640;
  back.nHeight = back.nTexHeight = 480;
  back.lpDT->nBits = colorBits;
  back.lpDT->desc.Format = lpDTCon->fmtBackBuffer;
  back.lpDT->bRenderTarget = true;
  back.lpDT->nId = 0;
  HRESULT hr = lpDevice->CreateVertexBuffer(112, D3DUSAGE_WRITEONLY, 0x144, D3DPOOL_MANAGED,
                                            &back.lpDT->lpVB, nullptr);
  if (FAILED(hr)) {
    WriteReportEC("Back CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
    return false;
  }
  lpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back.lpDT->lpSurface);
  lpDTCon->nNextSurfaceId = 1;
  return true;
}

bool CreateWorkScreen(DD_SURFACE& sd, const char* type) {
  sd = DD_SURFACE();
  if (!DDCreateSurface(&sd, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return false;
  sd.szSurfaceType = type;
  return true;
}

}  // namespace

// Scales each 8-bit channel to the screen's bit count, rounding down, and moves it into place. On
// a 5-6-5 screen red 128 gives 128 * 31 / 255 = 15, shifted by 11 to 0x7800. The layout is set in
// D3DInit, so the result is meaningful only after that.
DWORD PackScreenColor(DWORD argb) {
  auto pack = [](DWORD value, const DD_CHANNEL& ch) -> DWORD {
    if (ch.nBits <= 0) return 0;
    DWORD mask = (1u << ch.nBits) - 1;
    return (value * mask / 255) << ch.nShift;
  };
  return pack(ChannelA(argb), g_DD.chAlpha) | pack(ChannelR(argb), g_DD.chRed) |
         pack(ChannelG(argb), g_DD.chGreen) | pack(ChannelB(argb), g_DD.chBlue);
}

void SetDeviceLostMinimizer(std::function<void()> minimize) { gMinimize = std::move(minimize); }

bool DDInit(HWND window, int width, int height, int colorBits, bool vsync, bool windowed,
            DD_SURFACE* images, const IMAGE_ENTRY* imageTable, int imageCount) {
  // All settings are stored before D3DInit runs, because the presentation setup reads bWindowed
  // and bVSync from g_DD and not from arguments.
  g_DD.hWnd = window;
  g_DD.nWidth = width;
  g_DD.nHeight = height;
  g_DD.nColorBits = colorBits;
  g_DD.bVSync = vsync;
  g_DD.bWindowed = windowed;
  g_DD.lpImages = images;
  g_DD.lpImageTable = imageTable;
  g_DD.nImageCount = imageCount;
  if (!D3DInit(window, width, height, colorBits)) return false;
  g_DD.bInitOnce = true;
  return true;
}

bool D3DInit(HWND window, int, int, int colorBits) {
  int ddi = GetDdiVersion();
  if (ddi <= 8) {
    WriteReportEC("ビデオカードのドライバがDirectX9をサポートしていません！ %d", ddi);
    return false;
  }
  g_DD.lpD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!g_DD.lpD3D) {
    WriteReportEC("ビデオカードがDirectX9をサポートしていません！");
    return false;
  }
  // The context must exist before the caps are read, since they and the chosen formats are stored
  // in it.
  gContextOwner = std::make_unique<DD_CONTEXT>();
  lpDTCon = gContextOwner.get();
  D3DPRESENT_PARAMETERS pp{};
  if (FAILED(g_DD.lpD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &lpDTCon->caps))) ECSP("GetDeviceCaps Err");
  lpDTCon->bTexPow2 = (lpDTCon->caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
  lpDTCon->bTexSquareOnly = (lpDTCon->caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
  lpDTCon->bDynamicTextures = (lpDTCon->caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) != 0;
  // DDUnInit tests each pointer before use, so it can also clear away a half-finished start.
  if (!ChoosePresentation(pp, colorBits) || !CreateTheDevice(window, pp)) {
    DDUnInit();
    return false;
  }
  DDSetRenderStates();
  lpDTCon->colTextureFactor = 0xFFFFFFFFu;
  lpDTCon->colVertex = 0xFFFFFFFFu;
  lpDTCon->stages.assign(1, kDefaultStage);
  if (!BuildBackBuffer(colorBits)) {
    DDUnInit();
    return false;
  }
  lpDTCon->bInScene = false;
  // The address is that of a member of g_DD, so it can be taken before the surface itself is
  // created just below.
  lpDTCon->lpRestTarget = &g_DD.sdVirBackBuffer;
  if (!CreateWorkScreen(g_DD.sdVirBackBuffer, "VirBackBuffer") ||
      !CreateWorkScreen(g_DD.sdWorkSD, "WorkSD")) {
    DDUnInit();
    return false;
  }
  return true;
}

// Surfaces go first, while device and context still exist, then the device, then the Direct3D
// object, and the context last. Each pointer is nulled after its release, so a second call
// releases nothing twice.
void DDUnInit() {
  if (g_DD.lpImages && lpDTCon)
    for (int i = 0; i < g_DD.nImageCount; ++i) DDReleaseSurface(&g_DD.lpImages[i]);
  if (lpDTCon) {
    DDReleaseSurface(&g_DD.sdWorkSD);
    DDReleaseSurface(&g_DD.sdVirBackBuffer);
    DDReleaseSurface(&g_DD.sdBackBuffer);
  }
  RestoreRegistry().clear();
  if (lpDevice) lpDevice->Release();
  lpDevice = nullptr;
  if (g_DD.lpD3D) g_DD.lpD3D->Release();
  g_DD.lpD3D = nullptr;
  lpDTCon = nullptr;
  gContextOwner.reset();
}

void DDSetRenderStates() {
  if (!lpDevice) return;
  lpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  lpDevice->SetRenderState(D3DRS_ZENABLE, FALSE);
  // Standard alpha blending: source times its alpha plus the old pixel times the rest. Alpha 255
  // replaces the pixel and 0 leaves it as it was.
  lpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  lpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  lpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  lpDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
  lpDevice->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  for (DWORD s = 0; s < 2; ++s) {
    lpDevice->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    lpDevice->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    // Point sampling copies texels without mixing neighbours, which keeps pictures drawn at their
    // own size sharp.
    lpDevice->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    lpDevice->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
}

bool DDBeginScene() {
  if (!lpDTCon || !lpDevice) return false;
  // An open scene counts as success, so each draw can call this without knowing whether another
  // came first.
  if (lpDTCon->bInScene) return true;
  HRESULT hr = lpDevice->BeginScene();
  if (FAILED(hr)) {
    WriteReportEC("BeginScene Err %x", static_cast<unsigned>(hr));
    return false;
  }
  lpDTCon->bInScene = true;
  return true;
}

void DDEndScene() {
  if (!lpDTCon || !lpDevice || !lpDTCon->bInScene) return;
  lpDevice->EndScene();
  lpDTCon->bInScene = false;
}

bool DDSetRenderTarget(DD_SURFACE* sd) {
  // Only surfaces marked as render targets are accepted; for others the device's current target
  // stays as it is.
  if (!lpDTCon || !lpDevice || !sd || !sd->lpDT || !sd->lpDT->bRenderTarget || !sd->lpDT->lpSurface)
    return false;
  HRESULT hr = lpDevice->SetRenderTarget(0, sd->lpDT->lpSurface);
  if (FAILED(hr)) {
    WriteReportEC("SetRenderTarget Err %x (%s)", static_cast<unsigned>(hr), sd->szFileName.c_str());
    return false;
  }
  return true;
}

bool D3DPresent(int frameRate) {
  // False is reserved for a lost device, so a missing one answers true.
  if (!lpDTCon || !lpDevice) return true;
  // With vertical sync the device's present waits for the display; without it, one sleep to
  // the frame's deadline.
  if (!g_DD.bVSync)
    while (!IsD3DFrameDue(frameRate)) Sleep(MillisToD3DFrameDue(frameRate));
  // Direct3D wants the scene closed before the present; the next draw opens a new one.
  DDEndScene();
  gRefreshesTaken = 0;
  HRESULT hr = lpDevice->Present(nullptr, nullptr, nullptr, nullptr);
  if (hr == D3DERR_DEVICELOST) {
    if (!g_DD.bWindowed && gMinimize) gMinimize();
    return false;
  }
  return true;
}

// Answers true once per slot and moves on to the next, so it is not a plain query. A slot's time
// is computed from the start of the second, not from the previous frame, so rounding does not add
// up: at 60 frames, slot 3 is due 50 ms in.
bool IsD3DFrameDue(int frameRate) {
  if (!lpDTCon || frameRate <= 0) return true;
  DWORD now = timeGetTime();
  if (!g_DD.bSecondStarted) {
    g_DD.bSecondStarted = true;
    // Slot 0 is due at once, so the first frame after a restart does not wait.
    g_DD.dwSecondStart = now;
    g_DD.nFrameIndex = 0;
  }
  // Elapsed time by wrapping difference, so the clock's wrap-around does not stall the pacer
  // (signed, because the next second may begin a little after now).
  double elapsed = static_cast<int>(now - g_DD.dwSecondStart);
  if (elapsed < (1000.0 / frameRate) * g_DD.nFrameIndex) return false;
  if (++g_DD.nFrameIndex >= frameRate) {
    // The next second begins when this one ends (or now, when the frames fell behind), so the
    // first frame of the next second is not shown right after the last one.
    g_DD.nFrameIndex = 0;
    DWORD end = g_DD.dwSecondStart + 1000;
    g_DD.dwSecondStart = static_cast<int>(now - end) > 0 ? now : end;
  }
  return true;
}

DWORD MillisToD3DFrameDue(int frameRate) {
  if (!lpDTCon || frameRate <= 0 || !g_DD.bSecondStarted) return 0;
  double elapsed = static_cast<int>(timeGetTime() - g_DD.dwSecondStart);
  // Rounded up so that a sleep does not stop just short of the deadline: at 60 frames, slot 1 seen
  // 10 ms in is 6.67 ms away and gives 7.
  double wait = std::ceil((1000.0 / frameRate) * g_DD.nFrameIndex - elapsed);
  return wait > 0 ? static_cast<DWORD>(wait) : 0;
}

// Starts the measurement that GetFrameTime(1) finishes.
void MarkFrameStart() { g_DD.dwFrameStart = timeGetTime(); }

int D3DFramesRepeated() { return lpDevice ? lpDevice->framesRepeated() : 0; }

void RestartFramePacing() { g_DD.bSecondStarted = false; }

DWORD MillisToFrameSlot(int frameRate, int ahead) {
  if (!lpDTCon || !lpDevice || ahead <= 0) return 0;
  // The device counts from the last present, so refreshes already taken by frames left out are
  // added.
  if (g_DD.bVSync) return lpDevice->millisToRefreshAfterPresent(gRefreshesTaken + ahead);
  if (frameRate <= 0 || !g_DD.bSecondStarted) return 0;
  double elapsed = static_cast<int>(timeGetTime() - g_DD.dwSecondStart);
  // nFrameIndex is already the next free slot, hence the - 1. At 60 frames with index 3 and ahead
  // 2, slot 4 is due at 66.67 ms; 50 ms in, that gives 17. An index beyond the frame rate still
  // works, as it only reaches into the next second.
  double wait = std::ceil((1000.0 / frameRate) * (g_DD.nFrameIndex + ahead - 1) - elapsed);
  return wait > 0 ? static_cast<DWORD>(wait) : 0;
}

int TakePassedFrameSlots(int frameRate, int most) {
  if (!lpDTCon || !lpDevice || most <= 0) return 0;
  if (g_DD.bVSync) {
    // Only refreshes not yet taken count: 5 since the present with 2 taken leaves 3. The clamp
    // keeps the result from going negative or above `most`.
    const int taken = std::clamp(lpDevice->refreshesSincePresent() - gRefreshesTaken, 0, most);
    gRefreshesTaken += taken;
    return taken;
  }
  if (frameRate <= 0 || !g_DD.bSecondStarted) return 0;
  // As IsD3DFrameDue counts them, but a second passed whole is not taken for frames fallen
  // behind: the slots after a long rest keep their places.
  const double elapsed = static_cast<int>(timeGetTime() - g_DD.dwSecondStart);
  int taken = 0;
  while (taken < most && elapsed >= (1000.0 / frameRate) * (g_DD.nFrameIndex + taken)) ++taken;
  g_DD.nFrameIndex += taken;
  // Carries whole seconds over without moving any deadline: index 62 at 60 frames becomes index 2
  // of a second starting 1000 ms later. The index must end below frameRate, as IsD3DFrameDue
  // expects.
  while (g_DD.nFrameIndex >= frameRate) {
    g_DD.nFrameIndex -= frameRate;
    g_DD.dwSecondStart += 1000;
  }
  return taken;
}

// A nonzero `measure` takes a new reading since MarkFrameStart; zero returns the last one stored.
DWORD GetFrameTime(int measure) {
  if (measure) g_DD.dwFrameTime = timeGetTime() - g_DD.dwFrameStart;
  return g_DD.dwFrameTime;
}
