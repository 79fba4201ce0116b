#pragma once
// One finding of the project check: how bad it is, where it is and what is wrong. Findings are
// plain data: the command line prints them, the Editor's list window shows them and opens their
// places.

#include <string>

enum class FindingLevel { Error, Warning };

// What kind of place a finding points at.
enum class FindingPlaceKind {
  Project,   // the project as a whole: a file that cannot be read
  Record,    // a record of a database list (list, record; group for a skill's list)
  Stage,     // a stage file, with a cell when x >= 0
  Event,     // an event of a stage: event, page and action line (each from 0; -1 none)
  WorldMap,  // the world map, with a cell when x >= 0
};

// The database lists a Record place names.
enum class RecordList { Class, Friend, Enemy, Skill, Land, System, Picture, Back, Sound, Bgm };

struct FindingPlace {
  FindingPlaceKind kind = FindingPlaceKind::Project;
  RecordList list = RecordList::Class;
  int group = -1;         // the skill list of a skill
  int record = -1;        // index in its list
  std::string name;       // the record's or event's name, for the text
  std::string stagePath;  // program path of the stage file
  int x = -1;
  int y = -1;
  int event = -1;
  int page = -1;
  int line = -1;
};

struct CheckFinding {
  FindingLevel level = FindingLevel::Error;
  FindingPlace place;
  std::string text;  // CP932
};

// "エラー" or "警告".
const char* FindingLevelText(FindingLevel level);
// The place as a person reads it ("敵 3「盗賊」", "data\stg\a.stg2 (12, 3)", ...), CP932.
std::string FindingPlaceText(const FindingPlace& place);
// Level, place and text separated by tabs, CP932.
std::string FindingLine(const CheckFinding& finding);
// printf-style text of a finding (CP932 literals).
std::string FindingText(const char* format, ...) __attribute__((format(printf, 1, 2)));
