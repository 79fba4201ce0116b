/*
 * Replays a key script as the program's input and derives the clock from the same frame counter,
 * so keys and time advance together with each FrameShown. Install hooks both in, along with the
 * rule for when the game thread may rest, and Uninstall takes them out. NotePlay compares the
 * scenes with what it noted before and reports only changes.
 */
#include "game/app/ScriptedPlay.h"

#include "game/core/game_loop.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/scenes/map/cMapScene.h"
#include "game/windows/EVENT_WINDOWS.h"
#include "platform/fs/file_io.h"
#include "platform/sys/clock.h"
#include "shared/records/cStage.h"
#include "shared/records/project_objects.h"
#include "shared/log/report_log.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The table follows the numeric order of the scene constants; a number outside it, such as the
// initial -1, gives "none".
const char* SceneName(int scene) {
  static const char* const kNames[] = {"title", "formation", "world map", "stage map", "battle", "options"};
  return scene >= 0 && scene < static_cast<int>(std::size(kNames)) ? kNames[scene] : "none";
}

}  // namespace

// Events keep the script's order within each key. IsKeyDown and HasKeysAhead rely on that order
// being by frame.
ScriptedPlay::ScriptedPlay(const KeyScript& script) {
  for (const KeyScriptEvent& event : script.events) m_Keys[event.virtualKey].push_back(event);
}

bool ScriptedPlay::IsKeyDown(int virtualKey) const {
  auto it = m_Keys.find(virtualKey);
  if (it == m_Keys.end()) return false;
  const int now = m_nFrame.load();
  bool down = false;
  // The last change up to the current frame decides: down at 10 and up at 14 holds the key for
  // frames 10 to 13. Of two changes in one frame the later entry wins.
  for (const KeyScriptEvent& event : it->second) {
    if (event.frame > now) break;
    down = event.down;
  }
  return down;
}

void ScriptedPlay::SetFrameRate(int frameRate) {
  // Adding frameRate - 1 rounds the division up: at 30 frames, 1029 / 30 gives 34 ms. A rate of
  // zero or less keeps the previous step.
  if (frameRate > 0) m_dwFrameMs = static_cast<DWORD>((1000 + frameRate - 1) / frameRate);
}

void ScriptedPlay::FrameShown() {
  // Noted before the count moves on, so the report carries the number of the frame just shown.
  NotePlay();
  ++m_nFrame;
}

// Runs on the drawing thread after its frame, while no other thread changes the scenes.
void ScriptedPlay::NotePlay() {
  SCENE_MANAGER& scenes = SceneManager();
  const int frameNow = m_nFrame.load();
  if (scenes.m_nScene != m_nScene) {
    const bool fromBattle = m_nScene == kSceneBattle;
    m_nScene = scenes.m_nScene;
    // A return from battle continues the same stage, so m_bClearNoted is kept and a clear already
    // reported is not reported again.
    if (m_nScene == kSceneMap && fromBattle) {
      WriteReport("play: frame %d: back on the stage map", frameNow);
    } else if (m_nScene == kSceneMap) {
      m_bClearNoted = false;
      WriteReport("play: frame %d: stage map \"%s\"", frameNow, ProjectStage().m_strName.c_str());
    } else {
      WriteReport("play: frame %d: %s", frameNow, SceneName(m_nScene));
    }
  }
  if (m_nScene != kSceneMap) return;
  auto* map = dynamic_cast<cMapScene*>(scenes.Scene(kSceneMap));
  if (!map) return;
  // A message up and waiting for the decide key, noted once as it comes up.
  EVENT_WINDOWS& windows = map->Windows();
  const MessageWindow* message = windows.MessageAt(windows.CurrentMessage);
  const bool waiting = message && message->m_nDuration == kUntilKey;
  if (waiting && !m_bMessageNoted) WriteReport("play: frame %d: message waiting for a key", frameNow);
  m_bMessageNoted = waiting;
  if (!m_bClearNoted && map->Phase() == cMapScene::kStageClear) {
    m_bClearNoted = true;
    WriteReport("play: frame %d: stage cleared \"%s\"", frameNow, ProjectStage().m_strName.c_str());
  }
}

bool ScriptedPlay::HasKeysAhead() const {
  const int now = m_nFrame.load();
  // Looking at the last change of a key is enough, as its changes are in frame order. A change at
  // the current frame no longer counts as ahead.
  for (const auto& key : m_Keys)
    if (!key.second.empty() && key.second.back().frame > now) return true;
  return false;
}

void ScriptedPlay::Install() {
  SetInputSource(this);
  // The callbacks capture this object, so it must stay alive until Uninstall has run.
  SetClockOverride([this] { return Now(); }, nullptr);
  SetFrameRestAllowed([this] { return !HasKeysAhead(); });
}

void ScriptedPlay::Uninstall() {
  SetFrameRestAllowed(nullptr);
  SetClockOverride(nullptr, nullptr);
  SetInputSource(nullptr);
}

namespace {

// A key script names keys frame by frame: far below 16 MiB for any play a test records.
constexpr std::uint64_t kKeyScriptBound = std::uint64_t{16} << 20;

}  // namespace

bool ReadKeyScriptFromEnvironment(KeyScript& script, bool& named, std::string& error) {
  // Emptied first, so an unset or empty variable returns true with no events and the caller tells
  // the cases apart by `named`.
  script = KeyScript();
  const char* path = std::getenv("DRAVENFOLD_KEY_SCRIPT");
  named = path != nullptr && *path != '\0';
  if (!named) return true;
  std::string text;
  const BoundedRead read = ReadHostFileBounded(path, kKeyScriptBound, text);
  if (read != BoundedRead::Read) {
    error = std::string("key script ") + path +
            (read == BoundedRead::TooLarge ? ": larger than a key script can be (over 16 MiB), not read" : ": cannot be read");
    return false;
  }
  std::string problem;
  if (!ParseKeyScript(text, script, problem)) {
    error = std::string("key script ") + path + ": " + problem;
    return false;
  }
  return true;
}
