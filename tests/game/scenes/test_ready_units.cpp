// The formation scene's unit screens through the harness: skill formation on a member (learn
// from the stock, move to the reserve, equip, restore with too little money, sell, forget,
// reorder, the refusal of a limited skill that is not fully restored), member exchange on the
// grid, hiring (a repeatable candidate leaves a fresh copy; refusals for money and a full
// party), revival, and dismissal (skills back to the stock, the price paid).

#include "tests/game/scenes/ready_scene_fixture.h"

#include "game/rules/party/party_members.h"
#include "game/rules/unit/unit_equipment.h"
#include "shared/records/cAcqSkill.h"
#include "shared/records/project_objects.h"

namespace {

class ReadyUnitsTest : public ReadySceneTest {
 protected:
  void SetUp() override {
    ReadySceneTest::SetUp();
    PutMember(0, "アレス", 5, {1, 2});
    PutMember(9, "リナ", 3, {4});
    cHasSkill& potions = GameParty().m_Stock[0][0];
    potions.m_nList = 0;
    potions.m_nSkill = 4;
    potions.m_nCount = 2;
  }
  cFriend& Ares() { return PartyMembers()[0]; }
  int SkillIn(int slot) { return Ares().m_Slots[0][static_cast<std::size_t>(slot)].m_nSkill; }
  // From the main menu to the skill screen of the member in slot 0.
  void OpenSkills() {
    Start();
    Choose(0);
    Key('Z');
    ASSERT_EQ(Scene()->m_nSub, 3);
    TakeSounds();
  }
  // On the skill screen: the command menu of `row`, command `command`.
  void Command(int row, int command) {
    while (Scene()->m_Cursor.m_pCurrent->nRow < row) Key(VK_DOWN);
    while (Scene()->m_Cursor.m_pCurrent->nRow > row) Key(VK_UP);
    Key('Z');
    ASSERT_EQ(Scene()->m_nSub, 7);
    for (int i = 0; i < command; ++i) Key(VK_DOWN);
    TakeSounds();
    Key('Z');
  }
};

TEST_F(ReadyUnitsTest, LearnsFromTheStockIntoAnEmptySlot) {
  OpenSkills();
  Command(2, 0);
  ASSERT_EQ(Scene()->m_nSub, 8);
  TakeSounds();
  SavePicture("formation_skill_learn.png");
  Key('Z');  // the potions
  EXPECT_EQ(TakeSounds(), (std::vector<int>{6}));
  EXPECT_EQ(SkillIn(2), 4);
  EXPECT_EQ(GameParty().GetStock(0, 4), 1);
  EXPECT_EQ(Scene()->m_nSub, 3);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 2);  // the skill screen's cursor where it was
}

TEST_F(ReadyUnitsTest, LearningAndForgettingAskFirstWhenTheListSaysSo) {
  SkillLists()[0].m_bConfirmLearn = 1;
  SkillLists()[0].m_bConfirmForget = 1;
  OpenSkills();
  Command(2, 0);
  Key('Z');  // the potions: the confirmation opens on "やっぱりやめる"
  ASSERT_EQ(Scene()->m_nSub, 9);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);
  Key('Z');
  EXPECT_EQ(Scene()->m_nSub, 8);
  EXPECT_EQ(SkillIn(2), 0);
  Key('Z');
  Key(VK_UP);
  TakeSounds();
  Key('Z');  // "習得する"
  EXPECT_EQ(TakeSounds(), (std::vector<int>{6}));
  EXPECT_EQ(SkillIn(2), 4);
  EXPECT_EQ(Scene()->m_nSub, 3);
  // Forgetting ファイア asks too; "忘れる" puts it into the stock.
  Command(0, 5);
  ASSERT_EQ(Scene()->m_nSub, 16);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);
  Key('X');
  EXPECT_EQ(Scene()->m_nSub, 7);
  EXPECT_EQ(SkillIn(0), 1);
  Key('Z');
  Key(VK_UP);
  Key('Z');
  EXPECT_EQ(SkillIn(0), 0);
  EXPECT_EQ(GameParty().GetStock(0, 1), 1);
  EXPECT_EQ(Scene()->m_nSub, 3);
}

