#pragma once
// The one-line summaries of the event editor's action list: the kind's name, then a part that
// each kind's formatter appends from the action's parameters. Formatters read what the action
// holds: a slot missing from a short parameter list reads 0, and a record number outside its
// list shows "?"; both write a report line and never close the Editor.

#include "shared/containers/VECTOR_CLASS.h"
#include "shared/vocabulary/event_action_kinds.h"

#include <set>
#include <string>

class cEventAct;
class cEdPicture;
class cFriend;
class cLand;
class cEdSound;
class cEdBgm;
class cSkillList;
class cGValInfo;

// The lists the summaries take record names from (not owned; a null list names nothing).
struct ActionSummarySources {
  const VECTOR_CLASS<cEdPicture>* pictures = nullptr;
  const VECTOR_CLASS<cFriend>* friends = nullptr;
  const VECTOR_CLASS<cLand>* lands = nullptr;
  const VECTOR_CLASS<cEdSound>* sounds = nullptr;
  const VECTOR_CLASS<cEdBgm>* bgms = nullptr;
  const VECTOR_CLASS<cSkillList>* skillLists = nullptr;
  const VECTOR_CLASS<cGValInfo>* commonVariables = nullptr;
};

// The project's lists, with the given common-variable names.
ActionSummarySources ProjectSummarySources(const VECTOR_CLASS<cGValInfo>* commonVariables);

// Appends a kind's part of the line.
using ActionSummary = void (*)(std::string& line, const cEventAct& act, const ActionSummarySources& sources);

// The formatter of a kind; null for kinds that show their name alone (0, 9, 24, 25, 26) and for
// kinds outside the table.
ActionSummary SummaryFormatter(int kind);

// The whole line: the kind's name and its formatter's part.
std::string ActionLine(const cEventAct& act, const ActionSummarySources& sources);

// The report lines the summaries have written, by row; a window keeps one while it is open, so
// that a row drawn again and again is reported once.
struct SummaryReports {
  std::set<std::string> written;
};

// While it lives, the summaries written on this thread report as row `row` of `reports`: a line
// already written for that row is not written again. Scopes nest.
class SummaryReportScope {
 public:
  SummaryReportScope(SummaryReports* reports, std::string row);
  ~SummaryReportScope();
  SummaryReportScope(const SummaryReportScope&) = delete;
  SummaryReportScope& operator=(const SummaryReportScope&) = delete;

 private:
  std::string m_strRow;
  SummaryReports* m_pPrevious;
  const std::string* m_pPreviousRow;
};

void MessageSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void PictureSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void WaitSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void MapCursorSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void WarpSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void EnemyGroupSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void CopyEnemySummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void PutFriendSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void EventVarSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void CommonVarSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void MapChipSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void EventPicSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void SoundSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void BgmSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void StatusSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void MoneySummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void AcquireSkillSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void StockSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void ShopSkillSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void RandomSkillSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
void FriendCountSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources);
