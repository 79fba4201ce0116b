#pragma once
// The Game's virtual operations of its unit classes, dispatched on the unit's class: rebuilding a
// unit from its database record (UpdateStatus) and choosing the skill it starts a stage with
// (SelectMainSkill); also the Game's last step of loading a friend and a fallen friend's
// preparation.

class cChara;
class cEnemy;
class cFriend;

// cChara / cFriend / cEnemy::UpdateStatus: level and experience kept, the rest rebuilt from the
// database record (enemies also get their battle-AI skills, the difficulty and the correction).
void UpdateStatus(cChara& unit);
// cFriend / cEnemy::SelectMainSkill (cChara's does nothing); only in equipment mode.
void SelectMainSkill(cChara& unit);

// The Game's step after a friend's stream is read: its skills are checked, and once the
// character lists are loaded it is rebuilt from its database entry with its stored random values.
void FinishFriendLoad(cFriend& unit);

// A friend that falls: its skills go to the stock where the lists ask for it, full recovery,
// and the down flag.
void PrepareFallen(cFriend& unit);
