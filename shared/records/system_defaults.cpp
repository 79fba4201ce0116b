/*
 * Holds the built-in texts of the system record and writes them into a record on request. Each
 * menu has a null-ended array of texts, and kSystemMenus ties that array to the cSystem member it
 * fills. SetDefaultMenus() walks this table and passes each pair to SetMenuTexts(), while the
 * terms are copied from one flat array. Position is what identifies an entry, so texts may be
 * reworded but not moved.
 */
#include "shared/records/system_defaults.h"

#include "shared/records/cCmd.h"
#include "shared/records/cSystem.h"

// Equal texts are separate entries: places 18 and 20 both read やっぱりやめる but answer different
// questions, so they must not be merged. The array needs exactly kSystemTermCount texts. One too
// many does not compile; one too few leaves a null at the end, from which SetDefaultTerms() cannot
// build a string.
const char* const kDefaultSystemTerms[kSystemTermCount] = {
    "威力", "命中率", "必殺率", "ダメージ", "行動回数",
    "ストック", "リザーブ", "セーブデータ",
    "Ｃキー：リスト切替", "Ｖキー：メインスキルへ", "Ｖキー：リザーブスキルへ", "ＡＳキー：キャラ切替",
    "Ｆキー：位置交換", "コ",
    "完全に復元させないと忘れられません！", "このスキルは忘れられません！", "ストックが一杯です！",
    "セーブする", "やっぱりやめる", "終了する", "やっぱりやめる",
    "コ持っています", "いくつ？", "在庫",
    "ランダム", "同キャラ対戦はできません！",
    "勝目！", "の勝利！", "Ｖキー：戦闘終了",
    "ステージに挑む", "やっぱりやめる", "リーダーがいません！",
    "ターン目", "■勝利条件", "■敗北条件", "■その他", "Ｚキー：ターゲットや目的地を表示",
    "開始する", "やっぱりやめる", "引き返す", "やっぱりやめる", "終了する", "やっぱりやめる",
    "リトライする", "やっぱりやめる", "クリアする", "やっぱりやめる", "何ターン目にする？",
    "終了する", "やっぱりやめる",
    "移動コスト", "移動不可",
    "を倒した！", "は死んでしまった……", "新しいスキルを覚えた！",
};

const char* const kSystemSoundNames[kSystemSoundCount] = {
    "カーソル移動", "決定", "キャンセル", "エラー", "メニュー", "キャラ・リスト等の切替",
    "スキルの入替・習得", "スキルの装備", "スキルの売買", "雇う", "復活", "放出", "セーブ",
    "メッセージ進行", "ダメージ", "ダメージ（必殺時）", "回復", "ステージクリア",
};

// Follows the order of SystemBgmSlot, so kBgmBattle, which is 3, finds 戦闘.
const char* const kSystemBgmNames[kSystemBgmCount] = {
    "タイトル", "ワールドマップ", "ステージ", "戦闘", "オプション",
};

namespace {

// The closing nullptr is the only mark of the end, since the table keeps a bare pointer without a
// length. These five elements therefore make four commands; without the null SetMenuTexts() would
// read past the array.
const char* const kTitle[] = {"初めから", "続きから", "オプション", "ゲーム終了", nullptr};
const char* const kOption[] = {"BGM", "SE", "戻る", nullptr};
const char* const kReady[] = {"ステータス", "ストック", "ショップ", "リーダー", "スカウト",
                              "復活", "放出", "セーブ", "移動", "トレーニング",
                              "コンフィグ", "ヘルプ", "ゲーム終了", nullptr};
const char* const kScout[] = {"スキル", "雇う", "戻る", nullptr};
const char* const kRevive[] = {"スキル", "復活させる", "戻る", nullptr};
const char* const kRelease[] = {"放出する", "戻る", nullptr};
const char* const kConfig[] = {"難易度", "ウィンドウの色", "ウィンドウの明るさ",
                               "ウィンドウの透過", "戻る", nullptr};
const char* const kShop[] = {"買う", "売る", "出る", nullptr};
const char* const kTraining[] = {"戦闘開始", "エントリー１", "エントリー２", "地形",
                                 "必要勝利数", "トレーニング終了", nullptr};
const char* const kTrainingSide[] = {"味方", "敵", "スキル", "戻る", nullptr};
const char* const kTrainingChara[] = {"エントリー", "スキル", "戻る", nullptr};
const char* const kPrepare[] = {"配置", "位置変更", "取り消し", "マップ", "ルール", "攻略開始",
                                "引き返す", nullptr};
const char* const kUnit[] = {"特殊", "戦闘", "待機", "装備", "スキル", "ストック", nullptr};
const char* const kMap[] = {"サーチ", "ルール", "ストック", "ターン終了", nullptr};
const char* const kTest[] = {"このステージをリトライ", "このステージをクリア", "ターンスキップ",
                             "コモン変数の確認", "ゲーム終了", nullptr};
const char* const kBattle[] = {"攻撃", "スキル", "クイック", "ストック", nullptr};

}  // namespace

// A new menu needs a row here and a higher kSystemMenuCount. Raising the count alone would leave a
// row with null pointers, which SetDefaultMenus() would then follow.
const SystemMenuInfo kSystemMenus[kSystemMenuCount] = {
    {&cSystem::m_TitleMenu, "タイトルメニュー", kTitle},
    {&cSystem::m_OptionMenu, "オプションメニュー", kOption},
    {&cSystem::m_ReadyMenu, "編成メニュー", kReady},
    {&cSystem::m_ScoutMenu, "「スカウト」", kScout},
    {&cSystem::m_ReviveMenu, "「復活」", kRevive},
    {&cSystem::m_ReleaseMenu, "「放出」", kRelease},
    {&cSystem::m_ConfigMenu, "「コンフィグ」", kConfig},
    {&cSystem::m_ShopMenu, "「ショップ」", kShop},
    {&cSystem::m_TrainingMenu, "トレーニングメニュー", kTraining},
    {&cSystem::m_TrainingSideMenu, "「エントリー１」または「エントリー２」", kTrainingSide},
    {&cSystem::m_TrainingCharaMenu, "「味方」または「敵」", kTrainingChara},
    {&cSystem::m_PrepareMenu, "ステージ開始前の準備メニュー", kPrepare},
    {&cSystem::m_UnitMenu, "マップのキャラメニュー", kUnit},
    {&cSystem::m_MapMenu, "マップの全体メニュー(Zキーで呼び出すメニュー)", kMap},
    {&cSystem::m_TestMenu, "マップのテストメニュー（Aキーで呼び出すメニュー）", kTest},
    {&cSystem::m_BattleMenu, "マニュアル戦闘のキャラメニュー", kBattle},
};

void SetDefaultTerms(VECTOR_CLASS<std::string>& terms) {
  terms.assign(kDefaultSystemTerms, kDefaultSystemTerms + kSystemTermCount);
}

void SetMenuTexts(VECTOR_CLASS<cCmd>& menu, const char* const* texts) {
  // Earlier commands go completely, along with any settings they carried.
  menu.clear();
  for (; *texts; ++texts) {
    // Built anew on each pass, so apart from its text a command has the defaults of cCmd.
    cCmd command;
    command.m_strText = *texts;
    menu.push_back(command);
  }
}

void SetDefaultMenus(cSystem& system) {
  // The member pointer picks the list out of the record passed in, so one table serves any
  // cSystem.
  for (const SystemMenuInfo& info : kSystemMenus) SetMenuTexts(system.*(info.menu), info.texts);
}
