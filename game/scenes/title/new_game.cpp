/*
 * Starts a new game: the party record is emptied and filled from the system record, the world map
 * and the skill lists, and the opening event's first page then runs. The friend records come back
 * from a copy taken at the title, before anything else is reset. The order matters, since the
 * opening actions should meet a finished party.
 */
#include "game/scenes/title/new_game.h"

#include "game/render/chara_textures.h"
#include "game/rules/event/world_actions.h"
#include "game/rules/party/cParty.h"
#include "game/rules/party/party_members.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cSkillList.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"
#include "shared/records/stage_flags.h"
#include "shared/records/project_objects.h"

namespace {

constexpr int kCommonVariableCount = 1000;
constexpr int kPartyMusicCount = 5;

struct FriendSnapshot {
  bool taken = false;
  VECTOR_CLASS<cFriend> friends;
};

FriendSnapshot& Snapshot() {
  // The copy lives as long as the program, so it outlasts a title scene and serves later new games
  // too.
  static FriendSnapshot snapshot;
  return snapshot;
}

void ResetDatabaseFriends() {
  FriendSnapshot& snapshot = Snapshot();
  // Without a copy the friend list stays as it is.
  if (!snapshot.taken) return;
  FriendList() = snapshot.friends;
}

void PreparePartyLists(cParty& party) {
  const cSystem& system = CurrentSystem();
  const cWorldMap& world = ProjectWorldMap();
  ClearPartyMembers();
  party.m_Cleared.assign(kStageFlagCount, 0);
  party.m_Cleared[0] = 1;  // stage number 0 always counts as cleared
  party.m_Bgm.assign(kPartyMusicCount, 0);
  party.InitBgmTable(system.m_Bgm);
  party.m_Stock.clear();
  party.m_ShopGoods.clear();
  // One empty goods entry per skill list.
  party.m_ShopGoods.resize(static_cast<std::size_t>(SkillLists().count()));
  party.m_nWorldX = world.m_nStartX;
  party.m_nWorldY = world.m_nStartY;
  party.m_nWindowColor = system.m_nWindowColor;
  party.m_nWindowBrightness = system.m_nWindowBrightness;
  party.m_nWindowAlpha = system.m_nWindowAlpha;
  party.FixUp();  // stock tables per skill list, party-variable bindings, enemy flags
  party.SetDifficulty(system.m_nDifficultyInitial);
  party.InitKeywords();
  party.InitScouts();
}

}  // namespace

void RememberDatabaseFriends() {
  FriendSnapshot& snapshot = Snapshot();
  if (snapshot.taken) return;
  snapshot.friends = FriendList();
  snapshot.taken = true;
}

int StartNewGame(const cEvent& startEvent) {
  ResetDatabaseFriends();
  cParty& party = GameParty();
  party.Clear();
  party.m_CommonValues.assign(kCommonVariableCount, 0);
  PreparePartyLists(party);
  const cSystem& system = CurrentSystem();
  TintWindowImage(system.m_nWindowColor, system.m_nWindowBrightness, system.m_nWindowAlpha);
  // An event without pages still leaves a ready party, with 0 actions run.
  if (startEvent.m_Pages.empty()) return 0;
  return RunInitialEventPage(startEvent.m_Pages[0]);
}
