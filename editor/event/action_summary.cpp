/*
 * Builds the one-line text of an event action for the lists. ActionLine starts with the kind's
 * name and lets the formatter from kFormatters append the details, which it reads by slot number
 * from the action and looks up in the lists of ActionSummarySources. Missing slots and bad indexes
 * do not stop a line: they read as 0, an empty text or "?" and go to Report. A SummaryReportScope
 * around the call limits those reports to one per row and message.
 */
#include "editor/event/action_summary.h"

#include "shared/log/report_log.h"
#include "shared/records/cEdBgm.h"
#include "shared/records/cEdPicture.h"
#include "shared/records/cEdSound.h"
#include "shared/records/cEventAct.h"
#include "shared/records/cFriend.h"
#include "shared/records/cGValInfo.h"
#include "shared/records/cLand.h"
#include "shared/records/cSkillList.h"
#include "shared/records/project_objects.h"
#include "shared/records/cDatabase.h"
#include "shared/util/text_util.h"
#include "shared/vocabulary/choice_lists.h"

#include <cstdarg>
#include <cstdio>

namespace {

const char* const kPlaceholder = "?";

// Set by the active SummaryReportScope and null outside one, in which case repeated messages are
// written each time. Being per thread, a scope affects only the thread that opened it.
thread_local SummaryReports* tReports = nullptr;
thread_local const std::string* tRow = nullptr;

// A report line of a summary, written once per row while a scope is active.
__attribute__((format(printf, 1, 2))) void Report(const char* format, ...) {
  // Messages longer than 1023 characters are cut.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // The key joins row and message, so one row can report several different problems, each once.
  // The insert both tests and records.
  if (tReports && tRow && !tReports->written.insert(*tRow + '\n' + text).second) return;
  // The finished text is passed as an argument and not as the format, so a percent sign in it
  // stays plain text.
  WriteReport("%s", text);
}

// Integer slot `i` of the action; a short list reads 0 and is reported.
int Slot(const cEventAct& act, int i) {
  if (i < act.m_Params.count()) return act.m_Params[static_cast<std::size_t>(i)];
  Report("event action %d: parameter %d missing (the action holds %d)", act.m_nKind, i, act.m_Params.count());
  return 0;
}

std::string Text(const cEventAct& act, int i) {
  if (i < act.m_Texts.count()) return act.m_Texts[static_cast<std::size_t>(i)];
  Report("event action %d: text %d missing (the action holds %d)", act.m_nKind, i, act.m_Texts.count());
  return std::string();
}

// The name of record `index` of a list; "?" (reported) for an index outside it.
template <class T>
std::string RecordName(const VECTOR_CLASS<T>* list, int index, const char* what) {
  if (list && index >= 0 && index < list->count()) return (*list)[static_cast<std::size_t>(index)].m_strName;
  Report("event action summary: %s %d is not in the list (%d records)", what, index, list ? list->count() : 0);
  return kPlaceholder;
}

// Item `index` of a vocabulary list of `count` texts; "?" outside it.
const char* Item(const char* const* names, int count, int index) {
  if (index >= 0 && index < count) return names[index];
  Report("event action summary: choice %d is outside its list of %d", index, count);
  return kPlaceholder;
}

// Two lookups in a row: the skill list first, then the skill inside it. A bad list number stops at
// the first, so only that one is reported.
std::string SkillName(const ActionSummarySources& sources, int list, int skill) {
  const VECTOR_CLASS<cSkillList>* lists = sources.skillLists;
  if (!lists || list < 0 || list >= lists->count()) {
    Report("event action summary: skill list %d is not in the list (%d records)", list, lists ? lists->count() : 0);
    return kPlaceholder;
  }
  return RecordName(&(*lists)[static_cast<std::size_t>(list)].m_Skills, skill, "skill");
}

std::string Signed(int value) {
  std::string text;
  FormatNumber(text, value, 0, false, true);
  return text;
}

std::string CommonVariable(const ActionSummarySources& sources, int number) {
  return RecordName(sources.commonVariables, number, "common variable");
}

const char* StatusName(int index) {
  if (index >= 0 && index < 2) return StatusValueRanges[index].name;
  Report("event action summary: status %d is outside its list of 2", index);
  return kPlaceholder;
}

// " 「%03d name」" of a common variable.
std::string NumberedVariable(const ActionSummarySources& sources, int number) {
  std::string digits;
  FormatZeroPadded(digits, number, 3);
  return digits + " " + CommonVariable(sources, number);
}

// Writes what the action changes. Slot 0 chooses a status (0, with owner in slot 3 and status in
// slot 4) or a variable (1, with slot 1 telling a common variable, numbered in slot 2, from the
// event variable). Other values add nothing.
void AppendStatusLeft(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  switch (Slot(act, 0)) {
    case 0:
      if (Slot(act, 3) == 0) AppendFormat(line, " %s の %s を", StatusOwnerNames[0], StatusName(Slot(act, 4)));
      break;
    case 1:
      if (Slot(act, 1) == 0)
        AppendFormat(line, " 「%s」を", NumberedVariable(sources, Slot(act, 2)).c_str());
      else if (Slot(act, 1) == 1)
        line += " イベント変数 を";
      break;
    default: break;
  }
}

// Writes the operand. Slot 6 chooses a constant (0, slot 7), a range (1, slots 8 and 9), a status
// (2, slots 12 and 13) or a variable (3, slots 10 and 11). The order of cases differs from the
// left side, where 1 is the variable.
void AppendStatusRight(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  switch (Slot(act, 6)) {
    case 0: AppendFormat(line, " %d", Slot(act, 7)); break;
    case 1: AppendFormat(line, " %d～%d", Slot(act, 8), Slot(act, 9)); break;
    case 2:
      if (Slot(act, 12) == 0) AppendFormat(line, " %s の %s", StatusOwnerNames[0], StatusName(Slot(act, 13)));
      break;
    case 3:
      if (Slot(act, 10) == 0)
        AppendFormat(line, " 「%s」", NumberedVariable(sources, Slot(act, 11)).c_str());
      else if (Slot(act, 10) == 1)
        line += " イベント変数";
      break;
    default: break;
  }
}

// Indexed by action kind, so the order must follow the kind numbers: 3 is WaitSummary, and 22 and
// 23 share FriendCountSummary. A null entry means the line is the kind's name alone.
const ActionSummary kFormatters[kEventActionKindCount] = {
    nullptr,          MessageSummary,     PictureSummary,      WaitSummary,       MapCursorSummary,
    WarpSummary,      EnemyGroupSummary,  CopyEnemySummary,    PutFriendSummary,  nullptr,
    EventVarSummary,  CommonVarSummary,   MapChipSummary,      EventPicSummary,   SoundSummary,
    BgmSummary,       StatusSummary,      MoneySummary,        AcquireSkillSummary, StockSummary,
    ShopSkillSummary, RandomSkillSummary, FriendCountSummary,  FriendCountSummary, nullptr,
    nullptr,          nullptr,
};

}  // namespace

