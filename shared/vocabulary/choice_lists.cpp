/*
 * Defines the texts behind the indices that records store; nothing here runs. The header must be
 * included: const arrays are local to their file by default, and its extern declarations make
 * these visible elsewhere. Each size counts the closing empty entry and has to agree with the
 * header. A size too large would leave null pointers behind the terminator, which ChoiceText would
 * return although ChoiceCount stops before them.
 */
#include "shared/vocabulary/choice_lists.h"

// Event and page vocabulary.
const char* const TriggerTimingNames[24] = {
    "味方のターン開始後(B-1)",
    "味方のターン終了前(C-1)",
    "味方の行動終了後(D-1)",
    "味方の特殊コマンド使用後(E-1)",
    "敵のターン開始後(B-1)",
    "敵のターン終了前(C-1)",
    "敵の行動終了後(D-1)",
    "味方または敵のターン開始後(B-2)",
    "味方または敵のターン終了前(C-2)",
    "味方または敵の行動終了後(D-2)",
    "戦闘開始前(F-1)",
    "戦闘終了後(G-1)",
    "戦闘で味方が勝利した後(G-4)",
    "戦闘で味方が敗北した後(G-4)",
    "戦闘でリーダーが敗北した後(G-3)",
    "所持者の行動終了後(D-3)",
    "所持者の特殊コマンド使用後(E-2)",
    "所持者の戦闘開始前(F-2)",
    "所持者の戦闘終了後(G-2)",
    "所持者の戦闘で味方が勝利した後(G-5)",
    "所持者の戦闘で味方が敗北した後(G-5)",
    "ステージ開始前(A)",
    "ステージクリア前(H)",
    "",
};
const char* const EventAreaNames[5] = {
    "条件なし",
    "マップ全範囲内",
    "このイベントの位置",
    "位置グループ内",
    "",
};
const char* const EventTargetNames[7] = {
    "キャラ",
    "味方",
    "敵",
    "行動中のキャラ",
    "リーダー",
    "所持者",
    "",
};
const char* const PresenceCondNames[3] = {
    "いるなら",
    "いないなら",
    "",
};
const char* const ComparisonNames[9] = {
    "である",
    "でない",
    "以上",
    "以下",
    "より上",
    "より下",
    "の倍数である",
    "の倍数でない",
    "",
};
const char* const OperatorNames[8] = {
    "＝",
    "＋",
    "－",
    "×",
    "÷",
    "÷ X の余り",
    "X ％",
    "",
};
const char* const VariableKindNames[3] = {
    "コモン変数",
    "イベント変数",
    "",
};
const char* const StatusOwnerNames[2] = {
    "キャラ",
    "",
};
const char* const StatusLeftNames[3] = {
    "ステータス",
    "変数",
    "",
};
// ステータス and 変数 are 2 and 3 here but 0 and 1 in StatusLeftNames, so an index of one list must not
// be used in the other.
const char* const OperandKindNames[5] = {
    "定数",
    "乱数",
    "ステータス",
    "変数",
    "",
};
// The first nine follow 3 * row + column, with rows middle, bottom, top and columns centre, left,
// right: 左上 is 3 * 2 + 1 = 7. The two coordinate choices follow at 9 and 10.
const char* const MessageAnchorNames[12] = {
    "中心",
    "左",
    "右",
    "下",
    "左下",
    "右下",
    "上",
    "左上",
    "右上",
    "画面座標で指定",
    "ステージ座標で指定",
    "",
};
const char* const MessageDurationNames[4] = {
    "進行キーが押されるまで表示",
    "ステージ終了まで表示",
    "時間で指定",
    "",
};
const char* const MessageSizeNames[3] = {
    "テキストに合わせる",
    "固定　※縦は4行",
    "",
};
// Unlike the anchors, this list starts with the upper row and has no centre: 6 is left here but
// top in MessageAnchorNames.
const char* const FacePositionNames[10] = {
    "メッセージの上",
    "メッセージの左上",
    "メッセージの右上",
    "メッセージの下",
    "メッセージの左下",
    "メッセージの右下",
    "メッセージの左",
    "メッセージの右",
    "座標で指定",
    "",
};
// References, not copies: an entry added to the message list appears for pictures too, and the
// array size stays in the type, as ChoiceCount needs.
const char* const (&PictureAnchorNames)[12] = MessageAnchorNames;
const char* const (&PictureDurationNames)[4] = MessageDurationNames;
const char* const CursorTargetNames[5] = {
    "このイベント",
    "リーダー",
    "位置グループで指定",
    "座標で指定",
    "",
};
const char* const WarpTargetNames[3] = {
    "イベント発生条件の対象",
    "リーダー",
    "",
};
// Without the 条件なし of EventAreaNames the shared texts move: マップ全範囲内 is 0 here and 1 there, 位置グループ内
// is 6 here and 3 there.
const char* const ChipAreaNames[8] = {
    "マップ全範囲内",
    "このイベントの位置",
    "このイベントの上",
    "このイベントの下",
    "このイベントの左",
    "このイベントの右",
    "位置グループ内",
    "",
};
const char* const ChipScopeNames[3] = {
    "全て",
    "一部",
    "",
};
const char* const RandomSkillModeNames[3] = {
    "ストックを獲得",
    "在庫を増加",
    "",
};
const char* const SceneNames[6] = {
    "タイトル",
    "ワールドマップ",
    "ステージ",
    "戦闘",
    "オプション",
    "",
};

