/*
 * Turns a set of field values into the bytes of a system record for a chosen data version. The
 * ByteStream methods append to one string and return the stream, so calls chain in the order the
 * bytes appear. SystemStream passes that stream through six block writers, which test the version
 * before fields that some versions lack. Nothing marks a field or block in the output: position
 * alone identifies a value, so the order of writes must not change. SystemFields supplies the
 * defaults.
 */
#include "tests/shared/records/system_stream.h"

#include <cstdint>
#include <cstring>

// Shifting an unsigned copy fixes the byte order whatever the host's: 258 becomes 02 01 00 00, and
// -1 becomes four FF bytes.
ByteStream& ByteStream::Int(int value) {
  std::uint32_t v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return *this;
}

// memcpy takes the bit pattern, where a cast to an integer would take the numeric value; 1.0 is
// 3FF0000000000000 and comes out as six 00 bytes, then F0 3F.
ByteStream& ByteStream::Double(double value) {
  std::uint64_t v;
  std::memcpy(&v, &value, sizeof v);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return *this;
}

ByteStream& ByteStream::Short(short value) {
  std::uint16_t v = static_cast<std::uint16_t>(value);
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
  return *this;
}

ByteStream& ByteStream::Char(char value) {
  bytes += value;
  return *this;
}

// The length counts bytes, not characters, plus one for the NUL: "ab" writes 3, then 61 62 00.
ByteStream& ByteStream::Str(const std::string& text) {
  Int(static_cast<int>(text.size()) + 1);
  if (!text.empty()) {
    bytes += text;
    bytes += '\0';
  }
  return *this;
}

ByteStream& ByteStream::Raw(const std::string& raw) {
  bytes += raw;
  return *this;
}

// Terms are stored by position without a key, so repeated texts stay as separate entries; dropping
// one would shift those after it.
const std::vector<std::string> kExpectedTerms = {
    "威力", "命中率", "必殺率", "ダメージ", "行動回数", "ストック", "リザーブ", "セーブデータ",
    "Ｃキー：リスト切替", "Ｖキー：メインスキルへ", "Ｖキー：リザーブスキルへ",
    "ＡＳキー：キャラ切替", "Ｆキー：位置交換", "コ", "完全に復元させないと忘れられません！",
    "このスキルは忘れられません！", "ストックが一杯です！", "セーブする", "やっぱりやめる",
    "終了する", "やっぱりやめる", "コ持っています", "いくつ？", "在庫", "ランダム",
    "同キャラ対戦はできません！", "勝目！", "の勝利！", "Ｖキー：戦闘終了", "ステージに挑む",
    "やっぱりやめる", "リーダーがいません！", "ターン目", "■勝利条件", "■敗北条件", "■その他",
    "Ｚキー：ターゲットや目的地を表示", "開始する", "やっぱりやめる", "引き返す", "やっぱりやめる",
    "終了する", "やっぱりやめる", "リトライする", "やっぱりやめる", "クリアする", "やっぱりやめる",
    "何ターン目にする？", "終了する", "やっぱりやめる", "移動コスト", "移動不可", "を倒した！",
    "は死んでしまった……", "新しいスキルを覚えた！"};

// The position of a menu also selects its entry in kMenuSince, so a menu inserted here needs its
// version inserted there at the same index.
const std::vector<std::vector<std::string>> kExpectedMenus = {
    {"初めから", "続きから", "オプション", "ゲーム終了"},
    {"BGM", "SE", "戻る"},
    {"ステータス", "ストック", "ショップ", "リーダー", "スカウト", "復活", "放出", "セーブ", "移動",
     "トレーニング", "コンフィグ", "ヘルプ", "ゲーム終了"},
    {"スキル", "雇う", "戻る"},
    {"スキル", "復活させる", "戻る"},
    {"放出する", "戻る"},
    {"難易度", "ウィンドウの色", "ウィンドウの明るさ", "ウィンドウの透過", "戻る"},
    {"買う", "売る", "出る"},
    {"戦闘開始", "エントリー１", "エントリー２", "地形", "必要勝利数", "トレーニング終了"},
    {"味方", "敵", "スキル", "戻る"},
    {"エントリー", "スキル", "戻る"},
    {"配置", "位置変更", "取り消し", "マップ", "ルール", "攻略開始", "引き返す"},
    {"特殊", "戦闘", "待機", "装備", "スキル", "ストック"},
    {"サーチ", "ルール", "ストック", "ターン終了"},
    {"このステージをリトライ", "このステージをクリア", "ターンスキップ", "コモン変数の確認",
     "ゲーム終了"},
    {"攻撃", "スキル", "クイック", "ストック"},
};

