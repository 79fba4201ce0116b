/*
 * Fills the records of a small game project in memory: system settings, media lists, terrain,
 * palettes, events and name lists. Some builders fill a record passed in by reference, others
 * return a new list. An entry's position in its list is the number other records use for it, so
 * the order in which entries are added has to follow the enums in sample_ids.h. The media lists
 * keep entry 0 as a placeholder for "none", which is why their real entries start at 1.
 */
#include "tools/sample_project/sample_database.h"

#include "shared/records/cDatabase.h"
#include "shared/records/cEvent.h"
#include "shared/records/cEventActPlt.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cMoveAITemplate.h"
#include "shared/records/cSystem.h"
#include "shared/records/system_defaults.h"
#include "tools/sample_project/sample_events.h"
#include "tools/sample_project/sample_ids.h"
#include "tools/sample_project/sample_music.h"
#include "tools/sample_project/sample_sounds.h"

namespace {

template <class T>
void NameEntry(VECTOR_CLASS<T>& list, std::size_t index, const char* name) {
  // Grows the list but does not shrink it, so entries already there survive. Index 1 on an empty
  // list gives two entries, the first left at its default.
  if (list.size() <= index) list.resize(index + 1);
  list[index].m_strName = name;
}

// Pattern 0 stands for none, hence the a + 1 below: the attack lands on kAnimAttack (1) and the
// casting on kAnimCast (2).
void BuildAnimations(cDatabase& db) {
  db.m_CharaAnims.resize(3);
  db.m_CharaAnims[0].m_strName = "なし";
  const char* charaNames[2] = {"攻撃", "詠唱"};
  for (int a = 0; a < 2; ++a) {
    cCharaAnimPat& pat = db.m_CharaAnims[static_cast<std::size_t>(a + 1)];
    pat.m_strName = charaNames[a];
    pat.m_nPreviewGraphic = 1;
    // resize() keeps entries that already exist, frames included, so the pattern is emptied before
    // its own frames are added.
    pat.m_vFrames.clear();
    // Attack: wind up, strike (the effect starts), follow through; casting: raise the staff.
    const int attack[3][2] = {{4, 8}, {5, 10}, {6, 8}};
    // Each pair is a cell and its time. The casting shows cell 0 for 6, cell 8 for 20, then cell 0
    // again for 6.
    const int cast[3][2] = {{0, 6}, {8, 20}, {0, 6}};
    for (int f = 0; f < 3; ++f) {
      cCharaAnim frame;
      frame.m_nCell = a == 0 ? attack[f][0] : cast[f][0];
      frame.m_nTime = a == 0 ? attack[f][1] : cast[f][1];
      // Only the middle frame starts the effect, and only the attack's middle frame moves by 16;
      // the frames around it carry neither.
      frame.m_bEffectStart = f == 1 ? 1 : 0;
      frame.m_nMoveX = a == 0 && f == 1 ? 16 : 0;
      pat.m_vFrames.push_back(frame);
    }
  }
  db.m_EffectAnims.resize(3);
  db.m_EffectAnims[0].m_strName = "なし";
  const char* effectNames[2] = {"標準", "ゆっくり"};
  for (int a = 0; a < 2; ++a) {
    cEffectAnimPat& pat = db.m_EffectAnims[static_cast<std::size_t>(a + 1)];
    pat.m_strName = effectNames[a];
    pat.m_nPreviewGraphic = kEffectSlash;
    pat.m_vFrames.clear();
    for (int cell = 0; cell < 8; ++cell) {
      cEffectAnim frame;
      frame.m_nCell = cell;
      // The two patterns show the same eight cells at different speeds: 8 x 3 = 24 time units for
      // the standard one, 8 x 5 = 40 for the slow one.
      frame.m_nTime = a == 0 ? 3 : 5;
      pat.m_vFrames.push_back(frame);
    }
  }
}

void BuildBacks(cDatabase& db) {
  struct BackRow { const char* name; const char* path; };
  // The rows keep the order of SampleBack: grass becomes entry 1 and the night sky entry 5. A row
  // inserted in the middle would shift the backgrounds that the terrain and the ready screen refer
  // to by number.
  const BackRow rows[] = {
      {"草原", "image\\back\\Back_Grass.png"}, {"森", "image\\back\\Back_Forest.png"},
      {"丘", "image\\back\\Back_Hill.png"},    {"砦", "image\\back\\Back_Fort.png"},
      {"夜空", "image\\Back_StageMap.png"},
  };
  // assign() drops whatever the list held and leaves one blank entry, so the first row pushed gets
  // number 1.
  db.m_Backs.assign(1, cEdBack());
  db.m_Backs[0].m_strName = "なし";
  for (const BackRow& row : rows) {
    cEdBack back;
    back.m_strName = row.name;
    back.m_nDispType = 1;  // an image
    back.m_strPath = row.path;
    back.m_nColorR = 255;  // the project's transparent colour
    back.m_nColorB = 255;
    db.m_Backs.push_back(back);
  }
}

void BuildSoundsAndMusic(cDatabase& db) {
  db.m_Sounds.assign(1, cEdSound());
  db.m_Sounds[0].m_strName = "なし";
  // A sound's number is its position in DatabaseSounds() plus one. The SampleSoundNumber constants
  // match only while that list keeps their order.
  for (const SampleSound& s : DatabaseSounds()) {
    cEdSound sound;
    sound.m_strName = s.name;
    sound.m_bSameAsFileName = 0;
    sound.m_strPath = s.path;
    db.m_Sounds.push_back(sound);
  }
  db.m_Bgms.assign(1, cEdBgm());
  db.m_Bgms[0].m_strName = "なし";
  // The track at position i becomes entry i + 1, so the title piece is 1 and the option piece 5.
  // BuildSampleSystem counts on this when it assigns its music slots.
  for (const SampleMusic& m : SampleMusicList()) {
    cEdBgm bgm;
    bgm.m_strName = m.name;
    bgm.m_strPath = m.path;
    bgm.m_nVolume = 100;
    db.m_Bgms.push_back(bgm);
  }
}

// The number serves both as the record's index and as its chip cell, so the two stay equal. Land
// that cannot be entered is also closed to training.
cLand MakeLand(int number, const char* name, const char* explain, int cost, bool noEntry, int back) {
  cLand land;
  land.m_nIndex = number;
  land.m_nChip = number;
  land.m_strName = name;
  land.m_strExplain = explain;
  land.m_nMoveCost = cost;
  land.m_bNoEntry = noEntry ? 1 : 0;
  land.m_bTraining = noEntry ? 0 : 1;
  land.m_nBattleBack = back;
  return land;
}

cEventAct Act(int kind, std::initializer_list<int> params) {
  cEventAct act;
  act.m_nKind = kind;
  // Comes after the kind is set and before the parameters are written. The loop below stores into
  // m_Params by index without growing it, so the list passed in must not be longer than the array;
  // parameters beyond the list keep the values they have here.
  act.CheckReferences();
  std::size_t i = 0;
  for (int p : params) act.m_Params[i++] = p;
  return act;
}

}  // namespace