TEST_F(ReadyUnitsTest, TheReserveIsReorderedInItsView) {
  Ares().m_ReserveSlots[0][0].m_nSkill = 3;
  Ares().m_ReserveSlots[0][1].m_nSkill = 4;
  OpenSkills();
  Key('V');
  ASSERT_EQ(Scene()->m_nSub, 5);
  Key('Z');
  ASSERT_EQ(Scene()->m_nSub, 6);
  Key(VK_DOWN);
  Key('Z');
  EXPECT_EQ(Scene()->m_nSub, 5);
  EXPECT_EQ(Ares().m_ReserveSlots[0][0].m_nSkill, 4);
  EXPECT_EQ(Ares().m_ReserveSlots[0][1].m_nSkill, 3);
  Key('X');  // two levels back: the grid
  EXPECT_EQ(Scene()->m_nSub, 1);
}

TEST_F(ReadyUnitsTest, ALimitedSkillNotFullyRestoredIsNeitherReplacedNorForgotten) {
  Ares().m_Slots[0][1].m_nUses = 1;  // ヒール 1 of 4
  OpenSkills();
  Command(1, 0);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_nSub, 17);
  EXPECT_EQ(Scene()->m_strMessage, "完全に復元させないと忘れられません！");
  Key('Z');
  EXPECT_EQ(Scene()->m_nSub, 7);
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN});  // 忘れる
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(SkillIn(1), 2);
}

TEST_F(ReadyUnitsTest, MovesASkillToTheReserveAndEquipsAnother) {
  OpenSkills();
  Command(0, 1);  // リザーブ
  ASSERT_EQ(Scene()->m_nSub, 10);
  TakeSounds();
  Key('Z');  // reserve entry 0
  EXPECT_EQ(TakeSounds(), (std::vector<int>{6}));
  EXPECT_EQ(SkillIn(0), 0);
  EXPECT_EQ(Ares().m_ReserveSlots[0][0].m_nSkill, 1);
  // The reserve view with V, and back.
  Key('V');
  EXPECT_EQ(Scene()->m_nSub, 5);
  Key('V');
  EXPECT_EQ(Scene()->m_nSub, 3);
  TakeSounds();
  Command(1, 2);  // 装備 on ヒール
  EXPECT_EQ(TakeSounds(), (std::vector<int>{7}));
  EXPECT_EQ(Ares().m_Slots[0][1].m_bMarked, 1);
  EXPECT_EQ(Scene()->m_nSub, 3);
  // An empty slot cannot be equipped.
  Command(0, 2);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_nSub, 7);
}

TEST_F(ReadyUnitsTest, RestoringWithTooLittleMoneyBuysWhatTheMoneyPays) {
  Ares().m_Slots[0][1].m_nUses = 1;  // 3 missing at 80 / 4 = 20 each
  GameParty().SetPtValRaw(0, 30);
  OpenSkills();
  Command(1, 3);
  ASSERT_EQ(Scene()->m_nSub, 11);
  harness->RunScene(1);
  EXPECT_EQ(Scene()->m_nAmount, 1);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8}));
  EXPECT_EQ(Ares().m_Slots[0][1].m_nUses, 2);
  EXPECT_EQ(Money(), 10);
  // Now nothing can be paid: the amount is 0 and decide is refused.
  Command(1, 3);
  harness->RunScene(1);
  EXPECT_EQ(Scene()->m_nAmount, 0);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Ares().m_Slots[0][1].m_nUses, 2);
  EXPECT_EQ(Money(), 10);
}

TEST_F(ReadyUnitsTest, SellsAndForgetsSkills) {
  OpenSkills();
  Command(0, 4);  // 売る ファイア: 100 at 50 %
  ASSERT_EQ(Scene()->m_nSub, 15);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);
  Key(VK_UP);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8}));
  EXPECT_EQ(Money(), 1050);
  EXPECT_EQ(SkillIn(0), 0);
  EXPECT_EQ(GameParty().GetStock(0, 1), 0);  // a sold skill does not go to the stock
  // サンダー has no price: not for sale.
  Ares().m_Slots[0][3].m_nSkill = 3;
  Command(3, 4);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  Key('X');
  // Forgetting ヒール (full) puts it into the stock.
  Command(1, 5);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1}));
  EXPECT_EQ(SkillIn(1), 0);
  EXPECT_EQ(GameParty().GetStock(0, 2), 1);
}

