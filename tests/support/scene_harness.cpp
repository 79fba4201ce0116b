/*
 * Replaces the clock, the input source and the pacer's waits with versions held by the harness,
 * then steps frames one by one. Each frame applies its scripted keys, draws, makes the saves due
 * and advances the frame number, which keys and saves both go by. The callbacks capture the
 * harness, so the destructor takes them out again. Rests through still frames are allowed only
 * inside RunSceneResting.
 */
#include "tests/support/scene_harness.h"

#include "game/core/SystemIniSettings.h"
#include "game/core/game_loop.h"
#include "game/input/INPUT_CLASS.h"
#include "game/input/KeyConfig.h"
#include "game/render/DD_CONTEXT.h"
#include "game/render/renderer_device.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "platform/gfx/IDirect3DSurface9.h"
#include "platform/sys/clock.h"
#include "tests/support/image_files.h"

#include <fstream>

// Looks up exactly this frame, so each frame number must be passed in turn or its events are lost.
// Events of one frame apply in scripted order: press then release leaves the key up.
void ScriptedKeys::Advance(int frame) {
  auto it = m_Events.find(frame);
  if (it == m_Events.end()) return;
  for (const KEY_EVENT& e : it->second) {
    if (e.down)
      m_Held.insert(e.vk);
    else
      m_Held.erase(e.vk);
  }
}

int ScriptedKeys::NextEventFrame(int from) const {
  auto it = m_Events.lower_bound(from);
  return it == m_Events.end() ? -1 : it->first;
}

int CanvasRegion::Differences(const CanvasRegion& other) const {
  // Regions of unequal size count as different in every pixel of this one.
  if (other.pixels.size() != pixels.size()) return static_cast<int>(pixels.size());
  int n = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] != other.pixels[i]) ++n;
  return n;
}

SceneHarness::SceneHarness(int frameRate) : m_nFrameRate(frameRate) {
  // A wait of 0 ms still moves the clock by 1, so a loop that yields until a given time comes to
  // its end.
  SetClockOverride([this] { return m_dwNow; }, [this](DWORD ms) { m_dwNow += ms == 0 ? 1 : ms; });
  SetInputSource(&m_Keys);
  SetDefaultKeyConfig(GameKeyConfig());
  GameInput() = INPUT_CLASS();
  SceneManager().SetFrameRate(frameRate);
  // Read before the line below overwrites them; the destructor needs the old values.
  m_nSavedFrameRate = GameDisplayTiming().frameRate;
  m_nSavedShowFps = GameIniSettings().ShowFps;
  GameDisplayTiming().frameRate = frameRate;
  GameIniSettings().ShowFps = 0;  // its numbers would depend on the fake clock
  g_DD.bSecondStarted = false;
  // A thread that drew on the fake clock would otherwise wait in real time.
  SetFrameRestAllowed([this] { return m_bResting; });
  SetStillFramesWait([this](DWORD ms) { return WaitOnFakeClock(ms); });
}

SceneHarness::~SceneHarness() {
  SetFrameRestAllowed(nullptr);
  SetStillFramesWait(nullptr);
  SetInputSource(nullptr);
  SetClockOverride(nullptr, nullptr);
  GameInput() = INPUT_CLASS();
  SceneManager().SetFrameRate(60);
  GameDisplayTiming().frameRate = m_nSavedFrameRate;
  GameIniSettings().ShowFps = m_nSavedShowFps;
  g_DD.bSecondStarted = false;
}

void SceneHarness::BeginFrame() { m_Keys.Advance(m_nFrame); }

// `present` is false where the frame has presented itself or was left out; a second present would
// pace the frame twice. The number advances last, so saves are looked up under the frame just
// finished.
void SceneHarness::EndFrame(bool present) {
  if (present) D3DPresent(m_nFrameRate);
  auto it = m_Saves.find(m_nFrame);
  if (it != m_Saves.end()) {
    for (const std::string& path : it->second) (SavePng(path) ? m_Saved : m_Failed).push_back(path);
  }
  ++m_nFrame;
}