// The variable settings hold party variable numbers, which BuildSampleMedia names and links to
// common variables; the two builders must agree through sample_ids.h.
void BuildSampleSystem(cSystem& system) {
  // Has to come first, because a later reset would undo the settings below. Whatever is not set
  // here stays at its default.
  system.ResetToDefault();
  system.m_strGameName = "エンバークラウン";
  // The cast keeps the bits 0xFF when 255 goes into a char, which reads back as -1 where char is
  // signed.
  system.m_byTransparentR = static_cast<char>(255);
  system.m_byTransparentG = 0;
  system.m_byTransparentB = static_cast<char>(255);
  system.m_nWindowAlpha = 255;  // opaque windows: texts stay legible over any background
  system.m_nMoneyVariable = kMoneyPartyVariable;
  system.m_nDifficultyVariable = kDifficultyPartyVariable;
  system.m_nDifficultyInitial = 0;
  system.m_bScout = 1;
  system.m_nScoutVariable = kScoutPartyVariable;
  // Hiring, reviving and releasing all point at the money variable, so they draw on the same purse
  // as the shop money.
  system.m_nHireCostVariable = kMoneyPartyVariable;
  system.m_nHireCost = 200;
  system.m_nHireCostPerLevel = 50;
  system.m_nReviveCostVariable = kMoneyPartyVariable;
  system.m_nReviveCost = 100;
  system.m_nReviveCostPerLevel = 20;
  system.m_nReleaseVariable = kMoneyPartyVariable;
  system.m_nReleasePrice = 50;
  system.m_nSkillSellPercent = 50;
  // Experience: 40 for a foe of one's own level, 10 more or less for each level between, one and
  // a half times that for the finishing blow; the limits are part of the rule (both 0 would give
  // nothing).
  system.m_nExpBase = 40;
  system.m_dExpPerLevel = 10.0;
  system.m_dExpFinishRate = 1.5;
  // By the rule above, a foe two levels higher gives 40 + 20 = 60, and 60 x 1.5 = 90 with the
  // finishing blow, which is still under the upper limit.
  system.m_nExpMin = 5;
  system.m_nExpMax = 100;
  system.m_nReadyBack = kBackNight;
  system.m_Elem.resize(4);
  const char* elements[4] = {"無", "炎", "氷", "聖"};
  for (std::size_t i = 0; i < 4; ++i) system.m_Elem[i].m_strName = elements[i];
  // Paths are stored by position, so the order of SystemSounds() decides which slot gets which
  // sound, and m_SoundFiles needs room for the whole list.
  for (std::size_t i = 0; i < SystemSounds().size(); ++i) system.m_SoundFiles[i] = SystemSounds()[i].path;
  // Adds one because music entry 0 means none: slot 0 gets entry 1, the title piece. Each slot
  // needs a matching track in SampleMusicList().
  for (int slot = 0; slot < kSystemBgmCount; ++slot) system.m_Bgm[static_cast<std::size_t>(slot)] = slot + 1;
}

