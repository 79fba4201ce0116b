#pragma once
// Switches that change the random steps of building a unit. The shared rules run with all of
// them off; a test play of the Game sets them from its settings.

struct UnitDrawOptions {
  // How the random learning plan is drawn.
  enum SkillMode { kSkillRoll = 0, kSkillAllPossible = 1, kSkillNone = 2 };
  // Which level a drawn skill is learnt at.
  enum LevelMode { kLevelRandom = 0, kLevelMiddle = 1, kLevelMin = 2, kLevelMax = 3 };

  bool noRandomGrowth = false;  // growth carries all start at 50
  bool noRandomSense = false;   // no random sense increase
  int skillMode = kSkillRoll;
  int levelMode = kLevelRandom;
};
