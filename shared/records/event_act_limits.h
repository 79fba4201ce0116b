#pragma once
// The parameter limits of the event-action kinds: per kind, which parameters refer to pictures,
// sounds, music, friends, skills, terrain types, position groups or cells of the current
// project and stage, and the ranges they are held in.

class cEventAct;

// Runs the limit routine of the action's kind (none for most kinds and for a kind outside the
// table). The parameter list must already have the kind's length.
void ApplyEventActLimits(cEventAct& action);
