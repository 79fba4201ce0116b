#pragma once
// What the description entry dialog decides apart from the window: which detail fields the
// chosen cursor target uses, and the ranges its numbers are stored in.

#include "shared/records/cStage.h"

// The cursor target kinds of a description line.
enum EndCondTarget { kEndCondNone = 0, kEndCondLeader, kEndCondEnemy, kEndCondGroup, kEndCondCell };

struct EndCondEnabling {
  bool charaID = false;  // kind 2
  bool group = false;    // kind 3
  bool cell = false;     // kind 4: X and Y
};

// From the kind chosen in the dialog (not the stored one); any other kind enables nothing.
EndCondEnabling EndCondEnablingOf(int kind);

constexpr int kEndCondMaxText = 30;
constexpr int kEndCondMaxChara = 999;
// A cell stays inside the largest map.
constexpr int kEndCondMaxCell = kMaxStageSide - 1;
