#include "resources/main_menus.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/menus.h"
#include "resources/list_commands.h"

namespace {

const MenuItemTemplate kSeparator{nullptr, 0, 0, {}};

const MenuTemplate kMainMenu{
    IDR_MAIN_MENU,
    {{"ファイル(&F)",
      0,
      0,
      {{"ステージの新規作成(&N)", IDM_NEW_STAGE, 0, {}},
       {"ステージを開く(&O)\tCtrl+O", IDM_OPEN_STAGE, 0, {}},
       {"ステージを閉じる(&C)", IDM_CLOSE_STAGE, 0, {}},
       kSeparator,
       {"イベントパレットの上書き保存＆ステージの上書き保存(&S)\tCtrl+S", IDM_SAVE_STAGE, 0, {}},
       {"イベントパレットの上書き保存＆ステージの新規保存(&A)", IDM_SAVE_STAGE_AS, 0, {}},
       {"イベントパレットの上書き保存(&B)", IDM_SAVE_EVENT_PALETTE, 0, {}},
       kSeparator,
       {"デフォルトステージの変更(&D)", IDM_DEFAULT_STAGE, 0, {}}}},
     {"編集(&E)",
      0,
      0,
      {{"元に戻す(&U)\tCtrl+Z", IDM_UNDO, 0, {}},
       {"やり直し(&R)\tCtrl+Y", IDM_REDO, 0, {}},
       kSeparator,
       {"全てのマップチップをクリア(&M)", IDM_CLEAR_CHIPS, 0, {}},
       {"全ての敵をクリア(&C)", IDM_CLEAR_ENEMIES, 0, {}},
       {"全てのイベントをクリア(&E)", IDM_CLEAR_EVENTS, 0, {}}}},
     {"パレット(&P)",
      0,
      0,
      {{"マップチップ(&M)", IDM_CHIP_PALETTE, 0, {}},
       {"敵キャラ(&C)", IDM_ENEMY_PALETTE, 0, {}},
       {"イベント(&E)", IDM_EVENT_PALETTE, 0, {}}}},
     {"ステージ(&S)",
      0,
      0,
      {{"ステージの設定(&E)", IDM_STAGE_SETTINGS, 0, {}},
       {"位置グループの設定(&P)", IDM_POSITION_GROUPS, 0, {}}}},
     {"プロジェクト(&J)",
      0,
      0,
      {{"データベース(&D)", IDM_DATABASE, 0, {}},
       {"ワールドマップ(&W)", IDM_WORLD_MAP, 0, {}},
       {"初期イベント(&E)", IDM_INITIAL_EVENT, 0, {}}}},
     {"テスト(&T)",
      0,
      0,
      {{"テストプレイ(T)\tF5 or Ctrl+T", IDM_TEST_PLAY, 0, {}},
       {"テストプレイの設定(&E)", IDM_TEST_PLAY_SETTINGS, 0, {}}}}}};

const AccelTemplate kMainAccel{IDR_MAIN_ACCEL,
                               {{FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(IDM_OPEN_STAGE_KEY)},
                                {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(IDM_SAVE_STAGE_KEY)},
                                {FVIRTKEY | FCONTROL, 'Z', static_cast<WORD>(IDM_UNDO_KEY)},
                                {FVIRTKEY | FCONTROL, 'Y', static_cast<WORD>(IDM_REDO_KEY)},
                                {FVIRTKEY | FCONTROL, 'T', static_cast<WORD>(IDM_TEST_PLAY_KEY)},
                                {FVIRTKEY, VK_F5, static_cast<WORD>(IDM_TEST_PLAY_KEY)},
                                {FVIRTKEY | FCONTROL, 'X', static_cast<WORD>(IDM_KEY_CUT)},
                                {FVIRTKEY | FCONTROL, 'C', static_cast<WORD>(IDM_KEY_COPY)},
                                {FVIRTKEY | FCONTROL, 'V', static_cast<WORD>(IDM_KEY_PASTE)},
                                {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(IDM_KEY_NEW)},
                                {FVIRTKEY | FCONTROL, 'I', static_cast<WORD>(IDM_KEY_INSERT)},
                                {FVIRTKEY, VK_DELETE, static_cast<WORD>(IDM_KEY_DELETE)}}};

}  // namespace

void RegisterMainMenus() {
  RegisterMenuTemplate(&kMainMenu);
  RegisterListCommandResources();
}

void RegisterMainAccelerators() { RegisterAccelTemplate(&kMainAccel); }
