#include "game/app/test_play_keys.h"

#include "game/core/THREAD_CLASS.h"
#include "game/core/editor_notice.h"
#include "game/scenes/SCENE_MANAGER.h"
#include "shared/boxes/message_box.h"

namespace {

constexpr const char* kCaption = "テストコマンド";

// The grant itself needs the party, which does not exist yet; outside the formation scene's
// first menu state the key only explains where it works.
void GrantAllSkills() {
  const cScene* formation = SceneManager().m_pReady;
  if (formation && formation->m_nState == 1) return;
  MesBox("テストプレイ用のF8キー（全てのスキルを入手＆習得）は、編成メニューでメインメニュー選択前の状態からのみ実行できます。",
         kCaption, MB_OK);
}

}  // namespace

bool HandleTestPlayKey(int virtualKey) {
  if (bTestPlayMode != 1) return false;
  if (virtualKey < VK_F1 || virtualKey > VK_F8) return false;
  if (SceneManager().m_nScene == kSceneTitle) return false;
  SuspendGameThreads();
  // F1 .. F4 change the party and F5 .. F7 the units of the stage map or the battle; those
  // keys act once the party and those scenes exist.
  if (virtualKey == VK_F8) GrantAllSkills();
  ResumeGameThreads();
  return true;
}
