// Save slots: the file's layout against bytes written from the field lists by hand, old files,
// damaged files that leave the running party as it was, a failing save that keeps the old file,
// the slot scan, the slot line's text, and friends rebuilt from the database when loaded.

#include "game/rules/party/cSaveFileInfo.h"
#include "game/rules/party/save_slots.h"
#include "game/rules/unit/game_unit_build.h"
#include "game/rules/unit/unit_status.h"
#include "platform/sys/crt_rand.h"
#include "tests/game/rules/game_rules_fixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class SaveSlots : public GameRulesTest {
 protected:
  // Most of these values are distinct and nonzero, so a field that is dropped or written out of
  // order changes the bytes. PartyBytes repeats them by hand: a value changed here must change
  // there too.
  SaveSlots() {
    project.AddSkillList(1, 2);
    project.Attach();
    mkdir("user_data", 0755);
    cParty& party = GameParty();
    party.m_nWorldX = 4;
    party.m_nWorldY = 5;
    party.m_nStageEventNum = 7;
    // Only the running party holds this 3. The file gets 0 in its place, and a loaded party gets
    // kNoStageEvent.
    party.m_nStageEvent = 3;
    party.m_nNewGame = 1;
    party.m_nWorldSelection = 2;
    party.m_nWorldCursorX = 6;
    party.m_nWorldCursorY = 8;
    party.m_bMessageToggle = 1;
    party.m_bSkillOverlay = 0;
    party.m_bSecondOverlay = 1;
    party.m_nWindowColor = 120;
    party.m_nWindowBrightness = -20;
    party.m_nWindowAlpha = 200;
    party.m_nLastSaveSlot = 8;
    party.m_Bgm = {1, 2, 3, 4, 5};
    party.m_Cleared = {1, 0};
    party.m_CommonValues = {0, 11, 22};
    party.m_Keywords = {"k"};
    party.m_Training.m_nUnit[0] = 3;
    party.m_Training.m_nKind[1] = 1;
    party.m_Training.m_nWins = 2;
    PartyMembers()[1].m_nClass = 1;
    PartyMembers()[1].m_strName = "m";
  }

  // The party's field list at `version`, as written by hand from the field table.
  static Bytes PartyBytes(int version, const std::vector<int>& stockSkills) {
    // The gates below test the file's version. Version 61, for example, passes only the first of
    // the five: it holds the skill overlay but no second overlay, window values, keywords or enemy
    // flags.
    Bytes b;
    b.I32(4).I32(5).I32(7).I32(0);      // world x, y, stage event number, stage event (0)
    b.I32(1).I32(2).I32(0).I32(6).I32(8);  // new game, selection, went back, cursor x, y
    b.I32(1);                            // message toggle
    if (version > 60) b.I32(0);          // skill overlay
    if (version >= 110) b.I32(1);        // second overlay
    if (version > 62) b.I32(120).I32(-20).I32(200);
    b.I32(0).I32(0).I32(0).I32(0).I32(8);  // cursor memory, last save slot
    b.I32(5).I32(1).I32(2).I32(3).I32(4).I32(5);  // music
    b.I32(0).I32(0);                     // scouts, fallen
    b.I32(1).I32(static_cast<int>(stockSkills.size()));  // stock: one list
    for (int skill : stockSkills) b.I32(0).I32(skill).I32(skill ? 1 : 0);
    b.I32(0);                            // shop goods
    b.I32(2).I32(1).I32(0);              // cleared
    b.I32(3).I32(0).I32(11).I32(22);     // common values
    if (version > 102) b.I32(1).Str("k");
    if (version > 103) b.I32(0);         // enemy flags (no enemies)
    b.I32(3).I32(0).I32(0).I32(1).I32(0).I32(2);  // training
    return b;
  }

  static std::string TimeBytes(const SaveTimeStamp& t) {
    // The stamp is stored as its plain memory image of 16 bytes, a size the damaged-file test
    // relies on to find the member count.
    return std::string(reinterpret_cast<const char*>(&t), sizeof t);
  }

  std::string PartySnapshot() {
    // Serialising a copy keeps anything SaveToBytes might change away from the running party. The
    // stage event is written as 0 whatever its value, so a snapshot does not show a change of it.
    cParty copy = GameParty();
    return SaveToBytes(copy);
  }

  std::string MembersSnapshot() {
    std::string bytes;
    for (cFriend& member : PartyMembers()) bytes += SaveToBytes(member);
    return bytes;
  }
};