// Takes addresses and copies nothing, so lines follow later changes to the lists, and the sources
// must not be used after those lists are gone.
ActionSummarySources ProjectSummarySources(const VECTOR_CLASS<cGValInfo>* commonVariables) {
  ActionSummarySources sources;
  sources.pictures = &ProjectDatabase().m_Pictures;
  sources.friends = &FriendList();
  sources.lands = &LandList();
  sources.sounds = &ProjectDatabase().m_Sounds;
  sources.bgms = &ProjectDatabase().m_Bgms;
  sources.skillLists = &SkillLists();
  sources.commonVariables = commonVariables;
  return sources;
}

// Gives null both for a kind outside the table and for a kind without details; ActionLine treats
// them the same way.
ActionSummary SummaryFormatter(int kind) {
  return kind >= 0 && kind < kEventActionKindCount ? kFormatters[kind] : nullptr;
}

// For kind 3 with 60 in slot 0 the result is the kind's name followed by " : 60".
std::string ActionLine(const cEventAct& act, const ActionSummarySources& sources) {
  std::string line = EventActionKindAt(act.m_nKind).name;
  if (ActionSummary formatter = SummaryFormatter(act.m_nKind)) formatter(line, act, sources);
  return line;
}

void MessageSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  // A nonzero slot 15 marks an erase action. The text is then not read, so its absence is not
  // reported.
  if (Slot(act, 15) != 0)
    line += " : メッセージの消去";
  else
    AppendFormat(line, " : %s", Text(act, 0).c_str());
}

void PictureSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  // Slot 3 works here as slot 15 does for messages: when set, the picture number is ignored and
  // not checked.
  if (Slot(act, 3) != 0)
    line += " : ピクチャーの消去";
  else
    AppendFormat(line, " : %s", RecordName(sources.pictures, Slot(act, 0), "picture").c_str());
}

void WaitSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : %d", Slot(act, 0));
}

void MapCursorSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : %s", Item(CursorTargetNames, 4, Slot(act, 0)));
}

void WarpSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : (%d,%d)", Slot(act, 1), Slot(act, 2));
}

void EnemyGroupSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  // Only 1 reads as ON; 0 and other values read as OFF.
  AppendFormat(line, " : グループ %d を %s", Slot(act, 0), Slot(act, 1) == 1 ? "ON" : "OFF");
}

void CopyEnemySummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : グループ %d", Slot(act, 0));
}

void PutFriendSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s", RecordName(sources.friends, Slot(act, 0), "friend").c_str());
  // The position in slots 3 and 4 is shown only when slot 2 is 0.
  if (Slot(act, 2) == 0) AppendFormat(line, " (%d,%d)", Slot(act, 3), Slot(act, 4));
}

void EventVarSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : イベント変数 %s %d", Item(OperatorNames, 7, Slot(act, 0)), Slot(act, 1));
}

void CommonVarSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : コモン変数「%s」%s %d", CommonVariable(sources, Slot(act, 0)).c_str(),
               Item(OperatorNames, 7, Slot(act, 1)), Slot(act, 2));
}

void MapChipSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  // With slot 1 at 0 the change applies to all chips, so slot 2 is neither read nor checked. The
  // name is kept in a string of its own because both branches must give one type.
  std::string from = Slot(act, 1) != 0 ? RecordName(sources.lands, Slot(act, 2), "map chip") : "全て";
  AppendFormat(line, " : %s の %s を %s に変更", Item(ChipAreaNames, 7, Slot(act, 0)), from.c_str(),
               RecordName(sources.lands, Slot(act, 3), "map chip").c_str());
}

void EventPicSummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : %d 番に変更", Slot(act, 0));
}

void SoundSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s", RecordName(sources.sounds, Slot(act, 0), "sound").c_str());
}

void BgmSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s のBGMを %s に変更", Item(SceneNames, 5, Slot(act, 0)),
               RecordName(sources.bgms, Slot(act, 1), "music").c_str());
}

// Joins left side, operator (slot 5) and operand. With slots 0 = 1, 1 = 0, 2 = 5, 6 = 1, 8 = 1 and
// 9 = 10 the line gets "：", then the name of common variable 5 after "005", the operator, and "
// 1～10".
void StatusSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  line += "：";
  AppendStatusLeft(line, act, sources);
  AppendFormat(line, " %s", Item(OperatorNames, 7, Slot(act, 5)));
  AppendStatusRight(line, act, sources);
  // The sign follows the operand directly, whichever kind it was, even when the right side added
  // nothing.
  if (Slot(act, 14) != 0) line += "％";
}

void MoneySummary(std::string& line, const cEventAct& act, const ActionSummarySources&) {
  AppendFormat(line, " : %s", Signed(Slot(act, 0)).c_str());
}

void AcquireSkillSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s", SkillName(sources, Slot(act, 0), Slot(act, 1)).c_str());
}

// Slots 0 and 1 give skill list and skill, as in the two neighbouring skill formatters; slot 2 is
// the amount.
void StockSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s %s", SkillName(sources, Slot(act, 0), Slot(act, 1)).c_str(), Signed(Slot(act, 2)).c_str());
}

void ShopSkillSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s", SkillName(sources, Slot(act, 0), Slot(act, 1)).c_str());
  // The amount in slot 3 belongs to the line only when slot 2 is 0.
  if (Slot(act, 2) == 0) AppendFormat(line, " %s", Signed(Slot(act, 3)).c_str());
}

// Slot 0 names a whole skill list here, so it is looked up as a record and not through SkillName.
// Slots 1 and 2 are the ends of the rank range, printed as stored without being put in order.
void RandomSkillSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s ランク %d～%d の %s 回数%d",
               RecordName(sources.skillLists, Slot(act, 0), "skill list").c_str(), Slot(act, 1), Slot(act, 2),
               Item(RandomSkillModeNames, 2, Slot(act, 3)), Slot(act, 4));
}

void FriendCountSummary(std::string& line, const cEventAct& act, const ActionSummarySources& sources) {
  AppendFormat(line, " : %s %s", RecordName(sources.friends, Slot(act, 0), "friend").c_str(),
               Signed(Slot(act, 1)).c_str());
}

// Remembers the pointers that were active before, so scopes can be nested: an inner scope takes
// over and its destructor gives the outer one back.
SummaryReportScope::SummaryReportScope(SummaryReports* reports, std::string row)
    : m_strRow(std::move(row)), m_pPrevious(tReports), m_pPreviousRow(tRow) {
  tReports = reports;
  // Points into this object, so the scope has to stay where it was built and must end before
  // `reports` does.
  tRow = &m_strRow;
}

// Scopes must end in the reverse order of their creation, as local variables do; otherwise a
// pointer to a finished scope's row would be put back.
SummaryReportScope::~SummaryReportScope() {
  tReports = m_pPrevious;
  tRow = m_pPreviousRow;
}
