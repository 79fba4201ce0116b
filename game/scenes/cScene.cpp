/*
 * Runs one frame of a scene: the key filters, Init once, then the handler that m_nState picks; a
 * text thrown by Init goes to a handler shared by the whole program, or to the log when none is
 * installed.
 */
#include "game/scenes/cScene.h"

#include "game/input/INPUT_CLASS.h"
#include "shared/log/report_log.h"

#include <mutex>

namespace {
std::mutex gHandlerLock;
std::function<void(const std::string&)> gErrorHandler;
}  // namespace

void SetSceneErrorHandler(std::function<void(const std::string&)> handler) {
  std::lock_guard<std::mutex> lock(gHandlerLock);
  gErrorHandler = std::move(handler);
}

void ReportSceneError(const std::string& text) {
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard<std::mutex> lock(gHandlerLock);
    // Copied under the lock and called after its release, so a handler may itself call
    // SetSceneErrorHandler without a deadlock.
    handler = gErrorHandler;
  }
  if (handler)
    handler(text);
  else
    WriteReport("%s", text.c_str());
}

void cScene::RunFrame(std::uint16_t buttonMask) {
  INPUT_CLASS& input = GameInput();
  input.RepeatDirections();
  input.TriggerButtons(buttonMask);
  if (m_nState == -1) {
    try {
      Init();
    } catch (const char* text) {
      ReportSceneError(text ? text : "");
    } catch (const std::string& text) {
      ReportSceneError(text);
    }
    m_nState = 0;
  }
  if (m_nState >= 0 && static_cast<std::size_t>(m_nState) < m_Handlers.size() && m_Handlers[static_cast<std::size_t>(m_nState)])
    m_Handlers[static_cast<std::size_t>(m_nState)]();
}