TEST_F(SaveSlots, SlotFileNamesCountFromOne) {
  EXPECT_EQ(MakeSaveFileName(0), "user_data\\SaveData01.dat");
  EXPECT_EQ(MakeSaveFileName(8), "user_data\\SaveData09.dat");
  EXPECT_EQ(MakeSaveFileName(98), "user_data\\SaveData99.dat");
}

TEST_F(SaveSlots, ASaveHoldsVersionPartyTimeAnd64Members) {
  // Slot 8 equals the last save slot set by the fixture, so the 8 in PartyBytes holds whether or
  // not saving updates that field.
  ASSERT_TRUE(SaveGameToSlot(8));
  std::string file = folder.ReadBytes("user_data/SaveData09.dat");
  std::string members;
  for (cFriend& member : PartyMembers()) members += SaveToBytes(member);
  Bytes expected;
  // The expected bytes are built after the save because saving stamps m_SaveTime, and the file
  // must hold that same stamp.
  expected.I32(240).Append(PartyBytes(240, {0, 0})).Append(TimeBytes(GameParty().m_SaveTime));
  expected.I32(64).Append(members);
  EXPECT_EQ(file, expected.str());
  EXPECT_NE(GameParty().m_SaveTime.wYear, 0);
  EXPECT_EQ(SaveSlotList()[8].m_bExists, 1);
  EXPECT_EQ(SaveSlotList()[8].m_Values, GameParty().m_CommonValues);
}

TEST_F(SaveSlots, ASavedGameReadsBack) {
  GameParty().FixUp();
  ASSERT_EQ(GameParty().ChangeStock(0, 1, 1), 1);
  ASSERT_TRUE(SaveGameToSlot(0));
  std::string saved = PartySnapshot();
  SaveTimeStamp time = GameParty().m_SaveTime;
  // Both are blanked so that a load that restores nothing cannot pass on leftovers.
  GameParty() = cParty();
  ClearPartyMembers();
  ASSERT_TRUE(LoadGameFromSlot(0));
  EXPECT_EQ(PartySnapshot(), saved);
  EXPECT_EQ(std::memcmp(&GameParty().m_SaveTime, &time, sizeof time), 0);
  EXPECT_EQ(GameParty().m_nStageEvent, cParty::kNoStageEvent);  // never read back as a link
  EXPECT_EQ(GameParty().GetStock(0, 1), 1);
  EXPECT_EQ(PartyMembers().count(), 64);
  EXPECT_EQ(PartyMembers()[1].m_strName, "m");
}

TEST_F(SaveSlots, OldFilesGetTheirDefaults) {
  // Version 31 has neither a time stamp nor an overlay field, 60 has the stamp only, and 61 has
  // both. An absent overlay reads as 1, while 61 gives the 0 that its file holds.
  struct Case { int version; int overlay; bool zeroTime; } cases[] = {
      {31, 1, true}, {60, 1, false}, {61, 0, false}};
  SaveTimeStamp stamp;
  stamp.wYear = 2001;
  stamp.wMonth = 2;
  stamp.wDay = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Bytes file;
    file.I32(c.version).Append(PartyBytes(c.version, {0, 0}));
    if (c.version >= 32) file.Append(TimeBytes(stamp));
    file.I32(0);  // no members
    folder.WriteBytes("user_data/SaveData02.dat", file);
    // 1999 and 5 match no expected result, so they show that a load replaces old values even when
    // the file has no field for them.
    GameParty().m_SaveTime.wYear = 1999;
    GameParty().m_bSkillOverlay = 5;
    ASSERT_TRUE(LoadGameFromSlot(1));
    EXPECT_EQ(GameParty().m_bSkillOverlay, c.overlay);
    EXPECT_EQ(GameParty().m_SaveTime.wYear, c.zeroTime ? 0 : 2001);
    EXPECT_EQ(GameParty().m_nWindowColor, 0);  // only from 63 on
    EXPECT_EQ(GameParty().m_nWorldX, 4);
    EXPECT_EQ(PartyMembers().count(), 64);
    for (const cFriend& member : PartyMembers()) EXPECT_EQ(member.m_nClass, 0);
    ScanSaveSlots(SaveSlotList());
    EXPECT_EQ(FormatSaveSlotLine(SaveSlotList()[1]), c.zeroTime ? "0000/00/00 00:00" : "2001/02/03 00:00");
  }
}

