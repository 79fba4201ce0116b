#pragma once
// What the database pages decide, as plain functions over records: the name a media record
// takes from its file, and the row texts of the class page's tables.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cCateg;
class cElem;
class cOrgSlotList;
class cSkillList;

// The file part of `path` (after its last backslash that is not the second byte of a
// double-byte character) without its last extension. False when that part has no extension:
// the name then stays as it is.
bool NameFromFilePath(const std::string& path, std::string& name);

// "name - " of the skill group, then "<category><value> " for each value of the row.
std::string SenseRowText(const cSkillList& group, const VECTOR_CLASS<int>& row);
// "name - " of the skill group, then per slot "無制限 " or the names of its categories and " ".
// A condition naming a category the group no longer has is set to category 0 first.
std::string OrgSlotRowText(const cSkillList& group, cOrgSlotList& slots);
// "<one-character name> <value>".
std::string ResistRowText(const cElem& kind, int value);
