#pragma once
// Keeps the keep folder's set-aside entries bounded: the folders of interrupted saves that could
// not be finished (".dravenfold\set-aside", "set-aside.1" ...), the refused save records
// ("save-set.refused", "save-set.refused.1" ...) and the unusable recovery copies of dead Editors
// (".dravenfold\recovery-set-aside\<pid>-<8 hex digits>\"). Each was named in a box when it was
// made; none holds a file that is in use.

#include <cstdint>

// Per kind, the newest entries are kept whatever their age; beyond them, entries older than
// the age are removed, and never more than the most are kept.
constexpr int kSetAsideKeptAlways = 3;
constexpr int kSetAsideMost = 10;
constexpr std::int64_t kSetAsideAgeSeconds = std::int64_t{30} * 24 * 60 * 60;

// Removes the entries past that bound; an entry's age is that of its own time stamp (set when
// it is set aside). Only entries whose names the programs give and whose kind is theirs (a real
// folder, a plain file) are counted or removed; links are never followed, and nothing is done
// when the keep folder leads outside the project. Answers how many entries went (reported).
int PruneSetAsideEntries();

// Stamps a set-aside entry (a host path) with the time it was set aside.
void StampSetAside(const char* hostPath);
