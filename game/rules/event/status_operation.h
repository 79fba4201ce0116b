#pragma once
// The status operation of events: a left-hand side (the HP or SP of a unit, a common variable or
// the running event's variable), an operator and an operand (a constant, a random number, the
// unit's HP or SP, or a variable), optionally read as a percentage. The map scene applies it to
// each target unit; the world map and the opening event evaluate it once without a unit.

#include <vector>

class cChara;
class cEventAct;
class EventHost;

// One evaluation for `unit` (null: none). `eventVariable` is the running stage event's variable,
// null when no stage event runs (it then reads as 0 and is never written). Answers 0 when the
// operand is a unit's status while several units are targeted (nothing changes), else 1.
int EvalStatusOperation(cChara* unit, const cEventAct& act, int several, int* eventVariable);

// The map action: the operation on every target when it works on the targets' status (their
// main skill re-chosen when their SP fell), else once without a unit. A failing evaluation
// stops the action with an error box in a test play and is passed over otherwise.
int ApplyStatusOperation(const cEventAct& act, const std::vector<cChara*>& targets,
                         int* eventVariable, EventHost& host);
