#pragma once
// What the database pages decide, as plain functions over records: the name a media record
// takes from its file, the row texts of the class page's tables and of the compatibility
// entries, and which background fields a display type uses.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>

class cCateg;
class cCompatiType;
class cInfl;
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

// "<target> に対して <effect> <operator> <value>", the target's name taken from `types` (the
// project's list). A target, effect or operator outside its table shows as "?".
std::string InflEntryText(const cInfl& entry, const VECTOR_CLASS<cCompatiType>& types);

// The background fields that a display type (BackDisplayNames) uses.
struct BackEnables {
  bool tileSize;  // 0 map chips
  bool path;      // 1 image
  bool colour;    // 2 colour
};
// False for a type outside the table (no choice): the enables then stay as they are.
bool BackEnablesFor(int dispType, BackEnables& enables);
