#pragma once
// The effective values of a unit from its equipped skills: weapons raise attack, weapons and
// armour add their sub-effect A, and in auto battle mode the marked skill adds sub-effect B.

class cChara;

// cChara::CalcParam.
void CalcUnitParams(cChara& unit);

// A last step of CalcParam that only one program adds (the Game derives the unit's current
// compatibility type there). Null, the default, adds nothing.
using CalcParamTail = void (*)(cChara& unit);
void SetCalcParamTail(CalcParamTail tail);

// cChara::CheckMarkedSkill: in auto battle mode the first marked slot loses its mark when its
// skill may not carry it.
void CheckMarkedSkill(cChara& unit);