// Resets the database first and then replaces or extends its lists; a reset after any of these
// steps would lose them.
void BuildSampleMedia(cDatabase& db) {
  db.ResetToDefault();
  NameEntry(db.m_CompatiTypes, 0, "なし");
  NameEntry(db.m_CompatiTypes, 1, "標準");
  NameEntry(db.m_PartyVals, 0, "なし");
  cPtVal& money = db.m_PartyVals[kMoneyPartyVariable];
  money.m_strName = "所持金";
  money.m_strUnit = "G";
  money.m_nGVal = kMoneyCommonVariable;
  money.m_bShowReady = 1;
  money.m_bShowSave = 1;
  // Resizing may move the entries, so the money reference must not be used after this line. The
  // difficulty reference is likewise taken after its own resize and finished before the next one.
  // The list ends with exactly four entries, 0 to 3.
  db.m_PartyVals.resize(kDifficultyPartyVariable + 1);
  cPtVal& difficulty = db.m_PartyVals[kDifficultyPartyVariable];
  difficulty.m_strName = "難易度";
  difficulty.m_nGVal = kDifficultyCommonVariable;
  db.m_PartyVals.resize(kScoutPartyVariable + 1);
  cPtVal& scout = db.m_PartyVals[kScoutPartyVariable];
  scout.m_strName = "スカウト力";
  scout.m_nGVal = kScoutCommonVariable;
  BuildAnimations(db);
  db.m_Pictures.resize(2);
  db.m_Pictures[0].m_strName = "なし";
  db.m_Pictures[1].m_strName = "紋章";
  db.m_Pictures[1].m_strPath = "image\\picture\\Crest.png";
  BuildBacks(db);
  BuildSoundsAndMusic(db);
  db.m_Helps.assign(1, cEdHelp());
  db.m_Helps[0].m_strParent = "はじめに";
  db.m_Helps[0].m_strHeading = "遊び方";
  // Writes into the first text of a new help entry instead of adding one; the \n splits it into
  // two lines.
  db.m_Helps[0].m_vText[0].m_strText =
      "ワールドマップで進む場所を選び、ステージの敵を全て倒しましょう。\nリーダーが倒れるとゲームオーバーです。";
}

// Lands are pushed in SampleLand order, starting with kLandPlain at 0, so each land's position
// equals the number given to MakeLand. There is no "none" entry here.
void BuildSampleLands(VECTOR_CLASS<cLand>& lands) {
  lands.clear();
  lands.push_back(MakeLand(kLandPlain, "平地", "見通しのよい平地。", 1, false, kBackGrass));
  cLand forest = MakeLand(kLandForest, "森", "木々が攻撃を防ぐ。守備と反応が上がる。", 2, false, kBackForest);
  // Judging by the explanations, correction 3 is defence, 5 resistance, 6 skill and 7 reaction.
  // The explanation is plain text, so it has to be changed by hand together with these values.
  forest.m_aParamCorrect[3] = 3;
  forest.m_aParamCorrect[7] = 3;
  lands.push_back(forest);
  cLand hill = MakeLand(kLandHill, "丘", "高台から有利に戦える。守備と技能が上がる。", 2, false, kBackHill);
  hill.m_aParamCorrect[3] = 2;
  hill.m_aParamCorrect[6] = 2;
  lands.push_back(hill);
  lands.push_back(MakeLand(kLandWater, "川", "深い川。進入できない。", 1, true, kBackGrass));
  lands.push_back(MakeLand(kLandRoad, "道", "歩きやすい街道。", 1, false, kBackGrass));
  cLand fort = MakeLand(kLandFort, "砦", "堅固な砦。守備と抵抗が大きく上がる。", 1, false, kBackFort);
  fort.m_aParamCorrect[3] = 5;
  fort.m_aParamCorrect[5] = 5;
  fort.m_nSpecial = 1;  // battle time
  fort.m_nSpecialValue = 120;
  lands.push_back(fort);
  lands.push_back(MakeLand(kLandWall, "城壁", "高い城壁。進入できない。", 1, true, kBackFort));
  lands.push_back(MakeLand(kLandBridge, "橋", "川に架かる橋。", 1, false, kBackGrass));
  // Runs over the finished records in the list, by reference, so anything it adjusts stays in the
  // result.
  for (cLand& land : lands) land.CheckReferences();
}