// Stage, world-map and test-play vocabulary.
const char* const EndCondTargetNames[6] = {
    "なし",
    "リーダー",
    "敵(IDで指定)",
    "位置グループ",
    "座標",
    "",
};
const char* const WorldEventKindNames[4] = {
    "ステージ",
    "道",
    "壁",
    "",
};
const char* const AfterClearNames[4] = {
    "しない",
    "2周目へ突入",
    "ゲーム終了",
    "",
};
// In this list and the next two, entry 0 says that test play changes nothing; keep it first in all
// three.
const char* const TestSkillModeNames[4] = {
    "テストプレイでも変わらない",
    "覚える可能性のあるスキルを全て習得",
    "ランダムスキル習得を無効化",
    "",
};
const char* const TestSkillLevelNames[5] = {
    "テストプレイでも変わらない",
    "習得レベル最小値と最大値の中間で習得（センスも影響）",
    "習得レベル最小値で習得（センスも影響）",
    "習得レベル最大値で習得（センスも影響）",
    "",
};
const char* const TestTrainingNames[4] = {
    "テストプレイでも変わらない",
    "トレーニングできる",
    "全ての敵と闘える",
    "",
};
const char* const MoveAIActionNames[4] = {
    "待機",
    "戦闘",
    "回復",
    "",
};
const char* const MoveAIRangeNames[4] = {
    "マップ全範囲内",
    "行動範囲内",
    "自分＋隣4マス内",
    "",
};
// Allies fill 0 to 6, enemies 7 and 8, then come self and destination; a text inserted among the
// allies would shift the meaning of the later stored indices.
const char* const MoveAITargetNames[12] = {
    "最も近い味方",
    "最も効果的な味方（物理攻撃計算）",
    "最も効果的な味方（魔法攻撃計算）",
    "最も効果的な味方（物理と魔法）",
    "最もHPが低い味方",
    "リーダーの味方",
    "味方の誰か（ランダム）",
    "最も近い敵",
    "最も弱っている敵",
    "自分自身",
    "最も近い目的地",
    "",
};
const char* const MoveAIStatusNames[3] = {
    "HP",
    "SP",
    "",
};
const char* const CondJoinNames[3] = {
    "全ての条件が真なら成立",
    "1つ以上の条件が真なら成立",
    "",
};

// Database vocabulary.
const char* const InflEffectNames[4] = {
    "命中率",
    "必殺率",
    "ダメージ",
    "",
};
const char* const BackDisplayNames[4] = {
    "マップチップを並べる ※戦闘背景にのみ有効",
    "画像で指定",
    "色で指定",
    "",
};
const char* const LandEffectNames[3] = {
    "なし",
    "戦闘時間の修正(%)",
    "",
};
const char* const BattleAIActionNames[4] = {
    "攻撃",
    "スキル",
    "クイック",
    "",
};
const char* const BattleAISubjectNames[3] = {
    "自分",
    "相手",
    "",
};
const char* const StatusConditionNames[16] = {
    "HP",
    "SP",
    "攻撃",
    "守備",
    "魔力",
    "抵抗",
    "技能",
    "反応",
    "敏捷",
    "クラス",
    "レベル",
    "ターン",
    "残りターン数",
    "時間",
    "地形",
    "",
};
const char* const EnemyTrainingNames[4] = {
    "倒すと闘える",
    "最初から闘える",
    "闘えない",
    "",
};
const char* const SkillCostNames[3] = {
    "SPを消費",
    "回数を制限",
    "",
};
// The last two are marked unusable but still count as offered: ChoiceCount answers 9, since only
// an empty text ends the list.
const char* const SkillKindNames[10] = {
    "物理攻撃",
    "魔法攻撃",
    "回復",
    "ダメージ軽減",
    "時間",
    "補助",
    "地形",
    "武器（使用不可）",
    "防具（使用不可）",
    "",
};
// 自分 and 相手 have the same indices as in BattleAISubjectNames, but 時間 and 地形 are 2 and 3 here
// against 4 and 6 in SkillKindNames.
const char* const SkillTargetNames[5] = {
    "自分",
    "相手",
    "時間",
    "地形",
    "",
};
const char* const SkillNoneChoice[2] = {
    "なし",
    "",
};
const char* const SlotLimitNames[4] = {
    "スロット数とカテゴリーの制限有り",
    "スロット数とカテゴリーの制限無し",
    "スロットなし",
    "",
};
const char* const BattleCommandModeNames[3] = {
    "マニュアル（戦闘で戦闘コマンドを選択）",
    "オート（マップで戦闘コマンドを選択）",
    "",
};
const char* const BattleTimeModeNames[3] = {
    "タイム（戦闘時間を定める）",
    "シンプル（行動回数を定める） ※戦闘中の敏捷の変化や時間スキルに対応不可",
    "",
};
const char* const TurnOrderNames[3] = {
    "交互",
    "連続",
    "",
};
