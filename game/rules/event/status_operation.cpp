/*
 * Applies one status operation action: it reads an operand, then changes a unit's HP or SP or a
 * variable, and sets the BEFORE, CHANGE and AFTER keywords. ApplyStatusOperation chooses the units
 * and runs EvalStatusOperation for them one by one, or once without a unit when there are none to
 * work on. ReadOperand's answer steers the rest: only 1 can lead to a change, 0 is passed up as a
 * failure, and -1 ends as a success with nothing changed.
 */
#include "game/rules/event/status_operation.h"

#include "game/rules/battle/battle_math.h"
#include "game/rules/event/EventHost.h"
#include "game/rules/event/event_party_actions.h"
#include "game/rules/party/cParty.h"
#include "game/rules/unit/unit_status.h"
#include "platform/sys/crt_rand.h"
#include "shared/boxes/message_box.h"
#include "shared/log/report_log.h"
#include "shared/records/cChara.h"
#include "shared/records/cEventAct.h"
#include "shared/rules/unit_math.h"

#include <cstdint>

namespace {

constexpr int kVariableLow = -999999;
constexpr int kVariableHigh = 999999;

int Param(const cEventAct& act, int index) { return act.m_Params.at(index); }

// Common variable `number`, or null (reported) when the party has none of that number.
int* CommonVariable(int number) {
  cParty& party = GameParty();
  if (number < 0 || number >= party.m_CommonValues.count()) {
    WriteReport("status operation: common variable %d does not exist (%d variables)", number,
                party.m_CommonValues.count());
    return nullptr;
  }
  return &party.m_CommonValues[static_cast<std::size_t>(number)];
}

// lo + rand() % (hi - lo + 1) over the two values in either order; the span is taken in 64 bits,
// so designer values far apart never overflow.
int RandomOperand(int a, int b) {
  // For 5 and -2 the span is 8, so rand() % 8 gives 0 to 7 and the result runs from -2 to 5.
  std::int64_t lo = a < b ? a : b;
  std::int64_t hi = a < b ? b : a;
  return static_cast<int>(lo + crt::rand() % (hi - lo + 1));
}

// Operand by kind: 1 with *value set, 0 when the operation fails, -1 when nothing changes.
int ReadOperand(const cEventAct& act, cChara* unit, int several, int* eventVariable, int* value) {
  switch (Param(act, 6)) {
    case 0: *value = Param(act, 7); return 1;
    case 1: *value = RandomOperand(Param(act, 8), Param(act, 9)); return 1;
    case 2:
      if (several) return 0;
      if (!unit) return -1;
      *value = Param(act, 13) == 0 ? unit->m_Param[0].m_nCurrent
               : Param(act, 13) == 1 ? unit->m_Param[1].m_nCurrent
                                     : 0;
      return 1;
    case 3: {
      *value = 0;
      // A variable that cannot be found leaves 0 as the operand, and the operation still goes on.
      if (Param(act, 10) == 0) {
        const int* variable = CommonVariable(Param(act, 11));
        if (variable) *value = *variable;
      } else if (Param(act, 10) == 1 && eventVariable) {
        *value = *eventVariable;
      }
      return 1;
    }
    default: *value = 0; return 1;
  }
}

// HP (status 0, never below 1) or SP (status 1, never below 0) of the unit.
void OperateStatus(cChara& unit, int status, int operand, int op, int percent) {
  cParam& param = unit.m_Param[status];
  int maximum = param.m_nValue;
  // The percentage is taken of the maximum, not of the current value.
  if (percent) operand = ApplyPercent(maximum, operand);
  SetBeforeKeyword(param.m_nCurrent);
  OperateValue(&param.m_nCurrent, operand, op, status == 0 ? 1 : 0, maximum);
  SetChangeAfterKeywords(param.m_nCurrent);
}

}  // namespace

int EvalStatusOperation(cChara* unit, const cEventAct& act, int several, int* eventVariable) {
  int operand = 0;
  int read = ReadOperand(act, unit, several, eventVariable, &operand);
  if (read <= 0) return read == 0 ? 0 : 1;
  // Only the low byte decides, so 256 counts as no percentage.
  int percent = Param(act, 14) & 0xFF;
  int op = Param(act, 5);
  switch (Param(act, 0)) {
    case 0: {
      int status = Param(act, 4);
      if (!unit || (status != 0 && status != 1)) return 1;
      OperateStatus(*unit, status, operand, op, percent);
      return 1;
    }
    case 1: {
      int* variable = nullptr;
      if (Param(act, 1) == 0) variable = CommonVariable(Param(act, 2));
      else if (Param(act, 1) == 1) variable = eventVariable;
      if (!variable) return 1;
      SetBeforeKeyword(*variable);
      // The variable's own current value is the base for a percentage here, unlike the maximum
      // used for HP and SP.
      OperateValueByPercent(variable, operand, op, percent, *variable, kVariableLow, kVariableHigh);
      if (Param(act, 1) == 0) {
        GameParty().ClampPtVals();
        // Fetched again after ClampPtVals so that AFTER shows the value the party keeps.
        variable = CommonVariable(Param(act, 2));
      }
      SetChangeAfterKeywords(variable ? *variable : 0);
      return 1;
    }
    default: return 1;
  }
}

int ApplyStatusOperation(const cEventAct& act, const std::vector<cChara*>& targets,
                         int* eventVariable, EventHost& host) {
  std::vector<cChara*> units;
  // Targets count only for a status operation with Param(3) at 0. A variable operation therefore
  // runs once, however many targets there are.
  if (Param(act, 0) == 0 && Param(act, 3) == 0) units = targets;
  if (units.empty()) {
    EvalStatusOperation(nullptr, act, 0, eventVariable);
    return 1;
  }
  int several = units.size() > 1 ? 1 : 0;
  for (cChara* unit : units) {
    if (!unit) continue;
    int sp = unit->m_Param[1].m_nCurrent;
    if (EvalStatusOperation(unit, act, several, eventVariable) == 0) {
      // Outside a test play a failed unit is passed over and the next one tried; a test play shows
      // the error at the first failure and ends the action.
      if (!host.IsTestPlay()) continue;
      host.ShowError("ステータスの操作に失敗しました。\n式の右辺が「キャラ」の場合、キャラが複数だと必ず失敗します。");
      return 1;
    }
    // Compared with the SP from before the operation, so the main skill is chosen again only when
    // SP fell.
    if (unit->m_Param[1].m_nCurrent < sp) {
      ECMSP("SP減った");
      SelectMainSkill(*unit);
    }
  }
  return 1;
}
