#pragma once
// Small named record lists for the action-list summaries: two pictures, two friends, two map
// chips, two sounds, two pieces of music, one skill list with one skill and two common variables.

#include "editor/event/action_summary.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"

#include <string>
#include <vector>

struct SummaryFixture {
  VECTOR_CLASS<cEdPicture> pictures;
  VECTOR_CLASS<cFriend> friends;
  VECTOR_CLASS<cLand> lands;
  VECTOR_CLASS<cEdSound> sounds;
  VECTOR_CLASS<cEdBgm> bgms;
  VECTOR_CLASS<cSkillList> skillLists;
  VECTOR_CLASS<cGValInfo> commonVariables;

  SummaryFixture();
  ActionSummarySources Sources() const;
};

// An action of `kind` with the given integer slots and texts.
cEventAct MakeAction(int kind, std::vector<int> params, std::vector<std::string> texts = {});
