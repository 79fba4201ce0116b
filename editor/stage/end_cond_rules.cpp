/*
 * Switches on the detail field that belongs to the chosen cursor target.
 */
#include "editor/stage/end_cond_rules.h"

EndCondEnabling EndCondEnablingOf(int kind) {
  EndCondEnabling on;
  on.charaID = kind == kEndCondEnemy;
  on.group = kind == kEndCondGroup;
  on.cell = kind == kEndCondCell;
  return on;
}