void SceneHarness::RunScene(int count) {
  for (int i = 0; i < count; ++i) {
    BeginFrame();
    GameFrame();  // presents, and so waits for the frame's time on the fake clock
    EndFrame(false);
  }
}

// True means that a scripted key cut the wait short. At frame 10 with a key at 13, the clock moves
// only to the slot three frames ahead if that comes before `ms` is over. A key at frame 10 itself
// is not applied yet, so the wake is 0 and the clock stands still.
bool SceneHarness::WaitOnFakeClock(DWORD ms) {
  const int next = m_Keys.NextEventFrame(m_nFrame);
  if (next >= 0) {
    const DWORD wake = next > m_nFrame ? MillisToFrameSlot(m_nFrameRate, next - m_nFrame) : 0;
    if (wake < ms) {
      m_dwNow += wake;
      return true;
    }
  }
  m_dwNow += ms;
  return false;
}

int SceneHarness::RunSceneResting(int count) {
  const int end = m_nFrame + count;
  int run = 0;
  m_bResting = true;
  while (m_nFrame < end) {
    const int left = RestBeforeGameFrame();
    // Frames left out still pass through here so that their keys and saves take effect; only the
    // drawing is missing, and `run` does not count them.
    for (int i = 0; i < left; ++i) {
      BeginFrame();
      EndFrame(false);
    }
    // A rest may reach past the end: from frame 95 with end 100, a rest of 10 leads to 105, and no
    // further frame is drawn.
    if (m_nFrame >= end) break;
    BeginFrame();
    GameFrame();
    EndFrame(false);
    ++run;
  }
  m_bResting = false;
  return run;
}

int SceneHarness::Run(int count, const std::function<bool(int)>& step,
                      std::uint16_t singlePressMask) {
  for (int i = 0; i < count; ++i) {
    BeginFrame();
    MarkFrameStart();
    INPUT_CLASS& input = GameInput();
    // BeginFrame has to come earlier, as the poll should see the keys of this frame, not of the
    // one before.
    input.PollDefault(GameKeyConfig(), 0, 3, 60);
    input.RepeatDirections();
    input.TriggerButtons(singlePressMask);
    bool more = step(m_nFrame);
    EndFrame(true);
    // Tested after EndFrame, so the last frame is presented, saved and counted too: a step that
    // answers false on its third call gives 3.
    if (!more) return i + 1;
  }
  return count;
}

std::uint32_t SceneHarness::Pixel(int x, int y) {
  const IDirect3DSurface9* canvas =
      g_DD.sdBackBuffer.lpDT ? g_DD.sdBackBuffer.lpDT->lpSurface : nullptr;
  // Points off the canvas read as 0, so a captured rectangle that sticks out still has w * h
  // pixels and lines up with another of its size.
  if (!canvas || x < 0 || y < 0 || x >= canvas->width() || y >= canvas->height()) return 0;
  return canvas->Pixel(x, y);
}

CanvasRegion SceneHarness::Capture(int x, int y, int w, int h) {
  CanvasRegion region;
  region.x = x;
  region.y = y;
  region.w = w;
  region.h = h;
  // For w = -1 and h = 5 the product -5 would become a huge size and reserve would throw; such a
  // region stays empty.
  region.pixels.reserve(static_cast<std::size_t>(w > 0 && h > 0 ? w * h : 0));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) region.pixels.push_back(Pixel(x + i, y + j));
  return region;
}

bool SceneHarness::SavePng(const std::string& hostPath) {
  const IDirect3DSurface9* canvas =
      g_DD.sdBackBuffer.lpDT ? g_DD.sdBackBuffer.lpDT->lpSurface : nullptr;
  if (!canvas) return false;
  int w = canvas->width(), h = canvas->height();
  std::vector<std::uint32_t> pixels(canvas->pixels(), canvas->pixels() + static_cast<std::size_t>(w) * h);
  std::ofstream out(hostPath, std::ios::binary);
  out << MakePng(w, h, 24, pixels);
  // Closing first writes out the buffered bytes, so that good() covers a failure there as well.
  out.close();
  return out.good();
}