TEST_F(ReadyUnitsTest, ReordersSkillsAndSwitchesMembers) {
  OpenSkills();
  Key('F');
  ASSERT_EQ(Scene()->m_nSub, 4);
  Key('F');  // the same entry
  EXPECT_EQ(TakeSounds(), (std::vector<int>{1, 3}));
  Key(VK_DOWN);
  Key('F');
  EXPECT_EQ(SkillIn(0), 2);
  EXPECT_EQ(SkillIn(1), 1);
  EXPECT_EQ(Scene()->m_nSub, 3);
  // S steps over the empty slots to slot 9, and on round to slot 0.
  Key('S');
  EXPECT_EQ(Scene()->m_nMember, 9);
  Key('S');
  EXPECT_EQ(Scene()->m_nMember, 0);
  Key('A');
  EXPECT_EQ(Scene()->m_nMember, 9);
  SavePicture("formation_skill_screen.png");
  // Back on the grid: F exchanges a member with an empty slot.
  Key('X');
  ASSERT_EQ(Scene()->m_nSub, 1);
  Key('F');
  Key(VK_RIGHT);
  Key('Z');
  EXPECT_EQ(PartyMembers()[0].m_nClass, 0);
  EXPECT_EQ(PartyMembers()[1].m_strName, "アレス");
}

TEST_F(ReadyUnitsTest, HiringARepeatableCandidateLeavesAFreshCopy) {
  cFriend candidate = FriendList()[1];
  candidate.m_nExp = 77;
  GameParty().m_Scouts.push_back(candidate);
  GameParty().SetPtValRaw(0, 119);  // the price is 100 + 2 x 10
  Start();
  Choose(4);
  Key('Z');
  ASSERT_EQ(Scene()->m_nSub, 2);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 2);  // opens on "戻る"
  SavePicture("formation_scout.png");
  Key(VK_UP);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));  // one short
  EXPECT_EQ(CountCharas(PartyMembers()), 2);
  GameParty().SetPtValRaw(0, 120);
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{9}));
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(CountCharas(PartyMembers()), 3);
  EXPECT_EQ(PartyMembers()[1].m_nExp, 77);  // the hired unit as it was offered
  ASSERT_EQ(GameParty().m_Scouts.count(), 1);
  EXPECT_EQ(GameParty().m_Scouts[0].m_nExp, 0);  // a fresh copy stays on offer
  EXPECT_EQ(Scene()->m_nSub, 1);
}

TEST_F(ReadyUnitsTest, AFullPartyRefusesHiringAndRevivingAndTheLastCandidateEmptiesTheList) {
  for (int slot = 0; slot < kPartySlots; ++slot)
    if (PartyMembers()[static_cast<std::size_t>(slot)].m_nClass == 0) PutMember(slot, "兵", 1, {});
  cFriend fallen = MakeUnit("ロイ", 4);
  GameParty().m_Fallen.push_back(fallen);
  Start();
  Choose(5);
  Key('Z');
  Key(VK_UP);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(GameParty().m_Fallen.count(), 1);
  // With a free slot the revival goes through (50 + 4 x 5) and the list is empty afterwards.
  PartyMembers()[20] = cFriend();
  PartyMembers()[20].m_nClass = 0;
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{10}));
  EXPECT_EQ(Money(), 930);
  EXPECT_EQ(PartyMembers()[20].m_strName, "ロイ");
  EXPECT_EQ(GameParty().m_Fallen.count(), 0);
  Key('X');
  Choose(5);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(Scene()->m_nState, kReadyMenu);
}

TEST_F(ReadyUnitsTest, DismissalReturnsSkillsToTheStockAndPays) {
  PartyMembers()[0].m_bNoRelease = 1;
  Start();
  Choose(6);
  Key('Z');  // slot 0: may not be dismissed
  ASSERT_EQ(Scene()->m_nSub, 2);
  EXPECT_EQ(Scene()->m_Cursor.m_pCurrent->nRow, 1);  // opens on "戻る"
  Key(VK_UP);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  EXPECT_EQ(PartyMembers()[0].m_nClass, 1);
  EXPECT_EQ(Scene()->m_nSub, 2);
  Key('X');
  Key(VK_DOWN);  // slot 8 is empty
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{3}));
  Key(VK_RIGHT);  // slot 9: リナ, level 3, holding a potion
  Key('Z');
  Key(VK_UP);
  TakeSounds();
  Key('Z');
  EXPECT_EQ(TakeSounds(), (std::vector<int>{11}));
  EXPECT_EQ(Money(), 1000 + 40 + 3 * 2);
  EXPECT_EQ(GameParty().GetStock(0, 4), 3);
  EXPECT_EQ(PartyMembers()[9].m_nClass, 0);
  EXPECT_EQ(Scene()->m_nSub, 1);
}

}  // namespace
