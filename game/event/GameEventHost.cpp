/*
 * Passes the event engine's requests on to the game-wide input, scene manager, party and sound
 * functions, and the message and picture actions to the two objects it was built with. It keeps no
 * progress of its own: an action's step lives in the caller's actionStep.
 */
#include "game/event/GameEventHost.h"

#include "game/core/editor_notice.h"
#include "game/core/game_loop.h"
#include "game/input/INPUT_CLASS.h"
#include "game/render/renderer_device.h"
#include "game/rules/party/cParty.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "game/sound/sound_effects.h"
#include "game/windows/EVENT_WINDOWS.h"
#include "shared/boxes/message_box.h"

namespace {

constexpr int kSystemSoundCount = 17;
constexpr int kStageMusicSituation = 2;

}  // namespace

bool GameEventHost::IsActive() { return bActive != 0; }

void GameEventHost::WaitFrame() {
  PollFrameInput();
  INPUT_CLASS& input = GameInput();
  input.RepeatDirections();
  // 255 covers all eight buttons, so a held button counts only on the frame of its press. The
  // filters edit the polled record in place and must follow the poll.
  input.TriggerButtons(255);
}

void GameEventHost::DrawMapFrame() { m_WindowHost.DrawMapFrame(); }

void GameEventHost::Present() { D3DPresent(SceneManager().m_nFrameRate); }

int GameEventHost::FrameRate() const { return SceneManager().m_nFrameRate; }

int GameEventHost::ActMessage(const cEventAct& act, int& actionStep) {
  // The leading :: is needed: the member of the same name would otherwise hide the free function.
  return ::ActMessage(m_Windows, act, actionStep, m_WindowHost);
}

int GameEventHost::ActPicture(const cEventAct& act, int& actionStep) {
  return ::ActPicture(m_Windows, act, actionStep, m_WindowHost);
}

bool GameEventHost::IsTestPlay() const { return bTestPlayMode != 0; }

void GameEventHost::ShowError(const char* text) { ErrorBoxF("%s", text); }

void GameEventHost::PlayDatabaseSe(int number) {
  // 0 means no sound; sound 1 plays entry 18.
  if (number != 0) SendPlaySE(number + kSystemSoundCount);
}

void GameEventHost::RequestStageMusic() {
  const cParty& party = GameParty();
  // A music list too short to hold this situation gives number 0.
  int number = kStageMusicSituation < party.m_Bgm.count() ? party.m_Bgm[kStageMusicSituation] : 0;
  SceneManager().RequestBgm(number, 1, kStageMusicSituation);
}

void GameEventHost::PlaySoundEntry(int entry) {
  // A negative entry would turn into a huge unsigned value in the cast.
  if (entry >= 0) PlaySeRequest(static_cast<WPARAM>(entry));
}

void GameEventHost::RequestScene(int scene) { SceneManager().m_nNextScene = scene; }