// Copies both tables, so they must be initialised first: a SystemFields at namespace scope in
// another source file could be built before them.
SystemFields::SystemFields() : m_Terms(kExpectedTerms) {
  const char* names[] = {"HP", "SP", "攻撃", "守備", "魔力", "抵抗", "技能", "反応", "敏捷",
                         "LV", "EX", "移動力"};
  const int maxima[] = {999, 999, 999, 999, 999, 999, 999, 999, 999, 99, 99, 8};
  const int digits[] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1};
  // The arrays run in parallel; index 11 gives {"移動力", 1, 1, 8}: shown, one digit, maximum 8.
  for (int i = 0; i < 12; ++i) m_ParamInfo.push_back({names[i], 1, digits[i], maxima[i]});
  for (const auto& texts : kExpectedMenus) {
    std::vector<CmdFields> menu;
    for (const auto& text : texts) menu.push_back({text, 1});
    menus.push_back(menu);
  }
  m_Ini = {{0, "WindowMode", 2, ""}, {0, "Color", 0, ""}, {0, "VSync", 2, ""},
           {0, "FrameRate", 60, ""}, {0, "ShowFps", 2, ""}, {0, "", 0, ""}};
}

namespace {

// m_nSenseStep lies between two groups gated at 70, so their tests cannot be merged. The block
// takes 160 bytes below 70, 184 from 70 and 188 from 122.
void Growth(ByteStream& s, const SystemFields& f, int v) {
  s.Int(f.m_bMoveAIToTargetCell).Int(f.m_nRandomGrowthMin).Int(f.m_nRandomGrowthMax);
  s.Double(f.m_dRandomGrowthPerScout).Int(f.m_bRandomGrowthCapped);
  s.Int(f.m_nRandomSenseMin).Int(f.m_nRandomSenseMax).Double(f.m_dRandomSensePerScout);
  s.Int(f.m_bRandomSenseCapped).Int(f.m_bScout).Int(f.m_nScoutVariable);
  if (v >= 70) s.Int(f.m_nGrowthTimingMin).Int(f.m_nGrowthTimingMax).Int(f.m_nGrowthStep);
  if (v >= 122) s.Int(f.m_nSenseStep);
  if (v >= 70) s.Int(f.m_bRandomChange).Int(f.m_nRandomChangeAmount).Int(f.m_nRandomChangeCount);
  for (double d : f.m_dParamRate) s.Double(d);
  for (int n : f.m_nEnemyCorrection) s.Int(n);
}

void Money(ByteStream& s, const SystemFields& f, int v) {
  s.Int(f.m_nExpBase).Double(f.m_dExpPerLevel);
  if (v >= 89) s.Double(f.m_dExpPerDifficulty);
  s.Double(f.m_dExpFinishRate);
  if (v >= 33) s.Int(f.m_nExpMin).Int(f.m_nExpMax);
  s.Int(f.m_bActAgainAfterKill).Int(f.m_bAutoTurnEnd).Int(f.m_nMoneyVariable);
  s.Int(f.m_nHireCostVariable).Int(f.m_nHireCost).Int(f.m_nHireCostPerLevel);
  s.Int(f.m_bReviveAfterStage).Int(f.m_nReviveCostVariable).Int(f.m_nReviveCost);
  s.Int(f.m_nReviveCostPerLevel);
  s.Int(f.m_nReleaseVariable).Int(f.m_nReleasePrice).Int(f.m_nReleasePricePerLevel);
  s.Int(f.m_nSkillSellPercent);
}

void Battle(ByteStream& s, const SystemFields& f, int v) {
  s.Int(f.m_nBattleMode);
  if (v >= 101) s.Int(f.m_nTurnMode);
  s.Int(f.m_nBattleTime).Int(f.m_nInitialAction[0]).Int(f.m_nInitialAction[1]);
  s.Int(f.m_nAgilityPercent[0]).Int(f.m_nAgilityPercent[1]);
  s.Int(f.m_bDefenderWaits).Int(f.m_nAgilityBase);
  // Version 101 adds fields in two places: m_nTurnMode right after m_nBattleMode, and these seven
  // ints here, each pair with index 0 first.
  if (v >= 101) {
    s.Int(f.m_nActionOrderType).Int(f.m_nBaseActions[0]).Int(f.m_nBaseActions[1]);
    s.Int(f.m_nAgilityPerAction[0]).Int(f.m_nAgilityPerAction[1]);
    s.Int(f.m_nMaxActions[0]).Int(f.m_nMaxActions[1]);
  }
  s.Double(f.m_dRefActions[0]).Double(f.m_dRefActions[1]);
  if (v >= 123) s.Int(f.m_bShowActionOrder);
  s.Double(f.m_dHitFactor).Double(f.m_dCriticalFactor).Double(f.m_dAttackFactor);
  s.Double(f.m_dDefenceFactor);
  s.Int(f.m_nDamageMinPercent).Int(f.m_nDamageMaxPercent).Int(f.m_nBattleHealPercent);
  s.Int(f.m_bNoCostOnMiss);
  if (v >= 81) s.Int(f.m_bGuardNoEvade);
  if (v >= 9) s.Int(f.m_nDamageLimit);
}

void Looks(ByteStream& s, const SystemFields& f, int v) {
  s.Int(f.m_nDifficultyVariable).Int(f.m_nDifficultyInitial).Int(f.m_bDifficultyPercent);
  for (int n : f.m_nDifficultyGain) s.Int(n);
  if (v >= 104) s.Int(f.m_nReserved);
  // Three single bytes without padding leave what follows at odd offsets; from 85 the shorts bring
  // the run to 9 bytes, still odd.
  s.Char(f.m_byTransparentR).Char(f.m_byTransparentG).Char(f.m_byTransparentB);
  if (v >= 85) s.Short(f.m_nWindowColor).Short(f.m_nWindowBrightness).Short(f.m_nWindowAlpha);
  s.Str(f.m_strGameName);
}

void Sound(ByteStream& s, const SystemFields& f, int v) {
  s.Int(static_cast<int>(f.m_SoundFiles.size()));
  for (const auto& name : f.m_SoundFiles) s.Str(name);
  s.Int(static_cast<int>(f.m_Bgm.size()));
  for (int n : f.m_Bgm) s.Int(n);
  if (v >= 23) {
    s.Int(static_cast<int>(f.m_BgmLoop.size()));
    for (unsigned char b : f.m_BgmLoop) s.Char(static_cast<char>(b));
  }
  if (v >= 10) s.Int(f.m_bShowForecast);
  if (v >= 125) {
    s.Int(static_cast<int>(f.m_ShowForecastItems.size()));
    for (int n : f.m_ShowForecastItems) s.Int(n);
  }
  // The upper limit matters too: 123 writes this word, 124 writes neither it nor the list above,
  // and 125 writes the list alone.
  if (v >= 90 && v <= 123) s.Int(f.dropped);
  if (v >= 119) s.Int(f.m_bTwoSkillLists);
  if (v >= 91) s.Int(f.m_nFont).Int(f.m_bEvenCharSpacing);
}

void Menu(ByteStream& s, const std::vector<CmdFields>& menu) {
  s.Int(static_cast<int>(menu.size()));
  for (const auto& cmd : menu) s.Str(cmd.text).Int(cmd.show);
}

// Data version from which each of the sixteen menus is stored.
const int kMenuSince[16] = {11, 11, 0, 12, 12, 12, 63, 11, 11, 11, 11, 0, 0, 0, 43, 0};

void Lists(ByteStream& s, const SystemFields& f, int v) {
  s.Int(static_cast<int>(f.m_Terms.size()));
  for (const auto& term : f.m_Terms) s.Str(term);
  // At version 8 a parameter is name, show and digits; the maximum follows from 9. Below 8 not
  // even the count is written.
  if (v >= 8) {
    s.Int(static_cast<int>(f.m_ParamInfo.size()));
    for (const auto& p : f.m_ParamInfo) {
      s.Str(p.name).Int(p.show).Int(p.digits);
      if (v > 8) s.Int(p.max);
    }
  }
  if (v >= 11) s.Int(f.m_bShowGameModeImage);
  // A menu the version lacks leaves no trace, not even a zero count: version 10 gets menus 2, 11,
  // 12, 13 and 15, version 12 all but 6 and 14. The index is unchecked, so `f.menus` must hold at
  // least sixteen lists.
  for (int i = 0; i < 16; ++i)
    if (v >= kMenuSince[i]) Menu(s, f.menus[i]);
  s.Int(static_cast<int>(f.elemNames.size()));
  // The count comes from elemNames alone, so elemReserved must be at least as long.
  for (std::size_t i = 0; i < f.elemNames.size(); ++i) s.Int(f.elemReserved[i]).Str(f.elemNames[i]);
  s.Int(static_cast<int>(f.m_UnusedCateg.size()));
  for (const auto& c : f.m_UnusedCateg) {
    s.Int(c.symbol).Str(c.name);
    if (v >= 70) s.Double(c.rate);
  }
  if (v >= 64) {
    s.Int(static_cast<int>(f.m_UnusedBack.size()));
    for (const auto& b : f.m_UnusedBack) s.Int(b.value).Double(b.value1).Double(b.value2);
  }
  if (v >= 66) s.Int(f.m_nReadyBack);
  s.Int(static_cast<int>(f.m_Ini.size()));
  for (const auto& e : f.m_Ini) s.Int(e.reserved).Str(e.key).Int(e.value).Str(e.reserved2);
}

}  // namespace

std::string SystemStream(const SystemFields& fields, int version) {
  ByteStream s;
  Growth(s, fields, version);
  Money(s, fields, version);
  Battle(s, fields, version);
  Looks(s, fields, version);
  Sound(s, fields, version);
  Lists(s, fields, version);
  return s.bytes;
}

// The version word stands in front of the gated layout: for 240 the result starts F0 00 00 00,
// followed by what SystemStream gives for 240.
std::string SystemFile(const SystemFields& fields, int version) {
  ByteStream s;
  s.Int(version);
  return s.bytes + SystemStream(fields, version);
}
