#include "resources/stage_resources.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/menu_template.h"
#include "platform/ui/ui_types.h"

namespace {

// Both windows are a drawing area filling the client; the windows size it themselves.
const DlgTemplate kMainDialog{
    IDD_MAIN, "ドラベンフォルド2", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, 427, 320,
    {{kStaticClass, IDC_MAP_VIEW, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 427, 320}}};

const DlgTemplate kChipDialog{
    IDD_CHIP, "マップチップパレット", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 171, 400,
    {{kStaticClass, IDC_MAP_VIEW, "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 171, 400}}};

const MenuItemTemplate kSeparator{nullptr, 0, 0, {}};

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
       {"デフォルトステージの変更(&D)", ID_DEFAULT_STAGE, 0, {}}}},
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
     {"設定(&S)",
      0,
      0,
      {{"ステージの設定(&E)", ID_STAGE_SETTINGS, 0, {}},
       {"位置グループの設定(&P)", ID_GROUP_POSITIONS, 0, {}},
       kSeparator,
       {"データベース(&D)", ID_DATABASE, 0, {}},
       {"ワールドマップ(&W)", ID_WORLD_MAP, 0, {}},
       {"初期イベント(&E)", ID_INITIAL_EVENT, 0, {}}}},
     {"テストプレイ(&T)",
      0,
      0,
      {{"テストプレイ(T)\tF5 or Ctrl+T", ID_TEST_PLAY, 0, {}},
       {"テストプレイの設定(&E)", ID_TEST_PLAY_SETTINGS, 0, {}}}}}};

const MenuTemplate kContextMenu{IDR_MAIN_CONTEXT,
                                {{"イベント",
                                  0,
                                  0,
                                  {{"編集", ID_EVENT_EDIT, 0, {}},
                                   kSeparator,
                                   {"切り取り", ID_EVENT_CUT, 0, {}},
                                   {"コピー", ID_EVENT_COPY, 0, {}},
                                   {"貼り付け", ID_EVENT_PASTE, 0, {}},
                                   kSeparator,
                                   {"新規作成", ID_EVENT_NEW, 0, {}},
                                   {"削除", ID_EVENT_DELETE, 0, {}}}}}};

// The list keys (cut, copy, paste, new, insert, delete) are in the table for the palettes' lists;
// the main window itself does nothing with them.
const AccelTemplate kMainAccel{IDR_MAIN_ACCEL,
                               {{FVIRTKEY | FCONTROL, 'O', ID_STAGE_OPEN_KEY},
                                {FVIRTKEY | FCONTROL, 'S', ID_STAGE_SAVE_KEY},
                                {FVIRTKEY | FCONTROL, 'Z', ID_UNDO_KEY},
                                {FVIRTKEY | FCONTROL, 'Y', ID_REDO_KEY},
                                {FVIRTKEY | FCONTROL, 'T', ID_TEST_PLAY_KEY},
                                {FVIRTKEY | FCONTROL, 'X', 40030},
                                {FVIRTKEY | FCONTROL, 'C', 40031},
                                {FVIRTKEY | FCONTROL, 'V', 40032},
                                {FVIRTKEY | FCONTROL, 'N', 40033},
                                {FVIRTKEY | FCONTROL, 'I', 40082},
                                {FVIRTKEY, VK_DELETE, 40083}}};

}  // namespace

void RegisterStageResources() {
  RegisterDialogTemplate(&kMainDialog);
  RegisterDialogTemplate(&kChipDialog);
  RegisterMenuTemplate(&kMainMenu);
  RegisterMenuTemplate(&kContextMenu);
  RegisterAccelTemplate(&kMainAccel);
}
