/*
 * Builds the CP932 text of a finding from its plain data. FindingLine joins level, place and
 * message with tabs; FindingPlaceText picks the wording by the kind of place and reads only the
 * fields that kind uses, leaving out a cell, name, group, page or line that is unset.
 */
#include "shared/check/CheckFinding.h"

#include "shared/containers/format_string.h"

#include <cstdarg>

std::string FindingText(const char* format, ...) {
  std::string text;
  va_list args;
  va_start(args, format);
  FormatStringV(text, format, args);
  va_end(args);
  return text;
}

namespace {

// The switch has no default, so a compiler can warn when a new list lacks a name here.
const char* RecordListName(RecordList list) {
  switch (list) {
    case RecordList::Class: return "クラス";
    case RecordList::Friend: return "味方ユニット";
    case RecordList::Enemy: return "敵ユニット";
    case RecordList::Skill: return "スキル";
    case RecordList::Land: return "地形";
    case RecordList::System: return "システム";
    case RecordList::Picture: return "画像";
    case RecordList::Back: return "背景";
    case RecordList::Sound: return "効果音";
    case RecordList::Bgm: return "音楽";
  }
  return "?";
}

// Only x decides whether there is a cell; y is printed unchecked.
std::string CellText(int x, int y) { return x < 0 ? std::string() : FindingText(" (%d, %d)", x, y); }

std::string NameText(const std::string& name) { return name.empty() ? std::string() : "「" + name + "」"; }

}  // namespace

const char* FindingLevelText(FindingLevel level) { return level == FindingLevel::Error ? "エラー" : "警告"; }

std::string FindingPlaceText(const FindingPlace& place) {
  switch (place.kind) {
    case FindingPlaceKind::Project:
      return "プロジェクト";
    case FindingPlaceKind::Record: {
      std::string text = RecordListName(place.list);
      // The system list is named alone, without number or name.
      if (place.list == RecordList::System) return text;
      // Group and record are printed as stored, from 0: group 2, record 5 gives "2-5".
      if (place.group >= 0) text += FindingText(" %d-", place.group);
      else text += " ";
      return text + FindingText("%d", place.record) + NameText(place.name);
    }
    case FindingPlaceKind::Stage:
      return place.stagePath + CellText(place.x, place.y);
    case FindingPlaceKind::Event: {
      std::string text = place.stagePath + FindingText(" イベント %d", place.event + 1) + NameText(place.name);
      if (place.page >= 0) text += FindingText(" ページ %d", place.page + 1);
      if (place.line >= 0) text += FindingText(" %d 行目", place.line + 1);
      return text;
    }
    case FindingPlaceKind::WorldMap:
      return "ワールドマップ" + CellText(place.x, place.y);
  }
  return "?";
}

std::string FindingLine(const CheckFinding& finding) {
  return std::string(FindingLevelText(finding.level)) + "\t" + FindingPlaceText(finding.place) + "\t" + finding.text;
}