VECTOR_CLASS<cGValInfo> BuildSampleGValInfo() {
  VECTOR_CLASS<cGValInfo> list;
  // The names below are stored by index without growing the list, so it must be sized before them.
  FitGValInfoList(list);
  list[kMoneyCommonVariable].m_strName = "所持金";
  list[kDifficultyCommonVariable].m_strName = "難易度";
  list[kScoutCommonVariable].m_strName = "スカウト力";
  return list;
}

cEvent BuildStartEvent() {
  cEvent e;
  e.m_strName = "初期イベント";
  cEventPage& page = e.m_Pages[0];
  // Relies on the enum order: 1 to 4 are the leader, lance, bow and healer. The mage and the flier
  // come after the healer and do not join here.
  for (int f = kFriendLeader; f <= kFriendHealer; ++f) page.m_Acts.push_back(Act(23, {f, 1}));
  page.m_Acts.push_back(Act(17, {500}));
  // Shop goods: list, skill, unlimited stock, stock.
  page.m_Acts.push_back(Act(20, {0, kSkillHerb, 1, 0}));
  // The third number is 0 here, so the stock counts: two of this skill. The herb above passes 1
  // for unlimited, and its stock of 0 is no limit.
  page.m_Acts.push_back(Act(20, {0, kSkillFire, 0, 2}));
  page.m_Acts.push_back(Act(20, {0, kSkillHeal, 0, 2}));
  page.m_Acts.push_back(Act(20, {0, kSkillProtect, 0, 1}));
  return e;
}

VECTOR_CLASS<cEvent> BuildEventPalette() {
  VECTOR_CLASS<cEvent> palette;
  cEvent plain;
  plain.m_strName = "デフォルト";
  palette.push_back(plain);
  palette.push_back(MakeOpeningEvent("ステージ開始のメッセージ"));
  // An empty ending leaves out the closing message, so this template holds just the stage clear
  // action.
  palette.push_back(MakeAllDefeatedEvent(std::string()));
  palette.push_back(MakeLeaderDownEvent());
  return palette;
}

VECTOR_CLASS<cEventActPlt> BuildActionPalette() {
  VECTOR_CLASS<cEventActPlt> palette(2);
  palette[0].m_strName = "ステージクリア";
  palette[0].m_strExplain = "ステージをクリアする。";
  // Kinds 24 and 25 are the ones the stage events use for the clear and the game over. The empty
  // list leaves their parameters as Act prepared them.
  palette[0].m_Acts.push_back(Act(24, {}));
  palette[1].m_strName = "ゲームオーバー";
  palette[1].m_strExplain = "ゲームオーバーにする。";
  palette[1].m_Acts.push_back(Act(25, {}));
  return palette;
}

VECTOR_CLASS<cMoveAITemplate> BuildMoveAITemplates() {
  VECTOR_CLASS<cMoveAITemplate> list(2);
  list[0].m_strName = "突撃";
  list[0].m_strHelp = "最も近い味方へ向かって攻撃する。";
  cMoveAI charge;
  charge.m_nAction = 1;
  list[0].m_MoveAI.push_back(charge);
  list[1].m_strName = "待ち伏せ";
  list[1].m_strHelp = "行動範囲に入った味方だけを攻撃する。";
  // A copy of the charge, so it attacks with the same action and differs only in its range
  // setting. Changing the charge above changes this one too.
  cMoveAI ambush = charge;
  ambush.m_nRange = 1;
  list[1].m_MoveAI.push_back(ambush);
  return list;
}

VECTOR_CLASS<RandomNameFile> BuildRandomNameFiles() {
  const char* male[] = {"レオン", "ガイ", "ルーク", "ハンス", "ユリウス", "トマス", "ロイド", "ケイン"};
  const char* female[] = {"セラ", "エマ", "リリー", "ノエル", "アイラ", "ソフィ", "マリア", "ルナ"};
  VECTOR_CLASS<RandomNameFile> files(2);
  files[0].path = "data\\random_name\\RandomName000_男性.txt";
  files[1].path = "data\\random_name\\RandomName001_女性.txt";
  // The line end is added after each name, the last one included, so eight names give eight
  // complete lines.
  for (const char* name : male) files[0].text += std::string(name) + "\r\n";
  for (const char* name : female) files[1].text += std::string(name) + "\r\n";
  return files;
}

std::string SampleSystemIni() {
  return "WindowMode=2\r\nColor=0\r\nVSync=1\r\nFrameRate=60\r\nShowFps=0\r\nExit\r\n";
}
