#pragma once
// The project's records as its files hold them, read for the project check with the reference
// checks held, so that every index is seen before a load would move it. Owned by the caller;
// nothing here points into the program's own loaded project.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cClass.h"
#include "shared/records/cDatabase.h"
#include "shared/records/cEnemy.h"
#include "shared/records/cEvent.h"
#include "shared/records/cFriend.h"
#include "shared/records/cLand.h"
#include "shared/records/cStage.h"
#include "shared/records/cSystem.h"
#include "shared/records/cWorldMap.h"

#include <string>
#include <vector>

// What the check reads of a skill: its name and the references a load would move.
struct SkillRefs {
  std::string name;
  int compatiType = 0;
  int attribute = 0;
  int learnClass = 0;
  int category = 0;
  int charaAnim = 0;
  int effectAnim = 0;
  int sound = 0;
};

// A skill list as the check sees it. The skills' other fields are not kept: a project of a
// thousand lists of a thousand skills is read without holding them whole.
struct SkillListRefs {
  int categoryCount = 0;
  std::vector<SkillRefs> skills;  // entry 0 is the empty skill
};

struct StageSnapshot {
  std::string path;  // program path ("data\stg\a.stg2")
  cStage stage;
  bool sameAsSample = false;  // byte for byte the installed sample's stage of that name
};

struct ProjectSnapshot {
  cDatabase database;
  cSystem system;
  VECTOR_CLASS<cClass> classes;
  VECTOR_CLASS<cFriend> friends;
  VECTOR_CLASS<cEnemy> enemies;
  VECTOR_CLASS<cLand> lands;
  std::vector<SkillListRefs> skillLists;
  cWorldMap worldMap;
  cEvent startEvent;  // the opening event of a new game: its first page forms the first party
  std::vector<StageSnapshot> stages;
  // The stage the Editor makes new stages from (the Editor's settings name it): a template,
  // not a stage that is played.
  std::string templateStage;
  // Files that could not be read (program path, then the reason), CP932.
  std::vector<std::pair<std::string, std::string>> unreadable;
  // False when a list or record file other than a stage could not be read: the counts that the
  // references are checked against are then unknown.
  bool listsRead = true;
};

// Skills of list `list` of the snapshot; 0 for a list it does not have.
int SkillCountIn(const ProjectSnapshot& snapshot, int list);

// The folder of the stage files.
extern const char* const kStageFolder;

// Reads the project in the current folder into `snapshot` (database lists, system record, world
// map and every stage file of the stage folder). A file that cannot be read is listed in
// `unreadable` and its part stays default. The program's project context is left as it was.
void ReadProjectSnapshot(ProjectSnapshot& snapshot);
