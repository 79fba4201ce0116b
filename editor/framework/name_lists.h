#pragma once
// Item texts of the combos that choose a database record: a zero-padded record number, a blank
// and the record's name, optionally with a first text ("なし") in place of the first record.

#include "shared/containers/VECTOR_CLASS.h"

#include <string>
#include <vector>

class cEnemy;
class cSkillList;
class cGroupPos;
class cFriend;
class cGValInfo;
class cLand;
class cEdSound;
class cEdPicture;
class cEdBgm;
class cEdBack;
class cClass;
class cCompatiType;

// One line of a name list: "%s %s" of the padded number and the name, or the name alone.
std::string NameListLine(int number, int width, const std::string& name, bool numbered);

// Lists records `start` to the end of `records` (a start past the end gives an empty list).
// The line of record `start` is `firstText` when one is given; each other line is the record's
// number (numberBase + index, `width` places) and name, or the name alone.
template <class T>
void MakeNameList(std::vector<std::string>& out, const VECTOR_CLASS<T>& records, const char* firstText, int start,
                  bool numbered, int width, int numberBase);

// Common variables 1 to count - 1 as "%03d %s"; variable 0 is not listed.
void MakeGValNameList(std::vector<std::string>& out, const VECTOR_CLASS<cGValInfo>& list);

extern template void MakeNameList<cEnemy>(std::vector<std::string>&, const VECTOR_CLASS<cEnemy>&, const char*, int,
                                          bool, int, int);
extern template void MakeNameList<cSkillList>(std::vector<std::string>&, const VECTOR_CLASS<cSkillList>&, const char*,
                                              int, bool, int, int);
extern template void MakeNameList<cGroupPos>(std::vector<std::string>&, const VECTOR_CLASS<cGroupPos>&, const char*,
                                             int, bool, int, int);
extern template void MakeNameList<cFriend>(std::vector<std::string>&, const VECTOR_CLASS<cFriend>&, const char*, int,
                                           bool, int, int);
extern template void MakeNameList<cGValInfo>(std::vector<std::string>&, const VECTOR_CLASS<cGValInfo>&, const char*,
                                             int, bool, int, int);
extern template void MakeNameList<cLand>(std::vector<std::string>&, const VECTOR_CLASS<cLand>&, const char*, int,
                                         bool, int, int);
extern template void MakeNameList<cEdSound>(std::vector<std::string>&, const VECTOR_CLASS<cEdSound>&, const char*,
                                            int, bool, int, int);
extern template void MakeNameList<cEdPicture>(std::vector<std::string>&, const VECTOR_CLASS<cEdPicture>&, const char*,
                                              int, bool, int, int);
extern template void MakeNameList<cEdBgm>(std::vector<std::string>&, const VECTOR_CLASS<cEdBgm>&, const char*, int,
                                          bool, int, int);
extern template void MakeNameList<cEdBack>(std::vector<std::string>&, const VECTOR_CLASS<cEdBack>&, const char*, int,
                                           bool, int, int);
extern template void MakeNameList<cClass>(std::vector<std::string>&, const VECTOR_CLASS<cClass>&, const char*, int,
                                          bool, int, int);
extern template void MakeNameList<cCompatiType>(std::vector<std::string>&, const VECTOR_CLASS<cCompatiType>&,
                                                const char*, int, bool, int, int);