TEST_F(SaveSlots, DamagedFilesFailAndLeaveTheRunningPartyAsItWas) {
  ASSERT_TRUE(SaveGameToSlot(2));
  std::string whole = folder.ReadBytes("user_data/SaveData03.dat");
  // The running party now differs from the file, with 9 against 4 for world x and another class
  // for member 5, so a load that copied part of the file before failing would show in the
  // snapshots.
  GameParty().m_nWorldX = 9;
  PartyMembers()[5].m_nClass = 1;
  std::string party = PartySnapshot();
  std::string members = MembersSnapshot();
  // The member count follows the 4-byte version, the party and the 16-byte time stamp. Just its 4
  // bytes are swapped below, and the rest stays whole.
  std::size_t countAt = 4 + PartyBytes(240, {0, 0}).str().size() + 16;
  std::string hugeCount = whole.substr(0, countAt) + Bytes().I32(1000000).str() + whole.substr(countAt + 4);
  std::string negativeCount = whole.substr(0, countAt) + Bytes().I32(-1).str() + whole.substr(countAt + 4);
  // The first cut falls among the members, after a complete party. The second leaves 26 bytes
  // behind the version: six whole fields and half of the seventh. The two counts ask for far more
  // members than the file holds, and for fewer than none.
  const std::string cases[] = {whole.substr(0, whole.size() - 10), whole.substr(0, 30), hugeCount,
                               negativeCount};
  for (const std::string& bytes : cases) {
    folder.WriteBytes("user_data/SaveData03.dat", bytes);
    std::size_t linesBefore = report.Lines().size();
    EXPECT_FALSE(LoadGameFromSlot(2));
    EXPECT_EQ(PartySnapshot(), party);
    EXPECT_EQ(MembersSnapshot(), members);
    // Without the line count, back() could still be the previous case's message and hide a failure
    // that reported nothing.
    ASSERT_GT(report.Lines().size(), linesBefore);
    EXPECT_NE(report.Lines().back().find("SaveData03.dat"), std::string::npos);
  }
  EXPECT_FALSE(LoadGameFromSlot(40));  // no file
}

TEST_F(SaveSlots, AFileWithFewerMembersStillGives64Slots) {
  Bytes file;
  cFriend member;
  member.m_nClass = 1;
  member.m_strName = "z";
  file.I32(240).Append(PartyBytes(240, {0, 0})).Append(TimeBytes(SaveTimeStamp()));
  file.I32(1).Append(SaveToBytes(member));
  folder.WriteBytes("user_data/SaveData04.dat", file);
  ASSERT_TRUE(LoadGameFromSlot(3));
  ASSERT_EQ(PartyMembers().count(), 64);
  EXPECT_EQ(PartyMembers()[0].m_strName, "z");
  EXPECT_EQ(PartyMembers()[63].m_nClass, 0);
}

TEST_F(SaveSlots, AFailingSaveKeepsThePreviousFile) {
  folder.WriteBytes("user_data/SaveData05.dat", "previous");
  // 64 members with 4000 characters each come to 256000 bytes, so the write runs into the
  // 4096-byte limit partway.
  for (cFriend& member : PartyMembers()) member.m_strHelp.assign(4000, 'h');
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  // By default this signal ends the process. Once it is ignored, a write past the limit fails with
  // an error that the save can report.
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved = SaveGameToSlot(4);
  // The limit holds for all files the process writes, so it is lifted before the checks below can
  // print anything.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(folder.ReadBytes("user_data/SaveData05.dat"), "previous");
  EXPECT_TRUE(Reported("SaveData05.dat"));
  EXPECT_EQ(SaveSlotList()[4].m_bExists, 0);
}

