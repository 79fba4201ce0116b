#pragma once
// The player's party between stages: world-map position, scout and revive candidates, the skill
// stock and shop goods, the common variables (which hold the party variables' values), the
// keyword values, the music per scene, window colour, remembered cursors, training settings and
// the time of the last save. One program-wide record (GameParty()), written to the save slots
// with the party member list (PartyMembers(), party_members.h).

#include "game/rules/party/cHasSkill.h"
#include "game/rules/party/cTraining.h"
#include "shared/files/cSerial.h"
#include "shared/records/cFriend.h"

#include <cstdint>
#include <string>

class cChara;
class cPtVal;
class cSkill;

// A save time as its 16 bytes are stored: year, month, day of week, day, hour, minute, second,
// milliseconds.
struct SaveTimeStamp {
  std::uint16_t wYear = 0;
  std::uint16_t wMonth = 0;
  std::uint16_t wDayOfWeek = 0;
  std::uint16_t wDay = 0;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
};
static_assert(sizeof(SaveTimeStamp) == 16, "the save time is 16 bytes in the files");

// The local time now.
SaveTimeStamp LocalSaveTime();

// The keyword values, in the order of the message keywords.
enum PartyKeyword {
  kKeyBefore = 0,
  kKeyChange = 1,
  kKeyAfter = 2,
  kKeySkill = 3,
  kKeyChara = 4,
  kKeyLeader = 5,
  kKeyTarget = 6,
  kKeyActChara = 7,
  kKeyBattleFriend = 8,
  kKeyBattleEnemy = 9,
  kKeyTurn = 10,
  kKeywordCount = 11,
};

using StockLists = VECTOR_CLASS<VECTOR_CLASS<cHasSkill>>;

class cParty : public cSerial {
 public:
  // No stage event (m_nStageEvent).
  static constexpr int kNoStageEvent = -1;
  // A shop entry of this count never runs out.
  static constexpr int kUnlimited = 9999;

  VECTOR_CLASS<cFriend> m_Scouts;  // the friend shop's candidates
  VECTOR_CLASS<cFriend> m_Fallen;  // fallen members waiting to be revived
  StockLists m_Stock;              // one list per skill list
  StockLists m_ShopGoods;          // one list per skill list
  int m_nWorldX;
  int m_nWorldY;
  int m_nStageEventNum;
  // Index of the world event of the running stage, set by the world-map scene. A run-time link:
  // the stream carries a word written as 0 and dropped when read.
  int m_nStageEvent = kNoStageEvent;
  VECTOR_CLASS<int> m_Cleared;       // per world event number
  VECTOR_CLASS<int> m_CommonValues;  // by common-variable number
  VECTOR_CLASS<std::string> m_Keywords;
  VECTOR_CLASS<int> m_EnemyFlags;    // per database enemy: may be a training opponent
  int m_nNewGame;
  int m_nWorldSelection;
  int m_bWentBack;
  int m_nWorldCursorX;
  int m_nWorldCursorY;
  int m_bMessageToggle;
  int m_bSkillOverlay;
  int m_bSecondOverlay;
  int m_nWindowColor;       // 0..359
  int m_nWindowBrightness;  // -255..255
  int m_nWindowAlpha;       // 0..255
  // Remembered (skill list, row) of the map stock menu, then of the battle stock menu.
  int m_nCursorMemory[4];
  int m_nLastSaveSlot;
  SaveTimeStamp m_SaveTime;  // not part of Exchange
  VECTOR_CLASS<int> m_Bgm;   // per scene
  cTraining m_Training;

  cParty();

  BOOL Exchange(int mode, const cSerial* other, HANDLE file, int version) override;
  // The field list, the save time (version 32 on), the old-file defaults, then FixUp.
  void Load(HANDLE file) override;
  // FixUp, the field list, the save time.
  BOOL Save(HANDLE file) override;

  // Keeps the record in line with the loaded database (world position, party variables, enemy
  // flags, stock shape, the candidates' skills, remembered stock cursors).
  void FixUp();

  // ---- Party variables (views on common variables, addressed by their database index) ----
  int GetPtVal(int index) const;
  int AddPtVal(int index, int amount);
  std::string GetPtValUnit(int index) const;
  // The common variable behind party variable `index` without bounds.
  void SetPtValRaw(int index, int value);
  int GetMoney() const;
  void SetMoney(int value);
  int AddMoney(int amount);
  int GetTradeValue(int skillList) const;
  int AddTradeValue(int skillList, int amount);
  int GetScoutPower() const;
  void SetScoutPower(int value);
  void AddScoutPower(int amount);
  int GetDifficulty() const;
  // The value cell of the difficulty variable, or null when it names no common variable.
  int* GetDifficultyPtr();
  void SetDifficulty(int value);
  // Every party variable of the database into its bounds.
  void ClampPtVals();

  // ---- Keywords, leader, music, world map ----
  int SetAllKeywords(const std::string& text);
  void InitKeywords();
  void SetLeader(int member);
  void InitBgmTable(const VECTOR_CLASS<int>& systemBgm);
  void SetBgm(int bgm, int scene);
  void AdvanceWorldMap();

  // ---- Skill stock and shop goods ----
  int GetStock(int list, int skill) const;
  int ChangeStock(int list, int skill, int amount);
  void ObtainAllSkills();
  bool EquipFromStock(cChara& unit, int list, int position, int skill);
  int GetMapStockSelection(int* list, int* position);
  int GetBattleStockSelection(int* list, int* position);
  void AddShopItem(int list, int skill, int count);
  void SortShop();

  // ---- Members and candidates (party_members.cpp) ----
  bool AddMember(const cFriend& record, bool applyGrowth, std::string* name);
  bool HireScout(int candidate);
  bool ReviveFallen(int candidate);
  void RegenerateScouts();
  bool AddScout(const cFriend& unit, std::string* name);
  bool AddFallen(const cFriend& unit);
  void InitScouts();

 private:
  int* ValueCell(int index);
  const int* ValueCell(int index) const;
  int StockSelection(int* remembered, int use, int cSkill::*usable, int* list, int* position);
};

// Binds every party variable to its common variable by number and brings the values in
// `commonValues` into bounds; answers the number of party variables.
int BindPtVals(VECTOR_CLASS<cPtVal>& partyVariables, VECTOR_CLASS<int>& commonValues);

// The program's party.
cParty& GameParty();
