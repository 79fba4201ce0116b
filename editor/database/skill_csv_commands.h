#pragma once
// The skill editor's two CSV commands, "CSVファイルに保存" and "CSVファイルの読込", without their
// window: the questions, the checks and the messages go through the shared message boxes, and
// what only the skill editor can do is lent to them as hooks.

#include "editor/database/CSV_COLUMN.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/records/cSkill.h"
#include "shared/records/cSkillList.h"

#include <functional>
#include <string>

// What the skill editor lends the commands. Every hook may be empty.
struct SkillCsvHost {
  HWND hOwner = nullptr;                                  // owner of the questions
  std::function<void()> commit;                           // the editor's working copy to its group
  std::function<void()> refresh;                          // the record list takes the imported skills
  std::function<void(const std::string& file)> showFile;  // the file shown in the file manager
};

// Exports the group at `group` (its position in `groups`) to its CSV file after two questions.
// An existing file is never overwritten; the file is written whole or not at all. True when the
// file was written.
bool SaveSkillCsvCommand(const SkillCsvHost& host, const VECTOR_CLASS<cSkillList>& groups, int group,
                         const CsvColumns& columns);

// Imports the CSV file of the group at `group` into `skills`, the skill editor's working copy of
// that group, after two questions. The file is read whole before anything changes; on any error
// `skills` stays as it was. True when the skills were imported; the skill editor goes on with
// its own later steps either way.
bool LoadSkillCsvCommand(const SkillCsvHost& host, const VECTOR_CLASS<cSkillList>& groups, int group,
                         VECTOR_CLASS<cSkill>& skills, const CsvColumns& columns);