TEST_F(SaveSlots, TheScanLeavesTheRunningPartyUntouched) {
  AddPartyVariable(1, 0, 9999, "G").m_bShowSave = 1;
  // Variable 2 is added twice. The hidden entry is skipped, so the value is printed once, with the
  // unit and width of the shown entry.
  AddPartyVariable(2, 0, 50).m_bShowSave = 0;
  AddPartyVariable(2, 0, 99, "pt").m_bShowSave = 1;
  ASSERT_TRUE(SaveGameToSlot(6));
  // These values also differ from the saved 11 and 22, so the slot line can only be right if it
  // comes from the file.
  GameParty().m_CommonValues = {0, -40, 700};  // out of bounds: a scan must not clamp them
  ASSERT_EQ(GameParty().ChangeStock(0, 1, 1), 1);
  std::string party = PartySnapshot();
  std::string members = MembersSnapshot();
  VECTOR_CLASS<cSaveFileInfo>& lines = SaveSlotList();
  lines[0].m_bExists = 1;  // a stale line without a file
  ScanSaveSlots(lines);
  EXPECT_EQ(GameParty().m_CommonValues, (VECTOR_CLASS<int>{0, -40, 700}));
  EXPECT_EQ(PartySnapshot(), party);
  EXPECT_EQ(MembersSnapshot(), members);
  EXPECT_FALSE(ScanningSaveSlots());
  EXPECT_EQ(lines[0].m_bExists, 0);
  ASSERT_EQ(lines[6].m_bExists, 1);
  const SaveTimeStamp& t = lines[6].m_SaveTime;
  char date[32];
  // In the line expected below, one space precedes each value's field: 11 is padded to width 4 by
  // two more spaces, and 22 fills its width of 2.
  std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  // Values 11 and 22 as saved; widths 4 (9999) and 2 (99).
  EXPECT_EQ(FormatSaveSlotLine(lines[6]), std::string(date) + "   11G 22pt");
  EXPECT_EQ(FormatSaveSlotLine(lines[7]), "");
}

TEST_F(SaveSlots, LoadedFriendsAreRebuiltFromTheDatabaseOnceTheListsAreLoaded) {
  cClass& unitClass = classAt(1);
  for (int k = 0; k < 9; ++k) {
    unitClass.m_nInitValue[k] = 10;
    unitClass.m_nFinalValue[k] = 100;
  }
  unitClass.m_SlotLists.resize(1);
  project.friends.resize(2);
  project.Attach();
  // The reference is taken after the resize, which may move the elements and leave an earlier one
  // dangling.
  cFriend& record = project.friends[1];
  record.m_nNumber = 1;
  record.m_nClass = 1;
  record.m_bRandomSkill = 0;
  record.ApplyClass(0);
  cFriend unit = record;
  crt::srand(9);
  GameInitFromRecord(unit, 1, 0, 0, 0, record, UnitDrawOptions());
  GameSetLevel(unit, 12, 0, 0, 1);
  int hp = unit.m_Param[0].m_nValue;
  int attack = unit.m_Param[2].m_nValue;
  // The right values are kept in hp and attack, then overwritten with 1, so the bytes hold
  // parameters that do not fit level 12.
  unit.m_Param[0].m_nValue = unit.m_Param[0].m_nCurrent = 1;
  unit.m_Param[2].m_nValue = 1;
  std::string bytes = SaveToBytes(unit);

  cFriend plain;
  ASSERT_TRUE(LoadFromBytes(plain, bytes, 240));
  EXPECT_EQ(plain.m_Param[2].m_nValue, 1);  // the database's own load: only checked

  // From here the same bytes load differently: the level is kept, and the parameters are worked
  // out again instead of being taken as stored. The plain load has to come before this switch.
  SetCharaListsLoaded(true);
  cFriend rebuilt;
  ASSERT_TRUE(LoadFromBytes(rebuilt, bytes, 240));
  EXPECT_EQ(rebuilt.m_nLevel, 12);
  EXPECT_EQ(rebuilt.m_Param[0].m_nValue, hp);
  EXPECT_EQ(rebuilt.m_Param[0].m_nCurrent, hp);
  EXPECT_EQ(rebuilt.m_Param[2].m_nValue, attack);
}

}  // namespace
