#pragma once
// What the event editor decides from a page, with no window: which page controls are usable,
// and the choice texts of its lists.

#include "platform/core/win_types.h"
#include "shared/containers/VECTOR_CLASS.h"

#include <string>
#include <vector>

class cEventPage;
class cGValInfo;
class cGroupPos;
class cFriend;

struct ControlEnable {
  WORD id;
  bool enabled;
};

// The enabled state of every page control that a condition switches, from the page's values.
std::vector<ControlEnable> PageControlEnables(const cEventPage& page);

// "コモン変数条件なし", then "%03d name" of variables 1 on.
std::vector<std::string> ConditionVariableTexts(const VECTOR_CLASS<cGValInfo>& variables);
// "%02d name" of the stage's position groups from group 1 on (item k is group k + 1).
std::vector<std::string> PositionGroupTexts(const VECTOR_CLASS<cGroupPos>& groups);
// "条件なし", then "%03d name" of friends 1 on.
std::vector<std::string> AllyTexts(const VECTOR_CLASS<cFriend>& friends);

// The page list's line: "ｱｸｼｮﾝ×%d" with the page's action count.
std::string PageLine(const cEventPage& page);
