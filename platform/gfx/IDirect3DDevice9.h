#pragma once
// The drawing device: a software rasteriser into ARGB surfaces. It keeps the render, sampler and
// texture-stage states its callers set, draws transformed triangle strips with them, clears
// rectangles to exact values, copies between render targets and system-memory surfaces, and
// presents its back buffer through the present sink. It belongs to no thread; one thread at a
// time draws with it.
//
// A frame that repeats the last one costs no drawing: while each draw call into the back buffer
// repeats the call at the same place in the last presented frame, the device holds it back; a
// frame that ends that way is already in the back buffer (when the last frame's first call
// covered the whole back buffer, its picture depends on its calls alone). The first call that
// differs, and any read of the back buffer or write of a surface, draws the held calls first.

#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/gfx/RefCounted.h"
#include "platform/gfx/d3d_types.h"
#include "platform/gfx/frame_record.h"
#include "platform/gfx/refresh_pacer.h"

#include <cstdint>
#include <vector>

#include "platform/gfx/pixel_words.h"

class IDirect3DSurface9;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;
class IDirect3DIndexBuffer9;

class IDirect3DDevice9 : public RefCounted, private IDirect3DSurface9::HeldDraws {
 public:
  // A zero back-buffer size (a windowed device) takes the logical screen of 640 x 480: the
  // window scales the presented canvas to its client area.
  explicit IDirect3DDevice9(const D3DPRESENT_PARAMETERS& params);

  HRESULT GetBackBuffer(UINT swapChain, UINT index, DWORD type, IDirect3DSurface9** surface);
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture9** texture, void* shared);
  // CreateTexture of one level that takes `pixels` (width x height ARGB words) as its pixels
  // instead of cleared ones; `pixels` is moved from only on success.
  HRESULT CreateTextureWithPixels(UINT width, UINT height, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, PixelWords& pixels,
                                  IDirect3DTexture9** texture);
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer9** buffer, void* shared);
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer9** buffer, void* shared);
  HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DSurface9** surface, void* shared);

  HRESULT SetRenderState(DWORD state, DWORD value);
  HRESULT GetRenderState(DWORD state, DWORD* value) const;
  HRESULT SetSamplerState(DWORD sampler, DWORD type, DWORD value);
  HRESULT SetTextureStageState(DWORD stage, DWORD type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, DWORD type, DWORD* value) const;
  HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture);
  HRESULT SetFVF(DWORD fvf);
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
  HRESULT SetIndices(IDirect3DIndexBuffer9* indices);

  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                DWORD stencil);
  HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface);
  HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface);
  HRESULT DrawPrimitive(DWORD type, UINT start, UINT count);
  HRESULT DrawIndexedPrimitive(DWORD type, int baseVertex, UINT minIndex, UINT vertices,
                               UINT startIndex, UINT count);

  // Copies a render target into a system-memory surface of the same size, and back.
  HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* system);
  HRESULT UpdateSurface(IDirect3DSurface9* source, const RECT* sourceRect,
                        IDirect3DSurface9* dest, const POINT* destPoint);

  // With a presentation interval other than immediate (vertical sync), waits for the display's
  // next refresh first: at the full-screen rate asked for, else at the adapter's refresh rate
  // (60 when not known). The sink hears the rectangle drawn since the last present.
  HRESULT Present(const RECT* source, const RECT* dest, HWND window, const void* dirty);
  HRESULT TestCooperativeLevel() const;
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  UINT GetAvailableTextureMem() const;

  // Test switch: a lost device fails its presents until it is reset.
  void SimulateDeviceLost(bool lost) { m_lost = lost; }
  bool InScene() const { return m_inScene; }
  // Presents that found the frame a repeat of the last one and drew nothing.
  int framesRepeated() const { return m_nFramesRepeated; }
  // With vertical sync, the refreshes since the last present and the milliseconds to the n-th
  // refresh after it (frames left out meanwhile); -1 and 0 without vertical sync.
  int refreshesSincePresent() const;
  DWORD millisToRefreshAfterPresent(int n) const;

 protected:
  ~IDirect3DDevice9() override;

 private:
  HRESULT DrawStrip(const unsigned char* base, UINT stride, const std::uint16_t* indices,
                    UINT vertexCount, UINT primitives, DWORD type);
  void CreateBackBuffer();
  // Records a call of this frame, then holds it back or draws it (after the held ones).
  void Submit(const DrawCall& call, const RasterVertex* vertices, const D3DRECT* rects);
  bool RepeatsLastFrame(std::size_t index) const;
  void Draw(const DrawCall& call, const RasterVertex* vertices, const D3DRECT* rects);
  void DrawHeld() override;
  // Drops the held calls' texture references, drawing the calls first when `draw`.
  void LetGoOfHeld(bool draw);
  // Ends the frame's record: it becomes the last frame's.
  void EndFrameRecord();
  void ForgetFrames();

  D3DPRESENT_PARAMETERS m_params;
  RefreshPacer m_refresh;
  IDirect3DSurface9* m_backBuffer = nullptr;
  IDirect3DSurface9* m_renderTarget = nullptr;
  IDirect3DTexture9* m_textures[kStageCount] = {};
  IDirect3DVertexBuffer9* m_stream = nullptr;
  UINT m_streamOffset = 0;
  UINT m_streamStride = 0;
  IDirect3DIndexBuffer9* m_indices = nullptr;
  DWORD m_fvf = 0;
  DWORD m_renderStates[kRenderStateCount] = {};
  DWORD m_samplerStates[kStageCount][kSamplerStateCount] = {};
  DWORD m_stageStates[kStageCount][kStageStateCount] = {};
  bool m_inScene = false;
  bool m_lost = false;
  const std::uint64_t m_nFrameSource;  // this device among the process's devices
  std::uint64_t m_nFrameSequence = 0;  // frames presented
  std::vector<std::uint32_t> m_Quantised;  // a 16-bit back buffer as the display shows it

  FrameRecord m_Frame;      // this frame's calls so far
  FrameRecord m_LastFrame;  // the last presented frame's
  std::size_t m_nHeld = 0;  // m_Frame's first calls, held back (each with its textures' references)
  bool m_bHolding = true;   // no call of this frame drawn yet
  bool m_bRecordWhole = true;  // every call of this frame is in m_Frame
  // The frame's picture is its calls' alone: all into the back buffer, nothing else wrote it.
  bool m_bByCallsAlone = true;
  bool m_bLastRepeatable = false;       // the same for the last frame, whose first call covered all
  std::uint64_t m_nBackVersion = 0;     // the back buffer's write count after our last drawing
  int m_nFramesRepeated = 0;
};
