#pragma once
// The event actions that change numbers and the party rather than the map: common variables,
// music, money, stock, shop goods, random skills, the friend shop and the party members, with
// the keyword values they leave for message texts. Each body takes one action record and
// changes the program's party (GameParty(), PartyMembers()); the map scene's handlers and the
// world map's and the opening event's tables call the same bodies. They run on whichever thread
// runs the event and draw from that thread's generator.

#include <functional>
#include <string>
#include <vector>

class cChara;
class cEventAct;

// Loop counts from data are held to this many repetitions (with a report line), so a designer
// value can neither hang the game nor fill its memory.
constexpr int kMaxActionRepeats = 9999;

// ---- Keyword values ----
// BEFORE := the value as decimal text.
void SetBeforeKeyword(int before);
// CHANGE := after minus the number read back from BEFORE; AFTER := after.
void SetChangeAfterKeywords(int after);
// "#P" + the symbol picture of the skill's category + the skill's name; empty when the skill does
// not exist.
std::string SkillKeywordText(int list, int skill);
// SKILL := SkillKeywordText, unless the skill does not exist (reported, keyword kept).
void SetSkillKeyword(int list, int skill);
void SetKeyword(int keyword, const std::string& text);

// ---- Shared bodies (1, except DoRandomSkill: 0 when no skill qualified) ----
int DoCommonVariable(const cEventAct& act);
int DoChangeBgm(const cEventAct& act);
int DoMoney(const cEventAct& act);
int DoStock(const cEventAct& act);
int DoAddShopItem(const cEventAct& act);
int DoRandomSkill(const cEventAct& act);
int DoFriendShop(const cEventAct& act);
int DoChangeParty(const cEventAct& act);

// The party change of database friend `number` by `count` members (+ adds, - removes). A member
// that leaves is first handed to `leaveMap` (the map scene takes it off its grid; empty outside
// a stage).
void ChangePartyMembers(int number, int count, const std::function<void(const cChara&)>& leaveMap);

// The event variable operation (kind 10) on `variable`; the keywords stay.
void OperateEventVariable(int* variable, const cEventAct& act);

// Skill acquisition (kind 18): every friend among `targets` learns skill p1 of list p0; SKILL
// names the skill once a friend was there.
void AcquireSkill(const std::vector<cChara*>& targets, const cEventAct& act);
