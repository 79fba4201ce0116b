#pragma once
// The parameter preview of the character pages: what a friend or enemy record has at its level,
// and what its class alone would give it there, worked out by the shared unit rules on scratch
// copies (the record is not changed and no random number is drawn).

#include "shared/records/cChara.h"

struct CharaReference {
  int own[kParamCount] = {};
  int byClass[kParamCount] = {};
};

// False, leaving `out` as it was, when the record's class is -1, 0 or past the class list.
// Without `enemyRates` (a friend) the values are the parameters' own values; with them (an
// enemy) the values that follow the class are scaled by the rates, every value in the class
// column, and the effective values are shown.
bool ComputeCharaReference(const cChara& record, const int* enemyRates, CharaReference& out);
