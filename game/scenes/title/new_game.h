#pragma once
// A new game: the database friends as loaded, a fresh party with its lists and starting values,
// the window colour, then the opening event's first page.

class cEvent;

// Keeps the friends of the database as they were loaded; only the first call copies (the title
// calls it before anything can change them).
void RememberDatabaseFriends();

// In this order: the database friends back to their loaded state, the party record reset with
// 1000 common variables at 0, the party's lists and starting values from the database and the
// system record, the window skin tinted with the system's colour, then every action of the
// first page of `startEvent` through the opening event's action table. Answers the number of
// actions that ran.
int StartNewGame(const cEvent& startEvent);
