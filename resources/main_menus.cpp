/*
 * Defines the main window's menu bar and its accelerator table and registers them. The menu takes
 * its last popup from the help menu's function. Registering the menus also registers the list
 * resources, and these in turn register the accelerator table, so one call to RegisterMainMenus
 * covers all of them.
 */
#include "resources/main_menus.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/menus.h"
#include "resources/check_dialogs.h"
#include "resources/help_menu.h"
#include "resources/list_commands.h"
#include "resources/stage_resources.h"

namespace {

// A separator has no text, no command and no children. It must stay above kMainMenu, because
// constants in one source file are initialised from top to bottom and the menu copies this one.
const MenuItemTemplate kSeparator{nullptr, 0, 0, {}};

// Popups carry id 0, since only their children send commands. The key names after a tab are
// display text; pressing the keys works through kMainAccel, so a change of key has to be made in
// both places.
const MenuTemplate kMainMenu{
    IDR_MAIN_MENU,
    {{"ファイル(&F)",
      0,
      0,
      {{"ステージの新規作成(&N)", ID_STAGE_NEW, 0, {}},
       {"ステージを開く(&O)\tCtrl+O", ID_STAGE_OPEN, 0, {}},
       {"ステージを閉じる(&C)", ID_STAGE_CLOSE, 0, {}},
       kSeparator,
       {"イベントパレットの上書き保存＆ステージの上書き保存(&S)\tCtrl+S", ID_STAGE_SAVE, 0, {}},
       {"イベントパレットの上書き保存＆ステージの新規保存(&A)", ID_STAGE_SAVE_AS, 0, {}},
       {"イベントパレットの上書き保存(&B)", ID_PALETTE_SAVE, 0, {}},
       kSeparator,
       {"デフォルトステージの変更(&D)", ID_DEFAULT_STAGE, 0, {}},
       kSeparator,
       {"ゲームの書き出し...", ID_GAME_EXPORT, 0, {}}}},
     {"編集(&E)",
      0,
      0,
      {{"元に戻す(&U)\tCtrl+Z", ID_UNDO, 0, {}},
       {"やり直し(&R)\tCtrl+Y", ID_REDO, 0, {}},
       kSeparator,
       {"全てのマップチップをクリア(&M)", ID_CLEAR_CHIPS, 0, {}},
       {"全ての敵をクリア(&C)", ID_CLEAR_ENEMIES, 0, {}},
       {"全てのイベントをクリア(&E)", ID_CLEAR_EVENTS, 0, {}}}},
     {"パレット(&P)",
      0,
      0,
      {{"マップチップ(&M)", ID_CHIP_PALETTE, 0, {}},
       {"敵キャラ(&C)", ID_ENEMY_PALETTE, 0, {}},
       {"イベント(&E)", ID_EVENT_PALETTE, 0, {}}}},
     {"ステージ(&S)",
      0,
      0,
      {{"ステージの設定(&E)", ID_STAGE_SETTINGS, 0, {}},
       {"位置グループの設定(&P)", ID_GROUP_POSITIONS, 0, {}}}},
     {"プロジェクト(&J)",
      0,
      0,
      {{"データベース(&D)", ID_DATABASE, 0, {}},
       {"ワールドマップ(&W)", ID_WORLD_MAP, 0, {}},
       {"初期イベント(&E)", ID_INITIAL_EVENT, 0, {}},
       kSeparator,
       {"プロジェクトの検査(&C)", ID_PROJECT_CHECK, 0, {}}}},
     {"テスト(&T)",
      0,
      0,
      {{"テストプレイ(T)\tF5 or Ctrl+T", ID_TEST_PLAY, 0, {}},
       {"テストプレイの設定(&E)", ID_TEST_PLAY_SETTINGS, 0, {}}}},
     HelpMenuTemplate()}};

// The stage, undo and test play keys send their own _KEY constants, not the ones used in the menu,
// so the window needs to handle both. Ctrl+T and F5 share one command. From Ctrl+X on the entries
// serve the lists: Delete sends clear (40083) here, where the record lists' own table sends delete
// (40034).
const AccelTemplate kMainAccel{IDR_MAIN_ACCEL,
                               {{FVIRTKEY | FCONTROL, 'O', ID_STAGE_OPEN_KEY},
                                {FVIRTKEY | FCONTROL, 'S', ID_STAGE_SAVE_KEY},
                                {FVIRTKEY | FCONTROL, 'Z', ID_UNDO_KEY},
                                {FVIRTKEY | FCONTROL, 'Y', ID_REDO_KEY},
                                {FVIRTKEY | FCONTROL, 'T', ID_TEST_PLAY_KEY},
                                {FVIRTKEY, VK_F5, ID_TEST_PLAY_KEY},
                                {FVIRTKEY | FCONTROL, 'X', ID_LIST_KEY_CUT},
                                {FVIRTKEY | FCONTROL, 'C', ID_LIST_KEY_COPY},
                                {FVIRTKEY | FCONTROL, 'V', ID_LIST_KEY_PASTE},
                                {FVIRTKEY | FCONTROL, 'N', IDM_KEY_NEW},
                                {FVIRTKEY | FCONTROL, 'I', ID_LIST_KEY_APPEND},
                                {FVIRTKEY, VK_DELETE, ID_LIST_KEY_CLEAR}}};

}  // namespace

// The accelerator table is not named here because RegisterListCommandResources registers it.
void RegisterMainMenus() {
  RegisterMenuTemplate(&kMainMenu);
  RegisterListCommandResources();
}

void RegisterMainAccelerators() { RegisterAccelTemplate(&kMainAccel); }
