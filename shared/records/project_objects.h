#pragma once
// The program-wide objects that hold the loaded project: the media database, the world map, the
// open stage, the test-play settings, the Editor's configuration and the database lists that
// live in list files of their own (classes, friends, enemies, terrain, skill lists); the system
// record is CurrentSystem(). Each is built on first use. RefreshProjectContext() tells the
// records' reference checks the current list sizes.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cDatabase;
class cSystem;
class cWorldMap;
class cStage;
class cTestPlay;
class cEditConfig;
class cClass;
class cFriend;
class cEnemy;
class cLand;
class cSkillList;

cDatabase& ProjectDatabase();
cWorldMap& ProjectWorldMap();
cStage& ProjectStage();
cTestPlay& ProjectTestPlay();
cEditConfig& EditorConfig();
VECTOR_CLASS<cClass>& ClassList();
VECTOR_CLASS<cFriend>& FriendList();
VECTOR_CLASS<cEnemy>& EnemyList();
VECTOR_CLASS<cLand>& LandList();
VECTOR_CLASS<cSkillList>& SkillLists();

// Points the current ProjectContext at the objects above and copies their counts.
void RefreshProjectContext();

// `cSkill::CheckClassRef` on every skill of every skill list.
void CheckSkillClassLimits();

// The message for a required project file that failed to load: one text for a file of a newer
// version, another for a missing or unreadable one; written to the report and shown in an error
// box.
void ReportLoadFailure(const std::string& path);

// Why the last load of `path` failed, as one line for a message box: a newer version, a missing
// file, a file too large, or damage.
std::string LoadFailureReason(const std::string& path);

// Reads a single-record file into a fresh record and, only when that succeeded, replaces
// `target` with it: a failed load leaves the program's data as it was, and fields an older file
// lacks get their defaults rather than the previous project's values. Answers 1 or 0.
template <class T>
int LoadFresh(T& target, const std::string& path) {
  T fresh;
  if (!fresh.LoadFile(path)) return 0;
  target = fresh;
  return 1;
}

// The same for a list file.
template <class T>
int LoadFreshList(VECTOR_CLASS<T>& target, const std::string& path) {
  VECTOR_CLASS<T> fresh;
  if (!LoadVectorFile(fresh, path)) return 0;
  target.swap(fresh);
  return 1;
}
